#pragma once

#include <QByteArray>

namespace game {

// The lists a room's file names are sorted by: an extension belongs to a
// list when it occurs in the list's text as a substring, so one extension
// may belong to several (".mp" is both a sound and a video).
inline constexpr const char* extensionsImages = ".jpg.jpeg.gif.bmp";
inline constexpr const char* extensionsSons = ".wav.mp3.wma";
inline constexpr const char* extensionsVideos = ".avi.wmv.mpg.mpeg";

// The extension of a file name: from its last dot, dot included, with the
// letters A to Z lower-cased (other bytes stay as they are); empty when the
// name has no dot after its last folder separator ("\" or "/").
QByteArray extension(const QByteArray& nom);

// Whether the extension of `nom` occurs in `liste` (one of the lists above);
// an empty extension occurs nowhere.
bool extensionDans(const QByteArray& nom, const char* liste);

} // namespace game
