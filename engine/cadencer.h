#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace engine {

class Viewer;

// Raises progress(deltaTime, newTime) on the GUI thread from the event loop,
// each after the input waiting in the loop has been handled; after each
// event its viewer is asked for a frame, which it draws when the event
// changed what it shows. Events come as often as the loop allows, unless
// the handler says in its event how long it can do without the next one
// (setDue): the GUI thread then sleeps until that moment, and a still
// program costs next to no CPU. Input and paint events are handled as they
// come, except in the last ~2 ms before a due event: that stretch is slept
// and then waited out on the clock, so that the event comes on time, and
// what arrives meanwhile waits for it. Never re-entrant: while a handler
// runs (and any modal dialog it opens), and while a Hold is alive, no
// progress event is raised; the next one carries the whole time elapsed
// since the previous one. An error escaping the handler is caught at its
// edge: it disables the cadencer for good (until enabled again by the
// program), then goes to the error hook.
class Cadencer : public QObject {
    Q_OBJECT
public:
    using ProgressHandler = std::function<void(double deltaTime, double newTime)>;
    using ErrorHook = std::function<void(const QString& message)>;

    explicit Cadencer(QObject* parent = nullptr);
    ~Cadencer() override;

    // The handler of progress events (one; setting replaces it).
    void setOnProgress(ProgressHandler handler) { mHandler = std::move(handler); }
    // Where an error escaping the handler is shown; the standard error box
    // by default.
    void setErrorHook(ErrorHook hook) { mErrorHook = std::move(hook); }

    // The view redrawn after the events.
    void setViewer(Viewer* viewer);

    // From inside the handler: the next event is not needed before this
    // many seconds past the moment this one was raised. Said in every event
    // that needs it; an event that says nothing is followed as soon as the
    // loop allows. Ignored outside an event.
    void setDue(double seconds);

    bool enabled() const { return mEnabled; }
    void setEnabled(bool on);

    // Raises one progress event now with this delta, under the same rules
    // (ignored while a handler runs; an error disables the cadencer). Works
    // while disabled, so tests can drive the handler by hand.
    void progress(double deltaTime);

    // Seconds since the cadencer started, as passed in newTime.
    double currentTime() const { return mTime; }
    bool inProgress() const { return mInProgress; }
    bool held() const { return mHolds > 0; }
    quint64 eventsRaised() const { return mEvents; }

    // Keeps the cadencer from raising events while alive: wrap a modal
    // dialog opened from an input handler in one.
    class Hold {
    public:
        explicit Hold(Cadencer& c) : mCadencer(&c) { ++c.mHolds; }
        ~Hold()
        {
            if (mCadencer && --mCadencer->mHolds == 0)
                mCadencer->schedule();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QPointer<Cadencer> mCadencer;
    };

private:
    void schedule();
    void step();
    void raise(double deltaTime, double stamp);
    double now() const { return mClock.nsecsElapsed() / 1e9; }
    // Seconds from now until the event the handler asked for; 0 when it
    // asked for none.
    double untilDue() const;

    ProgressHandler mHandler;
    ErrorHook mErrorHook;
    QPointer<Viewer> mViewer;
    QTimer mTimer;
    QElapsedTimer mClock;
    double mLastStamp = 0;
    double mTime = 0;
    double mEventStamp = 0; // on the clock, of the event in progress
    double mDueAt = -1;     // on the clock; < 0: as soon as the loop allows
    bool mEnabled = true;
    bool mInProgress = false;
    int mHolds = 0;
    quint64 mEvents = 0;
};

} // namespace engine
