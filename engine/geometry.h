#pragma once

#include <QMatrix4x4>
#include <QVector3D>

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// The faces of the drawn kinds, in world space, as the viewer sends them:
// counter-clockwise seen from outside, texture coordinates already
// multiplied by the material's texture scale (the picture upright on side
// faces, (0, 0) at its bottom left).
struct Vertex {
    float pos[3];
    float normal[3];
    float tex[2];
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // triangles
};

// Number of vertices appendMesh adds for the object; 0 when it is not drawn
// by kind (camera, light, dummy, plain object).
int meshVertexCount(const SceneObject& object);
// Appends the object's faces transformed by `world`; false (nothing added)
// when it is not a drawn kind.
bool appendMesh(const SceneObject& object, const QMatrix4x4& world, const QVector3D& textureScale,
                Mesh& out);
// Radius of a sphere about the object's centre holding all its faces.
float boundingRadius(const SceneObject& object);

} // namespace engine
