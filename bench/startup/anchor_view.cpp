// The game's yardstick: a bare Qt program showing a 1024 x 768 window that
// holds a 752 x 752 OpenGL view clearing itself.
#include <GL/gl.h>

#include <QApplication>
#include <QOpenGLWidget>
#include <QWidget>

namespace {

class View : public QOpenGLWidget {
public:
    using QOpenGLWidget::QOpenGLWidget;

protected:
    void paintGL() override
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1024, 768);
    View view(&window);
    view.setGeometry(8, 8, 752, 752);
    window.show();
    return app.exec();
}
