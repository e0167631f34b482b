#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

namespace testsupport {

// For a series of pictures drawn alike but for their key colour, the key colour each one
// shows: 0 black, 1 white, 2 blue, 3 red, 4 green, 5 yellow, -1 when nothing sets it apart.
// Only pixels that at most one other picture of the series shares are judged, so a frame or
// brick band common to the series does not count; pixels of the transparent colour never do.
std::vector<int> keyColours(const std::vector<QImage>& series, QRgb transparent);

} // namespace testsupport
