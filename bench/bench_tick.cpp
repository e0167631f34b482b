// One tick of the game while the player walks into a wall of a full level.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "game/tform1.h"

namespace {

// Every partition a wall, a chest in every fourth room, four teleport
// spheres; no textures or sounds, so no file beside the level is needed.
QByteArray niveauPlein()
{
    QByteArray o;
    auto ligne = [&o](const QByteArray& l) { o += l + "\r\n"; };
    for (const char* l : {"TITRE=", "MISSION", "/MISSION", "MESSAGE", "/MESSAGE", "SAM=", "SPA=",
                          "SPO=", "STE=", "SCO=", "TM=", "TS=", "TP="})
        ligne(l);
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c < 10; ++c)
            ligne(QByteArray("C=") + QByteArray::number(c) + "," + QByteArray::number(r) + ",0,1");
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c <= 10; ++c)
            ligne(QByteArray("C=") + QByteArray::number(c) + "," + QByteArray::number(r) + ",1,1");
    for (int s = 0; s < 100; ++s) {
        const int genre = s % 25 == 7 ? 7 : (s % 4 == 3 ? 1 : 0);
        ligne(QByteArray("S=") + QByteArray::number(s % 10) + "," + QByteArray::number(s / 10) +
              "," + QByteArray::number(genre));
        ligne("Question ?");
        for (int i = 0; i < 5; ++i)
            ligne("");
        ligne("00000");
        ligne("");
        ligne("");
    }
    return o;
}

void BM_TickWalkingIntoAWall(benchmark::State& state)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("plein.mzx"));
    QFile f(nom);
    if (!f.open(QIODevice::WriteOnly) || f.write(niveauPlein()) < 0) {
        state.SkipWithError("cannot write the level");
        return;
    }
    f.close();
    game::Demarrage d;
    d.graine = 1;
    d.termine = [] {};
    game::TForm1 fenetre({nom}, std::move(d));
    fenetre.CAD.setEnabled(false);
    // Room 0, walking along +X into the wall at x = 10.
    fenetre.FormKeyDown(Qt::Key_Up);
    for (int i = 0; i < 20; ++i)
        fenetre.CADProgress(0.02, 0);
    for (auto _ : state) {
        fenetre.CADProgress(0.02, 0);
        benchmark::DoNotOptimize(fenetre.ACT->position());
    }
    state.counters["colliders"] = double(fenetre.DCE.staticCount());
    state.counters["x"] = fenetre.ACT->position().x();
}
BENCHMARK(BM_TickWalkingIntoAWall)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
