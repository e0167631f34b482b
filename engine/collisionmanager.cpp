#include "engine/collisionmanager.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/collider.h"
#include "engine/sceneobject.h"

namespace engine {

namespace {

std::int32_t cellIndex(float v)
{
    const float c = std::floor(v / CollisionManager::cellSize);
    // Far-away or broken positions all land in the outermost cells.
    if (!(c > -1e9f))
        return std::numeric_limits<std::int32_t>::min() / 2;
    if (!(c < 1e9f))
        return std::numeric_limits<std::int32_t>::max() / 2;
    return static_cast<std::int32_t>(c);
}

std::uint64_t cellKey(std::int32_t ix, std::int32_t iz)
{
    return (std::uint64_t(std::uint32_t(ix)) << 32) | std::uint32_t(iz);
}

} // namespace

CollisionManager::~CollisionManager()
{
    for (Entry& e : mStatics)
        e.collider->mManager = nullptr;
    for (DynamicCollider* d : mDynamics)
        d->mManager = nullptr;
}

void CollisionManager::addDynamic(DynamicCollider& c)
{
    mDynamics.push_back(&c);
    ++mGeneration;
}

void CollisionManager::removeDynamic(DynamicCollider& c)
{
    mDynamics.erase(std::remove(mDynamics.begin(), mDynamics.end(), &c), mDynamics.end());
    ++mGeneration;
}

void CollisionManager::add(StaticCollider& c)
{
    c.mSlot = mStatics.size();
    const QVector3D p = c.owner().position();
    mStatics.push_back({&c, &c.owner(), p});
    file(c, p);
    noteRadius(c.radius());
    ++mGeneration;
}

void CollisionManager::remove(StaticCollider& c)
{
    unfile(c);
    if (c.mMoved)
        mMoved.erase(std::find(mMoved.begin(), mMoved.end(), &c));
    const std::size_t slot = c.mSlot;
    if (slot + 1 != mStatics.size()) {
        mStatics[slot] = mStatics.back();
        mStatics[slot].collider->mSlot = slot;
    }
    mStatics.pop_back();
    // The world emptied (a level cleared): the next one starts on a clean
    // table, its memory kept.
    if (mStatics.empty()) {
        std::fill(mCells.begin(), mCells.end(), Cell{});
        mUsedCells = mFilledCells = 0;
    }
    ++mGeneration;
}

std::size_t CollisionManager::filedCount() const
{
    std::size_t n = 0;
    for (const Cell& cell : mCells)
        for (const StaticCollider* c = cell.first; c; c = c->mNextInCell)
            ++n;
    return n;
}

std::size_t CollisionManager::slotOf(std::uint64_t key) const
{
    const std::size_t mask = mCells.size() - 1;
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    std::size_t i = std::size_t(h ^ (h >> 32)) & mask;
    while (mCells[i].used && mCells[i].key != key)
        i = (i + 1) & mask;
    return i;
}

CollisionManager::Cell* CollisionManager::findCell(std::uint64_t key)
{
    return const_cast<Cell*>(std::as_const(*this).findCell(key));
}

const CollisionManager::Cell* CollisionManager::findCell(std::uint64_t key) const
{
    if (mCells.empty())
        return nullptr;
    const Cell& cell = mCells[slotOf(key)];
    return cell.used ? &cell : nullptr;
}

CollisionManager::Cell& CollisionManager::cellFor(std::uint64_t key)
{
    std::size_t slot = mCells.empty() ? 0 : slotOf(key);
    if (!mCells.empty() && mCells[slot].used)
        return mCells[slot];
    // At most half the slots keyed, so a probe stays short; a rebuild drops
    // the cells left empty and leaves at most a quarter filled.
    if ((mUsedCells + 1) * 2 > mCells.size()) {
        std::size_t slots = 16;
        while (slots < 4 * (mFilledCells + 1))
            slots *= 2;
        rebuildCells(std::max(slots, mCells.size()));
        slot = slotOf(key);
    }
    Cell& cell = mCells[slot];
    cell.used = true;
    cell.key = key;
    ++mUsedCells;
    return cell;
}

void CollisionManager::rebuildCells(std::size_t slots)
{
    mSpareCells.swap(mCells);
    mCells.assign(slots, Cell{});
    for (const Cell& cell : mSpareCells)
        if (cell.first)
            mCells[slotOf(cell.key)] = cell;
    mUsedCells = mFilledCells;
}

void CollisionManager::file(StaticCollider& c, const QVector3D& p)
{
    c.mCell = cellKey(cellIndex(p.x()), cellIndex(p.z()));
    Cell& cell = cellFor(c.mCell);
    c.mPrevInCell = cell.last;
    c.mNextInCell = nullptr;
    if (cell.last) {
        cell.last->mNextInCell = &c;
    } else {
        cell.first = &c;
        ++mFilledCells;
    }
    cell.last = &c;
}

void CollisionManager::unfile(StaticCollider& c)
{
    Cell* cell = findCell(c.mCell);
    if (!cell || !cell->last)
        return;
    // The cell's last collider takes the place of the one that goes, so a
    // cell keeps the order it always had.
    StaticCollider* tail = cell->last;
    cell->last = tail->mPrevInCell;
    if (cell->last)
        cell->last->mNextInCell = nullptr;
    else
        cell->first = nullptr;
    if (tail != &c) {
        tail->mPrevInCell = c.mPrevInCell;
        tail->mNextInCell = c.mNextInCell;
        if (tail->mPrevInCell)
            tail->mPrevInCell->mNextInCell = tail;
        else
            cell->first = tail;
        if (tail->mNextInCell)
            tail->mNextInCell->mPrevInCell = tail;
        else
            cell->last = tail;
    }
    c.mPrevInCell = c.mNextInCell = nullptr;
    if (!cell->first)
        --mFilledCells;
}

void CollisionManager::noteMoved(StaticCollider& c)
{
    if (c.mMoved)
        return;
    c.mMoved = true;
    mMoved.push_back(&c);
}

void CollisionManager::refresh()
{
    if (mMoved.empty())
        return;
    // In the colliders' own order, as a walk over all of them refiles them.
    std::sort(mMoved.begin(), mMoved.end(),
              [](const StaticCollider* a, const StaticCollider* b) { return a->mSlot < b->mSlot; });
    std::size_t kept = 0;
    for (StaticCollider* c : mMoved) {
        Entry& e = mStatics[c->mSlot];
        const QVector3D p = e.object->position();
        if (p != e.position) {
            unfile(*c);
            e.position = p;
            file(*c, p);
        }
        // A position that is not a number never equals itself: it is
        // refiled at every move, as a walk over every collider would.
        if (p != p)
            mMoved[kept++] = c;
        else
            c->mMoved = false;
    }
    mMoved.resize(kept);
}

const QVector3D& CollisionManager::positionOf(const StaticCollider& c) const
{
    return mStatics[c.mSlot].position;
}

template <class F>
void CollisionManager::forEachNear(const QVector3D& lo, const QVector3D& hi, F&& f) const
{
    const std::int64_t x0 = cellIndex(lo.x()), x1 = cellIndex(hi.x());
    const std::int64_t z0 = cellIndex(lo.z()), z1 = cellIndex(hi.z());
    const std::int64_t cells = (x1 - x0 + 1) * (z1 - z0 + 1);
    if (cells > std::int64_t(mFilledCells)) {
        // A long move: walking the filled cells is cheaper than the box.
        for (const Cell& cell : mCells)
            for (StaticCollider* c = cell.first; c; c = c->mNextInCell)
                f(c);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t z = z0; z <= z1; ++z)
            if (const Cell* cell = findCell(cellKey(std::int32_t(x), std::int32_t(z))))
                for (StaticCollider* c = cell->first; c; c = c->mNextInCell)
                    f(c);
}

} // namespace engine

namespace engine {

namespace {

bool finite(const QVector3D& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Whether the segment [a, b] comes within r of c while heading for it: a
// body that only moves away from what it stands against touches nothing.
bool approaches(const QVector3D& a, const QVector3D& b, const QVector3D& c, float r)
{
    const QVector3D ab = b - a;
    const float len2 = QVector3D::dotProduct(ab, ab);
    const float along = QVector3D::dotProduct(c - a, ab);
    if (along <= 0 || len2 <= 0)
        return false;
    const float t = along < len2 ? along / len2 : 1;
    return (a + ab * t - c).lengthSquared() <= r * r;
}

// The part of v that runs along all the contacts (unit normals pointing at
// the body), the crease of two of them, or nothing.
QVector3D slide(const QVector3D& v, const QVarLengthArray<QVector3D, 8>& normals)
{
    constexpr float slack = -1e-5f;
    const auto clip = [](const QVector3D& v, const QVector3D& n) {
        const float into = QVector3D::dotProduct(v, n);
        return into < 0 ? v - n * into : v;
    };
    const auto fits = [&](const QVector3D& c) {
        for (const QVector3D& n : normals)
            if (QVector3D::dotProduct(c, n) < slack * c.length())
                return false;
        return true;
    };
    for (const QVector3D& n : normals) {
        const QVector3D c = clip(v, n);
        if (fits(c) && QVector3D::dotProduct(c, v) > 0)
            return c;
    }
    for (qsizetype i = 0; i < normals.size(); ++i)
        for (qsizetype j = i + 1; j < normals.size(); ++j) {
            QVector3D crease = QVector3D::crossProduct(normals[i], normals[j]);
            if (crease.lengthSquared() < 1e-8f)
                continue;
            crease.normalize();
            const QVector3D c = crease * QVector3D::dotProduct(v, crease);
            if (c.lengthSquared() > 0 && fits(c))
                return c;
        }
    return {};
}

// How far short of a contact the body stops, so rounding never lets it in.
constexpr float skin = 1e-4f;
constexpr float tiny = 1e-12f;

} // namespace

void CollisionManager::moveBody(DynamicCollider& dynamic, const QVector3D& target, float amount)
{
    SceneObject& body = dynamic.owner();
    const QVector3D start = body.position();
    QVector3D velocity = (target - start) * amount;
    if (!finite(start) || !finite(velocity) || velocity.lengthSquared() < tiny)
        return;
    refresh();

    const float rb = dynamic.radius();
    const float reach = rb + mMaxRadius + contactTolerance;
    const QVector3D end = start + velocity;
    const QVector3D lo(std::min(start.x(), end.x()) - reach, 0, std::min(start.z(), end.z()) - reach);
    const QVector3D hi(std::max(start.x(), end.x()) + reach, 0, std::max(start.z(), end.z()) + reach);
    mCandidates.clear();
    forEachNear(lo, hi, [this](StaticCollider* c) {
        if (c->active())
            mCandidates.push_back(c);
    });

    const std::uint32_t stamp = nextMove();
    QVarLengthArray<SceneObject*, 16> touched;
    QVector3D pos = start;
    const int steps = dynamic.maxRecursionDepth();
    const QVector3D wished = velocity;
    float timeLeft = 1;
    QVarLengthArray<QVector3D, 8> normals;
    for (int step = 0; step < steps && velocity.lengthSquared() >= tiny; ++step) {
        // Earliest contact with a solid collider along this step.
        float best = 1;
        StaticCollider* hit = nullptr;
        const float a = velocity.lengthSquared();
        for (StaticCollider* c : mCandidates) {
            if (!c->solid())
                continue;
            const float r = rb + c->radius();
            const QVector3D d = pos - positionOf(*c);
            const float b = QVector3D::dotProduct(velocity, d);
            const float dd = d.lengthSquared();
            const float cc = dd - r * r;
            float t;
            if (cc <= 0) {
                // Already against it (or started inside): only moving in is
                // stopped; at its very centre nothing tells which way is out.
                if (b >= 0 || dd < tiny)
                    continue;
                t = 0;
            } else {
                const float disc = b * b - a * cc;
                if (b >= 0 || disc < 0)
                    continue;
                t = (-b - std::sqrt(disc)) / a;
            }
            if (t < best) {
                best = t;
                hit = c;
            }
        }

        float t = best;
        if (hit)
            t = std::max(0.f, best - skin / std::sqrt(a));
        const QVector3D next = pos + velocity * t;

        for (StaticCollider* c : mCandidates) {
            if (c->mSeenMove == stamp)
                continue;
            const float r = rb + c->radius() + contactTolerance;
            if (approaches(pos, next, positionOf(*c), r)) {
                c->mSeenMove = stamp;
                touched.push_back(&c->owner());
            }
        }
        // Stopped at once against it: the path had no length to approach by.
        if (hit && hit->mSeenMove != stamp) {
            hit->mSeenMove = stamp;
            touched.push_back(&hit->owner());
        }

        pos = next;
        if (!hit)
            break;
        // Slide: the wished move, cut to what runs along every contact met so
        // far; in a crease between two, along the crease; else stop.
        const QVector3D normal = pos - positionOf(*hit);
        const float len = normal.length();
        timeLeft *= 1 - best;
        if (len <= 0)
            break; // at its very centre: no way out is better than another
        normals.push_back(normal / len);
        velocity = slide(wished, normals) * timeLeft;
    }

    if (finite(pos))
        body.setPosition(pos);

    if (touched.isEmpty())
        return;
    // Copies: a handler may replace the handler or free the body.
    const CollisionHandler handler = mOnCollision;
    const std::uint64_t generation = mGeneration;
    for (SceneObject* object : touched) {
        if (mGeneration != generation)
            return;
        if (handler)
            handler(body, *object);
    }
}

} // namespace engine
