#include "pilote.h"

#include <QTest>
#include <QWindow>

#include <cmath>

#include "game/tform1.h"

namespace testgame {

namespace {

double ecart(double de, double vers)
{
    double d = std::fmod(vers - de, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

} // namespace

Pilote::Pilote(game::TForm1& fenetre) : mFenetre(fenetre)
{
    mFenetre.CAD.setEnabled(false);
    // Keys go to the native window, as the X server would send them.
    mFenetre.winId();
}

void Pilote::appuie(Qt::Key touche)
{
    QTest::keyPress(mFenetre.windowHandle(), touche);
}

void Pilote::relache(Qt::Key touche)
{
    QTest::keyRelease(mFenetre.windowHandle(), touche);
}

void Pilote::tique(int fois)
{
    for (int i = 0; i < fois; ++i)
        mFenetre.CADProgress(0.02, 0);
}

void Pilote::tourneVers(double cap)
{
    const double d = ecart(mFenetre.ACT->turnAngle(), cap);
    if (std::abs(d) < 1e-6)
        return;
    // The left arrow raises the heading, the right one lowers it.
    const Qt::Key touche = d > 0 ? Qt::Key_Left : Qt::Key_Right;
    appuie(touche);
    for (int i = 0; i < 120 && std::abs(ecart(mFenetre.ACT->turnAngle(), cap)) > 1e-6; ++i)
        tique();
    relache(touche);
}

void Pilote::avance(int pas)
{
    appuie(Qt::Key_Up);
    tique(pas);
    relache(Qt::Key_Up);
}

bool Pilote::avanceJusqua(const std::function<bool()>& arrive, int pasMax)
{
    return tientJusqua(Qt::Key_Up, arrive, pasMax);
}

bool Pilote::tientJusqua(Qt::Key touche, const std::function<bool()>& arrive, int pasMax)
{
    appuie(touche);
    bool fait = arrive();
    for (int i = 0; i < pasMax && !fait; ++i) {
        tique();
        fait = arrive();
    }
    relache(touche);
    return fait;
}

bool Pilote::avanceVers(float coordonnee, int pasMax)
{
    const QVector3D d = mFenetre.ACT->direction();
    // Forward is against the body's direction.
    const bool surX = std::abs(d.x()) >= std::abs(d.z());
    const auto arrive = [&] {
        const QVector3D p = mFenetre.ACT->position();
        return std::abs((surX ? p.x() : p.z()) - coordonnee) <= 0.2f;
    };
    QVector3D avant = mFenetre.ACT->position();
    int immobile = 0;
    avanceJusqua([&] {
        const QVector3D p = mFenetre.ACT->position();
        immobile = (p - avant).length() < 1e-4f ? immobile + 1 : 0;
        avant = p;
        // Stopped by a wall or a shut door for a few ticks: give up.
        return arrive() || immobile >= 3;
    }, pasMax);
    return arrive();
}

} // namespace testgame
