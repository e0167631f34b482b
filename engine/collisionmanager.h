#pragma once

#include <QVector3D>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class DynamicCollider;
class SceneObject;
class StaticCollider;

// Holds the static colliders of the world in a uniform grid and reports the
// contacts of moving bodies.
//
// A collider counts as touched by a move when the body's path comes within
// the two radii plus contactTolerance of its centre: walking into a door is
// reported although the body is stopped just outside it.
class CollisionManager {
public:
    using CollisionHandler = std::function<void(SceneObject& body, SceneObject& touched)>;

    static constexpr float contactTolerance = 0.05f;
    // Side of a grid cell, in scene units (a room is 10).
    static constexpr float cellSize = 4;

    CollisionManager() = default;
    ~CollisionManager();
    CollisionManager(const CollisionManager&) = delete;
    CollisionManager& operator=(const CollisionManager&) = delete;

    void setOnCollision(CollisionHandler handler) { mOnCollision = std::move(handler); }
    const CollisionHandler& onCollision() const { return mOnCollision; }

    std::size_t staticCount() const { return mStatics.size(); }
    std::size_t dynamicCount() const { return mDynamics.size(); }
    // Static colliders filed in the grid, over all its cells, and the cells
    // holding any: both follow staticCount() when nothing is left behind.
    std::size_t filedCount() const;
    std::size_t cellCount() const { return mGrid.size(); }
    // Bumped whenever a collider is added or removed.
    std::uint64_t generation() const { return mGeneration; }

private:
    friend class StaticCollider;
    friend class DynamicCollider;

    struct Entry {
        StaticCollider* collider;
        const SceneObject* object;
        QVector3D position; // where the grid files it
    };

    void add(StaticCollider& c);
    void remove(StaticCollider& c);
    void moveBody(DynamicCollider& body, const QVector3D& target, float amount);
    void addDynamic(DynamicCollider& c);
    void removeDynamic(DynamicCollider& c);
    // Refiles colliders whose objects have moved since the last move.
    void refresh();
    void file(StaticCollider& c, const QVector3D& p);
    void unfile(StaticCollider& c);
    // Colliders filed in the cells that the box [lo, hi] (x, z) overlaps.
    template <class F> void forEachNear(const QVector3D& lo, const QVector3D& hi, F&& f) const;
    std::uint32_t nextMove() { return ++mMoveCount; }
    const QVector3D& positionOf(const StaticCollider& c) const;
    void noteRadius(float r)
    {
        if (r > mMaxRadius)
            mMaxRadius = r;
    }
    friend class Collider;

    CollisionHandler mOnCollision;
    std::vector<Entry> mStatics;
    std::vector<DynamicCollider*> mDynamics;
    std::unordered_map<std::uint64_t, std::vector<StaticCollider*>> mGrid;
    std::uint64_t mGeneration = 0;
    std::uint32_t mMoveCount = 0;
    float mMaxRadius = 1; // largest static radius ever seen: widens grid look-ups
    std::vector<StaticCollider*> mCandidates; // scratch of one move
};

} // namespace engine
