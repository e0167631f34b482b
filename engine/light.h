#pragma once

#include <QColor>

#include "engine/sceneobject.h"

namespace engine {

// A point light at the object's position. Strength at distance d is
// 1 / (constant + linear * d + quadratic * d * d); a spot cut-off of 180
// shines in every direction.
class Light : public SceneObject {
public:
    explicit Light(SceneObject* parent = nullptr) : SceneObject(parent) {}

    QColor ambient() const { return mAmbient; }
    void setAmbient(const QColor& c) { mAmbient = c; changed(); }
    QColor diffuse() const { return mDiffuse; }
    void setDiffuse(const QColor& c) { mDiffuse = c; changed(); }
    double constAttenuation() const { return mConst; }
    void setConstAttenuation(double v) { mConst = v; changed(); }
    double linearAttenuation() const { return mLinear; }
    void setLinearAttenuation(double v) { mLinear = v; changed(); }
    double quadraticAttenuation() const { return mQuadratic; }
    void setQuadraticAttenuation(double v) { mQuadratic = v; changed(); }
    double spotCutOff() const { return mCutOff; }
    void setSpotCutOff(double v) { mCutOff = v; changed(); }
    bool shining() const { return mShining; }
    void setShining(bool v) { mShining = v; changed(); }

    // Strength at distance d, as the viewer applies it.
    double attenuation(double d) const { return 1.0 / (mConst + mLinear * d + mQuadratic * d * d); }

private:
    QColor mAmbient = Qt::white;
    QColor mDiffuse = Qt::white;
    double mConst = 10, mLinear = 1, mQuadratic = 0;
    double mCutOff = 180;
    bool mShining = true;
};

} // namespace engine
