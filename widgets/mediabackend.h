#pragma once

#include <QImage>
#include <QUrl>

#include <memory>

class QObject;

namespace widgets {

// The decoder behind a media player control. It lives in a module of its own
// (libtorvane_media.so), the only code linked with Qt Multimedia, and the
// module is loaded when the first control needs a decoder: the library and
// what it pulls in (PulseAudio, Qt Network, the codec libraries) made every
// start of the programs wait for their loading, though most runs play nothing.
// Only virtual calls cross between the programs and the module.
class MediaBackend {
public:
    // QMediaPlayer's own values.
    enum MediaStatus {
        NoMedia,
        LoadingMedia,
        LoadedMedia,
        StalledMedia,
        BufferingMedia,
        BufferedMedia,
        EndOfMedia,
        InvalidMedia
    };
    enum PlaybackState { StoppedState, PlayingState, PausedState };

    // What the decoder tells its control, in the control's thread; nothing
    // once it is retired.
    class Events {
    public:
        virtual void durationChanged(qint64 ms) = 0;
        virtual void positionChanged(qint64 ms) = 0;
        virtual void playbackStateChanged() = 0;
        virtual void mediaStatusChanged(MediaStatus status) = 0;
        virtual void errorOccurred() = 0;

    protected:
        ~Events() = default;
    };

    // Where the pictures of a video go, each converted already; called in the
    // decoder's video thread. A null picture is black.
    class Frames {
    public:
        virtual void showPicture(QImage picture) = 0;

    protected:
        ~Frames() = default;
    };

    // Tears the pipeline down; `frames` is not called afterwards. Never from
    // inside one of its own reports: the decoder goes on with itself after
    // them (retire() first, delete once control has left it).
    virtual ~MediaBackend() = default;

    // What a decoder given up does at once, even inside one of its own
    // reports: it stops, and from now on tells `events` nothing and hands
    // `frames` nothing.
    virtual void retire() = 0;

    virtual bool isAvailable() const = 0;
    virtual void setSource(const QUrl& file) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual MediaStatus mediaStatus() const = 0;
    virtual PlaybackState playbackState() const = 0;
    // A black picture for `frames`, behind the pictures already on their way.
    virtual void clearFrames() = 0;
};

// A decoder for one control, its Qt objects children of `owner`; `events` and
// `frames` must outlive it. Null when the module cannot be loaded. The module
// is lib/libtorvane_media.so beside the running program's folder (bin/ and
// lib/ of an installation, game/, editor/ and lib/ of the build), nowhere
// else: a copy of the programs never loads code from where they were built.
std::unique_ptr<MediaBackend> createMediaBackend(QObject* owner, MediaBackend::Events& events,
                                                 MediaBackend::Frames& frames);

// For tests only, whose programs live apart from the module: the module file
// the next decoders load, in place of the program's own (a missing
// or broken file stands for a machine without one). Empty goes back to the
// program's own. Decoders already made keep theirs.
void setMediaModuleForTests(const QString& path);

} // namespace widgets
