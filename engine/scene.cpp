/*
 * Builds each scene around a new, parentless root object named "root".
 */
#include "engine/scene.h"

namespace engine {

Scene::Scene() : mRoot(std::make_unique<SceneObject>())
{
    mRoot->setName(QStringLiteral("root"));
}

Scene::~Scene() = default;

} // namespace engine
