#pragma once

#include <QWidget>

namespace game {

// The game's main window: borderless, 1024 x 768.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

} // namespace game
