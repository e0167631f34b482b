#pragma once

#include <QWidget>

#include <memory>

class QVideoSink;

namespace widgets {

// The picture area of the media player control: the latest frame of its video
// sink, scaled to the area as a video output does (proportions kept, black
// bars), painted with QPainter like any widget, so it shows in every window
// whatever else draws with OpenGL there.
//
// The sink lives in a thread of its own, started by the first call to sink().
// GStreamer's renderer belongs to the sink's thread and waits for it (up to a
// second when a video starts, after which that video shows nothing for good);
// that thread does nothing else, so a busy GUI thread can only make frames be
// dropped. Each frame is converted to a picture there; the GUI thread is asked
// for one repaint at a time and paints the latest picture.
class VideoArea : public QWidget {
public:
    explicit VideoArea(QWidget* parent = nullptr);
    // Ends the sink's thread: the player must have let the sink go before.
    ~VideoArea() override;

    // The sink to give a QMediaPlayer, created (with its thread) at the first call.
    QVideoSink* sink();
    // Black from now on until a new frame arrives; frames still on their way
    // from a source already let go are dropped.
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Latest;
    class SinkThread;
    std::shared_ptr<Latest> mLatest;
    std::unique_ptr<SinkThread> mThread;
};

} // namespace widgets
