#include "editor/fap.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHideEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include <atomic>

#include "editor/boutonplat.h"
#include "editor/codage.h"
#include "level/cp1252.h"
#include "widgets/guarded.h"

namespace editor {

namespace {

std::atomic<int> nb_workers{0};

// The key of every stored text below.
constexpr char cle[] = "girouette";

// The credit lines, in display order, and the contact link, scrambled: each
// byte is its plain Windows-1252 code plus the key's, modulo 256.
constexpr char credit1[] = "\xbb\xd8\xe4\xe5\xd6\xd3\xd9\xa1\xaa\xcb\xd2\xe6\xd4\xea\xd7";
constexpr char credit2[] = "";
constexpr char credit3[] = "\xaa\xd8\xe0\x56\xea\x85\xd9\xe8\x85\xd9\x52\xd3\xdb\xde\xd8\x5d"
                           "\x94\xd5\xc8\xdb\x92\xdb\x9c\x4e\xe5\xe9\xce\xd7\xce\x92\xc3\xe4"
                           "\xd7\xea\xd5\xd3\xcc";
constexpr char credit4[] = "\xa9\xd2\xd4\xdb\xde\xd4\xe8\xdc\x4d\xd8\xde\xd7\xe2\x95\xd1\xdd"
                           "\xd6\xd7\xcc\xdc\x92\xa9\x95\xb6\xe8\xa0\x85\xb6\xd9\xd7\xdd\xb6"
                           "\xb1\x94\xc7\xd4\xcd\xdd\x9e";
constexpr char credit5[] = "\xd3\xd2\xd4\xe2\xe3\xc9\xda\xdd\xd1\xcc\x95\x92\xdb\xde\xc7\xde"
                           "\xe4\xca\xce\x96\xe6\xe4\xe7\xc7\xe3\x94\xca\xdb\x89\xb9\xc2\xe9"
                           "\xd7\xd9\xd5\xd2\xcc\xdb";
constexpr char credit6[] = "\xb4\xce\xe4\xd2\xde\x85\x54\x94\xd1\xcc\xde\xe4\xe2\x95\xc6\xe9"
                           "\xe8\xca\xdc\xdb\xe5\x8f\x96";
constexpr char credit7[] = "";
constexpr char credit8[] = "\xaa\xd8\xe0\xe3\xd6\xc8\xe8\x94\x9f\x87\xcc\xe1\xdd\xe9\xc6\xd7"
                           "\xe8\xa5\xdb\xd8\xe4\xe5\xd6\xd3\xd9\xa2\xca\xdf\xca\xdf\xdf\xe1"
                           "\xca";
constexpr char credit9[] = "";
constexpr char lien_code[] = "\xd4\xca\xdb\xdb\xe9\xd4\xae\xd7\xd4\xd5\xdd\xd3\xd2\xe9\xa5\xe8"
                             "\xe3\xd7\xdd\xca\xe0\xd4\xa3\xca\xec\xd5\xd2\xd7\xd5\xd7";

template <std::size_t N>
QByteArray octets(const char (&texte)[N])
{
    return QByteArray(texte, N - 1);
}

QFont police(const QStringList& familles, int pixels)
{
    QFont f;
    f.setFamilies(familles);
    f.setPixelSize(pixels);
    return f;
}

BoutonPlat* boutonBlanc(QWidget* parent, const QString& nom, const QString& texte, QRect place)
{
    auto b = new BoutonPlat(parent);
    b->setObjectName(nom);
    b->setText(texte);
    b->setGeometry(place);
    b->setFont(police({QStringLiteral("MS Sans Serif")}, 11));
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(p);
    return b;
}

} // namespace

void Defile(QWidget* gen, const QWidget* p1)
{
    int t = gen->y() - 1;
    if (t < -p1->height())
        t = p1->height();
    gen->move(gen->x(), t);
}

MoveTimer::MoveTimer(QWidget* gen, const QWidget* p1) : mGen(gen), mP1(p1)
{
    ++nb_workers;
    // Nobody waits for the worker: it goes once it has run out.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

MoveTimer::~MoveTimer() { --nb_workers; }

int MoveTimer::vivants() { return nb_workers.load(); }

void MoveTimer::Execute()
{
    while (!isInterruptionRequested()) {
        // This object lives in the GUI thread: the step runs there while the
        // worker waits for it.
        QMetaObject::invokeMethod(this, [this] { Defile(); }, Qt::BlockingQueuedConnection);
        QThread::msleep(50);
    }
}

void MoveTimer::Defile()
{
    // A step handed over just before the close does not move the hidden box.
    if (isInterruptionRequested() || !mGen || !mP1)
        return;
    editor::Defile(mGen, mP1);
}

TFap::TFap(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Fap"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(police({QStringLiteral("MS Sans Serif")}, 11));
    setFixedSize(354, 208);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(fond);
    setAutoFillBackground(true);

    P1 = new QFrame(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setFrameShape(QFrame::NoFrame);
    P1->setGeometry(8, 8, 337, 161);
    P1->setAutoFillBackground(true);

    Gen = new QTextEdit(P1);
    Gen->setObjectName(QStringLiteral("Gen"));
    Gen->setGeometry(0, 0, 337, 161);
    Gen->setReadOnly(true);
    Gen->setFrameShape(QFrame::NoFrame);
    Gen->setFocusPolicy(Qt::NoFocus);
    Gen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Gen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // "Gen" is the type the box asks for; the form's own stands in for it.
    Gen->setFont(police({QStringLiteral("Gen"), QStringLiteral("MS Sans Serif")}, 16));
    QPalette jaune = Gen->palette();
    jaune.setColor(QPalette::Base, Qt::black);
    jaune.setColor(QPalette::Text, Qt::yellow);
    Gen->setPalette(jaune);

    SpeedButton1 = boutonBlanc(this, QStringLiteral("SpeedButton1"), QStringLiteral("FERMER"),
        {248, 176, 73, 25});
    SpeedButton2 = boutonBlanc(this, QStringLiteral("SpeedButton2"),
        QStringLiteral("Ecrire à l'auteur"), {32, 176, 97, 25});
    connect(SpeedButton1, &QToolButton::clicked, this, widgets::guarded(this, &TFap::GenClick));
    connect(SpeedButton2, &QToolButton::clicked, this, widgets::guarded(this, &TFap::SpeedButton2Click));

    FormCreate();
}

TFap::~TFap() { FormClose(); }

QList<QByteArray> TFap::credits()
{
    const QByteArray c = octets(cle);
    return {Decodetexte(c, octets(credit1)), Decodetexte(c, octets(credit2)),
        Decodetexte(c, octets(credit3)), Decodetexte(c, octets(credit4)),
        Decodetexte(c, octets(credit5)), Decodetexte(c, octets(credit6)),
        Decodetexte(c, octets(credit7)), Decodetexte(c, octets(credit8)),
        Decodetexte(c, octets(credit9))};
}

QString TFap::lien() { return torvane::fromCp1252(Decodetexte(octets(cle), octets(lien_code))); }

void TFap::FormCreate()
{
    Gen->clear();
    QPalette noir = P1->palette();
    noir.setColor(QPalette::Window, Qt::black);
    P1->setPalette(noir);

    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    QTextCursor curseur(Gen->document());
    bool premiere = true;
    for (const QByteArray& ligne : credits()) {
        if (premiere)
            curseur.setBlockFormat(centre);
        else
            curseur.insertBlock(centre);
        curseur.insertText(torvane::fromCp1252(ligne));
        premiere = false;
    }
    // The lines are taller together than the memo, and filling it leaves its
    // own cursor after the last one: once shown, the memo would scroll to
    // that end, the first line cut. It shows them from the first.
    Gen->moveCursor(QTextCursor::Start);
    Gen->verticalScrollBar()->setValue(0);
}

void TFap::FormShow()
{
    Gen->move(Gen->x(), P1->height());
    FormClose(); // a showing never keeps the worker of another
    auto worker = new MoveTimer(Gen, P1);
    mWorker = worker;
    worker->start();
}

void TFap::FormClose()
{
    // Never wait here: the worker may itself be waiting for this thread to
    // run its step.
    if (mWorker)
        mWorker->requestInterruption();
    mWorker = nullptr;
}

void TFap::GenClick() { done(QDialog::Rejected); }

void TFap::SpeedButton2Click()
{
    // A link nothing can open has no visible effect.
    QDesktopServices::openUrl(QUrl(lien()));
}

void TFap::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        widgets::runGuarded([this] { FormShow(); });
}

void TFap::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        widgets::runGuarded([this] { FormClose(); });
}

} // namespace editor
