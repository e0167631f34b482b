// A media module whose decoder plays any file for a tenth of a second,
// without sound or pictures, and behaves as GStreamer's may at its worst:
// - it tells its news only from its own work (a queued call, a timer), and
//   goes on with itself after each report: a decoder deleted inside one of
//   them ends the program, where the real one would crash later, or not;
// - once a file has played, the next file named is followed by the first
//   one's end of stream, which stops it.
#include "widgets/mediabackend.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>

namespace {

using widgets::MediaBackend;

class StandInBackend;

// The decoders alive, each with its serial number: one made at the address of
// a deleted one is not taken for it.
std::map<const StandInBackend*, unsigned>& alive()
{
    static std::map<const StandInBackend*, unsigned> decoders;
    return decoders;
}

class StandInBackend final : public MediaBackend {
public:
    explicit StandInBackend(Events& events) : mEvents(events)
    {
        static unsigned serials = 0;
        mSerial = ++serials;
        alive()[this] = mSerial;
        mEnd.setSingleShot(true);
        mEnd.setInterval(100);
        QObject::connect(&mEnd, &QTimer::timeout, &mContext, [this] { end(); });
    }
    ~StandInBackend() override { alive().erase(this); }

    void retire() override
    {
        mRetired = true;
        mEnd.stop();
        mState = StoppedState;
    }

    bool isAvailable() const override { return true; }
    void setSource(const QUrl& file) override
    {
        if (mPlayed)
            later([this] { end(); });
        mPlayed = false;
        mEnd.stop();
        mSource = file;
        mState = StoppedState;
        mStatus = file.isEmpty() ? NoMedia : LoadingMedia;
        later([this] { tell(); });
    }
    QUrl source() const override { return mSource; }
    void play() override
    {
        if (mSource.isEmpty() || mState == PlayingState)
            return;
        mState = PlayingState;
        later([this] {
            if (mState != PlayingState)
                return;
            mStatus = BufferedMedia;
            mPlayed = true;
            mEnd.start();
            tell();
        });
    }
    void pause() override
    {
        if (mState != PlayingState)
            return;
        mState = PausedState;
        mEnd.stop();
        later([this] { tell(); });
    }
    void stop() override
    {
        mState = StoppedState;
        mEnd.stop();
        if (!mSource.isEmpty())
            mStatus = LoadedMedia;
        later([this] { tell(); });
    }
    void setPosition(qint64) override {}
    qint64 position() const override { return 0; }
    qint64 duration() const override { return 0; }
    MediaStatus mediaStatus() const override { return mStatus; }
    PlaybackState playbackState() const override { return mState; }
    void clearFrames() override {}

private:
    void later(std::function<void()> work)
    {
        QMetaObject::invokeMethod(&mContext, std::move(work), Qt::QueuedConnection);
    }

    void end()
    {
        mState = StoppedState;
        mStatus = EndOfMedia;
        tell();
    }

    // Both news, one after the other, as GStreamer's player gives them at
    // the end of a stream.
    void tell()
    {
        const StandInBackend* self = this;
        const unsigned serial = mSerial;
        const auto outlived = [self, serial] {
            const auto found = alive().find(self);
            if (found == alive().end() || found->second != serial)
                qFatal("media stand-in: a decoder was deleted inside its own report");
        };
        if (!mRetired)
            mEvents.playbackStateChanged();
        outlived();
        if (!mRetired)
            mEvents.mediaStatusChanged(mStatus);
        outlived();
    }

    Events& mEvents;
    unsigned mSerial;
    QObject mContext; // queued work and the timer go with the decoder
    QTimer mEnd;
    QUrl mSource;
    PlaybackState mState = StoppedState;
    MediaStatus mStatus = NoMedia;
    bool mPlayed = false;
    bool mRetired = false;
};

} // namespace

extern "C" Q_DECL_EXPORT widgets::MediaBackend* torvane_media_backend(
    QObject*, widgets::MediaBackend::Events* events, widgets::MediaBackend::Frames*)
{
    return new StandInBackend(*events);
}
