/*
 * Tests how a level's partition records, the "C=" lines, become scene objects in the game state's
 * partition list. The fixture writes a level file into a work folder and starts the game on it.
 * One table of cases drives both the file and the expectations, so its order must match the load
 * order. Each partition exposes six cube slots, holding cubes or bars that collide, and two sign
 * slots holding planes that do not collide. The tests check counts, materials, door emitters,
 * exact positions and facings, odd orientations, and corners where partitions meet.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "engine/collider.h"
#include "engine/soundemitter.h"
#include "formulaire.h"
#include "niveau.h"
#include "support/workdir.h"

using testgame::Niveau;

namespace {

// Positions and directions come from float arithmetic, so values such as 31.05 are compared within
// a length of 1e-4, and the actual vector is printed on failure.
void attendsProche(const QVector3D& a, const QVector3D& b)
{
    EXPECT_LT((a - b).length(), 1e-4f) << a.x() << "," << a.y() << "," << a.z();
}

// Keeps every behaviour that casts to a sound emitter, so a test can check both how many there are
// and which one it is.
std::vector<const engine::SoundEmitter*> emetteurs(const engine::SceneObject& o)
{
    std::vector<const engine::SoundEmitter*> liste;
    for (const auto& b : o.behaviours())
        if (auto* e = dynamic_cast<const engine::SoundEmitter*>(b.get()))
            liste.push_back(e);
    return liste;
}

class Cloisons : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("Torvane"));
        testgame::ecritTextures();
        testgame::ecritSon(QStringLiteral("porte.wav"));
    }

    // Writes the bytes to c.mzx, overwriting the previous variant, and starts a new game on it;
    // each call returns a fresh form with its own scene.
    std::unique_ptr<game::TForm1> charge(const QByteArray& contenu)
    {
        dossier.write(QStringLiteral("c.mzx"), contenu);
        return testgame::demarreSur(QStringLiteral("c.mzx"));
    }

    testsupport::WorkDir dossier;
};

// One partition of each kind in each orientation, in this file order.
struct Cas {
    int colonne, ligne, sens, genre;
    int cubes;   // objects in the cube slots
    int plaques; // objects in the sign slots
    // Whether cube slot 0 should carry the doors sound, when the file names one.
    bool emetteur;
};

// The table position equals the partition number the loader assigns. Kinds 0 to 9 run along row 3
// horizontally and kind 10 sits at (0, 4); the same kinds then run down column 2 vertically, with
// kind 10 at (3, 0). Kinds -1 and 11 build nothing. Kind 0 has no cube, kinds 1 and 2 have six
// cubes, kinds 3 to 9 add two signs, and kind 10 has four bars.
const Cas tousLesGenres[] = {
    {0, 3, 0, 0, 0, 0, false},  {1, 3, 0, 1, 6, 0, false},  {2, 3, 0, 2, 6, 0, true},
    {3, 3, 0, 3, 6, 2, true},   {4, 3, 0, 4, 6, 2, true},   {5, 3, 0, 5, 6, 2, true},
    {6, 3, 0, 6, 6, 2, true},   {7, 3, 0, 7, 6, 2, true},   {8, 3, 0, 8, 6, 2, true},
    {9, 3, 0, 9, 6, 2, false},  {0, 4, 0, 10, 4, 0, false}, {2, 0, 1, 0, 0, 0, false},
    {2, 1, 1, 1, 6, 0, false},  {2, 2, 1, 2, 6, 0, true},   {2, 3, 1, 3, 6, 2, true},
    {2, 4, 1, 4, 6, 2, true},   {2, 5, 1, 5, 6, 2, true},   {2, 6, 1, 6, 6, 2, true},
    {2, 7, 1, 7, 6, 2, true},   {2, 8, 1, 8, 6, 2, true},   {2, 9, 1, 9, 6, 2, false},
    {3, 0, 1, 10, 4, 0, false}, {1, 1, 0, -1, 0, 0, false}, {1, 1, 0, 11, 0, 0, false},
};

// Writes the wall texture line, then the doors sound line, each left empty when its flag is off,
// then one CRLF-ended record per case in table order.
QByteArray fichier(bool texture, bool son)
{
    QByteArray o;
    o += texture ? "TM=Briques.bmp\r\n" : "TM=\r\n";
    o += son ? "SPO=porte.wav\r\n" : "SPO=\r\n";
    for (const Cas& c : tousLesGenres)
        o += QStringLiteral("C=%1,%2,%3,%4\r\n").arg(c.colonne).arg(c.ligne).arg(c.sens).arg(c.genre).toLatin1();
    return o;
}

// Counts the filled slots; a grate leaves its two end slots empty.
int compte(const std::array<engine::SceneObject*, 6>& slots)
{
    return int(std::count_if(slots.begin(), slots.end(), [](auto* o) { return o != nullptr; }));
}

// Every partition with or without the wall texture and the doors sound: its
// record, its objects, what collides and what sounds. Signs and portals keep
// their stock looks in every case.
TEST_F(Cloisons, EachKindInBothOrientations)
{
    // A sound without a texture is not among the variants.
    const struct {
        bool texture, son;
    } variantes[] = {{true, true}, {false, false}, {true, false}};
    for (const auto& v : variantes) {
        SCOPED_TRACE(testing::Message() << "texture " << v.texture << " sound " << v.son);
        auto f = charge(fichier(v.texture, v.son));
        const game::Etat& e = f->etat;
        // The loader must keep all 24 records, including those of kinds -1 and 11 that build
        // nothing.
        ASSERT_EQ(e.nbcloisons, int(std::size(tousLesGenres)));
        int objets = 0;
        for (int n = 0; n < e.nbcloisons; ++n) {
            const Cas& c = tousLesGenres[n];
            SCOPED_TRACE(testing::Message() << "partition " << n << " kind " << c.genre);
            const game::Tcloison& t = *e.cloisons[std::size_t(n)];
            EXPECT_EQ(t.colonne, c.colonne);
            EXPECT_EQ(t.ligne, c.ligne);
            EXPECT_EQ(t.sens, c.sens);
            EXPECT_EQ(t.genre, c.genre);
            EXPECT_EQ(t.numero, n);
            // A partition that has just been loaded is neither open nor opening.
            EXPECT_FALSE(t.ouverte || t.ouvrant);
            EXPECT_EQ(compte(t.cubes), c.cubes);
            const int plaques = int(t.plaques[0] != nullptr) + int(t.plaques[1] != nullptr);
            EXPECT_EQ(plaques, c.plaques);
            // Running total, checked below against the children of the scene root.
            objets += c.cubes + plaques;

            for (std::size_t i = 0; i < 6; ++i) {
                const engine::SceneObject* o = t.cubes[i];
                if (!o)
                    continue;
                EXPECT_EQ(o->parent(), &f->GLS.root());
                EXPECT_TRUE(o->visible());
                EXPECT_EQ(o->tag(), n);
                const auto* collider = o->findBehaviour<engine::StaticCollider>();
                ASSERT_NE(collider, nullptr) << i;
                EXPECT_EQ(collider->manager(), &f->DCE);
                EXPECT_TRUE(collider->solid() && collider->active());
                EXPECT_FLOAT_EQ(collider->radius(), 1);
                if (v.texture) {
                    EXPECT_EQ(o->materialLibrary(), &f->GLM);
                    EXPECT_EQ(o->materialName(), QStringLiteral("Murs"));
                    EXPECT_NE(o->material(), nullptr);
                } else {
                    EXPECT_EQ(o->material(), nullptr);
                }
                // Only slot 0 of a kind marked emetteur gets an emitter, and only when the file's
                // SPO line is not empty.
                const bool emet = i == 0 && c.emetteur && v.son;
                const auto liste = emetteurs(*o);
                ASSERT_EQ(liste.size(), emet ? 1u : 0u) << i;
                if (emet) {
                    EXPECT_EQ(liste[0]->name(), QStringLiteral("porte.wav"));
                    EXPECT_EQ(liste[0]->soundName(), QStringLiteral("porte.wav"));
                    EXPECT_EQ(liste[0]->soundLibrary(), &f->Lsons);
                    EXPECT_EQ(liste[0]->nbLoops(), 100000);
                    EXPECT_FALSE(liste[0]->playing());
                    // A lookup by the level's SPO name must return the very emitter attached to
                    // this cube.
                    EXPECT_EQ(engine::findSoundEmitter(*o, QString::fromLatin1(e.SPO)), liste[0]);
                }
            }
            for (const engine::SceneObject* p : t.plaques) {
                if (!p)
                    continue;
                EXPECT_EQ(p->findBehaviour<engine::StaticCollider>(), nullptr);
                // Kind 9 uses "Spirale" and every other kind uses "S_" plus its number, so kind 3
                // gives S_3; the material is textured even when the wall texture is off.
                EXPECT_EQ(p->materialName(), c.genre == 9 ? QStringLiteral("Spirale")
                                                          : QStringLiteral("S_%1").arg(c.genre));
                EXPECT_NE(p->material(), nullptr);
                EXPECT_TRUE(p->material()->textured());
            }
        }
        // Nothing else went into the scene than the player, light and camera.
        EXPECT_EQ(int(f->GLS.root().children().size()), 3 + objets);
        // Only cubes and bars register a static collider, so the count is the sum of the cube
        // column of the table.
        EXPECT_EQ(int(f->DCE.staticCount()), [] {
            int n = 0;
            for (const Cas& c : tousLesGenres)
                n += c.cubes;
            return n;
        }());
    }
}

// Literal places, sizes and facings of a locked door, an exit and a grate
// in both orientations.
TEST_F(Cloisons, PlacesSizesAndFacings)
{
    auto f = charge(fichier(true, true));
    const auto& cl = f->etat.cloisons;
    const QVector3D versZ(0, 0, 1), versX(1, 0, 0);
    // Depth per slot: the two end cubes are 2 deep, and the inner cubes 1.98 and 1.96.
    const double profondeurs[] = {2, 1.98, 1.96, 1.96, 1.98, 2};

    const struct {
        int index;
        QVector3D debut, pas, face;
    } murs[] = {
        {3, {30, 4, 30}, {2, 0, 0}, versZ},  // locked door, horizontal (3, 3)
        {14, {20, 4, 30}, {0, 0, 2}, versX}, // locked door, vertical (2, 3)
        {9, {90, 4, 30}, {2, 0, 0}, versZ},  // exit, horizontal (9, 3)
        {20, {20, 4, 90}, {0, 0, 2}, versX}, // exit, vertical (2, 9)
    };
    // Worked case: the horizontal door at (3, 3) starts at (30, 4, 30) and steps 2 along X, so
    // slot 5 lands at (40, 4, 30). The vertical door at (2, 3) starts at (20, 4, 30) and steps
    // along Z. Each slot's recorded origin must equal its cube's place.
    for (const auto& m : murs) {
        SCOPED_TRACE(m.index);
        const game::Tcloison& t = *cl[std::size_t(m.index)];
        for (int i = 0; i < 6; ++i) {
            const auto* cube = dynamic_cast<const engine::Cube*>(t.cubes[std::size_t(i)]);
            ASSERT_NE(cube, nullptr) << i;
            EXPECT_DOUBLE_EQ(cube->cubeWidth(), 2);
            EXPECT_DOUBLE_EQ(cube->cubeHeight(), 10);
            EXPECT_DOUBLE_EQ(cube->cubeDepth(), profondeurs[i]) << i;
            attendsProche(cube->position(), m.debut + float(i) * m.pas);
            attendsProche(t.origines[std::size_t(i)], cube->position());
            attendsProche(cube->direction(), m.face);
        }
    }

    // Door signs are 2 wide and centred at 35, 1.05 off each face; exit signs are 10 wide, and
    // their slot 0 faces the opposite way from a door's slot 0.
    const struct {
        int index, plaque;
        QVector3D centre, face;
        double cote;
    } plaques[] = {
        {3, 0, {35, 4, 31.05f}, versZ, 2},   {3, 1, {35, 4, 28.95f}, -versZ, 2},
        {14, 0, {21.05f, 4, 35}, versX, 2},  {14, 1, {18.95f, 4, 35}, -versX, 2},
        {9, 0, {95, 4, 28.95f}, -versZ, 10}, {9, 1, {95, 4, 31.05f}, versZ, 10},
        {20, 0, {18.95f, 4, 95}, -versX, 10}, {20, 1, {21.05f, 4, 95}, versX, 10},
    };
    for (const auto& p : plaques) {
        SCOPED_TRACE(testing::Message() << p.index << " sign " << p.plaque);
        const auto* plan = dynamic_cast<const engine::Plane*>(cl[std::size_t(p.index)]->plaques[std::size_t(p.plaque)]);
        ASSERT_NE(plan, nullptr);
        EXPECT_DOUBLE_EQ(plan->width(), p.cote);
        EXPECT_DOUBLE_EQ(plan->height(), p.cote);
        attendsProche(plan->position(), p.centre);
        attendsProche(plan->direction(), p.face);
        attendsProche(plan->up(), QVector3D(0, 1, 0));
    }

    // The grate at (0, 4) puts bars 1 to 4 at x 2, 4, 6, 8 on z 40; the grate at (3, 0) puts them
    // at z 2 to 8 on x 30. Every bar faces +Z whatever its orientation.
    const struct {
        int index;
        QVector3D premier, pas;
    } grilles[] = {{10, {2, 4, 40}, {2, 0, 0}}, {21, {30, 4, 2}, {0, 0, 2}}};
    for (const auto& g : grilles) {
        SCOPED_TRACE(g.index);
        const game::Tcloison& t = *cl[std::size_t(g.index)];
        EXPECT_EQ(t.cubes[0], nullptr);
        EXPECT_EQ(t.cubes[5], nullptr);
        for (int i = 1; i <= 4; ++i) {
            const auto* barreau = dynamic_cast<const engine::Cylinder*>(t.cubes[std::size_t(i)]);
            ASSERT_NE(barreau, nullptr) << i;
            EXPECT_DOUBLE_EQ(barreau->topRadius(), 0.5);
            EXPECT_DOUBLE_EQ(barreau->bottomRadius(), 0.5);
            EXPECT_DOUBLE_EQ(barreau->height(), 10);
            attendsProche(barreau->position(), g.premier + float(i - 1) * g.pas);
            attendsProche(barreau->direction(), versZ);
        }
    }
}

// An orientation that is neither 0 nor 1 piles everything at X 0, Z 0: the
// cubes turned by orientation x 90, the signs and portals unturned. The last
// two saturate to INT_MAX and INT_MIN, whose ninety-fold overflows an int:
// they turn as far as their remainder of a full turn.
TEST_F(Cloisons, OddOrientationStandsAtTheOrigin)
{
    // Orientations 2, 3 and 5 turn the cubes to -Z, -X and +Z. The two oversized values saturate
    // on reading, and the table expects -X and +Z for them. A grate's bars still face +Z.
    auto f = charge("C=4,4,2,3\r\nC=4,4,3,9\r\nC=4,4,5,10\r\n"
                    "C=4,4,99999999999,3\r\nC=4,4,-99999999999,9\r\n");
    const auto& cl = f->etat.cloisons;
    const struct {
        int index;
        QVector3D face;
    } cas[] = {{0, {0, 0, -1}}, {1, {-1, 0, 0}}, {2, {0, 0, 1}}, {3, {-1, 0, 0}}, {4, {0, 0, 1}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.index);
        const game::Tcloison& t = *cl[std::size_t(c.index)];
        for (const engine::SceneObject* o : t.cubes) {
            if (!o)
                continue;
            attendsProche(o->position(), QVector3D(0, 4, 0));
            attendsProche(o->direction(), t.genre == 10 ? QVector3D(0, 0, 1) : c.face);
        }
        for (const engine::SceneObject* p : t.plaques) {
            // Only a grate lacks signs; every other kind here has both.
            ASSERT_EQ(p == nullptr, t.genre == 10);
            if (!p)
                continue;
            attendsProche(p->position(), QVector3D(0, 4, 0));
            attendsProche(p->direction(), QVector3D(0, 0, 1));
        }
    }
    // The grate still builds exactly four bars when its orientation is odd.
    EXPECT_EQ(compte(cl[2]->cubes), 4);
}

// Where partitions meet, each builds its own end cube on the corner, and
// every one of them collides.
TEST_F(Cloisons, MeetingPartitionsShareTheirCorner)
{
    // A default level, written and started without the fixture's c.mzx.
    dossier.write(QStringLiteral("n.mzx"), Niveau{}.octets());
    auto f = testgame::demarreSur(QStringLiteral("n.mzx"));
    const auto& cl = f->etat.cloisons;
    // The corner (10, 0, 10) of room (0, 0): horizontal (0, 1) ends there,
    // horizontal (1, 1) starts there, vertical (1, 0) ends and (1, 1) starts.
    const engine::SceneObject* coins[] = {cl[10]->cubes[5], cl[11]->cubes[0], cl[111]->cubes[5],
                                          cl[122]->cubes[0]};
    // Four distinct cubes occupy the same point, and each keeps its own collider rather than one
    // cube being shared.
    for (const engine::SceneObject* o : coins) {
        attendsProche(o->position(), QVector3D(10, 4, 10));
        EXPECT_NE(o->findBehaviour<engine::StaticCollider>(), nullptr);
    }

}

} // namespace
