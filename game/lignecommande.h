#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace game {

// The first argument of the game's command line (the program name left out),
// the path of the first level; further arguments are ignored. Quotes around
// an argument are not part of it.
std::optional<QString> premierArgument(const QStringList& arguments);

} // namespace game
