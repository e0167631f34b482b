/*
 * Exercises the game's mission and end-of-level dialogs against a running main window on levels
 * written into a scratch folder. Each test builds a level with testgame::Niveau, starts the window
 * through demarreSur, and sets the global game::Fmission and game::Fmessage to dialogs bound to
 * that window. ferme arms a one-shot modal watcher. It records what the next dialog shows, whether
 * the ambient sound plays and whether the tick keeps running, then clicks the named button so the
 * blocking show returns. The form, the record and the folder live in the fixture, so looping tests
 * reset them before starting again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>
#include <utility>

#include "engine/soundemitter.h"
#include "formulaire.h"
#include "game/fmessage.h"
#include "game/fmission.h"
#include "level/cp1252.h"
#include "niveau.h"
#include "support/modal.h"
#include "support/screen.h"
#include "support/workdir.h"

namespace {

// What a mission or end dialog showed, and what ran around it.
struct Vu {
    // Set only for the mission dialog; the end dialog has no title label, so it stays empty there.
    QString titre;
    QString texte;
    QSize taille;
    bool ambianceJoue = false;
    // Starts true so that a record never filled by the watcher fails the tick checks instead of
    // passing them.
    bool tickTenu = true;
    bool tickAvance = false;
};

// Each test gets a fresh working folder; the helpers below start the game in it and watch its
// dialogs.
class Dialogues : public testing::Test {
protected:
    void SetUp() override { testgame::ecritTextures(); }

    void TearDown() override
    {
        // A window still shown would take the next test's activation.
        if (form)
            form->hide();
    }

    // Starts the game on a level of these texts with its three dialogs.
    void demarre(const QByteArray& titre, const QByteArray& mission)
    {
        // Written before the level so that the file named in the first sound slot exists at start;
        // ambiance() later finds its emitter by this same name.
        testgame::ecritSon(QStringLiteral("ambiance.wav"));
        testgame::Niveau n;
        n.titre = titre;
        n.mission = mission;
        n.sons[0] = "ambiance.wav";
        // octets is a copy, so the replace below changes only what is written to disk and leaves n
        // untouched.
        QByteArray octets = n.octets();
        // The editor always writes a mission line; a level made by hand may not.
        if (mission.isNull())
            octets.replace("MISSION\r\n\r\n/MISSION\r\n", "");
        dossier.write(QStringLiteral("monde_1.mzx"), octets);
        form = testgame::demarreSur(QStringLiteral("monde_1.mzx"));
        // Both globals are replaced on every start, so a loop that calls demarre again gets
        // dialogs bound to the new window, not the destroyed one.
        game::Fmission = new game::TFmission(*form);
        game::Fmessage = new game::TFmessage(*form);
    }

    bool ambiance() const
    {
        // False when no emitter exists for that file, not only when one exists but is stopped.
        const auto* e = engine::findSoundEmitter(*form->ACT, QStringLiteral("ambiance.wav"));
        return e && e->playing();
    }

    // Records the next dialog and closes it by its button.
    void ferme(const QString& bouton)
    {
        // Clearing first keeps an older record from satisfying a later wait on vu.has_value().
        vu.reset();
        // The watcher fires once, on the next modal dialog, inside its exec; bouton is captured by
        // value because ferme returns long before the dialog opens.
        testsupport::onNextModal([this, bouton](QWidget* d) {
            Vu v;
            if (auto* m = qobject_cast<game::TFmission*>(d)) {
                v.titre = m->Label1->text();
                v.texte = m->Memo1->toPlainText();
            } else if (auto* m = qobject_cast<game::TFmessage*>(d)) {
                v.texte = m->Memo1->toPlainText();
            }
            v.taille = d->size();
            v.ambianceJoue = ambiance();
            // Counted as held if the tick is blocked or stuck mid-step while the dialog is up.
            v.tickTenu = form->CAD.held() || form->CAD.inProgress();
            const quint64 avant = form->CAD.eventsRaised();
            // Needs at least three new tick events while the dialog is open: with avant at 10, the
            // wait ends only once the count reaches 13.
            v.tickAvance = QTest::qWaitFor([&] { return form->CAD.eventsRaised() > avant + 2; }, 60000);
            // Stored before the click so the record already exists when the dialog's exec returns
            // to its caller.
            vu = v;
            testsupport::clickButton(d, bouton);
        });
    }

    testsupport::WorkDir dossier;
    // Declared after dossier, so it is destroyed first, while the folder it runs in still exists.
    std::unique_ptr<game::TForm1> form;
    std::optional<Vu> vu;
};

TEST_F(Dialogues, FirstActivationShowsTheMissionWhileTheTickRuns)
{
    // montre says whether a dialog is expected; texte is the memo text expected, with CRLF turned
    // into LF and a final newline added.
    const struct {
        QByteArray titre, mission;
        bool montre;
        QString texte;
    } cas[] = {
        {"Le tr\xe9sor", "Trouve la cl\xe9 bleue.\r\nPuis la sortie.", true,
         QStringLiteral("Trouve la clé bleue.\nPuis la sortie.\n")},
        {"Sans mission", QByteArray(), true, QString()},
        {"", "Seulement la mission", true, QStringLiteral("Seulement la mission\n")},
        {"", QByteArray(), false, QString()},
    };
    // Each case starts a fresh game; the end of the loop body hides and destroys the window before
    // the next start.
    for (const auto& c : cas) {
        demarre(c.titre, c.mission);
        // Armed before show because the mission opens on the window's first activation, not on
        // start.
        if (c.montre)
            ferme(QStringLiteral("COMMENCER"));
        // No window manager on this server: the window asks for its own
        // activation when first shown.
        form->show();
        // Both conditions hold only once the dialog has been answered and the game window has
        // taken activation back.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeModalWidget() == nullptr && form->isActiveWindow(); },
            60000));
        if (c.montre) {
            // Stops this test if the watcher never ran, since every later check reads the record.
            ASSERT_TRUE(QTest::qWaitFor([&] { return vu.has_value(); }, 60000)) << c.titre.constData();
            EXPECT_EQ(vu->titre, torvane::fromCp1252(c.titre));
            EXPECT_EQ(vu->texte, c.texte);
            EXPECT_EQ(vu->taille, QSize(472, 352));
            // The tick keeps running behind the mission: it is neither held nor stuck, and it
            // advanced while the dialog was open.
            EXPECT_FALSE(vu->tickTenu);
            EXPECT_TRUE(vu->tickAvance);
            EXPECT_TRUE(vu->ambianceJoue);
        }
        EXPECT_FALSE(game::Fmission->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->hasFocus(); }, 60000)) << c.titre.constData();
        // Once only: a later activation shows no mission (a dialog shown by
        // mistake is closed by the watcher and recorded).
        vu.reset();
        ferme(QStringLiteral("COMMENCER"));
        // sendEvent delivers at once, so the form handles a deactivate and reactivate pair
        // synchronously, just as a second activation would.
        QEvent desactive(QEvent::WindowDeactivate);
        QApplication::sendEvent(form.get(), &desactive);
        QEvent active(QEvent::WindowActivate);
        QApplication::sendEvent(form.get(), &active);
        QCoreApplication::processEvents();
        EXPECT_FALSE(vu.has_value()) << c.titre.constData();
        // When no dialog came, the watcher is still armed; removing it keeps it from catching the
        // next case's dialog.
        testsupport::cancelModalWatchers();
        form->hide();
        form.reset();
        vu.reset();
    }
}

TEST_F(Dialogues, FocusComesBackWithOrWithoutDialog)
{
    // A level with neither title nor mission, so start-up itself shows no dialog.
    demarre("", QByteArray());
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->hasFocus(); }, 60000));
    for (const QByteArray& titre : {QByteArray(), QByteArray("Niveau 2")}) {
        // A second top-level window takes focus, so that focus coming back to the form can be
        // observed.
        QLineEdit ailleurs;
        ailleurs.show();
        ailleurs.activateWindow();
        ailleurs.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ailleurs.hasFocus(); }, 60000));
        // Only the title changes here: an empty one means no dialog, the other means a dialog is
        // shown.
        form->etat.titre_monde = titre;
        if (!titre.isEmpty())
            ferme(QStringLiteral("COMMENCER"));
        form->Affichemission();
        // vu is filled only when a dialog actually opened; the first iteration never arms the
        // watcher, so it stays empty.
        EXPECT_EQ(vu.has_value(), !titre.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->hasFocus(); }, 60000)) << titre.constData();
    }
}

TEST_F(Dialogues, EachShowingReadsTheCurrentLevel)
{
    // The level's own title and mission are later overwritten in the state, and the checks expect
    // those new values.
    demarre("Premier", "Un");
    for (const QByteArray& titre : {QByteArray("Deuxi\xe8me"), QByteArray("Troisi\xe8me")}) {
        form->etat.titre_monde = titre;
        // Stored as Windows-1252 with CRLF; the memo is expected to show the converted text with
        // LF.
        form->etat.texte_mission = titre + "\r\n";
        ferme(QStringLiteral("COMMENCER"));
        form->Affichemission();
        ASSERT_TRUE(vu.has_value());
        EXPECT_EQ(vu->titre, torvane::fromCp1252(titre));
        EXPECT_EQ(vu->texte, torvane::fromCp1252(titre) + u'\n');
    }
}

TEST_F(Dialogues, EndDialogShowsTheEndMessage)
{
    // Title and mission are irrelevant here; the end dialog shows only etat.message_fin.
    demarre("t", "m");
    form->etat.message_fin = "Bravo, tu as r\xe9ussi !\r\nA bient\xf4t.\r\n";
    ferme(QStringLiteral("FIN"));
    // Shown directly; the watcher armed above reads it and closes it by its FIN button.
    game::Fmessage->exec();
    ASSERT_TRUE(vu.has_value());
    EXPECT_EQ(vu->texte, QStringLiteral("Bravo, tu as réussi !\nA bientôt.\n"));
    // Smaller than the mission dialog's 472x352.
    EXPECT_EQ(vu->taille, QSize(472, 326));
    EXPECT_TRUE(vu->ambianceJoue);
    EXPECT_FALSE(game::Fmessage->isVisible());
}

// The exit walked through as a player walks, the cadencer running: behind
// the next level's mission the screen shows the next level, not the last
// picture of the one left. Its walls and floor are of other colours.
TEST_F(Dialogues, NextLevelsMissionShowsOverTheNextLevel)
{
    // Two solid 8x8 bitmaps in the current folder, used as the next level's first two textures.
    for (const auto& [nom, couleur] : {std::pair{"vert.bmp", QColor(40, 170, 60)},
                                       std::pair{"bleu.bmp", QColor(40, 60, 200)}}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(couleur);
        ASSERT_TRUE(image.save(QString::fromLatin1(nom), "BMP"));
    }
    testgame::Niveau deux;
    deux.titre = "Deux";
    deux.textures = {"vert.bmp", "bleu.bmp", "plafond.bmp"};
    deux.salle(3, 4).genre = 8;
    dossier.write(QStringLiteral("monde_2.mzx"), deux.octets());
    testgame::Niveau un;
    un.cloisons[{1, 1, 0}] = 9; // the exit, straight ahead
    // No mission of its own to answer first.
    dossier.write(QStringLiteral("monde_1.mzx"), un.octets().replace("MISSION\r\n\r\n/MISSION\r\n", ""));
    form = testgame::demarreSur(QStringLiteral("monde_1.mzx"));
    // Only the mission dialog is installed; the test never reaches an end message.
    game::Fmission = new game::TFmission(*form);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 60000));
    // A frame of level one, taken before moving, for the check that the two levels look different.
    const QImage depart = form->GLS1->grabFramebuffer().convertToFormat(QImage::Format_RGB32);

    // Outside the dialog, the share of the view's pixels the screen shows
    // otherwise than the view drawn afresh.
    double ecart = -1;
    QImage attendu;
    testsupport::onNextModal([&](QWidget* d) {
        // The dialog's frame, moved into the view's coordinates by subtracting the two global
        // origins.
        const QRect dialogue(d->mapToGlobal(QPoint(0, 0)) - form->GLS1->mapToGlobal(QPoint(0, 0)),
                             d->frameGeometry().size());
        // The view drawn afresh while the dialog is open, which should already be level two.
        attendu = form->GLS1->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        // Takes the image by value and blackens the dialog's area on that copy, so both screen and
        // expected images compare only outside it.
        const auto horsDialogue = [&](QImage image) {
            QPainter(&image).fillRect(dialogue, Qt::black);
            return image;
        };
        const QRect couvert = dialogue.intersected(attendu.rect());
        // Pixels outside the dialog: for a 640x480 view with a 472x352 dialog fully inside, 307200
        // - 166144 = 141056. Clipping first counts only the covered part when the dialog sticks
        // out of the view.
        const int dehors = attendu.width() * attendu.height() - couvert.width() * couvert.height();
        (void)QTest::qWaitFor([&] {
            const QImage ecran = testsupport::screenOver(*form->GLS1);
            ecart = double(testsupport::differingPixels(horsDialogue(ecran), horsDialogue(attendu))) / dehors;
            return ecart == 0;
        }, 10000);
        testsupport::clickButton(d, QStringLiteral("COMMENCER"));
    });
    // Up is held down until the level number turns to 2, so the player keeps walking forward into
    // the exit.
    QTest::keyPress(form->windowHandle(), Qt::Key_Up);
    const bool change = QTest::qWaitFor([&] { return form->etat.numero_monde == 2; }, 60000);
    // Released before the assertion, so a failed walk does not leave the key held.
    QTest::keyRelease(form->windowHandle(), Qt::Key_Up);
    ASSERT_TRUE(change) << "the exit walked through";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecart >= 0 && !game::Fmission->isVisible(); }, 60000))
        << "the next level's mission, looked at and answered";
    // Without this, an ecart of 0 would prove nothing if both levels drew the same picture.
    EXPECT_NE(attendu, depart) << "the two levels look alike";
    EXPECT_EQ(ecart, 0) << "behind the mission, " << 100 * ecart
                        << "% of the view outside it shows something else than the next level";
}

} // namespace
