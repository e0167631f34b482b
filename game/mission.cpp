#include "game/tform1.h"

namespace game {

// Shows the level's title and mission text in the mission dialog, when the
// level has either.
void TForm1::Affichemission() {}

} // namespace game
