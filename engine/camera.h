#pragma once

#include "engine/sceneobject.h"

namespace engine {

// The eye of a viewer. A camera looks the opposite way of an object at the
// same angles: along -direction(), with up() as its up. Focal length 50 on a
// 752-pixel view gives about 90 degrees both ways (the field of view follows
// the view's size in pixels); the near plane sits about 0.5 unit ahead and
// the far plane depthOfView() beyond it.
class Camera : public SceneObject {
public:
    explicit Camera(SceneObject* parent = nullptr) : SceneObject(parent) {}

    double focalLength() const { return mFocal; }
    void setFocalLength(double v) { mFocal = v; changed(); }
    double depthOfView() const { return mDepth; }
    void setDepthOfView(double v) { mDepth = v; changed(); }

    QVector3D lookDirection() const { return -worldDirection(); }
    // World to eye.
    QMatrix4x4 viewMatrix() const;
    // Eye to clip for a view of that many pixels.
    QMatrix4x4 projectionMatrix(int widthPx, int heightPx) const;
    double nearPlane() const { return 0.5; }

private:
    double mFocal = 50;
    double mDepth = 100;
};

} // namespace engine
