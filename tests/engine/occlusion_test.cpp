#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <functional>
#include <random>

#include "engine/camera.h"
#include "engine/light.h"
#include "engine/material.h"
#include "engine/occlusion.h"
#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/viewer.h"

namespace {

using engine::Box;
using engine::OcclusionMap;

// A camera at the origin looking along -Z, as the viewer sets it up for a
// 752-pixel view.
struct Eye {
    engine::Scene scene;
    engine::Camera& cam = scene.add<engine::Camera>();
    OcclusionMap map;

    explicit Eye(QVector3D at = {}) { cam.setPosition(at); }
    void begin(int cells = 128) { map.begin(cam.viewMatrix(), cam.projectionMatrix(752, 752), cells); }
};

Box box(QVector3D a, QVector3D b)
{
    return {a, b};
}

// A wall 6 wide and 6 high whose front face stands 4.5 ahead of the eye.
const Box wall = box({-3, -3, -5.5f}, {3, 3, -4.5f});

} // namespace

// What a wall ahead hides and what it must not.
TEST(OcclusionMap, HidesOnlyWhatLiesWhollyBehind)
{
    struct Case {
        const char* what;
        Box tested;
        bool hidden;
    };
    const Case cases[] = {
        {"small box behind the middle", box({-0.5f, -0.5f, -9}, {0.5f, 0.5f, -8}), true},
        {"box right behind the back face", box({-1, -1, -6.5f}, {1, 1, -5.5f}), true},
        {"box in the wall's thickness, behind the front face", box({-1, -1, -5.4f}, {1, 1, -5}), true},
        {"box touching the front face", box({-1, -1, -5}, {1, 1, -4.5f}), false},
        {"box in front of the wall", box({-1, -1, -4}, {1, 1, -3}), false},
        // The wall's edges show at 3 / 4.5 of the view's half width.
        {"box behind, just inside the right edge", box({2.5f, -0.5f, -9}, {5.5f, 0.5f, -8.5f}), true},
        {"box behind, peeking past the right edge", box({2.5f, -0.5f, -9}, {5.5f, 0.5f, -8}), false},
        {"box behind, peeking over the top", box({-0.5f, 3, -6}, {0.5f, 5, -5.6f}), false},
        {"box far behind, wider than the wall's shadow", box({-40, -1, -40}, {40, 1, -39}), false},
        {"box across the near plane", box({-1, -1, -9}, {1, 1, -0.2f}), false},
        {"box holding the eye", box({-1, -1, -9}, {1, 1, 1}), false},
        {"box wholly outside the view, to the side", box({40, -1, -9}, {41, 1, -8}), true},
    };
    Eye eye;
    eye.begin();
    eye.map.add({wall, wall});
    EXPECT_GT(eye.map.coveredCells(), 0);
    for (const Case& c : cases)
        EXPECT_EQ(eye.map.hidden(c.tested), c.hidden) << c.what;
}

// Occluders the map must not use, and views it cannot judge.
TEST(OcclusionMap, IgnoresWhatItCannotTrust)
{
    const Box behind = box({-0.5f, -0.5f, -9}, {0.5f, 0.5f, -8});
    struct Case {
        const char* what;
        QVector3D eyeAt;
        Box occluder;
        std::function<void(Eye&)> setUp;
    };
    const Case cases[] = {
        // The near plane would cut the front face away and show what lies behind.
        {"eye closer to the wall than the near plane", {0, 0, -4.2f}, wall, nullptr},
        {"eye inside the wall", {0, 0, -5}, wall, nullptr},
        // The real objects it stands for reach the eye though the box does not.
        {"extent reaching the eye", {0, 0, 0}, box({-3, -3, -5.5f}, {3, 3, 0.1f}), nullptr},
        {"wall behind the eye", {0, 0, -12}, wall, nullptr},
        {"not a perspective view", {0, 0, 0}, wall,
         [](Eye& e) {
             QMatrix4x4 ortho;
             ortho.ortho(-5, 5, -5, 5, 0.5f, 100);
             e.map.begin(e.cam.viewMatrix(), ortho);
         }},
    };
    for (const Case& c : cases) {
        Eye eye(c.eyeAt);
        eye.begin();
        if (c.setUp)
            c.setUp(eye);
        eye.map.add({wall, c.occluder});
        Box tested = behind;
        tested.min.setZ(c.eyeAt.z() - 9), tested.max.setZ(c.eyeAt.z() - 8);
        EXPECT_FALSE(eye.map.hidden(tested)) << c.what;
    }
}

// Two halves of a wall with a slit between them: what stands behind the slit
// shows, whatever the map's resolution.
TEST(OcclusionMap, SeesThroughASlit)
{
    for (int cells : {16, 64, 128, 256}) {
        Eye eye;
        eye.begin(cells);
        const float slit = 0.01f;
        eye.map.add({box({-3, -3, -5.5f}, {-slit / 2, 3, -4.5f}), box({-3, -3, -5.5f}, {-slit / 2, 3, -4.5f})});
        eye.map.add({box({slit / 2, -3, -5.5f}, {3, 3, -4.5f}), box({slit / 2, -3, -5.5f}, {3, 3, -4.5f})});
        EXPECT_FALSE(eye.map.hidden(box({-0.001f, -0.5f, -20}, {0.001f, 0.5f, -19}))) << cells;
        EXPECT_TRUE(eye.map.hidden(box({-6, -0.5f, -20}, {-5.5f, 0.5f, -19}))) << cells;
    }
}

// Merged boxes lie inside the boxes they come from; rows that touch become
// one box, a gap or another centre line keeps them apart.
TEST(MergeOccluders, RowsOfTouchingBoxes)
{
    // A wall of six cubes of slightly different depths, as the game builds them.
    std::vector<Box> row;
    const float depth[6] = {2, 1.98f, 1.96f, 1.96f, 1.98f, 2};
    for (int i = 0; i < 6; ++i)
        row.push_back(box({2.f * i - 1, -1, -depth[i] / 2}, {2.f * i + 1, 9, depth[i] / 2}));
    auto merged = engine::mergeOccluders(row);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].solid.min, QVector3D(-1, -1, -0.98f));
    EXPECT_EQ(merged[0].solid.max, QVector3D(11, 9, 0.98f));
    EXPECT_EQ(merged[0].extent.min, QVector3D(-1, -1, -1));
    EXPECT_EQ(merged[0].extent.max, QVector3D(11, 9, 1));

    // An open door: the middle cubes slid onto the end ones leave a gap.
    std::vector<Box> door = row;
    for (int i : {1, 2})
        door[std::size_t(i)] = box({-1, -1, -depth[i] / 2}, {1, 9, depth[i] / 2});
    for (int i : {3, 4})
        door[std::size_t(i)] = box({9, -1, -depth[i] / 2}, {11, 9, depth[i] / 2});
    merged = engine::mergeOccluders(door);
    for (const auto& o : merged)
        EXPECT_LE(o.solid.max.x() - o.solid.min.x(), 2.f);

    // Random boxes: every merged box lies in the union of its sources.
    std::mt19937 rnd(7);
    std::uniform_int_distribution<int> pick(0, 5);
    std::vector<Box> many;
    for (int i = 0; i < 300; ++i) {
        const float x = float(pick(rnd) * 2 + (i % 3) * 0.5f), y = float(pick(rnd) % 2), z = float(pick(rnd) % 3);
        const float hx = 0.5f + 0.25f * float(pick(rnd) % 3), hy = 1 + 0.1f * float(pick(rnd)),
                    hz = 1 + 0.1f * float(pick(rnd));
        many.push_back(i % 2 ? box({x - hx, y - hy, z - hz}, {x + hx, y + hy, z + hz})
                             : box({z - hz, y - hy, x - hx}, {z + hz, y + hy, x + hx}));
    }
    merged = engine::mergeOccluders(many);
    int rows = 0;
    for (const auto& o : merged) {
        rows += o.solid.min != o.extent.min || o.solid.max != o.extent.max;
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j)
                for (int k = 0; k <= 8; ++k) {
                    const QVector3D p = o.solid.min + (o.solid.max - o.solid.min) * QVector3D(i, j, k) / 8;
                    ASSERT_TRUE(std::any_of(many.begin(), many.end(), [&](const Box& b) { return b.contains(p, 1e-3f); }))
                        << p.x() << " " << p.y() << " " << p.z();
                    ASSERT_TRUE(o.extent.contains(p, 1e-3f));
                }
    }
    EXPECT_GT(rows, 0) << "some rows merged";
}

namespace {

QImage pattern(const QColor& a, const QColor& b)
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(a);
    QPainter p(&img);
    for (int y = 0; y < 64; y += 8)
        for (int x = (y / 8) % 2 * 8; x < 64; x += 16)
            p.fillRect(x, y, 8, 8, b);
    return img;
}

// A maze of 10 x 10 rooms of 10 units, walls of six cubes on every room side,
// some doors open or opening, a chest and a sphere in some rooms.
struct Maze {
    engine::Scene scene;
    engine::MaterialLibrary lib;
    engine::Camera* cam = nullptr;
    // Cubes of the wall on the side x = 10 of room (4, 4), in order along it.
    std::vector<engine::Cube*> door;

    Maze()
    {
        auto textured = [&](const char* name, QColor a, QColor b, float scale = 1) {
            engine::Material& m = lib.add(QString::fromLatin1(name));
            m.setTexture(pattern(a, b));
            m.setTextureEnabled(true);
            m.setTextureScale({scale, scale, scale});
        };
        textured("Murs", QColor(150, 70, 50), QColor(190, 180, 170));
        textured("Sol", QColor(90, 90, 60), QColor(60, 60, 40), 10);
        textured("Plafond", QColor(200, 200, 210), QColor(180, 180, 190));
        textured("Coffre", QColor(120, 80, 30), QColor(90, 60, 20));
        scene.add<engine::Light>().setPosition({50, 5, 50});
        cam = &scene.add<engine::Camera>();
        static const float depth[6] = {2, 1.98f, 1.96f, 1.96f, 1.98f, 2};
        for (int sens = 0; sens < 2; ++sens)
            for (int a = 0; a <= 10; ++a)
                for (int b = 0; b < 10; ++b) {
                    const int c = sens == 0 ? b : a, r = sens == 0 ? a : b;
                    // Open doors: a room-wide pattern, plus every wall of row 2.
                    const bool open = (a + 2 * b) % 3 == 0 || (sens == 1 && b == 2);
                    for (int i = 0; i < 6; ++i) {
                        auto& cube = scene.add<engine::Cube>();
                        cube.setCubeWidth(2);
                        cube.setCubeHeight(10);
                        cube.setCubeDepth(depth[i]);
                        cube.setMaterial(&lib, QStringLiteral("Murs"));
                        const int at = !open || i == 0 || i == 5 ? 2 * i : i < 3 ? 0 : 10;
                        cube.setPosition(sens == 0 ? QVector3D(10 * c + at, 4, 10 * r)
                                                   : QVector3D(10 * c, 4, 10 * r + at));
                        cube.setTurnAngle(sens * 90);
                        if (sens == 1 && a == 5 && b == 4)
                            door.push_back(&cube);
                    }
                }
        for (int k = 0; k < 20; ++k) {
            const float x = 10.f * float(k % 5) * 2 + 5, z = 10.f * float(k / 5) * 2 + 5;
            auto& body = scene.add<engine::Cube>();
            body.setCubeWidth(2), body.setCubeHeight(1.6), body.setCubeDepth(2);
            body.setPosition({x, 0.8f, z});
            body.setMaterial(&lib, QStringLiteral("Coffre"));
            body.setTurnAngle(7 * k);
            auto& s = scene.add<engine::Sphere>();
            s.setPosition({x + 3, 4, z + 3});
            s.setRadius(1.5);
        }
        for (const char* name : {"Sol", "Plafond"}) {
            auto& slab = scene.add<engine::Cube>();
            slab.setCubeWidth(120), slab.setCubeHeight(2), slab.setCubeDepth(120);
            slab.setPosition({50, name[0] == 'S' ? -1.f : 10.f, 50});
            slab.setMaterial(&lib, QString::fromLatin1(name));
        }
    }
};

} // namespace

// Skipping hidden objects never changes the picture: from rooms, doorways,
// against a wall and while a door slides, the view with the cull is the view
// without it, pixel for pixel.
TEST(Viewer, OcclusionCullingKeepsThePicture)
{
    Maze maze;
    engine::Viewer view;
    view.resize(752, 752);
    view.setScene(&maze.scene);
    view.setCamera(maze.cam);
    view.show();

    struct Place {
        const char* what;
        QVector3D at;
        double heading;
    };
    const Place places[] = {
        {"start room, along +X", {5, 4, 5}, 270},
        {"middle, along the diagonal", {55, 4, 55}, 225},
        {"middle, along -Z", {55, 4, 55}, 180},
        {"in an open doorway", {50, 4, 25}, 90},
        {"in an open doorway, across it", {50, 4, 25}, 0},
        {"hugging a wall, along it", {15, 4, 1.75}, 270},
        {"hugging a wall, turned towards it", {15, 4, 1.75}, 210},
        {"down a row of open doors", {25, 4, 25}, 0},
        {"corner of a room", {41.8, 4, 41.8}, 315},
    };
    int culledSomewhere = 0;
    auto compare = [&](const char* what) {
        view.setOcclusionCulling(false);
        const QImage all = view.grabFramebuffer();
        const int drawnAll = view.objectsDrawn();
        view.setOcclusionCulling(true);
        const QImage culled = view.grabFramebuffer();
        const int drawnCulled = view.objectsDrawn();
        culledSomewhere += drawnCulled < drawnAll;
        EXPECT_LE(drawnCulled, drawnAll) << what;
        if (all != culled) {
            int differ = 0;
            QImage marked = all.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < all.height(); ++y)
                for (int x = 0; x < all.width(); ++x)
                    if (all.pixel(x, y) != culled.pixel(x, y)) {
                        ++differ;
                        marked.setPixel(x, y, qRgb(255, 0, 255));
                    }
            const QString base = QDir::temp().filePath(QStringLiteral("occlusion-%1").arg(culledSomewhere));
            all.save(base + QStringLiteral("-all.png"));
            culled.save(base + QStringLiteral("-culled.png"));
            marked.save(base + QStringLiteral("-differ.png"));
            ADD_FAILURE() << what << ": " << differ << " pixels differ; see " << base.toStdString();
        }
    };
    for (const Place& p : places) {
        maze.cam->setPosition(p.at);
        maze.cam->setTurnAngle(p.heading);
        compare(p.what);
    }

    // A door sliding shut while the player looks at it from the next room:
    // the cull follows the cubes as they move.
    maze.cam->setPosition({45, 4, 45});
    maze.cam->setTurnAngle(270);
    for (int step = 0; step <= 4; ++step) {
        for (int i = 1; i <= 4; ++i) {
            const float home = 40 + 2.f * i, end = i < 3 ? 40 : 50;
            maze.door[std::size_t(i)]->setPosition({50, 4, end + (home - end) * float(step) / 4});
        }
        compare("door sliding");
    }
    EXPECT_GT(culledSomewhere, 5) << "the cull skips hidden walls";
}
