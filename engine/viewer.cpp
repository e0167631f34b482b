#include "engine/viewer.h"

#include <GL/gl.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPalette>

#include "engine/renderer.h"

namespace engine {

QSurfaceFormat Viewer::surfaceFormat()
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setDepthBufferSize(16);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    f.setSwapInterval(1);
    return f;
}

Viewer::Viewer(QWidget* parent)
    : QOpenGLWidget(parent), mBackground(QGuiApplication::palette().color(QPalette::Button))
{
    setFormat(surfaceFormat());
}

Viewer::~Viewer()
{
    // The base class destroys the context after this destructor: its
    // aboutToBeDestroyed must not call back into a Viewer that is gone.
    if (QOpenGLContext* c = context())
        disconnect(c, nullptr, this, nullptr);
    makeCurrent();
    releaseGL();
    doneCurrent();
}

void Viewer::releaseGL()
{
    if (mRenderer)
        mRenderer->release();
    mRenderer.reset();
}

void Viewer::initializeGL()
{
    // A new context (the widget moved to another window): the old names died with the old one.
    mRenderer = std::make_unique<ViewerRenderer>();
    mRenderer->initialize();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            [this] {
                makeCurrent();
                releaseGL();
                doneCurrent();
            });
}

void Viewer::resizeGL(int, int) {}

void Viewer::paintGL()
{
    if (!mEnabled || !mRenderer)
        return;
    ++mFrames;
    const qreal dpr = devicePixelRatioF();
    mRenderer->setOcclusionCulling(mOcclusion);
    mRenderer->render(mScene, mCamera, int(width() * dpr), int(height() * dpr), mAmbient,
                      mBackground);
    mDrawn = mRenderer->objectsDrawn();
}

void Viewer::renderNow()
{
    makeCurrent();
    paintGL();
    glFinish();
    doneCurrent();
}

} // namespace engine
