#pragma once

#include <QWidget>

#include <functional>

namespace testsupport {

// Runs `action` on the next modal dialog once it is open, so a test goes
// through the real exec() path. Gives up after `timeoutMs` without a dialog.
void onNextModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 5000);

// Clicks the child button of `dialog` whose text is `text` (a message box's
// standard button text or a form's own caption).
void clickButton(QWidget* dialog, const QString& text);

} // namespace testsupport
