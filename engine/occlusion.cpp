#include "engine/occlusion.h"

#include <QVector4D>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

namespace {

// Rows whose ends are nearer than this count as touching: a crack that thin
// never covers a pixel centre at any distance the near plane allows.
constexpr float touching = 5e-4f;

float along(const QVector3D& v, int axis)
{
    return v[axis];
}

// Whether the box lies wholly on the negative side of the plane a·p + d = 0.
bool outsidePlane(const QVector4D& p, const Box& b)
{
    const QVector3D far(p.x() >= 0 ? b.max.x() : b.min.x(), p.y() >= 0 ? b.max.y() : b.min.y(),
                        p.z() >= 0 ? b.max.z() : b.min.z());
    return p.x() * far.x() + p.y() * far.y() + p.z() * far.z() + p.w() < 0;
}

} // namespace

bool Box::contains(const QVector3D& p, float slack) const
{
    for (int k = 0; k < 3; ++k)
        if (p[k] < min[k] - slack || p[k] > max[k] + slack)
            return false;
    return true;
}

std::vector<Occluder> mergeOccluders(const std::vector<Box>& solids)
{
    std::vector<Occluder> out;
    std::vector<bool> merged(solids.size(), false);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // Rows: the same centre across the row's line.
        std::map<std::pair<long, long>, std::vector<std::size_t>> rows;
        for (std::size_t i = 0; i < solids.size(); ++i) {
            const QVector3D c = (solids[i].min + solids[i].max) / 2;
            rows[{std::lround(c[u] * 1000), std::lround(c[v] * 1000)}].push_back(i);
        }
        for (auto& [key, members] : rows) {
            if (members.size() < 2)
                continue;
            std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
                return along(solids[a].min, axis) < along(solids[b].min, axis);
            });
            std::size_t start = 0;
            while (start < members.size()) {
                Box solid = solids[members[start]];
                Box extent = solid;
                float longest = solid.max[axis] - solid.min[axis];
                std::size_t end = start + 1;
                while (end < members.size()) {
                    const Box& next = solids[members[end]];
                    if (next.min[axis] > solid.max[axis] + touching)
                        break;
                    solid.max[axis] = std::max(solid.max[axis], next.max[axis]);
                    longest = std::max(longest, next.max[axis] - next.min[axis]);
                    for (int k : {u, v}) {
                        solid.min[k] = std::max(solid.min[k], next.min[k]);
                        solid.max[k] = std::min(solid.max[k], next.max[k]);
                    }
                    for (int k = 0; k < 3; ++k) {
                        extent.min[k] = std::min(extent.min[k], next.min[k]);
                        extent.max[k] = std::max(extent.max[k], next.max[k]);
                    }
                    ++end;
                }
                // Only a row longer than its longest member is worth a box
                // (boxes on top of one another stay as they are).
                if (end - start >= 2 && solid.max[axis] - solid.min[axis] > longest + touching
                    && solid.max[u] > solid.min[u] && solid.max[v] > solid.min[v]) {
                    out.push_back({solid, extent});
                    for (std::size_t i = start; i < end; ++i)
                        merged[members[i]] = true;
                }
                start = end;
            }
        }
    }
    for (std::size_t i = 0; i < solids.size(); ++i)
        if (!merged[i])
            out.push_back({solids[i], solids[i]});
    return out;
}

void OcclusionMap::begin(const QMatrix4x4& view, const QMatrix4x4& projection, int cells)
{
    const QMatrix4x4& p = projection;
    // The depth plane of a face is worked out for x = (P00 X + P02 Z) / -Z,
    // y = (P11 Y + P12 Z) / -Z, w = -Z.
    mOn = p(0, 1) == 0 && p(0, 3) == 0 && p(1, 0) == 0 && p(1, 3) == 0 && p(2, 0) == 0
          && p(2, 1) == 0 && p(3, 0) == 0 && p(3, 1) == 0 && p(3, 2) == -1 && p(3, 3) == 0
          && p(0, 0) > 0 && p(1, 1) > 0 && p(2, 3) < 0 && p(2, 2) - 1 < 0 && cells > 0;
    if (!mOn)
        return;
    mCells = cells;
    mView = view;
    mEye = view.inverted().map(QVector3D());
    mP00 = p(0, 0), mP02 = p(0, 2), mP11 = p(1, 1), mP12 = p(1, 2);
    mNear = p(2, 3) / (p(2, 2) - 1);
    // Depth is z = -P22 + P23 / w: one step of a 16-bit buffer is
    // 2 / 65535 / |P23| in 1/w. Eight steps leave room for its rounding.
    mMargin = 8 * 2.f / 65535.f / std::abs(p(2, 3));
    const QMatrix4x4 m = p * view;
    const QVector4D r0 = m.row(0), r1 = m.row(1), r3 = m.row(3);
    mNearPlanes[0] = r3 + r0;
    mNearPlanes[1] = r3 - r0;
    mNearPlanes[2] = r3 + r1;
    mNearPlanes[3] = r3 - r1;
    mNearPlanes[4] = QVector4D(0, 0, 0, mNear) - r3;
    const QMatrix4x4 toWorld = view.inverted();
    const float nx = mNear / mP00, ny = mNear / mP11;
    mNearCorners[0] = mEye;
    for (int i = 0; i < 4; ++i)
        mNearCorners[i + 1] = toWorld.map(QVector3D((i & 1 ? nx : -nx) + mP02 * mNear / mP00,
                                                    (i & 2 ? ny : -ny) + mP12 * mNear / mP11, -mNear));
    mInvW.assign(std::size_t(cells) * std::size_t(cells), 0.f);
}

bool OcclusionMap::reachesNearPart(const Box& b) const
{
    // Apart when a plane of either separates them (the edge-by-edge planes
    // are left out: at worst an occluder is given up for nothing).
    for (const QVector4D& plane : mNearPlanes)
        if (outsidePlane(plane, b))
            return false;
    for (int k = 0; k < 3; ++k) {
        bool below = true, above = true;
        for (const QVector3D& p : mNearCorners) {
            below = below && p[k] < b.min[k];
            above = above && p[k] > b.max[k];
        }
        if (below || above)
            return false;
    }
    return true;
}

void OcclusionMap::add(const Occluder& o)
{
    if (!mOn || reachesNearPart(o.extent))
        return;
    const Box& b = o.solid;
    const QVector3D lo = b.min, hi = b.max;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            QVector3D n;
            n[axis] = side ? 1.f : -1.f;
            const float at = side ? hi[axis] : lo[axis];
            std::array<QVector3D, 4> c;
            const float us[4] = {lo[u], hi[u], hi[u], lo[u]};
            const float vs[4] = {lo[v], lo[v], hi[v], hi[v]};
            for (int i = 0; i < 4; ++i) {
                c[std::size_t(i)][axis] = at;
                c[std::size_t(i)][u] = us[i];
                c[std::size_t(i)][v] = vs[i];
            }
            face(c.data(), n);
        }
    }
}

void OcclusionMap::face(const QVector3D* corners, const QVector3D& normalWorld)
{
    if (QVector3D::dotProduct(mEye - corners[0], normalWorld) <= 1e-6f)
        return; // seen from behind or edge on: a closed solid's front faces cover it
    Eye in[4];
    for (int i = 0; i < 4; ++i) {
        const QVector3D e = mView.map(corners[i]);
        in[i] = {e.x(), e.y(), -e.z()};
    }
    // The part in front of the near plane.
    Eye poly[8];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Eye& a = in[i];
        const Eye& b = in[(i + 1) % 4];
        const bool aIn = a.w >= mNear, bIn = b.w >= mNear;
        if (aIn)
            poly[count++] = a;
        if (aIn != bIn) {
            const float t = (mNear - a.w) / (b.w - a.w);
            poly[count++] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), mNear};
        }
    }
    if (count < 3)
        return;
    // In cells: x from the left edge of the view, y from its bottom.
    const float half = float(mCells) / 2;
    float px[8], py[8];
    for (int i = 0; i < count; ++i) {
        // eye X = w (x + P02) / P00, so x = P00 X / w - P02.
        px[i] = (mP00 * poly[i].x / poly[i].w - mP02 + 1) * half;
        py[i] = (mP11 * poly[i].y / poly[i].w - mP12 + 1) * half;
    }
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        area += px[i] * py[j] - px[j] * py[i];
    }
    if (std::abs(area) < 1e-6f)
        return;
    if (area < 0) {
        std::reverse(px, px + count);
        std::reverse(py, py + count);
    }

    // 1/w over the view, from the face's plane n·E = c in eye space, is
    // affine: (n.x (x + P02) / P00 + n.y (y + P12) / P11 - n.z) / c.
    const QVector3D n = mView.mapVector(normalWorld);
    const float c = n.x() * in[0].x + n.y() * in[0].y - n.z() * in[0].w;
    if (std::abs(c) < 1e-9f)
        return;
    const float A = n.x() / (mP00 * c) / half;
    const float B = n.y() / (mP11 * c) / half;
    const float C = (n.x() * (mP02 - 1) / mP00 + n.y() * (mP12 - 1) / mP11 - n.z()) / c;

    float minX = px[0], maxX = px[0], minY = py[0], maxY = py[0];
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, px[i]), maxX = std::max(maxX, px[i]);
        minY = std::min(minY, py[i]), maxY = std::max(maxY, py[i]);
    }
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(mCells - 1, int(std::ceil(maxY)) - 1);
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(mCells - 1, int(std::ceil(maxX)) - 1);
    if (x0 > x1 || y0 > y1)
        return;

    // A cell [X, X+1] x [Y, Y+1] lies inside when its worst corner is inside
    // every edge (by a hair, against rounding); its depth is the farthest
    // (least 1/w) of its corners.
    struct Edge {
        float a, b, c, ox, oy;
    };
    Edge edges[8];
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const float dx = px[j] - px[i], dy = py[j] - py[i];
        const float len = std::sqrt(dx * dx + dy * dy);
        // Left of the edge: dx (y - yi) - dy (x - xi) >= 1e-3 * len.
        edges[i] = {-dy, dx, dy * px[i] - dx * py[i] - 1e-3f * len, dy > 0 ? 1.f : 0.f,
                    dx < 0 ? 1.f : 0.f};
    }
    const float dox = A < 0 ? 1.f : 0.f, doy = B < 0 ? 1.f : 0.f;
    for (int Y = y0; Y <= y1; ++Y) {
        float lo = float(x0), hi = float(x1);
        for (int i = 0; i < count && lo <= hi; ++i) {
            const Edge& e = edges[i];
            // a (X + ox) + b (Y + oy) + c >= 0
            const float rest = e.b * (float(Y) + e.oy) + e.c;
            if (e.a > 0)
                lo = std::max(lo, std::ceil(-rest / e.a - e.ox));
            else if (e.a < 0)
                hi = std::min(hi, std::floor(-rest / e.a - e.ox));
            else if (rest < 0)
                hi = lo - 1;
        }
        if (lo > hi)
            continue;
        float* row = mInvW.data() + std::size_t(Y) * std::size_t(mCells);
        const float rowDepth = B * (float(Y) + doy) + C;
        for (int X = int(lo); X <= int(hi); ++X) {
            // Rounding in the division above may let a cell on the border in:
            // check it exactly.
            bool inside = true;
            if (X == int(lo) || X == int(hi))
                for (int i = 0; i < count && inside; ++i) {
                    const Edge& e = edges[i];
                    inside = e.a * (float(X) + e.ox) + e.b * (float(Y) + e.oy) + e.c >= 0;
                }
            if (!inside)
                continue;
            const float d = A * (float(X) + dox) + rowDepth;
            if (d > row[X])
                row[X] = d;
        }
    }
}

bool OcclusionMap::hidden(const Box& b) const
{
    if (!mOn)
        return false;
    const float half = float(mCells) / 2;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, minW = 1e30f;
    for (int i = 0; i < 8; ++i) {
        const QVector3D corner(i & 1 ? b.max.x() : b.min.x(), i & 2 ? b.max.y() : b.min.y(),
                               i & 4 ? b.max.z() : b.min.z());
        const QVector3D e = mView.map(corner);
        const float w = -e.z();
        if (!(w >= mNear))
            return false; // reaches the near plane (or is not a number)
        const float x = (mP00 * e.x() / w - mP02 + 1) * half;
        const float y = (mP11 * e.y() / w - mP12 + 1) * half;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        minW = std::min(minW, w);
    }
    if (maxX < 0 || maxY < 0 || minX > float(mCells) || minY > float(mCells))
        return true; // wholly outside the view
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(mCells - 1, int(std::floor(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(mCells - 1, int(std::floor(maxY)));
    const float need = 1 / minW + mMargin;
    for (int Y = y0; Y <= y1; ++Y) {
        const float* row = mInvW.data() + std::size_t(Y) * std::size_t(mCells);
        for (int X = x0; X <= x1; ++X)
            if (!(row[X] > need))
                return false;
    }
    return true;
}

int OcclusionMap::coveredCells() const
{
    return int(std::count_if(mInvW.begin(), mInvW.end(), [](float v) { return v > 0; }));
}

} // namespace engine
