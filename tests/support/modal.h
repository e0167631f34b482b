#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <source_location>
#include <string>

namespace testsupport {

// Runs `action` on the next modal dialog once it is open, so a test goes
// through the real exec() path. When no dialog has come within `timeoutMs`,
// the case fails there, naming the line that set the watcher; the default
// leaves room for a loaded machine and a sanitizer build.
void onNextModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 60000,
    std::source_location where = std::source_location::current());

// Drops the watchers no dialog came for (done after each case, so none acts
// on the next case's dialog).
void cancelModalWatchers();

// Clicks the child button of `dialog` whose text is `text` (a message box's
// standard button text or a form's own caption). Without such a button the
// case fails, naming the dialog and the buttons it has, and the dialog is
// closed.
void clickButton(QWidget* dialog, const QString& text);

// Fails the case, naming `dialog` (class and title) and what the test
// expected of it, and closes it so that its exec() returns.
void giveUp(QWidget* dialog, const std::string& expected);

// Marks `dialog` as being answered while alive: the watchdog leaves it
// alone meanwhile, and its clock starts again when the answer ends.
// `where` names the answer in a failure if the dialog stays open.
class Answering {
public:
    Answering(QWidget* dialog, std::source_location where);
    ~Answering();
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

private:
    QWidget* mDialog;
};

// Watches the modal dialogs of the whole process: one that stays open for
// `deadlineMs` with no answer running on it (nothing answered it, or the
// answer left it open) fails the case it is in, with its class, title and
// what last answered it, and is closed so that the suite goes on.
void watchModalDialogs(int deadlineMs = 30000);

// Changes the watchdog's deadline; returns the one it had.
int setModalDeadline(int deadlineMs);

// "ClassName \"title\"", as failures name a dialog.
std::string describe(const QWidget* dialog);

// While it lives, every message box that opens (nested in a click, say) is
// answered with its default button, its text kept.
class MessageBoxes {
public:
    MessageBoxes();
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    QStringList texts() const { return *mTexts; }

private:
    std::shared_ptr<QStringList> mTexts = std::make_shared<QStringList>();
    QTimer* mTimer;
};

} // namespace testsupport
