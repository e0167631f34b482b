/*
 * Installs one application-wide event filter that catches the Show event of each top-level window
 * or dialog and moves it to the centre of its screen. A dynamic property marks the widget once it
 * has been moved, so later showings leave it where it is.
 */
#include "widgets/centring.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace widgets {

namespace {

constexpr const char* kCentred = "torvane_centred";

class Centreur : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show reaches the window before it is mapped, so the move is not seen.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const Qt::WindowType type = w->windowType();
            // Child widgets, popups and tool windows have other window types and pass untouched.
            // An unset property reads as false.
            if ((type == Qt::Window || type == Qt::Dialog) && !w->property(kCentred).toBool()) {
                w->setProperty(kCentred, true);
                w->move(positionCentree(w));
            }
        }
        return false;
    }
};

} // namespace

QPoint positionCentree(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the area is empty, and both clamps put the window at 0,0.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 0, 0);
    const QSize size = window->frameGeometry().size();
    // Example: a 1920x1080 screen at 0,0 and an 800x600 frame give (560, 240). A frame wider than
    // the screen starts at the screen's left edge.
    return {area.x() + std::max(0, (area.width() - size.width()) / 2),
            area.y() + std::max(0, (area.height() - size.height()) / 2)};
}

void installeCentrage(QApplication* application)
{
    application->installEventFilter(new Centreur(application));
}

} // namespace widgets
