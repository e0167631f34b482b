// The game in play: the real main window on the demo's first level, its
// cadencer running from the event loop, the player walking to and fro while
// turning, keys sent to the window, for 5 s. Counts the frames the view drew
// and the ticks the game ran (at most 50 a second), and the process's CPU
// (all threads: the rasteriser's too) per second of play. Then, in the same
// run, the CPU of one frame of that view, drawn and shown again at places
// and headings the play went through: play should cost no more than a frame
// per tick and the ticks.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <vector>

#include "game/fmedia.h"
#include "game/fmessage.h"
#include "game/fmission.h"
#include "game/fquestion.h"
#include "game/tform1.h"
#include "widgets/application.h"

namespace {

// The event loop run as the game's own runs it: asleep while nothing comes.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU time of the whole process so far, in seconds.
double processCpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Pose {
    QVector3D position;
    double heading;
};

// One frame drawn and shown, averaged over views the play showed, each on
// its own as in play, where the rasteriser's threads wake up for each.
double frameCpu(game::TForm1& form, const std::vector<Pose>& poses)
{
    constexpr std::size_t frames = 60;
    const Pose now{form.cam->position(), form.cam->turnAngle()};
    double cpu = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const Pose& p = poses[i * poses.size() / frames];
        form.cam->setPosition(p.position);
        form.cam->setTurnAngle(p.heading);
        wait(20);
        const double cpu0 = processCpu();
        form.GLS1->repaintNow();
        cpu += processCpu() - cpu0;
    }
    cpu /= frames;
    form.cam->setPosition(now.position);
    form.cam->setTurnAngle(now.heading);
    return cpu;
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
    std::vector<Pose> poses;
    form.CAD.setOnProgress([&](double delta, double time) {
        form.CADProgress(delta, time);
        if (form.etat.temps_cumule == 0) {
            ++ticks;
            poses.push_back({form.cam->position(), form.cam->turnAngle()});
        }
    });
    form.show();
    form.activateWindow();
    wait(1000); // the first mission dialog comes and goes, the first frames are drawn
    const int dialogsBefore = dialogs;

    QWindow* window = form.windowHandle();
    for (auto _ : state) {
        const quint64 frames0 = form.GLS1->framesDrawn(), ticks0 = ticks;
        poses.clear();
        const double cpu0 = processCpu();
        QElapsedTimer t;
        t.start();
        QTest::keyPress(window, Qt::Key_Right);
        Qt::Key walk = Qt::Key_Up;
        QTest::keyPress(window, walk);
        QTimer swap;
        QObject::connect(&swap, &QTimer::timeout, [&] {
            QTest::keyRelease(window, walk);
            walk = walk == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up;
            QTest::keyPress(window, walk);
        });
        swap.start(300);
        wait(5000);
        swap.stop();
        QTest::keyRelease(window, walk);
        QTest::keyRelease(window, Qt::Key_Right);
        const double seconds = t.nsecsElapsed() / 1e9;
        const double cores = (processCpu() - cpu0) / seconds;
        state.SetIterationTime(seconds);
        state.counters["frames/s"] = double(form.GLS1->framesDrawn() - frames0) / seconds;
        state.counters["ticks/s"] = double(ticks - ticks0) / seconds;
        state.counters["cpu/s"] = cores;
        form.CAD.setEnabled(false);
        const double frame = frameCpu(form, poses);
        form.CAD.setEnabled(true);
        state.counters["frame_cpu_ms"] = frame * 1e3;
        // A frame per tick and the ticks themselves.
        state.counters["cpu_goal"] = 50 * frame + 0.05;
        state.counters["goal_met"] = cores <= 50 * frame + 0.05;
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
