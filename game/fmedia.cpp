/*
 * Shows an inventory photo, sound or video in a dialog that the constructor builds once and that
 * is then reused. Affichemedia picks the control by extension and sizes it. It then lets
 * disposeSous put the buttons under the control and center the window. Last, montre runs the
 * dialog modally with the ambient sound paused and the cadencer held. The closing button sets
 * Conserve, which Affichemedia returns; Escape and the window's close go through reject to the
 * keep button.
 */
#include "game/fmedia.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include "engine/soundemitter.h"
#include "game/extension.h"
#include "game/habillage.h"
#include "game/ressources.h"
#include "game/tform1.h"
#include "level/cp1252.h"
#include "widgets/gradientbutton.h"
#include "widgets/guarded.h"
#include "widgets/mediaplayer.h"
#include "widgets/picture.h"

namespace game {

namespace {

constexpr int hauteurSon = widgets::MediaPlayer::BarHeight;
constexpr int hauteurVideo = 305;

} // namespace

TFMedia::TFMedia(TForm1& form) : QDialog(&form), mForm(form)
{
    setObjectName(QStringLiteral("FMedia"));
    habilleDialogue(*this, QColor(157, 215, 234));
    resize(337, 370);
    Bevel1 = new Biseau(this, QFrame::Sunken);

    IM = new QLabel(this);
    IM->setGeometry(8, 8, 320, 240);
    IM->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    IM->hide();

    MP = new widgets::MediaPlayer(this);
    MP->setGeometry(8, 8, 320, hauteurVideo);
    MP->hide();

    Bfermer = new widgets::GradientButton(QStringLiteral("FERMER"),
                                          widgets::GradientButton::csNeoGrass, this);
    Bfermer->setGeometry(120, 328, 105, 33);
    Bfermer->setFont(policeBouton());
    Bfermer->setToolTip(QStringLiteral("FERMER ET CONSERVER"));
    Bfermer->setCursor(Qt::PointingHandCursor);
    connect(Bfermer, &QPushButton::clicked, this, widgets::guarded(this, &TFMedia::BfermerClick));

    Bpoubelle = new QToolButton(this);
    Bpoubelle->setGeometry(296, 328, 33, 33);
    Bpoubelle->setAutoRaise(true);
    Bpoubelle->setIcon(QIcon(pixmapTransparente(QStringLiteral("POUBELLE"), qRgb(255, 0, 255))));
    Bpoubelle->setIconSize(QSize(32, 32));
    Bpoubelle->setToolTip(QStringLiteral("JETER"));
    Bpoubelle->setCursor(Qt::PointingHandCursor);
    connect(Bpoubelle, &QToolButton::clicked, this, widgets::guarded(this, &TFMedia::BpoubelleClick));
}

bool TFMedia::Affichemedia(const QByteArray& fichier)
{
    // Stays true when the extension is in no list, so an unknown file is kept.
    bool resultat = true;
    const QString nom = torvane::fromCp1252(fichier);
    if (extensionDans(fichier, extensionsSons)) {
        IM->hide();
        MP->show();
        // A sound needs only the player's control bar; the width stays as it was.
        MP->resize(MP->width(), hauteurSon);
        disposeSous(*MP);
        MP->setURL(nom);
        montre();
        resultat = Conserve;
    }
    if (extensionDans(fichier, extensionsVideos)) {
        IM->hide();
        MP->show();
        MP->resize(MP->width(), hauteurVideo);
        // The window is 16 pixels wider than the player, 8 on each side, matching its x of 8.
        resize(MP->width() + 16, height());
        disposeSous(*MP);
        MP->setURL(nom);
        montre();
        resultat = Conserve;
    }
    if (extensionDans(fichier, extensionsImages)) {
        IM->show();
        const QImage image = widgets::chargeImage(nom);
        IM->setPixmap(QPixmap::fromImage(image));
        IM->resize(image.size());
        MP->hide();
        // The label takes the picture's own size, and the window follows its width.
        resize(IM->width() + 16, height());
        disposeSous(*IM);
        montre();
        resultat = Conserve;
    }
    return resultat;
}

// The buttons under the control, the window's height to them, the window in
// the middle of the screen (off its edges when larger than the screen).
void TFMedia::disposeSous(const QWidget& controle)
{
    // Example: the video player at y 8 with height 305 puts the buttons at y 321 and makes the
    // window 362 high.
    Bfermer->move((width() - Bfermer->width()) / 2, controle.y() + controle.height() + 8);
    Bpoubelle->move(width() - Bpoubelle->width() - 8, Bfermer->y());
    resize(width(), Bfermer->y() + Bfermer->height() + 8);
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize taille = ecran ? ecran->geometry().size() : QSize(width(), height());
    move((taille.width() - width()) / 2, (taille.height() - height()) / 2);
}

// The ambient sound pauses and the world waits while the player looks.
void TFMedia::montre()
{
    engine::SoundEmitter* ambiance = nullptr;
    // Without an ambient sound name there is no emitter to pause.
    if (!mForm.etat.SAM.isEmpty())
        ambiance = engine::findSoundEmitter(*mForm.ACT, torvane::fromCp1252(mForm.etat.SAM));
    if (ambiance)
        ambiance->setPlaying(false);
    {
        // The hold ends with this block, right after exec returns and before the sound restarts.
        engine::Cadencer::Hold tenue(mForm.CAD);
        exec();
    }
    if (ambiance)
        ambiance->setPlaying(true);
}

void TFMedia::BfermerClick()
{
    // Only a shown player is stopped; it is hidden while a picture is on view.
    if (!MP->isHidden())
        MP->stop();
    // Read by Affichemedia once exec returns.
    Conserve = true;
    done(Accepted);
}

void TFMedia::BpoubelleClick()
{
    if (!MP->isHidden())
        MP->stop();
    Conserve = false;
    done(Rejected);
}

// Escape and the window's close come here from Qt's own handlers.
void TFMedia::reject()
{
    // Run guarded like the buttons' slots, since Qt calls this directly.
    widgets::runGuarded([this] { BfermerClick(); });
}

// The viewer of the running game; before it exists every item is kept.
bool TForm1::Affichemedia(const QByteArray& fichier)
{
    return FMedia ? FMedia->Affichemedia(fichier) : true;
}

} // namespace game
