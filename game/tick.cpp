#include "game/tform1.h"

#include "engine/soundemitter.h"
#include "level/cp1252.h"

namespace game {

// The arrow keys set the walking and turning flags; the cadencer's progress
// event runs the tick.

void TForm1::FormKeyDown(int key) {}

void TForm1::FormKeyUp(int key) {}

void TForm1::CADProgress(double deltaTime, double newTime) {}

void TForm1::Avance(int direction) {}

void TForm1::Tourne(int direction) {}

int TForm1::Caseactuelle() const { return 0; }

// A door that finds no free slot stays shut, unmarked and silent: a later
// touch opens it once a slot is free.
void TForm1::Ouvreporte(Tcloison& porte)
{
    if (porte.ouvrant || porte.ouverte)
        return;
    Tcloison** libre = nullptr;
    for (Tcloison*& slot : etat.portes)
        if (!slot) {
            libre = &slot;
            break;
        }
    if (!libre)
        return;
    porte.ouvrant = true;
    if (!etat.SPO.isEmpty() && porte.cubes[0])
        if (auto* son = engine::findSoundEmitter(*porte.cubes[0], torvane::fromCp1252(etat.SPO)))
            son->setPlaying(true);
    *libre = etat.cloisons[std::size_t(porte.numero)].get();
}

void TForm1::Arrete()
{
    if (!etat.SPA.isEmpty() && ACT != nullptr)
        if (auto* pas = engine::findSoundEmitter(*ACT, torvane::fromCp1252(etat.SPA)))
            pas->setPlaying(false);
    etat.marche = false;
}

} // namespace game
