/*
 * Formats an error message and shows it in a modal critical message box captioned with the
 * application name.
 */
#include "widgets/errorbox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace widgets {

QString texteErreur(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void montreErreur(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    texteErreur(message), QMessageBox::Ok);
    // exec() runs a nested event loop until OK is pressed.
    box.exec();
}

} // namespace widgets
