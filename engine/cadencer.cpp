#include "engine/cadencer.h"

#include <optional>

#include "engine/viewer.h"
#include "widgets/errorbox.h"
#include "widgets/guarded.h"

namespace engine {

Cadencer::Cadencer(QObject* parent) : QObject(parent)
{
    mErrorHook = [](const QString& message) { widgets::montreErreur(message); };
    mTimer.setSingleShot(true);
    mTimer.setInterval(0);
    connect(&mTimer, &QTimer::timeout, this, &Cadencer::step);
    mClock.start();
    schedule();
}

Cadencer::~Cadencer() = default;

void Cadencer::setViewer(Viewer* viewer)
{
    mViewer = viewer;
}

void Cadencer::setEnabled(bool on)
{
    if (on == mEnabled)
        return;
    mEnabled = on;
    if (on) {
        // Time spent disabled is not handed out.
        mLastStamp = mClock.nsecsElapsed() / 1e9;
        schedule();
    } else {
        mTimer.stop();
    }
}

void Cadencer::schedule()
{
    if (mEnabled && !mInProgress && mHolds == 0 && !mTimer.isActive())
        mTimer.start();
}

void Cadencer::step()
{
    if (!mEnabled || mInProgress || mHolds > 0)
        return;
    const double now = mClock.nsecsElapsed() / 1e9;
    const double delta = now - mLastStamp;
    mLastStamp = now;
    raise(delta);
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
    raise(deltaTime);
}

void Cadencer::raise(double deltaTime)
{
    if (mInProgress)
        return;
    mInProgress = true;
    mTime += deltaTime;
    ++mEvents;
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
