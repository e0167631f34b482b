#include "game/tform1.h"

namespace game {

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setGeometry(0, 0, 1024, 768);
    setStyleSheet(QStringLiteral("background-color: rgb(157, 215, 234);"));
}

} // namespace game
