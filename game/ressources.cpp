#include "game/ressources.h"

#include "level/error.h"

namespace game {

QImage imageRessource(const QString& nom)
{
    QImage image(QStringLiteral(":/game/%1.bmp").arg(nom));
    if (image.isNull())
        throw torvane::Error(QStringLiteral("Resource %1 not found").arg(nom));
    return image;
}

QPixmap pixmapRessource(const QString& nom)
{
    return QPixmap::fromImage(imageRessource(nom));
}

} // namespace game
