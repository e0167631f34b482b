/*
 * Shows the level's title and mission text in a modal dialog that is refilled from the game's
 * state at each showing; COMMENCER accepts it. The title label has its own font and black text,
 * while the memo takes the dialog's color through habilleMemo.
 */
#include "game/fmission.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "game/habillage.h"
#include "game/tform1.h"
#include "level/cp1252.h"
#include "widgets/gradientbutton.h"
#include "widgets/guarded.h"

namespace game {

namespace {

const QColor couleurMission(145, 219, 255);

} // namespace

TFmission::TFmission(TForm1& form) : QDialog(&form), mForm(form)
{
    setObjectName(QStringLiteral("Fmission"));
    habilleDialogue(*this, couleurMission);
    resize(472, 352);
    Bevel1 = new Biseau(this, QFrame::Raised);

    Label1 = new QLabel(this);
    Label1->setGeometry(16, 16, 441, 33);
    QFont titre(QStringLiteral("Arial"));
    titre.setPixelSize(19);
    Label1->setFont(titre);
    // The black text is set on this label's palette only.
    QPalette noir = Label1->palette();
    noir.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(noir);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(16, 56, 441, 241);
    habilleMemo(*Memo1, couleurMission);

    XiButton3 = new widgets::GradientButton(QStringLiteral("COMMENCER"),
                                            widgets::GradientButton::csNeoSky, this);
    XiButton3->setGeometry(328, 309, 137, 33);
    XiButton3->setFont(policeBouton());
    connect(XiButton3, &QPushButton::clicked, this, widgets::guarded(this, &TFmission::XiButton3Click));
}

void TFmission::showEvent(QShowEvent* e)
{
    widgets::runGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TFmission::FormShow()
{
    // The title is Windows-1252 bytes turned to text as they are; the mission text goes through
    // texteNiveau instead.
    Label1->setText(torvane::fromCp1252(mForm.etat.titre_monde));
    Memo1->setPlainText(texteNiveau(mForm.etat.texte_mission));
    XiButton3->setFocus();
}

void TFmission::XiButton3Click()
{
    accept();
}

} // namespace game
