#pragma once

#include <QByteArray>

namespace engine {
class SceneObject;
}

namespace game {

// Starts or stops the emitter of one of the level's sounds on an object: the
// name as the level file gives it, nothing when the level has no such sound
// or the object carries no emitter of it.
void joue(engine::SceneObject* objet, const QByteArray& son, bool marche = true);

} // namespace game
