/*
 * Builds the editor's main window and the level grid, and keeps the grid pictures and room panel
 * in step with the Niveau it owns. The constructor runs FormCreate, which sets the working folder
 * and dialog filters. It then lays out every control through Disposition, loads the piece bitmaps
 * and builds the world in Cree_Monde. Each grid picture carries its slot as its tag, so a mouse
 * handler goes from the clicked picture to its record in mNiveau. Peintgrille redraws pictures
 * from the records, and a room click stores the panel into the old selection before loading the
 * new one.
 */
#include "editor/tform1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "editor/boutonplat.h"
#include "editor/fap.h"
#include "editor/ftitre.h"
#include "editor/grille.h"
#include "editor/vignette.h"
#include "level/cp1252.h"
#include "widgets/fonts.h"
#include "widgets/errorbox.h"
#include "widgets/guarded.h"
#include "widgets/hinthelp.h"
#include "widgets/picture.h"

namespace editor {

// Hover hints: the first goes on each partition picture, the second on each room picture.
const char* const aide_cloison = "Clic droit ou gauche sur une cloison pour la modifier.";
const char* const aide_salle = "- Clic droit ou gauche sur une salle pour la modifier.\n"
                               "- Clic milieu pour sélectionner une salle sans la modifier.";

namespace {

using widgets::guarded;
using widgets::police;

// Every font of this window is built through widgets::police from a family, a pixel size and a
// bold flag.
QFont sansSerif(int pixels, bool gras = false)
{
    return police(QStringLiteral("MS Sans Serif"), pixels, gras);
}

// Right and bottom edges in parent coordinates, used in Disposition to chain each place from
// earlier ones.
int droite(const QWidget* w) { return w->x() + w->width(); }
int bas(const QWidget* w) { return w->y() + w->height(); }

// Creates a named label child of parent; an empty place is allowed and set later, as for Laide.
QLabel* etiquette(QWidget* parent, const QString& nom, const QString& texte, QRect place)
{
    auto label = new QLabel(texte, parent);
    label->setObjectName(nom);
    label->setGeometry(place);
    return label;
}

void couleur(QWidget* w, const QColor& c)
{
    // A disabled control keeps the style's grey text.
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, c);
        p.setColor(g, QPalette::ButtonText, c);
    }
    w->setPalette(p);
}

// A flat button with name and place only; the caller sets its glyph or text.
BoutonPlat* bouton(QWidget* parent, const QString& nom, QRect place)
{
    auto b = new BoutonPlat(parent);
    b->setObjectName(nom);
    b->setGeometry(place);
    return b;
}

// The red "X" of the remove buttons.
BoutonPlat* boutonRetirer(QWidget* parent, const QString& nom, QRect place)
{
    BoutonPlat* b = bouton(parent, nom, place);
    b->setText(QStringLiteral("X"));
    b->setFont(sansSerif(19, true));
    couleur(b, Qt::red);
    return b;
}

} // namespace

// The error box is posted with a zero-delay timer, so it opens only once main has shown the window
// and the event loop runs.
TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // An error skips the rest of the creation handler; its box stands over
    // the editor's window rather than before it.
    if (const std::optional<QString> erreur = widgets::failureOf([this] { FormCreate(); }))
        QTimer::singleShot(0, this, [message = *erreur] { widgets::montreErreur(message); });
}

TForm1::~TForm1() = default;

// The order matters: Cree_Monde needs the widgets made by Disposition and the bitmaps from
// Chargeimages, because Peintgrille draws from those tables.
void TForm1::FormCreate()
{
    // The working folder also receives each file chosen for textures, pictures, media and sounds,
    // through Copiefichier.
    mNiveau.repertoire = Repertoiretravail(QDir::currentPath());

    ODI.filtre = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    ODM.filtre = QStringLiteral("Fichiers labyrinthes (*.mzx)|*.mzx");
    SDM.filtre = ODM.filtre;
    SDM.extensionDefaut = QStringLiteral("mzx");
    ODS.filtre = QStringLiteral("Fichiers sons (*.mp3)|*.mp3");
    // ODI, ODM and SDM open in the working folder; ODS gets only its filter here.
    ODI.dossierInitial = mNiveau.repertoire;
    ODM.dossierInitial = mNiveau.repertoire;
    SDM.dossierInitial = mNiveau.repertoire;

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Torvane-Editeur"));
    setFont(sansSerif(11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The size is set before Disposition, whose figures use width() and height(); at 1024x768 the
    // help box starts at 546 and is 470 wide.
    setGeometry(0, 0, 1024, 768);

    Disposition();
    Chargeimages(mNiveau);
    Cree_Monde();
}

// Widgets are created first and placed afterwards. Siblings made later stack above earlier ones,
// so B1, made first, lies under everything else.
void TForm1::Disposition()
{
    B1 = new QFrame(this);
    B1->setObjectName(QStringLiteral("B1"));
    B1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // B1 is a raised panel covering the whole window; it lets mouse events through to what lies
    // beneath.
    B1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Creetextures();
    Creepanneau();

    Marque = new QFrame(this);
    Marque->setObjectName(QStringLiteral("Marque"));
    Marque->setStyleSheet(QStringLiteral("#Marque { border: 2px solid red; background: transparent; }"));
    // Marque is the red frame around the selected room. It ignores the mouse so clicks reach the
    // room picture under it, and it is parked at (-100, -100) when no room is marked.
    Marque->setAttribute(Qt::WA_TransparentForMouseEvents);

    Creelegendes();

    Paide = new QGroupBox(QStringLiteral("Aide"), this);
    Paide->setObjectName(QStringLiteral("Paide"));
    Laide = etiquette(Paide, QStringLiteral("Laide"),
        QStringLiteral("Survolez l'un des éléments de la page pour une aide contextuelle."), {});
    Laide->setWordWrap(true);
    Laide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Laide->setFont(sansSerif(13));
    couleur(Laide, Qt::blue);

    titre = new Vignette(this);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setTransparent(true);
    titre->setPicture(QPixmap::fromImage(widgets::imageBmp(QStringLiteral(":/editor/LOGO.bmp"))));
    titre->setToolTip(QStringLiteral("Corvella sur Internet."));

    Creecommandes();
    // Connectemedias connects TM, TS, TP, OpenI, SpeedButton5, OpenV and SpeedButton7, so it must
    // run after Creetextures, Creepanneau and Creecommandes.
    Connectemedias();

    // TestSon must exist before Creesons, which connects its playStateChange signal.
    TestSon = new widgets::MediaPlayer(this);
    TestSon->setObjectName(QStringLiteral("TestSon"));
    Creesons();

    // Each figure from the ones set before it.
    B1->setGeometry(0, 0, width(), height());
    Ptextures->setGeometry(640, 8, 145, 273);
    PC->setGeometry(640, 296, 369, 329);
    Marque->setGeometry(-100, -100, 44, 44);
    LegendeC->setGeometry(8, 644, 257, 103);
    // LegendeC spans x 8..265, so LegendeS starts at 273 and ends at 538.
    LegendeS->setGeometry(droite(LegendeC) + 8, 644, 265, 103);
    const int gaucheAide = droite(LegendeS) + 8;
    Paide->setGeometry(gaucheAide, 644, width() - gaucheAide - 8, 103);
    Laide->setGeometry(8, 16, Paide->width() - 16, Paide->height() - 16);
    // With Ptextures ending at 785, the logo starts at 793 and the command row at 805. quitter
    // ends at y 49, so the commands start at y 57, the title button at y 102 and the sound group
    // at y 123.
    titre->setGeometry(droite(Ptextures) + 8, 10, 180, 40);
    quitter->setGeometry(width() - 48, 8, 41, 41);
    Pcommandes->setGeometry(droite(Ptextures) + 20, bas(quitter) + 8, 201, 41);
    Ptitre->setGeometry(Pcommandes->x(), bas(Pcommandes) + 4, 201, 21);
    Psons->setGeometry(Ptitre->x() - 8, bas(Ptitre), 217, 153);
    // Off the window, so the sound preview plays without showing a player.
    TestSon->setGeometry(-600, -600, 245, 240);

    // Creeaide runs last, once every control has its place.
    Creeaide();
}

// The texture group: one preview per surface, a title above each and the advised picture size
// below.
void TForm1::Creetextures()
{
    Ptextures = new QGroupBox(QStringLiteral("Textures"), this);
    Ptextures->setObjectName(QStringLiteral("Ptextures"));
    Ptextures->setFont(sansSerif(16, true));

    const auto titreTexture = [this](const QString& nom, const QString& texte, QRect place) {
        QLabel* l = etiquette(Ptextures, nom, texte, place);
        l->setFont(sansSerif(13, true));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    const auto tailleConseillee = [this](const QString& nom, const QString& texte, QRect place) {
        QLabel* l = etiquette(Ptextures, nom, texte, place);
        l->setFont(sansSerif(11, true));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        couleur(l, QColor(0, 0, 128));
        return l;
    };
    const auto apercu = [this](const QString& nom, QRect place) {
        auto v = new Vignette(Ptextures);
        v->setObjectName(nom);
        v->setGeometry(place);
        // Stretched, so a picture of any size fills the preview.
        v->setStretch(true);
        v->setCursor(Qt::PointingHandCursor);
        return v;
    };
    Label2 = titreTexture(QStringLiteral("Label2"), QStringLiteral("Murs"), {8, 32, 41, 17});
    TM = apercu(QStringLiteral("TM"), {9, 49, 40, 200});
    Label4 = tailleConseillee(QStringLiteral("Label4"), QStringLiteral("80x400"), {8, 248, 41, 17});
    Label1 = titreTexture(QStringLiteral("Label1"), QStringLiteral("Sol"), {56, 32, 81, 17});
    TS = apercu(QStringLiteral("TS"), {57, 48, 80, 80});
    Label5 = tailleConseillee(QStringLiteral("Label5"), QStringLiteral("200x200"), {56, 128, 81, 17});
    Label3 = titreTexture(QStringLiteral("Label3"), QStringLiteral("Plafond"), {56, 152, 81, 17});
    TP = apercu(QStringLiteral("TP"), {57, 168, 80, 80});
    Label6 = tailleConseillee(QStringLiteral("Label6"), QStringLiteral("200x200"), {56, 248, 81, 17});
}

// Builds the room panel's four tabs, in the order Image, Média, Question, Réponses; the TabSheet
// numbers do not follow that order.
void TForm1::Creepanneau()
{
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setFont(sansSerif(13, true));

    const auto page = [this](const QString& nom, const QString& titre) {
        auto w = new QWidget;
        w->setObjectName(nom);
        PC->addTab(w, titre);
        return w;
    };
    TabSheet1 = page(QStringLiteral("TabSheet1"), QStringLiteral("Image"));
    TabSheet3 = page(QStringLiteral("TabSheet3"), QStringLiteral("Média"));
    TabSheet2 = page(QStringLiteral("TabSheet2"), QStringLiteral("Question"));
    TabSheet4 = page(QStringLiteral("TabSheet4"), QStringLiteral("Réponses"));

    Image_epreuve = new Vignette(TabSheet1);
    Image_epreuve->setObjectName(QStringLiteral("Image_epreuve"));
    Image_epreuve->setGeometry(8, 24, 320, 240);
    Image_epreuve->setStretch(true);
    OpenI = bouton(TabSheet1, QStringLiteral("OpenI"), {332, 8, 25, 25});
    OpenI->setGlyph(QStringLiteral("DOSSIER"));
    SpeedButton5 = boutonRetirer(TabSheet1, QStringLiteral("SpeedButton5"), {332, 32, 25, 25});

    WMP2 = new widgets::MediaPlayer(TabSheet3);
    WMP2->setObjectName(QStringLiteral("WMP2"));
    WMP2->setGeometry(8, 8, 310, 280);
    OpenV = bouton(TabSheet3, QStringLiteral("OpenV"), {332, 8, 25, 25});
    OpenV->setGlyph(QStringLiteral("DOSSIER"));
    OpenV->setCursor(Qt::ArrowCursor);
    SpeedButton7 = boutonRetirer(TabSheet3, QStringLiteral("SpeedButton7"), {332, 32, 25, 25});

    Memo1 = new QPlainTextEdit(TabSheet2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 16, 329, 257);
    // Sauvesalle stores the question line by line as this box wraps it. With scroll bars off, a
    // growing text never narrows the wrap width.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A word longer than the box breaks where the box ends; Tab leaves the box.
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setTabChangesFocus(true);

    for (int k = 0; k < 5; ++k) {
        // Rows are 56 pixels apart. For example, row 5 (k = 4) has its label at y 240 and its
        // check box and text box at y 256.
        const int d = 56 * k;
        const QString n = QString::number(k + 1);
        LabelsReponse[k] = etiquette(TabSheet4, QStringLiteral("LabelReponse") + n,
            QStringLiteral("Réponse ") + n, {8, 16 + d, 89, 17});
        Check[k] = new QCheckBox(TabSheet4);
        Check[k]->setObjectName(QStringLiteral("Check") + n);
        Check[k]->setGeometry(8, 32 + d, 17, 25);
        Edit[k] = new QLineEdit(TabSheet4);
        Edit[k]->setObjectName(QStringLiteral("Edit") + n);
        Edit[k]->setGeometry(32, 32 + d, 321, 24);
    }
    // The resulting tab order is Edit1, Check1, Check2, Edit2, Check3, Edit3, Check4, Edit4,
    // Check5, Edit5.
    QWidget::setTabOrder(Edit[0], Check[0]);
    QWidget::setTabOrder(Check[0], Check[1]);
    QWidget::setTabOrder(Check[1], Edit[1]);
    for (int k = 2; k < 5; ++k) {
        QWidget::setTabOrder(Edit[k - 1], Check[k]);
        QWidget::setTabOrder(Check[k], Edit[k]);
    }
}

// The legends load the same resource files as Chargeimages, so each legend entry shows the grid
// picture of that kind, for example "H8" for horizontal kind 8.
void TForm1::Creelegendes()
{
    const auto entree = [](QGroupBox* groupe, const QString& piece, QRect place) {
        auto v = new Vignette(groupe);
        v->setObjectName(QStringLiteral("Legende") + piece);
        v->setTransparent(true);
        v->setPicture(QPixmap::fromImage(widgets::imageBmp(QStringLiteral(":/editor/%1.bmp").arg(piece))));
        v->setGeometry(place);
        return v;
    };

    LegendeC = new QGroupBox(QStringLiteral("Légende cloisons"), this);
    LegendeC->setObjectName(QStringLiteral("LegendeC"));
    struct Cloison {
        const char* piece;
        const char* texte;
        int gauche, haut;
    };
    static const Cloison cloisons[] = {
        {"H1", "Mur", 8, 24},
        {"H2", "Porte dérobée", 8, 48},
        {"H8", "Porte fermée", 8, 72},
        {"H10", "Grille", 160, 24},
        {"H9", "Sortie", 160, 48},
    };
    for (const Cloison& c : cloisons) {
        const QString piece = QString::fromLatin1(c.piece);
        entree(LegendeC, piece, {c.gauche, c.haut, 40, 20});
        // Each text sits 46 pixels right of its 40x20 picture and 3 pixels lower, to line up with
        // it.
        etiquette(LegendeC, QStringLiteral("Texte") + piece, QString::fromUtf8(c.texte),
            {c.gauche + 46, c.haut + 3, 96, 14});
    }

    LegendeS = new QGroupBox(QStringLiteral("Légende salles"), this);
    LegendeS->setObjectName(QStringLiteral("LegendeS"));
    struct Salle {
        const char* piece;
        const char* texte;
        int gauche;
    };
    static const Salle salles[] = {
        {"C8", "Départ", 16}, {"C3", "Clé", 80}, {"C7", "Téléporteur", 144}, {"C9", "Plan", 208}};
    for (const Salle& s : salles) {
        const QString piece = QString::fromLatin1(s.piece);
        entree(LegendeS, piece, {s.gauche, 24, 40, 40});
        QLabel* l = etiquette(LegendeS, QStringLiteral("Texte") + piece, QString::fromUtf8(s.texte),
            {s.gauche - 12, 66, 64, 14});
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

void TForm1::Creecommandes()
{
    // quitter gets its place in Disposition, where it is put in the top-right corner.
    quitter = new BoutonPlat(this);
    quitter->setObjectName(QStringLiteral("quitter"));
    quitter->setGlyph(QStringLiteral("QUITTER"));

    Pcommandes = new QWidget(this);
    Pcommandes->setObjectName(QStringLiteral("Pcommandes"));
    // Side by side, neighbours overlapping by one pixel.
    SpeedButton1 = bouton(Pcommandes, QStringLiteral("SpeedButton1"), {0, 0, 41, 41});
    SpeedButton2 = bouton(Pcommandes, QStringLiteral("SpeedButton2"), {40, 0, 41, 41});
    SpeedButton3 = bouton(Pcommandes, QStringLiteral("SpeedButton3"), {80, 0, 41, 41});
    SpeedButton6 = bouton(Pcommandes, QStringLiteral("SpeedButton6"), {120, 0, 41, 41});
    SpeedButton4 = bouton(Pcommandes, QStringLiteral("SpeedButton4"), {160, 0, 41, 41});
    SpeedButton1->setGlyph(QStringLiteral("NOUVEAU"));
    SpeedButton2->setGlyph(QStringLiteral("OUVRIR"));
    SpeedButton3->setGlyph(QStringLiteral("ENREGISTRER"));
    SpeedButton6->setGlyph(QStringLiteral("TESTER"));
    SpeedButton4->setGlyph(QStringLiteral("APROPOS"));

    Ptitre = new QPushButton(QStringLiteral("Titre et Mission"), this);
    Ptitre->setObjectName(QStringLiteral("Ptitre"));
    Ptitre->setFont(police(QStringLiteral("Arial"), 15, true));
    couleur(Ptitre, QColor(0, 94, 0));
    Ptitre->setCursor(Qt::PointingHandCursor);
    Ptitre->setFocusPolicy(Qt::NoFocus);

    connect(SpeedButton1, &QToolButton::clicked, this, guarded(this, &TForm1::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded(this, &TForm1::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded(this, &TForm1::SpeedButton3Click));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded(this, &TForm1::SpeedButton6Click));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded(this, &TForm1::SpeedButton4Click));
    connect(quitter, &QToolButton::clicked, this, guarded(this, &TForm1::quitterClick));
    connect(Ptitre, &QPushButton::clicked, this, guarded(this, &TForm1::PtitreClick));
}

void TForm1::SpeedButton4Click()
{
    // Fap and Ftitre stay null until main sets them after construction; until then these buttons
    // do nothing.
    if (Fap)
        Fap->exec();
}

void TForm1::PtitreClick()
{
    if (Ftitre)
        Ftitre->exec();
}

// Builds the five sound rows. Each has a right-aligned label, then P at x 136, OS at x 160 and E
// at x 184, with rows 24 pixels apart. Labels sit 4 pixels lower than their buttons.
void TForm1::Creesons()
{
    Psons = new QGroupBox(QStringLiteral("Environnement sonore"), this);
    Psons->setObjectName(QStringLiteral("Psons"));
    Psons->setFont(sansSerif(16, true));

    static const char* const noms[] = {"Label17", "Label19", "Label22", "Label23", "Label25"};
    static const char* const textes[] = {
        "Ambiance : ", "Pas : ", "Portes : ", "Téléporteurs : ", "Coffres : "};
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        LabelsSon[i] = etiquette(Psons, QString::fromLatin1(noms[i]), QString::fromUtf8(textes[i]),
            {8, 28 + 24 * i, 121, 17});
        LabelsSon[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        LabelsSon[i]->setFont(sansSerif(13));
        couleur(LabelsSon[i], Qt::blue);
        const int haut = 24 + 24 * i;
        P[i] = bouton(Psons, QStringLiteral("P") + n, {136, haut, 25, 25});
        OS[i] = bouton(Psons, QStringLiteral("OS") + n, {160, haut, 25, 25});
        OS[i]->setGlyph(QStringLiteral("CHARGER"), QColor(255, 0, 0));
        E[i] = boutonRetirer(Psons, QStringLiteral("E") + n, {184, haut, 25, 25});
        widgets::setHint(P[i], QStringLiteral("Cliquez pour écouter le bruitage correspondant."));
        widgets::setHint(OS[i], QStringLiteral("Cliquez pour charger un fichier son."));
        widgets::setHint(E[i], QStringLiteral("Cliquez pour charger un fichier son."));
    }
    using Clic = void (TForm1::*)();
    // The handler tables follow row order, so row i connects to the handlers numbered i + 1.
    static constexpr Clic ecoute[] = {&TForm1::P1Click, &TForm1::P2Click, &TForm1::P3Click,
        &TForm1::P4Click, &TForm1::P5Click};
    static constexpr Clic choisit[] = {&TForm1::OS1Click, &TForm1::OS2Click, &TForm1::OS3Click,
        &TForm1::OS4Click, &TForm1::OS5Click};
    static constexpr Clic retire[] = {&TForm1::E1Click, &TForm1::E2Click, &TForm1::E3Click,
        &TForm1::E4Click, &TForm1::E5Click};
    for (int i = 0; i < 5; ++i) {
        connect(P[i], &QToolButton::clicked, this, guarded(this, ecoute[i]));
        connect(OS[i], &QToolButton::clicked, this, guarded(this, choisit[i]));
        connect(E[i], &QToolButton::clicked, this, guarded(this, retire[i]));
    }
    connect(TestSon, &widgets::MediaPlayer::playStateChange, this,
            guarded(this, &TForm1::TestSonPlayStateChange));
    // At creation every sound name is empty, so all P and E buttons start disabled.
    Montresons();
}

// Tries all three textures and returns the first error instead of throwing, so one missing file
// does not stop the others. A failing preview keeps its previous picture, because chargeImage
// throws before setPicture runs.
std::optional<torvane::Error> TForm1::Chargetextures()
{
    std::optional<torvane::Error> premiere;
    const std::pair<Vignette*, const QByteArray*> apercus[] = {
        {TM, &mNiveau.texture_murs}, {TS, &mNiveau.texture_sol}, {TP, &mNiveau.texture_plafond}};
    for (const auto& [apercu, nom] : apercus) {
        try {
            apercu->setPicture(QPixmap::fromImage(widgets::chargeImage(torvane::fromCp1252(*nom))));
        } catch (const torvane::Error& erreur) {
            if (!premiere)
                premiere = erreur;
        }
    }
    return premiere;
}

// Creates the 220 partition pictures and 100 room pictures once; efface_monde later reuses them.
// Made after Disposition, they stack above the panels, and Marque is raised above them.
void TForm1::Cree_Monde()
{
    // A missing default texture is told once the grid and the level stand:
    // an editor without its grid could do nothing.
    Texturesdefaut(mNiveau);
    const std::optional<torvane::Error> erreur = Chargetextures();

    Videniveau(mNiveau);
    // Videniveau has just set the counts to 220 and 100, so every grid slot gets a picture.
    for (int slot = 0; slot < mNiveau.nbcloisons; ++slot) {
        auto v = new Vignette(this);
        widgets::setHint(v, QString::fromUtf8(aide_cloison));
        connect(v, &Vignette::mouseMove, this, guarded(this, &TForm1::Image3MouseMove));
        connect(v, &Vignette::mouseDown, this, guarded(this, &TForm1::Image1MouseDown));
        mNiveau.cloisons[slot].vignette = v;
    }
    for (int slot = 0; slot < mNiveau.nbsalles; ++slot) {
        auto v = new Vignette(this);
        widgets::setHint(v, QString::fromUtf8(aide_salle));
        connect(v, &Vignette::mouseMove, this, guarded(this, &TForm1::Image3MouseMove));
        connect(v, &Vignette::mouseDown, this, guarded(this, &TForm1::Image2MouseDown));
        mNiveau.salles[slot].vignette = v;
    }
    // Each picture is given its place and bitmap, and its slot as its tag, which the mouse
    // handlers read.
    Peintgrille();
    Marque->raise();

    // No room is marked: Videniveau has just set the selection to -1.
    Marque->move(-100, -100);
    Videpanneau();
    // Thrown only once the grid stands, and reported by the constructor's failureOf.
    if (erreur)
        throw *erreur;
}

// Resets the level to an empty one without creating pictures. The sounds are emptied first, so
// Montresons disables every sound row. As in Cree_Monde, a texture error is thrown only after the
// grid and panel are reset.
void TForm1::efface_monde()
{
    Effacesons(mNiveau);
    Montresons();

    Texturesdefaut(mNiveau);
    const std::optional<torvane::Error> erreur = Chargetextures();

    Videniveau(mNiveau);
    Peintgrille();

    Marque->move(-100, -100);
    Videpanneau();
    if (erreur)
        throw *erreur;
}

// Walks the fixed 220 and 100 slots rather than the counts, skipping slots without a picture.
void TForm1::Peintgrille()
{
    const auto peint = [this](Vignette* v, int slot, QPoint place, QSize taille, const QPixmap* bitmap) {
        v->setGeometry(QRect(place, taille));
        if (bitmap)
            v->setPicture(*bitmap);
        v->setTransparent(true);
        v->setCursor(Qt::PointingHandCursor);
        v->setTag(slot);
        v->setVisible(true);
    };
    for (int slot = 0; slot < nb_cloisons_grille; ++slot) {
        Tcloison& k = mNiveau.cloisons[slot];
        if (!k.vignette)
            continue;
        // The size follows the slot while the bitmap follows the record's sens. For example, slot
        // 115 is always drawn 20x40.
        const int sens = slot < nb_cloisons_h ? 0 : 1;
        peint(k.vignette, slot, {k.gauche, k.haut}, tailleCloison(sens), bitmapDe(mNiveau, k));
    }
    for (int slot = 0; slot < max_salles; ++slot) {
        Tsalle& s = mNiveau.salles[slot];
        if (!s.vignette)
            continue;
        peint(s.vignette, slot, {s.gauche, s.haut}, tailleSalle(), bitmapDe(mNiveau, s));
    }
}

void TForm1::Videpanneau()
{
    Memo1->clear();
    WMP2->setURL(QString());
    Image_epreuve->hide();
    for (QLineEdit* e : Edit)
        e->clear();
    for (QCheckBox* c : Check)
        c->setChecked(false);
}

// Empties the three bitmap tables.
void TForm1::FormClose()
{
    for (QPixmap& b : mNiveau.bitmapsH)
        b = QPixmap();
    for (QPixmap& b : mNiveau.bitmapsV)
        b = QPixmap();
    for (QPixmap& b : mNiveau.bitmapsC)
        b = QPixmap();
}

void TForm1::Image1MouseDown(Vignette* sender, Qt::MouseButton button)
{
    // The picture's tag is its slot. Cliccloison applies the click to that partition, then
    // Peintcloison redraws that one picture.
    Cliccloison(mNiveau, sender->tag(), button);
    Peintcloison(mNiveau, mNiveau.cloisons[sender->tag()]);
}

void TForm1::Image2MouseDown(Vignette* sender, Qt::MouseButton button)
{
    // The panel is stored into the previous room before Clicsalle moves the selection; with
    // selection at -1 there is nothing to store.
    if (mNiveau.selection >= 0)
        Sauvesalle();
    Clicsalle(mNiveau, sender->tag(), button);
    // Reads the room at the selection Clicsalle leaves, marks it and loads it into the panel.
    // Chargesalle may throw, and it does so only after the panel shows that room.
    const Tsalle& s = mNiveau.salles[mNiveau.selection];
    Marque->move(placeMarque(s));
    Peintsalle(mNiveau, s);
    Chargesalle();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // FormClose runs guarded, so an error in it still lets the base closeEvent run.
    widgets::runGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

} // namespace editor
