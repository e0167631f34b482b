#include "game/tform1.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

#include "engine/collider.h"
#include "game/sons.h"
#include "widgets/guarded.h"

namespace game {

namespace {

constexpr double pasRotation = 3;
constexpr float pasMarche = 0.4f;
constexpr float pasPorteCachee = 0.04f;
constexpr float pasPorteVerrouillee = 0.02f;
constexpr double pasSphere = 1;

bool porteVerrouillee(int genre) { return genre >= 3 && genre <= 8; }

// Column or row of a coordinate, kept on the grid: a player who walked out
// through an open border still stands in a room.
int rangee(float coordonnee)
{
    const float v = coordonnee / 10;
    if (!(v >= 0))
        return 0;
    return v >= 9 ? 9 : int(v);
}

// One step of `de` toward `vers` on one axis, when farther than a step.
float decalage(float de, float vers, float pas, bool& bouge)
{
    if (std::abs(de - vers) <= pas)
        return 0;
    bouge = true;
    return vers >= de ? pas : -pas;
}

// The window previews the keys of all its controls: the arrows reach the
// tick whatever child has the focus, and go on to that child.
class ApercuClavier : public QObject {
public:
    explicit ApercuClavier(TForm1& fenetre) : QObject(&fenetre), mFenetre(fenetre) {}

protected:
    bool eventFilter(QObject* cible, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !cible->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(cible);
        if (widget->window() != &mFenetre)
            return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        // A key ignored by a child goes on to its parent: the same key seen
        // again, not a new one.
        const bool propage = e == mVu && touche->timestamp() == mTemps && mVuSur != nullptr &&
                             widget == mVuSur->parentWidget();
        mVu = e;
        mTemps = touche->timestamp();
        mVuSur = widget;
        if (propage)
            return false;
        const int key = touche->key();
        if (type == QEvent::KeyPress)
            widgets::runGuarded([&] { mFenetre.FormKeyDown(key); });
        else if (!touche->isAutoRepeat())
            widgets::runGuarded([&] { mFenetre.FormKeyUp(key); });
        return false;
    }

private:
    TForm1& mFenetre;
    const QEvent* mVu = nullptr;
    quint64 mTemps = 0;
    QWidget* mVuSur = nullptr;
};

} // namespace

void TForm1::installeApercuClavier()
{
    qApp->installEventFilter(new ApercuClavier(*this));
}

void TForm1::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Left:
        Tourne(-1);
        break;
    case Qt::Key_Up:
        Avance(1);
        break;
    case Qt::Key_Right:
        Tourne(1);
        break;
    case Qt::Key_Down:
        Avance(-1);
        break;
    default:
        break;
    }
}

// Releasing either key of a pair ends its movement.
void TForm1::FormKeyUp(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        etat.rotation = false;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        Arrete();
        break;
    default:
        break;
    }
}

void TForm1::Avance(int direction)
{
    // The key repeating while held goes on with the same walk.
    if (!etat.marche || etat.sens_marche != direction)
        etat.sphere_arrivee = -1;
    etat.sens_marche = direction;
    joue(ACT, etat.SPA, true);
    etat.marche = true;
}

void TForm1::Arrete()
{
    joue(ACT, etat.SPA, false);
    etat.marche = false;
    etat.sphere_arrivee = -1;
}

void TForm1::Tourne(int direction)
{
    etat.sphere_arrivee = -1;
    etat.sens_rotation = direction;
    etat.rotation = true;
}

void TForm1::Immobilise()
{
    Arrete();
    etat.rotation = false;
}

int TForm1::Caseactuelle() const
{
    const QVector3D p = ACT->position();
    return rangee(p.x()) + 10 * rangee(p.z());
}

bool TForm1::Ouvreporte(Tcloison& porte)
{
    if (porte.ouvrant || porte.ouverte)
        return false;
    // Only doors slide; anything else would never leave its slot.
    if (porte.genre < 2 || porte.genre > 8)
        return false;
    for (Tcloison*& slot : etat.portes) {
        if (slot != nullptr)
            continue;
        porte.ouvrant = true;
        joue(porte.cubes[0], etat.SPO, true);
        slot = &porte;
        return true;
    }
    // Every slot busy: the door stays shut, and a later touch opens it.
    return false;
}

// The cadencer's progress event: one tick every 0.02 s at most.
void TForm1::CADProgress(double deltaTime, double newTime)
{
    Q_UNUSED(newTime);
    etat.temps_cumule += float(deltaTime);
    if (etat.temps_cumule < periodeTick) {
        // Asleep until the tick can act.
        CAD.setDue(periodeTick - etat.temps_cumule);
        return;
    }
    // A long pause (a modal dialog) gives one tick, not a burst.
    etat.temps_cumule = 0;
    CAD.setDue(periodeTick);

    const int cellule = Caseactuelle();
    if (cellule != etat.case_courante) {
        if (etat.carte_active)
            Montrecase(cellule);
        if (etat.case_courante >= 0 && etat.case_courante < maxSalles)
            etat.salles[std::size_t(etat.case_courante)].posee = false;
        etat.case_courante = cellule;
    }

    if (etat.rotation) {
        double cap = ACT->turnAngle() - pasRotation * etat.sens_rotation;
        if (cap > 360)
            cap -= 360;
        if (cap < 0)
            cap += 360;
        ACT->setTurnAngle(cap);
        cam->setTurnAngle(cap);
    }

    if (etat.marche) {
        // The body faces away from the view: forward is against its direction.
        const QVector3D p = ACT->position();
        const QVector3D d = ACT->direction();
        const float pas = float(etat.sens_marche) * pasMarche;
        // The collision rules run inside the move and may open doors, ask a
        // question, teleport the body or load the next level.
        collisionACT->move(QVector3D(p.x() - pas * d.x(), p.y(), p.z() - pas * d.z()), 1.0f);
        cam->setPosition(ACT->position());
    }

    // Opening doors: the middle cubes slide into the end cubes, 1 and 2 onto
    // cube 0, 3 and 4 onto cube 5, and are snapped there once all are close.
    for (Tcloison*& porte : etat.portes) {
        if (porte == nullptr || porte->ouverte)
            continue;
        const bool verrouillee = porteVerrouillee(porte->genre);
        float pas = pasPorteCachee;
        if (verrouillee) {
            pas = pasPorteVerrouillee;
            for (engine::SceneObject* plaque : porte->plaques)
                if (plaque != nullptr)
                    plaque->setVisible(false);
        }
        bool bouge = false;
        for (std::size_t i = 1; i <= 4; ++i) {
            engine::SceneObject* cube = porte->cubes[i];
            const engine::SceneObject* cible = porte->cubes[i <= 2 ? 0 : 5];
            if (cube == nullptr || cible == nullptr)
                continue;
            const QVector3D c = cube->position();
            const QVector3D t = cible->position();
            const float dx = decalage(c.x(), t.x(), pas, bouge);
            const float dz = decalage(c.z(), t.z(), pas, bouge);
            cube->setPosition(c + QVector3D(dx, 0, dz));
            if (!bouge)
                cube->setPosition(t);
        }
        if (bouge)
            continue;
        porte->ouverte = true;
        porte->ouvrant = false;
        if (verrouillee) {
            // Open for good: the collision rules ignore kind 0.
            porte->genre = 0;
            Dessinecloison(*porte);
            joue(porte->cubes[0], etat.SPO, false);
            porte = nullptr;
        } else {
            Dessinecloison(*porte);
        }
    }

    // Hidden doors close back to their home positions as soon as they are open.
    for (Tcloison*& porte : etat.portes) {
        if (porte == nullptr || !porte->ouverte || porte->genre != 2)
            continue;
        bool bouge = false;
        for (std::size_t i = 1; i <= 4; ++i) {
            engine::SceneObject* cube = porte->cubes[i];
            if (cube == nullptr)
                continue;
            const QVector3D c = cube->position();
            const QVector3D maison = porte->origines[i];
            const float dx = decalage(c.x(), maison.x(), pasPorteCachee, bouge);
            const float dz = decalage(c.z(), maison.z(), pasPorteCachee, bouge);
            const QVector3D apres = c + QVector3D(dx, 0, dz);
            cube->setPosition(bouge ? apres : QVector3D(maison.x(), apres.y(), maison.z()));
        }
        if (bouge)
            continue;
        porte->ouverte = false;
        joue(porte->cubes[0], etat.SPO, false);
        porte = nullptr;
    }

    // One sphere per tick, in turn.
    if (etat.nbspheres >= 1) {
        etat.sphere_courante = (etat.sphere_courante + 1) % etat.nbspheres;
        if (engine::SceneObject* sphere = etat.spheres[std::size_t(etat.sphere_courante)])
            sphere->turn(pasSphere);
    }

    // The listener and the door sounds follow what this tick moved.
    GSon.update();
}

} // namespace game
