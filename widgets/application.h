#pragma once

#include <QApplication>
#include <QString>

namespace widgets {

// The programs' application object. Its name is the application title (the
// caption of the error box). It installs the font substitutions and the
// centring of every window when first shown, and reports any torvane::Error
// or std::exception escaping an event handler in the standard error box
// (errorbox.h), after which the program goes on with the next event.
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

private:
    bool mTerminated = false;
};

} // namespace widgets
