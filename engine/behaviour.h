#pragma once

namespace engine {

class SceneObject;

// Something attached to a scene object: a collider or a sound emitter.
// Owned by the object's behaviour list; freed with it, last added first.
class Behaviour {
public:
    explicit Behaviour(SceneObject& owner) : mOwner(owner) {}
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    SceneObject& owner() const { return mOwner; }

private:
    SceneObject& mOwner;
};

} // namespace engine
