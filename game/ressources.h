#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace game {

// A bitmap of the program's own resources by its name ("CASEVIDE", "C3"...).
// Throws torvane::Error when the program lacks it.
QImage imageRessource(const QString& nom);
QPixmap pixmapRessource(const QString& nom);
// The same with its background colour left transparent: pure green, as the
// game draws its inventory pictures, unless told otherwise.
QPixmap pixmapTransparente(const QString& nom, QRgb fond = qRgb(0, 255, 0));

} // namespace game
