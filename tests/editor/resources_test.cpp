/*
 * Checks the editor's bundled bitmaps, read from Qt resources. A table of every expected picture,
 * with its size, transparent colour and whether it must be blank, drives the first test. The
 * others compare lying and standing partition pieces, the key colours of doors and keys, and
 * chosen pixels of the two preview glyphs. Pixels are compared with their alpha forced to opaque,
 * so they can match the opaque constants.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

#include "support/keycolours.h"

namespace {

constexpr QRgb green = 0xff00ff00u;
constexpr QRgb red = 0xffff0000u;

struct Picture {
    QString path;
    int width;
    int height;
    QRgb transparent;  // the colour the editor leaves undrawn
    bool blank;        // all transparent: the open partition and the ordinary room
};

std::vector<Picture> pictures()
{
    std::vector<Picture> list;
    // Indices 0 to 10 give eleven lying pieces (40 by 20) and eleven standing ones (20 by 40).
    // Only index 0 of each kind must be blank.
    for (int k = 0; k <= 10; ++k) {
        list.push_back({QStringLiteral(":/editor/H%1.bmp").arg(k), 40, 20, green, k == 0});
        list.push_back({QStringLiteral(":/editor/V%1.bmp").arg(k), 20, 40, green, k == 0});
    }
    for (int k = 0; k <= 9; ++k)
        list.push_back({QStringLiteral(":/editor/C%1.bmp").arg(k), 40, 40, green, k == 0});
    const Picture others[] = {
        {QStringLiteral(":/editor/LOGO.bmp"), 180, 40, green, false},
        {QStringLiteral(":/editor/NOUVEAU.bmp"), 32, 32, green, false},
        {QStringLiteral(":/editor/OUVRIR.bmp"), 32, 32, green, false},
        {QStringLiteral(":/editor/ENREGISTRER.bmp"), 32, 32, green, false},
        {QStringLiteral(":/editor/TESTER.bmp"), 32, 32, green, false},
        {QStringLiteral(":/editor/APROPOS.bmp"), 32, 32, green, false},
        {QStringLiteral(":/editor/QUITTER.bmp"), 31, 31, green, false},
        {QStringLiteral(":/editor/DOSSIER.bmp"), 18, 19, green, false},
        {QStringLiteral(":/editor/CHARGER.bmp"), 18, 17, red, false},
        {QStringLiteral(":/editor/B1.bmp"), 18, 17, green, false},
        {QStringLiteral(":/editor/B2.bmp"), 18, 17, green, false},
    };
    list.insert(list.end(), std::begin(others), std::end(others));
    return list;
}

int countNot(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) | 0xff000000u) != colour;
    return n;
}

TEST(EditorResources, EveryPictureLoadsAtItsSizeOnItsTransparentColour)
{
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.path.toStdString());
        const QImage img(p.path);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), p.width);
        EXPECT_EQ(img.height(), p.height);
        EXPECT_EQ(img.pixel(0, 0) | 0xff000000u, p.transparent);
        // A drawn picture needs more than a tenth of its pixels drawn. For a 40 by 20 piece that
        // is 800 / 10 = 80, so at least 81, with the integer division rounding down.
        if (p.blank)
            EXPECT_EQ(countNot(img, p.transparent), 0);
        else
            EXPECT_GT(countNot(img, p.transparent), img.width() * img.height() / 10);
    }
}

TEST(EditorResources, PartitionsOfOneKindLookAlikeLyingAndStanding)
{
    // The standing piece is the lying one turned: the same colours in about the same amounts.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const QImage h(QStringLiteral(":/editor/H%1.bmp").arg(k));
        const QImage v(QStringLiteral(":/editor/V%1.bmp").arg(k));
        const int drawnH = countNot(h, green);
        const int drawnV = countNot(v, green);
        // The tolerance is a fifth of the lying count: 400 drawn pixels accept 320 to 480 standing
        // ones. The loop starts at 1 because piece 0 is blank and would give a tolerance of 0.
        EXPECT_NEAR(drawnH, drawnV, drawnH / 5);
    }
}

TEST(EditorResources, LockedDoorsAndKeysShowTheSixKeyColoursInOrder)
{
    const std::vector<int> inOrder{0, 1, 2, 3, 4, 5};
    std::vector<QImage> lying, standing, keys;
    for (int i = 0; i < 6; ++i) {
        // Doors are pieces 3 to 8 of each orientation and keys are pictures 1 to 6. The helper
        // must report indices 0 to 5 in order for all three sets.
        lying.emplace_back(QStringLiteral(":/editor/H%1.bmp").arg(i + 3));
        standing.emplace_back(QStringLiteral(":/editor/V%1.bmp").arg(i + 3));
        keys.emplace_back(QStringLiteral(":/editor/C%1.bmp").arg(i + 1));
    }
    EXPECT_EQ(testsupport::keyColours(lying, green), inOrder);
    EXPECT_EQ(testsupport::keyColours(standing, green), inOrder);
    EXPECT_EQ(testsupport::keyColours(keys, green), inOrder);
}

TEST(EditorResources, PreviewGlyphsShowPlayAndStop)
{
    // Idle rows show a green play triangle, playing rows the red (255, 64, 64) square.
    const QImage play(QStringLiteral(":/editor/B1.bmp"));
    const QImage stop(QStringLiteral(":/editor/B2.bmp"));
    // The centre of the play glyph must be mostly green, with a green channel above twice the red,
    // yet must not be the transparent green.
    const QColor middlePlay = play.pixelColor(8, 8);
    EXPECT_GT(middlePlay.green(), 2 * middlePlay.red());
    EXPECT_NE(middlePlay.rgb(), green);
    EXPECT_EQ(stop.pixel(9, 8) | 0xff000000u, qRgb(255, 64, 64));
}

} // namespace
