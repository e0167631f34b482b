#include "game/tform1.h"

namespace game {

// The rules of the maze, dispatched on the tag of what the player touched.
void TForm1::DCECollision(engine::SceneObject& body, engine::SceneObject& touched) {}

} // namespace game
