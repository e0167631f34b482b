#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/collider.h"
#include "engine/collisionmanager.h"
#include "engine/sceneobject.h"

using engine::CollisionManager;
using engine::DynamicCollider;
using engine::SceneObject;

namespace {

// A body and a handful of static spheres, with every report recorded.
struct World {
    CollisionManager dce;
    SceneObject body;
    DynamicCollider* act;
    std::vector<std::unique_ptr<SceneObject>> statics;
    struct Report {
        SceneObject* touched;
        QVector3D bodyAt;
    };
    std::vector<Report> reports;

    World()
    {
        act = &body.addBehaviour<DynamicCollider>(dce);
        dce.setOnCollision([this](SceneObject& b, SceneObject& t) {
            EXPECT_EQ(&b, &body);
            reports.push_back({&t, b.position()});
        });
    }
    SceneObject& add(const QVector3D& at, int tag = 0)
    {
        statics.push_back(std::make_unique<SceneObject>());
        SceneObject& o = *statics.back();
        o.setPosition(at);
        o.setTag(tag);
        engine::staticCollider(o, dce);
        return o;
    }
    // The game's walk: 0.4 units at a time toward a heading.
    void walk(const QVector3D& heading, int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            act->move(body.position() + heading.normalized() * 0.4f, 1);
            EXPECT_GE(nearest(), 2 - 1e-3f) << "tick " << i;
        }
    }
    float nearest() const
    {
        float best = 1e9f;
        for (const auto& o : statics)
            best = std::min(best, (o->position() - body.position()).length());
        return best;
    }
    int count(const SceneObject& o) const
    {
        int n = 0;
        for (const auto& r : reports)
            n += r.touched == &o;
        return n;
    }
};

bool finite(const QVector3D& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

} // namespace

TEST(Collision, BodyStopsTwoUnitsFromAStaticSphere)
{
    struct Case {
        const char* what;
        QVector3D from;
        float amount;
        int ticks; // 0: one long move to the sphere's far side
    };
    const QVector3D centre(5, 4, 5);
    const Case cases[] = {
        {"head on, one long move", {0, 4, 5}, 1, 0},
        {"head on, game steps", {0, 4, 5}, 1, 20},
        {"diagonal, game steps", {1, 4, 1}, 1, 20},
        {"from above", {5, 9, 5}, 1, 20},
        {"long move at half amount", {-5, 4, 5}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        SceneObject& s = w.add(centre);
        w.body.setPosition(c.from);
        const QVector3D toward = centre - c.from;
        if (c.ticks == 0)
            w.act->move(c.from + toward * 2, c.amount);
        else
            w.walk(toward, c.ticks);
        const float d = (w.body.position() - centre).length();
        EXPECT_GE(d, 2 - 1e-3f);
        EXPECT_LE(d, 2.01f);
        // Stopped on the line of approach, not pushed aside.
        const QVector3D off = QVector3D::crossProduct(w.body.position() - c.from, toward);
        EXPECT_LT(off.length(), 1e-2f * toward.length());
        EXPECT_GE(w.count(s), 1);
    }
}

TEST(Collision, AmountScalesTheMoveAndAFreeMoveReachesItsTarget)
{
    World w;
    w.add({50, 4, 50});
    w.body.setPosition({0, 4, 0});
    w.act->move({4, 4, 0}, 0.5f);
    EXPECT_LT((w.body.position() - QVector3D(2, 4, 0)).length(), 1e-5f);
    w.act->move({2, 4, 3}, 1);
    EXPECT_LT((w.body.position() - QVector3D(2, 4, 3)).length(), 1e-5f);
    EXPECT_TRUE(w.reports.empty());
}

TEST(Collision, SlidesAlongARowOfSpheresTwoUnitsApart)
{
    // A wall of the maze: spheres every 2 units along X at z = 0.
    World w;
    for (int i = 0; i <= 20; ++i)
        w.add({float(2 * i), 4, 0});
    w.body.setPosition({3, 4, 3});
    // Heading into the wall at 45 degrees: the body must slide along +X.
    w.walk({1, 0, -1}, 40);
    const QVector3D p = w.body.position();
    EXPECT_GT(p.x(), 3 + 8);
    EXPECT_GE(p.z(), std::sqrt(3.f) - 1e-3f); // never through the gap between two spheres
    EXPECT_LE(p.z(), 2.01f);
    EXPECT_FLOAT_EQ(p.y(), 4);

    // Straight into the wall against one sphere's centre: no sideways creep.
    w.body.setPosition({10, 4, 3});
    w.walk({0, 0, -1}, 10);
    EXPECT_NEAR(w.body.position().x(), 10, 1e-3f);
    EXPECT_NEAR(w.body.position().z(), 2, 1e-2f);
}

TEST(Collision, ReportsEachTouchedColliderOnceAfterPlacingTheBody)
{
    World w;
    // The body walks into the gap between two spheres: it touches both.
    SceneObject& a = w.add({4, 4, 0}, 7);
    SceneObject& b = w.add({6, 4, 0}, 8);
    SceneObject& far = w.add({30, 4, 0}, 9);
    w.body.setPosition({5, 4, 4});
    w.act->move({5, 4, -4}, 1);
    ASSERT_EQ(w.reports.size(), 2u);
    EXPECT_EQ(w.count(a), 1);
    EXPECT_EQ(w.count(b), 1);
    EXPECT_EQ(w.count(far), 0);
    for (const auto& r : w.reports)
        EXPECT_EQ(r.bodyAt, w.body.position()) << "reported before the body was placed";
    EXPECT_GE(w.nearest(), 2 - 1e-3f);

    // Pressing on against them reports them again, once each per move.
    w.reports.clear();
    w.act->move(w.body.position() + QVector3D(0, 0, -0.4f), 1);
    EXPECT_EQ(w.count(a), 1);
    EXPECT_EQ(w.count(b), 1);
}

TEST(Collision, NonSolidCollidersAreReportedAndInactiveOnesIgnored)
{
    World w;
    SceneObject& ghost = w.add({3, 4, 0});
    SceneObject& off = w.add({6, 4, 0});
    engine::staticCollider(ghost, w.dce).setSolid(false);
    off.findBehaviour<engine::StaticCollider>()->setActive(false);
    w.body.setPosition({0, 4, 0});
    w.act->move({10, 4, 0}, 1);
    EXPECT_EQ(w.body.position(), QVector3D(10, 4, 0));
    EXPECT_EQ(w.count(ghost), 1);
    EXPECT_EQ(w.count(off), 0);
}

TEST(Collision, StandingStillOrMovingAwayReportsNothing)
{
    World w;
    w.add({5, 4, 0});
    w.body.setPosition({3, 4, 0}); // exactly in contact
    w.act->move(w.body.position(), 1);
    w.act->move({10, 4, 0}, 0);
    EXPECT_TRUE(w.reports.empty());
    EXPECT_EQ(w.body.position(), QVector3D(3, 4, 0));

    // Walking off, as after a teleport landing or a wrong answer at a chest.
    w.act->move({2.6f, 4, 0}, 1);
    EXPECT_TRUE(w.reports.empty());
    EXPECT_EQ(w.body.position(), QVector3D(2.6f, 4, 0));
}

TEST(Collision, FollowsStaticObjectsThatMove)
{
    // A door cube slid out of the way no longer stops the body.
    World w;
    SceneObject& door = w.add({5, 4, 0});
    w.body.setPosition({0, 4, 0});
    w.act->move({10, 4, 0}, 1);
    EXPECT_NEAR(w.body.position().x(), 3, 1e-2f);
    door.setPosition({5, 4, 30});
    w.act->move({10, 4, 0}, 1);
    EXPECT_EQ(w.body.position(), QVector3D(10, 4, 0));
    // And one slid into the way stops it.
    door.setPosition({14, 4, 0});
    w.act->move({20, 4, 0}, 1);
    EXPECT_NEAR(w.body.position().x(), 12, 1e-2f);
}

TEST(Collision, ClearingTheWorldInAReportDropsTheRestOfTheMove)
{
    World w;
    w.add({4, 4, 0}, 1);
    w.add({6, 4, 0}, 2);
    int calls = 0;
    SceneObject* rebuilt = nullptr;
    w.dce.setOnCollision([&](SceneObject& body, SceneObject& touched) {
        ++calls;
        // The exit rule: free the level, build the next one (a collider
        // where the other touched one stood), place the body again.
        w.statics.clear();
        rebuilt = &w.add({6, 4, 0}, 3);
        w.add({4, 4, 0}, 4);
        body.setPosition({50, 4, 50});
    });
    w.body.setPosition({5, 4, 4});
    w.act->move({5, 4, -4}, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.body.position(), QVector3D(50, 4, 50));

    // The next level's colliders work on the next move.
    calls = 0;
    SceneObject* seen = nullptr;
    w.dce.setOnCollision([&](SceneObject&, SceneObject& t) { seen = &t, ++calls; });
    w.body.setPosition({9, 4, 0});
    w.act->move({7, 4, 0}, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, rebuilt);
}

TEST(Collision, FreeingTheBodyInAReportEndsTheMove)
{
    CollisionManager dce;
    SceneObject wall;
    wall.setPosition({2, 0, 0});
    engine::staticCollider(wall, dce);
    SceneObject wall2;
    wall2.setPosition({2, 0, 2});
    engine::staticCollider(wall2, dce);
    auto body = std::make_unique<SceneObject>();
    auto& act = body->addBehaviour<DynamicCollider>(dce);
    int calls = 0;
    dce.setOnCollision([&](SceneObject&, SceneObject&) {
        ++calls;
        body.reset();
    });
    act.move({4, 0, 1}, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, nullptr);
}

TEST(Collision, BadStartsAndPilesNeverGiveNaNOrRunAway)
{
    struct Case {
        const char* what;
        std::vector<QVector3D> statics;
        QVector3D from, to;
    };
    const Case cases[] = {
        {"started at a collider's centre", {{0, 0, 0}}, {0, 0, 0}, {0.4f, 0, 0}},
        {"started half inside, moving in", {{0, 0, 0}}, {1, 0, 0}, {0.6f, 0, 0}},
        {"started half inside, moving out", {{0, 0, 0}}, {1, 0, 0}, {1.4f, 0, 0}},
        {"three colliders at one place", {{3, 0, 0}, {3, 0, 0}, {3, 0, 0}}, {0, 0, 0}, {6, 0, 0}},
        {"wedged between two", {{-1.5f, 0, 0}, {1.5f, 0, 0}}, {0, 0, 0}, {0, 0, 0.4f}},
        {"a huge move", {{3, 0, 0}}, {0, 0, 0}, {1e7f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        for (const QVector3D& s : c.statics)
            w.add(s);
        w.body.setPosition(c.from);
        const float before = w.nearest();
        for (int i = 0; i < 5; ++i)
            w.act->move(w.body.position() + (c.to - c.from), 1);
        const QVector3D p = w.body.position();
        ASSERT_TRUE(finite(p));
        // Never deeper in than it started, never thrown farther than asked.
        EXPECT_GE(w.nearest(), std::min(before, 2.f) - 1e-3f);
        EXPECT_LE((p - c.from).length(), 5 * (c.to - c.from).length() + 1e-3f);
    }
    World w;
    w.add({3, 0, 0});
    w.act->move({std::nanf(""), 0, 0}, 1);
    EXPECT_EQ(w.body.position(), QVector3D(0, 0, 0));
}

TEST(Collision, CollidersOutlivingTheirManagerAreHarmless)
{
    auto dce = std::make_unique<CollisionManager>();
    SceneObject body, wall;
    auto& act = body.addBehaviour<DynamicCollider>(*dce);
    engine::staticCollider(wall, *dce);
    EXPECT_EQ(dce->staticCount(), 1u);
    dce.reset();
    act.move({1, 0, 0}, 1);
    EXPECT_EQ(act.manager(), nullptr);
}

TEST(Collision, FindOrCreateKeepsOneStaticColliderPerObject)
{
    CollisionManager dce;
    SceneObject o;
    auto& first = engine::staticCollider(o, dce);
    first.setSolid(false);
    auto& again = engine::staticCollider(o, dce);
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(again.solid());
    EXPECT_EQ(dce.staticCount(), 1u);
    o.deleteBehaviours();
    EXPECT_EQ(dce.staticCount(), 0u);
}

// The grid files colliders by cell; whatever was added, moved and taken out,
// and in whatever order, a move still meets exactly the colliders left.
TEST(Collision, GridFindsExactlyTheCollidersLeftAfterRemovals)
{
    // A row of see-through colliders 1.5 apart: two or three to a cell, the
    // cells in a table that has to grow several times; plus a few far off.
    constexpr int row = 60;
    const float step = 1.5f;
    const auto cellOf = [](float x) { return int(std::floor(x / CollisionManager::cellSize)); };
    enum class Order { Made, Reverse, Shuffled };
    struct Case {
        const char* what;
        std::function<bool(int)> removed; // by place in the row
        Order order;
    };
    const auto firstOfCell = [&](int i) {
        return i == 0 || cellOf(step * i) != cellOf(step * (i - 1));
    };
    const auto lastOfCell = [&](int i) {
        return i == row - 1 || cellOf(step * i) != cellOf(step * (i + 1));
    };
    const Case cases[] = {
        {"none", [](int) { return false; }, Order::Made},
        {"every other one", [](int i) { return i % 2 == 1; }, Order::Made},
        {"the first of each cell", firstOfCell, Order::Made},
        {"the last of each cell", lastOfCell, Order::Reverse},
        {"the middle of each cell", [&](int i) { return !firstOfCell(i) && !lastOfCell(i); },
         Order::Made},
        {"all but the first and last cell",
         [&](int i) {
             return cellOf(step * i) != 0 && cellOf(step * i) != cellOf(step * (row - 1));
         },
         Order::Shuffled},
        {"all, last made first", [](int) { return true; }, Order::Reverse},
        {"two in three, shuffled", [](int i) { return i % 3 != 0; }, Order::Shuffled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        std::vector<int> met;
        w.dce.setOnCollision([&](SceneObject&, SceneObject& t) { met.push_back(t.tag()); });
        const auto makeRow = [&](float z) {
            for (int i = 0; i < row; ++i)
                engine::staticCollider(w.add({step * i, 0, z}, i + 1), w.dce).setSolid(false);
        };
        makeRow(0);
        for (const QVector3D far :
             {QVector3D(0, 0, 1e6f), QVector3D(-1e30f, 0, 3), QVector3D(std::nanf(""), 0, -50)})
            w.add(far, -1);
        const std::size_t farOnes = 3;

        std::vector<SceneObject*> going;
        for (int i = 0; i < row; ++i)
            if (c.removed(i))
                going.push_back(w.statics[std::size_t(i)].get());
        if (c.order == Order::Reverse)
            std::reverse(going.begin(), going.end());
        if (c.order == Order::Shuffled)
            std::shuffle(going.begin(), going.end(), std::mt19937(7));
        for (SceneObject* o : going)
            w.statics.erase(std::find_if(w.statics.begin(), w.statics.end(),
                                         [o](const auto& p) { return p.get() == o; }));

        std::set<int> left;
        std::set<int> cells;
        for (int i = 0; i < row; ++i)
            if (!c.removed(i)) {
                left.insert(i + 1);
                cells.insert(cellOf(step * i));
            }
        // Checks the counts and sweeps the body along the row at z, in one
        // long move and then in the game's steps.
        const auto check = [&](float z, std::size_t others, std::size_t otherCells) {
            EXPECT_EQ(w.dce.staticCount(), left.size() + others);
            EXPECT_EQ(w.dce.filedCount(), w.dce.staticCount());
            EXPECT_EQ(w.dce.cellCount(), cells.size() + otherCells);
            met.clear();
            w.body.setPosition({-10, 0, z});
            w.act->move({step * row + 10, 0, z}, 1);
            EXPECT_EQ(std::multiset<int>(met.begin(), met.end()),
                      std::multiset<int>(left.begin(), left.end()))
                << "one long move";
            met.clear();
            w.body.setPosition({-10, 0, z});
            for (int i = 0; i < int((step * row + 20) / 0.4f); ++i)
                w.act->move(w.body.position() + QVector3D(0.4f, 0, 0), 1);
            EXPECT_EQ(std::set<int>(met.begin(), met.end()), left) << "in steps";
        };
        check(0, farOnes, farOnes);

        // A level change: the world emptied, then the same row built elsewhere.
        w.statics.clear();
        EXPECT_EQ(w.dce.staticCount(), 0u);
        EXPECT_EQ(w.dce.cellCount(), 0u);
        makeRow(20);
        for (int i = row; i-- > 0;)
            if (c.removed(i))
                w.statics.erase(w.statics.begin() + i);
        check(20, 0, 0);
    }
}

// Objects placed between two moves are met where they stand at the next one,
// whatever happened to them in between.
TEST(Collision, PlacedObjectsAreMetWhereTheyStandAtTheNextMove)
{
    struct Case {
        const char* what;
        std::function<void(World&, SceneObject& door)> between;
        bool blocked;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"slid into the way", [](World&, SceneObject& d) { d.setPosition({5, 4, 0}); }, true},
        {"into the way and out again",
         [](World&, SceneObject& d) {
             d.setPosition({5, 4, 0});
             d.setPosition({5, 4, 30});
         },
         false},
        {"into the way, then its collider taken off",
         [](World&, SceneObject& d) {
             d.setPosition({5, 4, 0});
             d.deleteBehaviours();
         },
         false},
        {"into the way, then freed",
         [](World& w, SceneObject&) {
             w.statics.front()->setPosition({5, 4, 0});
             w.statics.erase(w.statics.begin());
         },
         false},
        {"through nowhere into the way",
         [nan](World&, SceneObject& d) {
             d.setPosition({nan, 4, 0});
             d.setPosition({5, 4, 0});
         },
         true},
        {"into nowhere", [nan](World&, SceneObject& d) { d.setPosition({nan, 4, nan}); }, false},
        {"a neighbour slid in with it",
         [](World& w, SceneObject& d) {
             w.statics.back()->setPosition({7, 4, 0});
             d.setPosition({5, 4, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        SceneObject& door = w.add({5, 4, 30});
        w.add({7, 4, 30});
        // A first move files both out of the way.
        w.act->move({10, 4, 0}, 1);
        ASSERT_EQ(w.body.position(), QVector3D(10, 4, 0));
        w.body.setPosition({0, 4, 0});
        c.between(w, door);
        w.act->move({10, 4, 0}, 1);
        if (c.blocked)
            EXPECT_NEAR(w.body.position().x(), 3, 1e-2f);
        else
            EXPECT_EQ(w.body.position(), QVector3D(10, 4, 0));
        // And the move after that still sees the same.
        w.body.setPosition({0, 4, 0});
        w.act->move({10, 4, 0}, 1);
        if (c.blocked)
            EXPECT_NEAR(w.body.position().x(), 3, 1e-2f);
        else
            EXPECT_EQ(w.body.position(), QVector3D(10, 4, 0));
    }
}
