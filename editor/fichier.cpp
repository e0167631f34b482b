/*
 * Converts between the editor's level model and the level file. To save, descriptionDe copies the
 * counted slots into a level::Description that the writer stores. To open, a Lecteur visitor
 * collects a whole file into a NiveauLu, and appliqueNiveau then puts it into the model.
 * Enregistreniveau and Ouvreniveau add the form's part, and the Sauvemonde and Chargemonde
 * commands put a file dialog in front of them.
 */
#include "editor/fichier.h"

#include <QFrame>
#include <QPixmap>

#include "editor/boutonplat.h"
#include "editor/niveau.h"
#include "editor/tform1.h"
#include "editor/vignette.h"
#include "level/cp1252.h"
#include "widgets/picture.h"

namespace editor {

level::Description descriptionDe(const Niveau& n)
{
    level::Description d;
    d.titre = n.titre_monde;
    d.mission = n.texte_mission;
    d.message = n.message_fin;
    d.sons = {n.SAM, n.SPA, n.SPO, n.STE, n.SCO};
    d.textures = {n.texture_murs, n.texture_sol, n.texture_plafond};
    // Only the first nbcloisons and nbsalles slots are written; records past the counts are left
    // out of the file.
    d.cloisons.reserve(n.nbcloisons);
    for (int slot = 0; slot < n.nbcloisons; ++slot) {
        const Tcloison& k = n.cloisons[slot];
        d.cloisons.push_back({k.colonne, k.ligne, k.sens, k.genre});
    }
    d.salles.reserve(n.nbsalles);
    for (int slot = 0; slot < n.nbsalles; ++slot) {
        const Tsalle& s = n.salles[slot];
        d.salles.push_back({s.colonne, s.ligne, s.genre, s.question, s.reponses, s.bonnes, s.image, s.media});
    }
    return d;
}

void ecritNiveau(const Niveau& n, QIODevice& sortie) { level::ecrit(descriptionDe(n), sortie); }

void ecritNiveau(const Niveau& n, const QString& chemin) { level::ecritFichier(descriptionDe(n), chemin); }

namespace {

class Lecteur : public level::Visiteur {
public:
    NiveauLu lu;

    void titre(const QByteArray& texte) override { lu.titre_monde = texte; }
    void mission(const QByteArray& texte) override { lu.texte_mission = texte; }
    void message(const QByteArray& texte) override { lu.message_fin = texte; }
    void son(level::Son role, const QByteArray& nom) override { lu.sons[int(role)] = nom; }
    // The picture is loaded before the name is stored, so a texture whose picture throws leaves
    // neither its name nor its preview in the result.
    void texture(level::Texture role, const QByteArray& nom) override
    {
        // A picture that cannot be loaded stops the reading at its line.
        lu.apercus[int(role)] = widgets::chargeImage(torvane::fromCp1252(nom));
        lu.textures[int(role)] = nom;
    }
    void cloison(const level::LigneCloison& c) override
    {
        // Lines beyond the caps still pass through the scanner but are dropped here, which keeps
        // the slot loops in appliqueNiveau within the counts allowed.
        if (lu.cloisons.size() < nb_cloisons_grille)
            lu.cloisons.push_back(c);
    }
    void salle(const level::BlocSalle& s) override
    {
        if (lu.salles.size() < max_salles)
            lu.salles.push_back(s);
    }
};

} // namespace

NiveauLu lisNiveau(const QString& chemin)
{
    Lecteur lecteur;
    // Editor mode is passed so the scanner applies the editor's rules; any file error propagates
    // before the model is touched.
    level::scanneFichier(chemin, lecteur, level::Mode::Editeur);
    return std::move(lecteur.lu);
}

void appliqueNiveau(Niveau& n, const NiveauLu& lu)
{
    if (lu.titre_monde)
        n.titre_monde = *lu.titre_monde;
    if (lu.texte_mission)
        n.texte_mission = *lu.texte_mission;
    if (lu.message_fin)
        n.message_fin = *lu.message_fin;
    // Sounds are always overwritten, unlike the texts and textures, so a sound the file does not
    // name becomes empty.
    const auto sons = n.sons();
    for (int i = 0; i < 5; ++i)
        *sons[i] = lu.sons[i];
    QByteArray* const textures[] = {&n.texture_murs, &n.texture_sol, &n.texture_plafond};
    for (int i = 0; i < 3; ++i)
        if (lu.textures[i])
            *textures[i] = *lu.textures[i];

    // Records fill the slots from 0 in the order their lines came, and each assigned slot is
    // counted as it is filled.
    n.nbcloisons = 0;
    for (const level::LigneCloison& c : lu.cloisons) {
        Tcloison& k = n.cloisons[n.nbcloisons++];
        k.colonne = c.colonne;
        k.ligne = c.ligne;
        k.sens = c.sens;
        k.genre = c.genre;
    }
    n.nbsalles = 0;
    for (const level::BlocSalle& b : lu.salles) {
        Tsalle& s = n.salles[n.nbsalles++];
        s.colonne = b.colonne;
        s.ligne = b.ligne;
        s.genre = b.genre;
        s.question = b.question;
        s.reponses = b.reponses;
        s.bonnes = b.bonnes;
        s.image = b.image;
        s.media = b.media;
    }
    // A short file (written by other means) would otherwise leave the
    // previous level showing in slots that a save then drops.
    Completeniveau(n);

    // Nothing is selected afterwards, so no stale room index points into the new level.
    n.selection = -1;
    n.modifie = false;
}

void Enregistreniveau(TForm1& form, const QString& chemin)
{
    Niveau& n = form.niveau();
    // The panel is stored into the selected room first, so edits still on screen reach the file.
    if (n.selection >= 0)
        form.Sauvesalle();
    ecritNiveau(n, chemin);
    // Reached only after the write returns; a throwing write leaves modifie and fichier_sauve
    // unchanged.
    n.modifie = false;
    n.fichier_sauve = chemin;
}

void Ouvreniveau(TForm1& form, const QString& chemin)
{
    const NiveauLu lu = lisNiveau(chemin);
    Niveau& n = form.niveau();
    appliqueNiveau(n, lu);

    form.Montresons();
    Vignette* const apercus[] = {form.TM, form.TS, form.TP};
    // Only textures the file named get a new preview; the others keep the picture of the level
    // being edited.
    for (int i = 0; i < 3; ++i)
        if (lu.textures[i])
            apercus[i]->setPicture(QPixmap::fromImage(lu.apercus[i]));

    // A kind without a bitmap draws nothing; an orientation other than the
    // two leaves the slot's picture as it was.
    const auto montre = [](Vignette* v, bool peint, const QPixmap* bitmap) {
        if (peint)
            v->setPicture(bitmap ? *bitmap : QPixmap());
        // Every record with a picture is made transparent and visible, even a partition whose
        // picture is kept unchanged.
        v->setTransparent(true);
        v->setVisible(true);
    };
    for (int slot = 0; slot < n.nbcloisons; ++slot) {
        const Tcloison& k = n.cloisons[slot];
        if (k.vignette)
            montre(k.vignette, k.sens == 0 || k.sens == 1, bitmapDe(n, k));
    }
    for (int slot = 0; slot < n.nbsalles; ++slot)
        if (Vignette* v = n.salles[slot].vignette)
            montre(v, true, bitmapDe(n, n.salles[slot]));

    // The marker is moved out of sight because appliqueNiveau cleared the selection.
    form.Marque->move(-100, -100);
}

void TForm1::Sauvemonde()
{
    // sauve stays false when the dialog is cancelled, and it turns true as soon as a path is
    // chosen, before the write is tried.
    mNiveau.sauve = false;
    const std::optional<QString> chemin = SDM.execute(this);
    if (!chemin)
        return;
    mNiveau.sauve = true;
    Enregistreniveau(*this, *chemin);
}

void TForm1::Chargemonde()
{
    const std::optional<QString> chemin = ODM.execute(this);
    // A cancelled dialog leaves the level as it was.
    if (!chemin)
        return;
    Ouvreniveau(*this, *chemin);
}

} // namespace editor
