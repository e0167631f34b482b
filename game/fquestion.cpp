/*
 * Runs a chest's question in a modal dialog that is built once; the constructor registers it in
 * Fquestion for the free Posequestion. Posequestion marks the room asked, stops the player, and
 * fills in the question, media and picture. It then lets preparePanneaux choose the mode before
 * exec blocks. VALIDER judges the shown panel against room mSalle and sets Bonnereponse, which
 * Posequestion returns; PASSER and FERMER leave it false.
 */
#include "game/fquestion.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

#include "game/extension.h"
#include "game/sons.h"
#include "game/tform1.h"
#include "level/cp1252.h"
#include "level/error.h"
#include "widgets/errorbox.h"
#include "widgets/gradientbutton.h"
#include "widgets/guarded.h"
#include "widgets/mediaplayer.h"
#include "widgets/picture.h"

namespace game {

// Set by the constructor and cleared by the destructor; the free Posequestion reads it.
TFquestion* Fquestion = nullptr;

namespace {

constexpr int hauteurSon = widgets::MediaPlayer::BarHeight;
constexpr int hauteurVideo = 286;

QFont police(const char* famille, int pixels, bool gras)
{
    QFont f(QString::fromLatin1(famille));
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

// Auto-fill makes the Window color show behind the widget.
void colore(QWidget* w, QColor couleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A panel of the answers: single border, its heading at the top.
QFrame* panneau(QWidget* parent, const QString& titre, QLabel*& entete)
{
    auto* p = new QFrame(parent);
    // Every panel starts at the same place and hidden; preparePanneaux shows at most one.
    p->setGeometry(8, 328, 489, 137);
    p->setFrameShape(QFrame::Box);
    p->setLineWidth(1);
    colore(p, QColor(157, 215, 234));
    entete = new QLabel(titre, p);
    entete->setGeometry(8, 0, 465, 17);
    entete->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    entete->setFont(police("MS Sans Serif", 13, true));
    p->hide();
    return p;
}

// Only a to z change, so accented letters keep their case.
QByteArray majusculesAZ(QByteArray texte)
{
    for (char& c : texte)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return texte;
}

// A caption shown as written: "&" is not a shortcut mark.
QString legende(const QByteArray& texte)
{
    // Example: "A & B" becomes "A && B", which a check box shows as "A & B".
    return torvane::fromCp1252(texte).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// Example: the entry "par" against "Paris" is right, as "PAR" occurs in "PARIS"; "é" never matches
// "É".
bool reponseTapeeJuste(const QByteArray& saisie, const QByteArray& attendue)
{
    return !saisie.isEmpty() && majusculesAZ(attendue).contains(majusculesAZ(saisie));
}

TFquestion::TFquestion(TForm1& form)
    : QDialog(&form, Qt::Dialog | Qt::FramelessWindowHint), mForm(form)
{
    creeComposants();
    FormCreate();
    // The last dialog built becomes the one the free Posequestion uses.
    Fquestion = this;
}

TFquestion::~TFquestion()
{
    // Cleared only when it still points here, so a newer dialog's registration survives.
    if (Fquestion == this)
        Fquestion = nullptr;
}

void TFquestion::creeComposants()
{
    setModal(true);
    colore(this, QColor(156, 235, 170));
    setFont(police("MS Sans Serif", 11, false));

    LQ = new QLabel(this);
    LQ->setGeometry(8, 8, 289, 289);
    LQ->setFont(police("Arial", 16, true));
    LQ->setTextFormat(Qt::PlainText);
    LQ->setWordWrap(true);
    LQ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Clicks on the question reach eventFilter, which sends them to LQClick.
    LQ->installEventFilter(this);

    IM = new QLabel(this);
    IM->setGeometry(304, 8, 320, 240);
    IM->setScaledContents(true);
    IM->hide();

    MP = new widgets::MediaPlayer(this);
    MP->setGeometry(304, 8, 320, 305);

    PCheck = panneau(this, QStringLiteral("Coche les bonnes réponses"), Label1);
    for (int i = 0; i < 5; ++i) {
        auto* r = new QCheckBox(PCheck);
        r->setGeometry(8, 16 + 24 * i, 473, 17);
        r->setFont(police("MS Sans Serif", 13, false));
        Casesreponses[std::size_t(i)] = r;
    }
    R1 = Casesreponses[0];
    R2 = Casesreponses[1];
    R3 = Casesreponses[2];
    R4 = Casesreponses[3];
    R5 = Casesreponses[4];

    PR = panneau(this, QStringLiteral("Ecris ta réponse"), Label2);
    // FormCreate later moves it back to the check panel's height.
    PR->move(8, 160);
    ER = new QLineEdit(PR);
    ER->setGeometry(8, 56, 465, 24);
    ER->setFont(police("MS Sans Serif", 13, false));
    // Enter validates what the player typed.
    connect(ER, &QLineEdit::returnPressed, this, widgets::guarded(this, &TFquestion::XiButton1Click));

    const QFont boutons = police("MS Sans Serif", 16, true);
    auto bouton = [&](const QString& texte, widgets::GradientButton::ColorScheme schema, int haut) {
        auto* b = new widgets::GradientButton(texte, schema, this);
        b->setGeometry(512, haut, 105, 33);
        b->setFont(boutons);
        b->setAutoDefault(false);
        return b;
    };
    XiButton1 = bouton(QStringLiteral("VALIDER"), widgets::GradientButton::csNeoGrass, 352);
    XiButton2 = bouton(QStringLiteral("PASSER"), widgets::GradientButton::csNeoRose, 400);
    // FERMER shares PASSER's slot, so closing a reading-only question gives false.
    XiButton3 = bouton(QStringLiteral("FERMER"), widgets::GradientButton::csNeoSky, 432);
    connect(XiButton1, &QPushButton::clicked, this, widgets::guarded(this, &TFquestion::XiButton1Click));
    connect(XiButton2, &QPushButton::clicked, this, widgets::guarded(this, &TFquestion::XiButton2Click));
    connect(XiButton3, &QPushButton::clicked, this, widgets::guarded(this, &TFquestion::XiButton2Click));
}

void TFquestion::FormCreate()
{
    // Centers a 640 by 480 window on the primary screen; for example, 1920 by 1080 places it at
    // 640, 300.
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    setGeometry((ecran.width() - 640) / 2, (ecran.height() - 480) / 2, 640, 480);
    // Both panels share one spot below the question, as only one shows at a time.
    PR->move(PR->x(), PCheck->y());
}

bool TFquestion::Posequestion(int salle)
{
    Etat& e = mForm.etat;
    Tsalle& s = e.salles[std::size_t(salle)];
    // A second call during the same visit returns false before anything is shown.
    if (s.posee)
        return false;
    // The player is stopped before the modal dialog takes over.
    mForm.Immobilise();
    s.posee = true;
    // Kept for XiButton1Click, which judges this room's answers after exec.
    mSalle = salle;

    LQ->setText(torvane::fromCp1252(s.question));
    MP->hide();
    IM->hide();

    if (!s.media.isEmpty()) {
        // Both tests run: an extension in both lists ends as a video.
        if (extensionDans(s.media, extensionsSons)) {
            MP->resize(MP->width(), hauteurSon);
            MP->show();
            MP->setURL(torvane::fromCp1252(s.media));
        }
        if (extensionDans(s.media, extensionsVideos)) {
            MP->resize(MP->width(), hauteurVideo);
            MP->show();
            MP->setURL(torvane::fromCp1252(s.media));
        }
    }
    // A name outside the picture list is ignored and shows no picture.
    if (!s.image.isEmpty() && extensionDans(s.image, extensionsImages)) {
        // A sound goes on playing behind the picture.
        MP->hide();
        IM->show();
        try {
            IM->setPixmap(QPixmap::fromImage(widgets::chargeImage(torvane::fromCp1252(s.image))));
        } catch (const torvane::Error& erreur) {
            // Reported here rather than left to the tick, which would stop
            // for good: the chest stays shut and play goes on.
            widgets::montreErreur(erreur.message());
            // posee stays set, so this visit does not ask again.
            Bonnereponse = false;
            return false;
        }
    }

    // Chooses the mode before exec so that the right panel and buttons show.
    preparePanneaux(salle);
    Bonnereponse = false;

    // joue gets false before the modal run and true after it, with the ambient sound name SAM.
    joue(mForm.ACT, e.SAM, false);
    exec();
    joue(mForm.ACT, e.SAM, true);
    return Bonnereponse;
}

void TFquestion::preparePanneaux(int salle)
{
    const Tsalle& s = mForm.etat.salles[std::size_t(salle)];
    PR->hide();
    PCheck->hide();
    // Example: flags true at 2 and 4 give 2, which is ticking mode; no flag with answer 1 "PARIS"
    // gives typing mode.
    int marquees = 0;
    for (bool b : s.bonnes)
        marquees += b ? 1 : 0;

    if (marquees >= 1) {
        PCheck->show();
        XiButton1->show();
        XiButton2->show();
        XiButton3->hide();
        for (std::size_t i = 0; i < 5; ++i) {
            QCheckBox* r = Casesreponses[i];
            // An empty answer hides its box, and XiButton1Click skips it when judging.
            if (s.reponses[i].isEmpty()) {
                r->hide();
                continue;
            }
            r->setText(legende(s.reponses[i]));
            // Boxes start unticked, so a tick left from the last question is not judged.
            r->setChecked(false);
            r->show();
        }
    } else if (!s.reponses[0].isEmpty()) {
        XiButton1->show();
        XiButton2->show();
        XiButton3->hide();
        PR->show();
        ER->clear();
        ER->setFocus();
    } else {
        XiButton1->hide();
        XiButton2->hide();
        XiButton3->show();
    }
}

void TFquestion::XiButton1Click()
{
    MP->stop();
    Bonnereponse = true;
    const Tsalle& s = mForm.etat.salles[std::size_t(mSalle)];
    // A hidden panel is not judged; in reading mode VALIDER is hidden anyway.
    if (!PR->isHidden()
        && !reponseTapeeJuste(torvane::toCp1252(ER->text()), s.reponses[0]))
        Bonnereponse = false;
    if (!PCheck->isHidden()) {
        for (std::size_t i = 0; i < 5; ++i)
            if (!s.reponses[i].isEmpty() && Casesreponses[i]->isChecked() != s.bonnes[i])
                Bonnereponse = false;
    }
    accept();
}

void TFquestion::XiButton2Click()
{
    MP->stop();
    Bonnereponse = false;
    accept();
}

void TFquestion::LQClick()
{
    // A click on the question puts the cursor back in the entry, but only in typing mode.
    if (!PR->isHidden())
        ER->setFocus();
}

bool TFquestion::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == LQ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        widgets::runGuarded([this] { LQClick(); });
    return QDialog::eventFilter(watched, e);
}

bool Posequestion(int salle)
{
    // Without a dialog no question is asked and the answer counts as wrong.
    return Fquestion != nullptr && Fquestion->Posequestion(salle);
}

} // namespace game
