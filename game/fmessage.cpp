/*
 * Shows the level's end message in a modal dialog whose text is refilled from the game's state at
 * each showing, so one dialog serves every level; FIN accepts it.
 */
#include "game/fmessage.h"

#include <QPlainTextEdit>

#include "game/habillage.h"
#include "game/tform1.h"
#include "widgets/gradientbutton.h"
#include "widgets/guarded.h"

namespace game {

TFmessage::TFmessage(TForm1& form) : QDialog(&form), mForm(form)
{
    const QColor couleur(145, 219, 255);
    setObjectName(QStringLiteral("Fmessage"));
    habilleDialogue(*this, couleur);
    resize(472, 326);
    Bevel1 = new Biseau(this, QFrame::Raised);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(16, 16, 441, 257);
    habilleMemo(*Memo1, couleur);

    XiButton3 = new widgets::GradientButton(QStringLiteral("FIN"),
                                            widgets::GradientButton::csNeoGrass, this);
    XiButton3->setGeometry(376, 285, 89, 33);
    XiButton3->setFont(policeBouton());
    connect(XiButton3, &QPushButton::clicked, this, widgets::guarded(this, &TFmessage::XiButton3Click));
}

void TFmessage::showEvent(QShowEvent* e)
{
    // Filled before the base handler runs, so the text and focus are set as the dialog appears;
    // guarded because Qt makes this call.
    widgets::runGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TFmessage::FormShow()
{
    Memo1->setPlainText(texteNiveau(mForm.etat.message_fin));
    XiButton3->setFocus();
}

void TFmessage::XiButton3Click()
{
    accept();
}

} // namespace game
