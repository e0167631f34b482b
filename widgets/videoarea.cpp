#include "widgets/videoarea.h"

#include "widgets/videoimage.h"

#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>

namespace widgets {

// The picture handed from the sink's thread to the GUI thread.
struct VideoArea::Latest {
    QMutex mutex;
    QImage image;
    // A repaint has been asked and not yet begun.
    std::atomic<bool> pending{false};

    QImage get()
    {
        QMutexLocker lock(&mutex);
        return image;
    }
    void set(QImage next)
    {
        QMutexLocker lock(&mutex);
        image.swap(next);
    }
};

class VideoArea::SinkThread : public QThread {
public:
    SinkThread(std::shared_ptr<Latest> latest, QWidget* area) : mLatest(std::move(latest)), mArea(area)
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

public:
    // The picture to show from now on; the area is asked for a repaint unless
    // one is already on its way. Called in this thread.
    void show(QImage image)
    {
        mLatest->set(std::move(image));
        if (mLatest->pending.exchange(true))
            return;
        QMetaObject::invokeMethod(
            mArea,
            [latest = mLatest, area = mArea] {
                latest->pending = false;
                area->update();
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Latest> mLatest;
    QWidget* mArea;
    QSemaphore mReady;
    std::atomic<QVideoSink*> mSink{nullptr};
};

VideoArea::VideoArea(QWidget* parent) : QWidget(parent), mLatest(std::make_shared<Latest>())
{
    // Every pixel is painted here, black where no picture is.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoArea::~VideoArea() = default;

QVideoSink* VideoArea::sink()
{
    if (!mThread) {
        mThread = std::make_unique<SinkThread>(mLatest, this);
        return mThread->begin();
    }
    return mThread->sink();
}

void VideoArea::clear()
{
    mLatest->set(QImage());
    update();
    // Behind the frames already queued in the sink's thread, which would
    // otherwise bring the last picture back.
    if (mThread && mThread->sink()) {
        SinkThread* thread = mThread.get();
        QMetaObject::invokeMethod(
            thread->sink(), [thread] { thread->show(QImage()); }, Qt::QueuedConnection);
    }
}

void VideoArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage image = mLatest->get();
    if (image.isNull())
        return;
    const QSize size = image.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

} // namespace widgets
