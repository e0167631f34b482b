#include "game/tform1.h"

namespace game {

// Every slot empty; called once at start-up.
void TForm1::Videinventaire() {}

void TForm1::IMobjetsClick(int slot) {}

void TForm1::IMobjetsMouseMove(int slot) {}

} // namespace game
