/*
 * Checks Windows-1252 conversion both ways: text in the code page becomes one byte per character
 * and reads back unchanged, characters outside it become one question mark each, and the byte
 * values kept in the last test survive a read and a write unchanged.
 */
#include <gtest/gtest.h>

#include "level/cp1252.h"

using torvane::fromCp1252;
using torvane::toCp1252;

TEST(Cp1252, FrenchLettersAreSingleBytes)
{
    const QString text = QStringLiteral("Fl\u00eache \u00e9t\u00e9 \u0153uvre \u20ac");
    const QByteArray bytes = toCp1252(text);
    EXPECT_EQ(bytes, QByteArray("Fl\xea" "che \xe9t\xe9 \x9cuvre \x80"));
    EXPECT_EQ(fromCp1252(bytes), text);
}

TEST(Cp1252, CharacterOutsideTheCodePageBecomesQuestionMark)
{
    // A Greek letter and an emoji (two UTF-16 units) each become one "?".
    EXPECT_EQ(toCp1252(QStringLiteral("a\u03b1b\U0001F600c")), QByteArray("a?b?c"));
}

TEST(Cp1252, EveryByteReadsBackUnchanged)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x81 && b != 0x8d && b != 0x8f && b != 0x90 && b != 0x9d)
            all.append(char(b));
    // Reading first and writing back must give every listed byte again, in order.
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}
