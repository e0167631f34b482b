/*
 * Builds Qt's own file dialogs for opening, saving and picking pictures. The public functions and
 * DialogueFichier::execute go through ouvre, enregistre or ouvreImageProposant. Each of these sets
 * the accept mode and installs the name filters that prepare takes from filtresQt. Each then hands
 * over to montre, which places the dialog, runs it modally and makes the chosen file's folder
 * current. The picture variant adds a preview panel that is refreshed on every currentChanged
 * signal. DialogueFichier feeds its last choice back as the proposal.
 */
#include "widgets/filedialogs.h"

#include "level/error.h"
#include "widgets/picture.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace widgets {

namespace {

// "*.mzx" -> "*.[mM][zZ][xX]": Qt's matching follows the file system's case.
QString patternSansCasse(const QString& pattern)
{
    QString out;
    for (const QChar c : pattern) {
        // Only characters with distinct lower and upper forms are bracketed. Digits, '*', '.' and
        // '?' are copied as they are.
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
        else
            out += c;
    }
    return out;
}

// `proposal`: the full path of a file to propose, in its folder with its name
// filled in; empty: the initial folder with an empty name.
std::optional<QString> montre(QFileDialog& dialog, const QString& initialFolder,
                              const QString& proposal)
{
    // The child-view search below and the picture dialog's grid layout exist only in Qt's
    // widget-based dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // AnyFile accepts a typed name of a file that does not exist, for opening as for saving.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (proposal.isEmpty()) {
        dialog.setDirectory(initialFolder.isEmpty() ? QDir::currentPath() : initialFolder);
    } else {
        const QFileInfo file(proposal);
        // A relative proposal resolves against the current folder here.
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
        // Only the name is proposed: a file left selected in the list would
        // win over a name typed afterwards.
        for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
            if (view->selectionModel())
                view->selectionModel()->clearSelection();
    }
    // Cancel, or an accepted dialog with nothing selected, gives nullopt and leaves the current
    // folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    // Later dialogs opened without an initial folder start in this folder.
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return chosen;
}

void prepare(QFileDialog& dialog, const QString& filter)
{
    const QStringList filters = filtresQt(filter);
    // A filter with no description/pattern pair yields no filters, and Qt's default of all files
    // stays in place.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
}

std::optional<QString> ouvre(QWidget* parent, const QString& filter, const QString& initialFolder,
                             const QString& proposal)
{
    QFileDialog dialog(parent, QStringLiteral("Ouvrir"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    prepare(dialog, filter);
    return montre(dialog, initialFolder, proposal);
}

std::optional<QString> enregistre(QWidget* parent, const QString& filter,
                                  const QString& defaultExtension, const QString& initialFolder,
                                  const QString& proposal)
{
    QFileDialog dialog(parent, QStringLiteral("Enregistrer sous"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // No overwrite prompt is shown, so an existing file is replaced without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultExtension);
    prepare(dialog, filter);
    return montre(dialog, initialFolder, proposal);
}

std::optional<QString> ouvreImageProposant(QWidget* parent, const QString& initialFolder,
                                           const QString& proposal)
{
    QFileDialog dialog(parent, QStringLiteral("Ouvrir"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    prepare(dialog, filtreImages());

    // The preview beside the file list: the picture fitted into the box and
    // its size, or "(Aucune)" when the selection is not a readable picture.
    auto* panel = new QWidget(&dialog);
    panel->setObjectName(QStringLiteral("apercu"));
    auto* column = new QVBoxLayout(panel);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("apercuImage"));
    // A fixed box bounds the preview. The scaling below reads its contents rect, which the
    // one-pixel frame shrinks to 158x158.
    picture->setFixedSize(160, 160);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::Box);
    auto* size = new QLabel(panel);
    size->setObjectName(QStringLiteral("apercuTaille"));
    size->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    column->addWidget(size);
    column->addStretch();
    // Qt's widget dialog lays itself out in a grid. The panel takes a new column on the right that
    // spans all rows; with any other layout the panel is not added to it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);

    // Using the panel as context ends the connection when the panel is destroyed with the dialog.
    // picture and size are children of the panel.
    QObject::connect(&dialog, &QFileDialog::currentChanged, panel, [picture, size](const QString& path) {
        QImage image;
        // Folders and empty paths skip loading. A torvane::Error from chargeImage is swallowed,
        // which leaves a null image.
        if (QFileInfo(path).isFile()) {
            try {
                image = chargeImage(path);
            } catch (const torvane::Error&) {
            }
        }
        if (image.isNull()) {
            picture->clear();
            size->setText(QStringLiteral("(Aucune)"));
            return;
        }
        const QSize box = picture->contentsRect().size();
        QPixmap pixmap = QPixmap::fromImage(image);
        // Only larger pictures shrink. For example, 320x200 in the 158x158 box becomes 158x98 with
        // its aspect kept, while a 64x64 icon stays at its own size.
        if (pixmap.width() > box.width() || pixmap.height() > box.height())
            pixmap = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture->setPixmap(pixmap);
        // The caption gives the picture's own size, not the scaled one.
        size->setText(QStringLiteral("(%1x%2)").arg(image.width()).arg(image.height()));
    });
    return montre(dialog, initialFolder, proposal);
}

} // namespace

QStringList filtresQt(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
    // Parts are read in description/pattern pairs, and an odd trailing part is dropped. Example:
    // "Niveaux|*.mzx;*.txt" gives "Niveaux (*.[mM][zZ][xX] *.[tT][xX][tT])".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        // Spaces around each pattern are trimmed, and empty segments from ";;" are skipped.
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << patternSansCasse(p.trimmed());
        // HideNameFilterDetails drops this last bracket from the display.
        out << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

std::optional<QString> ouvreFichier(QWidget* parent, const QString& filter,
                                    const QString& initialFolder)
{
    // The empty proposal makes montre open the initial folder with no name filled in.
    return ouvre(parent, filter, initialFolder, {});
}

std::optional<QString> enregistreFichier(QWidget* parent, const QString& filter,
                                         const QString& defaultExtension,
                                         const QString& initialFolder)
{
    return enregistre(parent, filter, defaultExtension, initialFolder, {});
}

std::optional<QString> ouvreImage(QWidget* parent, const QString& initialFolder)
{
    return ouvreImageProposant(parent, initialFolder, {});
}

std::optional<QString> DialogueFichier::execute(QWidget* parent)
{
    std::optional<QString> chosen;
    switch (mSorte) {
    // mNomFichier is the proposal: empty on the first showing, then the last path chosen.
    case Ouverture: chosen = ouvre(parent, filtre, dossierInitial, mNomFichier); break;
    case Enregistrement:
        chosen = enregistre(parent, filtre, extensionDefaut, dossierInitial, mNomFichier);
        break;
    case Image: chosen = ouvreImageProposant(parent, dossierInitial, mNomFichier); break;
    }
    // montre returns an absolute path, so the next proposal does not depend on the current folder
    // at that time.
    if (chosen)
        mNomFichier = *chosen;
    return chosen;
}

} // namespace widgets
