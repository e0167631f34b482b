#include <QLabel>

#include "game/tform1.h"

namespace game {

// Both maps back to the parchment, the map off, the pawn hidden.
void TForm1::Effaceplan()
{
    const QPixmap vierge = QPixmap::fromImage(etat.parchemin);
    plan->setPixmap(vierge);
    MemoPlan->setPixmap(vierge);
    etat.carte_active = false;
    Pion->hide();
}

// Every partition record drawn on the hidden map.
void TForm1::Dessineplan() {}

} // namespace game
