#include "game/tform1.h"

namespace game {

// The arrow keys set the walking and turning flags; the cadencer's progress
// event runs the tick.

void TForm1::FormKeyDown(int key) {}

void TForm1::FormKeyUp(int key) {}

void TForm1::CADProgress(double deltaTime, double newTime) {}

} // namespace game
