#pragma once

#include <QFont>
#include <QString>

namespace widgets {

// Maps the forms' "MS Sans Serif" and "Arial" onto installed metric-compatible
// free fonts. Call once after the application object exists.
void installFontSubstitutions();

// A form's font as the forms give it: a family, a size in pixels, bold or not.
QFont police(const QString& famille, int pixels, bool gras = false);

} // namespace widgets
