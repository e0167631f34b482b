#pragma once

#include <QImage>

class QVideoFrame;

namespace widgets {

// The picture a decoded video frame shows, converted on the CPU in the
// calling thread: its viewport, mirrored and turned as the frame says.
// QVideoFrame::toImage() would open an OpenGL context of its own in each
// thread that calls it; the media player control must draw beside the 3-D
// view without one. Frames in memory in the RGB, YUV (8, 10 and 16 bit,
// planar, semi-planar and packed) and grey formats are converted; any other
// frame, or one whose planes are too small for its size, gives a null image.
QImage imageOfFrame(const QVideoFrame& frame);

} // namespace widgets
