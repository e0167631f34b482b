/*
 * Checks the ownership rules of the scene tree: objects added to a Scene hang under its root,
 * deleting an object unlinks it from its parent, and deleting a parent destroys its behaviours
 * before its children. The Spy behaviour logs its name and its owner's world X as it is destroyed,
 * which shows both the order of destruction and that the owner is still placed at that moment.
 * Later tests cover behaviour lookup and removal, world placement composed through a parent, and
 * reparenting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"
#include "engine/shapes.h"

using engine::SceneObject;

namespace {

// Records its destruction and where its owner stood at that moment, as a
// collider unregistering itself needs.
struct Spy : engine::Behaviour {
    Spy(SceneObject& owner, std::vector<QString>* log, QString name)
        : Behaviour(owner), mLog(log), mName(std::move(name))
    {
    }
    // Reads the owner during destruction, so behaviours must be destroyed while their owner and
    // its parent link still stand.
    ~Spy() override
    {
        const QVector3D p = owner().worldPosition();
        // Appends entries such as "p2@10": the name, then the owner's world X.
        mLog->push_back(mName + QStringLiteral("@%1").arg(double(p.x())));
    }
    std::vector<QString>* mLog;
    QString mName;
};

} // namespace

TEST(SceneTree, FreeingAChildLeavesItsParent)
{
    engine::Scene scene;
    auto& a = scene.add<engine::Cube>();
    auto& b = scene.add<engine::Sphere>();
    auto& c = scene.add<engine::Plane>();
    // Each add() parents the new object under the root in call order.
    ASSERT_EQ(scene.root().children().size(), 3u);
    EXPECT_EQ(a.parent(), &scene.root());
    // Deleting an object directly unlinks it from its parent and keeps the remaining children in
    // their order.
    delete &b;
    ASSERT_EQ(scene.root().children().size(), 2u);
    EXPECT_EQ(scene.root().children()[0], &a);
    EXPECT_EQ(scene.root().children()[1], &c);
    // Freed from the last to the first, as the level clearing does.
    while (!scene.root().children().empty())
        delete scene.root().children().back();
    EXPECT_TRUE(scene.root().children().empty());
}

TEST(SceneTree, FreeingAParentFreesBehavioursThenChildren)
{
    std::vector<QString> log;
    {
        engine::Scene scene;
        auto& parent = scene.add<engine::Dummy>();
        parent.setPosition({10, 0, 0});
        // The child's position is local to its parent: world X is 10 + 1 = 11, which the c1 and c2
        // entries show.
        auto& child = parent.addNewChild<engine::Cube>();
        child.setPosition({1, 0, 0});
        parent.addBehaviour<Spy>(&log, QStringLiteral("p1"));
        parent.addBehaviour<Spy>(&log, QStringLiteral("p2"));
        child.addBehaviour<Spy>(&log, QStringLiteral("c1"));
        child.addBehaviour<Spy>(&log, QStringLiteral("c2"));
        delete &parent;
        EXPECT_TRUE(scene.root().children().empty());
        // Each object's behaviours go last added first while it still stands
        // where it was, the parent's before its children.
        EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("p2@10"), QStringLiteral("p1@10"),
                                             QStringLiteral("c2@11"), QStringLiteral("c1@11")}));
        log.clear();
        // Left for the scene to delete at the closing brace; the cube stands at the origin, hence
        // "left@0".
        scene.add<engine::Cube>().addBehaviour<Spy>(&log, QStringLiteral("left"));
    }
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("left@0")}) << "the scene frees what it holds";
}

TEST(SceneTree, DeleteBehavioursAndFind)
{
    std::vector<QString> log;
    engine::Cube o;
    auto& first = o.addBehaviour<Spy>(&log, QStringLiteral("a"));
    o.addBehaviour<Spy>(&log, QStringLiteral("b"));
    // findBehaviour returns the first behaviour of the asked type, here the first added.
    EXPECT_EQ(o.findBehaviour<Spy>(), &first);
    o.deleteBehaviour(&first);
    // Only the named behaviour is destroyed; the cube is at the origin, so its entry reads "a@0".
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("a@0")});
    ASSERT_EQ(o.behaviours().size(), 1u);
    o.deleteBehaviours();
    EXPECT_TRUE(o.behaviours().empty());
    // With no behaviour left, lookup gives nullptr.
    EXPECT_EQ(o.findBehaviour<Spy>(), nullptr);
}

TEST(SceneTree, WorldPlacementGoesThroughParents)
{
    engine::Scene scene;
    auto& parent = scene.add<engine::Dummy>();
    parent.setPosition({10, 0, 0});
    parent.setTurnAngle(90);
    auto& child = parent.addNewChild<engine::Cube>();
    child.setPosition({1, 0, 0});
    // The parent's 90 degree turn maps local +X to world -Z, so the child's local (1,0,0) lands at
    // (10, 0, -1).
    const QVector3D p = child.worldPosition();
    EXPECT_NEAR(p.x(), 10, 1e-5);
    EXPECT_NEAR(p.z(), -1, 1e-5);
    // The child faces local +Z, which the parent's turn carries to world +X.
    EXPECT_NEAR(child.worldDirection().x(), 1, 1e-5);

    // Copying a position from one object to another.
    auto& other = scene.add<engine::Sphere>();
    other.setPosition(parent.position());
    EXPECT_EQ(other.position(), QVector3D(10, 0, 0));

    // Moving under another parent, and never under itself.
    child.setParent(&scene.root());
    EXPECT_TRUE(parent.children().empty());
    // Reparenting appends the child at the end of its new parent's list.
    EXPECT_EQ(scene.root().children().back(), &child);
    parent.addNewChild<engine::Cube>();
    // Making an object the child of its own child would form a loop; the call leaves the parent
    // under the root.
    parent.setParent(parent.children().front());
    EXPECT_EQ(parent.parent(), &scene.root());
}
