/*
 * Checks the game's picture resources. Each listed resource must load at its listed size. A
 * picture with a transparent colour must show that colour at its top-left pixel and draw on more
 * than an eighth of its pixels. The parchment must be one plain colour over the whole grid area.
 * Both six-picture series must map to the key colours 0 to 5 in order through
 * testsupport::keyColours.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

#include "support/keycolours.h"

namespace {

constexpr QRgb green = 0xff00ff00u;
constexpr QRgb magenta = 0xffff00ffu;

struct Picture {
    const char* path;
    int width;
    int height;
    // When this is nullopt, the corner and coverage checks are skipped for that picture.
    std::optional<QRgb> transparent;  // the colour the game leaves undrawn
};

const Picture pictures[] = {
    {":/game/PARCHEMIN.bmp", 246, 246, std::nullopt},
    {":/game/CASEVIDE.bmp", 60, 60, green},
    {":/game/C1.bmp", 60, 60, green},
    {":/game/C2.bmp", 60, 60, green},
    {":/game/C3.bmp", 60, 60, green},
    {":/game/C4.bmp", 60, 60, green},
    {":/game/C5.bmp", 60, 60, green},
    {":/game/C6.bmp", 60, 60, green},
    {":/game/C9.bmp", 44, 60, green},
    {":/game/C10.bmp", 60, 60, green},
    {":/game/C11.bmp", 60, 60, green},
    {":/game/QUITTER.bmp", 31, 31, green},
    {":/game/POUBELLE.bmp", 32, 32, magenta},
    {":/game/S_3.bmp", 64, 64, std::nullopt},
    {":/game/S_4.bmp", 64, 64, std::nullopt},
    {":/game/S_5.bmp", 64, 64, std::nullopt},
    {":/game/S_6.bmp", 64, 64, std::nullopt},
    {":/game/S_7.bmp", 64, 64, std::nullopt},
    {":/game/S_8.bmp", 64, 64, std::nullopt},
    {":/game/Spirale.bmp", 128, 128, std::nullopt},
    {":/game/Etoiles.bmp", 128, 128, std::nullopt},
    {":/game/Coffre1.bmp", 128, 128, std::nullopt},
    {":/game/Coffre2.bmp", 128, 128, std::nullopt},
};

// Each pixel's alpha is forced to opaque before comparing, so a pixel with the right RGB but a
// different alpha still counts as matching the opaque constants above.
int countNot(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) | 0xff000000u) != colour;
    return n;
}

// Loads exactly six images by filling %1 with first through first+5. For example, first = 3 gives
// S_3 to S_8. A file that fails to load stays in the series as a null image rather than being
// skipped.
std::vector<QImage> load(const QString& pattern, int first)
{
    std::vector<QImage> series;
    for (int i = first; i < first + 6; ++i)
        series.emplace_back(pattern.arg(i));
    return series;
}

TEST(GameResources, EveryPictureLoadsAtItsSizeOnItsTransparentColour)
{
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path);
        const QImage img(QString::fromLatin1(p.path));
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), p.width);
        EXPECT_EQ(img.height(), p.height);
        if (p.transparent) {
            // The background shows at the corner, and something is drawn on it.
            EXPECT_EQ(img.pixel(0, 0) | 0xff000000u, *p.transparent);
            // For a 60x60 picture, 3600 / 8 = 450, so more than 450 pixels must differ from the
            // background.
            EXPECT_GT(countNot(img, *p.transparent), img.width() * img.height() / 8);
        }
    }
}

TEST(GameResources, ParchmentIsPlainWhereTheMapErasesLines)
{
    // Erasing an open partition copies the strip (5,5)-(24,7) onto any line of the grid
    // (20..220 with one pixel either side): a patch would show wherever it differs.
    const QImage img(QStringLiteral(":/game/PARCHEMIN.bmp"));
    ASSERT_FALSE(img.isNull());
    const QRgb plain = img.pixel(5, 5);
    int different = 0;
    // The bounds cover every grid line from 20 to 220, plus one pixel on either side, and the
    // (5,5) source strip itself. Unlike countNot, alpha is compared here too.
    for (int y = 5; y <= 221; ++y)
        for (int x = 5; x <= 221; ++x)
            different += img.pixel(x, y) != plain;
    EXPECT_EQ(different, 0);
    // Black grid lines must stand out on it.
    EXPECT_GT(qGray(plain), 160);
}

TEST(GameResources, KeysAndLockSignsShowTheSixKeyColoursInOrder)
{
    const std::vector<int> inOrder{0, 1, 2, 3, 4, 5};
    // Both series are read against the green background, and each must yield the colour indices in
    // the same order.
    EXPECT_EQ(testsupport::keyColours(load(QStringLiteral(":/game/C%1.bmp"), 1), green), inOrder);
    EXPECT_EQ(testsupport::keyColours(load(QStringLiteral(":/game/S_%1.bmp"), 3), green), inOrder);
}

} // namespace
