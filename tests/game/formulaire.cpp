#include "formulaire.h"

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
    static Lancement ignore;
    return demarre({fichier}, ignore);
}

} // namespace testgame
