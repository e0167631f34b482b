#pragma once

#include <QString>

#include <ostream>
#include <QStringList>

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

} // namespace testgame
