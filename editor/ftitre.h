#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace widgets {
class GradientButton;
}

namespace editor {

struct Niveau;

// A model text (Windows-1252, CR LF between lines) as a box shows it, and
// back: the box's line breaks become CR LF again.
QString texteBoite(const QByteArray& texte);
QByteArray texteNiveau(const QString& boite);
// The whole text of a multi-line box with "\n" between its lines, every
// other character kept as typed.
QString texteMemo(const QPlainTextEdit* memo);

// The title texts dialog: the level title, introduction text and end
// message, edited in place in the level model. Neither button touches
// `modifie`.
class TFtitre : public QDialog {
    Q_OBJECT
public:
    explicit TFtitre(Niveau& niveau, QWidget* parent = nullptr);

    // Every showing: the three boxes from the model.
    void FormShow();
    // "VALIDER": the three boxes into the model, then the dialog closes.
    void SpeedButton1Click();
    // "ANNULER": the dialog closes, the model as it was.
    void SpeedButton2Click();

public Q_SLOTS:
    // Only the two buttons close it: Escape or a close request of the window
    // system would throw away what the author typed.
    void reject() override {}

public:
    QFrame* Bevel1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr;
    widgets::GradientButton *XiButton1 = nullptr, *XiButton2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Niveau& mNiveau;
};

} // namespace editor
