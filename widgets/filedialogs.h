#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace widgets {

// The platform's filter "Description|*.a|Other|*.b;*.c" as Qt's name filters.
// Patterns match without regard to case, as on the platform; the description
// is shown as written.
QStringList filtresQt(const QString& filter);

// The file dialogs of both programs. Each is modal (Qt's own dialog, not the
// desktop's) and returns the chosen file's full path, or nothing when
// cancelled. A confirmed dialog makes the chosen file's folder the current
// folder, as the platform's dialogs do; the programs rely on it. Without an
// initial folder a dialog opens in the current folder.

// Open: a typed name of a file that does not exist is accepted.
std::optional<QString> ouvreFichier(QWidget* parent, const QString& filter,
                                    const QString& initialFolder = {});

// Save: `defaultExtension` (without the dot) is added to a name typed without
// an extension; an existing file is replaced without asking.
std::optional<QString> enregistreFichier(QWidget* parent, const QString& filter,
                                         const QString& defaultExtension,
                                         const QString& initialFolder = {});

// Open for a picture, with a preview of the selected file; the filter offers
// every format of the picture registry (picture.h).
std::optional<QString> ouvreImage(QWidget* parent, const QString& initialFolder = {});

} // namespace widgets
