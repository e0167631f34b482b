#include "widgets/picture.h"

#include "level/error.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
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

[[noreturn]] void cannotOpen(const QString& fileName, int error)
{
    throw torvane::Error(QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(QFileInfo(fileName).absoluteFilePath(),
                                  QString::fromLocal8Bit(std::strerror(error))));
}

// Reads the whole file; a folder or an unreadable file fails as a missing one
// does, with the system's reason.
QByteArray readFile(const QString& fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        cannotOpen(fileName, errno);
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

QImage readWithQt(const QByteArray& bytes, const char* format, const char* what)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw torvane::Error(QStringLiteral("%1 image is not valid (%2)")
                                 .arg(QLatin1StringView(what), reader.errorString()));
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

// Warnings are ignored, as viewers do, except a premature end: a truncated
// file is an error, not a half-grey picture.
void jpegEmitMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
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

QImage chargeImage(const QString& fileName)
{
    const QString extension = extensionOf(fileName);
    Format format;
    if (!formatOf(extension, format))
        throw torvane::Error(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    const QByteArray bytes = readFile(fileName);
    switch (format) {
    case Format::Bmp:
        return readWithQt(bytes, "bmp", "Bitmap");
    case Format::Ico:
        return readWithQt(bytes, "ico", "Icon");
    case Format::Gif:
        return readWithQt(bytes, "gif", "GIF");
    case Format::Jpeg:
        return readJpeg(bytes);
    case Format::Metafile:
        break;
    }
    throw torvane::Error(
        QStringLiteral("Cannot show \"%1\": Windows metafile pictures (.%2) are not supported")
            .arg(QFileInfo(fileName).fileName(), extension));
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
