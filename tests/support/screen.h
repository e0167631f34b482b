#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace widgets {
class MediaPlayer;
}

namespace testsupport {

// What the screen shows over `widget` now: a grab of the root window as the X
// server holds it, not what the widget would paint into a pixmap.
QImage screenOver(const QWidget& widget);

int distinctColours(const QImage& image);

// How many pixels of two images of one size differ plainly (all of them
// when the sizes differ).
int differingPixels(const QImage& a, const QImage& b);

// Unmaps the native window of a top-level widget, or maps it again, behind
// Qt's back, as a window manager does when it minimises the window or shows
// another desktop; returns once the X server has done it.
void mapNatively(const QWidget& topLevel, bool mapped);

// Whether a grab shows a picture: many colours, a fair part of them not
// black (a black area, a flat fill or a few stray pixels do not count).
bool showsPicture(const QImage& image);

// Watches a playing control's video area on the screen, up to `timeoutMs`,
// until two grabs about a second apart both show a picture, differ, and the
// position moved on between them. A video that ends before is played again,
// as a player would with the play button. Empty when that held; otherwise
// what the screen showed.
QString watchMovingPictures(widgets::MediaPlayer& player, int timeoutMs = 60000);

} // namespace testsupport
