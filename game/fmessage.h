#pragma once

#include <QDialog>
#include <QPointer>

class QPlainTextEdit;

namespace widgets {
class GradientButton;
}

namespace game {

class Biseau;
class TForm1;

// The end dialog: the level's end message, read from the game's state each
// time it shows; "FIN" closes it.
class TFmessage : public QDialog {
    Q_OBJECT
public:
    explicit TFmessage(TForm1& form);

    void FormShow();
    void XiButton3Click();

    Biseau* Bevel1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    widgets::GradientButton* XiButton3 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TForm1& mForm;
};

// The end dialog of the running game, created by main().
inline QPointer<TFmessage> Fmessage;

} // namespace game
