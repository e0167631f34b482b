#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace level {

// How a recognised line goes on to the keys tested after it. In both modes
// "C=" and "S=" pass their value on in place of the line; the game's reader
// does the same after "TM=", "TS=" and "TP=", the editor's does not. Only a
// value that itself begins with a later key tells the two apart.
enum class Mode { Jeu, Editeur };

// The five environment sounds: keys "SAM=", "SPA=", "SPO=", "STE=", "SCO=".
enum class Son { Ambiance, Pas, Portes, Teleporteurs, Coffres };

// The three textures: keys "TM=", "TS=", "TP=".
enum class Texture { Murs, Sol, Plafond };

// One "C=" line.
struct LigneCloison {
    int colonne = 0;
    int ligne = 0;
    int sens = 0;
    int genre = 0;
};

// One "S=" line with the nine lines that follow it. Lines missing at the end
// of the file leave their texts empty and their flags unset.
struct BlocSalle {
    int colonne = 0;
    int ligne = 0;
    int genre = 0;
    QByteArray question;
    std::array<QByteArray, 5> reponses;
    std::array<bool, 5> bonnes{};
    QByteArray image;
    QByteArray media;
};

// Receives each recognised item in file order. Texts are the file's
// Windows-1252 bytes, unchanged. A text block's value is its lines each
// followed by CR LF. Every default does nothing. An exception thrown from a
// callback stops the scan at that line and reaches the caller.
class Visiteur {
public:
    virtual ~Visiteur();
    virtual void titre(const QByteArray& texte);
    virtual void mission(const QByteArray& texte);
    virtual void message(const QByteArray& texte);
    virtual void son(Son role, const QByteArray& nom);
    virtual void texture(Texture role, const QByteArray& nom);
    virtual void cloison(const LigneCloison& cloison);
    virtual void salle(const BlocSalle& salle);
};

// Scans the bytes of a level file. Never fails on content: lines of no key
// are skipped and numbers are read leniently.
void scanne(const QByteArray& contenu, Visiteur& visiteur, Mode mode);

// Reads the file at `chemin` and scans it. Throws torvane::Error with
// "File not found" when it does not exist, "File access denied" when it
// cannot be opened for reading, "I/O error <code>" when reading fails.
void scanneFichier(const QString& chemin, Visiteur& visiteur, Mode mode);

} // namespace level
