#pragma once

#include <QString>

#include <ostream>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include "game/tform1.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testgame {

// What a start-up asked of the outside: how often the open dialog was shown
// and the end requested; `reponse` is what the dialog returns.
struct Lancement {
    int dialogues = 0;
    int fins = 0;
    std::optional<QString> reponse;
};

// A main window started with these arguments in the current folder, the open
// dialog and the end request recorded in `lancement` (which must outlive it).
std::unique_ptr<game::TForm1> demarre(const QStringList& arguments, Lancement& lancement);

// A main window started on a level written into the current folder.
std::unique_ptr<game::TForm1> demarreSur(const QString& fichier);

// The partition of the window's level at (sens, colonne, ligne), as the level
// file places it (sens 1: vertical, on the west side of room (colonne, ligne));
// throws when the level has none there.
game::Tcloison& cloison(game::TForm1& f, int sens, int colonne, int ligne);
inline game::Tcloison& cloison(game::TForm1& f, const std::array<int, 3>& ou)
{
    return cloison(f, ou[0], ou[1], ou[2]);
}

} // namespace testgame
