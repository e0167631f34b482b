/*
 * Holds the font set-up helpers: substitution lists for two form families, a thread that starts
 * fontconfig early and is joined by wait() or the destructor, and a QFont builder.
 */
#include "widgets/fonts.h"

#include <QFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace widgets {

void installFontSubstitutions()
{
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
}

FontconfigWarmUp::FontconfigWarmUp() : mWorker([] { FcInit(); }) {}

FontconfigWarmUp::~FontconfigWarmUp() { wait(); }

void FontconfigWarmUp::wait()
{
    // This check lets wait() run before the destructor without joining twice.
    if (mWorker.joinable())
        mWorker.join();
}

QFont police(const QString& famille, int pixels, bool gras)
{
    QFont f(famille);
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

} // namespace widgets
