#include "widgets/videoarea.h"

#include <QImage>
#include <QMutex>
#include <QPainter>

#include <atomic>

namespace widgets {

// The picture handed from the decoder's video thread to the GUI thread.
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

VideoArea::VideoArea(QWidget* parent) : QWidget(parent), mLatest(std::make_shared<Latest>())
{
    // Every pixel is painted here, black where no picture is.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoArea::~VideoArea() = default;

void VideoArea::showPicture(QImage picture)
{
    mLatest->set(std::move(picture));
    if (mLatest->pending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [latest = mLatest, this] {
            latest->pending = false;
            update();
        },
        Qt::QueuedConnection);
}

void VideoArea::clear()
{
    mLatest->set(QImage());
    update();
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
