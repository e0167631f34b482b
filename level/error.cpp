/*
 * Turns an errno code into a fixed English message, several codes sharing one text; any code not
 * listed gives "I/O error" followed by its number.
 */
#include "level/error.h"

#include <cerrno>

namespace torvane {

QString messageSysteme(int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("File not found");
    case EACCES:
    case EPERM:
    // A directory counts as denied access, as scanneFichier also reports.
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return QStringLiteral("File access denied");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Disk full");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case ENAMETOOLONG:
    case EILSEQ:
        return QStringLiteral("Invalid filename");
    default:
        return QStringLiteral("I/O error %1").arg(code);
    }
}

} // namespace torvane
