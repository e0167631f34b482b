#include "game/tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>
#include <chrono>

#include "engine/collider.h"
#include "game/aide.h"
#include "game/lignecommande.h"
#include "game/ressources.h"
#include "widgets/application.h"
#include "widgets/filedialogs.h"
#include "widgets/filelookup.h"
#include "widgets/guarded.h"

namespace game {

namespace {

const char* const proprieteTag = "tag";

QPixmap rond(int cote, const QColor& couleur)
{
    QPixmap p(cote, cote);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::black);
    peintre.setBrush(couleur);
    peintre.drawEllipse(QRectF(0.5, 0.5, cote - 1, cote - 1));
    return p;
}

std::optional<QString> dialogueOuvrir(QWidget* parent)
{
    return widgets::ouvreFichier(parent, QStringLiteral("Fichiers labyrinthes|*.mzx"));
}

void termineApplication()
{
    if (auto* app = qobject_cast<widgets::Application*>(QCoreApplication::instance()))
        app->terminate();
    else
        QCoreApplication::quit();
}

} // namespace

TForm1::TForm1(const QStringList& arguments, Demarrage demarrage, QWidget* parent)
    : QWidget(parent), mDemarrage(std::move(demarrage))
{
    if (!mDemarrage.ouvreDialogue)
        mDemarrage.ouvreDialogue = [this] { return dialogueOuvrir(this); };
    if (!mDemarrage.termine)
        mDemarrage.termine = termineApplication;
    creeComposants();
    // An error in the creation handler skips its rest; the window still
    // comes up.
    widgets::runGuarded([&] { FormCreate(arguments); });
}

TForm1::~TForm1()
{
    CAD.setEnabled(false);
    // The view draws the scene: it goes before the scene does.
    delete GLS1;
    GLS1 = nullptr;
}

// The window and its stored components, at the settings the game relies on.
void TForm1::creeComposants()
{
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Torvane"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(157, 215, 234));
    setPalette(fond);
    setAutoFillBackground(true);
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(11);
    setFont(police);

    // Stock materials of the program.
    for (const char* nom : {"S_3", "S_4", "S_5", "S_6", "S_7", "S_8", "Spirale", "Etoiles",
                            "Coffre1", "Coffre2"})
        GLM.addStock(QString::fromLatin1(nom));

    light = &GLS.add<engine::Light>();
    light->setName(QStringLiteral("light"));
    light->setPosition(QVector3D(50, 5, 50));
    light->setAmbient(Qt::white);
    light->setConstAttenuation(10);
    light->setLinearAttenuation(1);
    light->setSpotCutOff(180);

    ACT = &GLS.add<engine::Sphere>();
    ACT->setName(QStringLiteral("ACT"));
    ACT->setRadius(1.5);
    ACT->setVisible(false);
    collisionACT = &ACT->addBehaviour<engine::DynamicCollider>(DCE);
    collisionACT->setSolid(true);
    collisionACT->setActive(true);
    collisionACT->setMaxRecursionDepth(5);

    cam = &GLS.add<engine::Camera>();
    cam->setName(QStringLiteral("cam"));
    cam->setFocalLength(50);
    cam->setDepthOfView(100);

    GSon.setMasterVolume(1);
    GSon.setListener(ACT);

    // Not guarded: the rules run inside the tick, and an error there must end
    // the tick and stop the cadencer at the tick's own edge.
    DCE.setOnCollision([this](engine::SceneObject& corps, engine::SceneObject& touche) {
        DCECollision(corps, touche);
    });

    GLS1 = new engine::Viewer(this);
    GLS1->setScene(&GLS);
    GLS1->setCamera(cam);
    GLS1->setAmbientColor(QColor(112, 147, 219));
    GLS1->setFocusPolicy(Qt::NoFocus);

    CAD.setViewer(GLS1);
    CAD.setOnProgress([this](double delta, double temps) { CADProgress(delta, temps); });
    installeApercuClavier();

    plan = new QLabel(this);
    plan->resize(246, 246);
    plan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MemoPlan = new QLabel(this);
    MemoPlan->resize(246, 246);
    MemoPlan->hide();
    Pion = new QLabel(this);
    Pion->resize(11, 11);
    Pion->setPixmap(rond(11, QColor(64, 200, 81)));
    Pion->hide();

    IMobjets = new QLabel(this);
    IMobjets->setProperty(proprieteTag, caseVide);
    IMobjets->hide();

    Laide = new QLabel(this);
    QFont gras(QStringLiteral("MS Sans Serif"));
    gras.setPixelSize(16);
    gras.setBold(true);
    Laide->setFont(gras);
    Laide->setWordWrap(true);
    Laide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Laide->setText(aideDeplacement());

    bquitter = new widgets::GradientButton(this);
    bquitter->setColorScheme(widgets::GradientButton::csNeoSilver);
    bquitter->setGeometry(616, 8, 41, 41);
    bquitter->setCursor(Qt::PointingHandCursor);
    bquitter->setToolTip(QStringLiteral("QUITTER CORVELLA"));
    bquitter->setFocusPolicy(Qt::NoFocus);
    bquitter->setGlyph(imageRessource(QStringLiteral("QUITTER")));
    connect(bquitter, &QPushButton::clicked, this, widgets::guarded(this, &TForm1::bquitterClick));

    Memo = new QPlainTextEdit(this);
    Memo->hide();

    mAide = new widgets::HintHelp(Laide, this);
    mAide->showText(GLS1, aideDeplacement());
    mAide->showText(this, QString());
    mAide->showText(plan, [this] { return aideCarte(etat.carte_active); });
}

void TForm1::FormCreate(const QStringList& arguments)
{
    if (mDemarrage.graine)
        etat.hasard.seed(*mDemarrage.graine);
    else
        etat.hasard.seed(unsigned(std::chrono::system_clock::now().time_since_epoch().count()));

    // Qt paints every widget double-buffered.
    setGeometry(0, 0, 1024, 768);

    const int cote = std::min(width() - 270, height() - 16);
    GLS1->setGeometry(8, 8, cote, cote);

    etat.videCloisons();

    plan->move(GLS1->width() + 16, 57);

    etat.parchemin = imageRessource(QStringLiteral("PARCHEMIN"));
    // The map shows its parchment even when the first level fails.
    Effaceplan();

    const QPixmap vide = pixmapTransparente(QStringLiteral("CASEVIDE"));
    for (int i = 0; i < nbCasesInventaire; ++i) {
        auto* image = new QLabel(this);
        image->setCursor(Qt::PointingHandCursor);
        image->setGeometry(plan->x() + (i % 4) * 60, plan->y() + plan->height() + 8 + (i / 4) * 60,
                           60, 60);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setPixmap(vide);
        image->setProperty(proprieteTag, i);
        image->setMouseTracking(true);
        image->installEventFilter(this);
        image->show();
        etat.Inventaire[std::size_t(i)].image = image;
    }

    const QLabel* derniere = etat.Inventaire.back().image;
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int hauteurEcran = ecran ? ecran->geometry().height() : height();
    const int haut = derniere->y() + 68;
    Laide->setGeometry(plan->x(), haut, plan->width(), std::max(0, hauteurEcran - haut - 8));

    choisitPremierMonde(arguments);

    etat.videPortes();
    Videinventaire();
    bquitter->move(width() - 8 - bquitter->width(), bquitter->y());
}

void TForm1::choisitPremierMonde(const QStringList& arguments)
{
    if (const auto argument = premierArgument(arguments)) {
        chargePremierMonde(*argument);
        return;
    }
    const QString premier = QStringLiteral("monde_1.mzx");
    if (QFileInfo(widgets::trouveFichier(premier)).isFile()) {
        chargePremierMonde(premier);
        return;
    }
    if (const auto choisi = mDemarrage.ouvreDialogue()) {
        chargePremierMonde(*choisi);
        return;
    }
    mAbandon = true;
    // No play before the loop ends: not a single tick.
    CAD.setEnabled(false);
    mDemarrage.termine();
}

// A first level that fails is reported and the start-up goes on, so the
// inventory and the quit button still come to their places.
void TForm1::chargePremierMonde(const QString& nom)
{
    widgets::runGuarded([&] { Chargemonde(nom); });
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !mActive) {
        mActive = true;
        widgets::runGuarded([this] { FormActivate(); });
    }
    // The release of a key held as the keyboard went to another window, or
    // to a dialog, never comes here.
    if (e->type() == QEvent::WindowDeactivate)
        widgets::runGuarded([this] { Immobilise(); });
    return QWidget::event(e);
}

// Not every desktop activates a new window (focus-stealing prevention, kiosk
// sessions, no window manager at all): the window asks for it itself, once,
// so the first activation and its mission dialog come without a click.
void TForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (mMontree)
        return;
    mMontree = true;
    raise();
    activateWindow();
}

void TForm1::FormActivate()
{
    Affichemission();
}

void TForm1::bquitterClick()
{
    mDemarrage.termine();
}

void TForm1::closeEvent(QCloseEvent* e)
{
    widgets::runGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}

void TForm1::FormClose()
{
    CAD.setEnabled(false);
    GLS1->setRenderingEnabled(false);
    GLS1->setEnabled(false);
    etat.videCloisons();
    etat.parchemin = QImage();
}

// The inventory slots share one click and one mouse-move handler; the slot
// is the picture's tag.
bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    const QVariant tag = watched->property(proprieteTag);
    if (tag.isValid()) {
        const int slot = tag.toInt();
        if (e->type() == QEvent::MouseMove) {
            widgets::runGuarded([&] { IMobjetsMouseMove(slot); });
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* souris = static_cast<QMouseEvent*>(e);
            auto* image = static_cast<QWidget*>(watched);
            if (souris->button() == Qt::LeftButton && image->rect().contains(souris->position().toPoint()))
                widgets::runGuarded([&] { IMobjetsClick(slot); });
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace game
