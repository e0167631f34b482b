#pragma once

#include "engine/sceneobject.h"

namespace engine {

// The drawn kinds of scene object. Sizes in scene units, centred on the
// object's position; each face of a cube and the plane show the whole
// texture once (times the material's texture scale).

// Width along its own X, height along Y, depth along its own Z.
class Cube : public SceneObject {
public:
    explicit Cube(SceneObject* parent = nullptr) : SceneObject(parent) {}
    double cubeWidth() const { return mWidth; }
    void setCubeWidth(double v) { mWidth = v; changed(); }
    double cubeHeight() const { return mHeight; }
    void setCubeHeight(double v) { mHeight = v; changed(); }
    double cubeDepth() const { return mDepth; }
    void setCubeDepth(double v) { mDepth = v; changed(); }

private:
    double mWidth = 1, mHeight = 1, mDepth = 1;
};

// Width along its own X, height along its own Y; its face shows towards
// direction() (one-sided).
class Plane : public SceneObject {
public:
    explicit Plane(SceneObject* parent = nullptr) : SceneObject(parent) {}
    double width() const { return mWidth; }
    void setWidth(double v) { mWidth = v; changed(); }
    double height() const { return mHeight; }
    void setHeight(double v) { mHeight = v; changed(); }

private:
    double mWidth = 1, mHeight = 1;
};

// Slices around its own up axis, stacks from pole to pole.
class Sphere : public SceneObject {
public:
    explicit Sphere(SceneObject* parent = nullptr) : SceneObject(parent) {}
    double radius() const { return mRadius; }
    void setRadius(double v) { mRadius = v; changed(); }
    int slices() const { return mSlices; }
    void setSlices(int v) { mSlices = v < 3 ? 3 : v; changed(); }
    int stacks() const { return mStacks; }
    void setStacks(int v) { mStacks = v < 2 ? 2 : v; changed(); }
    bool turnsInPlace() const override { return true; }

private:
    double mRadius = 0.5;
    int mSlices = 16, mStacks = 16;
};

// Upright along its own Y, centred on its position, both ends capped.
class Cylinder : public SceneObject {
public:
    explicit Cylinder(SceneObject* parent = nullptr) : SceneObject(parent) {}
    double topRadius() const { return mTop; }
    void setTopRadius(double v) { mTop = v; changed(); }
    double bottomRadius() const { return mBottom; }
    void setBottomRadius(double v) { mBottom = v; changed(); }
    double height() const { return mHeight; }
    void setHeight(double v) { mHeight = v; changed(); }
    int slices() const { return mSlices; }
    void setSlices(int v) { mSlices = v < 3 ? 3 : v; changed(); }

private:
    double mTop = 0.5, mBottom = 0.5, mHeight = 1;
    int mSlices = 16;
};

// An object that is never drawn: a place holder or a parent for others.
class Dummy : public SceneObject {
public:
    explicit Dummy(SceneObject* parent = nullptr) : SceneObject(parent) { setVisible(false); }
};

} // namespace engine
