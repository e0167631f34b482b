#include <gtest/gtest.h>

#include <QByteArray>

#include <ostream>

#include "editor/codage.h"

namespace editor {
namespace {

struct Cas {
    const char* nom;
    QByteArray cle;
    QByteArray donnees;
    QByteArray texte;
};

// GoogleTest names each row by this, not by its bytes.
void PrintTo(const Cas& c, std::ostream* os)
{
    *os << c.nom;
}

QByteArray octets(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(static_cast<char>(c));
    return b;
}

class DecodetexteCas : public ::testing::TestWithParam<Cas> {};

TEST_P(DecodetexteCas, Texte)
{
    const Cas& c = GetParam();
    EXPECT_EQ(Decodetexte(c.cle, c.donnees).toHex(' '), c.texte.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Codage, DecodetexteCas,
    ::testing::Values(
        Cas{"DonneesVides", "abc", "", ""},
        Cas{"DonneesEtCleVides", "", "", ""},
        Cas{"CleVide", "", octets({0, 0x7f, 0xff}), octets({0, 0x7f, 0xff})},
        // 'b' - 'a' = 1, 'd' - 'b' = 2: only the key's first letters serve.
        Cas{"CleLongue", "abcdefghi", "bd", octets({1, 2})},
        // The key starts again after its last letter, whatever the data are.
        Cas{"CleCourte", "ab", octets({0x61, 0x62, 0x62, 0x63, 0x61}), octets({0, 0, 1, 1, 0})},
        Cas{"Octet255", "a", octets({0xff}), octets({0xff - 0x61})},
        // 0 - 'a' wraps to 256 - 97.
        Cas{"Octet0", "a", octets({0}), octets({256 - 0x61})},
        Cas{"SousZero", "z", octets({0x10}), octets({0x10 + 256 - 0x7a})},
        Cas{"Accents", "ab", octets({0xe9 + 0x61 - 256, 0xe0 + 0x62 - 256}), octets({0xe9, 0xe0})}),
    [](const ::testing::TestParamInfo<Cas>& info) { return std::string(info.param.nom); });

TEST(Codage, EveryByteComesBackThroughTheInverseRule)
{
    const QByteArray cle = "girouette";
    QByteArray texte, code;
    for (int v = 0; v < 256; ++v) {
        texte.append(static_cast<char>(v));
        code.append(static_cast<char>((v + static_cast<unsigned char>(cle[v % cle.size()])) % 256));
    }
    EXPECT_EQ(Decodetexte(cle, code), texte);
}

} // namespace
} // namespace editor
