#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/error.h"
#include "support/workdir.h"
#include "widgets/picture.h"

#include <QFile>

#include <cctype>
#include <cstdlib>
#include <string>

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
        std::string name = std::string(info.param.fixture) + "_as_" + info.param.as;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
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
              QStringLiteral("Cannot open file \"%1\". No such file or directory")
                  .arg(dir.file(QStringLiteral("absent.jpg")))
                  .toStdString());
    QDir(dir.path()).mkdir(QStringLiteral("dossier.bmp"));
    EXPECT_EQ(errorOf(QStringLiteral("dossier.bmp")),
              QStringLiteral("Cannot open file \"%1\". Is a directory")
                  .arg(dir.file(QStringLiteral("dossier.bmp")))
                  .toStdString());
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
