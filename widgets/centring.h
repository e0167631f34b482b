#pragma once

#include <QPoint>

class QApplication;
class QWidget;

namespace widgets {

// Where a window of this size stands when centred on its screen: the
// top-left corner, each coordinate clamped to the screen's left or top.
QPoint positionCentree(const QWidget* window);

// Centres every top-level window (main windows, dialogs shown by show() or
// exec(), message boxes) on its screen the first time it is shown, over the
// place its creation code gave it; later showings keep its position.
void installeCentrage(QApplication* application);

} // namespace widgets
