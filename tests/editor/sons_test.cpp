/*
 * Drives the editor window's five sound rows through real clicks and file dialogs, and checks the
 * stored names, the files in the working folder and the shared player `TestSon`. Each row has a
 * preview button `P`, a remove button `E` and a load button `OS`. The tests treat a preview
 * button's tag 0 as idle with glyph "B1" and tag 1 as playing with glyph "B2". The fixture copies
 * a WAV and an MP3 tone into the working folder. A dialog answer must be registered before the
 * click that opens the modal dialog. Previews that must really sound wait up to a minute for the
 * player's state.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "editor/boutonplat.h"
#include "editor/fichier.h"
#include "fenetre.h"
#include "level/cp1252.h"
#include "support/casename.h"
#include "support/mediamodule.h"
#include "support/modal.h"
#include "support/workdir.h"
#include "widgets/hinthelp.h"
#include "widgets/mediaplayer.h"

namespace editor::test {
namespace {

using widgets::MediaPlayer;

// Answers the next file dialog: types `chemin` and confirms, or cancels
// when `chemin` is empty. Records whether a dialog came and its filter.
struct Reponse {
    // Set only when the next modal is a file dialog. Any other modal leaves it false.
    bool vue = false;
    QStringList filtres;
    // The dialog's folder as it opened, before any answer is given.
    QString dossier;
};

// The record is shared with the handler, so the caller can read it after the modal has been
// answered and closed.
std::shared_ptr<Reponse> repondDialogue(const QString& chemin)
{
    auto r = std::make_shared<Reponse>();
    testsupport::onNextModal([chemin, r](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return;
        r->vue = true;
        r->filtres = dialog->nameFilters();
        r->dossier = dialog->directory().absolutePath();
        if (chemin.isEmpty()) {
            // An empty path means Cancel, so nothing is typed.
            dialog->reject();
            return;
        }
        // Types the path into the dialog's file-name field, then confirms as the OK button would.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chemin);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    return r;
}

QStringList contenu(const QString& dossier)
{
    // Hidden files are included and names are sorted, so two listings of the folder can be
    // compared directly.
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

struct Sons : Fenetre {
    Sons()
    {
        dossier.copyFixture(QStringLiteral("media/tone.wav"));
        dossier.copyFixture(QStringLiteral("media/tone.mp3"));
    }

    // Reads the name stored in the level, not the text shown in the row.
    QByteArray nom(int ligne) { return *n().sons()[ligne]; }
    int etat(int ligne) { return form->P[ligne]->tag(); }
    QString glyphe(int ligne) { return form->P[ligne]->glyph(); }
    // Whether the row is idle with its buttons as its name asks.
    void attendRepos(int ligne, bool nomme)
    {
        SCOPED_TRACE(ligne);
        EXPECT_EQ(etat(ligne), 0);
        EXPECT_EQ(glyphe(ligne), QStringLiteral("B1"));
        // An unnamed row can be neither previewed nor removed, so its `P` and `E` buttons follow
        // the name.
        EXPECT_EQ(form->P[ligne]->isEnabled(), nomme);
        EXPECT_EQ(form->E[ligne]->isEnabled(), nomme);
        // The load button stays usable in every state.
        EXPECT_TRUE(form->OS[ligne]->isEnabled());
    }

    // Through the real button and dialog.
    std::shared_ptr<Reponse> choisit(int ligne, const QString& chemin)
    {
        // The handler is queued before the click, because the click opens the modal dialog and
        // blocks until it closes.
        auto r = repondDialogue(chemin);
        QTest::mouseClick(form->OS[ligne], Qt::LeftButton);
        return r;
    }
    void clic(BoutonPlat* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A row named directly, as a level read would leave it.
    void nomme(int ligne, const char* son)
    {
        *n().sons()[ligne] = son;
        // Refreshes the rows from the level after the name is written directly.
        form->Montresons();
    }
    bool attendJoue()
    {
        // Times out after 60000 ms and then returns false.
        return QTest::qWaitFor([&] { return form->TestSon->playState() == MediaPlayer::Playing; }, 60000);
    }
    bool attendArret()
    {
        return QTest::qWaitFor([&] { return form->TestSon->playState() == MediaPlayer::Stopped; }, 60000);
    }
};

TEST_F(Sons, RowsStartEmptyWithTheirTextsHintsAndDialog)
{
    EXPECT_EQ(form->Psons->title(), QStringLiteral("Environnement sonore"));
    // The group box must keep this exact size.
    EXPECT_EQ(form->Psons->size(), QSize(217, 153));
    const char* const textes[] = {"Ambiance : ", "Pas : ", "Portes : ", "Téléporteurs : ", "Coffres : "};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->LabelsSon[i]->text(), QString::fromUtf8(textes[i]));
        EXPECT_TRUE(form->LabelsSon[i]->alignment() & Qt::AlignRight);
        EXPECT_TRUE(nom(i).isEmpty());
        attendRepos(i, false);
        EXPECT_EQ(form->OS[i]->glyph(), QStringLiteral("CHARGER"));
        EXPECT_EQ(form->E[i]->text(), QStringLiteral("X"));
        EXPECT_EQ(widgets::hint(form->P[i]), QStringLiteral("Cliquez pour écouter le bruitage correspondant."));
        EXPECT_EQ(widgets::hint(form->OS[i]), QStringLiteral("Cliquez pour charger un fichier son."));
        EXPECT_EQ(widgets::hint(form->E[i]), QStringLiteral("Cliquez pour charger un fichier son."));
        // A row without a sound can be neither previewed nor removed.
        clic(form->P[i]);
        // Both clicks on an unnamed row must leave it idle.
        clic(form->E[i]);
        EXPECT_EQ(etat(i), 0);
    }
    EXPECT_TRUE(form->TestSon->URL().isEmpty());
    // The player is placed off-screen, with its right and bottom edges negative.
    EXPECT_LT(form->TestSon->geometry().right(), 0);
    EXPECT_LT(form->TestSon->geometry().bottom(), 0);

    // The shared dialog lists MP3 files and opens in the current folder.
    auto r = choisit(0, {});
    ASSERT_TRUE(r->vue);
    ASSERT_EQ(r->filtres.size(), 1);
    EXPECT_TRUE(r->filtres[0].startsWith(QStringLiteral("Fichiers sons")));
    EXPECT_EQ(QDir(r->dossier), QDir(QDir::currentPath()));
}

TEST_F(Sons, CancelChangesNothing)
{
    nomme(1, "ancien.mp3");
    const QStringList avant = contenu(dossier.path());
    // Row 0 starts empty and row 1 is named, so cancelling is checked from both states.
    for (int ligne : {0, 1}) {
        SCOPED_TRACE(ligne);
        const QByteArray nomAvant = nom(ligne);
        auto r = choisit(ligne, {});
        ASSERT_TRUE(r->vue);
        EXPECT_EQ(nom(ligne), nomAvant);
        attendRepos(ligne, !nomAvant.isEmpty());
    }
    EXPECT_EQ(contenu(dossier.path()), avant);
}

// Where the chosen file lies decides the copy; the bare name is stored
// whatever the file, and the row is ready.
TEST_F(Sons, ChoosingStoresTheBareNameAndCopiesFromElsewhereOnly)
{
    // A folder outside the working one, so that choosing from it forces a copy.
    QTemporaryDir ailleurs;
    ASSERT_TRUE(ailleurs.isValid());
    const QString source = ailleurs.filePath(QStringLiteral("vent.mp3"));
    QFile::copy(testsupport::fixture(QStringLiteral("media/tone.mp3")), source);
    QFile::copy(testsupport::fixture(QStringLiteral("media/tone.mp3")), ailleurs.filePath(QStringLiteral("pas.mp3")));
    QFile::copy(testsupport::fixture(QStringLiteral("media/tone.wav")), ailleurs.filePath(QStringLiteral("bruit.wav")));
    // A file of the same name in the working folder is replaced.
    dossier.write(QStringLiteral("vent.mp3"), "ancien");

    struct Cas {
        const char* etiquette;
        QString chemin;
        QByteArray attendu;
        // Empty when nothing is copied, or when a copy only replaces a file the folder already
        // has.
        QStringList ajoutes; // files the working folder gains
    };
    const std::vector<Cas> cas = {
        {"from the working folder", dossier.file(QStringLiteral("tone.wav")), "tone.wav", {}},
        {"from elsewhere, replacing", source, "vent.mp3", {}},
        {"from elsewhere, new", ailleurs.filePath(QStringLiteral("pas.mp3")), "pas.mp3", {QStringLiteral("pas.mp3")}},
        {"a typed missing name", ailleurs.filePath(QStringLiteral("absent.mp3")), "absent.mp3", {}},
        {"another kind of file", ailleurs.filePath(QStringLiteral("bruit.wav")), "bruit.wav", {QStringLiteral("bruit.wav")}},
    };
    // Case i uses row i, so the five cases fill the five rows.
    for (int i = 0; i < int(cas.size()); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(c.etiquette);
        // The expected listing is the current one plus the files this case adds, sorted like
        // `contenu`.
        QStringList attendus = contenu(dossier.path()) + c.ajoutes;
        attendus.sort();
        choisit(i, c.chemin);
        EXPECT_EQ(nom(i), c.attendu);
        attendRepos(i, true);
        EXPECT_EQ(contenu(dossier.path()), attendus);
    }
    // The replaced file now holds the chosen source's bytes.
    EXPECT_EQ(testsupport::readAll(dossier.file(QStringLiteral("vent.mp3"))),
        testsupport::readAll(source));
    // A file chosen from the working folder keeps its own content.
    EXPECT_EQ(testsupport::readAll(dossier.file(QStringLiteral("tone.wav"))),
        testsupport::readAll(testsupport::fixture(QStringLiteral("media/tone.wav"))));
    EXPECT_EQ(testsupport::readAll(dossier.file(QStringLiteral("pas.mp3"))),
        testsupport::readAll(ailleurs.filePath(QStringLiteral("pas.mp3"))));
}

// The same file in every row; the names go into the file under their keys
// and come back on opening.
TEST_F(Sons, SameFileInEveryRowIsSavedAndReopened)
{
    for (int ligne = 0; ligne < 5; ++ligne)
        choisit(ligne, dossier.file(QStringLiteral("tone.mp3")));
    for (int ligne = 0; ligne < 5; ++ligne) {
        EXPECT_EQ(nom(ligne), "tone.mp3");
        attendRepos(ligne, true);
    }
    const QString chemin = dossier.file(QStringLiteral("sons.mzx"));
    Enregistreniveau(*form, chemin);
    const QByteArray texte = testsupport::readAll(chemin);
    // Each row's name is saved under its own key, in row order SAM, SPA, SPO, STE, SCO.
    for (const char* cle : {"SAM=tone.mp3", "SPA=tone.mp3", "SPO=tone.mp3", "STE=tone.mp3", "SCO=tone.mp3"})
        EXPECT_TRUE(texte.contains(cle)) << cle;

    // Clearing the level empties every row, so the reopen below has to restore the names.
    form->efface_monde();
    for (int ligne = 0; ligne < 5; ++ligne)
        attendRepos(ligne, false);
    Ouvreniveau(*form, chemin);
    for (int ligne = 0; ligne < 5; ++ligne) {
        EXPECT_EQ(nom(ligne), "tone.mp3");
        attendRepos(ligne, true);
    }
}

// A click on a ready row plays its bare name; a click on the playing row
// stops the sound and shows "B1", in every row.
TEST_F(Sons, PreviewStartsAndStopsInEveryRow)
{
    for (int ligne = 0; ligne < 5; ++ligne) {
        SCOPED_TRACE(ligne);
        nomme(ligne, "tone.wav");
        clic(form->P[ligne]);
        EXPECT_EQ(etat(ligne), 1);
        EXPECT_EQ(glyphe(ligne), QStringLiteral("B2"));
        // The player receives the bare name, not a full path.
        EXPECT_EQ(form->TestSon->URL(), QStringLiteral("tone.wav"));
        ASSERT_TRUE(attendJoue());
        clic(form->P[ligne]);
        // Stopping takes effect during the click itself, with no wait.
        EXPECT_EQ(form->TestSon->playState(), MediaPlayer::Stopped);
        attendRepos(ligne, true);
    }
}

TEST_F(Sons, PreviewReachingTheEndOfItsSoundReturnsToIdle)
{
    // Both formats must play to their end.
    for (const char* son : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(son);
        nomme(2, son);
        clic(form->P[2]);
        ASSERT_TRUE(attendJoue());
        EXPECT_EQ(glyphe(2), QStringLiteral("B2"));
        // The row returns to idle by itself once the sound ends.
        ASSERT_TRUE(QTest::qWaitFor([&] { return etat(2) == 0; }, 60000));
        attendRepos(2, true);
    }
}

// Another row's preview is stopped, and shows "B1", before the new name is
// given to the player.
TEST_F(Sons, StartingAPreviewStopsTheOneThatPlays)
{
    nomme(0, "tone.wav");
    nomme(3, "tone.mp3");
    clic(form->P[0]);
    ASSERT_TRUE(attendJoue());

    struct Rapport {
        int etat;
        QString url;
        int ligne0;
    };
    std::vector<Rapport> rapports;
    // Records every state report from the player, together with its URL at that moment.
    QObject::connect(form->TestSon, &MediaPlayer::playStateChange, form.get(),
        [&](int e) { rapports.push_back({e, form->TestSon->URL(), etat(0)}); });
    clic(form->P[3]);
    ASSERT_FALSE(rapports.empty());
    // The first report is a stop that still carries the old URL, so the old preview ends before
    // the new name reaches the player.
    EXPECT_EQ(rapports[0].etat, MediaPlayer::Stopped);
    EXPECT_EQ(rapports[0].url, QStringLiteral("tone.wav"));
    attendRepos(0, true);
    EXPECT_EQ(etat(3), 1);
    EXPECT_EQ(glyphe(3), QStringLiteral("B2"));
    EXPECT_EQ(form->TestSon->URL(), QStringLiteral("tone.mp3"));
    ASSERT_TRUE(attendJoue());
    EXPECT_EQ(etat(3), 1);
}

TEST_F(Sons, ChoosingForThePlayingRowKeepsItsPreview)
{
    nomme(0, "tone.wav");
    clic(form->P[0]);
    ASSERT_TRUE(attendJoue());
    // Loading a new file for the row that plays changes the stored name only. The player keeps the
    // old URL and keeps sounding.
    choisit(0, dossier.file(QStringLiteral("tone.mp3")));
    EXPECT_EQ(nom(0), "tone.mp3");
    EXPECT_EQ(etat(0), 1);
    EXPECT_EQ(glyphe(0), QStringLiteral("B2"));
    EXPECT_EQ(form->TestSon->URL(), QStringLiteral("tone.wav"));
    EXPECT_EQ(form->TestSon->playState(), MediaPlayer::Playing);
    clic(form->P[0]);
    EXPECT_EQ(form->TestSon->playState(), MediaPlayer::Stopped);
    attendRepos(0, true);
}

TEST_F(Sons, RemovingStopsTheSoundWhicheverRowPlays)
{
    struct Cas {
        const char* etiquette;
        int retiree;
    };
    // Row 0 always plays. The removed row is either row 0 or the idle row 1.
    for (const Cas& c : {Cas{"the playing row", 0}, Cas{"another row", 1}}) {
        SCOPED_TRACE(c.etiquette);
        nomme(0, "tone.wav");
        *n().sons()[1] = "tone.mp3";
        form->Montresons();
        clic(form->P[0]);
        ASSERT_TRUE(attendJoue());
        // Removing either row stops the player.
        clic(form->E[c.retiree]);
        EXPECT_EQ(form->TestSon->playState(), MediaPlayer::Stopped);
        EXPECT_TRUE(nom(c.retiree).isEmpty());
        attendRepos(c.retiree, false);
        // The other row turns idle on the stop report.
        const int autre = 1 - c.retiree;
        // Gives the player's stop report time to arrive before the other row is checked.
        QTest::qWait(50);
        attendRepos(autre, true);
    }
}

// A name the player cannot play leaves its row playing until clicked.
TEST_F(Sons, UnplayableSoundStaysPlayingUntilClicked)
{
    // The file is not in the working folder, so the player never reports playing.
    nomme(4, "absent.mp3");
    clic(form->P[4]);
    // After 200 ms the row still shows its playing state, because no report returned it to idle.
    QTest::qWait(200);
    EXPECT_EQ(etat(4), 1);
    EXPECT_EQ(glyphe(4), QStringLiteral("B2"));
    clic(form->P[4]);
    attendRepos(4, true);
}

// Without a media module the first preview says so once; stopping,
// previewing again and removing say nothing.
struct SonsSansModule : Sons, ::testing::WithParamInterface<testsupport::NoModule> {};

TEST_P(SonsSansModule, OnlyTheFirstPreviewSaysThatNoModuleLoads)
{
    // The media module is withheld in the way given by the parameter, for this whole test.
    testsupport::WithoutMediaModule sans(GetParam());
    nomme(0, "tone.wav");
    nomme(1, "tone.mp3");
    testsupport::MessageBoxes messages;
    clic(form->P[0]);
    // The first preview shows exactly one message box.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("aucun module multimédia")))
        << messages.texts()[0].toStdString();
    // The steps before the play stand: the row shows it plays.
    EXPECT_EQ(etat(0), 1);
    clic(form->P[0]);
    attendRepos(0, true);
    clic(form->P[1]);
    EXPECT_EQ(etat(1), 1);
    clic(form->P[0]);
    // Starting row 0 turns row 1 idle, and the second start of a preview shows no further message.
    EXPECT_EQ(etat(0), 1);
    attendRepos(1, true);
    clic(form->E[1]);
    clic(form->E[0]);
    attendRepos(0, false);
    attendRepos(1, false);
    EXPECT_EQ(form->TestSon->playState(), MediaPlayer::Stopped);
    // The same single message, after all the stops, previews and removals.
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
}

// Each case is named from its label through `caseName`.
INSTANTIATE_TEST_SUITE_P(Modules, SonsSansModule, ::testing::ValuesIn(testsupport::noModuleCases),
                         [](const auto& info) { return testsupport::caseName(testsupport::label(info.param)); });

// New and Open replace the level during a preview: every row shows "B1",
// and the player's later stopped report changes nothing.
TEST_F(Sons, NewOrOpenDuringAPreviewLeavesEveryRowIdle)
{
    // A level naming two sounds, written by the editor itself.
    const QString fichier = dossier.file(QStringLiteral("ouvert.mzx"));
    nomme(2, "tone.mp3");
    // A name with no file in the folder: only the name is saved.
    nomme(4, "porte.mp3");
    Enregistreniveau(*form, fichier);

    struct Cas {
        const char* etiquette;
        bool ouvre;
        bool arretAvant; // Arretesons before or after the level is replaced
        std::array<bool, 5> nommes;
    };
    // Each of New and Open, with the stop called before or after the level is replaced. After Open
    // only rows 2 and 4 are named.
    const Cas cas[] = {
        {"New, then Arretesons", false, false, {false, false, false, false, false}},
        {"Arretesons, then New", false, true, {false, false, false, false, false}},
        {"Open, then Arretesons", true, false, {false, false, true, false, true}},
        {"Arretesons, then Open", true, true, {false, false, true, false, true}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.etiquette);
        // Row 0 is renamed on every pass, since each replacement of the level clears it.
        nomme(0, "tone.wav");
        clic(form->P[0]);
        ASSERT_TRUE(attendJoue());
        const auto remplace = [&] {
            if (c.ouvre)
                Ouvreniveau(*form, fichier);
            else
                form->efface_monde();
        };
        if (c.arretAvant)
            form->Arretesons();
        remplace();
        if (!c.arretAvant)
            form->Arretesons();
        // The rows are checked once right after the replacement, and again below after the
        // player's stop report has arrived.
        for (int ligne = 0; ligne < 5; ++ligne)
            attendRepos(ligne, c.nommes[ligne]);
        ASSERT_TRUE(attendArret());
        // Leaves time for any late state report to be handled.
        QTest::qWait(50);
        for (int ligne = 0; ligne < 5; ++ligne)
            attendRepos(ligne, c.nommes[ligne]);
    }
}

} // namespace
} // namespace editor::test
