/*
 * Checks how turn, pitch and roll angles orient scene objects, cameras and shape meshes. Each case
 * sets angles on a fresh object and reads back direction() and up(), or builds a mesh with
 * engine::appendMesh from the object's world matrix and checks its winding normal and extent. The
 * expected values follow one convention: an unturned object faces +Z with up +Y, and a positive
 * turn swings the facing from +Z toward +X. The turn and roll setters rotate by the change from
 * the current angle, so setting turn then pitch differs from pitch then turn.
 */
#include <gtest/gtest.h>

#include <QtMath>

#include "engine/camera.h"
#include "engine/geometry.h"
#include "engine/shapes.h"

using engine::Camera;
using engine::Cube;
using engine::Plane;
using engine::SceneObject;
using engine::Sphere;

namespace {

// Compares two vectors one component at a time within 1e-4, tagging any failure with what so a
// looped case shows which check failed.
void expectNear(const QVector3D& actual, const QVector3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4) << what;
    EXPECT_NEAR(actual.z(), expected.z(), 1e-4) << what;
}

// Extent of a mesh along each world axis.
QVector3D extent(const engine::Mesh& m)
{
    // Bounds start at plus and minus 1e9 so the first vertex replaces them; an empty mesh would
    // give an extent of -2e9 on every axis.
    QVector3D lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (const auto& v : m.vertices)
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v.pos[i]);
            hi[i] = std::max(hi[i], v.pos[i]);
        }
    return hi - lo;
}

// Normal of the first triangle from its winding (counter-clockwise = front).
QVector3D windingNormal(const engine::Mesh& m)
{
    auto p = [&](int k) {
        // Reads the k-th index of the first triangle, so the mesh must hold at least three
        // indices.
        const auto& v = m.vertices[m.indices[std::size_t(k)]];
        return QVector3D(v.pos[0], v.pos[1], v.pos[2]);
    };
    // The cross product of the two edges from the first corner points towards a viewer who sees
    // the corners counter-clockwise.
    return QVector3D::crossProduct(p(1) - p(0), p(2) - p(0)).normalized();
}

} // namespace

TEST(Orientation, TurnAngleFacesAndCameraLooksOpposite)
{
    struct Case {
        double turn;
        QVector3D facing;
    };
    const Case cases[] = {
        {0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {270, {-1, 0, 0}}, {-90, {-1, 0, 0}}, {450, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        SceneObject o;
        o.setTurnAngle(c.turn);
        expectNear(o.direction(), c.facing, "object faces");
        expectNear(o.up(), {0, 1, 0}, "turning keeps up");
        // The stored angle is the value set, not reduced modulo 360, so 450 reads back as 450.
        EXPECT_DOUBLE_EQ(o.turnAngle(), c.turn);

        Camera cam;
        cam.setPosition({5, 4, 5});
        cam.setTurnAngle(c.turn);
        expectNear(cam.lookDirection(), -c.facing, "camera looks");
        // A point 3 units along the look lies straight ahead in eye space.
        expectNear(cam.viewMatrix().map(QVector3D(5, 4, 5) - 3 * c.facing), {0, 0, -3}, "eye space");
    }
}

TEST(Orientation, AngleSettersRotateByTheChange)
{
    SceneObject o;
    o.setTurnAngle(90);
    o.setTurnAngle(90); // same value: no further turn
    expectNear(o.direction(), {1, 0, 0}, "set twice");
    // Going from 90 to 45 turns back by the difference, so the facing lands halfway between +Z and
    // +X, at (√½, 0, √½).
    o.setTurnAngle(45);
    expectNear(o.direction(), {float(M_SQRT1_2), 0, float(M_SQRT1_2)}, "back by 45");
    o.turn(10);
    // turn() adds to the stored heading: 45 + 10 = 55.
    EXPECT_DOUBLE_EQ(o.turnAngle(), 55);
    // A heading wrapped by 360 faces the same way.
    SceneObject a, b;
    a.setTurnAngle(363);
    b.setTurnAngle(3);
    expectNear(a.direction(), b.direction(), "wrapped heading");
}

TEST(Orientation, TurnThenPitchDiffersFromPitchThenTurn)
{
    const double a = 30;
    SceneObject turnedFirst;
    turnedFirst.setTurnAngle(a);
    turnedFirst.setPitchAngle(90);
    // Laid flat facing up, its up along the old backward direction.
    expectNear(turnedFirst.direction(), {0, 1, 0}, "turn then pitch faces up");
    // Turning 30 first faces (sin 30, 0, cos 30); pitching 90 lifts that facing to +Y and lays the
    // up along its negative, (-0.5, 0, -0.866).
    expectNear(turnedFirst.up(), -QVector3D(float(qSin(qDegreesToRadians(a))), 0, float(qCos(qDegreesToRadians(a)))),
               "turn then pitch up");

    SceneObject pitchedFirst;
    pitchedFirst.setPitchAngle(90);
    pitchedFirst.setTurnAngle(a); // now about its own up, which lies along -Z
    // Pitching first faces +Y with up along -Z; turning 30 about that up swings the facing from +Y
    // towards +X, giving (sin 30, cos 30, 0) = (0.5, 0.866, 0).
    expectNear(pitchedFirst.direction(), {0.5f, float(qCos(qDegreesToRadians(a))), 0}, "pitch then turn");
    expectNear(pitchedFirst.up(), {0, 0, -1}, "pitch then turn up");
}

TEST(Orientation, PlanePitchedNinetyShowsItsFaceUp)
{
    Plane p;
    p.setWidth(1.9);
    p.setHeight(1.9);
    p.setTurnAngle(25);
    p.setPitchAngle(90);
    engine::Mesh m;
    // appendMesh fills m with the plane's triangles placed by its world matrix; the test stops
    // here if it reports failure.
    ASSERT_TRUE(engine::appendMesh(p, p.worldMatrix(), {1, 1, 1}, m));
    expectNear(windingNormal(m), {0, 1, 0}, "front face");
    // Pitched 90 the plane lies flat, so all its vertices share one height whatever its earlier 25
    // degree turn.
    EXPECT_NEAR(extent(m).y(), 0, 1e-5);

    Plane upright; // unturned: faces +Z, width along X, height along Y
    upright.setWidth(4);
    upright.setHeight(2);
    engine::Mesh u;
    engine::appendMesh(upright, upright.worldMatrix(), {1, 1, 1}, u);
    expectNear(windingNormal(u), {0, 0, 1}, "upright front face");
    // Unturned, the width 4 spans X, the height 2 spans Y, and the plane has no thickness along Z.
    expectNear(extent(u), {4, 2, 0}, "upright extent");
}

TEST(Orientation, SphereTurnedPitchedThenSpunAboutItsOwnUp)
{
    Sphere s;
    s.setTurnAngle(45);
    s.setPitchAngle(45);
    // Turn 45 faces (√½, 0, √½); pitching 45 mixes that with +Y at cos 45 and sin 45, giving (0.5,
    // √½, 0.5).
    expectNear(s.direction(), {0.5f, float(M_SQRT1_2), 0.5f}, "tilted facing");
    const QVector3D up = s.up();
    // The up leans back by the same pitch: minus sin 45 times the turned facing plus cos 45 times
    // +Y.
    expectNear(up, {-0.5f, float(M_SQRT1_2), -0.5f}, "tilted up");
    const QVector3D before = s.direction();
    // turn() on a pitched sphere spins about its own tilted up, so the up stays put while the
    // facing moves.
    s.turn(1);
    expectNear(s.up(), up, "spin keeps the tilted axis");
    // Both facings are unit length, so acos of their dot product is the angle between them, here
    // about one degree.
    EXPECT_NEAR(qRadiansToDegrees(std::acos(QVector3D::dotProduct(before, s.direction()))), 1, 1e-2);
    // 359 more single-degree turns complete 360, checking that step-by-step rotation stays within
    // the 1e-4 tolerance.
    for (int i = 0; i < 359; ++i)
        s.turn(1);
    expectNear(s.direction(), before, "a full spin comes back");
    expectNear(s.up(), up, "a full spin keeps up");
}

TEST(Orientation, RollTiltsTheUpAboutTheFacing)
{
    Cube lid;
    lid.setTurnAngle(0);
    // A roll of -30 tips the up from +Y towards +X by 30 degrees, to (sin 30, cos 30, 0), leaving
    // the facing untouched.
    lid.setRollAngle(-30);
    expectNear(lid.direction(), {0, 0, 1}, "roll keeps the facing");
    expectNear(lid.up(), {0.5f, float(std::sqrt(3.0) / 2), 0}, "up tips towards +X");
    lid.setRollAngle(-30); // absolute: no further tilt
    expectNear(lid.up(), {0.5f, float(std::sqrt(3.0) / 2), 0}, "set again");
}

TEST(Orientation, CubeSizesFollowItsOwnAxes)
{
    // A wall cube turned 90: its width lies along Z, its depth along X.
    Cube c;
    c.setCubeWidth(2);
    c.setCubeHeight(10);
    c.setCubeDepth(1.96);
    c.setPosition({10, 4, 24});
    c.setTurnAngle(90);
    engine::Mesh m;
    ASSERT_TRUE(engine::appendMesh(c, c.worldMatrix(), {1, 1, 1}, m));
    // Width 2 lies along the cube's own X and depth 1.96 along its own Z; turned 90, own X maps to
    // world Z and own Z to world X, so the extent is (1.96, 10, 2).
    expectNear(extent(m), {1.96f, 10, 2}, "turned extent");
    float minY = 1e9f;
    for (const auto& v : m.vertices)
        minY = std::min(minY, v.pos[1]);
    // Height 10 centred on y = 4 puts the lowest vertex at 4 - 5 = -1.
    EXPECT_NEAR(minY, -1, 1e-5) << "centred on its position";
}
