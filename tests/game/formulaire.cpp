/*
 * Builds main windows for tests, with start-up hooks that count the open-dialog and end requests
 * in a Lancement instead of acting on them, and finds a level's partition by its place.
 */
#include "formulaire.h"

#include <stdexcept>

namespace testgame {

std::unique_ptr<game::TForm1> demarre(const QStringList& arguments, Lancement& lancement)
{
    game::Demarrage d;
    d.ouvreDialogue = [&lancement] {
        ++lancement.dialogues;
        return lancement.reponse;
    };
    d.termine = [&lancement] { ++lancement.fins; };
    d.graine = 1;
    return std::make_unique<game::TForm1>(arguments, std::move(d));
}

std::unique_ptr<game::TForm1> demarreSur(const QString& fichier)
{
    // Static, so it outlives every window started here as demarre requires; its counts are not
    // read anywhere.
    static Lancement ignore;
    return demarre({fichier}, ignore);
}

game::Tcloison& cloison(game::TForm1& f, int sens, int colonne, int ligne)
{
    for (int i = 0; i < f.etat.nbcloisons; ++i) {
        game::Tcloison& c = *f.etat.cloisons[std::size_t(i)];
        if (c.sens == sens && c.colonne == colonne && c.ligne == ligne)
            return c;
    }
    throw std::runtime_error("no such partition");
}

} // namespace testgame
