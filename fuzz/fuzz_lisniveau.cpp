// The editor's reader on a fuzzed level file in a scratch folder holding the
// default textures: it either reads the level or throws our error.
#include <cstddef>
#include <cstdint>

#include "editor/fichier.h"
#include "editor/niveau.h"
#include "level/error.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString nom = fuzzsupport::ecritNiveau(data, size);
    try {
        const editor::NiveauLu lu = editor::lisNiveau(nom);
        editor::Niveau n;
        editor::appliqueNiveau(n, lu);
    } catch (const torvane::Error&) {
    }
    return 0;
}
