/*
 * Starts or stops an object's emitter, found by the decoded Windows-1252 sound name; a null object
 * or empty name does nothing.
 */
#include "game/sons.h"

#include "engine/soundemitter.h"
#include "level/cp1252.h"

namespace game {

void joue(engine::SceneObject* objet, const QByteArray& son, bool marche)
{
    if (objet == nullptr || son.isEmpty())
        return;
    if (auto* e = engine::findSoundEmitter(*objet, torvane::fromCp1252(son)))
        e->setPlaying(marche);
}

} // namespace game
