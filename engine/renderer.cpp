/*
 * Draws a scene with fixed-function OpenGL from cached world-space vertex batches, one per
 * material. prepare walks the scene tree, then either patches changed objects in place or rebuilds
 * every batch and its spatial groups. It culls groups and members against the view frustum and an
 * occlusion map filled from axis-aligned cubes, orders what is left and records the result in
 * mFrame. draw uploads what changed, issues the calls and copies mFrame into mShown, so prepare
 * can report whether a new frame would differ from the one shown.
 */
#include "engine/renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <QOpenGLContext>

#include <QImage>
#include <QVector4D>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <map>

#include "engine/camera.h"
#include "engine/light.h"
#include "engine/material.h"
#include "engine/scene.h"
#include "engine/sceneobject.h"
#include "engine/shapes.h"
#include "engine/worldrevision.h"

namespace engine {

namespace {

// The alpha of the colour is passed on as it is.
void setColor(GLenum light, GLenum what, const QColor& c)
{
    const GLfloat v[4] = {GLfloat(c.redF()), GLfloat(c.greenF()), GLfloat(c.blueF()), GLfloat(c.alphaF())};
    glLightfv(light, what, v);
}

// The nearest power of two, ties rounding down, clamped to 1..1024. Example: 100 lies 36 above 64
// and 28 below 128, so it gives 128; 96 lies 32 from each and stays 64; 3000 gives 2048, clamped
// to 1024; 0 gives 1.
int powerOfTwo(int n)
{
    int p = 1;
    while (p * 2 <= n)
        p *= 2;
    if (n - p > 2 * p - n)
        p *= 2;
    return std::clamp(p, 1, 1024);
}

using Planes = std::array<QVector4D, 6>;

// Planes from the rows of projection times view; each is scaled to a unit normal, so a plane's
// value at a point is its signed distance, which the sphere test needs.
Planes frustumPlanes(const QMatrix4x4& m)
{
    const QVector4D r0 = m.row(0), r1 = m.row(1), r2 = m.row(2), r3 = m.row(3);
    Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (QVector4D& q : p)
        q /= q.toVector3D().length();
    return p;
}

// Out when the centre lies more than the radius behind any one plane; a sphere crossing a frustum
// corner can still pass.
bool outside(const Planes& planes, const QVector3D& c, float r)
{
    for (const QVector4D& p : planes)
        if (p.x() * c.x() + p.y() * c.y() + p.z() * c.z() + p.w() < -r)
            return true;
    return false;
}

// Tests the box corner farthest along each plane's normal: if even that corner is behind the
// plane, the whole box is. No normalisation is needed here.
bool outside(const Planes& planes, const Box& b)
{
    for (const QVector4D& p : planes) {
        const QVector3D far(p.x() >= 0 ? b.max.x() : b.min.x(), p.y() >= 0 ? b.max.y() : b.min.y(),
                            p.z() >= 0 ? b.max.z() : b.min.z());
        if (p.x() * far.x() + p.y() * far.y() + p.z() * far.z() + p.w() < 0)
            return true;
    }
    return false;
}

// Zero when the point lies inside the box.
float distanceSquared(const QVector3D& p, const Box& b)
{
    float d = 0;
    for (int k = 0; k < 3; ++k) {
        const float out = std::max({b.min[k] - p[k], 0.f, p[k] - b.max[k]});
        d += out * out;
    }
    return d;
}

// The greatest revision along the object's parents, as collect() takes it.
std::uint64_t revisionThrough(const SceneObject& o)
{
    std::uint64_t r = o.revision();
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        r = std::max(r, p->revision());
    return r;
}

// Each axis of the object goes onto a world axis.
bool squareToTheAxes(const QMatrix4x4& world)
{
    // Every entry of the upper 3x3 must be 0 or ±1 within 1e-5: a scaled or slanted cube fails,
    // while a mirrored one passes. Only then is the box of its vertices the cube itself.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float v = std::abs(world(r, c));
            if (v > 1e-5f && std::abs(v - 1) > 1e-5f)
                return false;
        }
    return true;
}

} // namespace

ViewerRenderer::ViewerRenderer() = default;
ViewerRenderer::~ViewerRenderer() = default;

// Buffer objects are core from OpenGL 1.5; with no current context, draw falls back to client-side
// arrays.
void ViewerRenderer::initialize()
{
    // Vertices kept in buffer objects are not copied again at every draw.
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    mBuffers = context && context->format().version() >= qMakePair(1, 5);
    mInitialized = true;
}

// Needs the context current, since it deletes textures and buffers. Setting both prepared
// revisions to all ones makes the next prepare do a full pass, and resetting mShown makes it
// report a change.
void ViewerRenderer::release()
{
    for (auto& [id, t] : mTextures)
        if (t.name)
            glDeleteTextures(1, &t.name);
    mTextures.clear();
    dropBuffers();
    deleteDead();
    mBatches.clear();
    mSlots.clear();
    mLibraries.clear();
    mLibraryRevisions.clear();
    mSeen.clear();
    mOrder.clear();
    mShown = {};
    mPreparedAt = mPreparedLayout = ~std::uint64_t(0);
}

void ViewerRenderer::collect(const SceneObject& o, std::uint64_t parentRevision, bool shown)
{
    // A light shines hidden or not, up to the eight OpenGL has.
    // The world matrix is worked out only for objects whose faces are rebuilt.
    // Every change takes a revision no earlier one had: the greatest along
    // the parents moves with any of them, a move to another parent too.
    const std::uint64_t revision = std::max(parentRevision, o.revision());
    // Lights are taken before the visibility test, in depth-first order, and only the first eight
    // that shine.
    if (mLights.size() < 8)
        if (auto* l = dynamic_cast<const Light*>(&o); l && l->shining()) {
            mLights.push_back(l);
            mFrame.lights.push_back({o.id(), revision});
        }
    shown = shown && o.visible();
    // A hidden subtree can add no more entries, and with eight lights it can add no more lights,
    // so the walk stops there.
    if (!shown && mLights.size() >= 8)
        return;
    if (shown && meshVertexCount(o) > 0) {
        mEntries.push_back({&o, revision});
        mFrameSeen.push_back({o.id(), revision});
        // Each library is listed once, in first-seen order; mLibraryRevisions follows the same
        // order, index by index.
        if (const MaterialLibrary* lib = o.materialLibrary();
            lib && std::find(mLibraries.begin(), mLibraries.end(), lib) == mLibraries.end())
            mLibraries.push_back(lib);
    }
    for (const SceneObject* child : o.children())
        collect(*child, revision, shown);
}

// True when the batches must be rebuilt; false when they already match or have been patched in
// place. setTextureScale touches the library, so a scale change forces a rebuild here, the only
// place the baked batch scale is read again.
bool ViewerRenderer::update()
{
    if (mLibraries.size() != mLibraryRevisions.size())
        return true;
    for (std::size_t i = 0; i < mLibraries.size(); ++i)
        if (mLibraries[i]->revision() != mLibraryRevisions[i])
            return true;
    // Most frames nothing moved: the same objects at the same revisions.
    if (mFrameSeen == mSeen)
        return false;
    // A different count means objects appeared or left; with equal counts, every id being found
    // means the same set.
    if (mEntries.size() != mSlots.size())
        return true;
    for (const Entry& e : mEntries) {
        auto it = mSlots.find(e.object->id());
        if (it == mSlots.end())
            return true;
        Slot& slot = it->second;
        if (slot.revision == e.revision)
            continue;
        Batch& batch = mBatches[slot.batch];
        Member& member = batch.members[slot.member];
        const Material* mat = e.object->material();
        // A member's vertex and index ranges are fixed inside its batch, so only a change that
        // keeps the same material and vertex count can be written in place.
        if ((mat ? mat->id() : 0) != batch.materialId
            || std::uint32_t(meshVertexCount(*e.object)) != member.vertexCount)
            return true;
        regenerate(batch, member, e.object->worldMatrix());
        member.revision = e.revision;
        slot.revision = e.revision;
    }
    return false;
}

// appendMesh fills a fresh mesh from index 0, so each index is shifted by firstVertex to land in
// the member's range. The group's bounds are marked stale, the dirty vertex range that draw
// uploads is widened, and the occluders are recomputed when the member was or becomes one.
void ViewerRenderer::regenerate(Batch& b, Member& m, const QMatrix4x4& world)
{
    Mesh fresh;
    appendMesh(*m.object, world, b.scale, fresh);
    std::copy(fresh.vertices.begin(), fresh.vertices.end(), b.mesh.vertices.begin() + m.firstVertex);
    for (std::size_t i = 0; i < fresh.indices.size(); ++i)
        b.mesh.indices[m.firstIndex + i] = fresh.indices[i] + m.firstVertex;
    const bool wasOccluder = m.occluder;
    place(b, m, world);
    b.groups[m.group].stale = true;
    b.staleFrom = std::min(b.staleFrom, m.firstVertex);
    b.staleTo = std::max(b.staleTo, m.firstVertex + m.vertexCount);
    if (wasOccluder || m.occluder)
        mOccludersStale = true;
}

// Reads the member's vertices already in the batch mesh, so it must run after appendMesh or
// regenerate has written them.
void ViewerRenderer::place(const Batch& b, Member& m, const QMatrix4x4& world)
{
    m.centre = world.map(QVector3D());
    m.radius = boundingRadius(*m.object);
    if (m.object->turnsInPlace()) {
        // The same box whatever its turn: turning it leaves what is in view as it was.
        const QVector3D r(m.radius, m.radius, m.radius);
        m.bounds = {m.centre - r, m.centre + r};
        m.occluder = false;
        return;
    }
    const Vertex* v = b.mesh.vertices.data() + m.firstVertex;
    Box box{{v->pos[0], v->pos[1], v->pos[2]}, {v->pos[0], v->pos[1], v->pos[2]}};
    for (std::uint32_t i = 1; i < m.vertexCount; ++i)
        for (int k = 0; k < 3; ++k) {
            box.min[k] = std::min(box.min[k], v[i].pos[k]);
            box.max[k] = std::max(box.max[k], v[i].pos[k]);
        }
    m.bounds = box;
    const auto* cube = dynamic_cast<const Cube*>(m.object);
    // A cube only counts as an occluder when it has three positive sizes and its world matrix
    // keeps it square to the axes, so its vertex box is solid throughout.
    m.occluder = cube && cube->cubeWidth() > 0 && cube->cubeHeight() > 0 && cube->cubeDepth() > 0
                 && squareToTheAxes(world);
}

// Buffer names are only queued here; deleteDead frees them later while a context is current. Both
// callers clear the batches right after.
void ViewerRenderer::dropBuffers()
{
    for (Batch& b : mBatches)
        if (b.buffer)
            mDeadBuffers.push_back(b.buffer);
}

// Also frees the textures of freed materials after a rebuild, the only place mPurge is set.
void ViewerRenderer::deleteDead()
{
    if (!mDeadBuffers.empty())
        glDeleteBuffers(GLsizei(mDeadBuffers.size()), mDeadBuffers.data());
    mDeadBuffers.clear();
    if (mPurge)
        purgeTextures();
    mPurge = false;
}

// One batch per material id (0 for none), in the order objects are first met; members follow
// collect's order. mSlots maps each object id to its revision, batch index and member index, which
// update uses to patch in place. The new batches have no buffer yet, so draw uploads them whole.
void ViewerRenderer::rebuild()
{
    dropBuffers();
    mBatches.clear();
    mSlots.clear();
    std::unordered_map<std::uint64_t, std::size_t> byMaterial;
    for (const Entry& e : mEntries) {
        Material* mat = e.object->material();
        const std::uint64_t matId = mat ? mat->id() : 0;
        // The value stored is the index the new batch is about to take in mBatches.
        auto [it, fresh] = byMaterial.try_emplace(matId, mBatches.size());
        if (fresh) {
            Batch b;
            b.materialId = matId;
            if (mat) {
                b.material = mat->weak_from_this();
                b.scale = mat->textureScale();
            }
            mBatches.push_back(std::move(b));
        }
        Batch& batch = mBatches[it->second];
        Member m;
        m.id = e.object->id();
        m.revision = e.revision;
        m.object = e.object;
        m.firstVertex = std::uint32_t(batch.mesh.vertices.size());
        m.firstIndex = std::uint32_t(batch.mesh.indices.size());
        const QMatrix4x4 world = e.object->worldMatrix();
        appendMesh(*e.object, world, batch.scale, batch.mesh);
        m.vertexCount = std::uint32_t(batch.mesh.vertices.size()) - m.firstVertex;
        m.indexCount = std::uint32_t(batch.mesh.indices.size()) - m.firstIndex;
        place(batch, m, world);
        mSlots[m.id] = {e.revision, it->second, batch.members.size()};
        batch.members.push_back(m);
    }
    for (Batch& b : mBatches)
        group(b);
    mLibraryRevisions.clear();
    for (const MaterialLibrary* lib : mLibraries)
        mLibraryRevisions.push_back(lib->revision());
    mOccludersStale = true;
    mPurge = true;
}

// Example: a centre at x = -3, z = 25 falls in cell (-1, 2). g starts as a new group index;
// try_emplace returns the group already holding that cell or registers the new one.
void ViewerRenderer::group(Batch& b)
{
    // Cells of ten units on the ground; an object larger than a cell stands alone.
    constexpr float cell = 10;
    b.groups.clear();
    std::map<std::pair<int, int>, std::uint32_t> cells;
    for (std::uint32_t i = 0; i < b.members.size(); ++i) {
        Member& m = b.members[i];
        std::uint32_t g = std::uint32_t(b.groups.size());
        // (Far out or not a number, it stands alone too: no cell to name.)
        if (m.radius < cell && std::abs(m.centre.x()) < 1e6f && std::abs(m.centre.z()) < 1e6f) {
            const std::pair<int, int> key(int(std::floor(m.centre.x() / cell)),
                                          int(std::floor(m.centre.z() / cell)));
            g = cells.try_emplace(key, g).first->second;
        }
        // A new group starts with the member's bounds; prepare recomputes them because the group
        // is marked stale.
        if (g == b.groups.size())
            b.groups.push_back({m.bounds, {}, false});
        Group& group = b.groups[g];
        group.members.push_back(i);
        group.stale = true;
        m.group = g;
    }
}

void ViewerRenderer::setLights()
{
    int lightCount = 0;
    for (const Light* l : mLights) {
        const GLenum id = GL_LIGHT0 + GLenum(lightCount++);
        const QVector3D p = l->worldPosition();
        // w = 1 makes a point light. OpenGL transforms the position by the current modelview,
        // which draw has set to the view matrix, so the position is taken in world space.
        const GLfloat pos[4] = {p.x(), p.y(), p.z(), 1};
        glEnable(id);
        glLightfv(id, GL_POSITION, pos);
        setColor(id, GL_AMBIENT, l->ambient());
        setColor(id, GL_DIFFUSE, l->diffuse());
        setColor(id, GL_SPECULAR, Qt::black);
        glLightf(id, GL_CONSTANT_ATTENUATION, GLfloat(l->constAttenuation()));
        glLightf(id, GL_LINEAR_ATTENUATION, GLfloat(l->linearAttenuation()));
        glLightf(id, GL_QUADRATIC_ATTENUATION, GLfloat(l->quadraticAttenuation()));
        glLightf(id, GL_SPOT_CUTOFF, GLfloat(l->spotCutOff()));
    }
    // Lights left over from an earlier frame with more lights are switched off.
    for (int i = lightCount; i < 8; ++i)
        glDisable(GL_LIGHT0 + GLenum(i));
}

void ViewerRenderer::drawOccluders(const QVector3D& eye, const Planes& planes)
{
    // The occluder list changes only when a cube occluder moved or batches were rebuilt; the map
    // itself is refilled every frame, after begin.
    if (mOccludersStale) {
        // The cube's own box, a hair thinner so that rounding in its
        // vertices never makes it stand out of the cube.
        std::vector<Box> solids;
        for (const Batch& b : mBatches)
            for (const Member& m : b.members)
                if (m.occluder)
                    solids.push_back({m.bounds.min + QVector3D(1e-4f, 1e-4f, 1e-4f),
                                      m.bounds.max - QVector3D(1e-4f, 1e-4f, 1e-4f)});
        mOccluders = mergeOccluders(solids);
        mOccludersStale = false;
    }
    // Nearest first, so that the far ones hidden by them are not drawn at all.
    mOccluderOrder.clear();
    // Out-of-view occluders are dropped; distances are squared distances from the eye to the box,
    // zero when the eye is inside it.
    for (const Occluder& o : mOccluders)
        if (!outside(planes, o.solid))
            mOccluderOrder.emplace_back(distanceSquared(eye, o.solid), &o);
    std::sort(mOccluderOrder.begin(), mOccluderOrder.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [d, o] : mOccluderOrder)
        if (!mMap.hidden(o->solid))
            mMap.add(*o);
}

void ViewerRenderer::purgeTextures()
{
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        // An expired weak pointer means the material has been freed, so its texture can go.
        if (it->second.material.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

// Cached per material id and uploaded again only when the material's texture revision differs.
// Example: 300x100 becomes 256x128, and mipmap levels halve from it down to 1x1, each side no less
// than 1. Leaves the texture bound.
unsigned int ViewerRenderer::texture(Material& m)
{
    Texture& t = mTextures[m.id()];
    if (t.name && t.revision == m.textureRevision())
        return t.name;
    if (!t.name)
        glGenTextures(1, &t.name);
    t.revision = m.textureRevision();
    t.material = m.weak_from_this();
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Alignment 4 matches the RGBA rows, four bytes per pixel.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // OpenGL 1.1 wants power-of-two sides; rows go bottom up.
    QImage img = m.texture().convertToFormat(QImage::Format_RGBA8888);
    const int w = powerOfTwo(img.width()), h = powerOfTwo(img.height());
    if (w != img.width() || h != img.height())
        img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img = img.mirrored();
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, img.width(), img.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, img.constBits());
        if (img.width() == 1 && img.height() == 1)
            break;
        img = img.scaled(std::max(1, img.width() / 2), std::max(1, img.height() / 2),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return t.name;
}

// Three paths: with the same view and world revision the last result stands; with the same layout
// only refreshTurned runs; otherwise a full pass (counted in mPasses) rebuilds the frame. The
// return value tells whether the frame differs from the one last drawn.
bool ViewerRenderer::prepare(Scene* scene, Camera* camera, int widthPx, int heightPx,
                             const QColor& ambient, const QColor& background)
{
    const bool sameView = mPreparedScene == scene && mPreparedCamera == camera
                          && mPreparedOcclusion == mOcclusion && mFrame.width == widthPx
                          && mFrame.height == heightPx && mFrame.ambient == ambient
                          && mFrame.background == background;
    if (sameView && mPreparedAt == worldRevision())
        return !(mFrame == mShown);
    if (sameView && mFrame.world && mPreparedLayout == layoutRevision()) {
        // Only objects turning in place changed: nothing came into view or
        // left it, and none of those gone since (that is a layout change).
        mPreparedAt = worldRevision();
        refreshTurned();
        return !(mFrame == mShown);
    }
    ++mPasses;
    mPreparedAt = worldRevision();
    mPreparedLayout = layoutRevision();
    mPreparedScene = scene;
    mPreparedCamera = camera;
    mPreparedOcclusion = mOcclusion;
    mFrame.drawn.clear();
    mFrame.lights.clear();
    mFrame.libraries.clear();
    mFrame.world = scene && camera;
    mFrame.width = widthPx;
    mFrame.height = heightPx;
    mFrame.ambient = ambient;
    mFrame.background = background;
    mDrawn = 0;
    mOrder.clear();
    // Without a scene or camera the frame is only a cleared background.
    if (!mFrame.world) {
        mFrame.view = mFrame.projection = QMatrix4x4();
        return !(mFrame == mShown);
    }

    mEntries.clear();
    mLibraries.clear();
    mLights.clear();
    mFrameSeen.clear();
    collect(scene->root(), 0, true);
    if (update())
        rebuild();
    // mSeen now holds this pass's objects; the old list is cleared at the start of the next pass.
    mSeen.swap(mFrameSeen);
    for (const MaterialLibrary* lib : mLibraries)
        mFrame.libraries.push_back(lib->revision());

    mFrame.projection = camera->projectionMatrix(widthPx, heightPx);
    mFrame.view = camera->viewMatrix();
    const Planes planes = frustumPlanes(mFrame.projection * mFrame.view);
    mEye = camera->worldPosition();
    // Without occlusion an identity projection turns the map off, so hidden() always returns
    // false.
    mMap.begin(mFrame.view, mOcclusion ? mFrame.projection : QMatrix4x4(), 128);
    if (mOcclusion)
        drawOccluders(mEye, planes);

    // Near to far, small to large: llvmpipe's early depth test then skips the
    // texturing of what the first walls hide, and the floor and ceiling slabs,
    // drawn last, only fill what is left.
    for (Batch& b : mBatches) {
        float largest = 0;
        for (const Member& m : b.members)
            largest = std::max(largest, m.radius);
        mOrder.emplace_back(largest, &b);
    }
    // Batches go in order of their largest member's radius; stable_sort keeps the build order
    // between equal ones.
    std::stable_sort(mOrder.begin(), mOrder.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [largest, bp] : mOrder) {
        Batch& b = *bp;
        b.visible.clear();
        for (Group& g : b.groups) {
            if (g.stale) {
                g.bounds = b.members[g.members.front()].bounds;
                for (std::uint32_t i : g.members)
                    for (int k = 0; k < 3; ++k) {
                        g.bounds.min[k] = std::min(g.bounds.min[k], b.members[i].bounds.min[k]);
                        g.bounds.max[k] = std::max(g.bounds.max[k], b.members[i].bounds.max[k]);
                    }
                g.stale = false;
            }
            // Only a group of several members is tested as a whole: for a single member the
            // member's own tests below decide.
            if (g.members.size() > 1 && (outside(planes, g.bounds) || mMap.hidden(g.bounds)))
                continue;
            for (std::uint32_t i : g.members) {
                Member& m = b.members[i];
                // The sphere is the tighter bound of a thing turned across
                // the axes, the box of a tall or long one.
                if (!outside(planes, m.centre, m.radius) && !outside(planes, m.bounds)
                    && !mMap.hidden(m.bounds))
                    b.visible.emplace_back((m.centre - mEye).lengthSquared(), &m);
            }
        }
        mDrawn += int(b.visible.size());
        // Ties keep the members' order, so faces that fight in the depth
        // buffer come out the same whatever else was skipped.
        std::sort(b.visible.begin(), b.visible.end());
    }
    listDrawn();
    return !(mFrame == mShown);
}

// Only members drawn this frame are checked, their revision taken through the parents as collect
// takes it; updating mSlots too keeps update from regenerating them again.
void ViewerRenderer::refreshTurned()
{
    for (auto& [largest, b] : mOrder)
        for (auto& [d, m] : b->visible) {
            const std::uint64_t revision = revisionThrough(*m->object);
            if (revision == m->revision)
                continue;
            regenerate(*b, *m, m->object->worldMatrix());
            m->revision = revision;
            mSlots[m->id].revision = revision;
        }
    listDrawn();
}

// The drawn list is part of mFrame, so a member that turned makes the frame differ from mShown.
void ViewerRenderer::listDrawn()
{
    mFrame.drawn.clear();
    for (const auto& [largest, b] : mOrder)
        for (const auto& [d, m] : b->visible)
            mFrame.drawn.push_back({m->id, m->revision});
}

void ViewerRenderer::draw()
{
    const QColor& background = mFrame.background;
    glViewport(0, 0, mFrame.width, mFrame.height);
    glClearColor(GLfloat(background.redF()), GLfloat(background.greenF()),
                 GLfloat(background.blueF()), 1);
    glDepthMask(GL_TRUE);
    // The clear and the deletion of dead objects happen even with no world to draw.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    deleteDead();
    // Recording the frame here is what lets prepare report that nothing has changed since.
    mShown = mFrame;
    if (!mFrame.world)
        return;

    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(mFrame.projection.constData());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(mFrame.view.constData());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_DITHER);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glShadeModel(GL_SMOOTH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    const QColor& ambient = mFrame.ambient;
    const GLfloat amb[4] = {GLfloat(ambient.redF()), GLfloat(ambient.greenF()),
                            GLfloat(ambient.blueF()), 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
    setLights();

    glEnableClientState(GL_VERTEX_ARRAY);
    for (auto& [largest, bp] : mOrder) {
        Batch& b = *bp;
        const auto& visible = b.visible;
        b.frameIndices.clear();
        const Vertex* v = nullptr;
        if (mBuffers) {
            for (const auto& [d, m] : visible)
                b.frameIndices.insert(b.frameIndices.end(), b.mesh.indices.begin() + m->firstIndex,
                                      b.mesh.indices.begin() + m->firstIndex + m->indexCount);
            // With nothing visible the batch is skipped before its dirty range is reset, so the
            // range keeps widening until the batch is next drawn.
            if (b.frameIndices.empty())
                continue;
            if (!b.buffer)
                glGenBuffers(1, &b.buffer);
            glBindBuffer(GL_ARRAY_BUFFER, b.buffer);
            // A new batch is uploaded whole once; after that only the dirty range is sent.
            if (!b.bufferFilled) {
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.mesh.vertices.size() * sizeof(Vertex)),
                             b.mesh.vertices.data(), GL_DYNAMIC_DRAW);
                b.bufferFilled = true;
            } else if (b.staleFrom < b.staleTo) {
                // Only what moved: a sliding door is a few cubes of a batch of walls.
                glBufferSubData(GL_ARRAY_BUFFER, GLintptr(b.staleFrom * sizeof(Vertex)),
                                GLsizeiptr((b.staleTo - b.staleFrom) * sizeof(Vertex)),
                                b.mesh.vertices.data() + b.staleFrom);
            }
            // staleFrom above staleTo marks the range as empty.
            b.staleFrom = ~0u, b.staleTo = 0;
        } else {
            // Only the vertices drawn: given the whole array, OpenGL would
            // transform every vertex between the lowest and highest index.
            b.frameVertices.clear();
            for (const auto& [d, m] : visible) {
                // Unsigned arithmetic wraps, so a negative shift still works: a member at
                // firstVertex 24 copied to position 0 gets shift 0 - 24, and index 24 plus the
                // shift gives 0.
                const std::uint32_t shift = std::uint32_t(b.frameVertices.size()) - m->firstVertex;
                b.frameVertices.insert(b.frameVertices.end(), b.mesh.vertices.begin() + m->firstVertex,
                                       b.mesh.vertices.begin() + m->firstVertex + m->vertexCount);
                for (std::uint32_t i = 0; i < m->indexCount; ++i)
                    b.frameIndices.push_back(b.mesh.indices[m->firstIndex + i] + shift);
            }
            if (b.frameIndices.empty())
                continue;
            v = b.frameVertices.data();
        }
        // In a buffer, the attribute "pointers" are offsets into it.
        const auto at = [v](std::size_t offset) {
            return v ? static_cast<const void*>(reinterpret_cast<const char*>(v) + offset)
                     : reinterpret_cast<const void*>(offset);
        };
        std::shared_ptr<Material> mat = b.material.lock();
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, pos)));
        // Textured batches are drawn unlit in replace mode, so the picture shows at full
        // brightness; others are lit, in the material's diffuse colour or, with no material, the
        // same grey a new material starts with.
        if (mat && mat->textured()) {
            glDisable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture(*mat));
            glDisableClientState(GL_NORMAL_ARRAY);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, tex)));
        } else {
            glEnable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            const QColor c = mat ? mat->diffuse() : QColor(204, 204, 204);
            const GLfloat col[4] = {GLfloat(c.redF()), GLfloat(c.greenF()), GLfloat(c.blueF()), 1};
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, col);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, normal)));
        }
        // No element buffer is bound, so the indices are read from client memory in both paths.
        glDrawElements(GL_TRIANGLES, GLsizei(b.frameIndices.size()), GL_UNSIGNED_INT,
                       b.frameIndices.data());
    }
    // Unbinding keeps later client-array pointers from being read as offsets into the buffer.
    if (mBuffers)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
}

} // namespace engine
