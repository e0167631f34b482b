#include "game/tform1.h"

namespace game {

// Shows a photo or recording of the inventory; true keeps the item. Until
// the viewer exists every item is kept.
bool TForm1::Affichemedia(const QByteArray& fichier)
{
    Q_UNUSED(fichier);
    return true;
}

} // namespace game
