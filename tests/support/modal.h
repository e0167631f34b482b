#pragma once

#include <QWidget>

#include <functional>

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

} // namespace testsupport
