#include "widgets/application.h"

#include "widgets/centring.h"
#include "widgets/errorbox.h"
#include "widgets/fonts.h"
#include "widgets/guarded.h"

#include <QMetaEnum>
#include <QTimer>

#include <cstdio>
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
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        message = errorMessage(error);
    }
    reportEscaped(receiver, event, message);
    return false;
}

void Application::reportEscaped(QObject* receiver, QEvent* event, const QString& message)
{
    ++mEscapedErrors;
    // The receiver may be gone with the unwinding: its address only.
    const QByteArray type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    std::fprintf(stderr,
                 "*** %s: an error crossed Qt's frames up to the event dispatch (event %s, "
                 "receiver %p): a handler runs without its guard (widgets/guarded.h). "
                 "Error: %s\n",
                 qPrintable(applicationName()), type.isEmpty() ? "?" : type.constData(),
                 static_cast<void*>(receiver), qPrintable(message));
    std::fflush(stderr);
    montreErreur(message);
}

} // namespace widgets
