#include "engine/sceneobject.h"

namespace engine {

SceneObject::~SceneObject()
{
    deleteBehaviours();
}

void SceneObject::deleteBehaviours()
{
    while (!mBehaviours.empty())
        mBehaviours.pop_back();
}

} // namespace engine
