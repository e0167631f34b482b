// The game in play: the real main window on the demo's first level, its
// cadencer running from the event loop, the player walking to and fro while
// turning, keys sent to the window, for 5 s. Counts the frames the view drew
// and the ticks the game ran (at most 50 a second).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "game/fmedia.h"
#include "game/fmessage.h"
#include "game/fmission.h"
#include "game/fquestion.h"
#include "game/tform1.h"
#include "widgets/application.h"

namespace {

void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_Play_WalkAndTurn(benchmark::State& state)
{
    QDir::setCurrent(QStringLiteral(TORVANE_SOURCE_DIR "/demo"));
    game::TForm1 form;
    game::TFquestion fquestion(form);
    game::FMedia = new game::TFMedia(form);
    game::Fmission = new game::TFmission(form);
    game::Fmessage = new game::TFmessage(form);

    // A dialog the walk opens (a chest's question, a level's mission) would
    // hold the game: closed at once, and counted.
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            d->reject();
        }
    });
    closer.start(10);

    quint64 ticks = 0;
    form.CAD.setOnProgress([&](double delta, double time) {
        form.CADProgress(delta, time);
        if (form.etat.temps_cumule == 0)
            ++ticks;
    });
    form.show();
    form.activateWindow();
    wait(1000); // the first mission dialog comes and goes, the first frames are drawn
    const int dialogsBefore = dialogs;

    QWindow* window = form.windowHandle();
    for (auto _ : state) {
        const quint64 frames0 = form.GLS1->framesDrawn(), ticks0 = ticks;
        QElapsedTimer t;
        t.start();
        QTest::keyPress(window, Qt::Key_Right);
        Qt::Key walk = Qt::Key_Up;
        QTest::keyPress(window, walk);
        qint64 nextSwap = 300;
        while (t.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (t.elapsed() >= nextSwap) {
                QTest::keyRelease(window, walk);
                walk = walk == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up;
                QTest::keyPress(window, walk);
                nextSwap += 300;
            }
        }
        QTest::keyRelease(window, walk);
        QTest::keyRelease(window, Qt::Key_Right);
        const double seconds = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        state.counters["frames/s"] = double(form.GLS1->framesDrawn() - frames0) / seconds;
        state.counters["ticks/s"] = double(ticks - ticks0) / seconds;
    }
    state.counters["dialogs"] = dialogs - dialogsBefore;
    form.CAD.setEnabled(false);
}

BENCHMARK(BM_Play_WalkAndTurn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    widgets::Application app(argc, argv, QStringLiteral("Torvane"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
