#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>

class QLabel;
class QToolButton;

namespace widgets {
class GradientButton;
class MediaPlayer;
} // namespace widgets

namespace game {

class Biseau;
class TForm1;

// The media viewer: shows an inventory photo or plays a recording, and lets
// the player keep the item ("FERMER") or throw it away (the bin). Created
// once at start-up and reused; between showings it keeps its size, place and
// the player's last file.
class TFMedia : public QDialog {
    Q_OBJECT
public:
    explicit TFMedia(TForm1& form);

    // Shows `fichier` (Windows-1252 bytes, a name resolved against the
    // current folder) by its extension: as a sound, then as a video, then as
    // a picture, each test on its own, so an extension of two lists shows the
    // viewer twice. Returns the choice of the last showing: true keeps the
    // item, false throws it away; true when nothing was shown. The ambient
    // sound stops and the tick is held while the viewer is open. Throws
    // torvane::Error when the picture cannot be loaded: the viewer is not
    // shown for it (showings before it have happened).
    bool Affichemedia(const QByteArray& fichier);

    void BfermerClick();
    void BpoubelleClick();

    // The keep flag, set by the button that closed the viewer.
    bool Conserve = false;

    Biseau* Bevel1 = nullptr;
    QLabel* IM = nullptr;
    widgets::MediaPlayer* MP = nullptr;
    widgets::GradientButton* Bfermer = nullptr;
    QToolButton* Bpoubelle = nullptr;

public Q_SLOTS:
    // Escape or a close request of the window system: kept, as with "FERMER",
    // so that no item is lost without the bin.
    void reject() override;

private:
    void disposeSous(const QWidget& controle);
    void montre();

    TForm1& mForm;
};

// The viewer of the running game, created by main() after the question dialog.
inline QPointer<TFMedia> FMedia;

} // namespace game
