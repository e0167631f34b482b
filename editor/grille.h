#pragma once

#include <QPoint>
#include <Qt>

namespace editor {

struct Niveau;
struct Tcloison;
struct Tsalle;

// Click step of a mouse button: -1 left, +1 right, 0 for the middle button
// (and any other).
int Pasclic(Qt::MouseButton bouton);

// The kind after a click step, among `nb` kinds 0..nb-1, cycling: past the
// top comes back to 0, below 0 to the top. A kind a file brought from
// outside the range steps back into it the same way; a zero step (middle
// click) leaves every kind as it is.
int Genresuivant(int genre, int pas, int nb);

// A press on the partition picture of `slot`: the kind steps and the level
// is modified. The selection is not touched.
void Cliccloison(Niveau& n, int slot, Qt::MouseButton bouton);

// A press on the room picture of `slot`: the room becomes the selection, its
// kind steps and the level is modified. Storing the panel before and loading
// it after are the window's part.
void Clicsalle(Niveau& n, int slot, Qt::MouseButton bouton);

// Where the selection marker stands to frame a room's picture with a 2-pixel
// margin, from the record's own column and row.
QPoint placeMarque(const Tsalle& s);

// The record's picture shows its kind again, repainted at once: nothing for
// a kind without bitmap; a partition of an unknown orientation keeps its
// picture. A record without picture is left alone.
void Peintcloison(const Niveau& n, const Tcloison& k);
void Peintsalle(const Niveau& n, const Tsalle& s);

} // namespace editor
