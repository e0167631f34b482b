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
