#pragma once

#include <QString>
#include <QQuaternion>
#include <QVector3D>

#include <memory>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

// A node of the scene: position is the centre, in scene units, Y up.
// Freed explicitly; leaves its parent when freed; frees its behaviours last
// added first.
class SceneObject {
public:
    SceneObject() = default;
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    QVector3D position() const { return mPosition; }
    void setPosition(const QVector3D& p) { mPosition = p; }

    // Orientation: an object faces direction() = rotation * (0, 0, 1), with
    // up() = rotation * (0, 1, 0). Turn 0 faces +Z; turn a faces (sin a, 0, cos a).
    QQuaternion rotation() const { return mRotation; }
    void setRotation(const QQuaternion& q) { mRotation = q; }
    QVector3D direction() const { return mRotation.rotatedVector(QVector3D(0, 0, 1)); }
    QVector3D up() const { return mRotation.rotatedVector(QVector3D(0, 1, 0)); }

    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    double tagFloat() const { return mTagFloat; }
    void setTagFloat(double v) { mTagFloat = v; }

    // Behaviours in the order added.
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return mBehaviours; }
    template <class T, class... Args> T& addBehaviour(Args&&... args)
    {
        auto b = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *b;
        mBehaviours.push_back(std::move(b));
        return ref;
    }
    // The first behaviour of type T, or nullptr.
    template <class T> T* findBehaviour() const
    {
        for (const auto& b : mBehaviours)
            if (auto* t = dynamic_cast<T*>(b.get()))
                return t;
        return nullptr;
    }
    void deleteBehaviours();

private:
    QVector3D mPosition;
    QQuaternion mRotation;
    int mTag = 0;
    double mTagFloat = 0;
    std::vector<std::unique_ptr<Behaviour>> mBehaviours;
};

} // namespace engine
