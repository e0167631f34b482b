// The media module's one piece: the decoder of a media player control, Qt
// Multimedia's player with its audio output and a video sink in a thread of
// its own. Built into libtorvane_media.so, loaded by createMediaBackend().
#include "widgets/mediabackend.h"
#include "widgets/videoimage.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>

namespace widgets {

namespace {

static_assert(int(MediaBackend::InvalidMedia) == int(QMediaPlayer::InvalidMedia)
              && int(MediaBackend::EndOfMedia) == int(QMediaPlayer::EndOfMedia)
              && int(MediaBackend::BufferedMedia) == int(QMediaPlayer::BufferedMedia));
static_assert(int(MediaBackend::PausedState) == int(QMediaPlayer::PausedState)
              && int(MediaBackend::PlayingState) == int(QMediaPlayer::PlayingState));

// GStreamer's renderer belongs to the sink's thread and waits for it (up to a
// second when a video starts, after which that video shows nothing for good);
// that thread does nothing else, so a busy GUI thread can only make frames be
// dropped. Each frame is converted to a picture there.
class SinkThread : public QThread {
public:
    explicit SinkThread(MediaBackend::Frames& frames) : mFrames(frames)
    {
        setObjectName(QStringLiteral("video sink"));
    }
    ~SinkThread() override
    {
        quit();
        wait();
    }

    QVideoSink* begin()
    {
        start();
        mReady.acquire();
        return mSink;
    }
    QVideoSink* sink() const { return mSink; }
    void show(QImage picture)
    {
        QMutexLocker lock(&mMuting);
        if (!mMuted)
            mFrames.showPicture(std::move(picture));
    }
    // No picture is on its way to `frames` once this returns.
    void mute()
    {
        QMutexLocker lock(&mMuting);
        mMuted = true;
    }

protected:
    void run() override
    {
        // Made here, so that GStreamer's renderer, which the sink creates,
        // belongs to this thread; destroyed here when the loop ends.
        QVideoSink sink;
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink,
                         [this](const QVideoFrame& frame) { show(imageOfFrame(frame)); },
                         Qt::DirectConnection);
        mSink = &sink;
        mReady.release();
        exec();
        mSink = nullptr;
    }

private:
    MediaBackend::Frames& mFrames;
    QSemaphore mReady;
    std::atomic<QVideoSink*> mSink{nullptr};
    QMutex mMuting;
    bool mMuted = false;
};

class QtMediaBackend final : public MediaBackend {
public:
    QtMediaBackend(QObject* owner, Events& events, Frames& frames)
        : mPlayer(new QMediaPlayer(owner)), mAudio(new QAudioOutput(owner)), mSinkThread(frames)
    {
        mAudio->setVolume(0.5f);
        mPlayer->setAudioOutput(mAudio);
        mPlayer->setVideoOutput(mSinkThread.begin());
        mPlayer->setLoops(1);

        // The control guards its own handlers.
        QObject::connect(mPlayer, &QMediaPlayer::durationChanged, mPlayer,
                         [&events](qint64 ms) { events.durationChanged(ms); });
        QObject::connect(mPlayer, &QMediaPlayer::positionChanged, mPlayer,
                         [&events](qint64 ms) { events.positionChanged(ms); });
        QObject::connect(mPlayer, &QMediaPlayer::playbackStateChanged, mPlayer,
                         [&events] { events.playbackStateChanged(); });
        QObject::connect(mPlayer, &QMediaPlayer::mediaStatusChanged, mPlayer,
                         [&events](QMediaPlayer::MediaStatus s) {
                             events.mediaStatusChanged(MediaStatus(s));
                         });
        QObject::connect(mPlayer, &QMediaPlayer::errorOccurred, mPlayer,
                         [&events] { events.errorOccurred(); });
    }

    ~QtMediaBackend() override
    {
        // The pipeline and the player go while the sink they draw into still
        // exists; the sink's thread ends after them.
        mPlayer->blockSignals(true);
        mPlayer->stop();
        mPlayer->setSource(QUrl());
        mPlayer->setVideoOutput(nullptr);
        delete mPlayer;
        delete mAudio;
    }

    void retire() override
    {
        mPlayer->blockSignals(true);
        mSinkThread.mute();
        mPlayer->stop();
    }

    bool isAvailable() const override { return mPlayer->isAvailable(); }
    void setSource(const QUrl& file) override { mPlayer->setSource(file); }
    QUrl source() const override { return mPlayer->source(); }
    void play() override { mPlayer->play(); }
    void pause() override { mPlayer->pause(); }
    void stop() override { mPlayer->stop(); }
    void setPosition(qint64 ms) override { mPlayer->setPosition(ms); }
    qint64 position() const override { return mPlayer->position(); }
    qint64 duration() const override { return mPlayer->duration(); }
    MediaStatus mediaStatus() const override { return MediaStatus(mPlayer->mediaStatus()); }
    PlaybackState playbackState() const override { return PlaybackState(mPlayer->playbackState()); }

    void clearFrames() override
    {
        if (QVideoSink* sink = mSinkThread.sink()) {
            SinkThread* thread = &mSinkThread;
            QMetaObject::invokeMethod(sink, [thread] { thread->show(QImage()); },
                                      Qt::QueuedConnection);
        }
    }

private:
    QMediaPlayer* mPlayer;
    QAudioOutput* mAudio;
    SinkThread mSinkThread;
};

} // namespace

} // namespace widgets

extern "C" Q_DECL_EXPORT widgets::MediaBackend* torvane_media_backend(
    QObject* owner, widgets::MediaBackend::Events* events, widgets::MediaBackend::Frames* frames)
{
    return new widgets::QtMediaBackend(owner, *events, *frames);
}
