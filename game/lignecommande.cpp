#include "game/lignecommande.h"

namespace game {

std::optional<QString> premierArgument(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    QString a = arguments.first();
    // A launcher that quotes by hand passes the quotes through an argument list.
    if (a.size() >= 2 && a.startsWith(QLatin1Char('"')) && a.endsWith(QLatin1Char('"')))
        a = a.mid(1, a.size() - 2);
    return a;
}

} // namespace game
