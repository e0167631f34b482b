#include "engine/camera.h"

namespace engine {

QMatrix4x4 Camera::viewMatrix() const
{
    QVector3D eye = worldPosition();
    QMatrix4x4 m;
    m.lookAt(eye, eye + lookDirection(), worldUp());
    return m;
}

QMatrix4x4 Camera::projectionMatrix(int widthPx, int heightPx) const
{
    // Focal length in pixels: 50 maps to 376, half of a 752-pixel view, so
    // that view spans 90 degrees; a view of another size shows more or less
    // of the world at the same scale.
    const double focalPx = mFocal * 7.52;
    const double n = nearPlane();
    const double halfW = n * (widthPx > 0 ? widthPx : 1) / 2.0 / focalPx;
    const double halfH = n * (heightPx > 0 ? heightPx : 1) / 2.0 / focalPx;
    QMatrix4x4 m;
    m.frustum(float(-halfW), float(halfW), float(-halfH), float(halfH), float(n), float(n + mDepth));
    return m;
}

} // namespace engine
