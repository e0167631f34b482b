#pragma once

#include <QByteArrayView>

namespace level {

// Reads an integer the way the level files expect, never failing: leading
// blanks are skipped, then an optional "-" or "+", then an optional hex prefix
// ("$", "x", "X", "0x", "0X"), then digits. At the first character that does
// not belong to the number the conversion stops and keeps the digits read so
// far without their sign ("-12abc" gives 12); the sign counts only when the
// whole text converted ("-7" gives -7). Empty or digitless text gives 0.
// Values beyond the int range saturate to INT_MAX / INT_MIN, so text of any
// length converts without overflow.
int strToIntLenient(QByteArrayView texte);

} // namespace level
