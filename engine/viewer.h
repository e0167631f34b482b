#pragma once

#include <QColor>
#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>

#include <cstdint>
#include <memory>

class QOpenGLContext;
class QWindow;

namespace engine {

class Scene;
class Camera;
class ViewerRenderer;
class ViewerWindow;

// The 3-D view: draws a scene through a camera with OpenGL 1.1's fixed
// function pipeline (compatibility profile, 16-bit depth, vertical sync).
// Every light of the scene shines; textured faces show their texture at full
// brightness, the others are lit grey (or their material's colour) under the
// scene's ambient colour. The background is the system's button face colour.
//
// The picture is drawn straight into a native window of its own that fills
// the widget, and swapped there: the rest of the program's window is not
// composed again for each frame. Mouse events over that window reach the
// widget as if it had them itself; it never takes the keyboard focus.
class Viewer : public QWidget {
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // The format of the view's window.
    static QSurfaceFormat surfaceFormat();

    void setScene(Scene* scene);
    Scene* scene() const { return mScene; }
    void setCamera(Camera* camera);
    Camera* camera() const { return mCamera; }

    QColor ambientColor() const { return mAmbient; }
    void setAmbientColor(const QColor& c);
    QColor backgroundColor() const { return mBackground; }
    void setBackgroundColor(const QColor& c);

    // Disabled, the view draws nothing more (it keeps its last picture).
    bool renderingEnabled() const { return mEnabled; }
    void setRenderingEnabled(bool on) { mEnabled = on; }

    // Skipping what nearer walls hide (on by default); off, only what lies
    // outside the view is skipped. The picture is the same either way.
    bool occlusionCulling() const { return mOcclusion; }
    void setOcclusionCulling(bool on);
    // Objects sent to OpenGL in the last frame (benchmarks and tests).
    int objectsDrawn() const { return mDrawn; }

    // Asks for a frame on the window's next update, when the picture can
    // differ from the last one shown (the cadencer asks after each progress
    // event): what is left in view after culling, its revisions, the camera,
    // the lights or the materials changed. A change out of view draws
    // nothing; an expose, a resize, a grab or redraw() always draw, though
    // nothing is drawn while the window the view is in is not viewable.
    void requestFrame();
    // Asks for a frame whatever changed.
    void redraw();

    // Frames drawn so far (benchmarks and tests).
    quint64 framesDrawn() const { return mFrames; }
    // Times the view worked out again what is in view (benchmarks and tests).
    quint64 visibilityPasses() const;
    // Draws a frame and shows it now, as the window's update does
    // (benchmarks); nothing while the window is not on the screen.
    void repaintNow();
    // Draws one frame into the window's back buffer now and waits for it,
    // without showing it (benchmarks); needs the view to be shown once.
    void renderNow();
    // Draws one frame as the window would show it and returns its pixels;
    // disabled, the buffer as it stands. Needs the view to be shown once.
    QImage grabFramebuffer();
    // The context the view draws with; null before its window first shows.
    QOpenGLContext* context() const;
    // The native window the picture is drawn in, filling the widget.
    QWindow* pictureWindow() const;

Q_SIGNALS:
    // A frame has been drawn and handed to the window system.
    void frameSwapped();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class ViewerWindow;
    // Draws into the window's back buffer, the context current; false when
    // disabled (nothing drawn).
    bool paint();
    // The program's window unmapped (minimised, another desktop) leaves the
    // view's own window exposed, but nothing of it shows.
    bool topLevelViewable() const;
    bool makeCurrent();
    void doneCurrent();

    Scene* mScene = nullptr;
    Camera* mCamera = nullptr;
    QColor mAmbient{112, 147, 219};
    QColor mBackground;
    bool mEnabled = true;
    bool mOcclusion = true;
    int mDrawn = 0;
    quint64 mFrames = 0;
    // The world's revision the picture on the screen stands for (drawn then,
    // or found the same since); ~0 after a change of the view's own settings.
    std::uint64_t mShown = ~std::uint64_t(0);
    ViewerWindow* mWindow = nullptr;
    QWidget* mContainer = nullptr;
    std::unique_ptr<ViewerRenderer> mRenderer;
};

} // namespace engine
