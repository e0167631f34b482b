#pragma once

// Private to the viewer: skipping what the near walls hide.

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

#include <vector>

namespace engine {

// An axis-aligned box in world space.
struct Box {
    QVector3D min, max;
    bool contains(const QVector3D& p, float slack = 0) const;
};

// An opaque solid to hide things behind: `solid` is a box lying wholly
// inside opaque closed objects, `extent` bounds those objects.
struct Occluder {
    Box solid;
    Box extent;
};

// Boxes lying inside the union of the given solid boxes, for fewer, larger
// occluders: a row of boxes on one centre line that overlap or touch along
// that line becomes one box as long as the row, as thick as its thinnest
// member. Every box outside any such row is kept as it is.
std::vector<Occluder> mergeOccluders(const std::vector<Box>& solids);

// A coarse depth map of the view, in which occluders are drawn and against
// which boxes are tested. Conservative both ways: an occluder only counts
// over the cells its front faces cover entirely, with the farthest depth it
// has over each cell; a box is hidden only when every cell its projection
// touches holds an occluder nearer than the box's nearest point by more than
// the view's depth buffer can tell apart.
class OcclusionMap {
public:
    // Starts a frame: clears the map. `projection` is a perspective frustum
    // (the camera's); anything else turns the map off and hides nothing.
    void begin(const QMatrix4x4& view, const QMatrix4x4& projection, int cells = 128);
    // Draws the occluder's front faces; ignored when its extent reaches into
    // the part of the view nearer than the near plane (or holds the eye),
    // where the view would clip it or look through it.
    void add(const Occluder& o);
    // True when nothing of the box can show past what has been drawn.
    bool hidden(const Box& b) const;
    // Cells covered so far (tests).
    int coveredCells() const;

private:
    struct Eye {
        float x, y, w;
    };
    void face(const QVector3D* corners, const QVector3D& normalWorld);
    bool reachesNearPart(const Box& b) const;

    bool mOn = false;
    int mCells = 0;
    QMatrix4x4 mView;
    QVector3D mEye;
    float mP00 = 1, mP02 = 0, mP11 = 1, mP12 = 0;
    float mNear = 0.5f;
    float mMargin = 0; // in 1/w
    QVector4D mNearPlanes[5];
    QVector3D mNearCorners[5]; // the eye and the corners of the near plane

    std::vector<float> mInvW; // per cell: every point of the cell lies behind 1/w >= this
};

} // namespace engine
