/*
 * Converts level-file number text to int without ever failing, in one pass over sign, hex prefix
 * and digits, accumulating in 64 bits clamped so any digit run saturates.
 */
#include "level/entier.h"

#include <climits>
#include <cstdint>

namespace level {

namespace {

int chiffre(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // A letter above the base is no digit: in base 10 'a' gives 10, not below 10, so -1 ends the
    // scan.
    return v < base ? v : -1;
}

} // namespace

int strToIntLenient(QByteArrayView texte)
{
    const char* p = texte.data();
    const char* const fin = p + texte.size();

    while (p < fin && *p == ' ')
        ++p;
    bool negatif = false;
    if (p < fin && (*p == '-' || *p == '+'))
        negatif = *p++ == '-';
    int base = 10;
    if (p < fin && (*p == '$' || *p == 'x' || *p == 'X')) {
        base = 16;
        ++p;
    } else if (fin - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }

    // The magnitude is clamped just above INT_MAX + 1, which is enough to tell
    // every saturated case apart and keeps the arithmetic far from overflow.
    constexpr std::int64_t plafond = std::int64_t(INT_MAX) + 2;
    std::int64_t valeur = 0;
    for (; p < fin; ++p) {
        const int d = chiffre(*p, base);
        if (d < 0)
            break;
        valeur = valeur * base + d;
        if (valeur > plafond)
            valeur = plafond;
    }

    // The sign needs the whole non-empty text consumed: "-12abc" stops at 'a' and returns 12.
    const bool complet = p == fin && texte.size() > 0;
    if (negatif && complet)
        return valeur > std::int64_t(INT_MAX) + 1 ? INT_MIN : int(-valeur);
    // Results above INT_MAX, clamped ones included, saturate to INT_MAX.
    return valeur > INT_MAX ? INT_MAX : int(valeur);
}

} // namespace level
