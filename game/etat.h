#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector3D>

#include <array>
#include <memory>
#include <random>
#include <vector>

class QLabel;

namespace engine {
class SceneObject;
}

namespace game {

// Sizes of the game's tables: they are limits of the data model.
inline constexpr int maxSalles = 100;
inline constexpr int maxCloisons = 500;
inline constexpr int objetsParCoffre = 4;
// Room for a chest in every room: the editor lets every room be a chest
// room, and a chest left out would hide its key or its question for good.
inline constexpr int maxObjetsCoffres = objetsParCoffre * maxSalles;
inline constexpr int maxSpheres = 100;
inline constexpr int maxPortes = 10;
inline constexpr int nbCasesInventaire = 16;

// Item code of an empty inventory slot.
inline constexpr int caseVide = -1;

// One room of the level, in file order (record n is the room of cell n in
// every file the editor writes). Texts are Windows-1252 bytes.
struct Tsalle {
    int colonne = 0;
    int ligne = 0;
    // 0..9 from the file; 10 (photo) and 11 (recording) for a questionless
    // kind 0 room with a picture or a media file; -1 once the chest is emptied.
    int genre = 0;
    QByteArray question;
    std::array<QByteArray, 5> reponses;
    std::array<bool, 5> bonnes{};
    QByteArray image;
    QByteArray media;
    // The question was put during the current visit of the room.
    bool posee = false;
};

// One partition of the level. The scene objects belong to the scene; the
// record only points at them and is freed with the level.
struct Tcloison {
    int colonne = 0;
    int ligne = 0;
    // Wall cubes (kinds 1..9) or, in slots 1..4, grate bars (kind 10).
    std::array<engine::SceneObject*, 6> cubes{};
    // Lock signs (kinds 3..8) or exit portals (kind 9).
    std::array<engine::SceneObject*, 2> plaques{};
    // Home position of each cube, where a hidden door slides back to.
    std::array<QVector3D, 6> origines{};
    int sens = 0;   // 0 horizontal, 1 vertical
    int numero = 0; // index in cloisons, and the tag of its colliding objects
    int genre = 0;
    bool ouverte = false;
    bool ouvrant = false;
};

// One inventory slot: its item code, the file of a photo or recording item
// (kept when the slot is emptied) and its picture on the main window.
struct CaseInventaire {
    int code = caseVide;
    QByteArray fichier;
    QLabel* image = nullptr;
};

// The game's state for the whole run: one level at a time in fixed tables,
// read and written directly by the reader, the tick, the collision rules, the
// inventory and the map.
struct Etat {
    std::array<Tsalle, maxSalles> salles{};
    int nbsalles = 0;
    std::array<std::unique_ptr<Tcloison>, maxCloisons> cloisons{};
    int nbcloisons = 0;
    std::array<engine::SceneObject*, maxObjetsCoffres> coffres{};
    int nbcoffres = 0;
    std::array<engine::SceneObject*, maxSpheres> spheres{};
    int nbspheres = 0;
    int sphere_courante = 0;
    // Doors sliding now; the records stay owned by cloisons.
    std::array<Tcloison*, maxPortes> portes{};

    // Index in salles of the start room: the last room of kind 8 read; a
    // level without one keeps the previous value.
    int depart = 0;
    // Cell of the room the player stands in; -1 until a level placed him.
    int case_courante = -1;
    // The first level read counts as 1 whatever its file.
    int numero_monde = 1;

    bool marche = false;
    int sens_marche = 1;
    // Room of the teleporter the player landed beside while walking; the
    // walk that brought him passes it by, so it takes him only once that
    // walk has ended or turned. -1 when none.
    int sphere_arrivee = -1;
    bool rotation = false;
    int sens_rotation = 1;
    float temps_cumule = 0;

    bool carte_active = false;
    bool murs_charges = false;
    bool sol_charge = false;
    bool plafond_charge = false;
    // Names of the materials the reader made for the level: a texture key
    // given twice makes a second one under a free name, and a texture that
    // failed to load leaves its material unflagged; the clearing deletes
    // them all.
    std::vector<QString> materiaux;

    QByteArray titre_monde;
    QByteArray texte_mission;
    QByteArray message_fin;
    // Sound file names; a level without a key keeps the previous name.
    QByteArray SAM, SPA, SPO, STE, SCO;

    std::array<CaseInventaire, nbCasesInventaire> Inventaire{};
    // The empty map, loaded once at start-up.
    QImage parchemin;

    // Chests and lids draw from it; seeded once at start-up.
    std::mt19937 hasard;

    // Empties every partition entry (the records are freed).
    void videCloisons();
    // Empties the ten moving-door slots.
    void videPortes();
};

} // namespace game
