/*
 * Prepares each test with the application name and default textures, then writes a level file and
 * starts a window on it.
 */
#include "surniveau.h"

#include <QApplication>

#include "formulaire.h"

namespace testgame {

void SurNiveau::SetUp()
{
    QApplication::setApplicationName(QStringLiteral("Torvane"));
    ecritTextures();
}

std::unique_ptr<game::TForm1> SurNiveau::charge(const Niveau& n, const QString& nom)
{
    dossier.write(nom, n.octets());
    return demarreSur(nom);
}

} // namespace testgame
