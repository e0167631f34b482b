#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;

namespace widgets {
class GradientButton;
}

namespace game {

class Biseau;
class TForm1;

// The mission dialog: the level's title over its mission text, read from the
// game's state each time it shows; "COMMENCER" closes it.
class TFmission : public QDialog {
    Q_OBJECT
public:
    explicit TFmission(TForm1& form);

    void FormShow();
    void XiButton3Click();

    Biseau* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    widgets::GradientButton* XiButton3 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TForm1& mForm;
};

// The mission dialog of the running game, created by main().
inline QPointer<TFmission> Fmission;

} // namespace game
