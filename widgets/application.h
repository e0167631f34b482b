#pragma once

#include <QApplication>
#include <QString>

namespace widgets {

// The programs' application object. Its name is the application title (the
// caption of the error box). It installs the font substitutions and the
// centring of every window when first shown.
//
// Handlers show their own errors (guarded.h). An error that still reaches
// the event dispatch has crossed Qt's frames, which is a fault of ours: it is
// logged on stderr, counted, and shown in the standard error box all the
// same, after which the program goes on with the next event.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv, const QString& title);

    QString title() const { return applicationName(); }
    void setTitle(const QString& title) { setApplicationName(title); }

    // Asks the message loop to end once control is back in it (also when
    // asked before the loop has started). Windows are not closed, so their
    // close handlers do not run; modal loops open at that moment end too.
    void terminate();
    bool terminated() const { return mTerminated; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Errors that escaped a handler up to notify since the start.
    int escapedErrors() const { return mEscapedErrors; }

private:
    void reportEscaped(QObject* receiver, QEvent* event, const QString& message);

    bool mTerminated = false;
    int mEscapedErrors = 0;
};

} // namespace widgets
