#include "widgets/picture.h"

#include "level/error.h"
#include "widgets/filelookup.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

namespace widgets {

namespace {

enum class Format { Bmp, Ico, Gif, Jpeg, Metafile };

// The registry's extensions, looked up without regard to case.
bool formatOf(const QString& extension, Format& format)
{
    const QString e = extension.toLower();
    if (e == u"bmp")
        format = Format::Bmp;
    else if (e == u"ico")
        format = Format::Ico;
    else if (e == u"gif")
        format = Format::Gif;
    else if (e == u"jpg" || e == u"jpeg")
        format = Format::Jpeg;
    else if (e == u"emf" || e == u"wmf")
        format = Format::Metafile;
    else
        return false;
    return true;
}

// The text after the last dot of the file's own name; empty without a dot.
QString extensionOf(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// The name as the level wrote it, made absolute.
[[noreturn]] void cannotOpen(const QString& fileName, int error)
{
    const QString written = QString(fileName).replace(u'\\', u'/');
    throw torvane::Error(QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(QFileInfo(written).absoluteFilePath(), torvane::messageSysteme(error)));
}

// Reads the whole file at `path`; a folder or an unreadable file fails as a
// missing one does, naming `fileName`, the name as given.
QByteArray readFile(const QString& path, const QString& fileName)
{
    // Not blocking on a pipe; a device or a pipe is no picture file and could
    // pour bytes for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        cannotOpen(fileName, errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        cannotOpen(fileName, S_ISDIR(status.st_mode) ? EISDIR : EACCES);
    }
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            cannotOpen(fileName, error);
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    return bytes;
}

// Little-endian fields of a header; 0 past the end.
std::uint32_t le(const QByteArray& b, qsizetype at, int size)
{
    std::uint32_t v = 0;
    for (int i = size; i-- > 0;)
        v = (v << 8) | (at + i < b.size() ? std::uint8_t(b[at + i]) : 0);
    return v;
}

// The most a decoded picture may take, at 32 bits a pixel: the limit of Qt's
// readers (in megabytes, 0 for none). A header may claim any size; checked
// before anything is allocated, a huge claim fails at once.
bool tooLarge(std::int64_t width, std::int64_t height)
{
    const std::int64_t limit = QImageReader::allocationLimit();
    return limit > 0 && width * height * 4 > limit * 1024 * 1024;
}

[[noreturn]] void throwTooLarge(const char* what, std::int64_t width, std::int64_t height)
{
    throw torvane::Error(QStringLiteral("%1 image is too large (%2 x %3 pixels)")
                             .arg(QLatin1StringView(what))
                             .arg(width)
                             .arg(height));
}

struct BmpHeader {
    std::uint32_t offset;
    std::int64_t width, height, bits, compression;
};

// The fields of a BMP's header that tell its size; nothing for a file that is
// no BMP these checks understand.
std::optional<BmpHeader> bmpHeader(const QByteArray& b)
{
    if (b.size() < 26 || !b.startsWith("BM"))
        return std::nullopt;
    BmpHeader h{le(b, 10, 4), 0, 0, 0, 0};
    const std::uint32_t size = le(b, 14, 4);
    if (size == 12) {
        h.width = le(b, 18, 2);
        h.height = le(b, 20, 2);
        h.bits = le(b, 24, 2);
    } else if (size >= 40) {
        h.width = std::int32_t(le(b, 18, 4));
        h.height = std::abs(std::int64_t(std::int32_t(le(b, 22, 4)))); // negative: top-down rows
        h.bits = le(b, 28, 2);
        h.compression = le(b, 30, 4);
    } else {
        return std::nullopt;
    }
    return h;
}

// Qt's readers show the rows or frames they got from a cut file and leave the
// rest blank: a cut file must fail as a cut JPEG does. Files these checks do
// not understand are left to the reader.
bool bmpCut(const QByteArray& b)
{
    const std::optional<BmpHeader> h = bmpHeader(b);
    // Uncompressed rows (BI_RGB, BI_BITFIELDS) only: their length is known.
    if (!h || (h->compression != 0 && h->compression != 3))
        return false;
    if (h->width <= 0 || h->height == 0 || h->bits == 0 || h->width > 65535 || h->height > 65535)
        return false;
    const std::int64_t row = (h->width * h->bits + 31) / 32 * 4;
    return std::int64_t(b.size()) < std::int64_t(h->offset) + row * h->height;
}

// The first picture of a GIF, the one shown, must be whole. `frame` gets the
// size its descriptor claims, when the file gets that far.
bool gifCut(const QByteArray& b, QSize& frame)
{
    if (b.size() < 13 || !(b.startsWith("GIF87a") || b.startsWith("GIF89a")))
        return false;
    qsizetype at = 13;
    const auto table = [&](std::uint8_t flags) {
        if (flags & 0x80)
            at += 3 * (qsizetype(1) << ((flags & 7) + 1));
    };
    // Sub-blocks up to their zero terminator; false when the file ends first.
    const auto blocks = [&] {
        while (at < b.size()) {
            const std::uint8_t n = std::uint8_t(b[at]);
            at += 1 + n;
            if (n == 0)
                return true;
        }
        return false;
    };
    table(std::uint8_t(b[10]));
    while (at < b.size()) {
        switch (std::uint8_t(b[at])) {
        case 0x21: // extension: label, then its sub-blocks
            at += 2;
            if (!blocks())
                return true;
            break;
        case 0x2C: // picture: descriptor, colours, code size, data
            if (at + 10 > b.size())
                return true;
            frame = QSize(int(le(b, at + 5, 2)), int(le(b, at + 7, 2)));
            table(std::uint8_t(b[at + 9]));
            at += 10 + 1;
            return at > b.size() || !blocks();
        default: // trailer or unknown: the reader decides
            return false;
        }
    }
    return true;
}

// The sizes a file claims, checked before Qt's reader allocates: the size its
// reader reports from the header, and what our own reading of a BMP header or
// of a GIF's first picture finds (Qt's reader reports none for a BMP it finds
// too large, and a GIF's picture may claim more than its screen).
void checkSize(const QByteArray& bytes, Format format, const QSize& gifFrame, const char* what,
               QImageReader& reader)
{
    const auto check = [what](std::int64_t width, std::int64_t height) {
        if (width > 0 && height > 0 && tooLarge(width, height))
            throwTooLarge(what, width, height);
    };
    if (format == Format::Bmp) {
        if (const std::optional<BmpHeader> h = bmpHeader(bytes))
            check(h->width, h->height);
    } else if (format == Format::Gif && bytes.size() >= 10) {
        check(le(bytes, 6, 2), le(bytes, 8, 2));
        check(gifFrame.width(), gifFrame.height());
    }
    const QSize declared = reader.size();
    check(declared.width(), declared.height());
}

QImage readWithQt(const QByteArray& bytes, Format format, const char* what)
{
    static constexpr const char* names[] = {"bmp", "ico", "gif"};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, names[int(format)]);
    reader.setDecideFormatFromContent(false);
    // Only the plugin of that format, if it is not Qt's own.
    reader.setAutoDetectImageFormat(false);
    QSize gifFrame;
    const bool cut = (format == Format::Bmp && bmpCut(bytes)) || (format == Format::Gif && gifCut(bytes, gifFrame));
    // A huge claim is told as such, though the file is cut too.
    checkSize(bytes, format, gifFrame, what, reader);
    if (cut)
        throw torvane::Error(
            QStringLiteral("%1 image is not valid (premature end of file)").arg(QLatin1StringView(what)));

    // The reader's own reason is left out: Qt gives it in the user's language.
    QImage image = reader.read();
    if (image.isNull())
        throw torvane::Error(QStringLiteral("%1 image is not valid").arg(QLatin1StringView(what)));
    return image;
}

// libjpeg's error manager: a fatal error jumps back to the decoding call with
// the decoder's message instead of ending the process.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

// A warning about the picture's data fails it: a cut or corrupt file would
// otherwise show grey or garbled rows. Warnings about its labels (an unknown
// JFIF revision or colour transform, a bad ICC profile) and bytes left over
// before a marker other than a restart marker, which lies inside a scan's
// data, touch no pixel. Trace messages (level 0 and up) are ignored.
void jpegEmitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_ADOBE_XFORM:
    case JWRN_JFIF_MAJOR:
    case JWRN_BOGUS_ICC:
        return;
    case JWRN_EXTRANEOUS_DATA: {
        const int marker = info->err->msg_parm.i[1];
        if (marker < 0xD0 || marker > 0xD7)
            return;
        break;
    }
    default:
        break;
    }
    jpegErrorExit(info);
}

inline QRgb cmykToRgb(int c, int m, int y, int k, bool inverted)
{
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// Decodes into `image`, which lives in the caller's frame so that no object
// with a destructor stands between setjmp and longjmp. Returns false with the
// decoder's message on failure.
bool decodeJpeg(const QByteArray& bytes, QImage& image, char* message)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegEmitMessage;
    if (setjmp(errors.back)) {
        std::strcpy(message, errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else if (info.jpeg_color_space == JCS_GRAYSCALE)
        info.out_color_space = JCS_GRAYSCALE;
    else
        info.out_color_space = JCS_RGB;
    // Before jpeg_start_decompress, which allocates a progressive file's
    // coefficients for the whole picture.
    jpeg_calc_output_dimensions(&info);
    if (tooLarge(info.output_width, info.output_height)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "JPEG image is too large (%u x %u pixels)",
                      info.output_width, info.output_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Not enough memory for a %ux%u picture",
                      info.output_width, info.output_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // From libjpeg's own pool, so that a jump out of the loop frees it too.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 1);
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(info.output_scanline)));
        jpeg_read_scanlines(&info, rows, 1);
        const JSAMPLE* in = rows[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            switch (info.out_color_space) {
            case JCS_GRAYSCALE:
                out[x] = qRgb(in[0], in[0], in[0]);
                in += 1;
                break;
            case JCS_CMYK:
                out[x] = cmykToRgb(in[0], in[1], in[2], in[3], inverted);
                in += 4;
                break;
            default:
                out[x] = qRgb(in[0], in[1], in[2]);
                in += 3;
                break;
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

QImage readJpeg(const QByteArray& bytes)
{
    QImage image;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeJpeg(bytes, image, message))
        throw torvane::Error(QString::fromLocal8Bit(message));
    return image;
}

} // namespace

namespace {

// The last pictures decoded, by the bytes of their file: a level change loads
// the same textures again, and the same bytes always decode to the same
// picture. Small files only, and a few of them.
class Decodees {
public:
    std::optional<QImage> trouve(Format format, const QByteArray& octets)
    {
        if (octets.size() > maxOctets)
            return std::nullopt;
        const QMutexLocker verrou(&mVerrou);
        const std::size_t empreinte = qHash(octets);
        for (std::size_t i = 0; i < mEntrees.size(); ++i) {
            const Entree& e = mEntrees[i];
            if (e.format == format && e.empreinte == empreinte && e.octets == octets) {
                // The most recent first.
                std::rotate(mEntrees.begin(), mEntrees.begin() + qsizetype(i),
                            mEntrees.begin() + qsizetype(i) + 1);
                return mEntrees.front().image;
            }
        }
        return std::nullopt;
    }

    void garde(Format format, const QByteArray& octets, const QImage& image)
    {
        if (octets.size() > maxOctets || image.isNull())
            return;
        const QMutexLocker verrou(&mVerrou);
        if (mEntrees.size() >= maxImages)
            mEntrees.pop_back();
        mEntrees.insert(mEntrees.begin(), {format, qHash(octets), octets, image});
    }

private:
    static constexpr qsizetype maxOctets = 256 * 1024;
    static constexpr std::size_t maxImages = 8;
    struct Entree {
        Format format;
        std::size_t empreinte;
        QByteArray octets;
        QImage image;
    };
    QMutex mVerrou;
    std::vector<Entree> mEntrees;
};

Decodees& decodees()
{
    static Decodees d;
    return d;
}

QImage decode(const QByteArray& bytes, Format format)
{
    switch (format) {
    case Format::Bmp:
        return readWithQt(bytes, format, "Bitmap");
    case Format::Ico:
        return readWithQt(bytes, format, "Icon");
    case Format::Gif:
        return readWithQt(bytes, format, "GIF");
    case Format::Jpeg:
        return readJpeg(bytes);
    case Format::Metafile:
        break;
    }
    return {};
}

} // namespace

QImage chargeImage(const QString& fileName)
{
    const QString extension = extensionOf(fileName);
    Format format;
    if (!formatOf(extension, format))
        throw torvane::Error(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    const QByteArray bytes = readFile(trouveFichier(fileName), fileName);
    try {
        if (format != Format::Metafile) {
            if (std::optional<QImage> deja = decodees().trouve(format, bytes))
                return *deja;
            QImage image = decode(bytes, format);
            decodees().garde(format, bytes, image);
            return image;
        }
    } catch (const torvane::Error& e) {
        // A level names several pictures: the message tells which one.
        throw torvane::Error(QStringLiteral("%1: \"%2\"").arg(e.message(), fileName));
    }
    throw torvane::Error(
        QStringLiteral("Cannot show \"%1\": Windows metafile pictures (.%2) are not supported")
            .arg(QFileInfo(fileName).fileName(), extension));
}

QImage imageBmp(const QString& path)
{
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString filtreImages()
{
    return QStringLiteral(
        "All (*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf"
        "|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|GIF Image (*.gif)|*.gif"
        "|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf"
        "|Metafiles (*.wmf)|*.wmf");
}

} // namespace widgets
