#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QThread>

class QFrame;
class QTextEdit;

namespace editor {

class BoutonPlat;

// One scroll step of the credits: `gen` rises one pixel inside `p1` and,
// once wholly above it (top below minus the panel's height), starts again
// just below it. The panel's height is read at every step.
void Defile(QWidget* gen, const QWidget* p1);

// The worker that paces the credits while the about box is shown. It never
// touches a control: each step runs on the GUI thread while the worker waits
// for it, then the worker pauses 50 ms. Asked to stop (requestInterruption),
// it ends at its next test and deletes itself; nobody waits for it.
class MoveTimer : public QThread {
    Q_OBJECT
public:
    MoveTimer(QWidget* gen, const QWidget* p1);
    ~MoveTimer() override;

    // Workers not yet deleted, in any thread.
    static int vivants();

    // One step, on the GUI thread; nothing once a stop is asked.
    void Defile();

protected:
    void run() override { Execute(); }

private:
    void Execute();

    // Read on the GUI thread only.
    QPointer<QWidget> mGen;
    QPointer<const QWidget> mP1;
};

// The about box: nine credit lines scroll up in a black panel; "FERMER"
// closes it, "Ecrire à l'auteur" opens the contact link.
class TFap : public QDialog {
    Q_OBJECT
public:
    explicit TFap(QWidget* parent = nullptr);
    ~TFap() override;

    // Once: the descrambled credit lines into Gen.
    void FormCreate();
    // Every showing: Gen just below the panel, a fresh worker started.
    void FormShow();
    // Every close: the worker of this showing is asked to stop.
    void FormClose();
    void GenClick();
    void SpeedButton2Click();

    // The descrambled credit lines (Windows-1252) and contact link.
    static QList<QByteArray> credits();
    static QString lien();

    // The worker of the current showing; null when the box is hidden.
    MoveTimer* worker() const { return mWorker; }

public Q_SLOTS:
    // Only "FERMER" closes it (no Escape, no close request of the window system).
    void reject() override {}

public:
    QFrame* P1 = nullptr;
    QTextEdit* Gen = nullptr;
    BoutonPlat* SpeedButton1 = nullptr;
    BoutonPlat* SpeedButton2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<MoveTimer> mWorker;
};

} // namespace editor
