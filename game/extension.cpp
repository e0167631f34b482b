/*
 * Takes a file name's extension, lower-cased, and tests it against an extension list by substring.
 */
#include "game/extension.h"

#include <algorithm>

namespace game {

QByteArray extension(const QByteArray& nom)
{
    const qsizetype point = nom.lastIndexOf('.');
    const qsizetype dossier = std::max(nom.lastIndexOf('\\'), nom.lastIndexOf('/'));
    // A dot before the last separator is part of a folder name: "a.b/c" gives empty.
    if (point < 0 || point < dossier)
        return {};
    QByteArray ext = nom.mid(point);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return ext;
}

bool extensionDans(const QByteArray& nom, const char* liste)
{
    const QByteArray ext = extension(nom);
    return !ext.isEmpty() && QByteArray(liste).contains(ext);
}

} // namespace game
