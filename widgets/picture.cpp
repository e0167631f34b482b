#include "widgets/picture.h"

#include "level/error.h"

namespace widgets {

QImage chargeImage(const QString& fileName)
{
    throw torvane::Error(QStringLiteral("Cannot open file \"%1\". Not built yet").arg(fileName));
}

} // namespace widgets
