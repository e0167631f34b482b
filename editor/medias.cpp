/*
 * Wires the texture previews and the room picture and media buttons of the main window, and
 * applies each choice. A confirmed dialog's file is copied into the level's working folder by
 * Copiefichier. The returned name is loaded or played, and its Windows-1252 form goes into the
 * level: textures through textureDe, the panel and selected room through Poseimage and Posemedia.
 */
#include "editor/medias.h"

#include <QPixmap>

#include "editor/boutonplat.h"
#include "editor/copiefichier.h"
#include "editor/tform1.h"
#include "editor/vignette.h"
#include "level/cp1252.h"
#include "widgets/guarded.h"
#include "widgets/hinthelp.h"
#include "widgets/mediaplayer.h"
#include "widgets/picture.h"

namespace editor {

const char* const filtre_medias = "Fichiers audio/vidéo (*.wav, *.mp3, *.avi, *.wmv, *.mpg, *.mpeg)"
                                  "|*.wav;*.mp3;*.avi;*.wmv;*.mpg;*.mpeg";

QByteArray* textureDe(Niveau& n, const QString& composant)
{
    // The previews are told apart only by their object names, so renaming TM, TS or TP in
    // Creetextures makes this return null, and TMClick then changes the picture but no texture
    // name.
    if (composant == QLatin1String("TM"))
        return &n.texture_murs;
    if (composant == QLatin1String("TS"))
        return &n.texture_sol;
    if (composant == QLatin1String("TP"))
        return &n.texture_plafond;
    return nullptr;
}

void Poseimage(Niveau& n, const QByteArray& nom)
{
    n.image_courante = nom;
    // With selection at -1 only the panel's name changes; otherwise the selected room gets the
    // same bytes at once.
    if (n.selection >= 0)
        n.salles[n.selection].image = nom;
}

void Posemedia(Niveau& n, const QByteArray& nom)
{
    n.media_courant = nom;
    if (n.selection >= 0)
        n.salles[n.selection].media = nom;
}

void TForm1::Connectemedias()
{
    BoiteV.filtre = QString::fromUtf8(filtre_medias);

    widgets::setHint(TM, QStringLiteral("Cliquez pour changer la texture des murs."));
    widgets::setHint(TS, QStringLiteral("Cliquez pour changer la texture du sol."));
    widgets::setHint(TP, QStringLiteral("Cliquez pour changer la texture du plafond."));
    // One handler serves all three previews; it receives the clicked preview as sender.
    for (Vignette* apercu : {TM, TS, TP})
        connect(apercu, &Vignette::clicked, this, widgets::guarded(this, &TForm1::TMClick));

    connect(OpenI, &QToolButton::clicked, this, widgets::guarded(this, &TForm1::OpenIClick));
    connect(SpeedButton5, &QToolButton::clicked, this, widgets::guarded(this, &TForm1::SpeedButton5Click));
    connect(OpenV, &QToolButton::clicked, this, widgets::guarded(this, &TForm1::OpenVClick));
    connect(SpeedButton7, &QToolButton::clicked, this, widgets::guarded(this, &TForm1::SpeedButton7Click));
}

// The confirmed dialogs leave the current folder at the chosen file's folder,
// so the bare name loads the chosen file. A picture that cannot be loaded
// throws before any name or preview changes; the copy already made stays.

void TForm1::TMClick(Vignette* sender)
{
    const std::optional<QString> chemin = ODI.execute(this);
    if (!chemin)
        return;
    const QString nom = Copiefichier(*chemin, mNiveau.repertoire);
    const QPixmap image = QPixmap::fromImage(widgets::chargeImage(nom));
    sender->setPicture(image);
    if (QByteArray* texture = textureDe(mNiveau, sender->objectName()))
        *texture = torvane::toCp1252(nom);
}

void TForm1::OpenIClick()
{
    const std::optional<QString> chemin = OP.execute(this);
    if (!chemin)
        return;
    const QString nom = Copiefichier(*chemin, mNiveau.repertoire);
    Image_epreuve->setPicture(QPixmap::fromImage(widgets::chargeImage(nom)));
    Image_epreuve->show();
    Poseimage(mNiveau, torvane::toCp1252(nom));
}

void TForm1::SpeedButton5Click()
{
    Image_epreuve->hide();
    Poseimage(mNiveau, {});
}

void TForm1::OpenVClick()
{
    const std::optional<QString> chemin = BoiteV.execute(this);
    if (!chemin)
        return;
    const QString nom = Copiefichier(*chemin, mNiveau.repertoire);
    // The player gets the plain copied name, while the level keeps its Windows-1252 bytes.
    WMP2->setControlsEnabled(true);
    WMP2->setURL(nom);
    Posemedia(mNiveau, torvane::toCp1252(nom));
}

void TForm1::SpeedButton7Click()
{
    WMP2->close(); // a failure skips the rest
    // Emptying the URL and disabling the controls leaves the media tab blank until OpenVClick
    // enables them again.
    WMP2->setURL(QString());
    WMP2->setControlsEnabled(false);
    Posemedia(mNiveau, {});
}

} // namespace editor
