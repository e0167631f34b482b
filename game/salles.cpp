#include <random>

#include "engine/collider.h"
#include "engine/soundemitter.h"
#include "game/tform1.h"

namespace game {

// Room objects: chests, teleport spheres, floor and ceiling, and the clearing
// of a whole level. Built after the whole file has been read.

namespace {

// In floating point: a room's column or row may be any int in a hand-made file.
QVector3D centreDeSalle(int colonne, int ligne, float hauteur)
{
    return QVector3D(10.0f * colonne + 5, hauteur, 10.0f * ligne + 5);
}

// Behaviours first, last added first, so none outlives what it hangs on.
void libere(engine::SceneObject* o)
{
    o->deleteBehaviours();
    delete o;
}

} // namespace

// Only the tall hidden cube collides: the player stops at the same distance
// from the chest whatever way it is turned.
void TForm1::Creecoffre(int colonne, int ligne, int salle)
{
    if (etat.nbcoffres + objetsParCoffre > maxObjetsCoffres)
        return;
    const int a = std::uniform_int_distribution<int>(0, 39)(etat.hasard);
    auto range = [this](engine::SceneObject& o) {
        etat.coffres[std::size_t(etat.nbcoffres)] = &o;
        ++etat.nbcoffres;
    };

    auto& collision = GLS.add<engine::Cube>();
    collision.setCubeHeight(10);
    collision.setCubeWidth(3);
    collision.setCubeDepth(3);
    collision.setPosition(centreDeSalle(colonne, ligne, 4));
    collision.setVisible(false);
    collision.setTurnAngle(a);
    collision.setTag(1000 + salle);
    collision.setTagFloat(etat.nbcoffres);
    engine::staticCollider(collision, DCE);
    range(collision);

    auto& corps = GLS.add<engine::Cube>();
    corps.setMaterial(&GLM, QStringLiteral("Coffre1"));
    corps.setCubeWidth(2);
    corps.setCubeDepth(2);
    corps.setCubeHeight(1.6);
    corps.setPosition(centreDeSalle(colonne, ligne, 0.8f));
    corps.setTurnAngle(a);
    range(corps);

    // Turned before it is laid flat: the other order would tip it on edge.
    auto& dessus = GLS.add<engine::Plane>();
    dessus.setWidth(1.9);
    dessus.setHeight(1.9);
    dessus.setTurnAngle(a);
    dessus.setPitchAngle(90);
    dessus.setPosition(centreDeSalle(colonne, ligne, 1.61f));
    range(dessus);

    auto& couvercle = GLS.add<engine::Cube>();
    couvercle.setMaterial(&GLM, QStringLiteral("Coffre2"));
    couvercle.setCubeWidth(2);
    couvercle.setCubeDepth(2);
    couvercle.setCubeHeight(0.4);
    couvercle.setPosition(centreDeSalle(colonne, ligne, 1.8f));
    couvercle.setTurnAngle(a);
    range(couvercle);
}

void TForm1::Creesphere(int colonne, int ligne, int salle)
{
    if (etat.nbspheres >= maxSpheres)
        return;
    auto& sphere = GLS.add<engine::Sphere>();
    etat.spheres[std::size_t(etat.nbspheres)] = &sphere;
    sphere.setMaterial(&GLM, QStringLiteral("Etoiles"));
    sphere.setPosition(centreDeSalle(colonne, ligne, 4));
    sphere.setRadius(1.5);
    sphere.setTurnAngle(45);
    sphere.setPitchAngle(45);
    sphere.setSlices(32);
    sphere.setTag(2000 + salle);
    engine::staticCollider(sphere, DCE);
    ++etat.nbspheres;
}

namespace {

// The floor or the ceiling: a slab over the whole maze with room to spare.
void dalle(engine::Scene& scene, engine::MaterialLibrary& glm, engine::CollisionManager& dce,
           const QString& materiau, float hauteur)
{
    auto& d = scene.add<engine::Cube>();
    d.setMaterial(&glm, materiau);
    d.setCubeWidth(120);
    d.setCubeHeight(2);
    d.setCubeDepth(120);
    d.setPosition(QVector3D(50, hauteur, 50));
    d.setTag(0);
    engine::staticCollider(d, dce);
}

} // namespace

void TForm1::Creesol()
{
    if (etat.sol_charge)
        dalle(GLS, GLM, DCE, QStringLiteral("Sol"), -1);
}

void TForm1::Creeplafond()
{
    if (etat.plafond_charge)
        dalle(GLS, GLM, DCE, QStringLiteral("Plafond"), 10);
}

// Runs inside the collision report of the move that reached the exit: taking
// colliders out tells the collision manager to drop the rest of that move's
// contacts, which name objects of this level.
void TForm1::Effacemonde()
{
    Effaceplan();

    // Chests and spheres first, through their tables, so that the sweep of
    // the scene root below frees every object only once.
    // Last first, as they were made: an object leaves its parent's list
    // from the back.
    for (int i = etat.nbcoffres; i-- > 0;)
        if (engine::SceneObject* o = etat.coffres[std::size_t(i)])
            libere(o);
    etat.nbcoffres = 0;
    etat.coffres.fill(nullptr);

    for (int i = etat.nbspheres; i-- > 0;)
        if (engine::SceneObject* o = etat.spheres[std::size_t(i)])
            libere(o);
    etat.nbspheres = 0;
    etat.spheres.fill(nullptr);

    // Partitions, floor and ceiling: everything but the player, the light
    // and the camera.
    engine::SceneObject& racine = GLS.root();
    for (std::size_t i = racine.children().size(); i-- > 0;) {
        if (i >= racine.children().size())
            continue;
        engine::SceneObject* o = racine.children()[i];
        const QString nom = o->name();
        if (nom == QLatin1String("ACT") || nom == QLatin1String("light") || nom == QLatin1String("cam"))
            continue;
        libere(o);
    }

    etat.videPortes();

    for (int i = 0; i < etat.nbcloisons && i < maxCloisons; ++i)
        etat.cloisons[std::size_t(i)].reset();
    etat.nbcloisons = 0;
    etat.nbsalles = 0;
    etat.sphere_courante = 0;

    // The samples go with the level; the player keeps his collider.
    Lsons.clear();
    const auto& comportements = ACT->behaviours();
    for (std::size_t i = comportements.size(); i-- > 0;)
        if (auto* e = dynamic_cast<engine::SoundEmitter*>(comportements[i].get()))
            ACT->deleteBehaviour(e);

    // After the objects that draw with them.
    for (const QString& nom : etat.materiaux)
        GLM.removeByName(nom);
    etat.materiaux.clear();
    etat.murs_charges = false;
    etat.sol_charge = false;
    etat.plafond_charge = false;
}

} // namespace game
