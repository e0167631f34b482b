// The game's level read and world build of a full level: every partition and
// room slot filled, every kind of each, the five environment sounds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "game/tform1.h"

namespace {

void ecrit(const QString& nom, const QByteArray& octets)
{
    QFile f(nom);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

// A tenth of a second of silence, mono 16-bit PCM at 22050 Hz.
QByteArray wav()
{
    const quint32 echantillons = 2205;
    QByteArray o;
    QDataStream s(&o, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + 2 * echantillons);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100) << quint16(2)
      << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(2 * echantillons);
    for (quint32 i = 0; i < echantillons; ++i)
        s << qint16(0);
    return o;
}

QByteArray niveauPlein()
{
    QByteArray n = "TITRE=Le ch\xe2teau des \xe9nigmes\r\nMISSION\r\nTrouve la cl\xe9.\r\n/MISSION\r\n"
                   "MESSAGE\r\nBravo !\r\n/MESSAGE\r\n"
                   "SAM=ambiance.wav\r\nSPA=pas.wav\r\nSPO=porte.wav\r\nSTE=tele.wav\r\nSCO=coffre.wav\r\n"
                   "TM=Briques.bmp\r\nTS=sol.bmp\r\nTP=plafond.bmp\r\n";
    int k = 0;
    auto cloison = [&](int c, int r, int sens) {
        // Walls round the edge, every kind of partition inside.
        const bool bord = sens == 0 ? (r == 0 || r == 10) : (c == 0 || c == 10);
        const int genre = bord ? 1 : 1 + k++ % 10;
        n += "C=" + QByteArray::number(c) + "," + QByteArray::number(r) + "," + QByteArray::number(sens) + ","
             + QByteArray::number(genre) + "\r\n";
    };
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c < 10; ++c)
            cloison(c, r, 0);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c <= 10; ++c)
            cloison(c, r, 1);
    for (int salle = 0; salle < 100; ++salle) {
        // The start in the first room; chests, spheres and plain rooms after.
        const int genres[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 0};
        const int genre = salle == 0 ? 8 : genres[salle % 11];
        n += "S=" + QByteArray::number(salle % 10) + "," + QByteArray::number(salle / 10) + ","
             + QByteArray::number(genre)
             + "\r\nQuelle est la capitale de la France ?\r\nParis\r\nLyon\r\nMarseille\r\n\r\n\r\n10000\r\n"
               "paris.jpg\r\nmarseillaise.mp3\r\n";
    }
    return n;
}

// A started window (its open dialog cancelled) in a working folder holding
// the level, the default textures and the sounds.
struct Monde {
    QTemporaryDir dossier;
    std::unique_ptr<game::TForm1> form;

    Monde()
    {
        QDir::setCurrent(dossier.path());
        for (const char* nom : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
            QFile::copy(QStringLiteral(TORVANE_SOURCE_DIR "/demo/") + QLatin1String(nom), QLatin1String(nom));
        for (const char* nom : {"ambiance.wav", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"})
            ecrit(QLatin1String(nom), wav());
        ecrit(QStringLiteral("plein.mzx"), niveauPlein());
        game::Demarrage d;
        d.ouvreDialogue = [] { return std::optional<QString>(); };
        d.termine = [] {};
        d.graine = 1;
        form = std::make_unique<game::TForm1>(QStringList(), std::move(d));
    }
};

void BM_ChargemondePlein(benchmark::State& state)
{
    Monde m;
    for (auto _ : state) {
        m.form->Chargemonde(QStringLiteral("plein.mzx"));
        state.PauseTiming();
        state.counters["cloisons"] = m.form->etat.nbcloisons;
        state.counters["salles"] = m.form->etat.nbsalles;
        m.form->Effacemonde();
        state.ResumeTiming();
    }
}

// The clearing of the same level, as a level change does before the next read.
void BM_EffacemondePlein(benchmark::State& state)
{
    Monde m;
    for (auto _ : state) {
        state.PauseTiming();
        m.form->Chargemonde(QStringLiteral("plein.mzx"));
        state.ResumeTiming();
        m.form->Effacemonde();
    }
}

BENCHMARK(BM_ChargemondePlein)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffacemondePlein)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
