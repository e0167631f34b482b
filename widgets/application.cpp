#include "widgets/application.h"

#include "level/error.h"
#include "widgets/centring.h"
#include "widgets/errorbox.h"
#include "widgets/fonts.h"

#include <QTimer>

#include <exception>

namespace widgets {

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv)
{
    setApplicationName(title);
    installFontSubstitutions();
    installeCentrage(this);
}

void Application::terminate()
{
    mTerminated = true;
    // exit() only ends loops that are running: asked from a creation handler,
    // before exec(), it would be forgotten. A posted call ends the loop that
    // picks it up, whichever that is.
    QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const torvane::Error& error) {
        montreErreur(error.message());
    } catch (const std::exception& error) {
        montreErreur(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace widgets
