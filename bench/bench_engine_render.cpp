// Frame time of the 3-D view at 752 x 752 in a 1024 x 768 window, as in the
// game: an empty scene against a full level (220 walls of six textured cubes,
// floor, ceiling, 25 chests, 4 teleport spheres), drawn into the view's
// buffer and waited for; then the same frames through the window path,
// drawn and shown on the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <memory>
#include <random>

#include "engine/camera.h"
#include "engine/light.h"
#include "engine/material.h"
#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/viewer.h"

namespace {

// Builds a 128 x 128 checkerboard of 16-pixel squares. The image is filled with a, then each
// 16-row band gets b squares every 32 pixels. Odd bands start at x = 16 and even bands at x = 0,
// so the squares alternate: the band at y = 16 gets b at x = 16, 48, 80 and 112.
QImage pattern(const QColor& a, const QColor& b)
{
    QImage img(128, 128, QImage::Format_RGB32);
    img.fill(a);
    QPainter p(&img);
    for (int y = 0; y < 128; y += 16)
        for (int x = (y / 16) % 2 * 16; x < 128; x += 32)
            p.fillRect(x, y, 16, 16, b);
    return img;
}

// One scene with a light and a camera, its materials, and, when full, the whole level. It is shown
// in a 1024 x 768 window whose 752 x 752 viewer child sits at (8, 8). The window owns the viewer
// as its Qt child, so the viewer goes with it. The spheres are kept so that a benchmark can turn
// them.
struct World {
    engine::Scene scene;
    engine::MaterialLibrary lib;
    engine::Camera* cam = nullptr;
    std::vector<engine::Sphere*> spheres;
    std::unique_ptr<QWidget> window;
    engine::Viewer* view = nullptr;

    explicit World(bool full)
    {
        // Registers a named checker material with its texture scale set on all three axes; the
        // floor uses 10, the others 1.
        auto textured = [&](const char* name, QColor a, QColor b, float scale = 1) {
            engine::Material& m = lib.add(QString::fromLatin1(name));
            m.setTexture(pattern(a, b));
            m.setTextureEnabled(true);
            m.setTextureScale({scale, scale, scale});
        };
        textured("Murs", QColor(150, 70, 50), QColor(190, 180, 170));
        textured("Sol", QColor(90, 90, 60), QColor(60, 60, 40), 10);
        textured("Plafond", QColor(200, 200, 210), QColor(180, 180, 190));
        textured("Etoiles", QColor(20, 20, 80), QColor(250, 250, 120));
        textured("Coffre1", QColor(120, 80, 30), QColor(90, 60, 20));
        textured("Coffre2", QColor(140, 100, 40), QColor(90, 60, 20));
        auto& light = scene.add<engine::Light>();
        light.setPosition({50, 5, 50});
        // The same place and heading that BM_FullLevel_Start sets again with place().
        cam = &scene.add<engine::Camera>();
        cam->setPosition({5, 4, 5});
        cam->setTurnAngle(270);
        if (full)
            build();
        window = std::make_unique<QWidget>();
        window->resize(1024, 768);
        view = new engine::Viewer(window.get());
        view->setGeometry(8, 8, 752, 752);
        view->setScene(&scene);
        view->setCamera(cam);
        window->show();
        // Handles the window's pending events for 200 ms after the show, so the timed loops do not
        // begin with the show's events still queued.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 200)
            QCoreApplication::processEvents();
    }

    // Adds 2 x 11 x 10 = 220 partitions of six cubes each (1320 cubes), 25 chests of four shapes
    // each, 4 spheres, and the floor and ceiling slabs.
    void build()
    {
        // Depth of each of a partition's six cubes: the two end cubes are 2 deep, the inner ones
        // slightly thinner.
        static const double depth[6] = {2, 1.98, 1.96, 1.96, 1.98, 2};
        for (int sens = 0; sens < 2; ++sens)
            for (int a = 0; a <= 10; ++a)
                for (int b = 0; b < 10; ++b) {
                    // For sens 0, a is the row (0 to 10) and b the column; for sens 1 they swap.
                    // This gives 11 rows of 10 partitions along X and 11 columns of 10 along Z.
                    const int c = sens == 0 ? b : a, r = sens == 0 ? a : b;
                    for (int i = 0; i < 6; ++i) {
                        auto& cube = scene.add<engine::Cube>();
                        cube.setCubeWidth(2);
                        cube.setCubeHeight(10);
                        cube.setCubeDepth(depth[i]);
                        cube.setMaterial(&lib, QStringLiteral("Murs"));
                        // Cubes sit every 2 units from the line's corner: x = 10c + 0, 2, ... 10
                        // along X, or z likewise along Z, where they are also turned 90 degrees.
                        cube.setPosition(sens == 0 ? QVector3D(10 * c + 2 * i, 4, 10 * r)
                                                   : QVector3D(10 * c, 4, 10 * r + 2 * i));
                        cube.setTurnAngle(sens * 90);
                    }
                }
        // Fixed seed, so the chests' turn angles (0 to 39 degrees) are the same on every run.
        std::mt19937 rnd(1);
        for (int k = 0; k < 25; ++k) {
            // Chests sit in every other room on a 5 x 5 grid: k = 0 is at (15, 5) and k = 6 at
            // (35, 25).
            const float x = 10 * (k % 5) * 2 + 15, z = 10 * (k / 5) * 2 + 5;
            const double a = rnd() % 40;
            auto& collider = scene.add<engine::Cube>();
            collider.setCubeWidth(3), collider.setCubeHeight(10), collider.setCubeDepth(3);
            collider.setPosition({x, 4, z});
            // The tall 3 x 10 x 3 cube is in the scene but hidden; only the body, top plane and
            // lid carry materials.
            collider.setVisible(false);
            collider.setTurnAngle(a);
            auto& body = scene.add<engine::Cube>();
            body.setCubeWidth(2), body.setCubeHeight(1.6), body.setCubeDepth(2);
            body.setPosition({x, 0.8f, z});
            body.setMaterial(&lib, QStringLiteral("Coffre1"));
            body.setTurnAngle(a);
            auto& top = scene.add<engine::Plane>();
            top.setWidth(1.9), top.setHeight(1.9);
            top.setTurnAngle(a);
            top.setPitchAngle(90);
            top.setPosition({x, 1.61f, z});
            auto& lid = scene.add<engine::Cube>();
            lid.setCubeWidth(2), lid.setCubeHeight(0.4), lid.setCubeDepth(2);
            lid.setPosition({x, 1.8f, z});
            lid.setMaterial(&lib, QStringLiteral("Coffre2"));
            lid.setTurnAngle(a);
        }
        for (int k = 0; k < 4; ++k) {
            auto& s = scene.add<engine::Sphere>();
            s.setMaterial(&lib, QStringLiteral("Etoiles"));
            // Sphere x is 10(2k + 1) + 5, giving 15, 35, 55 and 75, all at z = 45.
            s.setPosition({10.f * (2 * k + 1) + 5, 4, 45});
            s.setRadius(1.5);
            s.setTurnAngle(45);
            s.setPitchAngle(45);
            s.setSlices(32);
            spheres.push_back(&s);
        }
        for (const char* name : {"Sol", "Plafond"}) {
            auto& slab = scene.add<engine::Cube>();
            slab.setCubeWidth(120), slab.setCubeHeight(2), slab.setCubeDepth(120);
            // The name's first letter picks the height: y = -1 for "Sol" and 10 for "Plafond".
            slab.setPosition({50, name[0] == 'S' ? -1.f : 10.f, 50});
            slab.setMaterial(&lib, QString::fromLatin1(name));
        }
    }
};

// Built on first use and shared by every benchmark, so the window and the 1320 cubes are set up
// only once per run. main releases them before the application object goes.
std::unique_ptr<World> gEmpty, gFull;

World& emptyWorld()
{
    if (!gEmpty)
        gEmpty = std::make_unique<World>(false);
    return *gEmpty;
}

World& fullWorld()
{
    if (!gFull)
        gFull = std::make_unique<World>(true);
    return *gFull;
}

// Each benchmark sets the camera itself, because the shared world keeps wherever the previous
// benchmark left it.
void place(World& w, QVector3D at, double heading)
{
    w.cam->setPosition(at);
    w.cam->setTurnAngle(heading);
}

void BM_EmptyScene(benchmark::State& state)
{
    World& w = emptyWorld();
    for (auto _ : state)
        w.view->renderNow();
    state.counters["objects"] = w.view->objectsDrawn();
}

// Wall time of one frame of the loop just run, for the ratios.
double gStartFrame = 0;

// Nanoseconds per loop iteration, from a timer started just before the loop. Returns 0 when no
// iteration ran, rather than dividing by zero.
double perFrame(const QElapsedTimer& t, const benchmark::State& state)
{
    return state.iterations() ? double(t.nsecsElapsed()) / double(state.iterations()) : 0;
}

// The level's start: room 0, looking along +X.
void BM_FullLevel_Start(benchmark::State& state)
{
    World& w = fullWorld();
    place(w, {5, 4, 5}, 270);
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        w.view->renderNow();
    // Kept for BM_FullLevel_Composed's ratio. Start is registered before Composed; if it is not
    // run, this stays 0 and the ratio is not reported.
    gStartFrame = perFrame(t, state);
    state.counters["objects"] = w.view->objectsDrawn();
}

// The same without skipping what the near walls hide: what the cull gains.
void BM_FullLevel_Start_NoOcclusionCull(benchmark::State& state)
{
    World& w = fullWorld();
    place(w, {5, 4, 5}, 270);
    // Switched back on after the loop, because later benchmarks share this world.
    w.view->setOcclusionCulling(false);
    for (auto _ : state)
        w.view->renderNow();
    state.counters["objects"] = w.view->objectsDrawn();
    w.view->setOcclusionCulling(true);
}

// The middle of the maze looking along the diagonal: the most walls ahead.
void BM_FullLevel_Middle(benchmark::State& state)
{
    World& w = fullWorld();
    place(w, {55, 4, 55}, 225);
    for (auto _ : state)
        w.view->renderNow();
    state.counters["objects"] = w.view->objectsDrawn();
}

// As in play: one sphere turns by a degree before every frame.
void BM_FullLevel_SphereTurning(benchmark::State& state)
{
    World& w = fullWorld();
    place(w, {45, 4, 45}, 270);
    std::size_t k = 0;
    for (auto _ : state) {
        // The four spheres take turns: iteration k turns sphere k % 4 by one degree.
        w.spheres[k++ % w.spheres.size()]->turn(1);
        w.view->renderNow();
    }
}

// Through the window path: drawn, shown in the game's window, swapped, then
// the loop's waiting events handled.
// "vs_own_buffer": this frame's wall time over BM_FullLevel_Start's, same run.
void BM_FullLevel_Composed(benchmark::State& state)
{
    World& w = fullWorld();
    place(w, {5, 4, 5}, 270);
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        // Draws and shows the frame; the processEvents call then handles what that queued, as in
        // the game's loop.
        w.view->repaintNow();
        QCoreApplication::processEvents();
    }
    if (gStartFrame > 0)
        state.counters["vs_own_buffer"] = perFrame(t, state) / gStartFrame;
}

void BM_EmptyScene_Composed(benchmark::State& state)
{
    World& w = emptyWorld();
    for (auto _ : state) {
        w.view->repaintNow();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLevel_Start)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLevel_Start_NoOcclusionCull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLevel_Middle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLevel_SphereTurning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyScene_Composed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLevel_Composed)->Unit(benchmark::kMicrosecond);

} // namespace

// The application must exist before any World is built, since each World creates widgets.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The worlds own widgets, so they are released here while the application still exists.
    gEmpty.reset();
    gFull.reset();
    return 0;
}
