#pragma once

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QString>

class QPlainTextEdit;

namespace game {

// The look shared by the game's small dialogs: borderless, captionless, a
// plain background colour and a bevel along the window's edge that follows
// its size.
class Biseau : public QFrame {
public:
    Biseau(QWidget* fenetre, QFrame::Shadow relief);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Makes `d` a borderless modal dialog of that background colour.
void habilleDialogue(QDialog& d, const QColor& couleur);

// "MS Sans Serif" bold with 16-pixel characters, the dialogs' button font.
QFont policeBouton();

// A memo that reads as part of the window: no border, the window's colour,
// "Arial" bold with 16-pixel characters; the player reads it, never types.
void habilleMemo(QPlainTextEdit& memo, const QColor& couleur);

// A level text (Windows-1252 bytes, lines ended by CR LF) as a widget shows it.
QString texteNiveau(const QByteArray& octets);

} // namespace game
