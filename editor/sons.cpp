#include "editor/tform1.h"

namespace editor {

void TForm1::Arretesons()
{
}

} // namespace editor
