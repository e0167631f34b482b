/*
 * Drives the five rows of the sound panel. Each row's P button previews its sound through the
 * shared TestSon player, OS picks a file and E removes it. A row's play state lives in its P
 * button's tag: 1 while playing, 0 otherwise, with the glyph set to match by Etatson. Ecouteson
 * stops any playing row before starting another, and a Stopped report from the player sets every
 * playing row back to idle.
 */
#include <optional>

#include "editor/boutonplat.h"
#include "editor/copiefichier.h"
#include "editor/tform1.h"
#include "level/cp1252.h"

namespace editor {

void TForm1::Etatson(int ligne, int etat)
{
    P[ligne]->setTag(etat);
    P[ligne]->setGlyph(etat == 1 ? QStringLiteral("B2") : QStringLiteral("B1"));
}

void TForm1::Montresons()
{
    const auto sons = mNiveau.sons();
    for (int ligne = 0; ligne < 5; ++ligne) {
        const bool nomme = !sons[ligne]->isEmpty();
        // Every row is reset to idle. A row without a sound name gets its preview and remove
        // buttons disabled.
        Etatson(ligne, 0);
        P[ligne]->setEnabled(nomme);
        E[ligne]->setEnabled(nomme);
    }
}

void TForm1::Choisitson(int ligne)
{
    const std::optional<QString> chemin = ODS.execute(this);
    if (!chemin)
        return;
    *mNiveau.sons()[ligne] = torvane::toCp1252(Copiefichier(*chemin, mNiveau.repertoire));
    // A preview of this row goes on with the sound it started with.
    P[ligne]->setEnabled(true);
    E[ligne]->setEnabled(true);
}

void TForm1::Retireson(int ligne)
{
    mNiveau.sons()[ligne]->clear();
    // Whichever row plays: another playing row turns idle on the stop report.
    TestSon->stop();
    Etatson(ligne, 0);
    P[ligne]->setEnabled(false);
    E[ligne]->setEnabled(false);
}

void TForm1::Ecouteson(int ligne)
{
    // Tag 0 starts this row after stopping whichever row is playing; tag 1 means this row plays,
    // and the click stops it.
    if (P[ligne]->tag() == 0) {
        Arretesons();
        Etatson(ligne, 1);
        // The bare name, resolved by the player against the current folder.
        TestSon->setURL(torvane::fromCp1252(*mNiveau.sons()[ligne]));
        TestSon->play();
    } else {
        Etatson(ligne, 0);
        TestSon->stop();
    }
}

void TForm1::Arretesons()
{
    for (int ligne = 0; ligne < 5; ++ligne) {
        // TestSon is stopped once for each row found playing; the Stopped report that follows
        // finds no row left at tag 1.
        if (P[ligne]->tag() == 1) {
            TestSon->stop();
            Etatson(ligne, 0);
        }
    }
}

void TForm1::TestSonPlayStateChange(int NewState)
{
    // Only Stopped matters; other states keep the rows as they are.
    if (NewState != widgets::MediaPlayer::Stopped)
        return;
    for (int ligne = 0; ligne < 5; ++ligne)
        if (P[ligne]->tag() == 1)
            Etatson(ligne, 0);
}

void TForm1::OS1Click() { Choisitson(0); }
void TForm1::OS2Click() { Choisitson(1); }
void TForm1::OS3Click() { Choisitson(2); }
void TForm1::OS4Click() { Choisitson(3); }
void TForm1::OS5Click() { Choisitson(4); }

void TForm1::E1Click() { Retireson(0); }
void TForm1::E2Click() { Retireson(1); }
void TForm1::E3Click() { Retireson(2); }
void TForm1::E4Click() { Retireson(3); }
void TForm1::E5Click() { Retireson(4); }

void TForm1::P1Click() { Ecouteson(0); }
void TForm1::P2Click() { Ecouteson(1); }
void TForm1::P3Click() { Ecouteson(2); }
void TForm1::P4Click() { Ecouteson(3); }
void TForm1::P5Click() { Ecouteson(4); }

} // namespace editor
