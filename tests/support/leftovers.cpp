/*
 * Records the current folder at each case's start. At its end, it closes open modal dialogs, hides
 * top-level windows still shown and restores the folder, failing the case once for each.
 */
#include "support/leftovers.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "support/modal.h"

namespace testsupport {

void Leftovers::OnTestStart(const testing::TestInfo&)
{
    mFolder = QDir::currentPath();
}

void Leftovers::OnTestEnd(const testing::TestInfo&)
{
    if (!qApp)
        return;
    cancelModalWatchers();
    // giveUp closes the dialog; the loop stops at a modal widget that is not visible, so one that
    // stays active while hidden cannot keep it going.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->isVisible())
            break;
        giveUp(modal, "still open when the case ended");
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            ADD_FAILURE() << "a window is still shown: " << w->metaObject()->className()
                          << " \"" << w->windowTitle().toStdString() << '"';
            w->hide();
        }
    }
    if (QDir::currentPath() != mFolder) {
        ADD_FAILURE() << "the current folder changed to " << QDir::currentPath().toStdString();
        QDir::setCurrent(mFolder);
    }
}

} // namespace testsupport
