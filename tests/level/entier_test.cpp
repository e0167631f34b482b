/*
 * Checks level::strToIntLenient against a table of texts and the ints they must give, with each
 * row run as its own case and named after its text. The rows pin the rules down. Only spaces may
 * lead. One sign may come first. "$", "0x", "0X", "x" or "X" switches to hex. Reading stops at the
 * first other character. Results saturate at INT_MIN or INT_MAX. The sign is kept only when the
 * digits run to the end of the text. Two more cases cover a megabyte of digits and a NUL inside
 * the view.
 */
#include <gtest/gtest.h>

#include "level/entier.h"

#include <cctype>
#include <climits>
#include <ostream>
#include <string>

namespace {

// One row of the table: the text handed to the reader and the int it must return.
struct CasEntier {
    const char* texte;
    int attendu;
};

// gtest finds this overload to print a row in failure messages, so a row shows as its text and
// expected value rather than as raw bytes.
void PrintTo(const CasEntier& c, std::ostream* os)
{
    *os << '"' << c.texte << "\" -> " << c.attendu;
}

// The text spelt with what a test name may hold ("moins7", "dollar1F", "Vide"),
// after its row number so that two spellings never clash.
std::string nomDuCas(const testing::TestParamInfo<CasEntier>& info)
{
    // The row index comes first, so rows whose spellings coincide still get distinct names; for
    // example, row 7, "-7 ", becomes "7_moins7Espace".
    std::string nom = std::to_string(info.index) + "_";
    const std::string texte = info.param.texte;
    if (texte.empty())
        nom += "Vide";
    // Only the first 24 characters are spelt, which keeps the 41-digit rows to a readable name;
    // the index already makes names unique.
    for (const char c : texte.substr(0, 24)) {
        // The cast keeps bytes above 0x7F from reaching isalnum as negative values, which it does
        // not accept.
        if (std::isalnum(static_cast<unsigned char>(c)))
            nom += c;
        else if (c == '-')
            nom += "moins";
        else if (c == '+')
            nom += "plus";
        else if (c == '$')
            nom += "dollar";
        else if (c == ' ')
            nom += "Espace";
        else if (c == '\t')
            nom += "Tab";
        else
            nom += "Signe";
    }
    return nom;
}

class StrToIntLenient : public testing::TestWithParam<CasEntier> {};

TEST_P(StrToIntLenient, ReadsTheNumber)
{
    // The text is streamed in quotes after a failure, so leading or trailing blanks in the input
    // are visible.
    EXPECT_EQ(level::strToIntLenient(GetParam().texte), GetParam().attendu) << '"' << GetParam().texte << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, StrToIntLenient, testing::Values(
    CasEntier{"0", 0},
    CasEntier{"42", 42},
    CasEntier{"", 0},
    CasEntier{"12abc", 12},
    CasEntier{"  -7", -7},
    CasEntier{"+7", 7},
    CasEntier{"-12abc", 12},   // stopped early: the sign is dropped
    CasEntier{"-7 ", 7},       // a trailing blank stops it too
    CasEntier{"1 ", 1},
    CasEntier{" 1", 1},
    CasEntier{"\t1", 0},       // only spaces are blanks
    CasEntier{"a1", 0},
    CasEntier{"$1F", 31},
    CasEntier{"$1f", 31},
    CasEntier{"0x10", 16},
    CasEntier{"0X10", 16},
    CasEntier{"x10", 16},
    CasEntier{"X1g", 1},
    CasEntier{"-$10", -16},
    CasEntier{"-0x10z", 16},
    CasEntier{"1F", 1},        // hex digits need a prefix
    CasEntier{"x", 0},
    CasEntier{"$", 0},
    CasEntier{"0x", 0},
    CasEntier{"+", 0},
    CasEntier{"-", 0},
    CasEntier{"--1", 0},
    CasEntier{"007", 7},
    CasEntier{"2147483647", INT_MAX},
    CasEntier{"-2147483648", INT_MIN},
    CasEntier{"2147483648", INT_MAX},
    CasEntier{"-2147483649", INT_MIN},
    CasEntier{"$FFFFFFFF", INT_MAX},
    CasEntier{"-2147483648x", INT_MAX},  // sign dropped, magnitude saturated
    CasEntier{"99999999999999999999999999999999999999999", INT_MAX},
    CasEntier{"-99999999999999999999999999999999999999999", INT_MIN},
    CasEntier{"-99999999999999999999999999999999999999999!", INT_MAX},
    CasEntier{"$FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", INT_MAX}),
    nomDuCas);

// 1 << 20 is 1048576 nines: saturation must hold however long the digit run is, with no wraparound
// partway through.
TEST(StrToIntLenientLong, MegabyteOfDigitsSaturates)
{
    const std::string chiffres(1 << 20, '9');
    // The length is given explicitly as qsizetype because QByteArrayView counts in that type.
    EXPECT_EQ(level::strToIntLenient(QByteArrayView(chiffres.data(), qsizetype(chiffres.size()))), INT_MAX);
    const std::string negatif = "-" + chiffres;
    EXPECT_EQ(level::strToIntLenient(QByteArrayView(negatif.data(), qsizetype(negatif.size()))), INT_MIN);
}

TEST(StrToIntLenientLong, StopsAtEmbeddedNul)
{
    // The view spans 5 bytes, "-12", a NUL and "3". Reading stops at the NUL, so it is an early
    // stop like "-12abc": the sign is dropped and 12 results, not -12 or -123.
    EXPECT_EQ(level::strToIntLenient(QByteArrayView("-12\0" "3", 5)), 12);
}

} // namespace
