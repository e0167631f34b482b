/*
 * Checks widgets::imageOfFrame, which turns a QVideoFrame into a QImage. Each parameterised row
 * writes a red and blue frame in one pixel layout through a Put that knows where that layout keeps
 * its samples, then compares every converted pixel; other tests cover the viewport, mirroring and
 * frames with no picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <cstdlib>
#include <functional>

#include "support/casename.h"
#include "widgets/videoimage.h"

using widgets::imageOfFrame;
using F = QVideoFrameFormat;

namespace {

struct Yuv {
    int y, u, v;
};

// Writes one pixel's samples into a mapped frame, as its format lays them out.
using Put = std::function<void(QVideoFrame&, int x, int y, Yuv)>;

// Row y at the plane's stride plus x steps of step bytes, so step is the size of one sample group:
// 1 for a byte, 2 for a 16-bit sample or byte pair, 4 for a pixel pair or 16-bit chroma pair.
uchar* at(QVideoFrame& f, int plane, int x, int y, int step)
{
    return f.bits(plane) + y * f.bytesPerLine(plane) + x * step;
}

// Widens an 8-bit value to a 16-bit little-endian sample: 240 becomes 0xF000 with highBits and 960
// (0x03C0) without, the bits at the top or the bottom of the word.
void put16(uchar* p, int value8, bool highBits)
{
    const int v = highBits ? value8 << 8 : value8 << 2;
    p[0] = uchar(v & 0xff);
    p[1] = uchar(v >> 8);
}

// Chroma planes hold half-width samples; sy 1 also halves the rows (4:2:0), 0 keeps one chroma row
// per luma row (4:2:2); the plane numbers let YV12 swap U and V.
Put planar(int uPlane, int vPlane, int sy)
{
    return [=](QVideoFrame& f, int x, int y, Yuv c) {
        *at(f, 0, x, y, 1) = uchar(c.y);
        *at(f, uPlane, x / 2, y >> sy, 1) = uchar(c.u);
        *at(f, vPlane, x / 2, y >> sy, 1) = uchar(c.v);
    };
}

// Plane 1 holds one interleaved chroma pair per 2 x 2 block; the offsets put U first (NV12) or V
// first (NV21).
Put semiPlanar(int uOffset, int vOffset)
{
    return [=](QVideoFrame& f, int x, int y, Yuv c) {
        *at(f, 0, x, y, 1) = uchar(c.y);
        at(f, 1, x / 2, y / 2, 2)[uOffset] = uchar(c.u);
        at(f, 1, x / 2, y / 2, 2)[vOffset] = uchar(c.v);
    };
}

// Four bytes carry two pixels that share U and V; YUYV's order Y0 U Y1 V gives offsets 0, 1, 3,
// and the second pixel's Y sits two bytes after the first.
Put packed(int yOffset, int uOffset, int vOffset)
{
    return [=](QVideoFrame& f, int x, int y, Yuv c) {
        uchar* pair = at(f, 0, x / 2, y, 4);
        pair[yOffset + 2 * (x % 2)] = uchar(c.y);
        pair[uOffset] = uchar(c.u);
        pair[vOffset] = uchar(c.v);
    };
}

struct Case {
    const char* name;
    F::PixelFormat format;
    Put put;
    // Unless a row says otherwise, frames are BT.601 in video range.
    F::ColorSpace space = F::ColorSpace_BT601;
    F::ColorRange range = F::ColorRange_Video;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Red, then blue, in the frame's colour space and range.
Yuv red(const Case& c)
{
    // Fixed triples; the one BT.709 row is also the full-range one, so the BT.709 values serve
    // only that pairing.
    return c.space == F::ColorSpace_BT709 ? Yuv{54, 99, 255} : Yuv{81, 90, 240};
}
Yuv blue(const Case& c)
{
    return c.space == F::ColorSpace_BT709 ? Yuv{18, 255, 116} : Yuv{41, 240, 110};
}

bool near(QRgb got, QRgb want)
{
    // Allows 4 per channel either way, since the triples are rounded.
    return std::abs(qRed(got) - qRed(want)) <= 4 && std::abs(qGreen(got) - qGreen(want)) <= 4
        && std::abs(qBlue(got) - qBlue(want)) <= 4;
}

class VideoImage : public testing::TestWithParam<Case> {};

// A 4 x 2 frame, red on its left half and blue on its right: a swapped
// plane, chroma pair or sample offset turns the colours.
TEST_P(VideoImage, ShowsTheColoursOfEveryLayout)
{
    const Case& c = GetParam();
    F format(QSize(4, 2), c.format);
    format.setColorSpace(c.space);
    format.setColorRange(c.range);
    QVideoFrame frame(format);
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    // Both red columns share the left chroma block and both blue ones the right, so subsampling
    // never mixes the two colours.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            c.put(frame, x, y, x < 2 ? red(c) : blue(c));
    frame.unmap();

    const QImage image = imageOfFrame(frame);
    ASSERT_EQ(image.size(), QSize(4, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const QRgb want = x < 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
            EXPECT_TRUE(near(image.pixel(x, y), want))
                << x << "," << y << ": " << std::hex << image.pixel(x, y);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, VideoImage,
    testing::Values(
        Case{"YUV420P", F::Format_YUV420P, planar(1, 2, 1)},
        Case{"YV12", F::Format_YV12, planar(2, 1, 1)},
        Case{"YUV422P", F::Format_YUV422P, planar(1, 2, 0)},
        Case{"NV12", F::Format_NV12, semiPlanar(0, 1)},
        Case{"NV21", F::Format_NV21, semiPlanar(1, 0)},
        Case{"YUYV", F::Format_YUYV, packed(0, 1, 3)},
        Case{"UYVY", F::Format_UYVY, packed(1, 0, 2)},
        Case{"AYUV", F::Format_AYUV,
             [](QVideoFrame& f, int x, int y, Yuv c) {
                 uchar* p = at(f, 0, x, y, 4);
                 p[0] = 255, p[1] = uchar(c.y), p[2] = uchar(c.u), p[3] = uchar(c.v);
             }},
        Case{"P010", F::Format_P010,
             [](QVideoFrame& f, int x, int y, Yuv c) {
                 put16(at(f, 0, x, y, 2), c.y, true);
                 // A P010 chroma pair is two 16-bit samples, so it takes 4 bytes and V follows U
                 // at byte 2.
                 put16(at(f, 1, x / 2, y / 2, 4), c.u, true);
                 put16(at(f, 1, x / 2, y / 2, 4) + 2, c.v, true);
             }},
        Case{"YUV420P10", F::Format_YUV420P10,
             [](QVideoFrame& f, int x, int y, Yuv c) {
                 put16(at(f, 0, x, y, 2), c.y, false);
                 put16(at(f, 1, x / 2, y / 2, 2), c.u, false);
                 put16(at(f, 2, x / 2, y / 2, 2), c.v, false);
             }},
        Case{"BT709 full range", F::Format_YUV420P, planar(1, 2, 1), F::ColorSpace_BT709,
             F::ColorRange_Full},
        Case{"XRGB8888", F::Format_XRGB8888,
             [](QVideoFrame& f, int x, int y, Yuv c) {
                 uchar* p = at(f, 0, x, y, 4);
                 // These rows keep the default BT.601, where red's Y is 81; the bytes then go X,
                 // R, G, B.
                 const bool r = c.y == 81;
                 p[0] = 255, p[1] = r ? 255 : 0, p[2] = 0, p[3] = r ? 0 : 255;
             }},
        Case{"BGRA8888", F::Format_BGRA8888,
             [](QVideoFrame& f, int x, int y, Yuv c) {
                 uchar* p = at(f, 0, x, y, 4);
                 const bool r = c.y == 81;
                 p[0] = r ? 0 : 255, p[1] = 0, p[2] = r ? 255 : 0, p[3] = 255;
             }}),
    [](const auto& info) { return testsupport::caseName(info.param.name); });

// The frame's viewport is what shows; a mirrored frame shows turned over.
TEST(VideoImageOf, ViewportAndMirror)
{
    F format(QSize(4, 2), F::Format_Y8);
    format.setViewport(QRect(1, 0, 2, 2));
    QVideoFrame frame(format);
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            *at(frame, 0, x, y, 1) = uchar(50 * x + 10 * y);
    frame.unmap();

    QImage image = imageOfFrame(frame);
    ASSERT_EQ(image.size(), QSize(2, 2));
    // Each sample is 50x + 10y and the viewport starts at column 1: image (0,0) is source (1,0),
    // 50, and (1,1) is source (2,1), 110.
    EXPECT_EQ(image.pixel(0, 0), qRgb(50, 50, 50));
    EXPECT_EQ(image.pixel(1, 1), qRgb(110, 110, 110));

    frame.setMirrored(true);
    image = imageOfFrame(frame);
    // Mirroring flips left to right within the viewport: (0,0) now comes from source (2,0), 100,
    // and (1,1) from (1,1), 60.
    EXPECT_EQ(image.pixel(0, 0), qRgb(100, 100, 100));
    EXPECT_EQ(image.pixel(1, 1), qRgb(60, 60, 60));
}

TEST(VideoImageOf, FramesWithoutPicturesGiveNone)
{
    EXPECT_TRUE(imageOfFrame(QVideoFrame()).isNull());
    QVideoFrame jpeg(F(QSize(4, 2), F::Format_Jpeg));
    EXPECT_TRUE(imageOfFrame(jpeg).isNull());
}

} // namespace
