#include "level/cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace torvane {

QString fromCp1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Encode one code point at a time so each unencodable one maps to a single "?".
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString part = text.mid(i, n);
        // A fresh encoder each time: one that met an error keeps failing.
        QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray enc = encoder.encode(part);
        if (encoder.hasError() || enc.isEmpty()) {
            out.append('?');
        } else {
            out.append(enc);
        }
        i += n;
    }
    return out;
}

} // namespace torvane
