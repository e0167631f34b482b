#pragma once

#include <QColor>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <memory>

namespace engine {

class Scene;
class Camera;
class ViewerRenderer;

// The 3-D view: draws a scene through a camera with OpenGL 1.1's fixed
// function pipeline (compatibility profile, 16-bit depth, vertical sync).
// Every light of the scene shines; textured faces show their texture at full
// brightness, the others are lit grey (or their material's colour) under the
// scene's ambient colour. The background is the system's button face colour.
class Viewer : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // The format the viewer asks for; main() may make it the default before
    // the application starts so the top-level window syncs too.
    static QSurfaceFormat surfaceFormat();

    void setScene(Scene* scene) { mScene = scene; update(); }
    Scene* scene() const { return mScene; }
    void setCamera(Camera* camera) { mCamera = camera; update(); }
    Camera* camera() const { return mCamera; }

    QColor ambientColor() const { return mAmbient; }
    void setAmbientColor(const QColor& c) { mAmbient = c; update(); }
    QColor backgroundColor() const { return mBackground; }
    void setBackgroundColor(const QColor& c) { mBackground = c; update(); }

    // Disabled, the view draws nothing more (it keeps its last picture).
    bool renderingEnabled() const { return mEnabled; }
    void setRenderingEnabled(bool on) { mEnabled = on; }

    // Skipping what nearer walls hide (on by default); off, only what lies
    // outside the view is skipped. The picture is the same either way.
    bool occlusionCulling() const { return mOcclusion; }
    void setOcclusionCulling(bool on) { mOcclusion = on; update(); }
    // Objects sent to OpenGL in the last frame (benchmarks and tests).
    int objectsDrawn() const { return mDrawn; }

    // Frames drawn so far (benchmarks and the cadencer's pacing).
    quint64 framesDrawn() const { return mFrames; }
    // Draws one frame into the view's buffer now and waits for it
    // (benchmarks); needs the widget to be shown once.
    void renderNow();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void releaseGL();

    Scene* mScene = nullptr;
    Camera* mCamera = nullptr;
    QColor mAmbient{112, 147, 219};
    QColor mBackground;
    bool mEnabled = true;
    bool mOcclusion = true;
    int mDrawn = 0;
    quint64 mFrames = 0;
    std::unique_ptr<ViewerRenderer> mRenderer;
};

} // namespace engine
