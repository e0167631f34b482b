/*
 * Gives the game's dialogs and memos their look. A Biseau frame covers its parent window and keeps
 * that size through an event filter. The free functions set colours and fonts, and convert level
 * text.
 */
#include "game/habillage.h"

#include <QEvent>
#include <QPalette>
#include <QPlainTextEdit>

#include "level/cp1252.h"

namespace game {

Biseau::Biseau(QWidget* fenetre, QFrame::Shadow relief) : QFrame(fenetre)
{
    setFrameStyle(QFrame::Panel | relief);
    setLineWidth(1);
    setGeometry(fenetre->rect());
    // Put beneath its sibling widgets, so the dialog's controls stay visible and clickable over
    // the panel.
    lower();
    fenetre->installEventFilter(this);
}

bool Biseau::eventFilter(QObject* watched, QEvent* e)
{
    // Only the parent's resize refits the frame. The event is still passed on, so the filter never
    // swallows it.
    if (e->type() == QEvent::Resize && watched == parent())
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, e);
}

void habilleDialogue(QDialog& d, const QColor& couleur)
{
    d.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    d.setModal(true);
    QPalette fond = d.palette();
    fond.setColor(QPalette::Window, couleur);
    d.setPalette(fond);
    d.setAutoFillBackground(true);
}

QFont policeBouton()
{
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(16);
    police.setBold(true);
    return police;
}

void habilleMemo(QPlainTextEdit& memo, const QColor& couleur)
{
    memo.setFrameShape(QFrame::NoFrame);
    memo.setReadOnly(true);
    QPalette p = memo.palette();
    p.setColor(QPalette::Base, couleur);
    p.setColor(QPalette::Text, Qt::black);
    memo.setPalette(p);
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(16);
    police.setBold(true);
    memo.setFont(police);
}

QString texteNiveau(const QByteArray& octets)
{
    QString texte = torvane::fromCp1252(octets);
    // Windows line ends become single newlines, so "a\r\nb" shows as two lines with no stray
    // carriage return.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texte;
}

} // namespace game
