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

// A file dialog kept for the whole run, as a form's dialog component is: it
// remembers the file last chosen in it. Its first showing opens in
// `dossierInitial` (or the current folder) with an empty name; every later
// one proposes the last chosen file, in that file's folder, so that
// confirming at once chooses it again. A cancelled showing changes nothing.
class DialogueFichier {
public:
    enum Sorte { Ouverture, Enregistrement, Image };

    explicit DialogueFichier(Sorte sorte = Ouverture) : mSorte(sorte) {}

    // Shows the dialog of its sort (above) with these settings.
    std::optional<QString> execute(QWidget* parent);

    Sorte sorte() const { return mSorte; }
    // Full path of the file last chosen; empty before the first choice.
    const QString& nomFichier() const { return mNomFichier; }

    QString filtre;          // unused by the picture dialog
    QString dossierInitial;  // empty: the current folder
    QString extensionDefaut; // the save dialog's, without the dot

private:
    Sorte mSorte;
    QString mNomFichier;
};

} // namespace widgets
