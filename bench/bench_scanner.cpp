/*
 * Times level::scanne over two buffers: a generated level of just over 1 MiB, scanned in both
 * modes, and a fixture level read from the source tree. Each iteration feeds the buffer to a fresh
 * Compteur visitor, whose running total is kept alive so the work is not dropped. Both buffers are
 * built once in function-local statics. The byte count per run gives a throughput figure, and a
 * missing fixture skips its benchmark.
 */
#include <benchmark/benchmark.h>

#include "level/scanner.h"

#include <QFile>

namespace {

// Counts what it receives so the scan cannot be optimised away.
class Compteur : public level::Visiteur {
public:
    // The sum of the byte sizes of texts and names plus the genre numbers, which only serves to
    // use every callback's data.
    long long total = 0;
    void titre(const QByteArray& t) override { total += t.size(); }
    void mission(const QByteArray& t) override { total += t.size(); }
    void message(const QByteArray& t) override { total += t.size(); }
    void son(level::Son, const QByteArray& n) override { total += n.size(); }
    void texture(level::Texture, const QByteArray& n) override { total += n.size(); }
    void cloison(const level::LigneCloison& c) override { total += c.genre; }
    void salle(const level::BlocSalle& s) override { total += s.question.size() + s.genre; }
};

// An editor-style level grown to about 1 MB: long texts and many filled rooms.
QByteArray niveauDUnMega()
{
    // Opens a mission of 2000 lines of 72 bytes each, about 144,000 bytes of text.
    QByteArray n = "TITRE=Le ch\xe2teau des \xe9nigmes\r\nMISSION\r\n";
    for (int i = 0; i < 2000; ++i)
        n += "Trouve la cl\xe9 rouge et ouvre la porte du nord, puis va vers la sortie.\r\n";
    n += "/MISSION\r\nMESSAGE\r\nBravo !\r\n/MESSAGE\r\n"
         "SAM=ambiance.mp3\r\nSPA=pas.wav\r\nSPO=porte.wav\r\nSTE=tele.wav\r\nSCO=coffre.wav\r\n"
         "TM=Briques.bmp\r\nTS=sol.bmp\r\nTP=plafond.bmp\r\n";
    int k = 0;
    // Whole blocks of 110 partition lines and 100 rooms are appended until the size reaches 1 <<
    // 20 = 1,048,576 bytes, so it ends up to one block over. k runs across all blocks, so
    // partition genres cycle through 0 to 10 and room genres through 0 to 9.
    while (n.size() < (1 << 20)) {
        for (int r = 0; r <= 10; ++r)
            for (int c = 0; c <= 9; ++c)
                n += "C=" + QByteArray::number(c) + "," + QByteArray::number(r) + ",0," + QByteArray::number(k++ % 11) + "\r\n";
        for (int r = 0; r <= 9; ++r)
            for (int c = 0; c <= 9; ++c)
                n += "S=" + QByteArray::number(c) + "," + QByteArray::number(r) + "," + QByteArray::number(k++ % 10)
                     + "\r\nQuelle est la capitale de la France ? \r\nParis\r\nLyon\r\nMarseille\r\n\r\n\r\n10000\r\n"
                       "paris.jpg\r\nmarseillaise.mp3\r\n";
    }
    return n;
}

QByteArray nouveauNiveau()
{
    QFile f(QStringLiteral(TORVANE_SOURCE_DIR "/tests/fixtures/level/nouveau.mzx"));
    // An unreadable file yields an empty buffer, which scanne() reports as "level missing".
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void scanne(benchmark::State& state, const QByteArray& contenu, level::Mode mode)
{
    if (contenu.isEmpty()) {
        state.SkipWithError("level missing");
        return;
    }
    for (auto _ : state) {
        Compteur compteur;
        level::scanne(contenu, compteur, mode);
        benchmark::DoNotOptimize(compteur.total);
    }
    // Lets the benchmark report bytes per second.
    state.SetBytesProcessed(state.iterations() * contenu.size());
}

void BM_NiveauDUnMega(benchmark::State& state)
{
    // Built on the first call and reused for both the game and editor runs.
    static const QByteArray contenu = niveauDUnMega();
    scanne(state, contenu, state.range(0) ? level::Mode::Jeu : level::Mode::Editeur);
}
BENCHMARK(BM_NiveauDUnMega)->ArgName("jeu")->Arg(1)->Arg(0);

void BM_NouveauNiveau1235Lignes(benchmark::State& state)
{
    static const QByteArray contenu = nouveauNiveau();
    scanne(state, contenu, level::Mode::Editeur);
}
BENCHMARK(BM_NouveauNiveau1235Lignes);

} // namespace

BENCHMARK_MAIN();
