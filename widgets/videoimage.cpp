/*
 * Turns a decoded video frame into an RGB32 QImage for painting. imageOfFrame maps the frame
 * read-only through Mapped and picks a byte layout from its pixel format: rgbOf for packed
 * four-byte RGB, otherwise layoutOf for YUV or grey. It then checks that every plane holds the
 * rows that layout reads and converts pixel by pixel, YUV through a fixed-point Matrix built from
 * the frame's colour space and range. Once unmapped, the picture is cropped to the frame's
 * viewport, then mirrored and rotated as the frame asks. An unlisted format, a failed mapping, a
 * short plane or a failed allocation yields a null image.
 */
#include "widgets/videoimage.h"

#include <QTransform>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <optional>

namespace widgets {

namespace {

// Where one component of a pixel lies: the plane, the bytes from one sample
// to the next along a line, the byte offset of the first, and how many
// pixels share a sample across (1 << sx) and down (1 << sy).
struct Component {
    int plane = 0;
    int step = 1;
    int offset = 0;
    int sx = 0;
    int sy = 0;
};

// A YUV layout. Samples of two bytes are little-endian and shifted right by
// `shift` to give 8 bits.
struct Layout {
    Component y, u, v;
    // Bytes per sample, 1 or 2; both the size check and the sampling use it.
    int bytes = 1;
    // P010/P016 keep the top 8 bits with a shift of 8; 10-bit planar drops its two low bits with a
    // shift of 2.
    int shift = 0;
    // Only y is read; u and v keep their defaults and are never checked or sampled.
    bool grey = false;
};

// Where red, green and blue lie in a pixel of four bytes.
struct Rgb {
    // Byte offsets within the four-byte pixel, 0 to 3; alpha or padding takes the remaining byte.
    int r, g, b;
};

std::optional<Rgb> rgbOf(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888: return Rgb{1, 2, 3};
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888: return Rgb{2, 1, 0};
    case F::Format_ABGR8888:
    case F::Format_XBGR8888: return Rgb{3, 2, 1};
    case F::Format_RGBA8888:
    case F::Format_RGBX8888: return Rgb{0, 1, 2};
    default: return std::nullopt;
    }
}

std::optional<Layout> layoutOf(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    // Braces give plane, step, offset, sx, sy. YV12 swaps the u and v planes, NV12/NV21 interleave
    // them in plane 1, and YUYV/UYVY pack two pixels into four bytes of one plane.
    case F::Format_YUV420P: return Layout{{0, 1, 0}, {1, 1, 0, 1, 1}, {2, 1, 0, 1, 1}};
    case F::Format_YV12: return Layout{{0, 1, 0}, {2, 1, 0, 1, 1}, {1, 1, 0, 1, 1}};
    case F::Format_YUV422P: return Layout{{0, 1, 0}, {1, 1, 0, 1, 0}, {2, 1, 0, 1, 0}};
    case F::Format_NV12: return Layout{{0, 1, 0}, {1, 2, 0, 1, 1}, {1, 2, 1, 1, 1}};
    case F::Format_NV21: return Layout{{0, 1, 0}, {1, 2, 1, 1, 1}, {1, 2, 0, 1, 1}};
    case F::Format_YUYV: return Layout{{0, 2, 0}, {0, 4, 1, 1, 0}, {0, 4, 3, 1, 0}};
    case F::Format_UYVY: return Layout{{0, 2, 1}, {0, 4, 0, 1, 0}, {0, 4, 2, 1, 0}};
    case F::Format_AYUV:
    case F::Format_AYUV_Premultiplied: return Layout{{0, 4, 1}, {0, 4, 2}, {0, 4, 3}};
    case F::Format_P010:
    case F::Format_P016:
        return Layout{{0, 2, 0}, {1, 4, 0, 1, 1}, {1, 4, 2, 1, 1}, 2, 8};
    case F::Format_YUV420P10:
        return Layout{{0, 2, 0}, {1, 2, 0, 1, 1}, {2, 2, 0, 1, 1}, 2, 2};
    case F::Format_Y8: return Layout{{0, 1, 0}, {}, {}, 1, 0, true};
    case F::Format_Y16: return Layout{{0, 2, 0}, {}, {}, 2, 8, true};
    default: return std::nullopt;
    }
}

// YCbCr to RGB in 16.16 fixed point, from the colour space's luma weights
// and its range.
struct Matrix {
    int y, rv, gu, gv, bu, yOffset;

    static Matrix of(const QVideoFrameFormat& format)
    {
        // BT.601 weights for any colour space not named below.
        double kr = 0.299, kb = 0.114;
        switch (format.colorSpace()) {
        case QVideoFrameFormat::ColorSpace_BT709: kr = 0.2126, kb = 0.0722; break;
        case QVideoFrameFormat::ColorSpace_BT2020: kr = 0.2627, kb = 0.0593; break;
        default: break;
        }
        const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
        // Limited range puts luma between 16 and 235, so y = 235 gives (235 - 16) * 255/219 = 255;
        // chroma scales by 255/224.
        const double ys = full ? 1.0 : 255.0 / 219.0;
        const double cs = full ? 1.0 : 255.0 / 224.0;
        const double kg = 1.0 - kr - kb;
        // Rounds half away from zero into 16.16, so 1.0 becomes 65536.
        auto fixed = [](double v) { return int(v * 65536.0 + (v < 0 ? -0.5 : 0.5)); };
        return {fixed(ys),
                fixed(cs * 2 * (1 - kr)),
                fixed(-cs * 2 * kb * (1 - kb) / kg),
                fixed(-cs * 2 * kr * (1 - kr) / kg),
                fixed(cs * 2 * (1 - kb)),
                full ? 0 : 16};
    }
};

int clamp8(int v)
{
    // Adding 0x8000 rounds the 16.16 value to the nearest integer before the shift; results
    // outside 0 to 255 are clamped.
    return std::clamp((v + 0x8000) >> 16, 0, 255);
}

class Mapped {
public:
    // Maps once on construction; ok() tells whether bits() may be read.
    explicit Mapped(const QVideoFrame& frame) : mFrame(frame), mOk(mFrame.map(QVideoFrame::ReadOnly)) {}
    ~Mapped()
    {
        // Unmaps only what was mapped; copying is deleted so a mapping is undone once.
        if (mOk)
            mFrame.unmap();
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;

    bool ok() const { return mOk; }
    const QVideoFrame& frame() const { return mFrame; }

    // Whether `plane` holds `rows` lines of `rowBytes` bytes each.
    bool holds(int plane, int rows, qsizetype rowBytes) const
    {
        if (plane >= mFrame.planeCount() || mFrame.bits(plane) == nullptr)
            return false;
        const qsizetype line = mFrame.bytesPerLine(plane);
        // No rows need nothing. Otherwise each line must be at least rowBytes long and the last
        // row must end within the mapped bytes: 3 rows of 6 bytes at a stride of 8 need 2 * 8 + 6
        // = 22.
        return rows <= 0
            || (line >= rowBytes && (rows - 1) * line + rowBytes <= mFrame.mappedBytes(plane));
    }

private:
    QVideoFrame mFrame;
    bool mOk;
};

bool holds(const Mapped& m, const Component& c, const Layout& l, int w, int h)
{
    // Rounds the subsampled size up: a width of 5 with sx = 1 gives 3 columns, whose last sample
    // ends at (cols - 1) * step + offset + bytes.
    const int cols = (w + (1 << c.sx) - 1) >> c.sx;
    const int rows = (h + (1 << c.sy) - 1) >> c.sy;
    return m.holds(c.plane, rows, qsizetype(cols - 1) * c.step + c.offset + l.bytes);
}

QImage convertYuv(const Mapped& m, const Layout& l)
{
    const QVideoFrame& f = m.frame();
    const int w = f.width();
    const int h = f.height();
    // Each plane read is checked before any pointer into it is used, so the loops stay inside
    // mapped memory.
    if (!holds(m, l.y, l, w, h) || (!l.grey && (!holds(m, l.u, l, w, h) || !holds(m, l.v, l, w, h))))
        return {};

    const Matrix k = Matrix::of(f.surfaceFormat());
    auto sample = [&l](const uchar* line, const Component& c, int x) {
        const uchar* p = line + (x >> c.sx) * c.step + c.offset;
        // Two-byte samples are assembled little-endian before the shift.
        return l.bytes == 1 ? int(p[0]) : ((int(p[0]) | int(p[1]) << 8) >> l.shift);
    };
    auto line = [&f](const Component& c, int y) {
        return f.bits(c.plane) + qsizetype(y >> c.sy) * f.bytesPerLine(c.plane);
    };

    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* ly = line(l.y, y);
        if (l.grey) {
            for (int x = 0; x < w; ++x) {
                const int g = sample(ly, l.y, x);
                out[x] = qRgb(g, g, g);
            }
            continue;
        }
        const uchar* lu = line(l.u, y);
        const uchar* lv = line(l.v, y);
        for (int x = 0; x < w; ++x) {
            // The luma offset comes off before scaling and chroma is centred on 128; the products
            // stay in 16.16 until clamp8.
            const int yy = (sample(ly, l.y, x) - k.yOffset) * k.y;
            const int u = sample(lu, l.u, x) - 128;
            const int v = sample(lv, l.v, x) - 128;
            out[x] = qRgb(clamp8(yy + k.rv * v), clamp8(yy + k.gu * u + k.gv * v), clamp8(yy + k.bu * u));
        }
    }
    return image;
}

// Alpha is left out: a video frame covers what lies under it.
QImage convertRgb(const Mapped& m, const Rgb& at)
{
    const QVideoFrame& f = m.frame();
    const int w = f.width();
    const int h = f.height();
    // Plane 0 must hold h lines of four bytes per pixel.
    if (!m.holds(0, h, qsizetype(w) * 4))
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        const uchar* in = f.bits(0) + qsizetype(y) * f.bytesPerLine(0);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x, in += 4)
            out[x] = qRgb(in[at.r], in[at.g], in[at.b]);
    }
    return image;
}

} // namespace

QImage imageOfFrame(const QVideoFrame& frame)
{
    if (!frame.isValid() || frame.size().isEmpty())
        return {};
    // The block below ends Mapped's lifetime, so the frame is unmapped before cropping and
    // transforming.
    QImage image;
    {
        const Mapped m(frame);
        if (!m.ok())
            return {};
        const QVideoFrameFormat::PixelFormat pixels = frame.pixelFormat();
        if (const auto rgb = rgbOf(pixels))
            image = convertRgb(m, *rgb);
        else if (const auto layout = layoutOf(pixels))
            image = convertYuv(m, *layout);
    }
    if (image.isNull())
        return {};

    // The viewport is clipped to the picture; an empty viewport, or one covering all of it, leaves
    // the picture uncropped.
    const QRect viewport = frame.surfaceFormat().viewport() & image.rect();
    if (!viewport.isEmpty() && viewport != image.rect())
        image = image.copy(viewport);
    QTransform turn;
    if (frame.mirrored())
        turn.scale(-1, 1);
    if (frame.rotationAngle() != QVideoFrame::Rotation0)
        turn.rotate(int(frame.rotationAngle()));
    // Skipped when neither mirroring nor rotation applies, so an upright frame is returned as
    // converted.
    if (!turn.isIdentity())
        image = image.transformed(turn);
    return image;
}

} // namespace widgets
