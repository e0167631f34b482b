#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <sys/resource.h>

#include <cmath>
#include <vector>

#include "engine/soundemitter.h"
#include "formulaire.h"
#include "niveau.h"
#include "support/cputime.h"
#include "support/screen.h"
#include "support/workdir.h"

using testgame::Niveau;
using testgame::cloison;

namespace {

// Partition kinds of the level helper, keyed (sens, colonne, ligne).
constexpr int horizontale = 0;
constexpr int verticale = 1;

class Tick : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("Torvane"));
        testgame::ecritTextures();
        testgame::ecritSon(QStringLiteral("pas.wav"));
        testgame::ecritSon(QStringLiteral("porte.wav"));
    }

    // The level's window with its cadencer off: the test raises the ticks.
    std::unique_ptr<game::TForm1> charge(const Niveau& n)
    {
        dossier.write(QStringLiteral("n.mzx"), n.octets());
        auto f = testgame::demarreSur(QStringLiteral("n.mzx"));
        f->CAD.setEnabled(false);
        return f;
    }

    static Niveau avecSons()
    {
        Niveau n;
        n.sons[1] = "pas.wav";
        n.sons[2] = "porte.wav";
        return n;
    }

    static void tique(game::TForm1& f, int fois = 1)
    {
        for (int i = 0; i < fois; ++i)
            f.CADProgress(0.02, 0);
    }

    static bool joue(const engine::SceneObject* objet, const char* son)
    {
        const auto* e = engine::findSoundEmitter(*objet, QString::fromLatin1(son));
        return e != nullptr && e->playing();
    }

    static int portesOccupees(const game::TForm1& f)
    {
        int n = 0;
        for (const game::Tcloison* p : f.etat.portes)
            n += p != nullptr;
        return n;
    }

    // The smallest distance from the body's centre to a wall cube's centre.
    static float auPlusPres(game::TForm1& f)
    {
        float d = 1e9f;
        for (int i = 0; i < f.etat.nbcloisons; ++i)
            for (const engine::SceneObject* c : f.etat.cloisons[std::size_t(i)]->cubes)
                if (c)
                    d = std::min(d, (c->position() - f.ACT->position()).length());
        return d;
    }

    // Checkered walls, so that a step or a turn shows.
    static bool ecritBriquesADamier()
    {
        QImage briques(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                briques.setPixel(x, y, (x / 2 + y / 2) % 2 ? qRgb(200, 60, 40) : qRgb(240, 230, 200));
        return briques.save(QStringLiteral("Briques.bmp"), "BMP");
    }

    testsupport::WorkDir dossier;
};

// How many ticks a series of progress events runs: a held left arrow turns
// the body 3 degrees per tick.
TEST_F(Tick, PaceOfOneTickPerHundredthsAndNoBurst)
{
    const struct {
        std::vector<double> deltas;
        int ticks;
    } cas[] = {
        {{0.019}, 0},
        {{0.025}, 1},
        {{3.0}, 1},
        {{0.01, 0.009}, 0},
        {{0.019, 0.019}, 1},
        {{0.025, 0.019}, 1}, // the 0.005 beyond the first tick is dropped
        {{0.025, 0.019, 0.002}, 2},
        {{0.02, 0.02, 0.02}, 3},
    };
    auto f = charge(Niveau());
    for (const auto& c : cas) {
        f->etat.temps_cumule = 0;
        f->ACT->setTurnAngle(90);
        f->Tourne(-1);
        for (double d : c.deltas)
            f->CADProgress(d, 0);
        EXPECT_NEAR(f->ACT->turnAngle(), 90 + 3 * c.ticks, 1e-9) << c.deltas.size() << " " << c.deltas[0];
    }
}

TEST_F(Tick, TurningWrapsTheHeadingAndTheCameraFollows)
{
    auto f = charge(Niveau());
    ASSERT_DOUBLE_EQ(f->ACT->turnAngle(), 270);
    f->FormKeyDown(Qt::Key_Left);
    for (int i = 0; i < 120; ++i) {
        tique(*f);
        const double cap = f->ACT->turnAngle();
        ASSERT_GE(cap, 0);
        ASSERT_LE(cap, 360);
        ASSERT_DOUBLE_EQ(f->cam->turnAngle(), cap);
    }
    EXPECT_NEAR(f->ACT->turnAngle(), 270, 1e-6);
    // A full circle brings the view back along +X.
    const QVector3D vue = -f->cam->direction();
    EXPECT_NEAR(vue.x(), 1, 1e-4);
    EXPECT_NEAR(vue.z(), 0, 1e-4);

    // Left raises the heading: a quarter turn left looks along -Z.
    f->ACT->setTurnAngle(270);
    f->cam->setTurnAngle(270);
    tique(*f, 30);
    EXPECT_NEAR(-f->cam->direction().z(), -1, 1e-4);
    f->FormKeyUp(Qt::Key_Left);
    f->FormKeyDown(Qt::Key_Right);
    tique(*f, 100);
    EXPECT_NEAR(f->ACT->turnAngle(), 60, 1e-6);
    f->FormKeyUp(Qt::Key_Right);
    tique(*f, 5);
    EXPECT_NEAR(f->ACT->turnAngle(), 60, 1e-6);
}

// Key sequences and the flags they leave: `+` is a press, `-` a release.
TEST_F(Tick, KeysSetTheWalkingAndTurningFlags)
{
    const struct {
        const char* nom;
        std::vector<int> touches; // > 0 press, < 0 release
        bool marche;
        int sens_marche;
        bool rotation;
        int sens_rotation;
    } cas[] = {
        {"up", {Qt::Key_Up}, true, 1, false, 1},
        {"down", {Qt::Key_Down}, true, -1, false, 1},
        {"left", {Qt::Key_Left}, false, 1, true, -1},
        {"right", {Qt::Key_Right}, false, 1, true, 1},
        {"up released", {Qt::Key_Up, -Qt::Key_Up}, false, 1, false, 1},
        {"up held, down tapped", {Qt::Key_Up, Qt::Key_Down, -Qt::Key_Down}, false, -1, false, 1},
        {"left held, right tapped", {Qt::Key_Left, Qt::Key_Right, -Qt::Key_Right}, false, 1, false, 1},
        {"left released keeps its side", {Qt::Key_Left, -Qt::Key_Left}, false, 1, false, -1},
        {"walk and turn at once", {Qt::Key_Down, Qt::Key_Left}, true, -1, true, -1},
        {"other keys", {Qt::Key_A, Qt::Key_Space, -Qt::Key_Space, Qt::Key_Return}, false, 1, false, 1},
    };
    for (const auto& c : cas) {
        auto f = charge(Niveau());
        for (int t : c.touches) {
            if (t > 0)
                f->FormKeyDown(t);
            else
                f->FormKeyUp(-t);
        }
        EXPECT_EQ(f->etat.marche, c.marche) << c.nom;
        EXPECT_EQ(f->etat.sens_marche, c.sens_marche) << c.nom;
        EXPECT_EQ(f->etat.rotation, c.rotation) << c.nom;
        EXPECT_EQ(f->etat.sens_rotation, c.sens_rotation) << c.nom;
    }
}

TEST_F(Tick, WalkingGoesAlongTheViewAndTheCameraFollows)
{
    auto f = charge(Niveau());
    f->FormKeyDown(Qt::Key_Up);
    tique(*f, 5);
    EXPECT_NEAR(f->ACT->position().x(), 7, 1e-4);
    EXPECT_NEAR(f->ACT->position().y(), 4, 1e-6);
    EXPECT_NEAR(f->ACT->position().z(), 5, 1e-4);
    EXPECT_EQ(f->cam->position(), f->ACT->position());
    f->FormKeyUp(Qt::Key_Up);
    tique(*f, 3);
    EXPECT_NEAR(f->ACT->position().x(), 7, 1e-4);

    // Down walks backwards, and the view turned: along -Z now.
    f->ACT->setTurnAngle(0);
    f->FormKeyDown(Qt::Key_Down);
    tique(*f, 5);
    EXPECT_NEAR(f->ACT->position().x(), 7, 1e-4);
    EXPECT_NEAR(f->ACT->position().z(), 7, 1e-4);
    EXPECT_EQ(f->cam->position(), f->ACT->position());
}

TEST_F(Tick, FootstepsPlayWhileWalkingWhenTheLevelHasThem)
{
    auto f = charge(avecSons());
    ASSERT_FALSE(joue(f->ACT, "pas.wav"));
    f->FormKeyDown(Qt::Key_Up);
    EXPECT_TRUE(joue(f->ACT, "pas.wav"));
    f->FormKeyDown(Qt::Key_Up); // auto-repeat
    tique(*f, 3);
    EXPECT_TRUE(joue(f->ACT, "pas.wav"));
    f->FormKeyUp(Qt::Key_Up);
    EXPECT_FALSE(joue(f->ACT, "pas.wav"));
    // Turning makes no sound.
    f->FormKeyDown(Qt::Key_Left);
    EXPECT_FALSE(joue(f->ACT, "pas.wav"));
}

TEST_F(Tick, WalkingWithoutFootstepsIsSilentAndWorks)
{
    auto f = charge(Niveau());
    ASSERT_TRUE(f->etat.SPA.isEmpty());
    f->FormKeyDown(Qt::Key_Up);
    tique(*f, 2);
    EXPECT_NEAR(f->ACT->position().x(), 5.8, 1e-4);
    for (const auto& b : f->ACT->behaviours())
        if (auto* e = dynamic_cast<const engine::SoundEmitter*>(b.get())) {
            EXPECT_FALSE(e->playing()) << e->name().toStdString();
        }
    f->FormKeyUp(Qt::Key_Up);
    EXPECT_FALSE(f->etat.marche);
}

// Room 0 is walled all round; the wall at x = 10 has its cubes every two
// units along z, each a sphere of radius 1 like the body.
TEST_F(Tick, WallsStopTheBodyTwoUnitsFromTheirCubesAndItSlides)
{
    auto f = charge(Niveau());
    f->FormKeyDown(Qt::Key_Up);
    tique(*f, 20);
    EXPECT_NEAR(f->ACT->position().x(), 10 - std::sqrt(3.0f), 0.02); // between the cubes at z 4 and 6
    EXPECT_NEAR(f->ACT->position().z(), 5, 0.02);
    EXPECT_GE(auPlusPres(*f), 2 - 1e-3);
    f->FormKeyUp(Qt::Key_Up);

    // Aslant into the wall, toward -Z: the body slides along it.
    f->ACT->setTurnAngle(330);
    f->FormKeyDown(Qt::Key_Up);
    const float z0 = f->ACT->position().z();
    for (int i = 0; i < 6; ++i) {
        tique(*f);
        EXPECT_GE(auPlusPres(*f), 2 - 1e-3);
        EXPECT_GE(f->ACT->position().x(), 7.5f); // along the wall, not away from it
        EXPECT_LE(f->ACT->position().x(), 8.28f);
    }
    EXPECT_LT(f->ACT->position().z(), z0 - 0.8);
    // Into the corner, where it stays.
    tique(*f, 40);
    const QVector3D coin = f->ACT->position();
    tique(*f, 5);
    EXPECT_LT((f->ACT->position() - coin).length(), 1e-3);
    EXPECT_GE(auPlusPres(*f), 2 - 1e-3);
    EXPECT_EQ(f->cam->position(), f->ACT->position());
}

TEST_F(Tick, CaseactuelleKeepsColumnAndRowOnTheGrid)
{
    const struct {
        float x, z;
        int cellule;
    } cas[] = {
        {5, 5, 0},       {55, 37, 35},  {9.99f, 19.99f, 10}, {10, 10, 11}, {95, 95, 99},
        {-0.5f, 5, 0},   {-50, -50, 0}, {100, 5, 9},         {105, 95, 99}, {45, 140, 94},
        {1e30f, -1e30f, 9},
    };
    auto f = charge(Niveau());
    for (const auto& c : cas) {
        f->ACT->setPosition(QVector3D(c.x, 4, c.z));
        EXPECT_EQ(f->Caseactuelle(), c.cellule) << c.x << "," << c.z;
    }
}

TEST_F(Tick, WalkingOutOfAnOpenBorderStaysInTheBorderRoom)
{
    Niveau n;
    n.cloisons[{verticale, 0, 0}] = 0;
    auto f = charge(n);
    f->etat.salles[0].posee = true;
    f->FormKeyDown(Qt::Key_Down);
    tique(*f, 40);
    EXPECT_NEAR(f->ACT->position().x(), 5 - 16, 1e-3);
    EXPECT_EQ(f->etat.case_courante, 0);
    // Still the same room: its question stays put.
    EXPECT_TRUE(f->etat.salles[0].posee);
}

// Entering another cell reveals it when the map is on, and forgets that the
// question of the room left was put.
TEST_F(Tick, EnteringACellRevealsItAndResetsTheRoomLeft)
{
    for (const bool carte : {false, true}) {
        Niveau n;
        n.cloisons[{verticale, 1, 0}] = 0;
        auto f = charge(n);
        f->etat.carte_active = carte;
        f->etat.salles[0].posee = true;
        f->etat.salles[1].posee = true;
        const QImage avant = f->plan->pixmap().toImage();
        const QRect cellule1(40, 20, 21, 21);
        f->FormKeyDown(Qt::Key_Up);
        int ticks = 0;
        while (f->etat.case_courante == 0 && ticks < 50) {
            tique(*f);
            ++ticks;
        }
        EXPECT_EQ(f->etat.case_courante, 1) << carte;
        EXPECT_GE(f->ACT->position().x(), 10) << carte;
        EXPECT_LT(f->ACT->position().x(), 11) << carte;
        EXPECT_FALSE(f->etat.salles[0].posee) << carte;
        EXPECT_TRUE(f->etat.salles[1].posee) << carte;
        const QImage apres = f->plan->pixmap().toImage();
        const QImage cachee = f->MemoPlan->pixmap().toImage();
        if (carte) {
            EXPECT_EQ(apres.copy(cellule1), cachee.copy(cellule1));
            EXPECT_EQ(f->Pion->pos(), f->plan->pos() + QPoint(45, 25));
        } else {
            EXPECT_EQ(apres, avant);
        }
        // Walking on inside the cell changes nothing more.
        f->etat.salles[0].posee = true;
        tique(*f, 3);
        EXPECT_TRUE(f->etat.salles[0].posee);
    }
}

// A vertical door at x = 10 between rooms 0 and 1: its cubes stand at z = 0,
// 2, ..., 10; on the map its line runs from (40, 20) to (40, 39).
bool ligneNoire(game::TForm1& f)
{
    const QImage cachee = f.MemoPlan->pixmap().toImage();
    for (int y = 21; y < 39; ++y)
        if (cachee.pixel(40, y) != qRgb(0, 0, 0))
            return false;
    return true;
}

TEST_F(Tick, HiddenDoorSlidesOpenThenShutsBack)
{
    Niveau n = avecSons();
    n.cloisons[{verticale, 1, 0}] = 2;
    auto f = charge(n);
    game::Tcloison& porte = cloison(*f, verticale, 1, 0);
    f->Ouvreporte(porte);
    EXPECT_TRUE(porte.ouvrant);
    EXPECT_EQ(f->etat.portes[0], &porte);
    EXPECT_TRUE(joue(porte.cubes[0], "porte.wav"));

    int cube1Arrive = 0, ouverte = 0, fermee = 0;
    QVector3D cube4;
    for (int t = 1; t <= 300 && !fermee; ++t) {
        tique(*f);
        if (!cube1Arrive && porte.cubes[1]->position() == porte.cubes[0]->position())
            cube1Arrive = t;
        if (t == 55)
            cube4 = porte.cubes[4]->position();
        if (t == 90) {
            EXPECT_EQ(porte.cubes[4]->position(), cube4);
            EXPECT_LE((cube4 - porte.cubes[5]->position()).length(), 0.04f + 1e-5f);
            // Touching it while it opens does nothing.
            f->Ouvreporte(porte);
            EXPECT_EQ(portesOccupees(*f), 1);
        }
        if (!ouverte && porte.ouverte) {
            ouverte = t;
            EXPECT_FALSE(porte.ouvrant);
            EXPECT_EQ(porte.genre, 2);
            EXPECT_TRUE(ligneNoire(*f));
            EXPECT_TRUE(joue(porte.cubes[0], "porte.wav"));
            // Already closing in the tick it opened.
            EXPECT_GT((porte.cubes[2]->position() - porte.cubes[0]->position()).length(), 0.03f);
        }
        if (ouverte && t == ouverte + 50) {
            f->Ouvreporte(porte);
            EXPECT_EQ(portesOccupees(*f), 1);
            EXPECT_TRUE(porte.ouverte);
        }
        if (ouverte && !porte.ouverte)
            fermee = t;
    }
    EXPECT_NEAR(cube1Arrive, 50, 2);
    EXPECT_NEAR(ouverte, 100, 2);
    EXPECT_NEAR(fermee - ouverte, 100, 2);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(porte.cubes[i]->position(), porte.origines[i]) << i;
    EXPECT_EQ(portesOccupees(*f), 0);
    EXPECT_FALSE(porte.ouvrant);
    EXPECT_FALSE(joue(porte.cubes[0], "porte.wav"));
    EXPECT_TRUE(ligneNoire(*f));

    // Shut again, it opens anew.
    f->Ouvreporte(porte);
    EXPECT_EQ(f->etat.portes[0], &porte);
    EXPECT_TRUE(joue(porte.cubes[0], "porte.wav"));
}

TEST_F(Tick, LockedDoorOpensForGood)
{
    Niveau n = avecSons();
    n.cloisons[{verticale, 1, 0}] = 5;
    auto f = charge(n);
    game::Tcloison& porte = cloison(*f, verticale, 1, 0);
    ASSERT_TRUE(porte.plaques[0]->visible());
    f->Ouvreporte(porte);
    tique(*f);
    EXPECT_FALSE(porte.plaques[0]->visible());
    EXPECT_FALSE(porte.plaques[1]->visible());
    // Half the hidden door's pace.
    EXPECT_NEAR(porte.cubes[1]->position().z(), 2 - 0.02f, 1e-5);

    int ouverte = 0;
    for (int t = 2; t <= 400 && !ouverte; ++t) {
        tique(*f);
        if (porte.ouverte)
            ouverte = t;
        else
            ASSERT_TRUE(ligneNoire(*f)) << t;
    }
    EXPECT_NEAR(ouverte, 200, 2);
    EXPECT_EQ(porte.genre, 0);
    EXPECT_FALSE(porte.ouvrant);
    EXPECT_EQ(portesOccupees(*f), 0);
    EXPECT_FALSE(joue(porte.cubes[0], "porte.wav"));
    const QImage cachee = f->MemoPlan->pixmap().toImage();
    for (int y = 21; y < 39; ++y)
        EXPECT_NE(cachee.pixel(40, y), qRgb(0, 0, 0)) << y;

    const auto ouvertes = [&] {
        EXPECT_EQ(porte.cubes[1]->position(), porte.cubes[0]->position());
        EXPECT_EQ(porte.cubes[2]->position(), porte.cubes[0]->position());
        EXPECT_EQ(porte.cubes[3]->position(), porte.cubes[5]->position());
        EXPECT_EQ(porte.cubes[4]->position(), porte.cubes[5]->position());
    };
    ouvertes();
    f->Ouvreporte(porte);
    tique(*f, 300);
    ouvertes();
    EXPECT_TRUE(porte.ouverte);
    EXPECT_FALSE(porte.plaques[0]->visible());
    EXPECT_EQ(portesOccupees(*f), 0);
}

// Ten doors slide at once, five hidden and five locked, each started five
// ticks after the one before; an eleventh waits for a free slot.
TEST_F(Tick, TenDoorsAtOnceAndTheEleventhWaits)
{
    Niveau n = avecSons();
    for (int c = 1; c <= 5; ++c) {
        n.cloisons[{verticale, c, 0}] = 2;
        n.cloisons[{verticale, c, 1}] = 2 + c;
    }
    n.cloisons[{verticale, 6, 0}] = 2;
    auto f = charge(n);
    std::vector<game::Tcloison*> portes;
    for (int c = 1; c <= 5; ++c) {
        portes.push_back(&cloison(*f, verticale, c, 0));
        portes.push_back(&cloison(*f, verticale, c, 1));
    }
    game::Tcloison& onzieme = cloison(*f, verticale, 6, 0);

    std::vector<int> libere(10, 0);
    for (int t = 0; t < 260; ++t) {
        if (t % 5 == 0 && t / 5 < 10) {
            f->Ouvreporte(*portes[std::size_t(t / 5)]);
            EXPECT_EQ(f->etat.portes[std::size_t(t / 5)], portes[std::size_t(t / 5)]);
        }
        if (t == 46) {
            EXPECT_EQ(portesOccupees(*f), 10);
            for (game::Tcloison* p : portes)
                EXPECT_NE(p->cubes[2]->position(), p->origines[2]);
            f->Ouvreporte(onzieme);
            EXPECT_FALSE(onzieme.ouvrant);
            EXPECT_FALSE(joue(onzieme.cubes[0], "porte.wav"));
        }
        tique(*f);
        for (std::size_t i = 0; i < 10; ++i)
            if (!libere[i] && t > 46 && f->etat.portes[i] == nullptr)
                libere[i] = t + 1;
    }
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(libere[i] - 5 * int(i), 200, 3) << i;
    // The eleventh stayed shut all along.
    EXPECT_FALSE(onzieme.ouvrant);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(onzieme.cubes[i]->position(), onzieme.origines[i]);
    // With a free slot, touching it again opens it.
    f->Ouvreporte(onzieme);
    EXPECT_TRUE(onzieme.ouvrant);
    EXPECT_EQ(f->etat.portes[0], &onzieme);
    EXPECT_TRUE(joue(onzieme.cubes[0], "porte.wav"));
}

TEST_F(Tick, OnlyDoorsSlide)
{
    Niveau n;
    n.cloisons[{verticale, 1, 0}] = 1;
    n.cloisons[{verticale, 2, 0}] = 9;
    n.cloisons[{verticale, 3, 0}] = 0;
    auto f = charge(n);
    for (int c = 1; c <= 3; ++c)
        f->Ouvreporte(cloison(*f, verticale, c, 0));
    EXPECT_EQ(portesOccupees(*f), 0);
    tique(*f, 10);
    EXPECT_EQ(cloison(*f, verticale, 1, 0).cubes[1]->position(), cloison(*f, verticale, 1, 0).origines[1]);
}

// One sphere turned by a degree per tick, in turn, the first being sphere 1.
TEST_F(Tick, SpheresSpinInTurn)
{
    for (const int nombre : {0, 1, 4}) {
        Niveau n;
        for (int i = 0; i < nombre; ++i)
            n.salle(2 + i, 3).genre = 7;
        auto f = charge(n);
        ASSERT_EQ(f->etat.nbspheres, nombre);
        std::vector<double> avant;
        for (int i = 0; i < nombre; ++i)
            avant.push_back(f->etat.spheres[std::size_t(i)]->turnAngle());
        const auto tours = [&](int i) { return f->etat.spheres[std::size_t(i)]->turnAngle() - avant[std::size_t(i)]; };
        tique(*f);
        if (nombre == 4) {
            EXPECT_EQ(f->etat.sphere_courante, 1);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(tours(i), i == 1 ? 1 : 0, 1e-9) << i;
        }
        tique(*f, 7);
        for (int i = 0; i < nombre; ++i)
            EXPECT_NEAR(tours(i), nombre == 1 ? 8 : 2, 1e-9) << nombre << " " << i;
        if (nombre == 0) {
            EXPECT_EQ(f->etat.sphere_courante, 0);
        }
    }
}

// The real window, shown, with a child holding the focus: the arrows reach
// the tick and still go on to the child; the view moves.
TEST_F(Tick, ArrowKeysOfTheShownWindowMoveTheView)
{
    ASSERT_TRUE(ecritBriquesADamier());
    auto f = charge(Niveau());
    auto* saisie = new QLineEdit(QStringLiteral("ab"), f.get());
    saisie->setGeometry(780, 700, 100, 20);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), 60000));
    f->activateWindow();
    // The first activation gives the focus to the window itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), 60000));
    saisie->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saisie->hasFocus(); }, 60000));
    saisie->setCursorPosition(2);

    QWindow* fenetre = f->windowHandle();
    const QImage depart = f->GLS1->grabFramebuffer();

    QTest::keyPress(fenetre, Qt::Key_Up);
    EXPECT_TRUE(f->etat.marche);
    // An auto-repeated release is no release.
    QKeyEvent repete(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(saisie, &repete);
    EXPECT_TRUE(f->etat.marche);
    tique(*f, 8);
    QTest::keyRelease(fenetre, Qt::Key_Up);
    EXPECT_FALSE(f->etat.marche);
    EXPECT_NEAR(f->ACT->position().x(), 5 + 8 * 0.4, 1e-3);
    const QImage avance = f->GLS1->grabFramebuffer();
    EXPECT_NE(avance, depart);

    QTest::keyPress(fenetre, Qt::Key_Left);
    EXPECT_TRUE(f->etat.rotation);
    tique(*f, 15);
    QTest::keyRelease(fenetre, Qt::Key_Left);
    EXPECT_FALSE(f->etat.rotation);
    EXPECT_NEAR(f->ACT->turnAngle(), 315, 1e-6);
    const QImage tourne = f->GLS1->grabFramebuffer();
    EXPECT_NE(tourne, avance);
    // The child had the left arrow too.
    EXPECT_EQ(saisie->cursorPosition(), 1);

    if (qEnvironmentVariableIsSet("TORVANE_GARDE_IMAGES")) {
        depart.save(QStringLiteral("/tmp/tick_depart.png"));
        avance.save(QStringLiteral("/tmp/tick_avance.png"));
        tourne.save(QStringLiteral("/tmp/tick_tourne.png"));
    }
}

// Played as a player plays: the cadencer on its own, asleep between ticks,
// a held arrow turns the view, and the screen shows it turning, with no
// more frames than ticks.
TEST_F(Tick, HeldArrowTurnsTheViewOnTheScreenWhileTheCadencerRuns)
{
    ASSERT_TRUE(ecritBriquesADamier());
    dossier.write(QStringLiteral("n.mzx"), Niveau().octets());
    auto f = testgame::demarreSur(QStringLiteral("n.mzx"));
    ASSERT_TRUE(f->CAD.enabled());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), 60000));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->GLS1->framesDrawn() > 0; }, 60000)) << "a first frame";
    QTest::qWait(100);
    const QImage avant = testsupport::screenOver(*f->GLS1);
    const double cap = f->ACT->turnAngle();
    const quint64 images = f->GLS1->framesDrawn();
    const quint64 evenements = f->CAD.eventsRaised();

    QTest::keyPress(f->windowHandle(), Qt::Key_Left);
    const bool tourne = QTest::qWaitFor([&] { return std::abs(f->ACT->turnAngle() - cap) >= 30; }, 60000);
    QTest::keyRelease(f->windowHandle(), Qt::Key_Left);
    ASSERT_TRUE(tourne) << "a held left arrow turns the body, heading " << f->ACT->turnAngle();
    EXPECT_NEAR(f->cam->turnAngle(), f->ACT->turnAngle(), 1e-9);
    const quint64 tics = f->CAD.eventsRaised() - evenements;
    EXPECT_LE(f->GLS1->framesDrawn() - images, tics + 1) << "no more frames than ticks";
    // What the screen shows is the view as it now stands, drawn afresh (not
    // shown) for the comparison; the last tick's frame may still be on its way.
    f->CAD.setEnabled(false);
    const QImage attendu = f->GLS1->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QImage montre;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        montre = testsupport::screenOver(*f->GLS1);
        return montre == attendu;
    }, 10000)) << "the screen shows the view turned";
    EXPECT_NE(montre, avant);
    if (qEnvironmentVariableIsSet("TORVANE_GARDE_IMAGES")) {
        montre.save(QStringLiteral("/tmp/tick_ecran.png"));
        attendu.save(QStringLiteral("/tmp/tick_attendu.png"));
    }
}

// Arrows held as the keyboard goes to another window and released there:
// the game never sees the releases, and the player stands still all the same.
TEST_F(Tick, HeldArrowsStopWhenTheKeyboardGoesToAnotherWindow)
{
    ASSERT_TRUE(ecritBriquesADamier());
    dossier.write(QStringLiteral("n.mzx"), avecSons().octets());
    auto f = testgame::demarreSur(QStringLiteral("n.mzx"));
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), 60000));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), 60000));
    const double cap = f->ACT->turnAngle();
    QTest::keyPress(f->windowHandle(), Qt::Key_Up);
    QTest::keyPress(f->windowHandle(), Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f->ACT->turnAngle() - cap) >= 15; }, 60000))
        << "a held left arrow turns the body, heading " << f->ACT->turnAngle();
    ASSERT_TRUE(joue(f->ACT, "pas.wav"));

    QWidget autre;
    autre.setGeometry(1100, 900, 120, 80); // off the game's window
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre, 60000)) << "the other window takes the keyboard";
    QTest::keyRelease(autre.windowHandle(), Qt::Key_Left);
    QTest::keyRelease(autre.windowHandle(), Qt::Key_Up);
    EXPECT_FALSE(f->etat.rotation);
    EXPECT_FALSE(f->etat.marche);
    EXPECT_FALSE(joue(f->ACT, "pas.wav"));

    // While the ticks run on, the screen over the view stops changing (the
    // last tick's frame may still be on its way).
    ASSERT_TRUE(f->CAD.enabled());
    const bool immobile = QTest::qWaitFor([&] {
        const QImage avant = testsupport::screenOver(*f->GLS1);
        QTest::qWait(500);
        return testsupport::screenOver(*f->GLS1) == avant;
    }, 10000);
    EXPECT_TRUE(immobile) << "the view stands still on the screen, heading " << f->ACT->turnAngle();
}

// Minimised, or on another desktop (its window unmapped by the window
// manager), the game ticks on with a sphere turning in view, and draws
// nothing; mapped again, the screen shows the view as it now stands.
TEST_F(Tick, UnmappedWindowTicksOnUndrawnThenShowsTheViewAsItStands)
{
    Niveau n;
    n.cloisons[{verticale, 1, 0}] = 0;
    n.salle(1, 0).genre = 7; // a teleport sphere straight ahead
    dossier.write(QStringLiteral("n.mzx"), n.octets());
    auto f = testgame::demarreSur(QStringLiteral("n.mzx"));
    ASSERT_EQ(f->etat.nbspheres, 1);
    const engine::SceneObject& sphere = *f->etat.spheres[0];
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), 60000));
    const quint64 premieres = f->GLS1->framesDrawn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->GLS1->framesDrawn() > premieres + 5; }, 60000))
        << "the turning sphere drawn while the window shows";
    const QImage avant = testsupport::screenOver(*f->GLS1);

    testsupport::mapNatively(*f, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->windowHandle()->isExposed(); }, 60000))
        << "the window unmapped";
    const quint64 images = f->GLS1->framesDrawn();
    const double cap = sphere.turnAngle();
    const double cpu = testsupport::cpuSeconds(RUSAGE_SELF);
    QElapsedTimer horloge;
    horloge.start();
    QTest::qWait(1000);
    const double secondes = horloge.nsecsElapsed() / 1e9;
    const double cores = (testsupport::cpuSeconds(RUSAGE_SELF) - cpu) / secondes;
    const quint64 caches = f->GLS1->framesDrawn() - images;
    EXPECT_GE(std::abs(sphere.turnAngle() - cap), 10) << "the tick goes on";
    EXPECT_EQ(caches, 0u) << caches / secondes << " frames a second, " << cores << " core, unmapped";

    f->CAD.setEnabled(false);
    testsupport::mapNatively(*f, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->windowHandle()->isExposed(); }, 60000))
        << "the window mapped again";
    const QImage attendu = f->GLS1->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(attendu, avant) << "the sphere turned while unmapped";
    QImage montre;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        montre = testsupport::screenOver(*f->GLS1);
        return montre == attendu;
    }, 10000)) << "the screen shows the view as it stands";
}

} // namespace
