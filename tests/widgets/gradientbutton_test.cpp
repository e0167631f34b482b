/*
 * Renders GradientButton into images and checks pixel colours: each colour scheme tints the
 * button's centre, the face is lighter at the top, and pressed and disabled states change the
 * shading. Glyph pixels of the transparent colour (pure green unless another colour is passed) are
 * not drawn, and the glyph is placed left of the caption. A click emits clicked as on a
 * QPushButton. The helpers grab the widget as RGB32 so that pixels compare as plain QRgb values.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include "widgets/gradientbutton.h"

using widgets::GradientButton;

namespace {

QImage shot(GradientButton& b)
{
    // Converting to RGB32 makes pixel() comparable with qRgb(...) whatever format grab() returned.
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb centre(GradientButton& b)
{
    const QImage img = shot(b);
    // For the 105 x 33 buttons this reads (52, 16), the same point the pressed test compares
    // against.
    return img.pixel(img.width() / 2, img.height() / 2);
}

// A 31 x 31 glyph: pure green all round a red 11 x 11 square in the middle.
QImage redSquareOnGreen()
{
    QImage g(31, 31, QImage::Format_RGB32);
    g.fill(QColor(0, 255, 0));
    QPainter(&g).fillRect(10, 10, 11, 11, QColor(255, 0, 0));
    return g;
}

bool isPureGreen(QRgb c)
{
    return qRed(c) == 0 && qGreen(c) == 255 && qBlue(c) == 0;
}

} // namespace

TEST(GradientButton, EachSchemePaintsItsOwnColour)
{
    const GradientButton::ColorScheme schemes[] = {GradientButton::csNeoSilver,
                                                   GradientButton::csNeoGrass,
                                                   GradientButton::csNeoRose,
                                                   GradientButton::csNeoSky};
    // Collects each scheme's centre colour; a final size of 4 shows that no two schemes paint
    // alike.
    std::set<QRgb> seen;
    for (auto scheme : schemes) {
        GradientButton b;
        b.resize(105, 33);
        b.setColorScheme(scheme);
        const QRgb c = centre(b);
        seen.insert(c);
        const int r = qRed(c), g = qGreen(c), bl = qBlue(c);
        switch (scheme) {
        case GradientButton::csNeoSilver:
            // Near grey means the largest gap between neighbouring channels stays under 24.
            EXPECT_LT(qMax(qAbs(r - g), qAbs(g - bl)), 24) << "silver is near grey";
            break;
        case GradientButton::csNeoGrass:
            EXPECT_GT(g, r);
            EXPECT_GT(g, bl);
            break;
        case GradientButton::csNeoRose:
            EXPECT_GT(r, g);
            EXPECT_GT(r, bl);
            break;
        case GradientButton::csNeoSky:
            EXPECT_GT(bl, r);
            EXPECT_GT(bl, g);
            break;
        }
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(GradientButton, IsPaintedTopToBottomAndShadesWhenPressedOrDisabled)
{
    GradientButton b(QString(), GradientButton::csNeoSky);
    b.resize(105, 33);
    const QImage up = shot(b);
    // Rows 6 and 28 lie near the top and bottom edges of the 33-pixel height, in the middle
    // column.
    EXPECT_GT(qGray(up.pixel(52, 6)), qGray(up.pixel(52, 28))) << "lighter at the top";

    b.setDown(true);
    const QRgb pressed = centre(b);
    EXPECT_NE(pressed, up.pixel(52, 16));
    // Released again so that the disabled check sees only the disabled shading.
    b.setDown(false);

    b.setEnabled(false);
    const QRgb disabled = centre(b);
    // Equal red, green and blue channels mean the disabled face is grey.
    EXPECT_EQ(qRed(disabled), qGreen(disabled));
    EXPECT_EQ(qGreen(disabled), qBlue(disabled));
}

TEST(GradientButton, GlyphTransparentColourIsNotDrawn)
{
    GradientButton b(QString(), GradientButton::csNeoSilver);
    b.resize(41, 41);
    b.setGlyph(redSquareOnGreen());
    const QImage img = shot(b);

    int green = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            green += isPureGreen(img.pixel(x, y));
    // Any pure green pixel would mean a transparent glyph pixel was drawn.
    EXPECT_EQ(green, 0);
    // The 31-wide glyph centred in 41 starts at 5, so its red square spans 15..25, and 20 is its
    // middle.
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0)) << "the glyph alone is centred";

    // Where the glyph is green, the button shows exactly as without a glyph.
    GradientButton plain(QString(), GradientButton::csNeoSilver);
    plain.resize(41, 41);
    const QImage bare = shot(plain);
    // All three points fall inside the glyph's green margin (5..35) but outside the red square.
    for (const QPoint at : {QPoint(8, 20), QPoint(12, 12), QPoint(30, 33)})
        EXPECT_EQ(img.pixel(at), bare.pixel(at)) << at.x() << "," << at.y();
}

TEST(GradientButton, GlyphTransparentColourCanBeChosen)
{
    QImage g(32, 32, QImage::Format_RGB32);
    g.fill(QColor(255, 0, 255));
    QPainter(&g).fillRect(8, 8, 16, 16, QColor(0, 255, 0));
    GradientButton b(QString(), GradientButton::csNeoSilver);
    b.resize(41, 41);
    b.setGlyph(g, QColor(255, 0, 255));
    const QImage img = shot(b);
    EXPECT_TRUE(isPureGreen(img.pixel(20, 20))) << "green is an ordinary colour here";
    // The corner was magenta and becomes alpha 0; the green square covering 8..23 stays opaque.
    EXPECT_EQ(qAlpha(b.glyph().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(b.glyph().pixel(16, 16)), 255);
}

TEST(GradientButton, GlyphSitsLeftOfTheCaption)
{
    GradientButton b(QStringLiteral("FERMER"), GradientButton::csNeoGrass);
    // A fixed bold 16-pixel font keeps the caption's width from depending on the default font.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setBold(true);
    f.setPixelSize(16);
    b.setFont(f);
    b.resize(137, 41);
    b.setGlyph(redSquareOnGreen());
    const QImage img = shot(b);
    int minX = img.width(), maxX = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == qRgb(255, 0, 0)) {
                minX = qMin(minX, x);
                maxX = qMax(maxX, x);
            }
    ASSERT_GE(maxX, 0) << "glyph drawn";
    EXPECT_LT(maxX, img.width() / 2) << "glyph in the left half, the caption after it";
    // An 11-pixel run of red means the glyph is drawn at its own size, not scaled.
    EXPECT_EQ(maxX - minX + 1, 11);
}

TEST(GradientButton, ClickWorksLikeAPushButton)
{
    GradientButton b(QStringLiteral("VALIDER"), GradientButton::csNeoGrass);
    b.resize(105, 33);
    b.show();
    QSignalSpy clicked(&b, &QPushButton::clicked);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}
