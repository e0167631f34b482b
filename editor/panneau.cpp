#include "editor/tform1.h"

namespace editor {

void TForm1::Sauvesalle() {}

void TForm1::Chargesalle() {}

} // namespace editor
