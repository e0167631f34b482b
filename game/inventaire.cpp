/*
 * Moves items between chests and the inventory slots held in Etat. Each slot has an item code, an
 * optional picture label and, for photos and recordings, a file. range updates the picture and
 * then the code, premiereVide finds the first free slot, and Videcase resets a slot to caseVide.
 * The TForm1 handlers turn a slot click into the item's use and a hover into its help text.
 */
#include "game/inventaire.h"

#include <QLabel>

#include <algorithm>

#include "game/aide.h"
#include "game/ressources.h"
#include "game/tform1.h"

namespace game {

namespace {

QString nomImage(int code)
{
    // An empty slot shows "CASEVIDE"; any other slot shows "C" followed by its code, so code 3
    // gives "C3".
    return code == caseVide ? QStringLiteral("CASEVIDE") : QStringLiteral("C%1").arg(code);
}

void range(CaseInventaire& c, int code)
{
    // The picture first: a missing bitmap leaves the slot as it was.
    if (c.image)
        c.image->setPixmap(pixmapTransparente(nomImage(code)));
    c.code = code;
}

CaseInventaire* premiereVide(Etat& etat)
{
    for (CaseInventaire& c : etat.Inventaire)
        if (c.code == caseVide)
            return &c;
    return nullptr;
}

// Stores an item carrying a file; false when no slot is free.
bool rangeFichier(Etat& etat, int code, const QByteArray& fichier)
{
    CaseInventaire* c = premiereVide(etat);
    if (!c)
        return false;
    range(*c, code);
    c->fichier = fichier;
    return true;
}

bool objetDeGenre(int genre)
{
    // Keys 1 to 6 and the map are the items a chest gives by its kind. Photo and recording codes
    // fail this test, so those chests give only their files.
    return (genre >= 1 && genre <= 6) || genre == objetCarte;
}

} // namespace

void Ramasseobjets(Etat& etat, Tsalle& salle)
{
    if (salle.genre == -1)
        return;
    const bool coffreFichiers = salle.genre == objetPhoto || salle.genre == objetEnregistrement;
    if (objetDeGenre(salle.genre)) {
        if (CaseInventaire* c = premiereVide(etat)) {
            range(*c, salle.genre);
            salle.genre = -1;
        }
    }
    bool unRange = false;
    if (!salle.image.isEmpty())
        unRange = rangeFichier(etat, objetPhoto, salle.image) || unRange;
    if (!salle.media.isEmpty())
        unRange = rangeFichier(etat, objetEnregistrement, salle.media) || unRange;
    // Such a chest keeps its kind only while it still has something to give
    // that found no room.
    const bool aDonner = !salle.image.isEmpty() || !salle.media.isEmpty();
    // Take a photo chest with an image and a full inventory: unRange is false and aDonner is true,
    // so the chest keeps objetPhoto. With one free slot, unRange is true and the chest is emptied.
    if (coffreFichiers && (unRange || !aDonner))
        salle.genre = -1;
}

void Retireobjet(Etat& etat, int code)
{
    // Only the first matching slot is emptied; further copies stay.
    for (int i = 0; i < nbCasesInventaire; ++i)
        if (etat.Inventaire[std::size_t(i)].code == code) {
            Videcase(etat, i);
            return;
        }
}

bool Possedeobjet(const Etat& etat, int code)
{
    for (const CaseInventaire& c : etat.Inventaire)
        if (c.code == code)
            return true;
    return false;
}

void Videcase(Etat& etat, int slot)
{
    if (slot < 0 || slot >= nbCasesInventaire)
        return;
    CaseInventaire& c = etat.Inventaire[std::size_t(slot)];
    // An already empty slot is skipped, so the CASEVIDE picture is not loaded again.
    if (c.code != caseVide)
        range(c, caseVide);
}

void Videinventaire(Etat& etat)
{
    for (int i = 0; i < nbCasesInventaire; ++i)
        Videcase(etat, i);
}

void TForm1::Videinventaire()
{
    game::Videinventaire(etat);
}

void TForm1::IMobjetsClick(int slot)
{
    if (slot < 0 || slot >= nbCasesInventaire)
        return;
    const CaseInventaire& c = etat.Inventaire[std::size_t(slot)];
    switch (c.code) {
    case objetCarte:
        // The map is used up by the click: its slot empties, the current cell is revealed and the
        // pawn appears.
        Videcase(etat, slot);
        Montrecase(Caseactuelle());
        etat.carte_active = true;
        Pion->show();
        break;
    case objetPhoto:
    case objetEnregistrement:
        // When Affichemedia returns false, the item is dropped from its slot.
        if (!Affichemedia(c.fichier))
            Videcase(etat, slot);
        break;
    default:
        break;
    }
}

void TForm1::IMobjetsMouseMove(int slot)
{
    if (slot < 0 || slot >= nbCasesInventaire)
        return;
    // Without a text from aideObjet, Laide keeps its previous help.
    if (const auto texte = aideObjet(etat.Inventaire[std::size_t(slot)].code))
        Laide->setText(*texte);
}

} // namespace game
