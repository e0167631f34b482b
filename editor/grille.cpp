/*
 * Holds the grid's click rules, where a mouse button gives a step that moves a partition's or
 * room's kind around its cycle, and the repainting of a record's picture from its kind.
 */
#include "editor/grille.h"

#include "editor/niveau.h"
#include "editor/vignette.h"

namespace editor {

namespace {

void montre(Vignette* v, const QPixmap* bitmap)
{
    v->setPicture(bitmap ? *bitmap : QPixmap());
    // A visible picture is repainted at once instead of waiting for the event loop.
    if (v->isVisible())
        v->repaint();
}

} // namespace

int Pasclic(Qt::MouseButton bouton)
{
    switch (bouton) {
    case Qt::LeftButton:
        return -1;
    case Qt::RightButton:
        return 1;
    default:
        return 0;
    }
}

int Genresuivant(int genre, int pas, int nb)
{
    if (pas == 0)
        return genre;
    // For example, with nb 4: kind 3 and step +1 give 0, kind 0 and step -1 give 3, and kind 7 and
    // step +1 give 0.
    const int g = genre + pas;
    if (g >= nb)
        return 0;
    if (g < 0)
        return nb - 1;
    return g;
}

void Cliccloison(Niveau& n, int slot, Qt::MouseButton bouton)
{
    n.increment = Pasclic(bouton);
    Tcloison& k = n.cloisons[slot];
    k.genre = Genresuivant(k.genre, n.increment, nb_genres_cloison);
    n.modifie = true;
}

void Clicsalle(Niveau& n, int slot, Qt::MouseButton bouton)
{
    n.increment = Pasclic(bouton);
    n.selection = slot;
    Tsalle& s = n.salles[slot];
    s.genre = Genresuivant(s.genre, n.increment, nb_genres_salle);
    // Every button marks the level, the middle one included.
    n.modifie = true;
}

// Cells are 60 pixels apart, so column 2, row 1 puts the marker at (148, 88).
QPoint placeMarque(const Tsalle& s) { return {60 * s.colonne + 28, 60 * s.ligne + 28}; }

void Peintcloison(const Niveau& n, const Tcloison& k)
{
    if (!k.vignette || (k.sens != 0 && k.sens != 1))
        return;
    montre(k.vignette, bitmapDe(n, k));
}

void Peintsalle(const Niveau& n, const Tsalle& s)
{
    if (s.vignette)
        montre(s.vignette, bitmapDe(n, s));
}

} // namespace editor
