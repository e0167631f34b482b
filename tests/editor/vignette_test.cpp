/*
 * Tests of Vignette, the picture widget used for thumbnails: pure-green pixels left undrawn only
 * in transparent mode, stretching to the widget's size, and a mouseDown signal carrying the widget
 * and the button for each press.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "editor/vignette.h"

namespace editor {
namespace {

// Left half pure green, right half red.
QPixmap moitieVerte()
{
    // 40 by 20 pixels: columns 0 to 19 green, 20 to 39 red.
    QPixmap p(40, 20);
    p.fill(QColor(255, 0, 0));
    QPainter painter(&p);
    painter.fillRect(0, 0, 20, 20, QColor(0, 255, 0));
    return p;
}

// Only the pure green pixels are left undrawn, and only when transparent;
// the picture given comes back as it was.
TEST(Vignette, PureGreenIsTransparent)
{
    // Both modes are checked on a parent filled with (10, 20, 30), so an undrawn pixel shows that
    // colour.
    for (bool transparent : {true, false}) {
        QWidget fond;
        fond.resize(60, 40);
        fond.setAutoFillBackground(true);
        QPalette pal = fond.palette();
        pal.setColor(QPalette::Window, QColor(10, 20, 30));
        fond.setPalette(pal);
        auto v = new Vignette(&fond);
        // At offset (10, 10), parent pixel (15, 20) falls on picture column 5 (green) and (40, 20)
        // on column 30 (red).
        v->setGeometry(10, 10, 40, 20);
        const QPixmap picture = moitieVerte();
        v->setPicture(picture);
        v->setTransparent(transparent);
        // The transparency is applied when painting, never baked into the stored pixmap.
        EXPECT_EQ(v->picture().cacheKey(), picture.cacheKey());

        const QImage vu = fond.grab().toImage();
        EXPECT_EQ(vu.pixelColor(15, 20), transparent ? QColor(10, 20, 30) : QColor(0, 255, 0)) << transparent;
        EXPECT_EQ(vu.pixelColor(40, 20), QColor(255, 0, 0)) << transparent;
    }
}

TEST(Vignette, StretchFillsTheControl)
{
    auto v = std::make_unique<Vignette>();
    v->resize(80, 40);
    QPixmap p(4, 2);
    p.fill(QColor(0, 0, 255));
    v->setPicture(p);
    v->setStretch(true);
    const QImage vu = v->grab().toImage();
    // A 4 by 2 picture reaches the bottom-right pixel (79, 39) of the 80 by 40 widget only if
    // scaled to its full size.
    EXPECT_EQ(vu.pixelColor(79, 39), QColor(0, 0, 255));
}

TEST(Vignette, ReportsPressesWithItself)
{
    auto v = std::make_unique<Vignette>();
    v->resize(40, 40);
    v->setTag(23);
    QSignalSpy appuis(v.get(), &Vignette::mouseDown);
    // Each of the three buttons must emit one signal, in press order.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mousePress(v.get(), b, {}, QPoint(5, 5));
    ASSERT_EQ(appuis.size(), 3);
    EXPECT_EQ(appuis[0][0].value<Vignette*>(), v.get());
    EXPECT_EQ(appuis[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(appuis[1][1].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(appuis[2][1].value<Qt::MouseButton>(), Qt::MiddleButton);
}

} // namespace
} // namespace editor
