#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/cadencer.h"
#include "level/error.h"
#include "support/cputime.h"
#include "support/modal.h"

using engine::Cadencer;

namespace {

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Opens a modal dialog that closes itself after `ms`, the real exec() path.
void modalFor(int ms)
{
    testsupport::onNextModal([ms](QWidget* d) {
        QTimer::singleShot(ms, d, [d] { static_cast<QDialog*>(d)->accept(); });
    });
    QDialog dialog;
    dialog.exec();
}

// Opens a modal dialog that closes itself once `done()` holds (or after a
// generous limit), so a loaded machine cannot make the test fail.
void modalUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    testsupport::onNextModal([done, limitMs](QWidget* d) {
        auto* clock = new QElapsedTimer;
        clock->start();
        auto* poll = new QTimer(d);
        QObject::connect(poll, &QTimer::timeout, d, [d, done, clock, limitMs] {
            if (done() || clock->elapsed() > limitMs) {
                delete clock;
                static_cast<QDialog*>(d)->accept();
            }
        });
        poll->start(10);
    });
    QDialog dialog;
    dialog.exec();
}

} // namespace

TEST(Cadencer, ManualProgressPassesChosenDeltasAndNeverReenters)
{
    Cadencer cad;
    cad.setEnabled(false);
    std::vector<std::pair<double, double>> seen;
    cad.setOnProgress([&](double delta, double time) {
        seen.emplace_back(delta, time);
        cad.progress(1.0); // from inside a handler: ignored
    });
    cad.progress(0.019);
    cad.progress(0.025);
    cad.progress(3.0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[0].first, 0.019);
    EXPECT_DOUBLE_EQ(seen[1].first, 0.025);
    EXPECT_DOUBLE_EQ(seen[2].first, 3.0);
    EXPECT_NEAR(seen[2].second, 3.044, 1e-12);
    spin(50);
    EXPECT_EQ(seen.size(), 3u) << "disabled: the loop raises nothing";
}

TEST(Cadencer, RunsFromTheEventLoopAndAddsUpTime)
{
    Cadencer cad;
    int events = 0;
    double total = 0;
    cad.setOnProgress([&](double delta, double) {
        ++events;
        total += delta;
        EXPECT_GE(delta, 0);
    });
    QElapsedTimer t;
    t.start();
    spin(200);
    cad.setEnabled(false);
    EXPECT_GT(events, 10);
    EXPECT_NEAR(total, cad.currentTime(), 1e-9);
    EXPECT_LE(total, t.elapsed() / 1000.0 + 0.01);
}

TEST(Cadencer, ModalDialogOpenedInAHandlerHoldsItThenOneEventCarriesThePause)
{
    Cadencer cad;
    std::vector<double> deltas;
    bool inDialog = false;
    int duringDialog = 0;
    cad.setOnProgress([&](double delta, double) {
        if (inDialog)
            ++duringDialog;
        deltas.push_back(delta);
        if (deltas.size() == 3) {
            inDialog = true;
            modalFor(300);
            inDialog = false;
        }
    });
    QElapsedTimer t;
    t.start();
    while (deltas.size() < 5 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    cad.setEnabled(false);
    ASSERT_GE(deltas.size(), 5u);
    EXPECT_EQ(duringDialog, 0) << "no event while the handler's dialog is open";
    EXPECT_GE(deltas[3], 0.29) << "the next event carries the whole pause";
    EXPECT_LT(deltas[4], 0.2) << "and only one does";
}

TEST(Cadencer, DialogShownOutsideAHandlerDoesNotHoldIt)
{
    Cadencer cad;
    int events = 0;
    cad.setOnProgress([&](double, double) { ++events; });
    spin(20);
    const int before = events;
    modalUntil([&] { return events - before > 5; });
    EXPECT_GT(events - before, 5) << "events go on during the first mission dialog";
}

TEST(Cadencer, HoldFromAnInputHandlerKeepsItStill)
{
    Cadencer cad;
    std::vector<double> deltas;
    cad.setOnProgress([&](double delta, double) { deltas.push_back(delta); });
    spin(20);
    {
        Cadencer::Hold hold(cad);
        EXPECT_TRUE(cad.held());
        const std::size_t before = deltas.size();
        modalFor(250);
        spin(50);
        EXPECT_EQ(deltas.size(), before);
    }
    const std::size_t after = deltas.size();
    QElapsedTimer t;
    t.start();
    while (deltas.size() == after && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_GT(deltas.size(), after);
    EXPECT_GE(deltas[after], 0.29);
}

TEST(Cadencer, ErrorInAHandlerGoesToTheHookAndStopsIt)
{
    struct Case {
        const char* what;
        std::function<void()> thrower;
        QString message;
    };
    const Case cases[] = {
        {"our error", [] { throw torvane::Error(QStringLiteral("Could not open file: sol.bmp")); },
         QStringLiteral("Could not open file: sol.bmp")},
        {"standard exception", [] { throw std::runtime_error("bad_alloc-like"); },
         QStringLiteral("bad_alloc-like")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cadencer cad;
        int events = 0;
        std::vector<QString> shown;
        cad.setErrorHook([&](const QString& m) { shown.push_back(m); });
        cad.setOnProgress([&](double, double) {
            if (++events == 2)
                c.thrower();
        });
        spin(150);
        EXPECT_EQ(events, 2) << "no event after the error";
        EXPECT_FALSE(cad.enabled());
        EXPECT_EQ(shown, std::vector<QString>{c.message});
        // Driven by hand it still reaches the handler, and stays disabled.
        cad.progress(0.02);
        EXPECT_EQ(events, 3);
        EXPECT_FALSE(cad.inProgress());
    }
}

// Without a hook of its own the error is shown in the standard error box,
// the cadencer already stopped while the box is open; nothing crosses Qt.
TEST(Cadencer, ErrorWithoutAHookShowsTheErrorBoxOnceStopped)
{
    Cadencer cad;
    int events = 0;
    cad.setOnProgress([&](double, double) {
        ++events;
        throw torvane::Error(QStringLiteral("Could not open file: mur.bmp"));
    });
    QString text, caption;
    bool stoppedMeanwhile = false;
    int eventsMeanwhile = -1;
    testsupport::onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        text = box->text();
        caption = box->windowTitle();
        // A tick would have had time to come while the box was up.
        spin(100);
        stoppedMeanwhile = !cad.enabled();
        eventsMeanwhile = events;
        box->accept();
    });
    QElapsedTimer t;
    t.start();
    while (text.isEmpty() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(text, QStringLiteral("Could not open file: mur.bmp."));
    EXPECT_EQ(caption, QCoreApplication::applicationName());
    EXPECT_TRUE(stoppedMeanwhile);
    EXPECT_EQ(eventsMeanwhile, 1);
    spin(100);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(cad.inProgress());
}

// Asked for in each event, the next one comes no sooner than the handler
// said, counted from the time of the event that said it; a still program's
// loop sleeps meanwhile. The loop runs as a program's does (asleep while
// nothing comes), for half a second of real time; the bounds leave room for
// a loaded machine.
TEST(Cadencer, EventsComeNoSoonerThanTheHandlerAsksAndTheThreadSleeps)
{
    const double asked[] = {0.02, 0.005, 0.03};
    Cadencer cad;
    int events = 0;
    double soonest = 1; // the shortest delta past the due it followed
    cad.setOnProgress([&](double delta, double) {
        if (events > 0)
            soonest = std::min(soonest, delta - asked[(events - 1) % 3]);
        const double due = asked[events % 3];
        ++events;
        cad.setDue(due);
    });
    QEventLoop loop;
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = testsupport::cpuSeconds(RUSAGE_THREAD);
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = testsupport::cpuSeconds(RUSAGE_THREAD) - cpu0;
    const double seconds = wall.nsecsElapsed() / 1e9;
    cad.setEnabled(false);

    EXPECT_GE(soonest, 0) << "an event came before the handler needed it";
    EXPECT_GE(events, 5) << "events still come, over " << seconds << " s";
    EXPECT_LT(cpu, 0.25 * seconds) << "the GUI thread spun between events";

    // Said once, then no more: the events come as often as the loop allows.
    cad.setEnabled(true);
    int later = 0;
    cad.setOnProgress([&](double, double) {
        if (++later == 1)
            cad.setDue(0.5);
    });
    cad.setDue(10); // outside an event: no effect
    QElapsedTimer t;
    t.start();
    while (later < 20 && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    cad.setEnabled(false);
    EXPECT_GE(later, 20);
    EXPECT_GE(t.elapsed(), 490) << "the first event's due held";
}
