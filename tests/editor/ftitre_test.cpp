/*
 * Tests the dialog that edits a level's world title, mission text and end message. The dialog
 * fills its boxes from the `Niveau` it was built on each time it opens. VALIDER writes the boxes
 * back as Windows-1252 bytes with CRLF line breaks, and ANNULER leaves the model as it was. Each
 * test sets up the model and then calls `montre`, whose handler runs while the dialog is modal.
 * Other tests check that Escape and window closing are ignored, and they cover the tab order, the
 * fixed layout and opening the dialog from the editor window's command.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "editor/ftitre.h"
#include "editor/niveau.h"
#include "editor/tform1.h"
#include "support/modal.h"
#include "support/workdir.h"
#include "widgets/gradientbutton.h"

namespace editor {
namespace {

struct TitleDialog : ::testing::Test {
    // Shows the dialog modally, runs `saisie` on it once open, then clicks
    // the button `bouton`.
    void montre(const std::function<void()>& saisie, const QString& bouton)
    {
        // The handler has to be registered before `exec()`, because `exec()` blocks until a button
        // closes the dialog. `bouton` is captured by copy. Everything else is captured by
        // reference, which is fine because the handler runs inside `exec()` while this frame is
        // still alive.
        testsupport::onNextModal([&, bouton](QWidget* w) {
            EXPECT_EQ(w, &dialogue);
            saisie();
            testsupport::clickButton(w, bouton);
        });
        dialogue.exec();
        // A button click has to be what ends `exec()`, so the dialog must be hidden once it
        // returns.
        EXPECT_FALSE(dialogue.isVisible());
    }
    Niveau niveau;
    // This member is declared after `niveau` so that `niveau` already exists when the dialog binds
    // to it during construction.
    TFtitre dialogue{niveau};
};

TEST_F(TitleDialog, ShowingFillsTheBoxesFromTheModel)
{
    niveau.titre_monde = "Le ch\xe2teau";
    niveau.texte_mission = "Trouve la cl\xe9.\r\n\r\nBonne chance\xa0!";
    niveau.message_fin = "Bravo\r\n";
    montre([&] {
        EXPECT_EQ(dialogue.Edit1->text(), QStringLiteral("Le château"));
        // Each CRLF in the model shows as one line break. The blank line between the two sentences
        // gives Memo1 three blocks. The trailing CRLF of "Bravo" gives Memo2 a second, empty
        // block.
        EXPECT_EQ(texteMemo(dialogue.Memo1), QStringLiteral("Trouve la clé.\n\nBonne chance\u00a0!"));
        EXPECT_EQ(dialogue.Memo1->document()->blockCount(), 3);
        EXPECT_EQ(dialogue.Memo2->document()->blockCount(), 2);
    }, QStringLiteral("ANNULER"));
}

TEST_F(TitleDialog, ValiderWithEmptyBoxesStoresThreeEmptyTexts)
{
    niveau.titre_monde = "Titre";
    niveau.texte_mission = "Mission\r\nsuite";
    niveau.message_fin = "Fin";
    montre([&] {
        dialogue.Edit1->clear();
        dialogue.Memo1->clear();
        dialogue.Memo2->clear();
    }, QStringLiteral("VALIDER"));
    // Empty boxes store empty byte arrays and do not keep the old texts.
    EXPECT_EQ(niveau.titre_monde, QByteArray());
    EXPECT_EQ(niveau.texte_mission, QByteArray());
    EXPECT_EQ(niveau.message_fin, QByteArray());
}

TEST_F(TitleDialog, TypedLineBreaksAreStoredAsCrLf)
{
    montre([&] {
        QTest::keyClicks(dialogue.Edit1, QStringLiteral("Niveau 1"));
        dialogue.Memo1->setFocus();
        QTest::keyClicks(dialogue.Memo1, QStringLiteral("Ligne"));
        QTest::keyClick(dialogue.Memo1, Qt::Key_Return);
        // A soft break (Shift+Return) is a line break like any other.
        QTest::keyClicks(dialogue.Memo2, QStringLiteral("A"));
        QTest::keyClick(dialogue.Memo2, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(dialogue.Memo2, QStringLiteral("B"));
        // After "B", two Returns add two more CRLFs, so Memo2 stores "A\r\nB\r\n\r\n". The
        // trailing breaks are kept and not trimmed.
        QTest::keyClick(dialogue.Memo2, Qt::Key_Return);
        QTest::keyClick(dialogue.Memo2, Qt::Key_Return);
    }, QStringLiteral("VALIDER"));
    EXPECT_EQ(niveau.titre_monde, "Niveau 1");
    EXPECT_EQ(niveau.texte_mission, "Ligne\r\n");
    EXPECT_EQ(niveau.message_fin, "A\r\nB\r\n\r\n");
}

TEST_F(TitleDialog, TextsRoundTripAsWindows1252)
{
    struct Cas {
        QByteArray titre, mission, fin;
    };
    // The cases cover all-empty texts, bytes from 0x80 upward in every field, and leading,
    // trailing and repeated CRLFs. Every case must come back byte for byte after an unedited
    // VALIDER.
    const Cas cas[] = {
        {"", "", ""},
        {"\xc9t\xe9 \xe0 l'\xe9" "cole", "Co\xfbte 5\x80\r\n\x9c" "uf\xa0!", "\r\n"},
        {"Fin", "\r\n\r\nTrois lignes\r\n", "Oui\r\nNon"},
    };
    for (const Cas& c : cas) {
        niveau.titre_monde = c.titre;
        niveau.texte_mission = c.mission;
        niveau.message_fin = c.fin;
        // The empty lambda just opens the dialog and accepts it unchanged.
        montre([] {}, QStringLiteral("VALIDER"));
        // Comparing hex strings makes a failure show exactly which bytes differ.
        EXPECT_EQ(niveau.titre_monde.toHex(' '), c.titre.toHex(' '));
        EXPECT_EQ(niveau.texte_mission.toHex(' '), c.mission.toHex(' '));
        EXPECT_EQ(niveau.message_fin.toHex(' '), c.fin.toHex(' '));
    }
}

TEST_F(TitleDialog, CharactersWindows1252CannotHoldAreStoredAsQuestionMarks)
{
    montre([&] { dialogue.Memo1->setPlainText(QStringLiteral("Ω\ncafé")); }, QStringLiteral("VALIDER"));
    // The omega has no Windows-1252 byte, so it becomes '?'. The newline typed with `setPlainText`
    // still becomes CRLF.
    EXPECT_EQ(niveau.texte_mission, "?\r\ncaf\xe9");
}

TEST_F(TitleDialog, AnnulerKeepsTheModelAndTheNextShowingShowsIt)
{
    niveau.titre_monde = "Titre";
    niveau.texte_mission = "Mission";
    niveau.message_fin = "Fin";
    montre([&] {
        dialogue.Edit1->setText(QStringLiteral("Autre"));
        dialogue.Memo1->setPlainText(QStringLiteral("Autre\nmission"));
        dialogue.Memo2->clear();
    }, QStringLiteral("ANNULER"));
    EXPECT_EQ(niveau.titre_monde, "Titre");
    EXPECT_EQ(niveau.texte_mission, "Mission");
    EXPECT_EQ(niveau.message_fin, "Fin");
    // A second showing must refill the boxes from the untouched model, not show the edits from the
    // cancelled showing.
    montre([&] {
        EXPECT_EQ(dialogue.Edit1->text(), QStringLiteral("Titre"));
        EXPECT_EQ(dialogue.Memo1->toPlainText(), QStringLiteral("Mission"));
        EXPECT_EQ(dialogue.Memo2->toPlainText(), QStringLiteral("Fin"));
    }, QStringLiteral("ANNULER"));
}

// Escape and a close request of the window system leave the dialog open
// with what was typed; only the two buttons close it.
TEST_F(TitleDialog, EscapeKeepsWhatWasTyped)
{
    niveau.texte_mission = "Ancienne";
    montre([&] {
        dialogue.Memo1->setFocus();
        dialogue.Memo1->setPlainText(QStringLiteral("Une longue mission"));
        // Escape is sent both to the focused memo and to the line edit.
        QTest::keyClick(dialogue.focusWidget(), Qt::Key_Escape);
        QTest::keyClick(dialogue.Edit1, Qt::Key_Escape);
        dialogue.close();
        // Any close or reject events are let through before the dialog is checked for still being
        // open and modal.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogue.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialogue);
        EXPECT_EQ(dialogue.Memo1->toPlainText(), QStringLiteral("Une longue mission"));
    }, QStringLiteral("VALIDER"));
    EXPECT_EQ(niveau.texte_mission, "Une longue mission");

    // Here Escape goes to the dialog itself. The model then must still hold the text validated
    // above.
    montre([&] { QTest::keyClick(&dialogue, Qt::Key_Escape); }, QStringLiteral("ANNULER"));
    EXPECT_EQ(niveau.texte_mission, "Une longue mission");
}

TEST_F(TitleDialog, NeitherButtonTouchesModifie)
{
    // All four button and flag combinations are tried. Memo1 is always edited, yet `modifie` must
    // come out as it went in.
    for (const char* bouton : {"VALIDER", "ANNULER"}) {
        for (bool modifie : {false, true}) {
            niveau.modifie = modifie;
            montre([&] { dialogue.Memo1->setPlainText(QStringLiteral("Nouveau")); },
                QString::fromLatin1(bouton));
            EXPECT_EQ(niveau.modifie, modifie) << bouton;
        }
    }
}

TEST_F(TitleDialog, TabGoesFromTitleToIntroductionToButtonsToEndMessage)
{
    montre([&] {
        // Focus starts on Edit1, and the order wraps back round to Edit1. Inside Memo1, Tab must
        // move the focus instead of inserting a tab character.
        QWidget* attendus[] = {dialogue.Memo1, dialogue.XiButton1, dialogue.XiButton2,
            dialogue.Memo2, dialogue.Edit1};
        EXPECT_EQ(dialogue.focusWidget(), dialogue.Edit1);
        for (QWidget* w : attendus) {
            QTest::keyClick(dialogue.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(dialogue.focusWidget(), w) << w->objectName().toStdString();
        }
        EXPECT_TRUE(dialogue.Memo1->toPlainText().isEmpty()); // Tab typed nothing
    }, QStringLiteral("ANNULER"));
}

TEST_F(TitleDialog, Layout)
{
    // Exact pixel sizes and positions: any change to the dialog's layout must update these
    // figures.
    EXPECT_EQ(dialogue.size(), QSize(392, 466));
    EXPECT_TRUE(dialogue.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialogue.palette().color(QPalette::Window), QColor(155, 222, 255));
    EXPECT_EQ(dialogue.Edit1->geometry(), QRect(8, 32, 377, 28));
    EXPECT_EQ(dialogue.Memo1->geometry(), QRect(8, 96, 377, 145));
    EXPECT_EQ(dialogue.Memo2->geometry(), QRect(7, 272, 377, 145));
    EXPECT_EQ(dialogue.XiButton1->colorScheme(), widgets::GradientButton::csNeoGrass);
    EXPECT_EQ(dialogue.XiButton2->colorScheme(), widgets::GradientButton::csNeoRose);
    EXPECT_EQ(dialogue.XiButton1->geometry(), QRect(40, 424, 121, 33));
    EXPECT_EQ(dialogue.XiButton2->geometry(), QRect(224, 424, 121, 33));
}

TEST(TitleCommand, TitreEtMissionOpensTheDialogOnTheEditorsLevel)
{
    testsupport::WorkDir dossier;
    for (const char* t : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
        dossier.copyFixture(QStringLiteral("editor/") + QString::fromLatin1(t));
    TForm1 form;
    TFtitre dialogue(form.niveau());
    // The form's dialog pointer is replaced so that clicking its title command opens this dialog,
    // which is bound to the form's own level.
    form.Ftitre = &dialogue;
    form.show();
    testsupport::onNextModal([&](QWidget* w) {
        EXPECT_EQ(w, &dialogue);
        dialogue.Edit1->setText(QStringLiteral("Mon labyrinthe"));
        testsupport::clickButton(w, QStringLiteral("VALIDER"));
    });
    form.Ptitre->click();
    EXPECT_EQ(form.niveau().titre_monde, "Mon labyrinthe");
    // Validating a new title does not raise the level's `modifie` flag.
    EXPECT_FALSE(form.niveau().modifie);
}

} // namespace
} // namespace editor
