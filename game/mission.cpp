#include "game/fmission.h"
#include "game/tform1.h"

namespace game {

// The mission of the level, when it has a title or a mission text; the
// arrow keys then reach the main window again.
void TForm1::Affichemission()
{
    if (Fmission && (!etat.titre_monde.isEmpty() || !etat.texte_mission.isEmpty()))
        Fmission->exec();
    activateWindow();
    setFocus();
}

} // namespace game
