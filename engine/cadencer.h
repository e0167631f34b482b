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
// changed what it shows. Without a period, events come as often as the loop
// allows. With one (the handler acts once that much time has gathered since
// it last did, and drops the rest), the GUI thread sleeps between events
// until the next one can make the handler act: a still program costs next
// to no CPU, and input and paint events are handled as they come. Never
// re-entrant: while a handler runs (and any modal dialog it opens), and
// while a Hold is alive, no progress event is raised; the next one carries
// the whole time elapsed since the previous one. An error escaping the
// handler is caught at its edge: it disables the cadencer for good (until
// enabled again by the program), then goes to the error hook.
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

    // Seconds; 0 (the default): no period.
    double period() const { return mPeriod; }
    void setPeriod(double seconds);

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
    void raise(double deltaTime);
    double now() const { return mClock.nsecsElapsed() / 1e9; }
    // Seconds from now until the handler would act; 0 without a period.
    double untilDue() const;

    ProgressHandler mHandler;
    ErrorHook mErrorHook;
    QPointer<Viewer> mViewer;
    QTimer mTimer;
    QElapsedTimer mClock;
    double mLastStamp = 0;
    double mTime = 0;
    double mPeriod = 0;
    double mGathered = 0; // toward the handler's next act, as it counts it
    bool mEnabled = true;
    bool mInProgress = false;
    int mHolds = 0;
    quint64 mEvents = 0;
};

} // namespace engine
