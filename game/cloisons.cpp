#include "engine/collider.h"
#include "engine/soundemitter.h"
#include "game/tform1.h"
#include "level/cp1252.h"

namespace game {

namespace {

// The two middle pairs are a little thinner than the corner cubes, so a
// sliding door's cubes pass inside the ones that stay.
constexpr double profondeurs[6] = {2, 1.98, 1.96, 1.96, 1.98, 2};

// Centre of the point `pas` units along the partition's line, at eye height;
// an orientation that is neither 0 nor 1 places nothing along the floor.
// Worked in floating point: a hand-made file may give any int as column or
// row, and ten times INT_MAX does not fit an int.
QVector3D surLaLigne(int colonne, int ligne, int sens, double pas)
{
    switch (sens) {
    case 0: return QVector3D(float(10.0 * colonne + pas), 4, float(10.0 * ligne));
    case 1: return QVector3D(float(10.0 * colonne), 4, float(10.0 * ligne + pas));
    default: return QVector3D(0, 4, 0);
    }
}

// Centre and turn of a plane hung 1.05 off the line over the middle of the
// partition, facing away from it into the room on the + or − side.
void accroche(engine::SceneObject& plaque, int colonne, int ligne, int sens, bool cotePlus)
{
    const float decalage = cotePlus ? 1.05f : -1.05f;
    switch (sens) {
    case 0:
        plaque.setPosition(QVector3D(10.0f * colonne + 5, 4, 10.0f * ligne + decalage));
        plaque.setTurnAngle(cotePlus ? 0 : 180);
        break;
    case 1:
        plaque.setPosition(QVector3D(10.0f * colonne + decalage, 4, 10.0f * ligne + 5));
        plaque.setTurnAngle(cotePlus ? 90 : 270);
        break;
    default: plaque.setPosition(QVector3D(0, 4, 0)); break;
    }
}

} // namespace

void TForm1::Creecloison(Tcloison& cloison, int colonne, int ligne, int sens, int genre)
{
    cloison.genre = genre;
    cloison.colonne = colonne;
    cloison.ligne = ligne;
    cloison.sens = sens;
    cloison.numero = etat.nbcloisons;
    cloison.ouverte = false;
    cloison.ouvrant = false;

    // Walls and bars take the level's wall texture only when it was read
    // before them.
    auto habille = [this](engine::SceneObject& o) {
        if (etat.murs_charges)
            o.setMaterial(&GLM, QStringLiteral("Murs"));
    };
    auto collisionne = [this, &cloison](engine::SceneObject& o) {
        o.setTag(cloison.numero);
        engine::staticCollider(o, DCE);
    };

    if (genre >= 1 && genre <= 9) {
        for (int i = 0; i < 6; ++i) {
            auto& cube = GLS.add<engine::Cube>();
            cube.setCubeWidth(2);
            cube.setCubeHeight(10);
            cube.setCubeDepth(profondeurs[i]);
            habille(cube);
            cube.setPosition(surLaLigne(colonne, ligne, sens, 2 * i));
            // Taken modulo a full turn first: a hand-made orientation may be
            // any int, and ninety times it need not fit one.
            cube.setTurnAngle((sens % 4) * 90);
            collisionne(cube);
            cloison.cubes[std::size_t(i)] = &cube;
            cloison.origines[std::size_t(i)] = cube.position();
        }
    }

    if (genre >= 3 && genre <= 8) {
        const QString materiau = QStringLiteral("S_%1").arg(genre);
        const bool cotes[2] = {true, false};
        for (int i = 0; i < 2; ++i) {
            auto& signe = GLS.add<engine::Plane>();
            signe.setWidth(2);
            signe.setHeight(2);
            signe.setMaterial(&GLM, materiau);
            accroche(signe, colonne, ligne, sens, cotes[i]);
            cloison.plaques[std::size_t(i)] = &signe;
        }
    }

    if (genre >= 2 && genre <= 8 && !etat.SPO.isEmpty()) {
        const QString son = torvane::fromCp1252(etat.SPO);
        auto& emetteur = cloison.cubes[0]->addBehaviour<engine::SoundEmitter>(GSon, son);
        emetteur.setSoundLibrary(&Lsons);
        emetteur.setSoundName(son);
        emetteur.setNbLoops(engine::SoundEmitter::wholeLevel);
        emetteur.setPlaying(false);
    }

    if (genre == 9) {
        const bool cotes[2] = {false, true};
        for (int i = 0; i < 2; ++i) {
            auto& portail = GLS.add<engine::Plane>();
            portail.setWidth(10);
            portail.setHeight(10);
            portail.setMaterial(&GLM, QStringLiteral("Spirale"));
            accroche(portail, colonne, ligne, sens, cotes[i]);
            cloison.plaques[std::size_t(i)] = &portail;
        }
    }

    // A grate leaves its corners to the neighbouring partitions.
    if (genre == 10) {
        for (int i = 1; i <= 4; ++i) {
            auto& barreau = GLS.add<engine::Cylinder>();
            barreau.setTopRadius(0.5);
            barreau.setBottomRadius(0.5);
            barreau.setHeight(10);
            habille(barreau);
            barreau.setPosition(surLaLigne(colonne, ligne, sens, 2 * i));
            collisionne(barreau);
            cloison.cubes[std::size_t(i)] = &barreau;
        }
    }
}

} // namespace game
