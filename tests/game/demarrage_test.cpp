/*
 * Checks how the game starts: which level the command line or the working folder picks, when the
 * open dialog comes up and what cancelling it does, the form's layout, the help text that follows
 * the mouse, and what quitting and closing leave behind. Each fixture test writes level files into
 * a fresh WorkDir, calls demarre with an argument list and the fixture's Lancement, then reads the
 * returned form's etat and widgets and the Lancement's dialog and end counters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "formulaire.h"
#include "game/lignecommande.h"
#include "niveau.h"
#include "support/modal.h"
#include "support/workdir.h"

using testgame::demarre;
using testgame::Lancement;
using testgame::Niveau;

namespace {

// One command line and the file name premierArgument must pull out of it, or nullopt when it
// should find none.
struct CasArgument {
    QStringList arguments;
    std::optional<QString> attendu;
};

TEST(LigneCommande, OnlyTheFirstArgumentCountsWithoutItsQuotes)
{
    // Only the first argument counts, and quotes are removed only when the argument is wrapped in
    // them: a lone quote character stays as it is. An empty string argument still gives an empty
    // QString, not nullopt.
    const CasArgument cas[] = {
        {{}, std::nullopt},
        {{QStringLiteral("monde_3.mzx")}, QStringLiteral("monde_3.mzx")},
        {{QStringLiteral("a.mzx"), QStringLiteral("b.mzx")}, QStringLiteral("a.mzx")},
        {{QStringLiteral("mon monde.mzx")}, QStringLiteral("mon monde.mzx")},
        {{QStringLiteral("\"mon monde.mzx\""), QStringLiteral("x")}, QStringLiteral("mon monde.mzx")},
        {{QStringLiteral("\"")}, QStringLiteral("\"")},
        {{QString()}, QString()},
    };
    for (const CasArgument& c : cas)
        EXPECT_EQ(game::premierArgument(c.arguments), c.attendu) << c.arguments.join(u'|').toStdString();
}

// Smallest level body the tests use: a single TITRE line with a CR LF ending, whose value comes
// back as etat.titre_monde.
QByteArray niveauTitre(const QByteArray& titre)
{
    return "TITRE=" + titre + "\r\n";
}

class Demarrage : public testing::Test {
protected:
    // The missing-level test expects this name as the error box's title.
    void SetUp() override { QApplication::setApplicationName(QStringLiteral("Torvane")); }
    // Levels are written here and then found by the bare names given to demarre.
    testsupport::WorkDir dossier;
    Lancement lancement;
};

// The argument names a level that is not monde_1.mzx yet still opens, with no dialog, and
// numero_monde is still 1. The second argument is ignored.
TEST_F(Demarrage, ArgumentBeatsFirstLevelOfTheFolder)
{
    dossier.write(QStringLiteral("monde_1.mzx"), niveauTitre("premier"));
    dossier.write(QStringLiteral("autre.mzx"), niveauTitre("autre"));
    auto f = demarre({QStringLiteral("autre.mzx"), QStringLiteral("monde_1.mzx")}, lancement);
    EXPECT_EQ(f->etat.titre_monde, "autre");
    EXPECT_EQ(f->etat.numero_monde, 1);
    EXPECT_EQ(lancement.dialogues, 0);
    EXPECT_FALSE(f->abandon());
}

TEST_F(Demarrage, FirstLevelOfTheFolderOpensWithoutDialog)
{
    dossier.write(QStringLiteral("monde_1.mzx"), niveauTitre("premier"));
    auto f = demarre({}, lancement);
    EXPECT_EQ(f->etat.titre_monde, "premier");
    EXPECT_EQ(lancement.dialogues, 0);
    EXPECT_EQ(lancement.fins, 0);
}

TEST_F(Demarrage, WithoutLevelTheDialogChooses)
{
    dossier.write(QStringLiteral("choisi.mzx"), niveauTitre("choisi"));
    // The full path that the open dialog hands back when it is counted.
    lancement.reponse = dossier.file(QStringLiteral("choisi.mzx"));
    auto f = demarre({}, lancement);
    EXPECT_EQ(lancement.dialogues, 1);
    EXPECT_EQ(f->etat.titre_monde, "choisi");
    EXPECT_FALSE(f->abandon());
}

TEST_F(Demarrage, CancelledDialogEndsQuietlyBeforeAnyPlay)
{
    // No error box may come up: one would stay open and fail the test's wait.
    bool boite = false;
    // Any modal that does come up is closed at once, so the test can end and report boite instead
    // of hanging.
    testsupport::onNextModal([&boite](QWidget* w) { boite = true; w->close(); });
    auto f = demarre({}, lancement);
    // Drops the watcher set above, which the test expects never to have fired.
    testsupport::cancelModalWatchers();
    EXPECT_FALSE(boite);
    EXPECT_EQ(lancement.dialogues, 1);
    EXPECT_EQ(lancement.fins, 1);
    EXPECT_TRUE(f->abandon());
    // No cell is current, which shows that no play has started.
    EXPECT_EQ(f->etat.case_courante, -1);
    // The creation still ran to its end.
    EXPECT_EQ(f->bquitter->pos(), QPoint(975, 8));
}

TEST_F(Demarrage, Layout)
{
    dossier.write(QStringLiteral("monde_1.mzx"), niveauTitre("premier"));
    auto f = demarre({}, lancement);
    EXPECT_EQ(f->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(f->GLS1->geometry(), QRect(8, 8, 752, 752));
    EXPECT_EQ(f->plan->geometry(), QRect(768, 57, 246, 246));
    // Slots sit four to a row, 60 pixels apart: slot i takes lefts[i % 4] and tops[i / 4], so slot
    // 5 is at (828, 371).
    const int lefts[] = {768, 828, 888, 948};
    const int tops[] = {311, 371, 431, 491};
    for (int i = 0; i < game::nbCasesInventaire; ++i) {
        const QLabel* image = f->etat.Inventaire[std::size_t(i)].image;
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->geometry(), QRect(lefts[i % 4], tops[i / 4], 60, 60)) << "slot " << i;
        // Each slot's tag property holds its own index.
        EXPECT_EQ(image->property("tag").toInt(), i);
        EXPECT_FALSE(image->isHidden());
        EXPECT_EQ(f->etat.Inventaire[std::size_t(i)].code, game::caseVide);
    }
    // The empty slot's green background is not drawn.
    const QImage vide = f->etat.Inventaire[0].image->pixmap().toImage();
    EXPECT_EQ(vide.size(), QSize(60, 60));
    // The corner is transparent and the centre opaque, so only the drawn background's colour is
    // dropped.
    EXPECT_EQ(vide.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(vide.pixelColor(30, 30).alpha(), 255);
    EXPECT_EQ(f->Laide->pos(), QPoint(768, 559));
    EXPECT_EQ(f->Laide->width(), 246);
    // The help label runs from y 559 down to 8 pixels above the screen's bottom, so its height
    // depends on the screen.
    EXPECT_EQ(f->Laide->height(), f->screen()->geometry().height() - 559 - 8);
    EXPECT_EQ(f->bquitter->geometry(), QRect(975, 8, 41, 41));
    EXPECT_EQ(f->bquitter->toolTip(), QStringLiteral("QUITTER CORVELLA"));
    EXPECT_TRUE(f->Pion->isHidden());
    EXPECT_TRUE(f->MemoPlan->isHidden());
    EXPECT_EQ(f->Laide->text(), QStringLiteral("Utilise les touches flêchées pour te déplacer dans le labyrinthe."));
}

// The error box of a failed first level, and what the start-up still does.
TEST_F(Demarrage, MissingFirstLevelIsReportedAndTheStartUpGoesOn)
{
    // Filled from the box that the watcher below answers with OK.
    QString titre, texte;
    testsupport::onNextModal([&](QWidget* w) {
        titre = w->windowTitle();
        if (auto* boite = qobject_cast<QMessageBox*>(w)) {
            texte = boite->text();
            EXPECT_EQ(boite->icon(), QMessageBox::Critical);
        }
        testsupport::clickButton(w, QStringLiteral("OK"));
    });
    // A missing file given as the argument is reported, not asked about again: no dialog, no end,
    // and the form is still built.
    auto f = demarre({QStringLiteral("absent.mzx")}, lancement);
    EXPECT_EQ(titre, QStringLiteral("Torvane"));
    EXPECT_EQ(texte, QStringLiteral("File not found."));
    EXPECT_EQ(lancement.dialogues, 0);
    EXPECT_EQ(lancement.fins, 0);
    EXPECT_FALSE(f->abandon());
    EXPECT_EQ(f->bquitter->pos(), QPoint(975, 8));
    for (const auto& c : f->etat.Inventaire)
        EXPECT_EQ(c.code, game::caseVide);
}

// Sends a synthetic move at (3, 3) in w's own coordinates straight to w, so the help text changes
// without moving the real pointer.
void bougeSouris(QWidget* w)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(Demarrage, HelpFollowsTheMouse)
{
    dossier.write(QStringLiteral("monde_1.mzx"), niveauTitre("premier"));
    auto f = demarre({}, lancement);
    const QString deplacement = QStringLiteral("Utilise les touches flêchées pour te déplacer dans le labyrinthe.");
    const QString carte = QStringLiteral("Pour activer la carte, tu dois d'abord trouver un plan caché dans l'un des coffres du labyrinthe.");
    bougeSouris(f.get());
    EXPECT_EQ(f->Laide->text(), QString());
    bougeSouris(f->GLS1);
    EXPECT_EQ(f->Laide->text(), deplacement);
    bougeSouris(f->plan);
    EXPECT_EQ(f->Laide->text(), carte);
    // Once the map is active, hovering over the plan no longer shows the hint about finding it.
    f->etat.carte_active = true;
    bougeSouris(f->plan);
    EXPECT_EQ(f->Laide->text(), QString());
}

TEST_F(Demarrage, QuitButtonEndsWithoutClosing)
{
    dossier.write(QStringLiteral("monde_1.mzx"), niveauTitre("premier"));
    auto f = demarre({}, lancement);
    f->bquitter->click();
    EXPECT_EQ(lancement.fins, 1);
    // The parchment is still there, so the quit button ended the run without closing the form.
    EXPECT_FALSE(f->etat.parchemin.isNull());
}

TEST_F(Demarrage, ClosingFreesThePartitionsAndTheParchment)
{
    // Textures are written because this level is a full Niveau, not just a title line.
    testgame::ecritTextures();
    dossier.write(QStringLiteral("monde_1.mzx"), Niveau{}.octets());
    auto f = demarre({}, lancement);
    // The default Niveau gives 220 partitions. The checks after close need them to have been
    // created.
    ASSERT_EQ(f->etat.nbcloisons, 220);
    f->close();
    EXPECT_FALSE(f->CAD.enabled());
    EXPECT_FALSE(f->GLS1->renderingEnabled());
    for (const auto& c : f->etat.cloisons)
        EXPECT_EQ(c, nullptr);
    EXPECT_TRUE(f->etat.parchemin.isNull());
}

} // namespace
