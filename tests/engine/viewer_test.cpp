#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>
#include <vector>

#include "engine/cadencer.h"
#include "engine/camera.h"
#include "engine/light.h"
#include "engine/material.h"
#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/viewer.h"
#include "support/screen.h"

namespace {

QImage solid(const QColor& c)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QColor centre(engine::Viewer& v)
{
    const QImage img = v.grabFramebuffer();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Four squares of two colours: a turn of what wears it shows.
QImage damier(const QColor& a, const QColor& b)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(a);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x < 4) != (y < 4))
                img.setPixel(x, y, b.rgb());
    return img;
}

// The walls' material "Murs", one solid red texture.
engine::Material& mursRouges(engine::MaterialLibrary& lib)
{
    engine::Material& m = lib.add(QStringLiteral("Murs"));
    m.setTexture(solid(QColor(200, 30, 40)));
    m.setTextureEnabled(true);
    return m;
}

// Processes events until `done` holds or a minute has passed.
void until(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A scene seen by a camera at `at` looking along +X, with a material library.
struct Vue {
    engine::Scene scene;
    engine::MaterialLibrary lib;
    engine::Camera& cam;

    explicit Vue(const QVector3D& at = {5, 4, 5}) : cam(scene.add<engine::Camera>())
    {
        cam.setPosition(at);
        cam.setTurnAngle(270);
    }

    // `view` shows the scene through the camera, `cote` pixels square.
    void montre(engine::Viewer& view, int cote)
    {
        view.resize(cote, cote);
        view.setScene(&scene);
        view.setCamera(&cam);
        view.show();
    }

    // The same, then waits for the first frame, drawn when the window shows.
    bool montreEtAttends(engine::Viewer& view, int cote)
    {
        montre(view, cote);
        until([&] { return view.framesDrawn() > 0; });
        return view.framesDrawn() > 0;
    }
};

} // namespace

// What lies straight ahead of the camera shows at the view's centre: a
// textured face at its picture's full colour, one-sided planes only from the
// front, nothing at all as the background.
TEST(Viewer, CentrePixelShowsWhatLiesAhead)
{
    Vue v;
    engine::Scene& scene = v.scene;
    engine::MaterialLibrary& lib = v.lib;
    engine::Material& red = mursRouges(lib);
    auto& light = scene.add<engine::Light>();
    light.setPosition({50, 5, 50});

    engine::Viewer view;
    v.montre(view, 200);

    const QColor background = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(centre(view), background) << "empty scene";

    struct Case {
        const char* what;
        std::function<engine::SceneObject*()> make;
        std::function<bool(const QColor&)> expect;
    };
    const Case cases[] = {
        {"textured cube ahead",
         [&] {
             auto& c = scene.add<engine::Cube>();
             c.setCubeWidth(2), c.setCubeHeight(10), c.setCubeDepth(2);
             c.setPosition({9, 4, 5});
             c.setMaterial(&lib, QStringLiteral("Murs"));
             return &c;
         },
         [](const QColor& c) { return c == QColor(200, 30, 40); }},
        {"textured cube behind",
         [&] {
             auto& c = scene.add<engine::Cube>();
             c.setPosition({1, 4, 5});
             c.setMaterial(&lib, QStringLiteral("Murs"));
             return &c;
         },
         [&](const QColor& c) { return c == background; }},
        {"hidden cube ahead",
         [&] {
             auto& c = scene.add<engine::Cube>();
             c.setPosition({9, 4, 5});
             c.setMaterial(&lib, QStringLiteral("Murs"));
             c.setVisible(false);
             return &c;
         },
         [&](const QColor& c) { return c == background; }},
        {"plane facing the camera",
         [&] {
             auto& p = scene.add<engine::Plane>();
             p.setWidth(2), p.setHeight(2);
             p.setPosition({9, 4, 5});
             p.setTurnAngle(270);
             p.setMaterial(&lib, QStringLiteral("Murs"));
             return &p;
         },
         [](const QColor& c) { return c == QColor(200, 30, 40); }},
        {"plane facing away",
         [&] {
             auto& p = scene.add<engine::Plane>();
             p.setWidth(2), p.setHeight(2);
             p.setPosition({9, 4, 5});
             p.setTurnAngle(90);
             p.setMaterial(&lib, QStringLiteral("Murs"));
             return &p;
         },
         [&](const QColor& c) { return c == background; }},
        {"untextured cube: lit, neither background nor texture",
         [&] {
             auto& c = scene.add<engine::Cube>();
             c.setPosition({9, 4, 5});
             return &c;
         },
         [&](const QColor& c) { return c != background && c != QColor(200, 30, 40) && c.value() > 60; }},
        {"beyond the far plane",
         [&] {
             auto& c = scene.add<engine::Cube>();
             c.setPosition({5 + 102, 4, 5});
             c.setMaterial(&lib, QStringLiteral("Murs"));
             return &c;
         },
         [&](const QColor& c) { return c == background; }},
    };
    for (const Case& c : cases) {
        engine::SceneObject* o = c.make();
        const QColor seen = centre(view);
        EXPECT_TRUE(c.expect(seen)) << c.what << ": " << seen.name().toStdString();
        delete o;
    }

    // The material deleted: the cube falls back to the default look; moved
    // after a first frame, it is drawn where it now stands.
    auto& cube = scene.add<engine::Cube>();
    cube.setPosition({9, 4, 5});
    cube.setMaterial(&lib, QStringLiteral("Murs"));
    EXPECT_EQ(centre(view), QColor(200, 30, 40));
    cube.setPosition({9, 4, 15});
    EXPECT_EQ(centre(view), background) << "moved out of the way";
    cube.setPosition({9, 4, 5});
    lib.remove(&red);
    EXPECT_NE(centre(view), QColor(200, 30, 40)) << "material gone";
    EXPECT_NE(centre(view), background);

    // Disabled, the view stops counting frames.
    const quint64 frames = view.framesDrawn();
    view.setRenderingEnabled(false);
    view.grabFramebuffer();
    EXPECT_EQ(view.framesDrawn(), frames);
}

// The cadencer's events come as often as the loop allows; the view draws a
// frame after the events that changed what it shows, and only then.
TEST(Viewer, CadencerRedrawsTheViewAfterEventsThatChangedIt)
{
    Vue v;
    auto& cube = v.scene.add<engine::Cube>();
    cube.setPosition({9, 4, 5});
    engine::Viewer view;
    ASSERT_TRUE(v.montreEtAttends(view, 64)) << "the first frame, when the window shows";

    engine::Cadencer cad;
    cad.setViewer(&view);
    int events = 0;
    bool moving = false;
    cad.setOnProgress([&](double, double) {
        ++events;
        if (moving)
            cube.setPosition({9, 4, events % 2 ? 5.f : 5.5f});
    });
    until([&] { return events > 20; });
    const quint64 still = view.framesDrawn();
    const int stillEvents = events;
    until([&] { return events > stillEvents + 200; });
    EXPECT_GT(events, stillEvents + 200);
    EXPECT_LE(view.framesDrawn(), still + 1) << "nothing changed: no frame (an exposure at most)";

    moving = true;
    const quint64 before = view.framesDrawn();
    const int movingEvents = events;
    until([&] { return view.framesDrawn() > before + 3; });
    cad.setEnabled(false);
    EXPECT_GT(view.framesDrawn(), before + 3) << "each change is drawn";
    EXPECT_LE(qint64(view.framesDrawn() - before), qint64(events - movingEvents) + 1)
        << "one frame per event at most";
}

// What changes at each tick costs a frame where the view shows it: a sphere
// turning ahead, the camera turning with the same objects in view. What the
// picture cannot show costs none: a sphere turning behind the camera or
// behind a wall, a door as tall as a wall sliding just behind the camera
// (the sphere that holds it reaches ahead of the camera). A turn in place
// brings nothing into view and takes nothing out: it costs no visibility
// pass either, in view or not.
TEST(Viewer, FramePerTickOnlyWhenThePictureCanDiffer)
{
    enum Change { SphereTurns, CameraTurns, DoorSlides };
    struct Case {
        const char* what;
        Change change;
        QVector3D at; // the sphere's or the door's centre
        bool wall;    // a wall across the view between the camera and the sphere
        bool shows;
    };
    const Case cases[] = {
        {"sphere ahead", SphereTurns, {12, 4, 5}, false, true},
        {"sphere behind the camera", SphereTurns, {-2, 4, 5}, false, false},
        {"sphere behind a wall", SphereTurns, {20, 4, 5}, true, false},
        {"camera turning, the sphere ahead still", CameraTurns, {12, 4, 5}, false, true},
        {"door sliding 1.4 behind the camera", DoorSlides, {2.6f, 4, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vue v;
        v.scene.add<engine::Light>().setPosition({5, 8, 5});
        engine::Material& stars = v.lib.add(QStringLiteral("Etoiles"));
        stars.setTexture(damier(QColor(20, 20, 80), QColor(250, 250, 120)));
        stars.setTextureEnabled(true);
        engine::SceneObject* moving = nullptr;
        if (c.change == DoorSlides) {
            auto& door = v.scene.add<engine::Cube>();
            door.setCubeWidth(2), door.setCubeHeight(10), door.setCubeDepth(2);
            moving = &door;
        } else {
            auto& sphere = v.scene.add<engine::Sphere>();
            sphere.setRadius(1.5);
            sphere.setPitchAngle(45);
            moving = &sphere;
        }
        moving->setPosition(c.at);
        moving->setMaterial(&v.lib, QStringLiteral("Etoiles"));
        if (c.wall) {
            auto& wall = v.scene.add<engine::Cube>();
            wall.setCubeWidth(2), wall.setCubeHeight(40), wall.setCubeDepth(60);
            wall.setPosition({10, 4, 5});
        }
        engine::Viewer view;
        ASSERT_TRUE(v.montreEtAttends(view, 64)) << "the first frame, when the window shows";
        const auto settle = [] {
            QElapsedTimer t;
            t.start();
            until([&] { return t.elapsed() > 100; });
        };
        settle();
        const QImage first = testsupport::screenOver(view);

        engine::Cadencer cad;
        cad.setViewer(&view);
        int ticks = 0;
        cad.setOnProgress([&](double, double) {
            ++ticks;
            cad.setDue(0.02);
            switch (c.change) {
            case SphereTurns: moving->turn(1); break;
            case CameraTurns: v.cam.turn(0.1); break;
            case DoorSlides: moving->setPosition(moving->position() + QVector3D(0, 0, 0.02f)); break;
            }
        });
        const quint64 before = view.framesDrawn(), passesBefore = view.visibilityPasses();
        until([&] { return ticks >= 20; });
        cad.setEnabled(false);
        settle(); // the last tick's frame
        ASSERT_GE(ticks, 20);
        const qint64 frames = qint64(view.framesDrawn() - before);
        const qint64 passes = qint64(view.visibilityPasses() - passesBefore);
        if (c.shows) {
            EXPECT_GE(frames, ticks - 1) << "each change is drawn";
            EXPECT_LE(frames, ticks + 1) << "once";
            EXPECT_TRUE(testsupport::screenOver(view) != first) << "the screen shows the change";
        } else {
            EXPECT_LE(frames, 1) << "nothing to show: no frame (an exposure at most)";
        }
        if (c.change == SphereTurns)
            EXPECT_LE(passes, 1) << "a turn in place: no visibility pass (an exposure at most)";
        else
            EXPECT_GE(passes, ticks - 1) << "what moved may come into view: a pass per tick";
    }
}

// A child moved under another parent is drawn where that parent puts it,
// whatever the revisions of the two: here the first one's stands two above
// the second one's, so that revisions summed along the parents would add up
// to the same before and after the move.
TEST(Viewer, ChildMovedToAnotherParentShowsWhereItNowStands)
{
    Vue v;
    mursRouges(v.lib);
    auto& here = v.scene.add<engine::SceneObject>();
    auto& elsewhere = v.scene.add<engine::SceneObject>();
    elsewhere.setPosition({0, 0, 40}); // its children out of view
    auto& cube = here.addNewChild<engine::Cube>();
    cube.setPosition({9, 4, 5});
    cube.setMaterial(&v.lib, QStringLiteral("Murs"));
    while (here.revision() < elsewhere.revision() + 2)
        here.setPosition({});
    engine::Viewer view;
    ASSERT_TRUE(v.montreEtAttends(view, 64)) << "the first frame, when the window shows";

    // The screen's colour at the view's centre, once it is `wanted` or at the deadline.
    const auto onScreen = [&](const QColor& wanted) {
        QColor seen;
        until([&] {
            const QImage img = testsupport::screenOver(view);
            seen = img.pixelColor(img.width() / 2, img.height() / 2);
            return seen == wanted;
        });
        return seen.name().toStdString();
    };
    const QColor red(200, 30, 40), background = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(onScreen(red), red.name().toStdString()) << "the cube ahead";
    cube.setParent(&elsewhere);
    view.requestFrame();
    EXPECT_EQ(onScreen(background), background.name().toStdString())
        << "moved with its new parent, out of view";
    EXPECT_EQ(centre(view).name(), background.name()) << "a grab";
}

// The view keeps what it worked out while nothing changes: an object moved
// far from where it stood when first drawn, among others that stay behind the
// camera, shows where it now stands; moved back, it is gone again.
TEST(Viewer, ObjectMovedFarAwayShowsWhereItNowStands)
{
    Vue v({55, 4, 55});
    mursRouges(v.lib);
    std::vector<engine::Cube*> row;
    for (int i = 0; i < 5; ++i) {
        auto& c = v.scene.add<engine::Cube>();
        c.setPosition({41.f + 2 * i, 4, 51});
        c.setMaterial(&v.lib, QStringLiteral("Murs"));
        row.push_back(&c);
    }
    engine::Viewer view;
    v.montre(view, 200);

    const QColor background = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(centre(view), background) << "the row behind the camera";
    EXPECT_EQ(centre(view), background) << "again, nothing changed";
    row[2]->setPosition({85, 4, 55});
    EXPECT_EQ(centre(view), QColor(200, 30, 40)) << "moved ahead";
    EXPECT_EQ(centre(view), QColor(200, 30, 40)) << "again, nothing changed";
    row[2]->setPosition({45, 4, 51});
    EXPECT_EQ(centre(view), background) << "moved back";
}

// A light shines whether its parent is shown or hidden; switched off, it
// lights nothing.
TEST(Viewer, LightUnderAHiddenParentStillShines)
{
    Vue v;
    auto& holder = v.scene.add<engine::Dummy>(); // hidden
    auto& light = holder.addNewChild<engine::Light>();
    light.setPosition({7, 4, 5});
    light.setConstAttenuation(1);
    auto& cube = v.scene.add<engine::Cube>(); // untextured: lit
    cube.setPosition({9, 4, 5});
    engine::Viewer view;
    v.montre(view, 200);

    const QColor hidden = centre(view);
    holder.setVisible(true);
    EXPECT_EQ(centre(view), hidden) << "the same light, parent shown";
    light.setShining(false);
    EXPECT_NE(centre(view), hidden) << "switched off";
}

namespace {

// What reached a widget: the last mouse move's position and the keys pressed.
struct Witness : QObject {
    std::optional<QPoint> move;
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove)
            move = static_cast<QMouseEvent*>(e)->position().toPoint();
        else if (e->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent*>(e)->key());
        return false;
    }
};

} // namespace

// The picture is drawn in a native window of its own, at the view's place:
// the screen shows it there, and what the mouse and the keyboard do over it
// reaches the widgets as over an ordinary control that takes no focus.
TEST(Viewer, PictureWindowShowsAtTheViewsPlaceAndPassesInputOn)
{
    Vue v;
    mursRouges(v.lib);
    auto& cube = v.scene.add<engine::Cube>();
    cube.setCubeWidth(2), cube.setCubeHeight(10), cube.setCubeDepth(2);
    cube.setPosition({9, 4, 5});
    cube.setMaterial(&v.lib, QStringLiteral("Murs"));

    QWidget top;
    top.setGeometry(40, 40, 320, 240);
    auto* edit = new QLineEdit(&top);
    edit->setGeometry(230, 10, 80, 24);
    auto* view = new engine::Viewer(&top);
    view->setGeometry(8, 8, 200, 200);
    view->setScene(&v.scene);
    view->setCamera(&v.cam);
    top.show();
    QWindow* picture = view->pictureWindow();
    ASSERT_NE(picture, nullptr);
    until([&] { return picture->isExposed() && view->framesDrawn() > 0; });
    ASSERT_GT(view->framesDrawn(), 0u);

    EXPECT_EQ(QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size()),
              QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
    const QPoint centre = view->mapToGlobal(QPoint(100, 100));
    QColor seen;
    until([&] {
        seen = QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1)
                   .toImage()
                   .pixelColor(0, 0);
        return seen == QColor(200, 30, 40);
    });
    EXPECT_EQ(seen, QColor(200, 30, 40)) << "the screen shows the picture at the view's place";

    Witness onView, onEdit;
    view->setMouseTracking(true); // as a hint help watching it does
    view->installEventFilter(&onView);
    edit->installEventFilter(&onEdit);
    edit->setFocus();
    QTest::mouseMove(picture, QPoint(30, 40));
    ASSERT_TRUE(onView.move.has_value()) << "a move over the picture is the view's";
    EXPECT_EQ(*onView.move, QPoint(30, 40));
    EXPECT_EQ(view->childAt(30, 40), nullptr) << "over the view's own area, no child of it";

    EXPECT_TRUE(picture->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QTest::keyClick(picture, Qt::Key_Up);
    EXPECT_EQ(onEdit.keys, std::vector<int>{Qt::Key_Up}) << "keys go on to the focused control";
}
