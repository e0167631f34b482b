#include "editor/tform1.h"

namespace editor {

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setGeometry(0, 0, 1024, 768);
}

} // namespace editor
