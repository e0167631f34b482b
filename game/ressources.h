#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace game {

// A bitmap of the program's own resources by its name ("CASEVIDE", "C3"...).
// Throws torvane::Error when the program lacks it.
QImage imageRessource(const QString& nom);
QPixmap pixmapRessource(const QString& nom);
// The same with its pure green background left transparent, as the game
// draws its inventory pictures.
QPixmap pixmapTransparente(const QString& nom);

} // namespace game
