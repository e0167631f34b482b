#include <QLabel>
#include <QPainter>

#include "game/tform1.h"

namespace game {

namespace {

// Top-left corner of a partition's line, or of a cell, on both maps.
QPoint coin(int colonne, int ligne)
{
    return {20 * colonne + 20, 20 * ligne + 20};
}

// Draws a closed partition's line, or erases an open one with the plain
// parchment of the map's own margin; the end pixels are shared with crossing
// partitions and stay as they are.
// The painter is the caller's, open on `carte`: a level draws hundreds of
// partitions, and a painter opened for each one cost more than the lines.
void trace(QPixmap& carte, QPainter& peintre, const Tcloison& c)
{
    if (c.sens != 0 && c.sens != 1)
        return;
    // Far off the parchment nothing shows; and there 20 times the column
    // would overflow.
    constexpr int loin = 1000;
    if (c.colonne < -loin || c.colonne > loin || c.ligne < -loin || c.ligne > loin)
        return;
    const QPoint p = coin(c.colonne, c.ligne);
    const bool horizontal = c.sens == 0;
    if (c.genre > 0) {
        peintre.fillRect(horizontal ? QRect(p.x(), p.y(), 20, 1) : QRect(p.x(), p.y(), 1, 20),
                         Qt::black);
        return;
    }
    const QRect source = horizontal ? QRect(5, 5, 19, 2) : QRect(5, 5, 2, 19);
    const QRect cible = horizontal ? QRect(p.x() + 1, p.y() - 1, 18, 2)
                                   : QRect(p.x() - 1, p.y() + 1, 2, 18);
    // Taken as the map is now: an earlier line may cross the margin.
    const QPixmap bande = carte.copy(source);
    peintre.drawPixmap(cible, bande);
}

} // namespace

// Both maps back to the parchment, the map off, the pawn hidden.
void TForm1::Effaceplan()
{
    // Cleared twice for each level: the parchment is converted once.
    if (mVierge.isNull() != etat.parchemin.isNull() || mCleVierge != etat.parchemin.cacheKey()) {
        mVierge = QPixmap::fromImage(etat.parchemin);
        mCleVierge = etat.parchemin.cacheKey();
    }
    plan->setPixmap(mVierge);
    MemoPlan->setPixmap(mVierge);
    etat.carte_active = false;
    Pion->hide();
}

void TForm1::Dessinecloison(const Tcloison& cloison)
{
    QPixmap carte = MemoPlan->pixmap();
    if (carte.isNull())
        return;
    {
        QPainter peintre(&carte);
        trace(carte, peintre, cloison);
    }
    MemoPlan->setPixmap(carte);
}

// Every partition record drawn on the hidden map, in record order.
void TForm1::Dessineplan()
{
    QPixmap carte = MemoPlan->pixmap();
    if (carte.isNull())
        return;
    // On the blank parchment, as after a clearing, the last level's picture
    // takes the parchment again instead of a new copy of it being made.
    const bool vierge = carte.cacheKey() == mVierge.cacheKey();
    QPixmap* cible = &carte;
    if (vierge && !mCarte.isNull() && mCarte.size() == mVierge.size()
        && mCarte.depth() == mVierge.depth()) {
        carte = QPixmap();
        QPainter copie(&mCarte);
        copie.setCompositionMode(QPainter::CompositionMode_Source);
        copie.drawPixmap(0, 0, mVierge);
        cible = &mCarte;
    }
    {
        QPainter peintre(cible);
        for (int i = 0; i < etat.nbcloisons; ++i)
            if (const Tcloison* c = etat.cloisons[std::size_t(i)].get())
                trace(*cible, peintre, *c);
    }
    MemoPlan->setPixmap(*cible);
    if (vierge)
        mCarte = *cible;
}

// Reveals a cell with the four lines around it and puts the pawn on it.
void TForm1::Montrecase(int cellule)
{
    if (cellule < 0 || cellule >= maxSalles)
        return;
    const int colonne = cellule % 10;
    const int ligne = cellule / 10;
    const QRect zone(coin(colonne, ligne), QSize(21, 21));
    QPixmap visible = plan->pixmap();
    const QPixmap cachee = MemoPlan->pixmap();
    if (!visible.isNull() && !cachee.isNull()) {
        QPainter peintre(&visible);
        peintre.drawPixmap(zone.topLeft(), cachee, zone);
        peintre.end();
        plan->setPixmap(visible);
    }
    Pion->move(plan->x() + 20 * colonne + 25, plan->y() + 20 * ligne + 25);
}

} // namespace game
