// Names spelt in another case than on disk, looked up in a folder of 50,000
// files (a teacher's downloads folder), against one listing of that folder:
// the first look-up after the folder changed lists it, every other one is a
// probe of the folder's index.
#include <benchmark/benchmark.h>

#include "widgets/filelookup.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int fichiers = 50000;
constexpr int noms = 200;

struct Dossier {
    QTemporaryDir dir;
    QStringList cherches; // as a level spells them
    QByteArray chemin;

    Dossier()
    {
        chemin = QFile::encodeName(dir.path());
        for (int i = 0; i < fichiers; ++i) {
            const QString nom = i < noms ? QStringLiteral("Texture_%1.BMP").arg(i, 5, 10, QLatin1Char('0'))
                                         : QStringLiteral("telechargement_%1.pdf").arg(i, 5, 10, QLatin1Char('0'));
            QFile f(dir.filePath(nom));
            if (!f.open(QIODevice::WriteOnly)) {
                std::fprintf(stderr, "bench_filelookup: cannot write %s\n", qPrintable(f.fileName()));
                std::exit(1);
            }
            if (i < noms)
                cherches << nom.toLower();
        }
        QDir::setCurrent(dir.path());
    }

    // The folder as changed: its next look-up lists it again.
    void touche() const { ::utimensat(AT_FDCWD, chemin.constData(), nullptr, 0); }
};

Dossier& dossier()
{
    static Dossier d;
    return d;
}

void BM_UneListe(benchmark::State& state)
{
    const Dossier& d = dossier();
    for (auto _ : state) {
        const QStringList entrees = QDir(d.dir.path()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        benchmark::DoNotOptimize(entrees.size());
    }
}
BENCHMARK(BM_UneListe)->Unit(benchmark::kMillisecond);

// arg 1: the folder changed before the 200 names (a start in that folder);
// arg 0: the folder as it was (a chest's picture later in play).
void BM_DeuxCentsNoms(benchmark::State& state)
{
    const Dossier& d = dossier();
    const bool change = state.range(0) == 1;
    widgets::trouveFichier(d.cherches.front());
    for (auto _ : state) {
        if (change)
            d.touche();
        for (const QString& nom : d.cherches) {
            const QString trouve = widgets::trouveFichier(nom);
            if (trouve == nom)
                state.SkipWithError("a name was not found");
            benchmark::DoNotOptimize(trouve.size());
        }
    }
    state.counters["par nom"]
        = benchmark::Counter(double(state.iterations()) * noms, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeuxCentsNoms)->ArgName("dossier_change")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
