/*
 * Defines the French hint sentences of the editor's main window and ties them to its controls.
 * Creeaide stores a hint on each command control, room page tab and legend picture, then hands
 * those widgets to a widgets::HintHelp bound to the help label Laide, and hands the background
 * widgets the default sentence instead. The three mouse-move handlers write into Laide directly:
 * the sender's hint, Ptitre's hint, or the default sentence.
 */
#include "editor/aide.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "editor/boutonplat.h"
#include "editor/tform1.h"
#include "editor/vignette.h"
#include "widgets/hinthelp.h"

namespace editor {

// Used in two places: FormMouseMove writes it into Laide, and Creeaide passes it to the helper for
// each widget in its background list.
const char* const aide_defaut = "Survolez l'un des éléments de la page pour une aide contextuelle.";

const char* const aide_nouveau = "Cliquez pour créer un nouveau labyrinthe.";
const char* const aide_ouvrir = "Cliquez pour ouvrir un labyrinthe enregistré sur le disque.";
// Adjacent literals join at compile time, so this is one hint of two sentences.
const char* const aide_enregistrer = "Cliquez pour enregistrer le labyrinthe en cours d'édition. "
                                     "Nommez le premier labyrinthe monde_1, le deuxième monde_2, etc.";
const char* const aide_tester = "Cliquez pour lancer Torvane et tester le labyrinthe.";
const char* const aide_apropos = "A propos de Torvane et Torvane-Editeur.";
const char* const aide_titre
    = "Cliquez pour définir le titre du labyrinthe et entrer un message d'accueil";
const char* const aide_quitter = "Cliquez pour quitter Torvane-Editeur";

const char* const aide_page_image = "Choisissez une image qui pourra servir de support ou "
                                    "d'illustration à l'énigme de cette salle.";
const char* const aide_page_media = "Choisissez un média (son ou vidéo) qui pourra servir de "
                                    "support ou d'illustration à l'énigme de cette salle.";
const char* const aide_page_question = "Entrez la question correspondant à l'énigme associée à "
                                       "cette salle. N'entrez rien s'il s'agit d'une salle ordinaire.";
const char* const aide_page_reponses
    = "Entrez les différentes propositions (de 1 à 5) associées à la question. Cochez les "
      "bonnes réponses. Si la réponse doit être saisie au clavier, entrez-la en n° 1 et ne "
      "cochez aucune case. Si pas de réponse saisie, la question devient un simple message.";

namespace {

// The legend pictures and their hints.
struct Legende {
    // Suffix of the picture's object name: the entry "H1" finds the Vignette child named
    // "LegendeH1".
    const char* piece;
    const char* aide;
};
const Legende legendes[] = {
    {"H1", "Le mur simple est infranchissable."},
    {"H2", "Ce mur dissimule une porte."},
    {"H8", "Cette porte ne peut être ouverte qu'avec une clé de la même couleur."},
    {"H10", "La grille est infranchissable, mais permet de voir ce qui se trouve derrière."},
    {"H9", "Accès au labyrinthe suivant (monde_n+1) s'il existe. Sinon, fin de l'aventure."},
    {"C8", "Indique la position de départ du joueur"},
    {"C3", "Une clé sert à ouvrir une porte de la même couleur. Si une énigme est associée à la "
           "salle, il faudra d'abord résoudre cette énigme pour récupérer la clé."},
    {"C7", "Les téléporteurs sont reliés entre-eux et permettent de s'affranchir des murs. Si vous "
           "en placez plus de 2, la destination sera choisie au hasard parmi les autres "
           "téléporteurs."},
    {"C9", "Le plan du labyrinthe permet de s'orienter plus facilement."},
};

} // namespace

void TForm1::Creeaide()
{
    // Each control paired with its hint; the room panel's four pages get theirs through TabSheet1
    // to TabSheet4.
    const std::pair<QWidget*, const char*> aides[] = {
        {SpeedButton1, aide_nouveau}, {SpeedButton2, aide_ouvrir}, {SpeedButton3, aide_enregistrer},
        {SpeedButton6, aide_tester}, {SpeedButton4, aide_apropos}, {Ptitre, aide_titre},
        {quitter, aide_quitter}, {TabSheet1, aide_page_image}, {TabSheet3, aide_page_media},
        {TabSheet2, aide_page_question}, {TabSheet4, aide_page_reponses}};
    for (const auto& [controle, aide] : aides)
        widgets::setHint(controle, QString::fromUtf8(aide));
    QList<QWidget*> avecAide = {quitter, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton6,
        SpeedButton4, TM, TS, TP, TabSheet1, TabSheet2, TabSheet3, TabSheet4};
    for (const Legende& l : legendes) {
        // findChild searches all descendants by default, so the picture may sit inside any panel
        // of the form.
        auto image = findChild<Vignette*>(QStringLiteral("Legende") + QString::fromLatin1(l.piece));
        widgets::setHint(image, QString::fromUtf8(l.aide));
        avecAide << image;
    }
    // Indices 0 to 4 are read, so each of P, OS and E must hold at least five widgets.
    for (int i = 0; i < 5; ++i)
        avecAide << P[i] << OS[i] << E[i];

    // The hints serve the help label, not tooltips: only the logo keeps one.
    auto aide = new widgets::HintHelp(Laide, this);
    for (QWidget* controle : avecAide)
        aide->showHint(controle);
    // Ptitre is passed apart from the list; PtitreMouseMove likewise shows Ptitre's hint whatever
    // widget sends the move.
    aide->showHint(Ptitre);
    // Widgets without a hint of their own, which show the default sentence; the labels of
    // LabelsSon are added to them below.
    QList<QWidget*> fond
        = {this, titre, Ptextures, LegendeC, LegendeS, Paide, Psons, Pcommandes, PC, PC->tabBar()};
    for (QLabel* l : LabelsSon)
        fond << l;
    for (QWidget* controle : fond)
        aide->showText(controle, QString::fromUtf8(aide_defaut));
}

// One handler for many widgets: it shows the hint stored on whichever widget sent the move.
void TForm1::Image3MouseMove(QWidget* sender) { Laide->setText(widgets::hint(sender)); }

void TForm1::PtitreMouseMove(QWidget*) { Laide->setText(widgets::hint(Ptitre)); }

// Ignores its argument and restores the default sentence.
void TForm1::FormMouseMove(QWidget*) { Laide->setText(QString::fromUtf8(aide_defaut)); }

} // namespace editor
