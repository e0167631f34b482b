/*
 * Turns cube, plane, sphere and cylinder objects into triangle meshes already placed in world
 * space, and gives their vertex counts and bounding radii. Builder maps each local vertex through
 * the world matrix and its normal through the normal matrix, scales its texture coordinates, and
 * appends it to the caller's Mesh. The indices it returns are offset by what the mesh already
 * held, so several shapes can share one mesh. The shape functions emit their vertices and
 * triangles through it, appendMesh picks one by the object's dynamic type, and meshVertexCount
 * gives the number of vertices that appendMesh appends.
 */
#include "engine/geometry.h"

#include <QtMath>

#include <cmath>

#include "engine/shapes.h"

namespace engine {

namespace {

struct Builder {
    const QMatrix4x4& world;
    // Computed once from world, so each normal is transformed without deriving the matrix again.
    QMatrix3x3 normalMatrix;
    // Only x and y are used: they multiply s and t, so a scale of 3 repeats a texture three times
    // across a face.
    QVector3D scale;
    Mesh& out;

    Builder(const QMatrix4x4& w, const QVector3D& s, Mesh& m)
        : world(w), normalMatrix(w.normalMatrix()), scale(s), out(m)
    {
    }

    std::uint32_t vertex(const QVector3D& p, const QVector3D& n, float s, float t)
    {
        const QVector3D wp = world.map(p);
        // Column-major, so the element at row r and column c is nm[c * 3 + r]; the product is
        // renormalised because a non-uniform scale changes a normal's length.
        const float* nm = normalMatrix.constData(); // column-major
        QVector3D wn(nm[0] * n.x() + nm[3] * n.y() + nm[6] * n.z(),
                     nm[1] * n.x() + nm[4] * n.y() + nm[7] * n.z(),
                     nm[2] * n.x() + nm[5] * n.y() + nm[8] * n.z());
        wn.normalize();
        out.vertices.push_back({{wp.x(), wp.y(), wp.z()},
                                {wn.x(), wn.y(), wn.z()},
                                {s * scale.x(), t * scale.y()}});
        // The index counts every vertex already in out, so triangles stay correct when several
        // shapes share one mesh.
        return std::uint32_t(out.vertices.size() - 1);
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        out.indices.insert(out.indices.end(), {a, b, c});
    }

    // Corners in counter-clockwise order seen from outside, starting at the
    // picture's bottom left.
    void quad(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
              const QVector3D& n)
    {
        // The four corners get consecutive indices i to i + 3; the triangles (0, 1, 2) and (0, 2,
        // 3) split the quad along its a to c diagonal and keep the corners' winding.
        const std::uint32_t i = vertex(a, n, 0, 0);
        vertex(b, n, 1, 0);
        vertex(c, n, 1, 1);
        vertex(d, n, 0, 1);
        triangle(i, i + 1, i + 2);
        triangle(i, i + 2, i + 3);
    }
};

void cube(Builder& b, float w, float h, float d)
{
    // Half extents, so the box is centred on the origin.
    const float x = w / 2, y = h / 2, z = d / 2;
    // front (+Z), back (-Z), right (+X), left (-X), top (+Y), bottom (-Y)
    b.quad({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
    b.quad({x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1});
    b.quad({x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0});
    b.quad({-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0});
    b.quad({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0});
    b.quad({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
}

void plane(Builder& b, float w, float h)
{
    const float x = w / 2, y = h / 2;
    // Lies in the XY plane and faces +Z.
    b.quad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, 1});
}

void sphere(Builder& b, float r, int slices, int stacks)
{
    const std::uint32_t first = std::uint32_t(b.out.vertices.size());
    for (int i = 0; i <= stacks; ++i) {
        // Latitude runs from the south pole at i = 0 to the north pole at i = stacks; j runs to
        // slices inclusive, so the seam column is repeated with s = 1 and the texture wraps
        // without a jump.
        const double lat = -M_PI / 2 + M_PI * i / stacks;
        for (int j = 0; j <= slices; ++j) {
            const double lon = 2 * M_PI * j / slices;
            const QVector3D n(float(std::cos(lat) * std::sin(lon)), float(std::sin(lat)),
                              float(std::cos(lat) * std::cos(lon)));
            b.vertex(n * r, n, float(j) / slices, float(i) / stacks);
        }
    }
    const std::uint32_t row = std::uint32_t(slices + 1);
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a = first + std::uint32_t(i) * row + std::uint32_t(j);
            // Row 0 is a single point at the pole, so the triangle with two corners on it has no
            // area and is skipped; the second triangle is skipped in the same way in the last
            // stack.
            if (i > 0)
                b.triangle(a, a + 1, a + row + 1);
            if (i < stacks - 1)
                b.triangle(a, a + row + 1, a + row);
        }
}

void cylinder(Builder& b, float top, float bottom, float h, int slices)
{
    const float y = h / 2;
    const std::uint32_t first = std::uint32_t(b.out.vertices.size());
    for (int j = 0; j <= slices; ++j) {
        const double a = 2 * M_PI * j / slices;
        const float s = float(std::sin(a)), c = float(std::cos(a));
        // The normal is perpendicular to the slanted side; with equal radii it is (s, 0, c), and a
        // narrower top tilts it upward.
        const QVector3D n = QVector3D(s * h, bottom - top, c * h).normalized();
        b.vertex({bottom * s, -y, bottom * c}, n, float(j) / slices, 0);
        b.vertex({top * s, y, top * c}, n, float(j) / slices, 1);
    }
    for (int j = 0; j < slices; ++j) {
        const std::uint32_t a = first + 2 * std::uint32_t(j);
        // Vertex a is the bottom of slice j and a + 1 its top; a + 2 and a + 3 belong to slice j +
        // 1.
        b.triangle(a, a + 2, a + 3);
        b.triangle(a, a + 3, a + 1);
    }
    // Caps get their own vertices with flat normals, so the rim stays a sharp edge.
    for (int cap = 0; cap < 2; ++cap) {
        const bool isTop = cap == 1;
        const float r = isTop ? top : bottom, cy = isTop ? y : -y;
        const QVector3D n(0, isTop ? 1.f : -1.f, 0);
        const std::uint32_t centre = b.vertex({0, cy, 0}, n, 0.5f, 0.5f);
        for (int j = 0; j <= slices; ++j) {
            const double a = 2 * M_PI * j / slices;
            const float s = float(std::sin(a)), c = float(std::cos(a));
            b.vertex({r * s, cy, r * c}, n, 0.5f + 0.5f * s, 0.5f + 0.5f * c);
        }
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a = centre + 1 + std::uint32_t(j);
            // The winding is reversed on the bottom cap, so both caps face outward.
            if (isTop)
                b.triangle(centre, a, a + 1);
            else
                b.triangle(centre, a + 1, a);
        }
    }
}

} // namespace

int meshVertexCount(const SceneObject& o)
{
    if (dynamic_cast<const Cube*>(&o))
        return 24;
    if (dynamic_cast<const Plane*>(&o))
        return 4;
    if (auto* s = dynamic_cast<const Sphere*>(&o))
        return (s->stacks() + 1) * (s->slices() + 1);
    if (auto* c = dynamic_cast<const Cylinder*>(&o))
        return 2 * (c->slices() + 1) + 2 * (c->slices() + 2);
    return 0;
}

bool appendMesh(const SceneObject& o, const QMatrix4x4& world, const QVector3D& textureScale,
                Mesh& out)
{
    Builder b(world, textureScale, out);
    if (auto* c = dynamic_cast<const Cube*>(&o))
        cube(b, float(c->cubeWidth()), float(c->cubeHeight()), float(c->cubeDepth()));
    else if (auto* p = dynamic_cast<const Plane*>(&o))
        plane(b, float(p->width()), float(p->height()));
    else if (auto* s = dynamic_cast<const Sphere*>(&o))
        sphere(b, float(s->radius()), s->slices(), s->stacks());
    else if (auto* y = dynamic_cast<const Cylinder*>(&o))
        cylinder(b, float(y->topRadius()), float(y->bottomRadius()), float(y->height()), y->slices());
    else
        return false;
    return true;
}

float boundingRadius(const SceneObject& o)
{
    // Half the box diagonal, the distance from centre to corner: a 2 by 2 by 1 box gives 0.5 * 3 =
    // 1.5.
    if (auto* c = dynamic_cast<const Cube*>(&o))
        return 0.5f * float(std::sqrt(c->cubeWidth() * c->cubeWidth() + c->cubeHeight() * c->cubeHeight()
                                      + c->cubeDepth() * c->cubeDepth()));
    if (auto* p = dynamic_cast<const Plane*>(&o))
        return 0.5f * float(std::hypot(p->width(), p->height()));
    if (auto* s = dynamic_cast<const Sphere*>(&o))
        return float(std::abs(s->radius()));
    // The farthest point is on the rim of the wider end: radii 1 and 2 with height 4 give hypot(2,
    // 2), about 2.83.
    if (auto* y = dynamic_cast<const Cylinder*>(&o))
        return float(std::hypot(std::max(std::abs(y->topRadius()), std::abs(y->bottomRadius())),
                                y->height() / 2));
    // Other object types have no mesh and report 0.
    return 0;
}

} // namespace engine
