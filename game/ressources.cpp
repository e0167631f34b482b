/*
 * Loads named bitmaps from ":/game/NAME.bmp" in the program's resources and throws torvane::Error
 * when one is absent. pixmapTransparente converts the bitmap to ARGB32 and clears every pixel of
 * the background colour.
 */
#include "game/ressources.h"

#include "level/error.h"
#include "widgets/picture.h"

namespace game {

QImage imageRessource(const QString& nom)
{
    QImage image = widgets::imageBmp(QStringLiteral(":/game/%1.bmp").arg(nom));
    if (image.isNull())
        throw torvane::Error(QStringLiteral("Resource %1 not found").arg(nom));
    return image;
}

QPixmap pixmapRessource(const QString& nom)
{
    return QPixmap::fromImage(imageRessource(nom));
}

QPixmap pixmapTransparente(const QString& nom, QRgb fond)
{
    QImage image = imageRessource(nom).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((ligne[x] | 0xff000000u) == (fond | 0xff000000u))
                ligne[x] = 0;
    }
    return QPixmap::fromImage(image);
}

} // namespace game
