#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "widgets/mediabackend.h"

class QLabel;
class QSlider;
class QToolButton;

namespace widgets {

class VideoArea;

// The media player control both programs host: a video area above a transport
// bar (play/pause, stop, position). Every instance starts playback by itself as
// soon as a file is named, plays it once at volume 50 and never shows a message.
// At a height of 40 pixels or less only the transport bar shows; a hidden or
// off-screen control still plays.
//
// The multimedia backend (the media module, Qt Multimedia, GStreamer and its
// plugins) is loaded at the first named file or play(), not when the control
// is made: most controls of a run never play anything, and loading it would
// slow the programs' start.
//
// Every call below, and deleteLater(), may come from a handler of
// playStateChange, even when the decoder's own report raised it (the next
// file named at the end of the last): a decoder given up goes once control
// has left it. Only deleting the control in place from there is not allowed.
class MediaPlayer : public QWidget, private MediaBackend::Events {
    Q_OBJECT

public:
    // Values carried by playStateChange.
    enum PlayState {
        Stopped = 1, // nothing plays: stopped, ended, unloaded, or never started
        Paused = 2,
        Playing = 3,
    };
    static constexpr int BarHeight = 40;

    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    // Names the file to play and starts it. A relative name resolves against
    // the current folder at the time of the call; "\" separators are accepted.
    // An empty name unloads the player. A file that cannot be played (missing,
    // empty, unknown or broken format) plays nothing; nothing is reported.
    void setURL(const QString& name);
    // The name as last given to setURL.
    QString URL() const { return mName; }
    // The file handed to the decoder; empty when nothing is loaded.
    QUrl source() const;
    // Where playback stands, in milliseconds.
    qint64 position() const;

    // Throws torvane::Error at this control's first play() when no media
    // module can be loaded; later ones, and play() on a file that cannot be
    // played, do nothing.
    void play();
    // Never throws: harmless when nothing plays, without a media module too.
    void stop();
    // Stops and releases the file, which can then be replaced or deleted.
    // Nothing is loaded afterwards: URL() is empty, play() does nothing.
    // Never throws, as stop().
    void close();

    int playState() const { return mState; }

    // Whether the control's own buttons and slider respond. Independent of
    // QWidget::setEnabled (which still disables the whole widget) and of the
    // calls above, which work either way.
    void setControlsEnabled(bool enabled);
    bool controlsEnabled() const { return mControlsEnabled; }

    // The video area, for layout checks.
    QWidget* videoArea() const;

Q_SIGNALS:
    // Raised with Stopped when playback stops by stop(), close(), an empty
    // URL, the end of the file or a decoding failure during playback; with
    // Playing/Paused when those begin. Emitted synchronously by stop().
    void playStateChange(int newState);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBackend();
    void retireBackend();
    void unload();
    void followBackend();
    void setState(int state);
    void updateBar();
    // The picture black and the bar at the start, pictures on their way dropped.
    void blank();
    void showIcons();

    // The decoder's news.
    void durationChanged(qint64 ms) override;
    void positionChanged(qint64 ms) override;
    void playbackStateChanged() override;
    void mediaStatusChanged(MediaBackend::MediaStatus status) override;
    void errorOccurred() override;

    VideoArea* mVideo;
    // Made by createBackend(), at the first use; null while none could be.
    std::unique_ptr<MediaBackend> mPlayer;
    QWidget* mBar;
    QToolButton* mPlayPause;
    QToolButton* mStop;
    QSlider* mPosition;
    QLabel* mTime;
    QString mName;
    bool mPlayable = false;
    bool mControlsEnabled = true;
    bool mSwitching = false;
    bool mIcons = false; // the buttons' pictures, set when one is first drawn
    bool mToldMissing = false; // play() said once that no module loads
    int mState = Stopped;
};

} // namespace widgets
