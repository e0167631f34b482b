#pragma once

#include <QWidget>

#include <memory>

#include "widgets/mediabackend.h"

namespace widgets {

// The picture area of the media player control: the latest picture of its
// decoder, scaled to the area as a video output does (proportions kept, black
// bars), painted with QPainter like any widget, so it shows in every window
// whatever else draws with OpenGL there.
//
// The decoder hands pictures over from its video thread; the GUI thread is
// asked for one repaint at a time and paints the latest picture.
class VideoArea : public QWidget, public MediaBackend::Frames {
public:
    explicit VideoArea(QWidget* parent = nullptr);
    ~VideoArea() override;

    // The picture to show from now on; callable from any thread.
    void showPicture(QImage picture) override;
    // Black from now on until a new picture arrives. Pictures still on their
    // way from the decoder are dropped by its clearFrames().
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Latest;
    std::shared_ptr<Latest> mLatest;
};

} // namespace widgets
