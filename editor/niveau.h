#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

namespace editor {

class Vignette;

// Limits of the data model.
constexpr int max_salles = 100;
constexpr int max_cloisons = 500;
// Partition slots that have a grid picture: 110 horizontal, then 110 vertical.
constexpr int nb_cloisons_h = 110;
constexpr int nb_cloisons_grille = 220;
constexpr int nb_genres_cloison = 11; // 0 open .. 10 grate
constexpr int nb_genres_salle = 10;   // 0 ordinary .. 9 map

// Texts and file names are Windows-1252 bytes, as the level file holds them.
struct Tsalle {
    int colonne = 0;
    int ligne = 0;
    int gauche = 0; // window pixels of the grid picture
    int haut = 0;
    Vignette* vignette = nullptr; // owned by the main window; null without one
    int genre = 0;
    QByteArray question; // one line; empty = no question
    std::array<QByteArray, 5> reponses;
    std::array<bool, 5> bonnes{};
    QByteArray image; // bare file names, may be empty
    QByteArray media;
};

struct Tcloison {
    Vignette* vignette = nullptr; // owned by the main window; null without one
    int colonne = 0;
    int ligne = 0;
    int gauche = 0;
    int haut = 0;
    int sens = 0; // 0 horizontal (top side of its room), 1 vertical (left side)
    int genre = 0;
};

// The level being edited and the values the editor's parts share. Default
// values are those of a freshly loaded program.
struct Niveau {
    std::array<Tsalle, max_salles> salles;
    std::array<Tcloison, max_cloisons> cloisons;
    int nbcloisons = 0;
    int nbsalles = 0;
    int selection = -1; // slot of the room the panel shows; -1 = none
    bool modifie = false;

    // Environment sounds: ambiance, footsteps, doors, teleporters, chests.
    QByteArray SAM, SPA, SPO, STE, SCO;
    QByteArray texture_murs, texture_sol, texture_plafond;
    // Multi-line texts keep CR LF between lines, as a multi-line box gives them.
    QByteArray titre_monde, texte_mission, message_fin;
    QByteArray image_courante, media_courant; // names the room panel holds

    QString fichier_sauve; // full path of the last complete save
    bool sauve = false;    // the last save dialog was confirmed
    QString repertoire;    // working folder, ends with "/" once set
    int increment = 0;     // click step of the last button pressed on the grid

    // Grid pieces indexed by kind, pure green background (drawn transparent).
    std::array<QPixmap, nb_genres_cloison> bitmapsH;
    std::array<QPixmap, nb_genres_cloison> bitmapsV;
    std::array<QPixmap, nb_genres_salle> bitmapsC;

    // The five sound names in row order (rows 1..5 of the sounds panel).
    std::array<QByteArray*, 5> sons() { return {&SAM, &SPA, &SPO, &STE, &SCO}; }
};

// Slot rule: a piece's slot is its table index, its picture's Tag and its
// place in the storage order.
constexpr int slotCloison(int sens, int colonne, int ligne)
{
    return sens == 0 ? 10 * ligne + colonne : nb_cloisons_h + 11 * ligne + colonne;
}
constexpr int slotSalle(int colonne, int ligne) { return 10 * ligne + colonne; }

// Places (left, top) of the grid pictures in the main window, and their sizes.
QPoint placeCloison(int sens, int colonne, int ligne);
QPoint placeSalle(int colonne, int ligne);
QSize tailleCloison(int sens);
QSize tailleSalle();

// The table bitmap a record's picture shows; null for a kind (or an
// orientation) the tables have no bitmap for.
const QPixmap* bitmapDe(const Niveau& n, const Tcloison& k);
const QPixmap* bitmapDe(const Niveau& n, const Tsalle& s);

// The working folder from a current folder: one trailing "/" (a root keeps its own).
QString Repertoiretravail(const QString& dossier);

// Default texture names of a new level.
void Texturesdefaut(Niveau& n);

// Rewrites every grid slot as the empty level: 220 walls and 100 ordinary
// rooms without question, answers, picture or media; no room selected, not
// modified. Keeps the texts, sounds, textures, working folder and save state.
void Videniveau(Niveau& n);

// Fills every slot beyond the counts with what the game makes of a record
// its file lacks: an open partition (kind 0), an ordinary room without
// question, answers, picture or media, each at its slot's column and row;
// the counts end at 220 and 100, so that a save writes what the grid shows.
void Completeniveau(Niveau& n);

// The five sound names := empty.
void Effacesons(Niveau& n);

// Loads the grid-piece tables from the program's resources.
void Chargeimages(Niveau& n);

} // namespace editor
