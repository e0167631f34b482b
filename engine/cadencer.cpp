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
    // A frame that never comes (view hidden, minimised) must not stop time.
    mFrameGuard.setSingleShot(true);
    mFrameGuard.setInterval(100);
    connect(&mFrameGuard, &QTimer::timeout, this, [this] {
        mWaitingFrame = false;
        schedule();
    });
    mClock.start();
    schedule();
}

Cadencer::~Cadencer() = default;

void Cadencer::setViewer(Viewer* viewer)
{
    if (mFrameConnection)
        disconnect(mFrameConnection);
    mViewer = viewer;
    mWaitingFrame = false;
    if (viewer)
        mFrameConnection = connect(viewer, &QOpenGLWidget::frameSwapped, this, [this] {
            if (!mWaitingFrame)
                return;
            mWaitingFrame = false;
            mFrameGuard.stop();
            schedule();
        });
    schedule();
}

void Cadencer::setEnabled(bool on)
{
    if (on == mEnabled)
        return;
    mEnabled = on;
    if (on) {
        // Time spent disabled is not handed out.
        mLastStamp = mClock.nsecsElapsed() / 1e9;
        mWaitingFrame = false;
        schedule();
    } else {
        mTimer.stop();
        mFrameGuard.stop();
    }
}

void Cadencer::schedule()
{
    if (mEnabled && !mInProgress && mHolds == 0 && !mWaitingFrame && !mTimer.isActive())
        mTimer.start();
}

void Cadencer::step()
{
    if (!mEnabled || mInProgress || mHolds > 0 || mWaitingFrame)
        return;
    const double now = mClock.nsecsElapsed() / 1e9;
    const double delta = now - mLastStamp;
    mLastStamp = now;
    raise(delta);
    if (!mEnabled)
        return;
    if (mViewer && mViewer->isVisible() && mViewer->renderingEnabled()) {
        mWaitingFrame = true;
        mViewer->update();
        mFrameGuard.start();
    } else {
        schedule();
    }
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
