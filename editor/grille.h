#pragma once

#include <Qt>

namespace editor {

struct Niveau;

// Mouse editing of the grid: a press on the partition or room picture of
// `slot`. The editing itself comes with the grid editing; these are the
// operations the pictures' handlers call.
void Cliccloison(Niveau& n, int slot, Qt::MouseButton bouton);
void Clicsalle(Niveau& n, int slot, Qt::MouseButton bouton);

} // namespace editor
