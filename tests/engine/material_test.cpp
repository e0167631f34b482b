/*
 * Tests of MaterialLibrary and Material: unique names on add and rename, lookup and removal by
 * name, objects that follow the material they name, texture scale on a cube's faces, when a
 * material counts as textured, and the messages that texture loading reports. errorOf turns a
 * thrown torvane::Error into its message so one EXPECT_EQ can check it. Tests that read picture
 * files first call pictureLoaderWorks and skip when widgets::chargeImage cannot yet read a BMP.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "engine/geometry.h"
#include "engine/material.h"
#include "engine/shapes.h"
#include "level/error.h"
#include "support/workdir.h"
#include "widgets/picture.h"

using engine::Material;
using engine::MaterialLibrary;

namespace {

// Returns the message of the torvane::Error that f throws, or the marker "<no error>" when f
// returns normally; exceptions of any other type pass through uncaught.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const torvane::Error& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// File loading goes through the picture loader; until it reads BMP files the
// tests that need it wait for it.
bool pictureLoaderWorks(const testsupport::WorkDir& dir)
{
    // A 2 x 2 red BMP in the work directory is enough to probe the loader; a null image and a
    // thrown torvane::Error both count as not working.
    QImage probe(2, 2, QImage::Format_RGB32);
    probe.fill(Qt::red);
    const QString path = dir.file(QStringLiteral("probe.bmp"));
    // The result of save is not checked: if saving fails, the load below fails too and the caller
    // skips.
    probe.save(path, "BMP");
    try {
        return !widgets::chargeImage(path).isNull();
    } catch (const torvane::Error&) {
        return false;
    }
}

} // namespace

TEST(MaterialLibrary, TakenNamesAreChangedIntoFreeOnes)
{
    MaterialLibrary lib;
    Material& murs = lib.add(QStringLiteral("Murs"));
    // Repeated adds of a taken name get the lowest free numeric suffix, first 1 and then 2.
    Material& again = lib.add(QStringLiteral("Murs"));
    Material& third = lib.add(QStringLiteral("Murs"));
    Material& sol = lib.add(QStringLiteral("Sol"));
    EXPECT_EQ(murs.name(), QStringLiteral("Murs"));
    EXPECT_EQ(again.name(), QStringLiteral("Murs1"));
    EXPECT_EQ(third.name(), QStringLiteral("Murs2"));
    sol.setName(QStringLiteral("Murs1")); // renaming onto a taken name
    // Murs, Murs1 and Murs2 are all taken at this point, so the rename lands on the first free
    // suffix, 3.
    EXPECT_EQ(sol.name(), QStringLiteral("Murs3"));
    sol.setName(QStringLiteral("Sol"));
    EXPECT_EQ(sol.name(), QStringLiteral("Sol"));
    murs.setName(QStringLiteral("Murs")); // its own name is free for itself
    EXPECT_EQ(murs.name(), QStringLiteral("Murs"));
    // An add with no name still yields a non-empty name, which brings the library to five
    // materials.
    EXPECT_FALSE(lib.add().name().isEmpty());
    EXPECT_EQ(lib.count(), 5);
}

TEST(MaterialLibrary, FindAndDeleteTakeTheFirstOfThatName)
{
    MaterialLibrary lib;
    Material& a = lib.add(QStringLiteral("Murs"));
    Material& b = lib.add(QStringLiteral("Sol"));
    // find returns a pointer into the library, so the test compares identity rather than names.
    EXPECT_EQ(lib.find(QStringLiteral("Murs")), &a);
    EXPECT_EQ(lib.find(QStringLiteral("Sol")), &b);
    EXPECT_EQ(lib.find(QStringLiteral("murs")), nullptr) << "names compare exactly";
    EXPECT_EQ(lib.find(QStringLiteral("Plafond")), nullptr);

    // An object naming a material draws it; once deleted, the default look.
    engine::Cube wall;
    // The cube keeps the library and a name rather than a fixed material: the expectations below
    // show material() turning null after removal and then finding a later material of that name.
    wall.setMaterial(&lib, QStringLiteral("Murs"));
    EXPECT_EQ(wall.material(), &a);
    // removeByName returns true when it removed a material and false when none had that name.
    EXPECT_TRUE(lib.removeByName(QStringLiteral("Murs")));
    EXPECT_EQ(wall.material(), nullptr);
    EXPECT_FALSE(lib.removeByName(QStringLiteral("Murs")));
    EXPECT_EQ(lib.count(), 1);

    // With the first gone, a material added later under the same name is found.
    Material& c = lib.add(QStringLiteral("Murs"));
    // Once the first Murs is gone its name is free again, so no suffix is added.
    EXPECT_EQ(c.name(), QStringLiteral("Murs"));
    EXPECT_EQ(wall.material(), &c);
    // remove takes the material's address rather than its name.
    lib.remove(&b);
    EXPECT_EQ(lib.find(QStringLiteral("Sol")), nullptr);
}

TEST(MaterialLibrary, TextureScaleRepeatsThePictureAcrossTheFloor)
{
    // The floor slab: 120 x 2 x 120 with scale (10, 10, 10): its top face
    // carries the picture ten times along each side.
    MaterialLibrary lib;
    Material& sol = lib.add(QStringLiteral("Sol"));
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(Qt::green);
    sol.setTexture(pic);
    sol.setTextureEnabled(true);
    sol.setTextureScale({10, 10, 10});
    EXPECT_TRUE(sol.textured());

    engine::Cube floor;
    floor.setCubeWidth(120);
    floor.setCubeHeight(2);
    floor.setCubeDepth(120);
    // With a height of 2, a position Y of -1 puts the top face at Y 0, which the loop below
    // checks.
    floor.setPosition({50, -1, 50});
    engine::Mesh m;
    // appendMesh gets the cube's world matrix and the material's scale and appends the cube's
    // vertices to m.
    ASSERT_TRUE(engine::appendMesh(floor, floor.worldMatrix(), sol.textureScale(), m));
    float sMin = 1e9f, sMax = -1e9f, tMin = 1e9f, tMax = -1e9f;
    int top = 0;
    for (const auto& v : m.vertices)
        if (v.normal[1] > 0.99f) {
            ++top;
            sMin = std::min(sMin, v.tex[0]);
            sMax = std::max(sMax, v.tex[0]);
            tMin = std::min(tMin, v.tex[1]);
            tMax = std::max(tMax, v.tex[1]);
            EXPECT_FLOAT_EQ(v.pos[1], 0) << "top face at Y 0";
        }
    EXPECT_EQ(top, 4);
    // The texture coordinates span 10 units along each side of the top face, so the 4 x 4 picture
    // repeats ten times across it.
    EXPECT_FLOAT_EQ(sMax - sMin, 10);
    EXPECT_FLOAT_EQ(tMax - tMin, 10);
}

TEST(MaterialLibrary, TextureEnabledOnlyWithAPicture)
{
    MaterialLibrary lib;
    Material& m = lib.add(QStringLiteral("Murs"));
    m.setTextureEnabled(true);
    // textured() needs both the enabled flag and a non-null picture.
    EXPECT_FALSE(m.textured()) << "enabled without a picture draws untextured";
    QImage pic(2, 2, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    m.setTexture(pic);
    EXPECT_TRUE(m.textured());
    m.setTextureEnabled(false);
    EXPECT_FALSE(m.textured());
}

TEST(MaterialLibrary, LoadErrorsLeaveTheMaterialNamedAndUntextured)
{
    testsupport::WorkDir dir;
    MaterialLibrary lib;
    Material& m = lib.add(QStringLiteral("Murs"));
    // The path appears in the message exactly as it was given.
    EXPECT_EQ(errorOf([&] { m.loadTexture(QStringLiteral("absent.bmp")); }),
              QStringLiteral("Could not open file: absent.bmp"));
    EXPECT_EQ(errorOf([&] { m.loadTexture(QStringLiteral("absent.xyz")); }),
              QStringLiteral("Could not open file: absent.xyz"))
        << "a missing file is reported before its extension";
    // After both failures the texture is still null and the material is still found under its
    // name.
    EXPECT_TRUE(m.texture().isNull());
    EXPECT_EQ(lib.find(QStringLiteral("Murs")), &m);

    if (!pictureLoaderWorks(dir))
        GTEST_SKIP() << "picture loader not available yet";
    // The file now exists, so the unknown extension is what fails.
    dir.write(QStringLiteral("murs.xyz"), "not a picture");
    EXPECT_EQ(errorOf([&] { m.loadTexture(QStringLiteral("murs.xyz")); }),
              QStringLiteral("Unknown picture file extension (.xyz)"));
    EXPECT_TRUE(m.texture().isNull());
}

TEST(MaterialLibrary, LoadsATextureFromAFileByItsExtension)
{
    testsupport::WorkDir dir;
    if (!pictureLoaderWorks(dir))
        GTEST_SKIP() << "picture loader not available yet";
    QImage pic(8, 4, QImage::Format_RGB32);
    pic.fill(QColor(10, 120, 200));
    // The extension is in capitals and the load below is still expected to succeed.
    pic.save(dir.file(QStringLiteral("Briques.BMP")), "BMP");
    MaterialLibrary lib;
    Material& m = lib.add(QStringLiteral("Murs"));
    m.loadTexture(QStringLiteral("Briques.BMP"));
    // The enabled flag is set after loading so that textured() can hold.
    m.setTextureEnabled(true);
    ASSERT_TRUE(m.textured());
    EXPECT_EQ(m.texture().size(), QSize(8, 4));
    // The pixel at (3, 2) must keep the colour the file was filled with.
    EXPECT_EQ(QColor(m.texture().pixel(3, 2)), QColor(10, 120, 200));
}

TEST(MaterialLibrary, StockMaterialNeedsItsResource)
{
    MaterialLibrary lib;
    // The message shows that addStock looks for the name as ":/game/<name>.bmp" among Qt's
    // resources.
    EXPECT_EQ(errorOf([&] { lib.addStock(QStringLiteral("PasLa")); }),
              QStringLiteral("Could not open file: :/game/PasLa.bmp"));
    // The failed addStock must leave no material behind.
    EXPECT_EQ(lib.count(), 0) << "no half-made material";
}
