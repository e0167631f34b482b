/*
 * Reads what the X server shows over widgets and judges whether it is a moving video. screenOver
 * grabs the screen area; showsPicture, distinctColours and differingPixels judge grabs by
 * brightness, colour count and per-pixel difference. watchMovingPictures polls a MediaPlayer,
 * restarting it when a run ends, until two picture grabs at least 900 ms apart differ and the
 * position moved on. mapNatively maps or unmaps a top-level window through xcb, bypassing Qt.
 */
#include "support/screen.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>

#include "widgets/mediaplayer.h"

namespace testsupport {

namespace {

bool bright(QRgb c)
{
    // Bright when the strongest channel exceeds 48 of 255.
    return qMax(qRed(c), qMax(qGreen(c), qBlue(c))) > 48;
}

} // namespace

int differingPixels(const QImage& a, const QImage& b)
{
    // Different sizes count every pixel of `a` as differing.
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Scanlines read as QRgb need a 32-bit format, such as the RGB32 that screenOver returns.
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x]))
                    + std::abs(qBlue(pa[x]) - qBlue(pb[x]))
                > 48;
    }
    return n;
}

namespace {

QString describe(const QImage& image)
{
    if (image.isNull())
        return QStringLiteral("no grab");
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += bright(image.pixel(x, y));
    return QStringLiteral("%1 colours, %2 of %3 pixels not black")
        .arg(distinctColours(image))
        .arg(lit)
        .arg(image.width() * image.height());
}

} // namespace

QImage screenOver(const QWidget& widget)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    // Window 0 is the root, so the grab holds whatever covers the widget on screen.
    return screen->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

void mapNatively(const QWidget& topLevel, bool mapped)
{
    // Needs the X11 platform, whose native interface gives the xcb connection.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const auto window = xcb_window_t(topLevel.winId());
    if (mapped)
        xcb_map_window(c, window);
    else
        xcb_unmap_window(c, window);
    // A round trip: the request has been carried out.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool showsPicture(const QImage& image)
{
    if (image.isNull())
        return false;
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            lit += bright(line[x]);
    }
    // At least 1% of pixels bright and 16 or more colours: a 100×100 grab needs 100 bright pixels.
    return lit * 100 >= image.width() * image.height() && distinctColours(image) >= 16;
}

QString watchMovingPictures(widgets::MediaPlayer& player, int timeoutMs)
{
    struct Sample {
        qint64 at;
        qint64 position;
        QImage image;
    };
    // The pictures of the current run of the video.
    std::vector<Sample> seen;
    QElapsedTimer clock;
    clock.start();
    bool played = false;
    int replays = 0;
    QImage last;
    while (clock.elapsed() < timeoutMs) {
        // qWait runs the event loop, so the player goes on while it waits.
        QTest::qWait(100);
        const int state = player.playState();
        if (state == widgets::MediaPlayer::Playing) {
            played = true;
        } else if (played && state == widgets::MediaPlayer::Stopped) {
            seen.clear();
            played = false;
            ++replays;
            player.play();
            continue;
        }
        if (state != widgets::MediaPlayer::Playing)
            continue;
        const QImage image = screenOver(*player.videoArea());
        const qint64 position = player.position();
        const qint64 now = clock.elapsed();
        last = image;
        // A grab that is no picture is kept only as the last grab for the report.
        if (!showsPicture(image))
            continue;
        // Against the run's first picture and the latest one a second old.
        const Sample* older = nullptr;
        // Samples are in time order, so this ends at the latest one at least 900 ms old.
        for (const Sample& s : seen)
            if (now - s.at >= 900)
                older = &s;
        const Sample* first = seen.empty() ? nullptr : &seen.front();
        for (const Sample* s : {first, older})
            if (s && now - s->at >= 900 && position > s->position
                && differingPixels(s->image, image) * 200 >= image.width() * image.height())
                return {};
        seen.push_back({now, position, image});
    }
    return QStringLiteral("after %1 ms, %2 replays, %3 pictures of the last run; the last grab: %4")
        .arg(clock.elapsed())
        .arg(replays)
        .arg(seen.size())
        .arg(describe(last));
}

} // namespace testsupport
