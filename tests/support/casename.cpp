/*
 * Replaces each byte that is not an ASCII letter or digit with an underscore, so "a-b c" gives
 * "a_b_c".
 */
#include "support/casename.h"

namespace testsupport {

std::string caseName(std::string label)
{
    for (char& ch : label)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
            ch = '_';
    return label;
}

} // namespace testsupport
