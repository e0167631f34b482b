#pragma once

#include <QWidget>

#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace testsupport {

// Runs `action` on the next modal dialog once it is open, so a test goes
// through the real exec() path. Gives up after `timeoutMs` without a dialog:
// a dialog that comes later stays open, so the default leaves room for a
// loaded machine and a sanitizer build.
void onNextModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 60000);

// Drops the watchers no dialog came for (done after each case, so none acts
// on the next case's dialog).
void cancelModalWatchers();

// Clicks the child button of `dialog` whose text is `text` (a message box's
// standard button text or a form's own caption).
void clickButton(QWidget* dialog, const QString& text);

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
