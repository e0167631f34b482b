#include "widgets/mediaplayer.h"

#include "level/error.h"
#include "widgets/filelookup.h"
#include "widgets/guarded.h"
#include "widgets/videoarea.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace widgets {

namespace {

QString clock(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

bool decoding(MediaBackend::MediaStatus status)
{
    return status == MediaBackend::LoadedMedia || status == MediaBackend::BufferingMedia
        || status == MediaBackend::BufferedMedia || status == MediaBackend::StalledMedia;
}

// A decoder given up, kept until it is deleted later.
class RetiredBackend : public QObject {
    Q_OBJECT

public:
    RetiredBackend(std::unique_ptr<MediaBackend> backend, QObject* parent)
        : QObject(parent), mBackend(std::move(backend))
    {
    }

private:
    std::unique_ptr<MediaBackend> mBackend;
};

} // namespace

MediaPlayer::MediaPlayer(QWidget* parent)
    : QWidget(parent),
      mVideo(new VideoArea(this)),
      mBar(new QWidget(this)),
      mPlayPause(new QToolButton(mBar)),
      mStop(new QToolButton(mBar)),
      mPosition(new QSlider(Qt::Horizontal, mBar)),
      mTime(new QLabel(mBar))
{
    mBar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(mBar);
    row->setContentsMargins(4, 4, 6, 4);
    row->setSpacing(4);
    mPlayPause->setAutoRaise(true);
    mStop->setAutoRaise(true);
    // The style's first icon looks up the desktop's icon theme, some
    // milliseconds of start-up for a bar that may stay unseen (off screen,
    // on a closed tab): the pictures come when a button is first drawn.
    mPlayPause->installEventFilter(this);
    mStop->installEventFilter(this);
    mPlayPause->setToolTip(QStringLiteral("Lecture / pause"));
    mStop->setToolTip(QStringLiteral("Arrêt"));
    mPosition->setFocusPolicy(Qt::NoFocus);
    mTime->setText(clock(0));
    row->addWidget(mPlayPause);
    row->addWidget(mStop);
    row->addWidget(mPosition, 1);
    row->addWidget(mTime);

    connect(mPlayPause, &QToolButton::clicked, this, guarded([this] {
        if (mState == Playing)
            mPlayer->pause();
        else
            play();
    }));
    connect(mStop, &QToolButton::clicked, this, guarded(this, &MediaPlayer::stop));
    connect(mPosition, &QSlider::sliderMoved, this, [this](int ms) {
        if (mPlayer)
            mPlayer->setPosition(ms);
    });

    updateBar();
}

void MediaPlayer::createBackend()
{
    if (mPlayer)
        return;
    mPlayer = createMediaBackend(this, *this, *mVideo);
}

void MediaPlayer::durationChanged(qint64 ms)
{
    runGuarded([&] {
        mPosition->setRange(0, int(ms));
        updateBar();
    });
}

void MediaPlayer::positionChanged(qint64 ms)
{
    runGuarded([&] {
        if (!mPosition->isSliderDown())
            mPosition->setValue(int(ms));
        mTime->setText(clock(ms));
    });
}

void MediaPlayer::playbackStateChanged()
{
    runGuarded([&] { followBackend(); });
}

void MediaPlayer::mediaStatusChanged(MediaBackend::MediaStatus status)
{
    runGuarded([&] {
        if (status == MediaBackend::InvalidMedia)
            mPlayable = false;
        followBackend();
    });
}

// A file the decoders refuse (or that breaks during playback) simply plays
// nothing: no message, by design of the forms that host us.
void MediaPlayer::errorOccurred()
{
    runGuarded([&] {
        mPlayable = false;
        mPlayer->stop();
        followBackend();
    });
}

// The decoders go first: the current one stops drawing into the video area,
// and their Qt objects are our children.
MediaPlayer::~MediaPlayer()
{
    mPlayer.reset();
    qDeleteAll(findChildren<RetiredBackend*>(Qt::FindDirectChildrenOnly));
}

QWidget* MediaPlayer::videoArea() const
{
    return mVideo;
}

QUrl MediaPlayer::source() const
{
    return mPlayer ? mPlayer->source() : QUrl();
}

qint64 MediaPlayer::position() const
{
    return mPlayer ? mPlayer->position() : 0;
}

// The call that gives the decoder up may come from inside one of its own
// reports, after which it goes on with itself: it goes once control has left
// it.
void MediaPlayer::retireBackend()
{
    if (!mPlayer)
        return;
    mPlayer->retire();
    (new RetiredBackend(std::move(mPlayer), this))->deleteLater();
}

void MediaPlayer::unload()
{
    mSwitching = false;
    mPlayable = false;
    if (mPlayer) {
        mPlayer->stop();
        mPlayer->setSource(QUrl());
    }
    blank();
}

void MediaPlayer::blank()
{
    if (mPlayer)
        mPlayer->clearFrames();
    mVideo->clear();
    mPosition->setValue(0);
    mTime->setText(clock(0));
}

void MediaPlayer::setURL(const QString& name)
{
    mName = name;
    if (name.isEmpty()) {
        unload();
        setState(Stopped);
        updateBar();
        return;
    }
    // Each file gets a decoder of its own: a reused one now and then
    // delivered the previous file's end of stream to the next, which then
    // stopped at once (a video shown again stayed black). A new one also
    // reads afresh a file replaced under the same name.
    retireBackend();
    createBackend();
    if (!mPlayer) {
        // Without a decoder nothing plays, as with a file none can read.
        unload();
        updateBar();
        return;
    }
    const QFileInfo file(trouveFichier(name));

    // Until the new file plays (or fails), the old one's stop is a change of
    // file, not the end of playback: no Stopped in between.
    mSwitching = mState != Stopped;
    blank();

    mPlayable = file.isFile() && file.size() > 0;
    if (mPlayable) {
        mPlayer->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        if (mPlayable)
            mPlayer->play();
    }
    followBackend();
    updateBar();
}

void MediaPlayer::play()
{
    createBackend();
    if (!mPlayer || !mPlayer->isAvailable()) {
        // Said at the first play asked for only: the editor's preview buttons
        // would otherwise repeat it at every click.
        if (mToldMissing)
            return;
        mToldMissing = true;
        throw torvane::Error(QStringLiteral("Échec de l'opération play du lecteur multimédia : "
                                            "aucun module multimédia n'est disponible"));
    }
    if (!mPlayable)
        return;
    mPlayer->play();
    followBackend();
}

// Without a decoder nothing plays: stop and close have nothing to fail at,
// so the buttons of the forms that call them first always go on.
void MediaPlayer::stop()
{
    mSwitching = false;
    if (mPlayer)
        mPlayer->stop();
    setState(Stopped);
}

void MediaPlayer::close()
{
    mName.clear();
    unload();
    setState(Stopped);
    updateBar();
}

void MediaPlayer::setControlsEnabled(bool enabled)
{
    mControlsEnabled = enabled;
    updateBar();
}

void MediaPlayer::followBackend()
{
    if (!mPlayer)
        return;
    int state = Stopped;
    const MediaBackend::MediaStatus status = mPlayer->mediaStatus();
    if (mPlayable && decoding(status)) {
        if (mPlayer->playbackState() == MediaBackend::PlayingState)
            state = Playing;
        else if (mPlayer->playbackState() == MediaBackend::PausedState)
            state = Paused;
    }
    if (mSwitching) {
        const bool loading = mPlayable
            && (status == MediaBackend::NoMedia || status == MediaBackend::LoadingMedia);
        if (state == Stopped && loading)
            return;
        mSwitching = false;
    }
    setState(state);
}

void MediaPlayer::setState(int state)
{
    if (state == mState)
        return;
    mState = state;
    updateBar();
    Q_EMIT playStateChange(state);
}

void MediaPlayer::showIcons()
{
    mIcons = true;
    mStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    updateBar();
}

bool MediaPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (!mIcons && event->type() == QEvent::Paint && (watched == mPlayPause || watched == mStop))
        showIcons();
    return QWidget::eventFilter(watched, event);
}

void MediaPlayer::updateBar()
{
    if (mIcons)
        mPlayPause->setIcon(style()->standardIcon(mState == Playing ? QStyle::SP_MediaPause
                                                                    : QStyle::SP_MediaPlay));
    mPlayPause->setEnabled(mControlsEnabled);
    mStop->setEnabled(mControlsEnabled);
    mPosition->setEnabled(mControlsEnabled && mPlayable && mPlayer && mPlayer->duration() > 0);
}

void MediaPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int bar = qMin(height(), int(BarHeight));
    mBar->setGeometry(0, height() - bar, width(), bar);
    mVideo->setGeometry(0, 0, width(), height() - bar);
    mVideo->setVisible(height() > bar);
}

} // namespace widgets

#include "mediaplayer.moc"
