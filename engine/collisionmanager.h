#pragma once

#include <QVector3D>

#include <cstdint>
#include <functional>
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
    std::size_t cellCount() const { return mFilledCells; }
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
    // A cell of the grid: its colliders are chained through themselves, so
    // filing one allocates nothing. A cell left empty keeps its slot until
    // the table is next rebuilt or the world is emptied.
    struct Cell {
        std::uint64_t key = 0;
        StaticCollider* first = nullptr;
        StaticCollider* last = nullptr;
        bool used = false;
    };

    void add(StaticCollider& c);
    void remove(StaticCollider& c);
    void moveBody(DynamicCollider& body, const QVector3D& target, float amount);
    void addDynamic(DynamicCollider& c);
    void removeDynamic(DynamicCollider& c);
    // Refiles colliders whose objects have moved since the last move.
    void refresh();
    void noteMoved(StaticCollider& c);
    void file(StaticCollider& c, const QVector3D& p);
    void unfile(StaticCollider& c);
    // The slot of a cell, or the free slot where it would go.
    std::size_t slotOf(std::uint64_t key) const;
    Cell* findCell(std::uint64_t key);
    const Cell* findCell(std::uint64_t key) const;
    Cell& cellFor(std::uint64_t key);
    // Refills the table with its non-empty cells, in a table of `slots`.
    void rebuildCells(std::size_t slots);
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
    // Open addressing, linear probing; a power of two in size, or empty.
    std::vector<Cell> mCells;
    std::vector<Cell> mSpareCells; // scratch of a rebuild, kept for the next
    std::size_t mUsedCells = 0;    // slots holding a key
    std::size_t mFilledCells = 0;  // of those, the ones holding a collider
    std::uint64_t mGeneration = 0;
    std::uint32_t mMoveCount = 0;
    float mMaxRadius = 1; // largest static radius ever seen: widens grid look-ups
    std::vector<StaticCollider*> mCandidates; // scratch of one move
    // Colliders whose objects were placed since the last move: only those
    // can need refiling, and a level holds over a thousand that never move.
    std::vector<StaticCollider*> mMoved;
};

} // namespace engine
