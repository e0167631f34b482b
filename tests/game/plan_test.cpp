/*
 * Checks how the game draws its two maps: the hidden map (MemoPlan) holding every wall, and the
 * visible map (plan) that starts as bare parchment and receives copies of single cells from the
 * hidden one. Each test loads a built level through the fixture's `charge`, then compares whole
 * images pixel by pixel against an expected colour function. Partitions are drawn with
 * `Dessinecloison`, cells revealed with `Montrecase`, and a level change is `Effacemonde` followed
 * by `Chargemonde`.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <functional>

#include "formulaire.h"
#include "surniveau.h"
#include "game/inventaire.h"
#include "niveau.h"
#include "support/workdir.h"

using testgame::Niveau;
using testgame::cloison;

namespace {

class Plan : public testgame::SurNiveau {
protected:
    static QImage cachee(game::TForm1& f) { return f.MemoPlan->pixmap().toImage(); }
    static QImage visible(game::TForm1& f) { return f.plan->pixmap().toImage(); }

    // Pixels of `image` that differ from what `attendu` gives for them.
    static int differences(const QImage& image, const std::function<QRgb(int, int)>& attendu)
    {
        // Only the top-left 246 by 246 square is compared, which holds the 10 by 10 grid of
        // 20-pixel cells from 20 to 220.
        int n = 0;
        for (int y = 0; y < 246; ++y)
            for (int x = 0; x < 246; ++x)
                n += image.pixel(x, y) != attendu(x, y);
        return n;
    }

};

const QRgb noir = qRgb(0, 0, 0);

bool surLaGrille(int x, int y)
{
    // The right and bottom bounds differ between the two tests, so the corner pixel (220, 220) is
    // on neither: for example (220, 100) is a column pixel, (100, 220) a row pixel, and (220, 220)
    // stays parchment.
    const bool ligne = y >= 20 && y <= 220 && (y - 20) % 20 == 0 && x >= 20 && x < 220;
    const bool colonne = x >= 20 && x <= 220 && (x - 20) % 20 == 0 && y >= 20 && y < 220;
    return ligne || colonne;
}

TEST_F(Plan, AllWallsDrawTheFullGridOnTheHiddenMapOnly)
{
    auto f = charge(Niveau());
    const QImage parchemin = f->etat.parchemin;
    // Every wall of the default level is closed, so the hidden map must be exactly the grid in
    // black over the parchment.
    EXPECT_EQ(differences(cachee(*f), [&](int x, int y) {
                  return surLaGrille(x, y) ? noir : parchemin.pixel(x, y);
              }),
              0);
    // Nothing is revealed yet, so the visible map must equal the parchment everywhere and the pawn
    // stays hidden.
    EXPECT_EQ(differences(visible(*f), [&](int x, int y) { return parchemin.pixel(x, y); }), 0);
    EXPECT_FALSE(f->etat.carte_active);
    EXPECT_FALSE(f->Pion->isVisibleTo(f.get()));
}

// The line of an open partition is plain parchment between its two end
// pixels, which crossing walls keep black.
TEST_F(Plan, OpenPartitionsLeaveTheirStripOfParchment)
{
    Niveau n;
    n.cloisons[{0, 3, 4}] = 0; // top side of room (3, 4): y 100, x 80..99
    n.cloisons[{1, 6, 2}] = 0; // left side of room (6, 2): x 140, y 60..79
    auto f = charge(n);
    const QImage parchemin = f->etat.parchemin;
    auto ouverte = [](int x, int y) {
        // Strict bounds keep each line's two end pixels black, as at x 80 and 100 for the top side
        // of room (3, 4).
        return (y == 100 && x > 80 && x < 100) || (x == 140 && y > 60 && y < 80);
    };
    EXPECT_EQ(differences(cachee(*f), [&](int x, int y) {
                  return surLaGrille(x, y) && !ouverte(x, y) ? noir : parchemin.pixel(x, y);
              }),
              0);
}

TEST_F(Plan, PartitionOfNoKnownOrientationDrawsNothing)
{
    auto f = charge(Niveau());
    const QImage avant = cachee(*f);
    game::Tcloison c;
    c.colonne = 2;
    c.ligne = 2;
    // An orientation other than the 0 and 1 used by the other tests; neither a closed nor an open
    // genre may touch the hidden map.
    c.sens = 2;
    for (int genre : {1, 0}) {
        c.genre = genre;
        f->Dessinecloison(c);
    }
    EXPECT_EQ(cachee(*f), avant);
}

TEST_F(Plan, RevealCopiesTheCellWithItsLinesAndMovesThePawn)
{
    auto f = charge(Niveau());
    const QImage parchemin = f->etat.parchemin;
    const QImage carte = cachee(*f);
    struct Cas {
        int cellule;
        QRect zone;
    };
    // Each zone is 21 pixels wide so the cell's four border lines come with it: cell 43 is column
    // 3, row 4, so it starts at (20·3+20, 20·4+20) = (80, 100).
    const Cas cas[] = {{0, {20, 20, 21, 21}}, {43, {80, 100, 21, 21}}, {99, {200, 200, 21, 21}}};
    QRegion montree;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cellule);
        f->Montrecase(c.cellule);
        montree += c.zone;
        EXPECT_EQ(f->Pion->pos(), f->plan->pos() + c.zone.topLeft() + QPoint(5, 5));
        EXPECT_EQ(differences(visible(*f), [&](int x, int y) {
                      // Revealed zones accumulate, so every cell shown earlier must still match
                      // the hidden map while the rest stays parchment.
                      return montree.contains(QPoint(x, y)) ? carte.pixel(x, y)
                                                            : parchemin.pixel(x, y);
                  }),
                  0);
    }
    const QImage avant = visible(*f);
    const QPoint pion = f->Pion->pos();
    // Cells outside 0..99 leave both the visible map and the pawn where they were.
    f->Montrecase(-1);
    f->Montrecase(100);
    EXPECT_EQ(visible(*f), avant);
    EXPECT_EQ(f->Pion->pos(), pion);
}

// An opened locked door leaves the hidden map at once and the visible map
// the next time one of its two cells is revealed.
TEST_F(Plan, OpenedLockedDoorVanishesFromTheMaps)
{
    Niveau ouvert;
    ouvert.cloisons[{0, 3, 4}] = 0;
    auto reference = charge(ouvert, QStringLiteral("ouvert.mzx"));
    const QImage attendue = cachee(*reference);

    Niveau porte;
    porte.cloisons[{0, 3, 4}] = 5;
    auto f = charge(porte);
    f->Montrecase(43);
    auto ligneNoire = [](const QImage& i) {
        for (int x = 81; x < 99; ++x)
            if (i.pixel(x, 100) != noir)
                return false;
        return true;
    };
    ASSERT_TRUE(ligneNoire(cachee(*f)));
    ASSERT_TRUE(ligneNoire(visible(*f)));

    game::Tcloison& c = cloison(*f, 0, 3, 4);
    c.genre = 0;
    f->Dessinecloison(c);
    // Both rows 99 and 100 of the door's span must match a level where that side was open from the
    // start.
    for (int y = 99; y <= 100; ++y)
        for (int x = 81; x < 99; ++x)
            EXPECT_EQ(cachee(*f).pixel(x, y), attendue.pixel(x, y)) << x << "," << y;
    // The visible map keeps its old copy of cell 43 until a cell beside the door is revealed
    // again.
    EXPECT_TRUE(ligneNoire(visible(*f)));

    // Cell 33's zone runs from y 80 to 100, so it covers the door's line and replaces the stale
    // black.
    f->Montrecase(33); // the room above the door
    for (int x = 81; x < 99; ++x)
        EXPECT_EQ(visible(*f).pixel(x, 100), attendue.pixel(x, 100)) << x;
}

TEST_F(Plan, LevelChangeKeepsTheInventoryAndResetsTheMap)
{
    auto f = charge(Niveau());
    for (int genre : {3, 9, 6}) {
        game::Tsalle coffre;
        coffre.genre = genre;
        game::Ramasseobjets(f->etat, coffre);
    }
    f->show();
    f->IMobjetsClick(1);
    ASSERT_TRUE(f->etat.carte_active);
    ASSERT_TRUE(f->Pion->isVisible());

    Niveau suivant;
    suivant.cloisons[{1, 6, 2}] = 0;
    dossier.write(QStringLiteral("monde_2.mzx"), suivant.octets());
    f->Effacemonde();
    f->Chargemonde(QStringLiteral("monde_2.mzx"));

    // Slot 1, the one clicked, reads -1 after the change; the other two items keep their slots and
    // the remaining slots stay empty.
    const int attendus[] = {3, -1, 6};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f->etat.Inventaire[std::size_t(i)].code, i < 3 ? attendus[i] : -1) << i;
    EXPECT_FALSE(f->etat.carte_active);
    EXPECT_FALSE(f->Pion->isVisible());
    const QImage parchemin = f->etat.parchemin;
    EXPECT_EQ(differences(visible(*f), [&](int x, int y) { return parchemin.pixel(x, y); }), 0);
    // The new level opens the west side of room (6, 2) at x 140 while x 160 stays a wall, proving
    // the new level was drawn.
    EXPECT_NE(cachee(*f).pixel(140, 70), noir);
    EXPECT_EQ(cachee(*f).pixel(160, 70), noir);
}

// A level change draws the new level alone on a clean parchment, whatever
// the levels before it drew, and however often the same ones come back.
TEST_F(Plan, EachLevelDrawsItsOwnMapOnACleanParchment)
{
    Niveau murs;
    Niveau ouvert;
    for (int c = 0; c < 10; ++c) {
        ouvert.cloisons[{0, c, 5}] = 0;
        ouvert.cloisons[{1, 3, c}] = 0;
    }
    // Each level's map as a window reading it first draws it.
    const QImage seulMurs = cachee(*charge(murs, QStringLiteral("murs.mzx")));
    const QImage seulOuvert = cachee(*charge(ouvert, QStringLiteral("ouvert.mzx")));
    // The two reference maps must differ, or a redraw that ignores the level loaded would still
    // pass.
    ASSERT_GT(differences(seulMurs, [&](int x, int y) { return seulOuvert.pixel(x, y); }), 0);

    auto f = charge(murs, QStringLiteral("murs.mzx"));
    const QImage parchemin = f->etat.parchemin;
    const char* suite[] = {"ouvert.mzx", "murs.mzx", "ouvert.mzx", "ouvert.mzx", "murs.mzx"};
    for (const char* nom : suite) {
        SCOPED_TRACE(nom);
        // A partition opened during the level redrawn on the hidden map.
        f->etat.cloisons[0]->genre = 0;
        f->Dessinecloison(*f->etat.cloisons[0]);
        f->Effacemonde();
        EXPECT_EQ(differences(cachee(*f), [&](int x, int y) { return parchemin.pixel(x, y); }), 0);
        f->Chargemonde(QLatin1String(nom));
        const QImage& attendue = QLatin1String(nom) == QLatin1String("murs.mzx") ? seulMurs : seulOuvert;
        EXPECT_EQ(differences(cachee(*f), [&](int x, int y) { return attendue.pixel(x, y); }), 0);
    }
}

} // namespace
