/*
 * Places the level grid of 10 by 10 rooms and their partitions in window pixels, and resets or
 * completes a level's record tables. placeCloison and placeSalle turn a column and row into a
 * position on a 60-pixel pitch. Videniveau and Completeniveau write each slot in the order
 * slotCloison and slotSalle define. Chargeimages fills the bitmap tables that bitmapDe hands out.
 */
#include "editor/niveau.h"

#include <QColor>

#include "widgets/picture.h"

namespace editor {

QPoint placeCloison(int sens, int colonne, int ligne)
{
    // Example: column 2, row 3. The horizontal partition sits at (150, 190), 40x20, just above
    // room (2, 3) at (150, 210). The vertical one sits at (130, 210), 20x40, just left of it.
    if (sens == 0)
        return {60 * colonne + 30, 60 * ligne + 10};
    return {60 * colonne + 10, 60 * ligne + 30};
}

QPoint placeSalle(int colonne, int ligne) { return {60 * colonne + 30, 60 * ligne + 30}; }

QSize tailleCloison(int sens) { return sens == 0 ? QSize(40, 20) : QSize(20, 40); }

QSize tailleSalle() { return {40, 40}; }

const QPixmap* bitmapDe(const Niveau& n, const Tcloison& k)
{
    // Kinds outside 0..10, or a sens other than 0 or 1, give null; Peintgrille then leaves the
    // picture's previous pixmap.
    if (k.genre < 0 || k.genre >= nb_genres_cloison)
        return nullptr;
    if (k.sens == 0)
        return &n.bitmapsH[k.genre];
    if (k.sens == 1)
        return &n.bitmapsV[k.genre];
    return nullptr;
}

const QPixmap* bitmapDe(const Niveau& n, const Tsalle& s)
{
    if (s.genre < 0 || s.genre >= nb_genres_salle)
        return nullptr;
    return &n.bitmapsC[s.genre];
}

QString Repertoiretravail(const QString& dossier)
{
    // "/" stays "/"; "/home/x" becomes "/home/x/".
    if (dossier.endsWith(QLatin1Char('/')))
        return dossier;
    return dossier + QLatin1Char('/');
}

void Texturesdefaut(Niveau& n)
{
    n.texture_murs = QByteArrayLiteral("Briques.bmp");
    n.texture_sol = QByteArrayLiteral("sol.bmp");
    n.texture_plafond = QByteArrayLiteral("plafond.bmp");
}

namespace {

void videCloison(Tcloison& k, int sens, int colonne, int ligne)
{
    const QPoint place = placeCloison(sens, colonne, ligne);
    k.sens = sens;
    k.colonne = colonne;
    k.ligne = ligne;
    k.gauche = place.x();
    k.haut = place.y();
    // Kind 1 is the "H1"/"V1" picture the legend names a wall, so an emptied level is walled on
    // every side.
    k.genre = 1;
}

void videSalle(Tsalle& s, int colonne, int ligne)
{
    const QPoint place = placeSalle(colonne, ligne);
    s.colonne = colonne;
    s.ligne = ligne;
    s.gauche = place.x();
    s.haut = place.y();
    s.genre = 0;
    s.question.clear();
    for (QByteArray& reponse : s.reponses)
        reponse.clear();
    s.bonnes.fill(false);
    s.image.clear();
    s.media.clear();
}

} // namespace

void Videniveau(Niveau& n)
{
    n.nbcloisons = 0;
    // 11 rows of 10 columns give slots 0..109 (10*row + column), then 10 rows of 11 columns give
    // slots 110..219 (110 + 11*row + column), so each slot matches slotCloison.
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c <= 9; ++c)
            videCloison(n.cloisons[n.nbcloisons++], 0, c, r);
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 10; ++c)
            videCloison(n.cloisons[n.nbcloisons++], 1, c, r);

    n.nbsalles = 0;
    // 100 rooms at slot 10*row + column.
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 9; ++c)
            videSalle(n.salles[n.nbsalles++], c, r);

    // The vignette pointers are never touched here, so the pictures built by Cree_Monde stay bound
    // to their slots.
    n.modifie = false;
    n.selection = -1;
}

void Completeniveau(Niveau& n)
{
    // Records below the counts are left as loaded. Example: slot 150 is at least 110, so it is
    // vertical at column 40 % 11 = 7, row 40 / 11 = 3, and slotCloison(1, 7, 3) = 110 + 33 + 7 =
    // 150.
    for (; n.nbcloisons < nb_cloisons_grille; ++n.nbcloisons) {
        const int slot = n.nbcloisons;
        Tcloison& k = n.cloisons[slot];
        if (slot < nb_cloisons_h)
            videCloison(k, 0, slot % 10, slot / 10);
        else
            videCloison(k, 1, (slot - nb_cloisons_h) % 11, (slot - nb_cloisons_h) / 11);
        // This overrides videCloison's kind 1, so partitions the file lacks come out open, not
        // walled.
        k.genre = 0;
    }
    for (; n.nbsalles < max_salles; ++n.nbsalles)
        videSalle(n.salles[n.nbsalles], n.nbsalles % 10, n.nbsalles / 10);
}

void Effacesons(Niveau& n)
{
    for (QByteArray* son : n.sons())
        son->clear();
}

void Chargeimages(Niveau& n)
{
    const auto charge = [](QPixmap& bitmap, QChar lettre, int i, QSize taille) {
        // For example, horizontal kind 3 loads ":/editor/H3.bmp", the same file the legend uses
        // for that piece.
        bitmap = QPixmap::fromImage(widgets::imageBmp(QStringLiteral(":/editor/%1%2.bmp").arg(lettre).arg(i)));
        if (bitmap.isNull()) { // all green: nothing shows
            bitmap = QPixmap(taille);
            bitmap.fill(QColor(0, 255, 0));
        }
    };
    for (int i = 0; i < nb_genres_cloison; ++i)
        charge(n.bitmapsH[i], QLatin1Char('H'), i, tailleCloison(0));
    for (int i = 0; i < nb_genres_cloison; ++i)
        charge(n.bitmapsV[i], QLatin1Char('V'), i, tailleCloison(1));
    for (int i = 0; i < nb_genres_salle; ++i)
        charge(n.bitmapsC[i], QLatin1Char('C'), i, tailleSalle());
}

} // namespace editor
