#pragma once

// Private to the viewer: the OpenGL side of drawing a scene.

#include <QColor>
#include <QMatrix4x4>
#include <QVector4D>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/occlusion.h"

namespace engine {

class Scene;
class Camera;
class Material;
class MaterialLibrary;
class SceneObject;
class Light;

// Keeps the scene's faces in world space, one batch per material, and redraws
// them each frame with one call per batch after culling objects outside the
// view or hidden behind nearer walls (upright boxes: cubes square to the
// world axes). A batch's vertices are rebuilt, and sent again to its buffer
// object, only when its objects change; a texture is uploaded once per
// material picture.
class ViewerRenderer {
public:
    ViewerRenderer();
    ~ViewerRenderer();
    void initialize();
    // Frees the GL names; the context must be current.
    void release();
    // Works out what a frame would show: the objects left in view after
    // culling, at their revisions, the camera, the lights and the materials;
    // true when that differs from the last frame drawn. Needs no context, and
    // works nothing out again while the world and the arguments stay the same.
    bool prepare(Scene* scene, Camera* camera, int widthPx, int heightPx, const QColor& ambient,
                 const QColor& background);
    // Draws what prepare() worked out; the context must be current.
    void draw();
    // Off, only what lies outside the view is skipped (comparisons).
    void setOcclusionCulling(bool on) { mOcclusion = on; }
    // Objects sent to OpenGL in the last frame.
    int objectsDrawn() const { return mDrawn; }
    // Times prepare() walked the scene and culled it again (tests).
    std::uint64_t visibilityPasses() const { return mPasses; }

private:
    struct Member {
        std::uint64_t id;
        std::uint64_t revision;
        const SceneObject* object;
        std::uint32_t firstVertex, vertexCount;
        std::uint32_t firstIndex, indexCount;
        QVector3D centre;
        float radius;
        Box bounds;
        bool occluder; // an upright cube: its box hides what lies behind it
        std::uint32_t group;
    };
    // Members standing in one cell of the ground grid, tested as one box
    // before they are tested one by one: what holds the box cannot show
    // when the box lies outside the view or behind nearer walls.
    struct Group {
        Box bounds;
        std::vector<std::uint32_t> members; // ascending
        bool stale = false;
    };
    struct Seen {
        std::uint64_t id, revision;
        bool operator==(const Seen&) const = default;
    };
    // All a frame's picture depends on.
    struct Frame {
        bool world = false; // a scene and a camera
        std::vector<Seen> drawn, lights;
        std::vector<std::uint64_t> libraries;
        QMatrix4x4 view, projection;
        int width = 0, height = 0;
        QColor ambient, background;
        bool operator==(const Frame&) const = default;
    };
    struct Batch {
        std::uint64_t materialId = 0; // 0: the default look
        std::weak_ptr<Material> material;
        QVector3D scale{1, 1, 1};
        Mesh mesh;
        std::vector<Member> members;
        std::vector<Group> groups;
        unsigned int buffer = 0; // the mesh's vertices in a buffer object
        bool bufferFilled = false;
        std::uint32_t staleFrom = ~0u, staleTo = 0; // vertices changed since

        std::vector<std::pair<float, Member*>> visible; // near to far
        std::vector<Vertex> frameVertices;
        std::vector<std::uint32_t> frameIndices;
    };
    struct Slot {
        std::uint64_t revision;
        std::size_t batch, member;
    };
    struct Texture {
        unsigned int name = 0;
        std::uint64_t revision = 0;
        std::weak_ptr<Material> material;
    };
    struct Entry {
        const SceneObject* object;
        std::uint64_t revision;
    };

    void collect(const SceneObject& o, std::uint64_t parentRevision, bool shown);
    void group(Batch& b);
    void setLights();
    bool update();
    void rebuild();
    // Brings the members in view up to date after turns in place alone.
    void refreshTurned();
    void listDrawn();
    void regenerate(Batch& b, Member& m, const QMatrix4x4& world);
    void place(const Batch& b, Member& m, const QMatrix4x4& world);
    void drawOccluders(const QVector3D& eye, const std::array<QVector4D, 6>& planes);
    unsigned int texture(Material& m);
    void purgeTextures();
    void dropBuffers();
    void deleteDead();

    std::vector<Entry> mEntries;
    std::vector<const Light*> mLights; // the first eight, in the tree's order
    // What the batches were last brought up to date with.
    std::vector<Seen> mSeen, mFrameSeen;
    std::vector<const MaterialLibrary*> mLibraries;
    std::vector<std::uint64_t> mLibraryRevisions;
    std::vector<Batch> mBatches;
    std::unordered_map<std::uint64_t, Slot> mSlots;
    std::unordered_map<std::uint64_t, Texture> mTextures;
    bool mInitialized = false;
    bool mBuffers = false; // vertex buffer objects (OpenGL 1.5)
    bool mOcclusion = true;
    bool mOccludersStale = true;
    bool mPurge = false; // textures of materials gone, to delete at the next draw
    std::vector<unsigned int> mDeadBuffers; // the old batches', deleted at the next draw
    // What prepare() last worked out, from what, and what was last drawn.
    Frame mFrame, mShown;
    std::uint64_t mPreparedAt = ~std::uint64_t(0);
    std::uint64_t mPreparedLayout = ~std::uint64_t(0);
    const Scene* mPreparedScene = nullptr;
    const Camera* mPreparedCamera = nullptr;
    bool mPreparedOcclusion = true;
    std::vector<std::pair<float, Batch*>> mOrder; // the batches, small to large
    QVector3D mEye;
    std::vector<Occluder> mOccluders;
    std::vector<std::pair<float, const Occluder*>> mOccluderOrder;
    OcclusionMap mMap;
    int mDrawn = 0;
    std::uint64_t mPasses = 0;
};

} // namespace engine
