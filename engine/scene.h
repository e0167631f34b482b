#pragma once

#include "engine/sceneobject.h"

namespace engine {

// The scene: owns a root object whose children are the world. Deleting the
// scene frees every object still in it.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& root() { return *mRoot; }
    const SceneObject& root() const { return *mRoot; }

    // A new object of type T as the last child of the root.
    template <class T, class... Args> T& add(Args&&... args)
    {
        return mRoot->addNewChild<T>(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<SceneObject> mRoot;
};

} // namespace engine
