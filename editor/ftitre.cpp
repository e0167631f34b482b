/*
 * The dialog for the level's title, introduction and end message, with helpers that convert
 * between the model's Windows-1252 text with CR LF line ends and the text shown in Qt boxes. Each
 * showing loads the three boxes from the model through texteBoite. VALIDER writes them back
 * through texteMemo and texteNiveau, and ANNULER closes the dialog without writing.
 */
#include "editor/ftitre.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextDocument>

#include "editor/niveau.h"
#include "level/cp1252.h"
#include "widgets/fonts.h"
#include "widgets/gradientbutton.h"
#include "widgets/guarded.h"

namespace editor {

namespace {

using widgets::police;

// A Windows colour number is 0x00BBGGRR.
QColor couleurWindows(unsigned valeur)
{
    // For example, 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
    return QColor(valeur & 0xff, (valeur >> 8) & 0xff, (valeur >> 16) & 0xff);
}

QLabel* etiquette(QWidget* parent, const QString& nom, const QString& texte, QRect place)
{
    auto label = new QLabel(texte, parent);
    label->setObjectName(nom);
    label->setGeometry(place);
    label->setFont(police(QStringLiteral("Arial"), 16, true));
    QPalette p = label->palette();
    // The labels are drawn as navy text on the dialog's own background.
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(p);
    return label; // labels draw no background of their own
}

QPlainTextEdit* memo(QWidget* parent, const QString& nom, QRect place)
{
    auto m = new QPlainTextEdit(parent);
    m->setObjectName(nom);
    m->setGeometry(place);
    m->setFont(police(QStringLiteral("MS Sans Serif"), 16, true));
    // Tab moves focus to the next control instead of inserting a tab character into the text.
    m->setTabChangesFocus(true);
    return m;
}

widgets::GradientButton* bouton(QWidget* parent, const QString& nom, const QString& texte,
    widgets::GradientButton::ColorScheme schema, QRect place)
{
    auto b = new widgets::GradientButton(texte, schema, parent);
    b->setObjectName(nom);
    b->setGeometry(place);
    b->setFont(police(QStringLiteral("MS Sans Serif"), 16, true));
    // Return does not click a button just because it has focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString texteBoite(const QByteArray& texte)
{
    QString s = torvane::fromCp1252(texte);
    // CR LF pairs are replaced before lone CRs: the other order would turn each CR LF into two
    // breaks. For example, "a\r\nb\rc" becomes "a\nb\nc".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QByteArray texteNiveau(const QString& boite)
{
    QString s = boite;
    // Each box line break becomes CR LF, so text from texteBoite comes back with CR LF line ends.
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return torvane::toCp1252(s);
}

QString texteMemo(const QPlainTextEdit* memo)
{
    // toPlainText() would turn no-break spaces into plain ones.
    QString s = memo->document()->toRawText();
    // The raw text separates paragraphs with U+2029, and U+2028 can appear inside one; both become
    // "\n".
    for (QChar& c : s) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return s;
}

TFtitre::TFtitre(Niveau& niveau, QWidget* parent) : QDialog(parent), mNiveau(niveau)
{
    setObjectName(QStringLiteral("Ftitre"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(police(QStringLiteral("MS Sans Serif"), 11, false));
    setFixedSize(392, 466);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, couleurWindows(16768667));
    setPalette(fond);
    setAutoFillBackground(true);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // rect() is read after setFixedSize, so the bevel covers the whole dialog.
    Bevel1->setGeometry(rect());

    Label1 = etiquette(this, QStringLiteral("Label1"), QStringLiteral("Entrez le titre du labyrinthe :"),
        {8, 8, 249, 25});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 32, 377, 28);
    Edit1->setFont(police(QStringLiteral("MS Sans Serif"), 16, true));
    Label2 = etiquette(this, QStringLiteral("Label2"),
        QStringLiteral("Entrez le texte d'introduction :"), {8, 72, 249, 25});
    Memo1 = memo(this, QStringLiteral("Memo1"), {8, 96, 377, 145});
    Label3 = etiquette(this, QStringLiteral("Label3"), QStringLiteral("Entrez le message de fin :"),
        {8, 248, 249, 25});
    Memo2 = memo(this, QStringLiteral("Memo2"), {7, 272, 377, 145});
    XiButton1 = bouton(this, QStringLiteral("XiButton1"), QStringLiteral("VALIDER"),
        widgets::GradientButton::csNeoGrass, {40, 424, 121, 33});
    XiButton2 = bouton(this, QStringLiteral("XiButton2"), QStringLiteral("ANNULER"),
        widgets::GradientButton::csNeoRose, {224, 424, 121, 33});

    // Tab goes from the title to the introduction, then to the two buttons, and only after them to
    // the end message.
    setTabOrder(Edit1, Memo1);
    setTabOrder(Memo1, XiButton1);
    setTabOrder(XiButton1, XiButton2);
    setTabOrder(XiButton2, Memo2);

    connect(XiButton1, &QPushButton::clicked, this, widgets::guarded(this, &TFtitre::SpeedButton1Click));
    connect(XiButton2, &QPushButton::clicked, this, widgets::guarded(this, &TFtitre::SpeedButton2Click));
}

void TFtitre::FormShow()
{
    // The boxes are refilled at each showing, so text typed before an ANNULER does not reappear.
    Edit1->setText(texteBoite(mNiveau.titre_monde));
    Memo1->setPlainText(texteBoite(mNiveau.texte_mission));
    Memo2->setPlainText(texteBoite(mNiveau.message_fin));
}

void TFtitre::SpeedButton1Click()
{
    // The three model texts are changed only here, just before the dialog is accepted.
    mNiveau.titre_monde = texteNiveau(Edit1->text());
    mNiveau.texte_mission = texteNiveau(texteMemo(Memo1));
    mNiveau.message_fin = texteNiveau(texteMemo(Memo2));
    accept();
}

void TFtitre::SpeedButton2Click() { done(QDialog::Rejected); }

void TFtitre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a showing the program asks for reloads the boxes and focuses the title; a spontaneous
    // show event from the window system keeps what was typed.
    if (!event->spontaneous()) {
        widgets::runGuarded([this] {
            FormShow();
            Edit1->setFocus();
        });
    }
}

} // namespace editor
