#include "widgets/fonts.h"

#include <QFont>
#include <QStringList>

namespace widgets {

void installFontSubstitutions()
{
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
}

QFont police(const QString& famille, int pixels, bool gras)
{
    QFont f(famille);
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

} // namespace widgets
