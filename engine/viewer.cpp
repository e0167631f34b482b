/*
 * Shows the scene through a native OpenGL window embedded in the widget as a container child. The
 * window creates its GL context and renderer lazily on its first makeCurrent, draws on expose and
 * on update requests, and forwards mouse, wheel and key events to the widget. Viewer records the
 * world revision last shown, so requestFrame skips frames nobody would see or that would look the
 * same, while the setters call redraw to force the next one. renderNow and grabFramebuffer draw
 * synchronously, and grabFramebuffer also reads the picture back.
 */
#include "engine/viewer.h"

#include <GL/gl.h>

#include <QApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPalette>
#include <QWheelEvent>
#include <QWindow>

#include "engine/renderer.h"
#include "engine/worldrevision.h"
#include "widgets/guarded.h"

namespace engine {

// The native window the view draws into. It takes neither the keyboard
// focus nor the mouse: what reaches it goes on to the widget.
class ViewerWindow : public QWindow {
public:
    explicit ViewerWindow(Viewer& viewer) : mViewer(viewer)
    {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(Viewer::surfaceFormat());
        setFlag(Qt::WindowDoesNotAcceptFocus);
    }

    QOpenGLContext* context() const { return mContext.get(); }

    bool makeCurrent()
    {
        // Without a native window there is nothing to bind a context to.
        if (!handle())
            return false;
        if (!mContext) {
            auto context = std::make_unique<QOpenGLContext>();
            context->setFormat(requestedFormat());
            if (!context->create())
                return false;
            // The renderer is created and initialised only on the first successful bind of a new
            // context; release drops both together.
            mContext = std::move(context);
            if (!mContext->makeCurrent(this))
                return false;
            mViewer.mRenderer = std::make_unique<ViewerRenderer>();
            mViewer.mRenderer->initialize();
            return true;
        }
        return mContext->makeCurrent(this);
    }

    // Frees the view's GL names and the context, the window still there.
    void release()
    {
        if (!mContext)
            return;
        // GL names can be freed only with their context current; when the window cannot serve, a
        // temporary offscreen surface of the same format stands in.
        QOffscreenSurface fallback;
        if (!handle() || !mContext->makeCurrent(this)) {
            fallback.setFormat(mContext->format());
            fallback.create();
            mContext->makeCurrent(&fallback);
        }
        if (mViewer.mRenderer)
            mViewer.mRenderer->release();
        mViewer.mRenderer.reset();
        mContext->doneCurrent();
        mContext.reset();
    }

    // A frame, shown.
    void draw()
    {
        // Nothing is drawn into a hidden window; its next expose draws.
        if (!isExposed() || !makeCurrent())
            return;
        // paint returns false when disabled or without a renderer, and then neither a swap nor
        // frameSwapped happens.
        if (mViewer.paint()) {
            mContext->swapBuffers(this);
            Q_EMIT mViewer.frameSwapped();
        }
    }

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed())
            widgets::runGuarded([this] { draw(); });
    }

    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::UpdateRequest:
            // The event is consumed even when nothing is drawn, so Qt does not handle it further.
            if (mViewer.topLevelViewable())
                widgets::runGuarded([this] { draw(); });
            return true;
        case QEvent::WindowBlocked:
            // A dialog opens over the view, maybe from inside a handler that
            // changed the world and has not returned: what shows behind it
            // is the world as it stands now.
            widgets::runGuarded([this] { mViewer.requestFrame(); });
            return QWindow::event(e);
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            forwardMouse(*static_cast<QMouseEvent*>(e));
            return true;
        case QEvent::Wheel:
            forwardWheel(*static_cast<QWheelEvent*>(e));
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            forwardKey(*static_cast<QKeyEvent*>(e));
            return true;
        default:
            return QWindow::event(e);
        }
    }

private:
    // The window fills the widget: the same local position.
    void forwardMouse(const QMouseEvent& e)
    {
        const QPointF at = e.position();
        // The window-local position serves as the widget-local one; the window position is mapped
        // through the widget's top-level window.
        QMouseEvent copy(e.type(), at, mViewer.mapTo(mViewer.window(), at), e.globalPosition(),
                         e.button(), e.buttons(), e.modifiers(), e.pointingDevice());
        copy.setTimestamp(e.timestamp());
        QApplication::sendEvent(&mViewer, &copy);
    }

    void forwardWheel(const QWheelEvent& e)
    {
        QWheelEvent copy(e.position(), e.globalPosition(), e.pixelDelta(), e.angleDelta(), e.buttons(),
                         e.modifiers(), e.phase(), e.inverted(), e.source(), e.pointingDevice());
        QApplication::sendEvent(&mViewer, &copy);
    }

    // Should the window system give it the keyboard anyway, the keys go
    // where they would have gone.
    void forwardKey(const QKeyEvent& e)
    {
        QWidget* target = mViewer.window()->focusWidget();
        if (!target)
            target = mViewer.window();
        QKeyEvent copy(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                       e.nativeModifiers(), e.text(), e.isAutoRepeat(), ushort(e.count()));
        copy.setTimestamp(e.timestamp());
        QApplication::sendEvent(target, &copy);
    }

    Viewer& mViewer;
    std::unique_ptr<QOpenGLContext> mContext;
};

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
    : QWidget(parent), mBackground(QGuiApplication::palette().color(QPalette::Button))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    mWindow = new ViewerWindow(*this);
    mContainer = QWidget::createWindowContainer(mWindow, this);
    // Moves over the picture are the view's own (the help under the mouse).
    mContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    mContainer->setFocusPolicy(Qt::NoFocus);
    mContainer->setGeometry(rect());
}

Viewer::~Viewer()
{
    mWindow->release();
}

QOpenGLContext* Viewer::context() const
{
    return mWindow->context();
}

QWindow* Viewer::pictureWindow() const
{
    return mWindow;
}

quint64 Viewer::visibilityPasses() const
{
    return mRenderer ? mRenderer->visibilityPasses() : 0;
}

void Viewer::setScene(Scene* scene)
{
    mScene = scene;
    redraw();
}

void Viewer::setCamera(Camera* camera)
{
    mCamera = camera;
    redraw();
}

void Viewer::setAmbientColor(const QColor& c)
{
    mAmbient = c;
    redraw();
}

void Viewer::setBackgroundColor(const QColor& c)
{
    mBackground = c;
    redraw();
}

void Viewer::setOcclusionCulling(bool on)
{
    mOcclusion = on;
    redraw();
}

bool Viewer::topLevelViewable() const
{
    // The view counts as seen when its top-level window has a native handle and is exposed.
    const QWindow* top = window()->windowHandle();
    return top != nullptr && top->isExposed();
}

void Viewer::requestFrame()
{
    // Nobody sees it: the change is drawn when the window shows again (its
    // exposure always draws).
    if (mShown == worldRevision() || !topLevelViewable())
        return;
    // What changed may lie out of view (a sphere turning behind a wall):
    // the same picture is not drawn again.
    if (mEnabled && mRenderer && mWindow->isExposed()) {
        // Sizes are in device pixels: a 400 by 300 window at ratio 2 is prepared at 800 by 600.
        const qreal dpr = mWindow->devicePixelRatio();
        mRenderer->setOcclusionCulling(mOcclusion);
        // On false, recording the revision makes later calls at this same revision return early
        // until the world changes.
        if (!mRenderer->prepare(mScene, mCamera, int(mWindow->width() * dpr),
                                int(mWindow->height() * dpr), mAmbient, mBackground)) {
            mShown = worldRevision();
            return;
        }
    }
    // When disabled, without a renderer or unexposed, an update is still asked for and the draw
    // decides.
    mWindow->requestUpdate();
}

void Viewer::redraw()
{
    // All ones, so requestFrame's equality test fails and the next request is not skipped.
    mShown = ~std::uint64_t(0);
    mWindow->requestUpdate();
}

void Viewer::resizeEvent(QResizeEvent*)
{
    // The container is a child with manual geometry, kept filling the widget.
    mContainer->setGeometry(rect());
    redraw();
}

bool Viewer::makeCurrent()
{
    return mWindow->makeCurrent();
}

void Viewer::doneCurrent()
{
    if (QOpenGLContext* c = mWindow->context())
        c->doneCurrent();
}

bool Viewer::paint()
{
    if (!mEnabled || !mRenderer)
        return false;
    ++mFrames;
    // Recorded before drawing, so a requestFrame at the same revision during or after this paint
    // is skipped.
    mShown = worldRevision();
    const qreal dpr = mWindow->devicePixelRatio();
    mRenderer->setOcclusionCulling(mOcclusion);
    mRenderer->prepare(mScene, mCamera, int(mWindow->width() * dpr), int(mWindow->height() * dpr),
                       mAmbient, mBackground);
    mRenderer->draw();
    mDrawn = mRenderer->objectsDrawn();
    return true;
}

void Viewer::repaintNow()
{
    // Draws at once through the window, and only if it is exposed.
    mWindow->draw();
}

void Viewer::renderNow()
{
    if (!makeCurrent())
        return;
    // Unlike draw, this does not swap: the frame stays in the back buffer.
    paint();
    // glFinish waits until the frame is complete before the context is released.
    glFinish();
    doneCurrent();
}

QImage Viewer::grabFramebuffer()
{
    if (!makeCurrent())
        return {};
    paint();
    const qreal dpr = mWindow->devicePixelRatio();
    const int w = int(mWindow->width() * dpr), h = int(mWindow->height() * dpr);
    QImage image(w, h, QImage::Format_RGBX8888);
    // Reads the back buffer just painted, without swapping.
    glReadBuffer(GL_BACK);
    // Alignment 4 matches rows of 4-byte pixels, so the rows carry no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    doneCurrent();
    image.setDevicePixelRatio(dpr);
    // GL rows start at the bottom, so the image is flipped vertically.
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}

} // namespace engine
