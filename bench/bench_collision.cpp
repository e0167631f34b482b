// One walk step of the player against a full level's colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/collider.h"
#include "engine/collisionmanager.h"
#include "engine/sceneobject.h"

namespace {

struct Level {
    engine::CollisionManager dce;
    std::vector<std::unique_ptr<engine::SceneObject>> objects;
    engine::SceneObject act;
    engine::DynamicCollider* body;
    int reports = 0;

    Level()
    {
        // 220 partitions of 6 wall cubes, then 100 room colliders (chests,
        // spheres and the like).
        for (int r = 0; r <= 10; ++r)
            for (int c = 0; c < 10; ++c)
                for (int i = 0; i < 6; ++i)
                    add(QVector3D(10 * c + 2 * i, 4, 10 * r));
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c <= 10; ++c)
                for (int i = 0; i < 6; ++i)
                    add(QVector3D(10 * c, 4, 10 * r + 2 * i));
        for (int room = 0; room < 100; ++room)
            add(QVector3D(10 * (room % 10) + 5, 4, 10 * (room / 10) + 5));
        body = &act.addBehaviour<engine::DynamicCollider>(dce);
        dce.setOnCollision([this](engine::SceneObject&, engine::SceneObject&) { ++reports; });
    }
    void add(const QVector3D& p)
    {
        objects.push_back(std::make_unique<engine::SceneObject>());
        objects.back()->setPosition(p);
        engine::staticCollider(*objects.back(), dce);
    }
};

void step(benchmark::State& state, QVector3D from, QVector3D heading)
{
    Level level;
    for (auto _ : state) {
        level.act.setPosition(from);
        level.body->move(from + heading.normalized() * 0.4f, 1);
        benchmark::DoNotOptimize(level.act.position());
    }
    state.counters["colliders"] = double(level.dce.staticCount());
    state.counters["reports/move"] = double(level.reports) / double(state.iterations());
}

// Open floor between a chest and the walls of room (4, 4).
void BM_MoveInTheOpen(benchmark::State& state) { step(state, {42, 4, 45}, {0, 0, 1}); }
// Pressed diagonally against a wall: contacts, slides, reports.
void BM_MoveSlidingAlongAWall(benchmark::State& state) { step(state, {47, 4, 42.1f}, {1, 0, -1}); }

} // namespace

BENCHMARK(BM_MoveInTheOpen);
BENCHMARK(BM_MoveSlidingAlongAWall);
BENCHMARK_MAIN();
