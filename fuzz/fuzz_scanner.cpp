// The level scanner in both modes on arbitrary bytes: it must never fail.
#include <cstddef>
#include <cstdint>

#include "level/scanner.h"

namespace {

// Touches every byte handed over, so that a bad view shows under ASan.
class Lecteur : public level::Visiteur {
public:
    unsigned somme = 0;
    void ajoute(const QByteArray& t)
    {
        for (char c : t)
            somme += unsigned(c);
    }
    void titre(const QByteArray& t) override { ajoute(t); }
    void mission(const QByteArray& t) override { ajoute(t); }
    void message(const QByteArray& t) override { ajoute(t); }
    void son(level::Son, const QByteArray& t) override { ajoute(t); }
    void texture(level::Texture, const QByteArray& t) override { ajoute(t); }
    void cloison(const level::LigneCloison& c) override
    {
        somme += unsigned(c.colonne) + unsigned(c.ligne) + unsigned(c.sens) + unsigned(c.genre);
    }
    void salle(const level::BlocSalle& s) override
    {
        somme += unsigned(s.colonne) + unsigned(s.ligne) + unsigned(s.genre);
        ajoute(s.question);
        for (const auto& r : s.reponses)
            ajoute(r);
        ajoute(s.image);
        ajoute(s.media);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray contenu(reinterpret_cast<const char*>(data), qsizetype(size));
    for (level::Mode mode : {level::Mode::Jeu, level::Mode::Editeur}) {
        Lecteur l;
        level::scanne(contenu, l, mode);
    }
    return 0;
}
