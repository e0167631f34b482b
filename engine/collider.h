#pragma once

#include <QVector3D>

#include <cstdint>

#include "engine/behaviour.h"

namespace engine {

class CollisionManager;
class SceneObject;

// What every collider shares: a sphere about its object's centre. The radius
// is 1 whatever the object's drawn size, so two colliders of default size
// hold their centres 2 units apart.
class Collider : public Behaviour {
public:
    Collider(SceneObject& owner, CollisionManager& manager);

    // Null once the manager has gone: the collider then does nothing.
    CollisionManager* manager() const { return mManager; }

    // A solid collider stops the body; one that is not solid is only reported.
    bool solid() const { return mSolid; }
    void setSolid(bool v) { mSolid = v; }
    // An inactive collider is ignored altogether.
    bool active() const { return mActive; }
    void setActive(bool v) { mActive = v; }
    float radius() const { return mRadius; }
    void setRadius(float r);

private:
    friend class CollisionManager;
    CollisionManager* mManager;
    bool mSolid = true;
    bool mActive = true;
    float mRadius = 1;
};

// A collider that does not move by itself. Its object may still be moved
// (sliding doors): the manager follows the object's position at each move.
class StaticCollider : public Collider {
public:
    StaticCollider(SceneObject& owner, CollisionManager& manager);
    ~StaticCollider() override;
    void ownerMoved() override;

private:
    friend class CollisionManager;
    std::size_t mSlot = 0;       // index in the manager's list
    std::uint64_t mCell = 0;     // grid cell it is filed under
    // Its neighbours in that cell, in the order the cell lists them.
    StaticCollider* mPrevInCell = nullptr;
    StaticCollider* mNextInCell = nullptr;
    std::uint32_t mSeenMove = 0; // last move that reported it
    bool mMoved = false;         // listed for refiling at the next move
};

// The object's static collider, created (solid, active) when it has none.
StaticCollider& staticCollider(SceneObject& object, CollisionManager& manager);

// The moving body: sweeps toward a target, stops at solid colliders and slides
// along them, places its object, then reports what it touched.
class DynamicCollider : public Collider {
public:
    DynamicCollider(SceneObject& owner, CollisionManager& manager);
    ~DynamicCollider() override;

    // Slide steps per move: each contact uses one and the body stops where
    // the last one ends.
    int maxRecursionDepth() const { return mMaxRecursionDepth; }
    void setMaxRecursionDepth(int n) { mMaxRecursionDepth = n < 1 ? 1 : n; }

    // Moves the body from its position by (target - position) * amount, then
    // raises the manager's collision event once per touched collider, in the
    // order they were met. A move of no length reports nothing. When a report
    // adds or removes a collider (a level cleared and rebuilt), the reports
    // left of this move are dropped and the body itself is not used again.
    void move(const QVector3D& target, float amount = 1);

private:
    int mMaxRecursionDepth = 5;
};

} // namespace engine
