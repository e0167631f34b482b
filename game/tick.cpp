#include "game/tform1.h"

#include "engine/soundemitter.h"
#include "level/cp1252.h"

namespace game {

// The arrow keys set the walking and turning flags; the cadencer's progress
// event runs the tick.

void TForm1::FormKeyDown(int key) {}

void TForm1::FormKeyUp(int key) {}

void TForm1::CADProgress(double deltaTime, double newTime) {}

void TForm1::Arrete()
{
    if (!etat.SPA.isEmpty() && ACT != nullptr)
        if (auto* pas = engine::findSoundEmitter(*ACT, torvane::fromCp1252(etat.SPA)))
            pas->setPlaying(false);
    etat.marche = false;
}

} // namespace game
