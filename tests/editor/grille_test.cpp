#include <gtest/gtest.h>

#include <QFrame>

#include "editor/grille.h"
#include "editor/niveau.h"
#include "fenetre.h"

namespace editor::test {
namespace {

TEST(Clic, StepAndKindCycle)
{
    EXPECT_EQ(Pasclic(Qt::LeftButton), -1);
    EXPECT_EQ(Pasclic(Qt::RightButton), 1);
    EXPECT_EQ(Pasclic(Qt::MiddleButton), 0);

    const struct {
        int genre, pas, nb, attendu;
    } table[] = {
        {1, -1, 11, 0},   // wall -> open
        {0, -1, 11, 10},  // open -> grate
        {10, 1, 11, 0},   // grate -> open
        {5, 1, 11, 6},
        {0, -1, 10, 9},   // ordinary room -> map
        {9, 1, 10, 0},
        {4, 0, 10, 4},    // middle: unchanged
        // Kinds only a file brings: back into range.
        {15, -1, 11, 0},
        {15, 1, 11, 0},
        {-3, 1, 11, 10},
        {-3, -1, 10, 9},
        {12, 0, 10, 12},  // middle still changes nothing
    };
    for (const auto& c : table)
        EXPECT_EQ(Genresuivant(c.genre, c.pas, c.nb), c.attendu)
            << c.genre << " " << c.pas << " " << c.nb;
}

// A wall steps open, grate, open, wall; its picture follows the kind and the
// orientation; the selection is left alone.
TEST_F(Fenetre, PartitionClicksCycleTheKind)
{
    for (int slot : {23, 150}) { // one horizontal, one vertical
        Tcloison& k = n().cloisons[slot];
        const auto& bitmaps = k.sens == 0 ? n().bitmapsH : n().bitmapsV;
        const struct {
            Qt::MouseButton bouton;
            int genre;
        } pas[] = {{Qt::LeftButton, 0}, {Qt::LeftButton, 10}, {Qt::RightButton, 0},
            {Qt::RightButton, 1}, {Qt::MiddleButton, 1}};
        for (const auto& p : pas) {
            n().modifie = false;
            clic(cloison(slot), p.bouton);
            EXPECT_EQ(k.genre, p.genre) << slot;
            EXPECT_EQ(cloison(slot)->picture().cacheKey(), bitmaps[p.genre].cacheKey()) << slot;
            EXPECT_TRUE(n().modifie) << slot;
            EXPECT_EQ(n().selection, -1);
        }
    }
    EXPECT_EQ(n().increment, 0); // the last press was the middle button
}

TEST_F(Fenetre, PartitionKindOutOfRange)
{
    Tcloison& k = n().cloisons[5];
    k.genre = 42;
    clic(cloison(5), Qt::MiddleButton);
    EXPECT_EQ(k.genre, 42);
    EXPECT_TRUE(cloison(5)->picture().isNull()); // no bitmap: nothing shows
    clic(cloison(5), Qt::RightButton);
    EXPECT_EQ(k.genre, 0);
    EXPECT_EQ(cloison(5)->picture().cacheKey(), n().bitmapsH[0].cacheKey());

    k.genre = -7;
    clic(cloison(5), Qt::LeftButton);
    EXPECT_EQ(k.genre, 10);

    // An orientation that has no table keeps the picture it had.
    k.sens = 2;
    const qint64 avant = cloison(5)->picture().cacheKey();
    clic(cloison(5), Qt::RightButton);
    EXPECT_EQ(k.genre, 0);
    EXPECT_EQ(cloison(5)->picture().cacheKey(), avant);
}

TEST_F(Fenetre, RoomClicksCycleTheKindAndSelect)
{
    Tsalle& s = n().salles[34];
    clic(salle(34), Qt::LeftButton);
    EXPECT_EQ(s.genre, 9); // map
    EXPECT_EQ(salle(34)->picture().cacheKey(), n().bitmapsC[9].cacheKey());
    EXPECT_EQ(n().selection, 34);
    EXPECT_TRUE(n().modifie);
    EXPECT_EQ(form->Marque->pos(), QPoint(60 * 4 + 28, 60 * 3 + 28));

    Tsalle& t = n().salles[77];
    clic(salle(77), Qt::RightButton, 6);
    EXPECT_EQ(t.genre, 6); // yellow key
    EXPECT_EQ(salle(77)->picture().cacheKey(), n().bitmapsC[6].cacheKey());
    EXPECT_EQ(n().selection, 77);
    clic(salle(77), Qt::RightButton, 4);
    EXPECT_EQ(t.genre, 0); // 7, 8, 9, then round to 0
    EXPECT_EQ(s.genre, 9);
}

TEST_F(Fenetre, MiddleClickSelectsWithoutChange)
{
    n().salles[12].genre = 3;
    clic(salle(12), Qt::MiddleButton);
    EXPECT_EQ(n().salles[12].genre, 3);
    EXPECT_EQ(n().selection, 12);
    EXPECT_TRUE(n().modifie);
    EXPECT_EQ(form->Marque->geometry(), QRect(148, 88, 44, 44));
    // The marker frames the picture with two pixels on every side.
    EXPECT_EQ(form->Marque->geometry().adjusted(2, 2, -2, -2), salle(12)->geometry());

    // Drawn over the grid: a red outline two pixels wide, the room inside.
    const QImage vue = form->grab(QRect(146, 86, 48, 48)).toImage();
    for (QPoint p : {QPoint(2, 2), QPoint(3, 24), QPoint(45, 45), QPoint(24, 44)})
        EXPECT_EQ(vue.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    EXPECT_NE(vue.pixelColor(24, 24), QColor(Qt::red));
    EXPECT_NE(vue.pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(Fenetre, RoomKindOutOfRange)
{
    n().salles[0].genre = 10;
    clic(salle(0), Qt::MiddleButton);
    EXPECT_EQ(n().salles[0].genre, 10);
    EXPECT_TRUE(salle(0)->picture().isNull());
    clic(salle(0), Qt::RightButton);
    EXPECT_EQ(n().salles[0].genre, 0);
    n().salles[0].genre = -1;
    clic(salle(0), Qt::LeftButton);
    EXPECT_EQ(n().salles[0].genre, 9);
    EXPECT_EQ(salle(0)->picture().cacheKey(), n().bitmapsC[9].cacheKey());
}

// A file may put any room record in a slot: the marker goes where the
// record's column and row say, whichever picture was clicked.
TEST_F(Fenetre, MarkerFollowsTheRecord)
{
    n().salles[5].colonne = 7;
    n().salles[5].ligne = 3;
    clic(salle(5), Qt::MiddleButton);
    EXPECT_EQ(form->Marque->pos(), QPoint(448, 208));
    clic(salle(99), Qt::MiddleButton);
    EXPECT_EQ(form->Marque->pos(), QPoint(568, 568));
    EXPECT_TRUE(form->Marque->isVisible());
}

} // namespace
} // namespace editor::test
