#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/error.h"
#include "support/casename.h"
#include "support/workdir.h"
#include "widgets/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <sys/stat.h>

using testsupport::WorkDir;
using widgets::chargeImage;

namespace {

std::string errorOf(const QString& fileName)
{
    try {
        chargeImage(fileName);
    } catch (const torvane::Error& e) {
        return e.message().toStdString();
    }
    return "<no error>";
}

// The open error for `name` in `dir`, with the platform's reason.
std::string openError(const WorkDir& dir, const QString& name, const char* reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(dir.file(name), QLatin1String(reason)).toStdString();
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

struct Decoded {
    const char* fixture;
    const char* as; // name given to the loader: checks the extension's case too
    int width, height;
    QPoint at;
    QRgb colour;
    int tolerance; // JPEG is lossy
};

// GoogleTest names each row by this, not by its bytes.
void PrintTo(const Decoded& d, std::ostream* os)
{
    *os << d.fixture << " as " << d.as;
}

class PictureFormats : public testing::TestWithParam<Decoded> {};

} // namespace

TEST_P(PictureFormats, DecodesSizeAndPixel)
{
    const Decoded& c = GetParam();
    WorkDir dir;
    const QString path = dir.copyFixture(QStringLiteral("widgets/") + QLatin1StringView(c.fixture),
                                         QLatin1StringView(c.as));
    const QImage image = chargeImage(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    const QRgb got = image.pixel(c.at);
    EXPECT_TRUE(near(got, c.colour, c.tolerance))
        << std::hex << "got " << got << " want " << c.colour;
}

INSTANTIATE_TEST_SUITE_P(
    Registry, PictureFormats,
    testing::Values(
        Decoded{"rgb.bmp", "a.bmp", 3, 2, {2, 1}, qRgb(10, 20, 30), 0},
        Decoded{"rgb.bmp", "A.BMP", 3, 2, {0, 0}, qRgb(255, 0, 0), 0},
        Decoded{"rgb.ico", "a.ico", 3, 2, {1, 0}, qRgb(0, 255, 0), 0},
        // the second frame is magenta: only the first may show
        Decoded{"rgb.gif", "a.Gif", 3, 2, {2, 0}, qRgb(0, 0, 255), 0},
        Decoded{"rgb.gif", "b.gif", 3, 2, {2, 1}, qRgb(10, 20, 30), 0},
        Decoded{"rgb.jpg", "a.jpg", 16, 8, {2, 3}, qRgb(255, 0, 0), 8},
        Decoded{"rgb.jpg", "a.JPEG", 16, 8, {13, 3}, qRgb(0, 0, 255), 8},
        Decoded{"gray.jpg", "g.jpg", 8, 8, {4, 4}, qRgb(128, 128, 128), 2},
        Decoded{"cmyk.jpg", "c.jpg", 8, 8, {4, 4}, qRgb(255, 0, 0), 8}),
    [](const testing::TestParamInfo<Decoded>& info) {
        return testsupport::caseName(std::string(info.param.fixture) + "_as_" + info.param.as);
    });

TEST(PictureErrors, UnknownExtensionNamesItBeforeLookingForTheFile)
{
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"photo.png", "Unknown picture file extension (.png)"},
        {"photo.PNG", "Unknown picture file extension (.PNG)"},
        {"photo", "Unknown picture file extension (.)"},
        {"photo.", "Unknown picture file extension (.)"},
        {"dossier.bmp/photo", "Unknown picture file extension (.)"},
    };
    WorkDir dir;
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(QLatin1StringView(c.name)), c.message) << c.name;
}

TEST(PictureErrors, MissingOrUnreadableFileGivesTheOpenError)
{
    WorkDir dir;
    EXPECT_EQ(errorOf(QStringLiteral("absent.jpg")),
              openError(dir, QStringLiteral("absent.jpg"), "File not found"));
    QDir(dir.path()).mkdir(QStringLiteral("dossier.bmp"));
    EXPECT_EQ(errorOf(QStringLiteral("dossier.bmp")),
              openError(dir, QStringLiteral("dossier.bmp"), "File access denied"));
    // A pipe would block, or pour bytes for ever: no picture file either.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("tuyau.jpg"))).constData(), 0600), 0);
    EXPECT_EQ(errorOf(QStringLiteral("tuyau.jpg")),
              openError(dir, QStringLiteral("tuyau.jpg"), "File access denied"));
}

// Names in a level ignore case: the file is found whatever its spelling, and
// a missing one is named as the level wrote it.
TEST(PictureErrors, FoundWhateverTheCaseOfItsName)
{
    WorkDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Sous"));
    dir.copyFixture(QStringLiteral("widgets/rgb.bmp"), QStringLiteral("Sous/Rgb.Bmp"));
    EXPECT_EQ(chargeImage(QStringLiteral("SOUS\\RGB.BMP")).size(), QSize(3, 2));
    EXPECT_EQ(chargeImage(QStringLiteral("sous/rgb.bmp")).size(), QSize(3, 2));
    EXPECT_EQ(errorOf(QStringLiteral("SOUS/ABSENT.BMP")),
              openError(dir, QStringLiteral("SOUS/ABSENT.BMP"), "File not found"));
}

TEST(PictureErrors, BadContentGivesTheDecodersMessage)
{
    WorkDir dir;
    const QByteArray jpeg = testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/rgb.jpg")));
    const QByteArray bmp = testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/rgb.bmp")));
    const QByteArray gif = testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/rgb.gif")));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"cut.jpg", jpeg.left(jpeg.size() / 2), "Premature end of JPEG file"},
        {"header.jpg", jpeg.left(20), "Premature end of JPEG file"},
        {"empty.jpg", QByteArray(), "Empty input file"},
        {"text.jpg", QByteArray("hello"), "Not a JPEG file: starts with 0x68 0x65"},
        {"cut.bmp", bmp.left(30), "Bitmap image is not valid"},
        {"rows.bmp", bmp.left(bmp.size() - 4), "Bitmap image is not valid (premature end of file)"},
        {"frame.gif", gif.left(60), "GIF image is not valid (premature end of file)"},
        {"text.bmp", QByteArray("BMgarbage"), "Bitmap image is not valid"},
        {"cut.gif", gif.left(16), "GIF image is not valid"},
        {"text.gif", QByteArray("GIF89a"), "GIF image is not valid"},
        {"text.ico", QByteArray("nothing"), "Icon image is not valid"},
    };
    for (const auto& c : cases) {
        dir.write(QLatin1StringView(c.name), c.bytes);
        EXPECT_THAT(errorOf(QLatin1StringView(c.name)), testing::StartsWith(c.message)) << c.name;
        // A level names several pictures: the message tells which one.
        EXPECT_THAT(errorOf(QLatin1StringView(c.name)),
                    testing::EndsWith(": \"" + std::string(c.name) + "\""));
    }
}

TEST(PictureErrors, MetafilesAreKnownButNotDecoded)
{
    WorkDir dir;
    dir.write(QStringLiteral("plan.wmf"), QByteArray("\xd7\xcd\xc6\x9a", 4));
    dir.write(QStringLiteral("plan.EMF"), QByteArray("\x01\0\0\0", 4));
    EXPECT_EQ(errorOf(QStringLiteral("plan.wmf")),
              "Cannot show \"plan.wmf\": Windows metafile pictures (.wmf) are not supported");
    EXPECT_THAT(errorOf(QStringLiteral("plan.EMF")), testing::HasSubstr("(.EMF) are not supported"));
    // The registry knows them: a missing metafile is a missing file.
    EXPECT_THAT(errorOf(QStringLiteral("absent.emf")), testing::StartsWith("Cannot open file"));
}

namespace {

QByteArray fixtureBytes(const char* name)
{
    return testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/") + QLatin1StringView(name)));
}

// A JPEG's frame size replaced, the rest of the file kept: its data then
// ends long before the rows the header claims.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    for (qsizetype at = 2; at + 9 < jpeg.size() && std::uint8_t(jpeg[at]) == 0xFF;) {
        const std::uint8_t marker = std::uint8_t(jpeg[at + 1]);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            jpeg[at + 5] = char(height >> 8);
            jpeg[at + 6] = char(height);
            jpeg[at + 7] = char(width >> 8);
            jpeg[at + 8] = char(width);
            return jpeg;
        }
        at += 2 + ((std::uint8_t(jpeg[at + 2]) << 8) | std::uint8_t(jpeg[at + 3]));
    }
    ADD_FAILURE() << "no frame marker";
    return jpeg;
}

// Where the entropy-coded data of a JPEG's first scan starts.
qsizetype scanData(const QByteArray& jpeg)
{
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    return sos + 2 + ((std::uint8_t(jpeg[sos + 2]) << 8) | std::uint8_t(jpeg[sos + 3]));
}

void le(QByteArray& b, std::uint32_t v, int size)
{
    for (int i = 0; i < size; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

// A BMP of 24 bits a pixel whose header claims this size over 16 bytes of rows.
QByteArray bmpOfSize(std::int32_t width, std::int32_t height)
{
    QByteArray b("BM");
    le(b, 54 + 16, 4);
    le(b, 0, 4);
    le(b, 54, 4);
    le(b, 40, 4);
    le(b, std::uint32_t(width), 4);
    le(b, std::uint32_t(height), 4);
    le(b, 1, 2);
    le(b, 24, 2);
    b += QByteArray(24, '\0');
    return b + QByteArray(16, '\x7f');
}

// The same with the old 12-byte header of 16-bit sizes.
QByteArray coreBmpOfSize(std::uint16_t width, std::uint16_t height)
{
    QByteArray b("BM");
    le(b, 26 + 16, 4);
    le(b, 0, 4);
    le(b, 26, 4);
    le(b, 12, 4);
    le(b, width, 2);
    le(b, height, 2);
    le(b, 1, 2);
    le(b, 24, 2);
    return b + QByteArray(16, '\x7f');
}

// A GIF of a screen and one two-colour picture of the sizes given.
QByteArray gifOfSize(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t width,
                     std::uint16_t height)
{
    QByteArray b("GIF89a");
    le(b, screenWidth, 2);
    le(b, screenHeight, 2);
    b += QByteArray("\x80\0\0", 3);
    b += QByteArray("\0\0\0\xff\xff\xff", 6);
    b += '\x2C';
    le(b, 0, 4);
    le(b, width, 2);
    le(b, height, 2);
    b += QByteArray("\0\x02\x02\x4C\x01\0\x3B", 7);
    return b;
}

// An icon whose one picture's header claims 40000 x 40000 pixels.
QByteArray hugeIcon()
{
    QByteArray b;
    le(b, 0, 2);
    le(b, 1, 2);
    le(b, 1, 2);
    b += QByteArray("\0\0\0\0", 4); // 256 x 256, no palette
    le(b, 1, 2);
    le(b, 32, 2);
    le(b, 40 + 16, 4);
    le(b, 22, 4);
    le(b, 40, 4);
    le(b, 40000, 4);
    le(b, 80000, 4); // twice the height: picture and mask
    le(b, 1, 2);
    le(b, 32, 2);
    b += QByteArray(24, '\0');
    return b + QByteArray(16, '\x7f');
}

// A real JPEG of one grey level, as large as asked and yet small.
QByteArray uniformJpeg(int width, int height)
{
    jpeg_compress_struct c;
    jpeg_error_mgr errors;
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width), 90);
    JSAMPROW rows[1] = {row.data()};
    while (c.next_scanline < c.image_height)
        jpeg_write_scanlines(&c, rows, 1);
    jpeg_finish_compress(&c);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

} // namespace

// A header may claim any size. Past Qt's allocation limit (128 MB at 32 bits
// a pixel: 5792 x 5792 fits, 5793 x 5793 does not) the picture fails before
// anything is allocated, with the same message whatever its format; under it
// the decoder goes on and finds the data missing, and says so at once rather
// than decoding grey rows.
TEST(PictureSizes, DeclaredSizeBeyondTheLimitFailsAtOnce)
{
    ASSERT_EQ(QImageReader::allocationLimit(), 128);
    const QByteArray photo = fixtureBytes("rgb.jpg");
    const QByteArray progressive = fixtureBytes("progressive.jpg");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"photo.jpg", withFrameSize(photo, 40000, 40000), "JPEG image is too large (40000 x 40000 pixels)"},
        {"progressive.jpg", withFrameSize(progressive, 30000, 30000),
         "JPEG image is too large (30000 x 30000 pixels)"},
        {"max.jpg", withFrameSize(photo, 65500, 65500), "JPEG image is too large (65500 x 65500 pixels)"},
        {"over.jpg", withFrameSize(photo, 5793, 5793), "JPEG image is too large (5793 x 5793 pixels)"},
        {"wide.jpg", withFrameSize(photo, 65500, 513), "JPEG image is too large (65500 x 513 pixels)"},
        {"under.jpg", withFrameSize(photo, 5792, 5792), "Corrupt JPEG data: premature end of data segment"},
        {"wideunder.jpg", withFrameSize(photo, 65500, 512), "Corrupt JPEG data: premature end of data segment"},
        {"under.progressive.jpg", withFrameSize(progressive, 5792, 5792), "Corrupt JPEG data: premature end of data segment"},
        {"huge.bmp", bmpOfSize(40000, 40000), "Bitmap image is too large (40000 x 40000 pixels)"},
        {"topdown.bmp", bmpOfSize(40000, -40000), "Bitmap image is too large (40000 x 40000 pixels)"},
        {"core.bmp", coreBmpOfSize(65535, 65535), "Bitmap image is too large (65535 x 65535 pixels)"},
        {"under.bmp", bmpOfSize(5792, 5792), "Bitmap image is not valid (premature end of file)"},
        {"screen.gif", gifOfSize(65535, 65535, 8, 8), "GIF image is too large (65535 x 65535 pixels)"},
        {"frame.gif", gifOfSize(8, 8, 65535, 65535), "GIF image is too large (65535 x 65535 pixels)"},
        {"huge.ico", hugeIcon(), "Icon image is not valid"},
    };
    WorkDir dir;
    for (const auto& c : cases) {
        dir.write(QLatin1StringView(c.name), c.bytes);
        EXPECT_EQ(errorOf(QLatin1StringView(c.name)), std::string(c.message) + ": \"" + c.name + "\"");
    }
}

TEST(PictureSizes, RealPictureJustUnderTheLimitLoads)
{
    WorkDir dir;
    dir.write(QStringLiteral("grand.jpg"), uniformJpeg(5792, 5792));
    const QImage image = chargeImage(QStringLiteral("grand.jpg"));
    ASSERT_EQ(image.size(), QSize(5792, 5792));
    EXPECT_TRUE(near(image.pixel(5791, 5791), qRgb(90, 90, 90), 2));
}

// Data that ends early or is corrupt fails with the decoder's message rather
// than showing grey or garbled rows; bytes left over after the last scan
// touch no pixel and are let through, as viewers do.
TEST(PictureSizes, CutOrCorruptJpegFails)
{
    const QByteArray photo = fixtureBytes("rgb.jpg");
    const QByteArray progressive = fixtureBytes("progressive.jpg");
    const qsizetype middle = (scanData(photo) + photo.size() - 2) / 2;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message; // nullptr: decodes
    } cases[] = {
        {"cut.jpg", photo.left(middle), "Premature end of JPEG file"},
        {"cut.progressive.jpg", progressive.left(progressive.size() * 2 / 3), "Premature end of JPEG file"},
        {"restart.jpg", QByteArray(photo).insert(middle, "\xFF\xD0"), "Corrupt JPEG data"},
        {"lost.jpg", photo.left(middle) + photo.right(2), "Corrupt JPEG data: premature end of data segment"},
        {"trailing.jpg", QByteArray(photo).insert(photo.size() - 2, "xyz"), nullptr},
    };
    WorkDir dir;
    for (const auto& c : cases) {
        dir.write(QLatin1StringView(c.name), c.bytes);
        if (c.message)
            EXPECT_THAT(errorOf(QLatin1StringView(c.name)), testing::StartsWith(c.message)) << c.name;
        else
            EXPECT_EQ(errorOf(QLatin1StringView(c.name)), "<no error>") << c.name;
    }
}

// The programs' own pictures come through Qt's BMP reader alone: a BMP reads
// whole; anything else gives nothing, whatever its name says.
TEST(PictureBmp, OnlyBmpContentReads)
{
    WorkDir dir;
    const auto bytes = [](const char* f) {
        return testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/") + QLatin1StringView(f)));
    };
    const QByteArray bmp = bytes("rgb.bmp");
    const struct {
        const char* name;
        QByteArray bytes;
        bool reads;
    } cases[] = {
        {"rgb.bmp", bmp, true},
        {"rgb.png", bmp, true}, // the name's extension plays no part
        {"gif.bmp", bytes("rgb.gif"), false},
        {"jpeg.bmp", bytes("rgb.jpg"), false},
        {"ico.bmp", bytes("rgb.ico"), false},
        {"cut.bmp", bmp.left(30), false},
        {"empty.bmp", QByteArray(), false},
    };
    for (const auto& c : cases) {
        const QImage image = widgets::imageBmp(dir.write(QLatin1StringView(c.name), c.bytes));
        EXPECT_EQ(!image.isNull(), c.reads) << c.name;
        if (c.reads && !image.isNull()) {
            EXPECT_EQ(image.size(), QSize(3, 2)) << c.name;
            EXPECT_EQ(image.pixel(2, 1) & 0xffffff, qRgb(10, 20, 30) & 0xffffff) << c.name;
        }
    }
    EXPECT_TRUE(widgets::imageBmp(dir.file(QStringLiteral("absent.bmp"))).isNull());
}

// A file loaded again gives what its bytes now hold: the same picture for
// the same bytes, the new one when they changed though the name and the size
// stayed, the decoder's error when they no longer decode.
TEST(PictureReload, EachLoadGivesWhatTheFileNowHolds)
{
    const auto bmp = [](int grey) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(qRgb(grey, grey, grey));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    const QByteArray sombre = bmp(10), clair = bmp(200);
    ASSERT_EQ(sombre.size(), clair.size());
    struct Step {
        const char* name;
        QByteArray bytes;
        int grey; // -1: fails
    };
    const Step steps[] = {
        {"t.bmp", sombre, 10},
        {"t.bmp", clair, 200},
        {"t.bmp", sombre, 10},
        {"t.bmp", sombre.left(sombre.size() / 2), -1},
        {"t.bmp", clair, 200},
        {"u.bmp", clair, 200},
        {"t.gif", clair, -1}, // the same bytes, read as another format
    };
    WorkDir dir;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.grey));
        const QString path = dir.write(QLatin1String(s.name), s.bytes);
        if (s.grey < 0) {
            EXPECT_NE(errorOf(path), "<no error>");
            continue;
        }
        QImage image = chargeImage(path);
        ASSERT_EQ(image.size(), QSize(4, 4));
        EXPECT_EQ(image.pixel(3, 3), qRgb(s.grey, s.grey, s.grey));
        // What a caller paints on its picture is its own.
        image.setPixel(3, 3, qRgb(255, 0, 0));
        EXPECT_EQ(chargeImage(path).pixel(3, 3), qRgb(s.grey, s.grey, s.grey));
    }
}
