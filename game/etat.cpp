/*
 * Empties the partition table, freeing its records, and the moving-door slots.
 */
#include "game/etat.h"

namespace game {

void Etat::videCloisons()
{
    for (auto& c : cloisons)
        c.reset();
}

void Etat::videPortes()
{
    portes.fill(nullptr);
}

} // namespace game
