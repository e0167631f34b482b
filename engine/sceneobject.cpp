#include "engine/sceneobject.h"

#include <algorithm>
#include <iterator>

#include "engine/material.h"

namespace engine {

namespace {
std::uint64_t nextObjectId = 1;
std::size_t liveObjects = 0;
}

SceneObject::SceneObject(SceneObject* parent) : mId(nextObjectId++)
{
    ++liveObjects;
    // What setParent does, less its look for a cycle: a new object has no
    // children, so it cannot be above its parent.
    if (parent) {
        mParent = parent;
        parent->mChildren.push_back(this);
        parent->changed();
        changed();
    }
}

std::size_t SceneObject::liveCount()
{
    return liveObjects;
}

SceneObject::~SceneObject()
{
    --liveObjects;
    deleteBehaviours();
    while (!mChildren.empty())
        delete mChildren.back(); // leaves mChildren on its own
    setParent(nullptr);
}

void SceneObject::setParent(SceneObject* parent)
{
    if (parent == mParent)
        return;
    for (SceneObject* p = parent; p; p = p->mParent)
        if (p == this)
            return; // would make a cycle
    if (mParent) {
        // From the back: a level is cleared last object first, and a scan
        // from the front made that quadratic in the level's size.
        auto& siblings = mParent->mChildren;
        siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), this).base()));
        mParent->changed();
    }
    mParent = parent;
    if (mParent) {
        mParent->mChildren.push_back(this);
        mParent->changed();
    }
    changed();
}

void SceneObject::setVisible(bool v)
{
    if (v != mVisible) {
        mVisible = v;
        changed();
    }
}

void SceneObject::setPosition(const QVector3D& p)
{
    mPosition = p;
    changed();
    for (const auto& b : mBehaviours)
        b->ownerMoved();
}

void SceneObject::setRotation(const QQuaternion& q)
{
    mRotation = q.normalized();
    rotated();
}

void SceneObject::rotateAbout(const QVector3D& axis, double degrees)
{
    if (degrees == 0)
        return;
    mRotation = (QQuaternion::fromAxisAndAngle(axis, float(degrees)) * mRotation).normalized();
    rotated();
}

void SceneObject::rotated()
{
    // Children would swing round with it.
    if (turnsInPlace() && mChildren.empty())
        mRevision = worldTurnedInPlace();
    else
        changed();
}

void SceneObject::turn(double degrees)
{
    if (degrees == 0)
        return; // no need to work out the axis
    rotateAbout(up(), degrees);
    mTurn += degrees;
}

void SceneObject::pitch(double degrees)
{
    if (degrees == 0)
        return; // no need to work out the axis
    rotateAbout(side(), degrees);
    mPitch += degrees;
}

void SceneObject::roll(double degrees)
{
    if (degrees == 0)
        return; // no need to work out the axis
    rotateAbout(direction(), degrees);
    mRoll += degrees;
}

QMatrix4x4 SceneObject::localMatrix() const
{
    QMatrix4x4 m;
    m.translate(mPosition);
    m.rotate(mRotation);
    return m;
}

QMatrix4x4 SceneObject::worldMatrix() const
{
    QMatrix4x4 m = localMatrix();
    for (const SceneObject* p = mParent; p; p = p->mParent)
        m = p->localMatrix() * m;
    return m;
}

QVector3D SceneObject::worldPosition() const
{
    return mParent ? mParent->worldMatrix().map(mPosition) : mPosition;
}

QVector3D SceneObject::worldDirection() const
{
    return worldMatrix().mapVector(QVector3D(0, 0, 1)).normalized();
}

QVector3D SceneObject::worldUp() const
{
    return worldMatrix().mapVector(QVector3D(0, 1, 0)).normalized();
}

void SceneObject::setMaterial(MaterialLibrary* library, const QString& name)
{
    mLibrary = library;
    mMaterialName = name;
    changed();
}

Material* SceneObject::material() const
{
    return mLibrary && !mMaterialName.isEmpty() ? mLibrary->find(mMaterialName) : nullptr;
}

void SceneObject::deleteBehaviours()
{
    auto& items = mBehaviours.mItems;
    while (!items.isEmpty()) {
        // Out of the list before its destructor runs, so it never sees itself.
        std::unique_ptr<Behaviour> last = std::move(items.back());
        items.pop_back();
    }
}

void SceneObject::deleteBehaviour(Behaviour* b)
{
    auto& items = mBehaviours.mItems;
    auto it = std::find_if(items.begin(), items.end(),
                           [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
    if (it == items.end())
        return;
    std::unique_ptr<Behaviour> gone = std::move(*it);
    items.erase(it);
}

} // namespace engine
