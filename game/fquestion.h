#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace widgets {
class GradientButton;
class MediaPlayer;
}

namespace game {

class TForm1;

// The question dialog of a chest: the room's question with its picture,
// sound or video, in one of three modes chosen from the room's answers:
// ticking boxes (an answer is marked correct), typing (no mark, answer 1
// set) or reading (anything else). Created once, reused for every question.
class TFquestion : public QDialog {
    Q_OBJECT
public:
    explicit TFquestion(TForm1& form);
    ~TFquestion() override;

    // Asks the question of room `salle` of the main window's level and
    // returns true only when "VALIDER" found the answer right. False at once,
    // showing nothing, when the question was already put during this visit.
    // A picture that cannot be loaded is reported in the error box and gives
    // false without showing the dialog.
    bool Posequestion(int salle);

    // The result of the last question; equals what Posequestion returned.
    bool Bonnereponse = false;

    QLabel* LQ = nullptr;
    QLabel* IM = nullptr;
    widgets::MediaPlayer* MP = nullptr;
    QFrame* PCheck = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* R1 = nullptr;
    QCheckBox* R2 = nullptr;
    QCheckBox* R3 = nullptr;
    QCheckBox* R4 = nullptr;
    QCheckBox* R5 = nullptr;
    QFrame* PR = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* ER = nullptr;
    widgets::GradientButton* XiButton1 = nullptr; // "VALIDER"
    widgets::GradientButton* XiButton2 = nullptr; // "PASSER"
    widgets::GradientButton* XiButton3 = nullptr; // "FERMER"
    // Box i shows answer i and is judged against flag i.
    std::array<QCheckBox*, 5> Casesreponses{};

    void XiButton1Click();
    void XiButton2Click();
    void LQClick();

public Q_SLOTS:
    // Only the dialog's own buttons close it (no Escape, no window close).
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void creeComposants();
    void FormCreate();
    void preparePanneaux(int salle);

    TForm1& mForm;
    // The room being asked: the one judged by "VALIDER".
    int mSalle = 0;
};

// The one question dialog of the program, while it exists.
extern TFquestion* Fquestion;

// Asks the question of room `salle` in the question dialog; false when the
// dialog does not exist.
bool Posequestion(int salle);

// The typed-answer rule: the entry, upper-cased (a-z only), occurs in the
// expected answer, upper-cased alike; an empty entry is wrong. Windows-1252.
bool reponseTapeeJuste(const QByteArray& saisie, const QByteArray& attendue);

} // namespace game
