#pragma once

#include <QString>

#include <functional>

namespace editor {

class TForm1;

// The question New asks before a modified level is replaced.
extern const char* const question_modifications; // "Enregistrer les modifications ?"
extern const char* const titre_question;         // "Editeur"

// The saved level's file name without its folder, as the game is given it.
QString nomSeul(const QString& chemin);

// The command Test with the launch given: the save dialog, always; when it is
// confirmed and the level written, the window goes off, `lance` runs with the
// saved file's bare name, and the window comes back. A failed save throws
// before the window goes off.
void Testeniveau(TForm1& form, const std::function<bool(const QString& fichier)>& lance);

} // namespace editor
