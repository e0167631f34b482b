#include "game/tform1.h"

namespace game {

// The run-time part of a partition record; its walls, signs, portals, bars
// and door sound come with the partition objects.
void TForm1::Creecloison(Tcloison& cloison, int colonne, int ligne, int sens, int genre)
{
    cloison.genre = genre;
    cloison.colonne = colonne;
    cloison.ligne = ligne;
    cloison.sens = sens;
    cloison.numero = etat.nbcloisons;
    cloison.ouverte = false;
    cloison.ouvrant = false;
}

} // namespace game
