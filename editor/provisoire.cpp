/*
 * Shows an error's message in a critical message box titled with the application name.
 */
#include "editor/provisoire.h"

#include <QApplication>
#include <QMessageBox>

namespace editor {

void signaleErreur(const torvane::Error& erreur)
{
    QMessageBox::critical(nullptr, QApplication::applicationName(), erreur.message());
}

} // namespace editor
