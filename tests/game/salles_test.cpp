#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <set>

#include "engine/collider.h"
#include "engine/soundemitter.h"
#include "formulaire.h"
#include "level/error.h"
#include "surniveau.h"
#include "niveau.h"
#include "support/workdir.h"

using testgame::Niveau;

namespace {

void attendsProche(const QVector3D& a, const QVector3D& b)
{
    EXPECT_LT((a - b).length(), 1e-4f) << a.x() << "," << a.y() << "," << a.z();
}

using Salles = testgame::SurNiveau;

const engine::Cube& cube(const engine::SceneObject* o)
{
    const auto* c = dynamic_cast<const engine::Cube*>(o);
    if (!c)
        throw std::runtime_error("not a cube");
    return *c;
}

bool collisionne(const engine::SceneObject& o)
{
    return o.findBehaviour<engine::StaticCollider>() != nullptr;
}

// Every chest kind gets its four objects, in room order; a plain room, a
// room with an unanswered question, the start and a teleporter get none.
TEST_F(Salles, ChestsInRoomOrder)
{
    Niveau n;
    const struct {
        int colonne, ligne, genre;
        QByteArray question, image, media;
    } pieces[] = {
        {2, 0, 1, "", "", ""},         {5, 0, 7, "", "", ""},         {0, 1, 2, "Q", "", ""},
        {3, 1, 0, "Qui ?", "p.jpg", ""}, {1, 2, 3, "", "", ""},         {9, 3, 4, "", "", ""},
        {4, 4, 8, "", "", ""},         {0, 5, 5, "", "", ""},         {6, 5, 6, "", "", ""},
        {7, 6, 9, "", "", ""},         {8, 7, 0, "", "p.jpg", ""},    {9, 9, 0, "", "", "s.wav"},
    };
    for (const auto& p : pieces) {
        auto& s = n.salle(p.colonne, p.ligne);
        s.genre = p.genre;
        s.question = p.question;
        s.image = p.image;
        s.media = p.media;
    }
    auto f = charge(n);
    const game::Etat& e = f->etat;
    const int coffres[] = {2, 10, 21, 39, 50, 56, 67, 78, 99};
    ASSERT_EQ(e.nbcoffres, 4 * int(std::size(coffres)));
    EXPECT_EQ(e.coffres[std::size_t(e.nbcoffres)], nullptr);

    std::set<int> tours;
    for (int k = 0; k < int(std::size(coffres)); ++k) {
        const int salle = coffres[k];
        SCOPED_TRACE(salle);
        const float x = 10 * (salle % 10) + 5, z = 10 * (salle / 10) + 5;
        const engine::SceneObject* objets[4];
        for (int i = 0; i < 4; ++i) {
            objets[i] = e.coffres[std::size_t(4 * k + i)];
            ASSERT_NE(objets[i], nullptr) << i;
            EXPECT_EQ(objets[i]->parent(), &f->GLS.root());
        }

        const engine::Cube& collision = cube(objets[0]);
        EXPECT_DOUBLE_EQ(collision.cubeWidth(), 3);
        EXPECT_DOUBLE_EQ(collision.cubeHeight(), 10);
        EXPECT_DOUBLE_EQ(collision.cubeDepth(), 3);
        attendsProche(collision.position(), QVector3D(x, 4, z));
        EXPECT_FALSE(collision.visible());
        EXPECT_EQ(collision.tag(), 1000 + salle);
        EXPECT_DOUBLE_EQ(collision.tagFloat(), 4 * k);
        EXPECT_TRUE(collision.materialName().isEmpty());
        EXPECT_TRUE(collisionne(collision));

        const engine::Cube& corps = cube(objets[1]);
        EXPECT_DOUBLE_EQ(corps.cubeWidth(), 2);
        EXPECT_DOUBLE_EQ(corps.cubeHeight(), 1.6);
        EXPECT_DOUBLE_EQ(corps.cubeDepth(), 2);
        attendsProche(corps.position(), QVector3D(x, 0.8f, z));
        EXPECT_EQ(corps.materialName(), QStringLiteral("Coffre1"));

        const auto* dessus = dynamic_cast<const engine::Plane*>(objets[2]);
        ASSERT_NE(dessus, nullptr);
        EXPECT_DOUBLE_EQ(dessus->width(), 1.9);
        EXPECT_DOUBLE_EQ(dessus->height(), 1.9);
        attendsProche(dessus->position(), QVector3D(x, 1.61f, z));
        EXPECT_EQ(dessus->material(), nullptr);

        const engine::Cube& couvercle = cube(objets[3]);
        EXPECT_DOUBLE_EQ(couvercle.cubeWidth(), 2);
        EXPECT_DOUBLE_EQ(couvercle.cubeHeight(), 0.4);
        EXPECT_DOUBLE_EQ(couvercle.cubeDepth(), 2);
        attendsProche(couvercle.position(), QVector3D(x, 1.8f, z));
        EXPECT_EQ(couvercle.materialName(), QStringLiteral("Coffre2"));
        EXPECT_NE(couvercle.material(), nullptr);

        // One whole turn below 40 for the four; only the hidden cube collides.
        const double a = collision.turnAngle();
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 40);
        EXPECT_EQ(a, std::floor(a));
        tours.insert(int(a));
        const QVector3D face(std::sin(qDegreesToRadians(float(a))), 0, std::cos(qDegreesToRadians(float(a))));
        for (int i : {0, 1, 3}) {
            EXPECT_DOUBLE_EQ(objets[i]->turnAngle(), a) << i;
            attendsProche(objets[i]->direction(), face);
        }
        for (int i = 1; i < 4; ++i) {
            EXPECT_TRUE(objets[i]->visible()) << i;
            EXPECT_FALSE(collisionne(*objets[i])) << i;
        }
        // Turned, then laid flat facing up: its up is the turned backward.
        attendsProche(dessus->direction(), QVector3D(0, 1, 0));
        attendsProche(dessus->up(), -face);
    }
    // One draw per chest, not one per level.
    EXPECT_GT(tours.size(), 1u);
}

// Teleporter spheres fill their table in room order.
TEST_F(Salles, SpheresInRoomOrder)
{
    Niveau n;
    for (int salle : {45, 3, 12})
        n.salles[std::size_t(salle)].genre = 7;
    auto f = charge(n);
    const game::Etat& e = f->etat;
    ASSERT_EQ(e.nbspheres, 3);
    EXPECT_EQ(e.spheres[3], nullptr);
    EXPECT_EQ(e.nbcoffres, 0);
    const int salles[] = {3, 12, 45};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* s = dynamic_cast<const engine::Sphere*>(e.spheres[std::size_t(i)]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->tag(), 2000 + salles[i]);
        attendsProche(s->position(), QVector3D(10 * (salles[i] % 10) + 5, 4, 10 * (salles[i] / 10) + 5));
        EXPECT_DOUBLE_EQ(s->radius(), 1.5);
        EXPECT_EQ(s->slices(), 32);
        EXPECT_EQ(s->materialName(), QStringLiteral("Etoiles"));
        EXPECT_NE(s->material(), nullptr);
        EXPECT_TRUE(s->visible());
        EXPECT_TRUE(collisionne(*s));
        // Turned 45 first, then tipped up by 45.
        attendsProche(s->direction(), QVector3D(0.5f, float(M_SQRT1_2), 0.5f));
    }
}

// Floor and ceiling stand only when the level names their texture.
TEST_F(Salles, FloorAndCeilingFollowTheirTextures)
{
    const struct {
        QByteArray sol, plafond;
    } cas[] = {{"sol.bmp", "plafond.bmp"}, {"", "plafond.bmp"}, {"sol.bmp", ""}, {"", ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE((c.sol + "|" + c.plafond).toStdString());
        Niveau n;
        n.textures = {"Briques.bmp", c.sol, c.plafond};
        auto f = charge(n);
        std::vector<const engine::Cube*> dalles;
        for (const engine::SceneObject* o : f->GLS.root().children())
            if (auto* d = dynamic_cast<const engine::Cube*>(o); d && d->cubeWidth() == 120)
                dalles.push_back(d);
        ASSERT_EQ(dalles.size(), std::size_t(!c.sol.isEmpty() + !c.plafond.isEmpty()));
        // Partitions first, then the room objects: floor before ceiling.
        std::size_t i = 0;
        for (const auto& [present, materiau, hauteur] :
             {std::tuple{!c.sol.isEmpty(), "Sol", -1.f}, std::tuple{!c.plafond.isEmpty(), "Plafond", 10.f}}) {
            if (!present)
                continue;
            const engine::Cube* d = dalles[i++];
            EXPECT_DOUBLE_EQ(d->cubeHeight(), 2);
            EXPECT_DOUBLE_EQ(d->cubeDepth(), 120);
            attendsProche(d->position(), QVector3D(50, hauteur, 50));
            EXPECT_EQ(d->materialName(), QString::fromLatin1(materiau));
            EXPECT_TRUE(d->material() && d->material()->textured());
            EXPECT_EQ(d->tag(), 0);
            EXPECT_TRUE(d->visible());
            EXPECT_TRUE(collisionne(*d));
        }
        EXPECT_EQ(f->etat.nbcloisons, 220);
    }
}

// The editor lets every room hold a chest: none is left out.
TEST_F(Salles, EveryChestRoomGetsItsChest)
{
    for (int nombre : {25, 26, 100}) {
        SCOPED_TRACE(nombre);
        Niveau n;
        for (int i = 0; i < nombre; ++i)
            n.salles[std::size_t(i)].genre = 1 + i % 6;
        auto f = charge(n);
        const game::Etat& e = f->etat;
        ASSERT_EQ(e.nbcoffres, 4 * nombre);
        for (int k = 0; k < nombre; ++k) {
            const engine::SceneObject* collision = e.coffres[std::size_t(4 * k)];
            ASSERT_NE(collision, nullptr);
            EXPECT_EQ(collision->tag(), 1000 + k);
            EXPECT_DOUBLE_EQ(collision->tagFloat(), 4 * k);
            EXPECT_NE(e.coffres[std::size_t(4 * k + 3)], nullptr);
        }
    }
}

// A level with everything the clearing has to take away.
Niveau niveauComplet()
{
    Niveau n;
    n.sons = {"vent.wav", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"};
    n.cloisons[{0, 3, 3}] = 2;
    n.cloisons[{1, 4, 4}] = 5;
    n.cloisons[{0, 6, 6}] = 9;
    n.cloisons[{1, 7, 7}] = 10;
    n.cloisons[{0, 1, 1}] = 0;
    n.salle(2, 2).genre = 3;
    n.salle(5, 5).genre = 7;
    n.salle(8, 1).genre = 7;
    n.salle(4, 7).genre = 8;
    n.salle(6, 6).image = "photo.jpg";
    return n;
}

class Effacement : public Salles {
protected:
    void SetUp() override
    {
        Salles::SetUp();
        for (const char* nom : {"vent.wav", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"})
            testgame::ecritSon(QString::fromLatin1(nom));
    }

    // Only the player, the light and the camera are left, and every table
    // and count is empty.
    static void attendsVide(game::TForm1& f)
    {
        const game::Etat& e = f.etat;
        std::vector<QString> noms;
        for (const engine::SceneObject* o : f.GLS.root().children())
            noms.push_back(o->name());
        EXPECT_EQ(noms, (std::vector<QString>{QStringLiteral("light"), QStringLiteral("ACT"),
                                             QStringLiteral("cam")}));
        EXPECT_EQ(f.DCE.staticCount(), 0u);
        EXPECT_EQ(e.nbcoffres, 0);
        EXPECT_EQ(e.nbspheres, 0);
        EXPECT_EQ(e.nbcloisons, 0);
        EXPECT_EQ(e.nbsalles, 0);
        EXPECT_EQ(e.sphere_courante, 0);
        for (auto* o : e.coffres)
            EXPECT_EQ(o, nullptr);
        for (auto* o : e.spheres)
            EXPECT_EQ(o, nullptr);
        for (auto* p : e.portes)
            EXPECT_EQ(p, nullptr);
        for (const auto& c : e.cloisons)
            EXPECT_EQ(c, nullptr);
        EXPECT_FALSE(e.murs_charges || e.sol_charge || e.plafond_charge);
        for (const char* nom : {"Murs", "Sol", "Plafond"})
            EXPECT_EQ(f.GLM.find(QString::fromLatin1(nom)), nullptr) << nom;
        for (const char* nom : {"S_3", "S_8", "Spirale", "Etoiles", "Coffre1", "Coffre2"})
            EXPECT_NE(f.GLM.find(QString::fromLatin1(nom)), nullptr) << nom;
        EXPECT_EQ(f.Lsons.count(), 0u);
        // The player keeps his collider, not his sounds.
        ASSERT_EQ(f.ACT->behaviours().size(), 1u);
        EXPECT_EQ(f.ACT->behaviours()[0].get(), f.collisionACT);
        EXPECT_FALSE(e.carte_active);
    }
};

TEST_F(Effacement, LeavesOnlyPlayerLightAndCamera)
{
    auto f = charge(niveauComplet());
    game::Etat& e = f->etat;
    ASSERT_EQ(e.nbcoffres, 8);
    ASSERT_EQ(e.nbspheres, 2);
    ASSERT_EQ(f->ACT->behaviours().size(), 5u);
    // A door still sliding and a map shown: both stop with the level.
    e.portes[0] = e.cloisons[33].get();
    e.portes[9] = e.cloisons[0].get();
    e.sphere_courante = 1;
    e.carte_active = true;
    f->Pion->show();
    e.Inventaire[2].code = 4;
    const QVector3D place = f->ACT->position();

    f->Effacemonde();
    attendsVide(*f);
    EXPECT_TRUE(f->Pion->isHidden());

    // What carries over to the next level.
    EXPECT_EQ(e.Inventaire[2].code, 4);
    EXPECT_EQ(e.depart, 74);
    EXPECT_EQ(e.SPO, "porte.wav");
    EXPECT_EQ(e.numero_monde, 1);
    EXPECT_EQ(e.salles[22].genre, 3);
    EXPECT_EQ(e.salles[66].genre, 10);
    attendsProche(f->ACT->position(), place);

    // Twice in a row does no harm.
    f->Effacemonde();
    attendsVide(*f);
}

// A texture key given twice makes a second material under a free name, and
// a texture that fails to load leaves its material unflagged: the clearing
// deletes both, leaving the stock materials alone.
TEST_F(Effacement, DeletesEveryMaterialTheReaderMade)
{
    auto f = charge(Niveau{});
    f->Effacemonde();
    const int stock = f->GLM.count();
    dossier.write(QStringLiteral("double.mzx"),
                  "TM=Briques.bmp\r\nTM=Briques.bmp\r\nTS=sol.bmp\r\nTS=absent.bmp\r\n");
    EXPECT_THROW(f->Chargemonde(QStringLiteral("double.mzx")), torvane::Error);
    EXPECT_NE(f->GLM.find(QStringLiteral("Murs1")), nullptr);
    EXPECT_NE(f->GLM.find(QStringLiteral("Sol1")), nullptr);

    f->Effacemonde();
    attendsVide(*f);
    EXPECT_EQ(f->GLM.count(), stock);
    for (const char* nom : {"Murs1", "Sol1"})
        EXPECT_EQ(f->GLM.find(QString::fromLatin1(nom)), nullptr) << nom;
}

// The next level's objects start again at index 0 of every table.
TEST_F(Effacement, NextLevelStartsAtIndexZero)
{
    auto f = charge(niveauComplet());
    f->Effacemonde();

    Niveau second;
    second.salle(9, 9).genre = 7;
    second.salle(0, 9).genre = 9;
    dossier.write(QStringLiteral("monde_2.mzx"), second.octets());
    f->Chargemonde(QStringLiteral("monde_2.mzx"));
    const game::Etat& e = f->etat;
    EXPECT_EQ(e.nbcloisons, 220);
    EXPECT_EQ(e.cloisons[0]->numero, 0);
    EXPECT_EQ(e.cloisons[0]->cubes[0]->tag(), 0);
    ASSERT_EQ(e.nbcoffres, 4);
    EXPECT_EQ(e.coffres[0]->tag(), 1090);
    EXPECT_DOUBLE_EQ(e.coffres[0]->tagFloat(), 0);
    ASSERT_EQ(e.nbspheres, 1);
    EXPECT_EQ(e.spheres[0]->tag(), 2099);
    // 220 walls of 6 cubes, one chest, one sphere, floor, ceiling and the three.
    EXPECT_EQ(f->GLS.root().children().size(), std::size_t(220 * 6 + 4 + 1 + 2 + 3));
    EXPECT_NE(f->GLM.find(QStringLiteral("Murs")), nullptr);
    EXPECT_EQ(f->GLM.find(QStringLiteral("Murs1")), nullptr);
}

// The clearing runs inside the report of the move that reached an exit: the
// contacts left of that move name objects of the cleared level and are
// dropped, whether or not the next level is built at once.
TEST_F(Effacement, ClearingDropsTheRestOfTheMove)
{
    Niveau second;
    dossier.write(QStringLiteral("monde_2.mzx"), second.octets());
    for (bool relit : {false, true}) {
        SCOPED_TRACE(relit);
        auto f = charge(Niveau{});
        int rapports = 0;
        f->DCE.setOnCollision([&](engine::SceneObject&, engine::SceneObject&) {
            if (++rapports == 1) {
                f->Effacemonde();
                if (relit)
                    f->Chargemonde(QStringLiteral("monde_2.mzx"));
            }
        });
        // Into the corner of room 0: a wall on either side reports.
        f->ACT->setPosition(QVector3D(5, 4, 5));
        f->collisionACT->move(QVector3D(1, 4, 1));
        EXPECT_EQ(rapports, 1);

        // Moves after the clearing report again.
        if (relit) {
            rapports = 1;
            f->DCE.setOnCollision([&](engine::SceneObject&, engine::SceneObject&) { ++rapports; });
            f->ACT->setPosition(QVector3D(5, 4, 5));
            f->collisionACT->move(QVector3D(1, 4, 1));
            EXPECT_GT(rapports, 2);
        }
    }
}

} // namespace
