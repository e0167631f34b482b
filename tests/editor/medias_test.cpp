/*
 * GoogleTest checks of the editor's texture previews and of the picture and media choosers of the
 * selected room, driven through the real window and its file dialogs. The Medias fixture's choisit
 * arms a handler for the next modal window, clicks a control, types a path into the file dialog
 * and confirms or cancels it, recording into a shared Vu what the dialog showed and any error box
 * that follows. selectionne gives a room its names and middle-clicks it so the panel loads them,
 * then clears modifie, so each test sees whether the choice itself marks the level changed. The
 * tests then compare the level's names, the files in the working folder and the previews, repeat
 * the media cases in a suite with the media module missing, and check textureDe on exact names.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include <sys/stat.h>

#include "editor/boutonplat.h"
#include "editor/medias.h"
#include "editor/tform1.h"
#include "editor/vignette.h"
#include "dialogues.h"
#include "fenetre.h"
#include "support/casename.h"
#include "support/mediamodule.h"
#include "support/modal.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "widgets/application.h"
#include "widgets/hinthelp.h"
#include "widgets/mediaplayer.h"

namespace editor {
namespace {

using testsupport::fixture;
using testsupport::readAll;

// Inode of the file at chemin, or 0 when stat fails; an equal number before and after a choice
// shows the file was not removed and written anew.
ino_t inode(const QString& chemin)
{
    struct stat s {};
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? s.st_ino : 0;
}

// What the dialogs of one choice showed.
struct Vu {
    // Set only when the next modal window is a QFileDialog, so a click that opens no dialog leaves
    // it false.
    bool dialogue = false;
    // Absolute path of the folder the dialog opened in, before any name is typed.
    QString dossier;
    QStringList filtres;
    QString erreur; // the error box's text, when one was expected
};

// The editor with a folder "ailleurs" outside its working folder.
struct Medias : test::Fenetre {
    // A subfolder of dossier: a file chosen in it is not directly in the working folder, so the
    // editor has to copy it in.
    Medias() { QDir(dossier.path()).mkpath(QStringLiteral("ailleurs")); }

    // With an empty nom this names the folder itself, which the tests compare with the dialog's
    // folder.
    QString ailleurs(const QString& nom) const { return dossier.file(QStringLiteral("ailleurs/") + nom); }
    // Plain concatenation, so it relies on repertoire ending with one separator, as
    // Repertoiretravail is tested to give.
    QString travail(const QString& nom) const { return n().repertoire + nom; }
    QString fixtureAilleurs(const QString& relatif, const QString& nom) const
    {
        // QFile::copy never overwrites an existing file; its result is not read here, and the
        // destination path is returned either way.
        QFile::copy(fixture(relatif), ailleurs(nom));
        return ailleurs(nom);
    }
    Niveau& n() const { return form->niveau(); }

    // Clicks `controle`, types `nom` into the file dialog it opens and
    // confirms it (cancels when `nom` is empty); answers the error box that
    // follows when one is expected.
    Vu choisit(QWidget* controle, const QString& nom, bool erreur = false)
    {
        // Held by a shared_ptr so the handler can write into the same Vu that is returned below,
        // and still owns it if it runs after this function returns or never runs.
        auto vu = std::make_shared<Vu>();
        // Any modal window other than a file dialog is left alone, and vu.dialogue then stays
        // false.
        testsupport::onNextModal([vu, nom, erreur](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d)
                return;
            vu->dialogue = true;
            vu->dossier = d->directory().absolutePath();
            vu->filtres = d->nameFilters();
            // An empty nom cancels, which is how CancelledDialogsChangeNothing exercises every
            // chooser.
            if (nom.isEmpty()) {
                d->reject();
                return;
            }
            // The error box opens only after the file dialog closes, so its handler has to be
            // armed here, before the dialog is accepted.
            if (erreur) {
                testsupport::onNextModal([vu](QWidget* w) {
                    if (auto* box = qobject_cast<QMessageBox*>(w)) {
                        // The text is kept so that tests can check its start, since the rest of
                        // the message may vary.
                        vu->erreur = box->text();
                        box->accept();
                    }
                });
            }
            // The full path goes into the dialog's name field, found by its object name, just as a
            // user would type it.
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(nom);
            QMetaObject::invokeMethod(d, "accept");
        });
        // The dialog and any error box run during this click, so vu holds their results once it
        // returns.
        QTest::mouseClick(controle, Qt::LeftButton);
        return *vu;
    }

    // Selects room `slot` with its own picture and media names.
    void selectionne(int slot, const QByteArray& image = {}, const QByteArray& media = {})
    {
        // The names are written straight into the record; the middle click then loads them into
        // the panel and into image_courante and media_courant.
        n().salles[slot].image = image;
        n().salles[slot].media = media;
        clic(salle(slot), Qt::MiddleButton);
        // Cleared after the selection, so a later check of modifie reflects only what follows.
        n().modifie = false;
    }
};

// Pairs a preview's object name with the Niveau member it sets, as a pointer to member, so one
// loop covers all three textures.
struct Texture {
    const char* apercu;
    QByteArray Niveau::*nom;
};
// Walls come first: in TextureFromElsewhereIsCopiedAndNamed, only the first chooser used is
// expected to open in the working folder.
const Texture textures[] = {
    {"TM", &Niveau::texture_murs}, {"TS", &Niveau::texture_sol}, {"TP", &Niveau::texture_plafond}};

// Returns null when no child has that object name.
Vignette* apercu(TForm1& f, const char* nom)
{
    return f.findChild<Vignette*>(QString::fromLatin1(nom));
}

TEST_F(Medias, TexturesGroupAndTabControls)
{
    // Each preview: its place in Ptextures, stretching, hand cursor and hint text.
    for (const auto& [nom, place, aide] :
         {std::tuple{"TM", QRect(9, 49, 40, 200), "Cliquez pour changer la texture des murs."},
          std::tuple{"TS", QRect(57, 48, 80, 80), "Cliquez pour changer la texture du sol."},
          std::tuple{"TP", QRect(57, 168, 80, 80), "Cliquez pour changer la texture du plafond."}}) {
        Vignette* v = apercu(*form, nom);
        ASSERT_TRUE(v) << nom;
        EXPECT_EQ(v->parentWidget(), static_cast<QWidget*>(form->Ptextures));
        EXPECT_EQ(v->geometry(), place);
        EXPECT_TRUE(v->stretch());
        EXPECT_EQ(v->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(widgets::hint(v), QString::fromUtf8(aide));
    }
    // The size labels next to the previews: 80x400 for walls, 200x200 for the floor and the
    // ceiling.
    EXPECT_EQ(form->Label4->text(), QStringLiteral("80x400"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("200x200"));
    EXPECT_EQ(form->Label6->text(), QStringLiteral("200x200"));

    EXPECT_EQ(form->Image_epreuve->geometry(), QRect(8, 24, 320, 240));
    // The room picture stays hidden until a room with a picture is selected.
    EXPECT_FALSE(form->Image_epreuve->isVisible());
    EXPECT_EQ(form->WMP2->geometry(), QRect(8, 8, 310, 280));
    EXPECT_TRUE(form->WMP2->controlsEnabled());
    // Both remove buttons have the same text and place.
    for (BoutonPlat* x : {form->SpeedButton5, form->SpeedButton7}) {
        EXPECT_EQ(x->text(), QStringLiteral("X"));
        EXPECT_EQ(x->geometry(), QRect(332, 32, 25, 25));
    }
    EXPECT_EQ(form->OpenI->glyph(), form->OpenV->glyph());
    EXPECT_EQ(form->OpenV->cursor().shape(), Qt::ArrowCursor);
}

// Each preview opens the bitmap dialog (first in the working folder, then
// where the last texture was chosen) and sets only its own texture; a file
// from elsewhere is copied in, over a file of the same name, without a
// question.
TEST_F(Medias, TextureFromElsewhereIsCopiedAndNamed)
{
    for (const Texture& t : textures) {
        SCOPED_TRACE(t.apercu);
        const QString nom = QStringLiteral("nouvelle_%1.bmp").arg(QLatin1String(t.apercu));
        dossier.write(nom, "ancien");
        const QString source = fixtureAilleurs(QStringLiteral("widgets/rgb.bmp"), nom);
        const Niveau avant = n();

        const Vu vu = choisit(apercu(*form, t.apercu), source);
        ASSERT_TRUE(vu.dialogue);
        // First round: the working folder; later rounds: ailleurs, where the previous texture was
        // chosen. canonicalPath makes both spellings comparable.
        const QString attendu = &t == &textures[0] ? dossier.path() : ailleurs(QString());
        EXPECT_EQ(QDir(vu.dossier).canonicalPath(), QDir(attendu).canonicalPath());
        ASSERT_EQ(vu.filtres.size(), 1);
        EXPECT_TRUE(vu.filtres[0].startsWith(QStringLiteral("Bitmap (*.bmp)"))) << vu.filtres[0].toStdString();
        EXPECT_EQ(readAll(travail(nom)), readAll(source));
        // Only the file name is stored, as Latin-1 bytes.
        EXPECT_EQ(n().*t.nom, nom.toLatin1());
        // The fixture is 3 by 2 pixels, so this size shows the preview now holds the new picture.
        EXPECT_EQ(apercu(*form, t.apercu)->picture().size(), QSize(3, 2));
        for (const Texture& autre : textures) {
            if (&autre != &t) {
                EXPECT_EQ(n().*autre.nom, avant.*autre.nom);
            }
        }
        // Choosing a texture does not set modifie.
        EXPECT_FALSE(n().modifie);
        // Each round starts from the same current folder of the process.
        QDir::setCurrent(dossier.path());
    }
}

// Picked in the working folder, through another spelling of its path.
TEST_F(Medias, TextureOfTheWorkingFolderIsNamedNotCopied)
{
    // Reached through ailleurs/.., this path resolves to the working folder's own plafond.bmp.
    const QString chemin = dossier.file(QStringLiteral("ailleurs/../plafond.bmp"));
    const ino_t avant = inode(travail(QStringLiteral("plafond.bmp")));
    choisit(form->TM, chemin);
    EXPECT_EQ(n().texture_murs, QByteArray("plafond.bmp"));
    EXPECT_EQ(form->TM->picture().size(), QSize(4, 4));
    // The same inode shows the file was neither copied over nor recreated.
    EXPECT_EQ(inode(travail(QStringLiteral("plafond.bmp"))), avant); // not rewritten
    // Still three files, so no copy was added under any name.
    EXPECT_EQ(QDir(n().repertoire).entryList(QDir::Files).size(), 3);
}

// A picture that cannot be loaded: the error box, then names and preview as
// they were; the copy made stays.
TEST_F(Medias, TextureThatCannotBeLoadedChangesNothing)
{
    // A valid BMP with no extension: it is copied in, then loading fails on the extension.
    const QString sansExtension = ailleurs(QStringLiteral("texture"));
    QFile::copy(fixture(QStringLiteral("widgets/rgb.bmp")), sansExtension);
    // copie says whether a copy should be left in the working folder: yes for the file without
    // extension, no for the missing one.
    const struct {
        const char* cas;
        QString chemin;
        QString erreur;
        bool copie;
    } cas[] = {
        {"no extension", sansExtension, QStringLiteral("Unknown picture file extension (.)"), true},
        {"missing file", ailleurs(QStringLiteral("absente.bmp")), QStringLiteral("Cannot open file"), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        for (const Texture& t : textures) {
            Vignette* v = apercu(*form, t.apercu);
            // An unchanged cacheKey means the preview still holds the same pixmap data.
            const qint64 image = v->picture().cacheKey();
            const QByteArray nom = n().*t.nom;
            // true arms the handler that reads and accepts the error box.
            const Vu vu = choisit(v, c.chemin, true);
            EXPECT_TRUE(vu.erreur.startsWith(c.erreur)) << vu.erreur.toStdString();
            EXPECT_EQ(n().*t.nom, nom);
            EXPECT_EQ(v->picture().cacheKey(), image);
            // Whether the copy exists is checked per case, after each texture, for the chosen
            // file's name.
            EXPECT_EQ(QFileInfo::exists(travail(QFileInfo(c.chemin).fileName())), c.copie);
            EXPECT_FALSE(n().modifie);
        }
    }
}

TEST_F(Medias, CancelledDialogsChangeNothing)
{
    dossier.copyFixture(QStringLiteral("widgets/rgb.bmp"), QStringLiteral("salle.bmp"));
    selectionne(7, "salle.bmp", "salle.wav");
    // All five choosers are opened and cancelled; each must still have shown a dialog.
    for (QWidget* controle : std::initializer_list<QWidget*>{form->TM, form->TS, form->TP, form->OpenI, form->OpenV}) {
        const Vu vu = choisit(controle, QString());
        EXPECT_TRUE(vu.dialogue) << controle->objectName().toStdString();
    }
    // Briques.bmp is the default wall texture set by Texturesdefaut.
    EXPECT_EQ(n().texture_murs, QByteArray("Briques.bmp"));
    EXPECT_EQ(n().salles[7].image, QByteArray("salle.bmp"));
    EXPECT_EQ(n().salles[7].media, QByteArray("salle.wav"));
    EXPECT_EQ(n().image_courante, QByteArray("salle.bmp"));
    EXPECT_EQ(n().media_courant, QByteArray("salle.wav"));
    EXPECT_EQ(QDir(n().repertoire).entryList(QDir::Files).size(), 4);
}

TEST_F(Medias, PictureOfTheSelectedRoom)
{
    // Room 12 has no picture or media before the choice.
    selectionne(12);
    const QString source = fixtureAilleurs(QStringLiteral("widgets/rgb.jpg"), QStringLiteral("photo.jpg"));
    const Vu vu = choisit(form->OpenI, source);
    // The picture dialog: every format of the picture loader, "All" first.
    const QStringList attendus{
        QStringLiteral("All (*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf)"), QStringLiteral("JPEG Image File (*.jpg)"),
        QStringLiteral("JPEG Image File (*.jpeg)"), QStringLiteral("GIF Image (*.gif)"), QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Icons (*.ico)"), QStringLiteral("Enhanced Metafiles (*.emf)"), QStringLiteral("Metafiles (*.wmf)")};
    ASSERT_EQ(vu.filtres.size(), attendus.size());
    for (qsizetype i = 0; i < attendus.size(); ++i)
        EXPECT_TRUE(vu.filtres[i].startsWith(attendus[i])) << vu.filtres[i].toStdString();
    // The JPEG is copied into the working folder byte for byte.
    EXPECT_EQ(readAll(travail(QStringLiteral("photo.jpg"))), readAll(source));
    EXPECT_EQ(n().image_courante, QByteArray("photo.jpg"));
    EXPECT_EQ(n().salles[12].image, QByteArray("photo.jpg"));
    EXPECT_TRUE(form->Image_epreuve->isVisible());
    EXPECT_FALSE(form->Image_epreuve->picture().isNull());
    EXPECT_FALSE(n().modifie);

    // The picture's remove button hides the preview and empties both the panel's name and the
    // room's.
    QTest::mouseClick(form->SpeedButton5, Qt::LeftButton);
    EXPECT_FALSE(form->Image_epreuve->isVisible());
    EXPECT_TRUE(n().image_courante.isEmpty());
    EXPECT_TRUE(n().salles[12].image.isEmpty());
    EXPECT_FALSE(n().modifie);
}

TEST_F(Medias, PictureThatCannotBeLoadedKeepsTheRoomsPicture)
{
    // Room 3 shows salle.gif before the two failing choices.
    dossier.copyFixture(QStringLiteral("widgets/rgb.gif"), QStringLiteral("salle.gif"));
    selectionne(3, "salle.gif");
    ASSERT_TRUE(form->Image_epreuve->isVisible());
    const qint64 image = form->Image_epreuve->picture().cacheKey();
    // A missing file, and a WAV renamed .jpg that cannot be decoded as a picture.
    for (const QString& chemin :
         {ailleurs(QStringLiteral("absente.jpg")),
          fixtureAilleurs(QStringLiteral("media/tone.wav"), QStringLiteral("faux.jpg"))}) {
        SCOPED_TRACE(chemin.toStdString());
        const Vu vu = choisit(form->OpenI, chemin, true);
        EXPECT_FALSE(vu.erreur.isEmpty());
        EXPECT_EQ(n().image_courante, QByteArray("salle.gif"));
        EXPECT_EQ(n().salles[3].image, QByteArray("salle.gif"));
        EXPECT_TRUE(form->Image_epreuve->isVisible());
        EXPECT_EQ(form->Image_epreuve->picture().cacheKey(), image);
    }
    EXPECT_TRUE(QFileInfo::exists(travail(QStringLiteral("faux.jpg")))); // the copy stays
}

// A click whose handler fails shows its box at the handler's own edge: the
// same button then works as before, and nothing reached the application's
// last net.
TEST_F(Medias, AFailedPictureChoiceLeavesItsButtonWorking)
{
    // The application counts errors that were not handled by a click's own handler; an unchanged
    // count at the end shows this failure stayed inside the click.
    auto* application = qobject_cast<widgets::Application*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    const int escaped = application->escapedErrors();
    selectionne(5);

    const Vu echec = choisit(form->OpenI, ailleurs(QStringLiteral("absente.jpg")), true);
    EXPECT_TRUE(echec.erreur.startsWith(QStringLiteral("Cannot open file"))) << echec.erreur.toStdString();
    // The message ends with a full stop.
    EXPECT_TRUE(echec.erreur.endsWith(QLatin1Char('.')));
    EXPECT_FALSE(form->Image_epreuve->isVisible());
    EXPECT_TRUE(n().salles[5].image.isEmpty());

    // The same button, used again with a valid file, works normally.
    const Vu vu = choisit(form->OpenI, fixtureAilleurs(QStringLiteral("widgets/rgb.jpg"), QStringLiteral("photo.jpg")));
    EXPECT_TRUE(vu.dialogue);
    EXPECT_TRUE(vu.erreur.isEmpty());
    EXPECT_TRUE(form->Image_epreuve->isVisible());
    EXPECT_EQ(n().salles[5].image, QByteArray("photo.jpg"));
    EXPECT_EQ(application->escapedErrors(), escaped);
}

// With no room selected, the choose and remove buttons change only the
// panel's names; the next selection replaces them with the room's own.
TEST_F(Medias, WithoutSelectionOnlyThePanelNamesChange)
{
    // Room 20 has names but is never selected; its names must survive every click below.
    n().salles[20].image = "garde.bmp";
    n().salles[20].media = "garde.wav";
    ASSERT_EQ(n().selection, -1);
    const QString photo = fixtureAilleurs(QStringLiteral("widgets/rgb.bmp"), QStringLiteral("photo.bmp"));
    choisit(form->OpenI, photo);
    choisit(form->OpenV, fixtureAilleurs(QStringLiteral("media/tone.wav"), QStringLiteral("son.wav")));
    EXPECT_EQ(n().image_courante, QByteArray("photo.bmp"));
    EXPECT_EQ(n().media_courant, QByteArray("son.wav"));

    // The remove handlers are called directly here.
    form->SpeedButton5Click();
    form->SpeedButton7Click();
    EXPECT_TRUE(n().image_courante.isEmpty());
    EXPECT_TRUE(n().media_courant.isEmpty());
    // Every room is checked: only room 20 keeps names, so no chooser or remove button wrote into
    // any room.
    for (int slot = 0; slot < max_salles; ++slot) {
        const QByteArray image = slot == 20 ? "garde.bmp" : "";
        const QByteArray media = slot == 20 ? "garde.wav" : "";
        EXPECT_EQ(n().salles[slot].image, image);
        EXPECT_EQ(n().salles[slot].media, media);
    }
    EXPECT_FALSE(n().modifie);
}

// Removal disables the player's controls; a room's media given by the
// selection leaves them disabled until a media file is chosen again.
TEST_F(Medias, MediaChoiceAndRemoval)
{
    // Room 4 starts with no media.
    selectionne(4);
    const QString son = fixtureAilleurs(QStringLiteral("media/tone.wav"), QStringLiteral("son.wav"));
    const Vu vu = choisit(form->OpenV, son);
    ASSERT_EQ(vu.filtres.size(), 1);
    EXPECT_TRUE(vu.filtres[0].startsWith(
        QStringLiteral("Fichiers audio/vidéo (*.wav, *.mp3, *.avi, *.wmv, *.mpg, *.mpeg)")));
    EXPECT_EQ(readAll(travail(QStringLiteral("son.wav"))), readAll(son));
    EXPECT_EQ(n().media_courant, QByteArray("son.wav"));
    EXPECT_EQ(n().salles[4].media, QByteArray("son.wav"));
    // The player gets the bare file name, not the full path.
    EXPECT_EQ(form->WMP2->URL(), QStringLiteral("son.wav"));
    EXPECT_TRUE(form->WMP2->controlsEnabled());

    // The media's remove button empties the player and both names, and disables its controls.
    QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
    EXPECT_TRUE(form->WMP2->URL().isEmpty());
    EXPECT_FALSE(form->WMP2->controlsEnabled());
    EXPECT_TRUE(n().media_courant.isEmpty());
    EXPECT_TRUE(n().salles[4].media.isEmpty());

    // The next selection's media name is a bare file name, so the current folder is set back to
    // the working folder first.
    QDir::setCurrent(dossier.path());
    dossier.copyFixture(QStringLiteral("media/clip.avi"));
    // Loading the room's media through the selection fills the player but leaves its controls
    // disabled after the removal.
    selectionne(9, {}, "clip.avi");
    EXPECT_EQ(form->WMP2->URL(), QStringLiteral("clip.avi"));
    EXPECT_FALSE(form->WMP2->controlsEnabled());
    EXPECT_EQ(n().media_courant, QByteArray("clip.avi"));

    // A typed name of a missing file is stored all the same.
    choisit(form->OpenV, ailleurs(QStringLiteral("absent.mp3")));
    EXPECT_EQ(n().salles[9].media, QByteArray("absent.mp3"));
    EXPECT_EQ(form->WMP2->URL(), QStringLiteral("absent.mp3"));
    EXPECT_TRUE(form->WMP2->controlsEnabled());
    // Unlike a texture, a missing media file is not copied and raises no error.
    EXPECT_FALSE(QFileInfo::exists(travail(QStringLiteral("absent.mp3"))));
    EXPECT_FALSE(n().modifie);
}

// Each chooser's dialog is kept for the run: its next showing proposes the
// file last chosen in it, in that file's folder, and no other chooser's.
TEST_F(Medias, EachChooserProposesTheFileLastChosenInIt)
{
    // One button per chooser, with the fixture copied into ailleurs under the given name.
    const struct {
        QWidget* bouton;
        const char* fixture;
        const char* nom;
    } choix[] = {
        {form->TM, "editor/Briques.bmp", "murs.bmp"},     // ODI
        {form->OpenI, "widgets/rgb.bmp", "photo.bmp"},    // OP
        {form->OpenV, "media/tone.wav", "bruit.wav"},     // BoiteV
        {form->OS[0], "media/tone.mp3", "ambiance.mp3"},  // ODS
    };
    // Canonical path of ailleurs, the folder each proposal must name.
    const QString dossierAilleurs = QFileInfo(ailleurs(QString())).canonicalFilePath();
    test::Proposition vue;
    for (const auto& c : choix) {
        SCOPED_TRACE(c.nom);
        const QString source = fixtureAilleurs(QString::fromLatin1(c.fixture), QString::fromLatin1(c.nom));
        // First round: each chooser chooses its own file from ailleurs.
        test::dialogues([&] { QTest::mouseClick(c.bouton, Qt::LeftButton); },
            {test::note(&vue, test::fichier(source))});
        EXPECT_TRUE(vue.nom.isEmpty()); // first showing
    }
    // The second round starts from the working folder again.
    QDir::setCurrent(dossier.path());
    // Second round: each dialog is cancelled after its proposal is noted; the proposal must be
    // ailleurs with that chooser's own file, not the one the chooser before it chose.
    for (const auto& c : choix) {
        SCOPED_TRACE(c.nom);
        test::dialogues([&] { QTest::mouseClick(c.bouton, Qt::LeftButton); },
            {test::note(&vue, test::annule())});
        EXPECT_EQ(vue, (test::Proposition{dossierAilleurs, QString::fromLatin1(c.nom)}));
    }
    // Confirmed as proposed, the texture dialog chooses the same file again.
    n().texture_murs = "Briques.bmp";
    // Confirming without typing takes the proposed file.
    test::dialogues([&] { QTest::mouseClick(form->TM, Qt::LeftButton); }, {test::entree()});
    EXPECT_EQ(n().texture_murs, QByteArray("murs.bmp"));
}

// A video chosen for the room plays in moving pictures on the "Média" tab.
TEST_F(Medias, ChosenVideoPlaysInTheMediaTab)
{
    selectionne(4);
    // The video is copied from the source tree's demo folder into ailleurs, so choosing it copies
    // it into the working folder.
    const QString film = ailleurs(QStringLiteral("video.avi"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORVANE_SOURCE_DIR "/demo/video.avi"), film));
    QTabBar* onglets = form->PC->tabBar();
    const int media = form->PC->indexOf(form->TabSheet3);
    // The Média tab is opened with a real click on its tab, so the player is on screen while the
    // video plays.
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(media).center());
    ASSERT_EQ(form->PC->currentWidget(), form->TabSheet3);

    choisit(form->OpenV, film);
    EXPECT_EQ(form->WMP2->URL(), QStringLiteral("video.avi"));
    // An empty result means the check passed; any text it returns is printed with the failure.
    const QString images = testsupport::watchMovingPictures(*form->WMP2);
    EXPECT_TRUE(images.isEmpty()) << images.toStdString();
}

// Without a media module the media tab's player plays nothing; choosing and
// removing the media go through with no message.
struct MediasSansModule : Medias, ::testing::WithParamInterface<testsupport::NoModule> {};

TEST_P(MediasSansModule, ChoiceAndRemovalGoThroughWithoutAMessage)
{
    // The media module stays missing, in the way the parameter names, until the end of the test.
    testsupport::WithoutMediaModule sans(GetParam());
    selectionne(4);
    for (const char* fichier : {"media/clip.avi", "media/tone.wav"}) {
        SCOPED_TRACE(fichier);
        const QString nom = QFileInfo(QString::fromLatin1(fichier)).fileName();
        // Collects the texts of message boxes shown during this round; none are expected.
        testsupport::MessageBoxes messages;
        choisit(form->OpenV, fixtureAilleurs(QString::fromLatin1(fichier), nom));
        EXPECT_EQ(n().salles[4].media, nom.toLatin1());
        EXPECT_EQ(form->WMP2->URL(), nom);
        QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
        EXPECT_TRUE(form->WMP2->URL().isEmpty());
        EXPECT_FALSE(form->WMP2->controlsEnabled());
        EXPECT_TRUE(n().salles[4].media.isEmpty());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
}

// Each case is named from its parameter's label.
INSTANTIATE_TEST_SUITE_P(Modules, MediasSansModule, ::testing::ValuesIn(testsupport::noModuleCases),
                         [](const auto& info) { return testsupport::caseName(testsupport::label(info.param)); });

// Only the exact names TM, TS and TP match: a different case, a trailing blank, a prefix, another
// component or an empty name give nullptr.
TEST(TextureDe, ByExactComponentName)
{
    Niveau n;
    EXPECT_EQ(textureDe(n, QStringLiteral("TM")), &n.texture_murs);
    EXPECT_EQ(textureDe(n, QStringLiteral("TS")), &n.texture_sol);
    EXPECT_EQ(textureDe(n, QStringLiteral("TP")), &n.texture_plafond);
    for (const char* autre : {"tm", "TM ", "T", "Image_epreuve", ""})
        EXPECT_EQ(textureDe(n, QString::fromLatin1(autre)), nullptr) << autre;
}

} // namespace
} // namespace editor
