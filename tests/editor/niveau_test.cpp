/*
 * Unit tests of the level model, without the window. They check how Repertoiretravail ends a
 * folder with a separator, that the slot and place functions agree with the records Videniveau
 * builds and that those records tile the grid, and what Videniveau resets and what it keeps. They
 * also cover Effacesons, Texturesdefaut and bitmapDe's bounds on wall and room kinds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/niveau.h"

namespace editor {
namespace {

// A folder gets exactly one trailing separator: none is added to the root or to a folder that
// already ends with one.
TEST(Repertoiretravail, EndsWithOneSeparator)
{
    const struct {
        const char* dossier;
        const char* repertoire;
    } cas[] = {
        {"/", "/"},
        {"/home/auteur", "/home/auteur/"},
        {"/home/auteur/", "/home/auteur/"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Repertoiretravail(QString::fromLatin1(c.dossier)), QString::fromLatin1(c.repertoire))
            << c.dossier;
}

// The expected slot, top-left place and size of one wall or room; sens 0 is horizontal and 1
// vertical, as the row names show.
struct Piece {
    const char* nom;
    bool salle;
    int sens, colonne, ligne;
    int slot;
    QPoint place;
    QSize taille;
};

// The rows fit a pitch of 60: horizontal wall slot ligne*10+colonne at (30+60*colonne,
// 10+60*ligne), e.g. (9,10) gives 109 at (570,610); vertical slot 110+ligne*11+colonne at
// (10+60*colonne, 30+60*ligne), e.g. (10,9) gives 219 at (610,570); room slot ligne*10+colonne at
// (30+60*colonne, 30+60*ligne), e.g. (3,2) gives 23 at (210,150).
const Piece pieces[] = {
    {"horizontal (0,0)", false, 0, 0, 0, 0, {30, 10}, {40, 20}},
    {"horizontal (0,10)", false, 0, 0, 10, 100, {30, 610}, {40, 20}},
    {"horizontal (9,10)", false, 0, 9, 10, 109, {570, 610}, {40, 20}},
    {"vertical (0,0)", false, 1, 0, 0, 110, {10, 30}, {20, 40}},
    {"vertical (10,9)", false, 1, 10, 9, 219, {610, 570}, {20, 40}},
    {"room (3,2)", true, 0, 3, 2, 23, {210, 150}, {40, 40}},
    {"room (9,9)", true, 0, 9, 9, 99, {570, 570}, {40, 40}},
};

// The slot rule, the picture places and the records of the empty level agree.
TEST(Grille, SlotsAndPlaces)
{
    auto n = std::make_unique<Niveau>();
    Videniveau(*n);
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.nom);
        // For rooms the record must also hold the place and position the functions give; walls are
        // checked the same way below, with their direction too.
        if (p.salle) {
            EXPECT_EQ(slotSalle(p.colonne, p.ligne), p.slot);
            EXPECT_EQ(placeSalle(p.colonne, p.ligne), p.place);
            EXPECT_EQ(tailleSalle(), p.taille);
            const Tsalle& s = n->salles[p.slot];
            EXPECT_EQ(QPoint(s.gauche, s.haut), p.place);
            EXPECT_EQ(s.colonne, p.colonne);
            EXPECT_EQ(s.ligne, p.ligne);
        } else {
            EXPECT_EQ(slotCloison(p.sens, p.colonne, p.ligne), p.slot);
            EXPECT_EQ(placeCloison(p.sens, p.colonne, p.ligne), p.place);
            EXPECT_EQ(tailleCloison(p.sens), p.taille);
            const Tcloison& k = n->cloisons[p.slot];
            EXPECT_EQ(QPoint(k.gauche, k.haut), p.place);
            EXPECT_EQ(k.sens, p.sens);
            EXPECT_EQ(k.colonne, p.colonne);
            EXPECT_EQ(k.ligne, p.ligne);
        }
    }
}

// Every record sits at the slot its own position gives, pictures tile the grid
// 10..629 without overlapping, and only the 20 x 20 corners stay uncovered.
TEST(Grille, StorageOrderCoversTheGrid)
{
    auto n = std::make_unique<Niveau>();
    Videniveau(*n);
    // 220 walls and 100 rooms, as ResetsRoomsAndKeepsTexts checks.
    ASSERT_EQ(n->nbcloisons, nb_cloisons_grille);
    ASSERT_EQ(n->nbsalles, max_salles);

    std::vector<QRect> rects;
    for (int slot = 0; slot < n->nbcloisons; ++slot) {
        const Tcloison& k = n->cloisons[slot];
        EXPECT_EQ(slotCloison(k.sens, k.colonne, k.ligne), slot);
        // The horizontal walls take the first nb_cloisons_h slots and the vertical ones follow.
        EXPECT_EQ(k.sens, slot < nb_cloisons_h ? 0 : 1);
        rects.emplace_back(QPoint(k.gauche, k.haut), tailleCloison(k.sens));
    }
    for (int slot = 0; slot < n->nbsalles; ++slot) {
        const Tsalle& s = n->salles[slot];
        EXPECT_EQ(slotSalle(s.colonne, s.ligne), slot);
        rects.emplace_back(QPoint(s.gauche, s.haut), tailleSalle());
    }
    QRect tout;
    long aire = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        tout |= rects[i];
        aire += rects[i].width() * rects[i].height();
        for (size_t j = i + 1; j < rects.size(); ++j)
            ASSERT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
    }
    // The union of all pictures spans 10 to 629 on both axes, 620 pixels.
    EXPECT_EQ(tout, QRect(QPoint(10, 10), QPoint(629, 629)));
    // 620 squared is 384400, minus the 121 corners of 20 by 20 (48400), leaves 336000: 110
    // horizontal walls of 40x20 (88000), 110 vertical of 20x40 (88000) and 100 rooms of 40x40
    // (160000).
    EXPECT_EQ(aire, 620L * 620 - 11 * 11 * 20 * 20);
}

// Every wall starts as kind 1 and every room as kind 0, with no selection and nothing modified.
TEST(Videniveau, EmptyLevelOfWalls)
{
    auto n = std::make_unique<Niveau>();
    Videniveau(*n);
    for (int slot = 0; slot < n->nbcloisons; ++slot)
        EXPECT_EQ(n->cloisons[slot].genre, 1) << slot;
    for (int slot = 0; slot < n->nbsalles; ++slot)
        EXPECT_EQ(n->salles[slot].genre, 0) << slot;
    EXPECT_EQ(n->selection, -1);
    EXPECT_FALSE(n->modifie);
}

// New after a room was edited: every room is plain again, while the texts and
// everything else New keeps stay.
TEST(Videniveau, ResetsRoomsAndKeepsTexts)
{
    auto n = std::make_unique<Niveau>();
    Videniveau(*n);
    Tsalle& s = n->salles[23];
    s.genre = 3;
    s.question = "Quelle est la capitale ?";
    s.reponses = {"Paris", "Lyon", "Nice", "Metz", "Caen"};
    s.bonnes = {true, false, true, false, true};
    s.image = "photo.jpg";
    s.media = "son.mp3";
    n->salles[99].colonne = 4; // as a level file may bring in
    n->cloisons[219].genre = 9;
    n->cloisons[5].sens = 7;
    n->selection = 23;
    n->modifie = true;
    n->titre_monde = "Le ch\xe2teau";
    n->texte_mission = "Trouve la cl\xe9.\r\nVite !";
    n->message_fin = "Bravo\r\n";
    n->image_courante = "photo.jpg";
    n->media_courant = "son.mp3";
    n->fichier_sauve = QStringLiteral("/tmp/monde_1.mzx");
    n->sauve = true;
    n->repertoire = QStringLiteral("/tmp/");
    n->SAM = "vent.mp3";

    // The second Videniveau on the filled level is the one under test.
    Videniveau(*n);

    for (int slot = 0; slot < max_salles; ++slot) {
        const Tsalle& r = n->salles[slot];
        SCOPED_TRACE(slot);
        EXPECT_EQ(r.genre, 0);
        EXPECT_TRUE(r.question.isEmpty());
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(r.reponses[k].isEmpty());
            EXPECT_FALSE(r.bonnes[k]);
        }
        EXPECT_TRUE(r.image.isEmpty());
        EXPECT_TRUE(r.media.isEmpty());
    }
    EXPECT_EQ(n->salles[99].colonne, 9);
    EXPECT_EQ(n->cloisons[219].genre, 1);
    EXPECT_EQ(n->cloisons[5].sens, 0);
    EXPECT_EQ(n->nbcloisons, 220);
    EXPECT_EQ(n->nbsalles, 100);
    EXPECT_EQ(n->selection, -1);
    EXPECT_FALSE(n->modifie);

    // The world's texts, the panel's current names and the saved-file fields keep the values set
    // above.
    EXPECT_EQ(n->titre_monde, QByteArray("Le ch\xe2teau"));
    EXPECT_EQ(n->texte_mission, QByteArray("Trouve la cl\xe9.\r\nVite !"));
    EXPECT_EQ(n->message_fin, QByteArray("Bravo\r\n"));
    EXPECT_EQ(n->image_courante, QByteArray("photo.jpg"));
    EXPECT_EQ(n->media_courant, QByteArray("son.mp3"));
    EXPECT_EQ(n->fichier_sauve, QStringLiteral("/tmp/monde_1.mzx"));
    EXPECT_TRUE(n->sauve);
    EXPECT_EQ(n->repertoire, QStringLiteral("/tmp/"));
}

TEST(Niveau, SoundsAndDefaultTextures)
{
    auto n = std::make_unique<Niveau>();
    n->SAM = "a.mp3";
    n->SPA = "b.mp3";
    n->SPO = "c.mp3";
    n->STE = "d.mp3";
    n->SCO = "e.mp3";
    // Five sounds are set, then every entry sons() lists must be empty.
    Effacesons(*n);
    for (const QByteArray* son : n->sons())
        EXPECT_TRUE(son->isEmpty());

    // The three default texture names.
    Texturesdefaut(*n);
    EXPECT_EQ(n->texture_murs, QByteArray("Briques.bmp"));
    EXPECT_EQ(n->texture_sol, QByteArray("sol.bmp"));
    EXPECT_EQ(n->texture_plafond, QByteArray("plafond.bmp"));
}

// Kinds a level file may bring in have no bitmap; nothing is read past a table.
TEST(Niveau, BitmapOfAKind)
{
    auto n = std::make_unique<Niveau>();
    const struct {
        int sens, genre;
        const QPixmap* attendu;
    } cloisons[] = {
        {0, 0, &n->bitmapsH[0]},
        {0, 10, &n->bitmapsH[10]},
        {1, 10, &n->bitmapsV[10]},
        {0, 11, nullptr},
        {1, -1, nullptr},
        {2, 1, nullptr},
    };
    for (const auto& c : cloisons) {
        Tcloison k;
        k.sens = c.sens;
        k.genre = c.genre;
        EXPECT_EQ(bitmapDe(*n, k), c.attendu) << c.sens << " " << c.genre;
    }
    const struct {
        int genre;
        const QPixmap* attendu;
    } salles[] = {{0, &n->bitmapsC[0]}, {9, &n->bitmapsC[9]}, {10, nullptr}, {-1, nullptr}};
    for (const auto& c : salles) {
        Tsalle s;
        s.genre = c.genre;
        EXPECT_EQ(bitmapDe(*n, s), c.attendu) << c.genre;
    }
}

} // namespace
} // namespace editor
