#include "engine/cadencer.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/viewer.h"
#include "widgets/errorbox.h"
#include "widgets/guarded.h"

namespace engine {

namespace {

// The precise timer wakes up to about a millisecond late (the loop rounds
// its waits up to the millisecond): it is aimed that much early and the last
// stretch is slept on the spot, so that a handler acting every 20 ms acts 50
// times a second, not once per 20 ms and the timer's slack. A sleep itself
// overshoots by the thread's timer slack (some 50 µs): its last microseconds
// are waited out on the clock.
constexpr double aimedEarly = 0.001;
constexpr double lastStretch = 0.002;
constexpr double onTheClock = 100e-6;

} // namespace

Cadencer::Cadencer(QObject* parent) : QObject(parent)
{
    mErrorHook = [](const QString& message) { widgets::montreErreur(message); };
    mTimer.setSingleShot(true);
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, &Cadencer::step);
    mClock.start();
    schedule();
}

Cadencer::~Cadencer() = default;

void Cadencer::setViewer(Viewer* viewer)
{
    mViewer = viewer;
}

void Cadencer::setDue(double seconds)
{
    if (mInProgress)
        mDueAt = mEventStamp + (seconds > 0 ? seconds : 0);
}

double Cadencer::untilDue() const
{
    return mDueAt < 0 ? 0 : mDueAt - now();
}

void Cadencer::setEnabled(bool on)
{
    if (on == mEnabled)
        return;
    mEnabled = on;
    if (on) {
        // Time spent disabled is not handed out.
        mLastStamp = now();
        schedule();
    } else {
        mTimer.stop();
    }
}

void Cadencer::schedule()
{
    if (!mEnabled || mInProgress || mHolds > 0 || mTimer.isActive())
        return;
    const double left = untilDue();
    mTimer.start(left > lastStretch ? int((left - aimedEarly) * 1000) : 0);
}

void Cadencer::step()
{
    if (!mEnabled || mInProgress || mHolds > 0)
        return;
    if (const double left = untilDue(); left > lastStretch) {
        schedule(); // woken early: events raised by hand meanwhile
        return;
    } else if (left > 0) {
        if (left > onTheClock)
            std::this_thread::sleep_for(std::chrono::duration<double>(left - onTheClock));
        while (untilDue() > 0) {
        }
    }
    const double stamp = now();
    const double delta = stamp - mLastStamp;
    mLastStamp = stamp;
    raise(delta, stamp);
    if (!mEnabled)
        return;
    // Drawn on the window's next update, and only when the event changed
    // the picture: the loop stays free to raise the next events on time.
    if (mViewer && mViewer->isVisible() && mViewer->renderingEnabled())
        mViewer->requestFrame();
    schedule();
}

void Cadencer::progress(double deltaTime)
{
    raise(deltaTime, now());
}

void Cadencer::raise(double deltaTime, double stamp)
{
    if (mInProgress)
        return;
    mInProgress = true;
    mTime += deltaTime;
    ++mEvents;
    mEventStamp = stamp;
    mDueAt = -1;
    // The handler's edge: an error in the tick stops the cadencer before it
    // is shown, so no tick runs behind the error box.
    const std::optional<QString> failure = widgets::failureOf([&] {
        if (mHandler)
            mHandler(deltaTime, mTime);
    });
    mInProgress = false;
    if (failure) {
        setEnabled(false);
        if (mErrorHook)
            mErrorHook(*failure);
    }
}

} // namespace engine
