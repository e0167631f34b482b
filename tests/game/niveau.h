#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <map>
#include <utility>

namespace testgame {

// A level in the editor's own line order and form (CR LF), starting as the
// editor's new level: walls all round and inside, empty rooms, the three
// default textures, no texts and no sounds. Tests change what they need.
struct Niveau {
    struct Salle {
        int genre = 0;
        QByteArray question;
        std::array<QByteArray, 5> reponses;
        QByteArray bonnes = "00000";
        QByteArray image;
        QByteArray media;
    };

    QByteArray titre;
    QByteArray mission;
    QByteArray message;
    // SAM, SPA, SPO, STE, SCO.
    std::array<QByteArray, 5> sons;
    // TM, TS, TP.
    std::array<QByteArray, 3> textures{"Briques.bmp", "sol.bmp", "plafond.bmp"};
    // Partition kinds by (sens, colonne, ligne); absent ones are walls.
    std::map<std::array<int, 3>, int> cloisons;
    std::array<Salle, 100> salles{};

    Salle& salle(int colonne, int ligne) { return salles[std::size_t(colonne + 10 * ligne)]; }

    QByteArray octets() const;
};

// Writes the three default textures (small BMP pictures) into the current folder.
void ecritTextures();
// A short mono WAV file in the current folder.
void ecritSon(const QString& nom);

} // namespace testgame
