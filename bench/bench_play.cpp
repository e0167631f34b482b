// The game in play: the real main window on the demo's first level, its
// cadencer running from the event loop, the player walking to and fro while
// turning, keys sent to the window, for 5 s. Counts the frames the view drew
// and the ticks the game ran (at most 50 a second), and the process's CPU
// (all threads: the rasteriser's too) per second of play. Then, in the same
// run, the CPU of one frame of that view, drawn and shown again at places
// and headings the play went through: play should cost no more than a frame
// per tick and the ticks.
// Then two still situations, with the visibility passes the view made: the
// player standing at the start while the spheres turn out of view, and
// standing 2.4 units past a locked door, facing away, while it slides open
// behind (every picture the same).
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

// The game shown on the demo's first level, its ticks counted, the
// dialogs closed as they come.
struct Partie {
    game::TForm1 form;
    game::TFquestion fquestion{form};
    QTimer closer;
    // A dialog the play opens (a chest's question, a level's mission) would
    // hold the game: closed at once, and counted.
    int dialogs = 0;
    quint64 ticks = 0;
    std::vector<Pose> poses;

    Partie()
    {
        game::FMedia = new game::TFMedia(form);
        game::Fmission = new game::TFmission(form);
        game::Fmessage = new game::TFmessage(form);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                d->reject();
            }
        });
        closer.start(10);
        form.CAD.setOnProgress([this](double delta, double time) {
            form.CADProgress(delta, time);
            if (form.etat.temps_cumule == 0) {
                ++ticks;
                poses.push_back({form.cam->position(), form.cam->turnAngle()});
            }
        });
        form.show();
        form.activateWindow();
        wait(1000); // the first mission dialog comes and goes, the first frames are drawn
    }
    ~Partie() { form.CAD.setEnabled(false); }
};

// Frames, ticks, visibility passes and process CPU from its start to now.
class Mesure {
public:
    explicit Mesure(Partie& p)
        : mPartie(p), mFrames(p.form.GLS1->framesDrawn()), mTicks(p.ticks),
          mPasses(p.form.GLS1->visibilityPasses()), mCpu(processCpu())
    {
        mClock.start();
    }
    void report(benchmark::State& state) const
    {
        const double seconds = mClock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        const double ticks = double(mPartie.ticks - mTicks);
        state.counters["ticks"] = ticks;
        state.counters["frames"] = double(mPartie.form.GLS1->framesDrawn() - mFrames);
        const double passes = double(mPartie.form.GLS1->visibilityPasses() - mPasses);
        state.counters["passes/tick"] = ticks > 0 ? passes / ticks : 0;
        state.counters["cpu/s"] = (processCpu() - mCpu) / seconds;
    }

private:
    Partie& mPartie;
    quint64 mFrames, mTicks, mPasses;
    double mCpu;
    QElapsedTimer mClock;
};

void BM_Play_WalkAndTurn(benchmark::State& state)
{
    QDir::setCurrent(QStringLiteral(TORVANE_SOURCE_DIR "/demo"));
    Partie partie;
    game::TForm1& form = partie.form;
    quint64& ticks = partie.ticks;
    std::vector<Pose>& poses = partie.poses;
    const int dialogsBefore = partie.dialogs;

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
    state.counters["dialogs"] = partie.dialogs - dialogsBefore;
}

// At the start, the mission dialog closed: both teleport spheres turn out of view.
void BM_Play_Standing(benchmark::State& state)
{
    QDir::setCurrent(QStringLiteral(TORVANE_SOURCE_DIR "/demo"));
    Partie partie;
    for (auto _ : state) {
        const Mesure mesure(partie);
        wait(5000);
        mesure.report(state);
    }
}

// The first locked door of the level opens behind the player, who stands
// 2.4 units past its line in the room beyond, facing away, until it is open.
void BM_Play_DoorSlidingBehind(benchmark::State& state)
{
    QDir::setCurrent(QStringLiteral(TORVANE_SOURCE_DIR "/demo"));
    Partie partie;
    game::TForm1& form = partie.form;
    game::Tcloison* door = nullptr;
    for (int i = 0; i < form.etat.nbcloisons && !door; ++i)
        if (game::Tcloison* c = form.etat.cloisons[std::size_t(i)].get();
            c && c->genre >= 3 && c->genre <= 8)
            door = c;
    if (!door) {
        state.SkipWithError("no locked door in the level");
        return;
    }
    // The room on the + side of its line, or on the - side at the level's edge.
    const bool along = door->sens == 0; // along X, the rooms on either side in Z
    const int across = along ? door->ligne : door->colonne;
    const float side = across < 10 ? 1.f : -1.f;
    const float line = 10.f * float(across) + 2.4f * side;
    const float middle = 10.f * float(along ? door->colonne : door->ligne) + 5;
    const QVector3D at = along ? QVector3D(middle, 4, line) : QVector3D(line, 4, middle);
    // A camera at turn a looks along (-sin a, 0, -cos a).
    const double heading = along ? (side > 0 ? 180 : 0) : (side > 0 ? 270 : 90);
    for (auto _ : state) {
        form.ACT->setPosition(at);
        form.ACT->setTurnAngle(heading);
        form.cam->setPosition(at);
        form.cam->setTurnAngle(heading);
        wait(500);
        const Mesure mesure(partie);
        form.Ouvreporte(*door);
        QElapsedTimer t;
        t.start();
        while (!door->ouverte && t.elapsed() < 20000)
            wait(20);
        mesure.report(state);
        if (!door->ouverte)
            state.SkipWithError("the door never opened");
    }
}

BENCHMARK(BM_Play_WalkAndTurn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Play_Standing)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Play_DoorSlidingBehind)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    widgets::Application app(argc, argv, QStringLiteral("Torvane"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
