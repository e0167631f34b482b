#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

#include "editor/niveau.h"
#include "level/error.h"
#include "widgets/filedialogs.h"
#include "widgets/mediaplayer.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace editor {

class BoutonPlat;
class TFap;
class TFtitre;
class Vignette;

// Hints of the grid pictures, shown in the help panel.
extern const char* const aide_cloison;
extern const char* const aide_salle;

// The editor's main window: borderless, 1024 x 768. Owns the level model, the
// grid pictures and every control of the editor; the controls carry the names
// the editor's parts use (as objectName too).
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Niveau& niveau() { return mNiveau; }
    const Niveau& niveau() const { return mNiveau; }

    // Creation handler: working folder, dialogs, window, layout, bitmap
    // tables, grid. Run by the constructor; a failure is shown in the error
    // box once the event loop runs, over the window.
    void FormCreate();
    // Builds the grid pictures and the empty level. Throws the first default
    // texture that failed to load, after the grid and the level are built.
    void Cree_Monde();
    // New: resets the level on the existing pictures; keeps the title texts,
    // the save state, the working folder and the panel's names. Throws like
    // Cree_Monde, after the reset.
    void efface_monde();
    // Close handler: frees the bitmap tables.
    void FormClose();

    // Grid picture handlers (their editing comes with the grid editing).
    void Image1MouseDown(Vignette* sender, Qt::MouseButton button);
    void Image2MouseDown(Vignette* sender, Qt::MouseButton button);

    // The help panel (aide.cpp): the label takes the sender's hint, the hint
    // of Ptitre, or the default sentence.
    void Image3MouseMove(QWidget* sender);
    void PtitreMouseMove(QWidget* sender);
    void FormMouseMove(QWidget* sender);

    // The commands (commandes.cpp): New asks "Enregistrer les modifications ?"
    // only when the level is modified; Open and Save run the two routines
    // below; Test saves, then starts the game on the saved file and waits for
    // it, the window hidden; Quit ends the program at once, without closing
    // the window. Failures of the routines throw out of the command.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void quitterClick();

    // About and "Titre et Mission": the two dialogs, shown modally.
    void SpeedButton4Click();
    void PtitreClick();

    // The room panel (panneau.cpp). Sauvesalle stores the panel into the
    // selected room (only while one is selected): picture and media names,
    // the question as the lines the box displays each followed by one blank
    // (but a line wrapped after a hyphen or inside a word, which joins the
    // next as typed), answers and flags. Chargesalle fills the panel from the selected room;
    // a picture that cannot be loaded is thrown after the rest of the panel
    // is filled, the room's picture name kept in image_courante.
    void Sauvesalle();
    void Chargesalle();

    // Textures, room picture and room media (medias.cpp). Each choice brings
    // the chosen file into the working folder, then refers to it by its bare
    // name. A picture that cannot be loaded throws torvane::Error and leaves
    // names and previews as they were; the copy made stays. None of them
    // touches `modifie`.
    void TMClick(Vignette* sender); // sender: TM, TS or TP
    void OpenIClick();
    void SpeedButton5Click();
    void OpenVClick();
    void SpeedButton7Click();

    // Save and open of the level file through the dialogs SDM and ODM
    // (fichier.cpp). A failure throws torvane::Error and leaves the old file,
    // or the level being edited, as it was.
    void Sauvemonde();
    void Chargemonde();

    // The environment sounds panel (sons.cpp); rows 0..4 top to bottom,
    // ambiance, footsteps, doors, teleporters, chests. A row's preview
    // button holds its play state in Tag: 0 idle ("B1"), 1 playing ("B2").
    // Choose: ODS, then the file brought into the working folder by its bare
    // name; the row is enabled; a running preview goes on.
    void Choisitson(int ligne);
    // Remove: empty name, the player stopped, the row idle and disabled.
    void Retireson(int ligne);
    // Preview: starts the row's sound by its bare name after stopping any
    // other, or stops the row that plays.
    void Ecouteson(int ligne);
    // Stops the player for each playing row and makes it idle; calls no
    // player when none plays. The commands that replace the level call it.
    void Arretesons();
    // Every row idle, preview and remove enabled exactly when it is named.
    void Montresons();
    // The player's new state: Stopped (1) makes every playing row idle.
    void TestSonPlayStateChange(int NewState);
    void OS1Click();
    void OS2Click();
    void OS3Click();
    void OS4Click();
    void OS5Click();
    void E1Click();
    void E2Click();
    void E3Click();
    void E4Click();
    void E5Click();
    void P1Click();
    void P2Click();
    void P3Click();
    void P4Click();
    void P5Click();

    // Controls, owned by the window.
    QFrame* B1 = nullptr;
    QGroupBox* Ptextures = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    Vignette *TM = nullptr, *TS = nullptr, *TP = nullptr;

    QTabWidget* PC = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr;
    Vignette* Image_epreuve = nullptr;
    BoutonPlat *OpenI = nullptr, *SpeedButton5 = nullptr;
    widgets::MediaPlayer* WMP2 = nullptr;
    BoutonPlat *OpenV = nullptr, *SpeedButton7 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::array<QLabel*, 5> LabelsReponse{};
    std::array<QCheckBox*, 5> Check{}; // Check1..Check5
    std::array<QLineEdit*, 5> Edit{};  // Edit1..Edit5

    QFrame* Marque = nullptr;
    QGroupBox *LegendeC = nullptr, *LegendeS = nullptr;
    QGroupBox* Paide = nullptr;
    QLabel* Laide = nullptr;
    Vignette* titre = nullptr;
    BoutonPlat* quitter = nullptr;
    QWidget* Pcommandes = nullptr;
    BoutonPlat *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    BoutonPlat *SpeedButton6 = nullptr, *SpeedButton4 = nullptr;
    QPushButton* Ptitre = nullptr;
    QGroupBox* Psons = nullptr;
    std::array<QLabel*, 5> LabelsSon{}; // Label17, Label19, Label22, Label23, Label25
    std::array<BoutonPlat*, 5> P{};     // preview P1..P5
    std::array<BoutonPlat*, 5> OS{};    // choose OS1..OS5
    std::array<BoutonPlat*, 5> E{};     // remove E1..E5
    widgets::MediaPlayer* TestSon = nullptr;

    // The about box and the title texts dialog, created by the program
    // block after this window; null until then.
    TFap* Fap = nullptr;
    TFtitre* Ftitre = nullptr;

    // The file dialogs, kept for the whole run: each proposes the file last
    // chosen in it.
    widgets::DialogueFichier ODI; // textures
    widgets::DialogueFichier ODM; // level open
    widgets::DialogueFichier SDM{widgets::DialogueFichier::Enregistrement}; // level save
    widgets::DialogueFichier OP{widgets::DialogueFichier::Image}; // room picture
    widgets::DialogueFichier BoiteV; // room media
    widgets::DialogueFichier ODS; // sounds, shared by the five rows

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Disposition();
    void Creetextures();
    void Creepanneau();
    void Creelegendes();
    void Creecommandes();
    void Creesons();
    void Connectemedias();
    void Creeaide();
    // Loads the three texture previews from the current folder; returns the
    // first failure.
    std::optional<torvane::Error> Chargetextures();
    // Every slot's picture shows its record again, at its slot's place.
    void Peintgrille();
    void Videpanneau();
    // The row's play state and glyph.
    void Etatson(int ligne, int etat);

    Niveau mNiveau;
};

} // namespace editor
