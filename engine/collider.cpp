/*
 * Binds colliders to a CollisionManager: each static or dynamic constructor enrols its collider
 * and each destructor removes it, while later calls are forwarded only while manager() is
 * non-null, which stops once the manager is destroyed first.
 */
#include "engine/collider.h"

#include "engine/collisionmanager.h"
#include "engine/sceneobject.h"

namespace engine {

Collider::Collider(SceneObject& owner, CollisionManager& manager)
    : Behaviour(owner), mManager(&manager)
{
}

void Collider::setRadius(float r)
{
    // Negative radii become 0; the manager only ever grows its largest radius, so shrinking one
    // leaves its look-ups as wide as before.
    mRadius = r > 0 ? r : 0;
    if (mManager)
        mManager->noteRadius(mRadius);
}

StaticCollider::StaticCollider(SceneObject& owner, CollisionManager& manager)
    : Collider(owner, manager)
{
    manager.add(*this);
}

StaticCollider::~StaticCollider()
{
    if (manager())
        manager()->remove(*this);
}

void StaticCollider::ownerMoved()
{
    if (manager())
        manager()->noteMoved(*this);
}

StaticCollider& staticCollider(SceneObject& object, CollisionManager& manager)
{
    StaticCollider* c = object.findBehaviour<StaticCollider>();
    if (!c)
        c = &object.addBehaviour<StaticCollider>(manager);
    // An existing collider is reused, but it is still forced solid and active.
    c->setSolid(true);
    c->setActive(true);
    return *c;
}

DynamicCollider::DynamicCollider(SceneObject& owner, CollisionManager& manager)
    : Collider(owner, manager)
{
    manager.addDynamic(*this);
}

DynamicCollider::~DynamicCollider()
{
    if (manager())
        manager()->removeDynamic(*this);
}

void DynamicCollider::move(const QVector3D& target, float amount)
{
    if (manager())
        manager()->moveBody(*this, target, amount);
}

} // namespace engine
