#pragma once

#include <QString>

#include <optional>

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

// The sentence for an inventory item by its code; nothing for a code that
// leaves the label as it is.
inline std::optional<QString> aideObjet(int code)
{
    switch (code) {
    case -1: return QString();
    case 1: case 2: case 3: case 4: case 5: case 6:
        return QStringLiteral("Cette clé te sera utile pour ouvrir une serrure de la même couleur!");
    case 9: return QStringLiteral("Clique pour activer la carte automatique.");
    case 10: return QStringLiteral("Clique pour voir la photo.");
    case 11: return QStringLiteral("Clique pour écouter l'enregistrement ou bien visionner le film.");
    default: return std::nullopt;
    }
}

} // namespace game
