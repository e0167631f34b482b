#pragma once

#include <QImage>
#include <QString>

namespace widgets {

// Loads a picture file, the decoder chosen by the file's extension as the
// class library's picture registry does: bmp, ico, gif (first frame) through
// Qt's readers, jpg/jpeg through libjpeg. Throws torvane::Error with the class
// library's message on an unknown extension, a missing or unreadable file, or
// bad content; never aborts the process.
QImage chargeImage(const QString& fileName);

} // namespace widgets
