#pragma once

#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVarLengthArray>
#include <QVector3D>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/worldrevision.h"

namespace engine {

class Material;
class MaterialLibrary;

// The behaviours of one object, in the order added. Nearly every object has
// one at most (its collider), kept in place: a level of a thousand wall
// cubes would otherwise allocate a thousand one-item arrays.
class BehaviourList {
public:
    using Item = std::unique_ptr<Behaviour>;
    std::size_t size() const { return std::size_t(mItems.size()); }
    bool empty() const { return mItems.isEmpty(); }
    const Item& operator[](std::size_t i) const { return mItems[qsizetype(i)]; }
    const Item* begin() const { return mItems.begin(); }
    const Item* end() const { return mItems.end(); }

private:
    friend class SceneObject;
    QVarLengthArray<Item, 1> mItems;
};

// A node of the scene: position is the centre, in scene units, Y up.
// Created as a child of a parent (usually Scene::root()), it is freed
// explicitly with delete: it frees its behaviours last added first, then its
// children last first, then leaves its parent.
class SceneObject {
public:
    explicit SceneObject(SceneObject* parent = nullptr);
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Tree.
    SceneObject* parent() const { return mParent; }
    const std::vector<SceneObject*>& children() const { return mChildren; }
    // Moves the object under another parent (nullptr: out of any tree).
    void setParent(SceneObject* parent);
    // A new object of type T as the last child of this one; it stays owned by
    // the tree until deleted.
    template <class T, class... Args> T& addNewChild(Args&&... args)
    {
        return *new T(this, std::forward<Args>(args)...);
    }

    QString name() const { return mName; }
    void setName(const QString& name) { mName = name; }
    bool visible() const { return mVisible; }
    void setVisible(bool v);

    QVector3D position() const { return mPosition; }
    void setPosition(const QVector3D& p);

    // Orientation: an object faces direction() = rotation * (0, 0, 1), with
    // up() = rotation * (0, 1, 0). Turn 0 faces +Z; turn a faces (sin a, 0, cos a).
    QQuaternion rotation() const { return mRotation; }
    void setRotation(const QQuaternion& q);
    QVector3D direction() const { return mRotation.rotatedVector(QVector3D(0, 0, 1)); }
    QVector3D up() const { return mRotation.rotatedVector(QVector3D(0, 1, 0)); }
    // The axis a positive pitch turns about: direction × up, so a positive
    // pitch tips the facing towards up().
    QVector3D side() const { return QVector3D::crossProduct(direction(), up()); }

    // Angles in degrees. Each setter rotates the object about its own current
    // axis (turn: up(), pitch: side(), roll: direction()) by the change from
    // the value the angle had, so the order of the calls matters: turn 30
    // then pitch 90 lays an object flat facing up with its up() along the
    // old backward direction. Right-handed: turn 90 faces +X, pitch 90 faces
    // up() as it was, roll 90 brings up() onto side() as it was.
    double turnAngle() const { return mTurn; }
    void setTurnAngle(double degrees) { turn(degrees - mTurn); }
    double pitchAngle() const { return mPitch; }
    void setPitchAngle(double degrees) { pitch(degrees - mPitch); }
    double rollAngle() const { return mRoll; }
    void setRollAngle(double degrees) { roll(degrees - mRoll); }
    // Relative rotations about the own axes; each adds to its angle.
    void turn(double degrees);
    void pitch(double degrees);
    void roll(double degrees);

    // Local transform (translation * rotation) and the one through the tree.
    QMatrix4x4 localMatrix() const;
    QMatrix4x4 worldMatrix() const;
    QVector3D worldPosition() const;
    QVector3D worldDirection() const;
    QVector3D worldUp() const;

    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    double tagFloat() const { return mTagFloat; }
    void setTagFloat(double v) { mTagFloat = v; }

    // Material by library and name, resolved when drawn (first of that name);
    // none, or a name the library lacks, draws the default lit grey.
    void setMaterial(MaterialLibrary* library, const QString& name);
    MaterialLibrary* materialLibrary() const { return mLibrary; }
    QString materialName() const { return mMaterialName; }
    Material* material() const;

    // Behaviours in the order added.
    const BehaviourList& behaviours() const { return mBehaviours; }
    template <class T, class... Args> T& addBehaviour(Args&&... args)
    {
        auto b = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *b;
        mBehaviours.mItems.emplace_back(std::move(b));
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
    // Frees the behaviours, last added first.
    void deleteBehaviours();
    // Frees one behaviour (no-op when it is not this object's).
    void deleteBehaviour(Behaviour* b);

    // A serial unique for the run, and the world's revision at the last
    // change that alters how the object is drawn: through a tree, the
    // greatest revision along the object's parents tells any change of the
    // object, of a parent or of the parents themselves. The viewer caches by
    // both.
    std::uint64_t id() const { return mId; }
    std::uint64_t revision() const { return mRevision; }
    // True when the viewer bounds it by the box of the sphere about its
    // position that holds its faces, which no turn about its centre
    // changes: such a turn, while it carries no children, changes no layout.
    virtual bool turnsInPlace() const { return false; }

    // Objects alive in the process, in a tree or not: what a level left
    // behind shows here.
    static std::size_t liveCount();

protected:
    void changed() { mRevision = worldChanged(); }

private:
    void rotateAbout(const QVector3D& axis, double degrees);
    void rotated();

    SceneObject* mParent = nullptr;
    std::vector<SceneObject*> mChildren;
    QString mName;
    bool mVisible = true;
    QVector3D mPosition;
    QQuaternion mRotation;
    double mTurn = 0, mPitch = 0, mRoll = 0;
    int mTag = 0;
    double mTagFloat = 0;
    MaterialLibrary* mLibrary = nullptr;
    QString mMaterialName;
    BehaviourList mBehaviours;
    std::uint64_t mId;
    std::uint64_t mRevision = 0;
};

} // namespace engine
