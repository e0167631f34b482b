// The game's reader on a fuzzed level file in a scratch folder holding the
// default textures: each input is read into one window, then cleared, as a
// level change does.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/tform1.h"
#include "level/error.h"
#include "support.h"

namespace {
std::unique_ptr<game::TForm1> fenetre;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::prepare(argc, argv);
    game::Demarrage d;
    d.ouvreDialogue = [] { return std::optional<QString>(); };
    d.termine = [] {};
    d.graine = 1;
    fenetre = std::make_unique<game::TForm1>(QStringList(), std::move(d));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString nom = fuzzsupport::ecritNiveau(data, size);
    try {
        fenetre->Chargemonde(nom);
    } catch (const torvane::Error&) {
    }
    fenetre->Effacemonde();
    return 0;
}
