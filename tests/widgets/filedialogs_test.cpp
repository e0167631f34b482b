/*
 * Exercises the file dialog helpers by answering each dialog from a modal hook. The hook finds the
 * QFileDialog and reads what it offers. It then types a name into the dialog's fileNameEdit field
 * and accepts, or rejects to cancel. The cases check several behaviours. Filter strings become Qt
 * name filters with case-free patterns. A confirmed choice moves the current folder to the chosen
 * file's folder, while a cancel leaves it. Saving adds the default extension. The picture dialog
 * previews the selection, and a kept DialogueFichier proposes its last choice. Every case makes a
 * WorkDir, so the current folder starts as a fresh temporary one.
 */
#include <gtest/gtest.h>

#include "support/modal.h"
#include "support/workdir.h"
#include "widgets/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testsupport::onNextModal;
using testsupport::WorkDir;

namespace {

// Types `name` into the next file dialog and confirms it (or cancels when
// `name` is empty).
void answerNextDialog(const QString& name, QStringList* filters = nullptr)
{
    // name and the filters pointer are captured by value, so the list it points to must outlive
    // the dialog's appearance.
    onNextModal([name, filters](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // Not a file dialog: left unanswered.
        if (!dialog)
            return;
        if (filters)
            *filters = dialog->nameFilters();
        if (name.isEmpty()) {
            // An empty name cancels, which the helpers report as no result.
            dialog->reject();
            return;
        }
        // The name goes straight into the dialog's own name field, found by object name, as if
        // typed.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        // accept is invoked through the meta-object, so the dialog handles the typed name as it
        // would a confirmed one.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

QString canonical(const QString& path)
{
    // Canonical paths resolve links and '..', so a temporary folder reached through a link still
    // compares equal; a path that does not exist gives an empty string.
    return QFileInfo(path).canonicalFilePath();
}

// What the next file dialog proposed when it opened: its folder and the
// text of its name field.
struct Proposal {
    QString folder;
    QString name;
};

// The answer that confirms what the dialog proposes, with Return.
const QString withReturn = QStringLiteral("\n");

// Notes the proposal of the next file dialog, then types `name` and confirms
// (or presses Return for `withReturn`, or cancels for an empty name).
void answerAndNote(Proposal* seen, const QString& name)
{
    onNextModal([seen, name](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return;
        // The proposal is read before any answer changes the field.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        *seen = {canonical(dialog->directory().absolutePath()), edit->text()};
        if (name.isEmpty())
            dialog->reject();
        else if (name == withReturn) {
            // Return confirms whatever the field already holds, as a user accepting the proposal
            // would.
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog->isVisible()) // nothing to confirm: no hang
                dialog->reject();
        } else {
            edit->setText(name);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}

} // namespace

TEST(FileDialogs, FiltersBecomeQtsWithCaseFreePatterns)
{
    // A display|pattern pair becomes one Qt filter: the display text, then the patterns in
    // parentheses with each letter written as a bracket of both cases, so "mzx" becomes
    // "[mM][zZ][xX]". Several ';'-separated patterns join with spaces, and digits and '*' are kept
    // as they are.
    EXPECT_EQ(widgets::filtresQt(QStringLiteral("Fichiers labyrinthes (*.mzx)|*.mzx")),
              QStringList{QStringLiteral("Fichiers labyrinthes (*.mzx) (*.[mM][zZ][xX])")});
    EXPECT_EQ(widgets::filtresQt(QStringLiteral("Sons|*.wav;*.mp3|Tout|*.*")),
              (QStringList{QStringLiteral("Sons (*.[wW][aA][vV] *.[mM][pP]3)"), QStringLiteral("Tout (*.*)")}));
    // An empty filter string gives no filters.
    EXPECT_TRUE(widgets::filtresQt(QString()).isEmpty());

    // The patterns match names as the platform does, whatever their case.
    WorkDir dir;
    // The last name ends in ".bak", so a match must cover the whole name.
    for (const char* name : {"monde_1.mzx", "MONDE_2.MZX", "notes.txt", "monde.mzx.bak"})
        dir.write(QLatin1StringView(name), "x");
    // Keeps the text after the first '(' minus the closing ')', leaving the bare pattern
    // "*.[mM][zZ][xX]".
    const QString pattern = widgets::filtresQt(QStringLiteral("L|*.mzx")).first().section(u'(', 1).chopped(1);
    // Sorted by name, the upper-case file comes first.
    EXPECT_EQ(QDir(dir.path()).entryList({pattern}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("MONDE_2.MZX"), QStringLiteral("monde_1.mzx")}));
}

TEST(FileDialogs, ConfirmedOpenMovesTheCurrentFolderToTheChosenFile)
{
    WorkDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("niveaux"));
    dir.write(QStringLiteral("niveaux/monde_1.mzx"), "TITRE=x\r\n");
    QStringList filters;
    // The hook fills filters with what the dialog offered.
    answerNextDialog(QStringLiteral("monde_1.mzx"), &filters);
    const auto chosen = widgets::ouvreFichier(nullptr, QStringLiteral("Fichiers labyrinthes|*.mzx"),
                                              dir.file(QStringLiteral("niveaux")));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(canonical(*chosen), canonical(dir.file(QStringLiteral("niveaux/monde_1.mzx"))));
    // A confirmed open makes the chosen file's folder the current folder.
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(dir.file(QStringLiteral("niveaux"))));
    // The display text carried no pattern of its own, so only the converted one follows it.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Fichiers labyrinthes (*.[mM][zZ][xX])")});
}

TEST(FileDialogs, OpenAcceptsANameThatDoesNotExistAndStartsInTheCurrentFolder)
{
    WorkDir dir;
    answerNextDialog(QStringLiteral("nouveau.mp3"));
    // No start folder is given, so the dialog opens in the current folder, here the WorkDir, and
    // it accepts a name that does not exist.
    const auto chosen = widgets::ouvreFichier(nullptr, QStringLiteral("Fichiers sons (*.mp3)|*.mp3"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("nouveau.mp3"));
    EXPECT_EQ(canonical(QFileInfo(*chosen).absolutePath()), canonical(dir.path()));
}

TEST(FileDialogs, SaveAddsTheDefaultExtensionToANameWithoutOne)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"essai", "essai.mzx"},
        {"essai.mzx", "essai.mzx"},
        {"essai.txt", "essai.txt"},
    };
    for (const auto& c : cases) {
        WorkDir dir;
        dir.write(QStringLiteral("essai.mzx"), "old"); // replaced without asking
        answerNextDialog(QLatin1StringView(c.typed));
        // The default extension is given without a dot and added only to a name that has none, so
        // "essai.txt" keeps its own.
        const auto chosen = widgets::enregistreFichier(
            nullptr, QStringLiteral("Fichiers labyrinthes (*.mzx)|*.mzx"), QStringLiteral("mzx"), dir.path());
        ASSERT_TRUE(chosen) << c.typed;
        EXPECT_EQ(QFileInfo(*chosen).fileName().toStdString(), c.saved);
    }
}

TEST(FileDialogs, CancelReturnsNothingAndLeavesTheCurrentFolder)
{
    WorkDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("ailleurs"));
    // The current folder before any dialog; each cancelled call must leave it so.
    const QString before = QDir::currentPath();
    answerNextDialog(QString());
    // A cancelled open returns nothing, as do the cancelled save and picture calls below.
    EXPECT_FALSE(widgets::ouvreFichier(nullptr, QStringLiteral("L|*.mzx"), dir.file(QStringLiteral("ailleurs"))));
    answerNextDialog(QString());
    EXPECT_FALSE(widgets::enregistreFichier(nullptr, QStringLiteral("L|*.mzx"), QStringLiteral("mzx"),
                                            dir.file(QStringLiteral("ailleurs"))));
    answerNextDialog(QString());
    // ouvreImage takes its start folder as its second argument.
    EXPECT_FALSE(widgets::ouvreImage(nullptr, dir.file(QStringLiteral("ailleurs"))));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(FileDialogs, PictureDialogPreviewsTheSelectedPicture)
{
    WorkDir dir;
    // A real picture next to a file with a picture extension but no picture in it.
    dir.copyFixture(QStringLiteral("widgets/rgb.bmp"));
    dir.write(QStringLiteral("faux.jpg"), "pas une image");
    QString sizeForPicture, sizeForBadFile;
    bool hadPixmap = false;
    QStringList filters;
    onNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return;
        filters = dialog->nameFilters();
        // The preview labels are found by object name inside the dialog.
        auto* size = dialog->findChild<QLabel*>(QStringLiteral("apercuTaille"));
        auto* picture = dialog->findChild<QLabel*>(QStringLiteral("apercuImage"));
        // currentChanged is emitted by hand, driving the preview without selecting anything in the
        // view.
        Q_EMIT dialog->currentChanged(dir.file(QStringLiteral("rgb.bmp")));
        sizeForPicture = size->text();
        hadPixmap = !picture->pixmap().isNull();
        // A file that does not load as a picture shows the no-picture text.
        Q_EMIT dialog->currentChanged(dir.file(QStringLiteral("faux.jpg")));
        sizeForBadFile = size->text();
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("rgb.bmp"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen = widgets::ouvreImage(nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("rgb.bmp"));
    // The fixture's size appears as width x height in parentheses.
    EXPECT_EQ(sizeForPicture, QStringLiteral("(3x2)"));
    EXPECT_TRUE(hadPixmap);
    EXPECT_EQ(sizeForBadFile, QStringLiteral("(Aucune)"));
    // Eight filters: the first gathers every picture extension, the second holds JPEG alone.
    ASSERT_EQ(filters.size(), 8);
    EXPECT_TRUE(filters.first().startsWith(QStringLiteral("All (*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf)")));
    EXPECT_TRUE(filters.at(1).startsWith(QStringLiteral("JPEG Image File (*.jpg)")));
}

// A dialog kept for the run proposes, from its second showing on, the file
// last chosen in it, in that file's folder: Return then chooses it again.
TEST(FileDialogs, KeptDialogProposesTheFileLastChosenInIt)
{
    using widgets::DialogueFichier;
    // The same sequence runs for each kind of dialog: open, save and picture.
    for (const DialogueFichier::Sorte sorte :
         {DialogueFichier::Ouverture, DialogueFichier::Enregistrement, DialogueFichier::Image}) {
        SCOPED_TRACE(int(sorte));
        WorkDir dir;
        for (const char* folder : {"depart", "niveaux", "ailleurs"})
            QDir(dir.path()).mkdir(QLatin1StringView(folder));
        dir.copyFixture(QStringLiteral("widgets/rgb.bmp"), QStringLiteral("niveaux/rgb.bmp"));
        // Kept across several execute calls, so the later showings test its memory of the last
        // choice.
        DialogueFichier dialog(sorte);
        dialog.filtre = QStringLiteral("Bitmap (*.bmp)|*.bmp");
        dialog.extensionDefaut = QStringLiteral("bmp");
        dialog.dossierInitial = dir.file(QStringLiteral("depart"));
        const QString chosen = canonical(dir.file(QStringLiteral("niveaux/rgb.bmp")));

        // First showing: the initial folder, no name.
        Proposal seen;
        // The answer is a full path into another folder than the initial one.
        answerAndNote(&seen, dir.file(QStringLiteral("niveaux/rgb.bmp")));
        auto result = dialog.execute(nullptr);
        ASSERT_TRUE(result);
        EXPECT_EQ(seen.folder, canonical(dir.file(QStringLiteral("depart"))));
        EXPECT_EQ(seen.name, QString());
        EXPECT_EQ(canonical(*result), chosen);
        EXPECT_EQ(canonical(dialog.nomFichier()), chosen);

        // Later showings: the file chosen, wherever the current folder is.
        QDir::setCurrent(dir.file(QStringLiteral("ailleurs")));
        // Return accepts the proposal unchanged, so the result shows the proposal named the whole
        // file.
        answerAndNote(&seen, withReturn);
        result = dialog.execute(nullptr);
        ASSERT_TRUE(result);
        EXPECT_EQ(seen.folder, canonical(dir.file(QStringLiteral("niveaux"))));
        EXPECT_EQ(seen.name, QStringLiteral("rgb.bmp"));
        EXPECT_EQ(canonical(*result), chosen);
        // Choosing the same file again still moves the current folder to that file's folder.
        EXPECT_EQ(canonical(QDir::currentPath()), canonical(dir.file(QStringLiteral("niveaux"))));

        // A cancelled showing changes nothing: neither the memory nor the
        // current folder.
        QDir::setCurrent(dir.file(QStringLiteral("ailleurs")));
        answerAndNote(&seen, QString());
        EXPECT_FALSE(dialog.execute(nullptr));
        EXPECT_EQ(canonical(dialog.nomFichier()), chosen);
        EXPECT_EQ(canonical(QDir::currentPath()), canonical(dir.file(QStringLiteral("ailleurs"))));
        answerAndNote(&seen, QString());
        EXPECT_FALSE(dialog.execute(nullptr));
        // After a cancel, the next showing still proposes the remembered file.
        EXPECT_EQ(seen.folder, canonical(dir.file(QStringLiteral("niveaux"))));
        EXPECT_EQ(seen.name, QStringLiteral("rgb.bmp"));

        // Another dialog has a memory of its own; without an initial folder
        // it opens in the current one.
        DialogueFichier other(sorte);
        // A new dialog without dossierInitial opens in the current folder, which the cancels above
        // left at "ailleurs".
        answerAndNote(&seen, QString());
        EXPECT_FALSE(other.execute(nullptr));
        EXPECT_EQ(seen.folder, canonical(dir.file(QStringLiteral("ailleurs"))));
        EXPECT_EQ(seen.name, QString());
        // nomFichier stays empty until a showing is confirmed.
        EXPECT_TRUE(other.nomFichier().isEmpty());
    }
}

// The save dialog proposes a file that does not exist yet as typed, with the
// default extension it was given, and replaces it without asking afterwards.
TEST(FileDialogs, KeptSaveDialogProposesTheNameItSavedUnder)
{
    WorkDir dir;
    widgets::DialogueFichier dialog(widgets::DialogueFichier::Enregistrement);
    dialog.filtre = QStringLiteral("Fichiers labyrinthes (*.mzx)|*.mzx");
    dialog.extensionDefaut = QStringLiteral("mzx");
    Proposal seen;
    // The first answer has no extension, so the saved name gains "mzx".
    answerAndNote(&seen, QStringLiteral("essai"));
    ASSERT_TRUE(dialog.execute(nullptr));
    // Made after the first showing, so both later showings propose a file that already exists.
    dir.write(QStringLiteral("essai.mzx"), "old");
    for (int showing = 0; showing < 2; ++showing) {
        answerAndNote(&seen, withReturn);
        const auto result = dialog.execute(nullptr);
        ASSERT_TRUE(result);
        // The proposal carries the extension added at the first showing.
        EXPECT_EQ(seen.name, QStringLiteral("essai.mzx"));
        EXPECT_EQ(canonical(*result), canonical(dir.file(QStringLiteral("essai.mzx"))));
    }
}
