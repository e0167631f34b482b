#pragma once

namespace engine {

class SceneObject;

// Something attached to a scene object: a collider or a sound emitter.
// Owned by the object's behaviour list; freed with it, last added first,
// before the object's children and before it leaves its parent, so a
// behaviour's destructor may still read its owner's world position.
class Behaviour {
public:
    explicit Behaviour(SceneObject& owner) : mOwner(owner) {}
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    SceneObject& owner() const { return mOwner; }
    // Called after the owner's position was set.
    virtual void ownerMoved() {}

private:
    SceneObject& mOwner;
};

} // namespace engine
