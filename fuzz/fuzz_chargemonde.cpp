// The game's reader on a fuzzed level file in a scratch folder holding the
// default textures: each input is read into one window, then cleared, as a
// level change does.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "game/tform1.h"
#include "level/error.h"
#include "support.h"

namespace {

std::unique_ptr<game::TForm1> fenetre;

// What a level change carries over to the next level (texts, sound names,
// room records, start room, the hidden memo's text) goes back to its start
// value, so that every input is read as a first level is, whatever came
// before it. Each input then frees all it allocated, and libFuzzer's leak
// check, which runs only after an input that allocated more than it freed,
// has nothing to look at but a real leak.
void remetAuDepart(game::TForm1& f)
{
    game::Etat& e = f.etat;
    e.salles.fill({});
    e.depart = 0;
    e.case_courante = -1;
    for (QByteArray* texte : {&e.titre_monde, &e.texte_mission, &e.message_fin, &e.SAM, &e.SPA,
                              &e.SPO, &e.STE, &e.SCO})
        *texte = QByteArray();
    e.hasard.seed(1);
    f.Memo->clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::prepare(argc, argv);
    game::Demarrage d;
    d.ouvreDialogue = [] { return std::optional<QString>(); };
    d.termine = [] {};
    d.graine = 1;
    fenetre = std::make_unique<game::TForm1>(QStringList(), std::move(d));
    remetAuDepart(*fenetre);
    QCoreApplication::sendPostedEvents();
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
    remetAuDepart(*fenetre);
    // What the reader posted (the hidden memo's scroll range, among others)
    // is delivered, as the game's event loop does between two ticks: left
    // queued, it would pile up from one input to the next.
    QCoreApplication::sendPostedEvents();
    return 0;
}
