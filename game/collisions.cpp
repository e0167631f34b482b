#include <QFileInfo>

#include <cmath>
#include <random>

#include "game/fmessage.h"
#include "game/fquestion.h"
#include "game/inventaire.h"
#include "game/sons.h"
#include "game/tform1.h"
#include "widgets/filelookup.h"

namespace game {

namespace {

constexpr unsigned tagCoffres = 1000;
constexpr unsigned tagSpheres = 2000;
constexpr unsigned tagFin = 3000;

constexpr int genrePorteCachee = 2;
constexpr int premiereSerrure = 3;
constexpr int derniereSerrure = 8;
constexpr int genreSortie = 9;
constexpr int genreTeleporteur = 7;
constexpr int coffreVide = -1;

} // namespace

// The rules of the maze, dispatched on the tag of what the player touched.
// Several contacts of one move come one after the other: each rule leaves
// things so that a repeated call does no harm.
void TForm1::DCECollision(engine::SceneObject& body, engine::SceneObject& touched)
{
    // Once the game is over, what else the last move touched is of no matter.
    if (mFini)
        return;
    engine::SceneObject& objet = &touched == ACT ? body : touched;
    // A negative tag reads as a large number and falls under no rule.
    const unsigned tag = unsigned(objet.tag());
    if (tag < tagCoffres)
        Touchecloison(int(tag));
    else if (tag < tagSpheres)
        Touchecoffre(int(tag - tagCoffres), objet);
    else if (tag < tagFin)
        Touchesphere(int(tag - tagSpheres));
}

void TForm1::Touchecloison(int numero)
{
    if (numero >= etat.nbcloisons || !etat.cloisons[std::size_t(numero)])
        return;
    Tcloison& porte = *etat.cloisons[std::size_t(numero)];
    const int d = porte.genre;
    if (d == genrePorteCachee) {
        // A door closing again is let be; one opening Ouvreporte ignores.
        if (!porte.ouverte)
            Ouvreporte(porte);
    } else if (d >= premiereSerrure && d <= derniereSerrure) {
        // The key goes only with a door that really starts to open: with
        // every slot busy it stays shut, and the same key opens it later.
        const int cle = d - 2;
        if (!porte.ouvrant && !porte.ouverte && Possedeobjet(etat, cle) && Ouvreporte(porte))
            Retireobjet(etat, cle);
    } else if (d == genreSortie) {
        Mondesuivant();
    }
}

void TForm1::Touchecoffre(int salle, const engine::SceneObject& collider)
{
    if (salle >= maxSalles)
        return;
    Tsalle& r = etat.salles[std::size_t(salle)];
    const int k = int(std::lround(collider.tagFloat()));
    if (r.question.isEmpty()) {
        if (r.genre != coffreVide) {
            Ramasseobjets(etat, r);
            Ouvrecoffre(k);
        }
        return;
    }
    if (!Posequestion(salle))
        return;
    if (r.genre != coffreVide) {
        Ramasseobjets(etat, r);
        Ouvrecoffre(k);
    }
    // Answered for good: never asked again, and its files are handed over once.
    r.question.clear();
    r.image.clear();
    r.media.clear();
}

void TForm1::Ouvrecoffre(int k)
{
    joue(ACT, etat.SCO);
    if (k < 0 || k + 3 >= maxObjetsCoffres)
        return;
    engine::SceneObject* couvercle = etat.coffres[std::size_t(k + 3)];
    if (!couvercle)
        return;
    // The moves add up: a chest opened again opens further.
    if (std::uniform_int_distribution<int>(0, 1)(etat.hasard) == 0) {
        couvercle->setRollAngle(-30);
        couvercle->setPosition(couvercle->position() + QVector3D(0.2f, 0.45f, 0));
    } else {
        couvercle->turn(45);
    }
}

// Lands on every other teleporter in record order, so the last one is where
// the player stays; with the map on, each of them is revealed on the way.
void TForm1::Touchesphere(int salle)
{
    // Walking on from the landing point along an axis brushes the sphere
    // there: without this the player would bounce between the two for as
    // long as he holds the key.
    if (salle == etat.sphere_arrivee && etat.marche)
        return;
    joue(ACT, etat.STE);
    for (int i = 0; i < etat.nbsalles && i < maxSalles; ++i) {
        const Tsalle& r = etat.salles[std::size_t(i)];
        if (i == salle || r.genre != genreTeleporteur)
            continue;
        const QVector3D p = ACT->position();
        ACT->setPosition(QVector3D(10.f * r.colonne + 3, p.y(), 10.f * r.ligne + 3));
        cam->setPosition(ACT->position());
        etat.case_courante = i;
        etat.sphere_arrivee = i;
        if (etat.carte_active)
            Montrecase(i);
    }
}

// The next level by number, whatever the name of the one being played; the
// first missing number ends the game. A failure reading it goes up through
// the move and the tick to the cadencer, which reports it and stops.
void TForm1::Mondesuivant()
{
    etat.numero_monde += 1;
    const QString nom = QStringLiteral("monde_%1.mzx").arg(etat.numero_monde);
    if (QFileInfo(widgets::trouveFichier(nom)).isFile()) {
        Arrete();
        Effacemonde();
        Chargemonde(nom);
        Affichemission();
        return;
    }
    mFini = true;
    if (!etat.message_fin.isEmpty() && Fmessage)
        Fmessage->exec();
    mDemarrage.termine();
}

} // namespace game
