#pragma once

#include <QString>

namespace widgets {

// The message as the standard error box shows it: a "." is appended when the
// last character's code sorts after "." ("abc" -> "abc.", while "abc.",
// "abc!" and "abc)" stay as they are). An empty message stays empty.
QString texteErreur(const QString& message);

// Shows the standard error box modally: the application's name as caption
// (QCoreApplication::applicationName), error icon, an OK button, texteErreur.
// For code that catches an error itself and must report it as the application
// object would.
void montreErreur(const QString& message);

} // namespace widgets
