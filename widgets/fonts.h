#pragma once

namespace widgets {

// Maps the forms' "MS Sans Serif" and "Arial" onto installed metric-compatible
// free fonts. Call once after the application object exists.
void installFontSubstitutions();

} // namespace widgets
