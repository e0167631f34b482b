#include "game/tform1.h"

namespace game {

// Room objects: chests, teleport spheres, floor and ceiling, and the clearing
// of a whole level. Built after the whole file has been read.

void TForm1::Creecoffre(int colonne, int ligne, int salle) {}

void TForm1::Creesphere(int colonne, int ligne, int salle) {}

void TForm1::Creesol() {}

void TForm1::Creeplafond() {}

void TForm1::Effacemonde() {}

} // namespace game
