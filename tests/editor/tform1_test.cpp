/*
 * Tests of the level editor's main window TForm1, each one built in a temporary working folder.
 * They check the fixed window and the place of every named child, and the grid of wall and room
 * thumbnails filled at start-up. They also check the working folder handed to the file dialogs,
 * what efface_monde resets and what it keeps, and how a missing default texture is reported. The
 * Editeur fixture copies the default textures before it constructs the form. Tests that need
 * another folder build their own form. boitesErreur answers the modal error boxes that a
 * construction or an action opens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "editor/boutonplat.h"
#include "editor/tform1.h"
#include "editor/vignette.h"
#include "support/modal.h"
#include "support/workdir.h"
#include "widgets/hinthelp.h"

namespace editor {
namespace {

using testsupport::WorkDir;

// An editor started in a working folder holding the default textures.
struct Editeur : ::testing::Test {
    Editeur()
    {
        // The copies must come before the form is built, because its constructor loads these
        // textures; MissingDefaultTexture shows a missing one makes construction open an error
        // box, which nothing here would answer.
        for (const char* t : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
            dossier.copyFixture(QStringLiteral("editor/") + QString::fromLatin1(t));
        form = std::make_unique<TForm1>();
    }
    // Declared before form, so it is destroyed after it: the window goes while its folder still
    // exists.
    WorkDir dossier;
    std::unique_ptr<TForm1> form;
};

// Runs `action` and the event loop until `attendues` error boxes have opened,
// answering each; returns their texts.
QStringList boitesErreur(const std::function<void()>& action, int attendues)
{
    // Shared so the handler can append after being handed to the modal watcher.
    auto textes = std::make_shared<QStringList>();
    // The handler re-arms itself through a weak pointer; a strong capture of reponse inside its
    // own lambda would keep it alive for ever.
    auto reponse = std::make_shared<std::function<void(QWidget*)>>();
    *reponse = [textes, weak = std::weak_ptr(reponse)](QWidget* w) {
        if (auto box = qobject_cast<QMessageBox*>(w)) {
            textes->append(box->text());
            box->accept();
        }
        // lock only succeeds while the local reponse lives, so the chain of answers stops once
        // boitesErreur has returned.
        if (auto r = weak.lock())
            testsupport::onNextModal(*r);
    };
    testsupport::onNextModal(*reponse);
    action();
    // Waits up to 60 s of event loop for the expected count; fewer boxes fail the test but still
    // return what was seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return textes->size() >= attendues; }, 60000));
    // Lets the last accepted box finish closing before the watchers are dropped.
    QCoreApplication::processEvents();
    // Drops any watcher still armed, so it cannot answer a modal opened by a later test.
    testsupport::cancelModalWatchers();
    return *textes;
}

TEST_F(Editeur, MainWindow)
{
    EXPECT_EQ(form->size(), QSize(1024, 768));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Torvane-Editeur"));
}

// Each figure of the layout, computed from the ones before it.
TEST_F(Editeur, LayoutTable)
{
    const struct {
        const char* nom;
        QRect place;
    } table[] = {
        {"B1", {0, 0, 1024, 768}},
        {"Ptextures", {640, 8, 145, 273}},
        {"PC", {640, 296, 369, 329}},
        {"Marque", {-100, -100, 44, 44}},
        {"LegendeC", {8, 644, 257, 103}},
        {"LegendeS", {273, 644, 265, 103}},
        {"Paide", {546, 644, 470, 103}},
        {"Laide", {8, 16, 454, 87}},
        {"titre", {793, 10, 180, 40}},
        {"quitter", {976, 8, 41, 41}},
        {"Pcommandes", {805, 57, 201, 41}},
        {"Ptitre", {805, 102, 201, 21}},
        {"Psons", {797, 123, 217, 153}},
        {"TestSon", {-600, -600, 245, 240}},
    };
    // Children are looked up by objectName; a missing name stops the test at that entry.
    for (const auto& c : table) {
        auto w = form->findChild<QWidget*>(QString::fromLatin1(c.nom));
        ASSERT_NE(w, nullptr) << c.nom;
        EXPECT_EQ(w->geometry(), c.place) << c.nom;
    }
    EXPECT_EQ(form->Laide->parentWidget(), static_cast<QWidget*>(form->Paide));
    EXPECT_EQ(form->Laide->text(),
        QStringLiteral("Survolez l'un des éléments de la page pour une aide contextuelle."));
}

TEST_F(Editeur, RoomPanelTabs)
{
    ASSERT_EQ(form->PC->count(), 4);
    const char* const titres[] = {"Image", "Média", "Question", "Réponses"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->PC->tabText(i), QString::fromUtf8(titres[i]));
    EXPECT_EQ(form->PC->currentIndex(), 0);
    EXPECT_EQ(form->Image_epreuve->geometry(), QRect(8, 24, 320, 240));
    EXPECT_EQ(form->WMP2->geometry(), QRect(8, 8, 310, 280));
    EXPECT_EQ(form->Memo1->geometry(), QRect(16, 16, 329, 257));
    for (int k = 0; k < 5; ++k) {
        // Rows are 56 pixels apart: row k = 4 sits at y = 32 + 224 = 256.
        EXPECT_EQ(form->Check[k]->geometry(), QRect(8, 32 + 56 * k, 17, 25));
        EXPECT_EQ(form->Edit[k]->geometry(), QRect(32, 32 + 56 * k, 321, 24));
    }
    // Keyboard order: Edit1, Check1, Check2, Edit2, Check3, Edit3, ...
    const QWidget* ordre[] = {form->Edit[0], form->Check[0], form->Check[1], form->Edit[1],
        form->Check[2], form->Edit[2], form->Check[3], form->Edit[3], form->Check[4], form->Edit[4]};
    // Each pair of neighbours in ordre is checked, so 10 widgets give 9 comparisons.
    for (size_t i = 0; i + 1 < std::size(ordre); ++i) {
        QWidget* suivant = ordre[i]->nextInFocusChain();
        // Labels and frames in the chain take no tab focus and are skipped to reach the next
        // keyboard stop.
        while (!(suivant->focusPolicy() & Qt::TabFocus))
            suivant = suivant->nextInFocusChain();
        EXPECT_EQ(suivant, ordre[i + 1]) << i;
    }
}

// After start-up every slot has its picture at its place, showing its kind.
TEST_F(Editeur, GridAfterStartUp)
{
    Niveau& n = form->niveau();
    EXPECT_EQ(n.nbcloisons, 220);
    EXPECT_EQ(n.nbsalles, 100);
    EXPECT_EQ(n.selection, -1);
    EXPECT_FALSE(n.modifie);
    // 220 walls and 100 rooms give 320 thumbnails; the extra direct child is the logo.
    EXPECT_EQ(form->findChildren<Vignette*>(Qt::FindDirectChildrenOnly).size(), 320 + 1); // + logo

    for (int slot = 0; slot < max_cloisons; ++slot) {
        const Tcloison& k = n.cloisons[slot];
        // Slots from 220 up to max_cloisons are unused and carry no thumbnail.
        if (slot >= 220) {
            EXPECT_EQ(k.vignette, nullptr) << slot;
            continue;
        }
        ASSERT_NE(k.vignette, nullptr) << slot;
        // The size follows the wall's orientation through tailleCloison(sens).
        EXPECT_EQ(k.vignette->geometry(), QRect(QPoint(k.gauche, k.haut), tailleCloison(k.sens))) << slot;
        EXPECT_EQ(k.vignette->tag(), slot);
        EXPECT_TRUE(k.vignette->transparent());
        EXPECT_EQ(k.vignette->cursor().shape(), Qt::PointingHandCursor);
        const QPixmap& attendu = k.sens == 0 ? n.bitmapsH[1] : n.bitmapsV[1];
        // cacheKey equality demands the very pixmap held by the level, not an equal-looking copy:
        // sens 0 takes bitmapsH[1], any other sens bitmapsV[1].
        EXPECT_EQ(k.vignette->picture().cacheKey(), attendu.cacheKey()) << slot;
        EXPECT_EQ(widgets::hint(k.vignette), QString::fromUtf8(aide_cloison));
    }
    for (int slot = 0; slot < max_salles; ++slot) {
        const Tsalle& s = n.salles[slot];
        ASSERT_NE(s.vignette, nullptr) << slot;
        EXPECT_EQ(s.vignette->geometry(), QRect(s.gauche, s.haut, 40, 40)) << slot;
        EXPECT_EQ(s.vignette->tag(), slot);
        EXPECT_EQ(s.vignette->picture().cacheKey(), n.bitmapsC[0].cacheKey()) << slot;
        EXPECT_EQ(widgets::hint(s.vignette), QString::fromUtf8(aide_salle));
    }
    // Corner slots pin the grid's far edge: room 99 at (570, 570), with wall 219 to its right and
    // wall 109 below it.
    EXPECT_EQ(n.salles[99].vignette->pos(), QPoint(570, 570));
    EXPECT_EQ(n.cloisons[219].vignette->pos(), QPoint(610, 570));
    EXPECT_EQ(n.cloisons[109].vignette->pos(), QPoint(570, 610));

    EXPECT_EQ(n.texture_murs, QByteArray("Briques.bmp"));
    EXPECT_EQ(n.texture_sol, QByteArray("sol.bmp"));
    EXPECT_EQ(n.texture_plafond, QByteArray("plafond.bmp"));
    EXPECT_EQ(form->TM->picture().size(), QSize(4, 20));
    EXPECT_EQ(form->TS->picture().size(), QSize(4, 4));
    // The form is never shown, so visibility is judged relative to the tab page; the image stays
    // hidden until set.
    EXPECT_FALSE(form->Image_epreuve->isVisibleTo(form->TabSheet1));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(form->P[i]->isEnabled());
        EXPECT_FALSE(form->E[i]->isEnabled());
        EXPECT_TRUE(form->OS[i]->isEnabled());
    }
}

TEST_F(Editeur, WorkingFolderAndDialogs)
{
    // The working folder is the current path plus one trailing slash.
    const QString attendu = QDir::currentPath() + QLatin1Char('/');
    EXPECT_EQ(form->niveau().repertoire, attendu);
    EXPECT_EQ(form->ODI.dossierInitial, attendu);
    EXPECT_EQ(form->ODM.dossierInitial, attendu);
    EXPECT_EQ(form->SDM.dossierInitial, attendu);
}

// Started in a root, the working folder is the root with its one separator.
TEST(EditeurRacine, WorkingFolderInARoot)
{
    const QString avant = QDir::currentPath();
    // A root path already ends in its separator, so no second one may be added.
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    auto form = std::make_unique<TForm1>(); // no textures there: its box never runs
    // Restored before any assertion, so a failing check cannot leave later tests running in "/".
    QDir::setCurrent(avant);
    EXPECT_EQ(form->niveau().repertoire, QStringLiteral("/"));
    EXPECT_EQ(form->ODM.dossierInitial, QStringLiteral("/"));
}

// Fills the records and the panel as editing would have.
void edite(TForm1& form)
{
    // Sets both fields efface_monde must reset (room 23, wall 5, hidden wall 150, selection,
    // panel) and fields it must keep (texts, saved file, current tab).
    Niveau& n = form.niveau();
    Tsalle& s = n.salles[23];
    s.genre = 7;
    s.question = "Combien ?";
    s.reponses[0] = "Trois";
    s.bonnes[0] = true;
    s.image = "photo.jpg";
    s.media = "son.mp3";
    s.vignette->setPicture(n.bitmapsC[7]);
    n.cloisons[5].genre = 10;
    n.cloisons[5].vignette->setPicture(n.bitmapsH[10]);
    n.cloisons[150].vignette->hide();
    n.selection = 23;
    n.modifie = true;
    // Moves the marker as selecting room 23 would (3 and 2 steps of 60, plus 28), so a reset has
    // to send it back to (-100, -100).
    form.Marque->move(60 * 3 + 28, 60 * 2 + 28);
    form.Memo1->setPlainText(QStringLiteral("Combien ?"));
    form.Edit[2]->setText(QStringLiteral("Quatre"));
    form.Check[4]->setChecked(true);
    form.Image_epreuve->show();
    form.WMP2->setURL(QStringLiteral("son.mp3"));
    form.PC->setCurrentIndex(3);
    n.titre_monde = "Le labyrinthe";
    n.texte_mission = "Trouve la sortie.\r\nBonne chance";
    n.message_fin = "Fin\r\n";
    n.SAM = "vent.mp3";
    n.SCO = "coffre.mp3";
    form.P[0]->setEnabled(true);
    form.P[0]->setTag(1);
    form.P[0]->setGlyph(QStringLiteral("B2"));
    form.E[0]->setEnabled(true);
    n.image_courante = "photo.jpg";
    n.fichier_sauve = QStringLiteral("/tmp/monde_1.mzx");
    n.sauve = true;
}

TEST_F(Editeur, NewResetsRoomsAndKeepsTexts)
{
    edite(*form);
    Niveau& n = form->niveau();
    // Kept to check that the reset leaves the working folder unchanged.
    const QString repertoire = n.repertoire;

    ASSERT_NO_THROW(form->efface_monde());

    EXPECT_EQ(n.nbcloisons, 220);
    EXPECT_EQ(n.nbsalles, 100);
    EXPECT_FALSE(n.modifie);
    const Tsalle& s = n.salles[23];
    EXPECT_EQ(s.genre, 0);
    EXPECT_TRUE(s.question.isEmpty());
    EXPECT_TRUE(s.reponses[0].isEmpty());
    EXPECT_FALSE(s.bonnes[0]);
    EXPECT_TRUE(s.image.isEmpty());
    EXPECT_TRUE(s.media.isEmpty());
    EXPECT_EQ(s.vignette->picture().cacheKey(), n.bitmapsC[0].cacheKey());
    // Walls return to genre 1 and its bitmapsH[1] picture, the start-up state, not to genre 0.
    EXPECT_EQ(n.cloisons[5].genre, 1);
    EXPECT_EQ(n.cloisons[5].vignette->picture().cacheKey(), n.bitmapsH[1].cacheKey());
    // The hidden wall 150 must be shown again by the reset.
    EXPECT_TRUE(n.cloisons[150].vignette->isVisibleTo(form.get()));

    EXPECT_EQ(n.titre_monde, QByteArray("Le labyrinthe"));
    EXPECT_EQ(n.texte_mission, QByteArray("Trouve la sortie.\r\nBonne chance"));
    EXPECT_EQ(n.message_fin, QByteArray("Fin\r\n"));
    EXPECT_EQ(n.fichier_sauve, QStringLiteral("/tmp/monde_1.mzx"));
    EXPECT_TRUE(n.sauve);
    EXPECT_EQ(n.repertoire, repertoire);
    EXPECT_EQ(n.image_courante, QByteArray("photo.jpg"));
    EXPECT_EQ(form->PC->currentIndex(), 3);

    // Sound rows go idle and disabled.
    for (const QByteArray* son : n.sons())
        EXPECT_TRUE(son->isEmpty());
    for (int i = 0; i < 5; ++i) {
        // Each sound row is reset to tag 0, glyph B1, both buttons disabled.
        EXPECT_EQ(form->P[i]->tag(), 0);
        EXPECT_EQ(form->P[i]->glyph(), QStringLiteral("B1"));
        EXPECT_FALSE(form->P[i]->isEnabled());
        EXPECT_FALSE(form->E[i]->isEnabled());
    }
}

TEST_F(Editeur, NewWithARoomSelected)
{
    edite(*form);
    ASSERT_NO_THROW(form->efface_monde());

    EXPECT_EQ(form->niveau().selection, -1);
    EXPECT_EQ(form->Marque->pos(), QPoint(-100, -100));
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(form->Edit[k]->text().isEmpty());
        EXPECT_FALSE(form->Check[k]->isChecked());
    }
    EXPECT_FALSE(form->Image_epreuve->isVisibleTo(form->TabSheet1));
    EXPECT_TRUE(form->WMP2->URL().isEmpty());
}

// A default texture missing from the folder: the error box tells it, yet the
// grid and the empty level stand, and the other previews load.
TEST(EditeurTextures, MissingDefaultTexture)
{
    // A folder of its own, lacking Briques.bmp.
    WorkDir dossier;
    dossier.copyFixture(QStringLiteral("editor/sol.bmp"));
    dossier.copyFixture(QStringLiteral("editor/plafond.bmp"));

    std::unique_ptr<TForm1> form;
    // The form is built inside the action so that the box opened during construction is answered;
    // built outside it, the constructor would block.
    const QStringList boites = boitesErreur([&] { form = std::make_unique<TForm1>(); }, 1);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites[0].contains(QStringLiteral("Briques.bmp"))) << boites[0].toStdString();

    Niveau& n = form->niveau();
    EXPECT_EQ(n.nbcloisons, 220);
    EXPECT_EQ(n.nbsalles, 100);
    EXPECT_NE(n.cloisons[219].vignette, nullptr);
    EXPECT_NE(n.salles[99].vignette, nullptr);
    EXPECT_EQ(n.texture_murs, QByteArray("Briques.bmp"));
    // Only the wall preview stays empty; the sol and plafond previews still load.
    EXPECT_TRUE(form->TM->picture().isNull());
    EXPECT_FALSE(form->TS->picture().isNull());
    EXPECT_FALSE(form->TP->picture().isNull());

    // New in that folder resets the level all the same, then reports.
    edite(*form);
    // The failure comes back as a thrown torvane::Error rather than a modal box, so no watcher is
    // armed around this call.
    EXPECT_THROW(form->efface_monde(), torvane::Error);
    EXPECT_EQ(n.salles[23].genre, 0);
    EXPECT_EQ(n.selection, -1);
    EXPECT_FALSE(n.modifie);
    EXPECT_EQ(form->Marque->pos(), QPoint(-100, -100));
    EXPECT_TRUE(n.SAM.isEmpty());
}

TEST_F(Editeur, CloseFreesBitmaps)
{
    form->show();
    // Closing the shown window empties the level's bitmap arrays.
    form->close();
    for (const QPixmap& b : form->niveau().bitmapsH)
        EXPECT_TRUE(b.isNull());
    for (const QPixmap& b : form->niveau().bitmapsC)
        EXPECT_TRUE(b.isNull());
    // The grid pictures keep what they show.
    EXPECT_FALSE(form->niveau().cloisons[0].vignette->picture().isNull());
}

} // namespace
} // namespace editor
