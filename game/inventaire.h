#pragma once

#include "game/etat.h"

namespace game {

// Item codes besides the keys 1..6 (a key's code is its colour, as the kind
// of the chest that held it).
inline constexpr int objetCarte = 9;
inline constexpr int objetPhoto = 10;
inline constexpr int objetEnregistrement = 11;

// The inventory works on the slots of `etat`; a slot without a picture
// control (a state built without a window) only changes its code and file.

// Puts a chest's contents into the first empty slots: its kind item (a key
// or the map), then its photo and its recording. The chest is emptied (kind
// -1) once its kind item found a slot; an item without room is dropped,
// except the kind item, which stays in the chest for a later touch. A photo
// or recording chest gives only the items that carry the room's files and is
// emptied once one of them found a slot.
void Ramasseobjets(Etat& etat, Tsalle& salle);
// Empties the first slot holding `code`.
void Retireobjet(Etat& etat, int code);
bool Possedeobjet(const Etat& etat, int code);
// Empties one slot; the file it carried stays recorded.
void Videcase(Etat& etat, int slot);
void Videinventaire(Etat& etat);

} // namespace game
