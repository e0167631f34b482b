#include "editor/grille.h"

#include "editor/niveau.h"

namespace editor {

void Cliccloison(Niveau&, int, Qt::MouseButton) {}

void Clicsalle(Niveau&, int, Qt::MouseButton) {}

} // namespace editor
