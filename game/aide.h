#pragma once

#include <QString>

namespace game {

// Sentences of the help label, chosen by what lies under the mouse.
inline QString aideDeplacement()
{
    return QStringLiteral("Utilise les touches flêchées pour te déplacer dans le labyrinthe.");
}

inline QString aideCarte(bool carte_active)
{
    return carte_active ? QString()
                        : QStringLiteral("Pour activer la carte, tu dois d'abord trouver un plan "
                                         "caché dans l'un des coffres du labyrinthe.");
}

} // namespace game
