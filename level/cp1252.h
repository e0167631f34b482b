#pragma once

#include <QByteArray>
#include <QString>

namespace torvane {

// Level texts and file names are Windows-1252 bytes; these are the only two
// crossings between them and Qt's strings.
QString fromCp1252(const QByteArray& bytes);
// A character that Windows-1252 cannot hold becomes "?".
QByteArray toCp1252(const QString& text);

} // namespace torvane
