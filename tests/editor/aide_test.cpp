/*
 * Tests for the editor window's help label: what it says when the mouse comes onto each control,
 * how it looks at start, that only the logo keeps a tooltip, and what the mouse-move handlers
 * write when called directly. The fixture moves the mouse through the window handle, so the window
 * itself finds the control under the point. texteSur first parks the mouse off every control and
 * writes a marker text into the label. A control that leaves the label alone therefore shows that
 * marker, while one that writes shows its own sentence.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "dialogues.h"
#include "editor/aide.h"
#include "editor/boutonplat.h"
#include "fenetre.h"
#include "widgets/hinthelp.h"
#include "widgets/mediaplayer.h"

namespace editor::test {
namespace {

// Expected at startup and over the window's own background.
const QString defaut = QStringLiteral("Survolez l'un des éléments de la page pour une aide contextuelle.");

struct Aide : Fenetre {
    // A point of `w` that no child covers.
    static QPoint libre(QWidget* w)
    {
        // Scans from near the bottom edge upward, left to right, in steps of 2 pixels, keeping a
        // margin of 2 to 3 pixels from the edges. The first point where childAt finds no child is
        // one where the mouse rests on `w` itself.
        for (int y = w->height() - 3; y > 1; y -= 2)
            for (int x = 2; x < w->width() - 2; x += 2)
                if (!w->childAt(x, y))
                    return {x, y};
        // Returned when every tested point is covered; survole reports it through its EXPECT_GE.
        return {-1, -1};
    }
    // The help text after the mouse comes onto `w` at `p` (a free point by default).
    QString survole(QWidget* w, QPoint p = {-1, -1})
    {
        // A negative x means no point was given, so a free one is chosen.
        if (p.x() < 0)
            p = libre(w);
        // The object name in the failure message tells which widget had no free point; the move
        // still goes ahead.
        EXPECT_GE(p.x(), 0) << w->objectName().toStdString();
        // Through the window, which finds the control under the point.
        QTest::mouseMove(form->windowHandle(), w == form.get() ? p : w->mapTo(form.get(), p));
        return form->Laide->text();
    }
    // Marker text. A case whose expected text is null expects this back, meaning the hover did not
    // touch the label.
    QString avant = QStringLiteral("avant");
    // The text over `w` when the label said something else before.
    QString texteSur(QWidget* w, QPoint p = {-1, -1})
    {
        // Moving away first makes the next move a real change of position, even when the previous
        // case ended on the same point.
        QTest::mouseMove(form->windowHandle(), {700, 3}); // off every control
        // Written after the move away, so that whatever that move put in the label is overwritten
        // and only the move onto `w` can change it.
        form->Laide->setText(avant);
        return survole(w, p);
    }
};

// State before any mouse move: the default sentence, wrapped, in blue, with no filled background.
TEST_F(Aide, FirstTextAndLabel)
{
    EXPECT_EQ(form->Laide->text(), defaut);
    EXPECT_TRUE(form->Laide->wordWrap());
    EXPECT_EQ(form->Laide->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(form->Laide->autoFillBackground());
}

// The control under the mouse and what the help label then says.
TEST_F(Aide, WhatEachControlShows)
{
    // Legend pieces are found by object name, "Legende" followed by the piece, so "H1" looks for
    // "LegendeH1".
    const auto legende = [&](const char* piece) {
        return form->findChild<QWidget*>(QStringLiteral("Legende") + QString::fromLatin1(piece));
    };
    // Shows page `p` in the tab widget and returns it, so that a page case both shows and hovers
    // it.
    const auto page = [&](QWidget* p) {
        form->PC->setCurrentWidget(p);
        return p;
    };
    // A null `texte` expects the marker back. The others are UTF-8 and compared after decoding.
    const struct {
        const char* nom;
        std::function<QWidget*()> controle;
        const char* texte; // null: unchanged
    } cas[] = {
        {"New", [&] { return form->SpeedButton1; }, aide_nouveau},
        {"Open", [&] { return form->SpeedButton2; }, "Cliquez pour ouvrir un labyrinthe enregistré sur le disque."},
        {"Save", [&] { return form->SpeedButton3; },
            "Cliquez pour enregistrer le labyrinthe en cours d'édition. Nommez le premier labyrinthe "
            "monde_1, le deuxième monde_2, etc."},
        {"Test", [&] { return form->SpeedButton6; }, "Cliquez pour lancer Torvane et tester le labyrinthe."},
        {"About", [&] { return form->SpeedButton4; }, "A propos de Torvane et Torvane-Editeur."},
        {"Ptitre", [&] { return form->Ptitre; },
            "Cliquez pour définir le titre du labyrinthe et entrer un message d'accueil"},
        {"quitter", [&] { return form->quitter; }, "Cliquez pour quitter Torvane-Editeur"},
        {"Mur", [&] { return legende("H1"); }, "Le mur simple est infranchissable."},
        {"Porte dérobée", [&] { return legende("H2"); }, "Ce mur dissimule une porte."},
        {"Porte fermée", [&] { return legende("H8"); },
            "Cette porte ne peut être ouverte qu'avec une clé de la même couleur."},
        {"Grille", [&] { return legende("H10"); },
            "La grille est infranchissable, mais permet de voir ce qui se trouve derrière."},
        {"Sortie", [&] { return legende("H9"); },
            "Accès au labyrinthe suivant (monde_n+1) s'il existe. Sinon, fin de l'aventure."},
        {"Départ", [&] { return legende("C8"); }, "Indique la position de départ du joueur"},
        {"Clé", [&] { return legende("C3"); },
            "Une clé sert à ouvrir une porte de la même couleur. Si une énigme est associée à la salle, "
            "il faudra d'abord résoudre cette énigme pour récupérer la clé."},
        {"Téléporteur", [&] { return legende("C7"); },
            "Les téléporteurs sont reliés entre-eux et permettent de s'affranchir des murs. Si vous en "
            "placez plus de 2, la destination sera choisie au hasard parmi les autres téléporteurs."},
        {"Plan", [&] { return legende("C9"); }, "Le plan du labyrinthe permet de s'orienter plus facilement."},
        {"page Image", [&] { return page(form->TabSheet1); },
            "Choisissez une image qui pourra servir de support ou d'illustration à l'énigme de cette salle."},
        {"page Média", [&] { return page(form->TabSheet3); },
            "Choisissez un média (son ou vidéo) qui pourra servir de support ou d'illustration à "
            "l'énigme de cette salle."},
        {"page Question", [&] { return page(form->TabSheet2); },
            "Entrez la question correspondant à l'énigme associée à cette salle. N'entrez rien s'il "
            "s'agit d'une salle ordinaire."},
        {"page Réponses", [&] { return page(form->TabSheet4); },
            "Entrez les différentes propositions (de 1 à 5) associées à la question. Cochez les bonnes "
            "réponses. Si la réponse doit être saisie au clavier, entrez-la en n° 1 et ne cochez "
            "aucune case. Si pas de réponse saisie, la question devient un simple message."},
        {"cloison", [&] { return cloison(0); }, "Clic droit ou gauche sur une cloison pour la modifier."},
        {"salle", [&] { return salle(99); },
            "- Clic droit ou gauche sur une salle pour la modifier.\n- Clic milieu pour sélectionner "
            "une salle sans la modifier."},
        // The default sentence.
        {"logo", [&] { return form->titre; }, aide_defaut},
        {"Textures", [&] { return form->Ptextures; }, aide_defaut},
        {"Légende cloisons", [&] { return form->LegendeC; }, aide_defaut},
        {"Légende salles", [&] { return form->LegendeS; }, aide_defaut},
        {"Aide", [&] { return form->Paide; }, aide_defaut},
        {"Environnement sonore", [&] { return form->Psons; }, aide_defaut},
        {"onglets", [&] { return form->PC->tabBar(); }, aide_defaut},
        {"ligne de son", [&] { return form->LabelsSon[3]; }, aide_defaut},
        // Nothing changes.
        {"question", [&] { page(form->TabSheet2); return form->Memo1; }, nullptr},
        {"réponse", [&] { page(form->TabSheet4); return form->Edit[0]; }, nullptr},
        {"case", [&] { page(form->TabSheet4); return form->Check[0]; }, nullptr},
        {"étiquette de légende", [&] { return form->findChild<QWidget*>(QStringLiteral("TexteH1")); }, nullptr},
        {"étiquette de texture", [&] { return form->Label2; }, nullptr},
        {"image de la salle", [&] { page(form->TabSheet1); return form->OpenI; }, nullptr},
        {"aide", [&] { return form->Laide; }, nullptr},
    };
    // Each widget is fetched inside the loop, so a case's page switch happens just before its own
    // hover.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* w = c.controle();
        ASSERT_TRUE(w);
        // Groups, tabs and pages at a free point, controls at their centre.
        const bool fond = qobject_cast<QGroupBox*>(w) || w == form->PC->tabBar()
            || (w->parentWidget() && w->parentWidget()->parentWidget() == form->PC);
        // Group boxes, the tab bar and pages (widgets whose grandparent is the tab widget) are
        // hovered at a free point, so the mouse is on them and not on a child. Every other control
        // is hovered at the centre of its rectangle.
        const QPoint p = fond ? QPoint(-1, -1) : w->rect().center();
        // The label must hold the case's sentence, or still hold the marker when the case expects
        // no change.
        EXPECT_EQ(texteSur(w, p), c.texte ? QString::fromUtf8(c.texte) : avant);
    }
    // The window's own background.
    EXPECT_EQ(texteSur(form.get(), {15, 15}), defaut);
}

// From a command button onto the background, then onto the question box:
// the default sentence replaces the hint and stays.
TEST_F(Aide, ButtonThenBackgroundThenQuestionBox)
{
    // The question page is shown so that Memo1 is visible and can be hovered.
    form->PC->setCurrentWidget(form->TabSheet2);
    // Only the first 24 characters of the long save hint are compared.
    EXPECT_EQ(survole(form->SpeedButton3, {20, 20}).left(24), QStringLiteral("Cliquez pour enregistrer"));
    // Onto the background, the hint gives way to the default sentence.
    EXPECT_EQ(survole(form.get(), {15, 15}), defaut);
    EXPECT_EQ(survole(form->SpeedButton1, {20, 20}), QString::fromUtf8(aide_nouveau));
    // The question box leaves New's hint in place, at both points tried.
    EXPECT_EQ(survole(form->Memo1, {30, 30}), QString::fromUtf8(aide_nouveau));
    EXPECT_EQ(survole(form->Memo1, {60, 40}), QString::fromUtf8(aide_nouveau));
}

// Hints serve the help label: the logo alone keeps a tooltip, and a click on
// it does nothing.
TEST_F(Aide, OnlyTheLogoHasATooltip)
{
    // The media players' own transport bars are theirs.
    const auto dansLecteur = [](QWidget* w) {
        // Walks up the parent chain, so a widget nested at any depth inside a player is excluded.
        for (; w; w = w->parentWidget())
            if (qobject_cast<widgets::MediaPlayer*>(w))
                return true;
        return false;
    };
    // Every child of the window except the logo and media player parts must have an empty tooltip;
    // the failure message names class, object, parent and the offending tooltip.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w != form->titre && !dansLecteur(w)) {
            EXPECT_TRUE(w->toolTip().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString() << " in " << (w->parentWidget() ? w->parentWidget()->objectName().toStdString() : "") << " " << w->toolTip().toStdString();
        }
    }
    EXPECT_EQ(form->titre->toolTip(), QStringLiteral("Corvella sur Internet."));
    // The click on the logo must open no dialog; the 100 ms wait lets any queued reaction show one
    // before the list is taken.
    EXPECT_TRUE(dialogues([&] {
        QTest::mouseClick(form->titre, Qt::LeftButton);
        QTest::qWait(100);
    }).isEmpty());
}

// The handlers themselves, as the grid pictures call them.
TEST_F(Aide, Handlers)
{
    // Each handler is called with the control as its sender: the Test button gives the test hint,
    // the window gives the default sentence, and the title button gives the title hint.
    form->Image3MouseMove(form->SpeedButton6);
    EXPECT_EQ(form->Laide->text(), QString::fromUtf8(aide_tester));
    form->FormMouseMove(form.get());
    EXPECT_EQ(form->Laide->text(), defaut);
    form->PtitreMouseMove(form->Ptitre);
    EXPECT_EQ(form->Laide->text(), QString::fromUtf8(aide_titre));
}

} // namespace
} // namespace editor::test
