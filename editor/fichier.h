#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "level/ecriture.h"
#include "level/scanner.h"

class QIODevice;

namespace editor {

struct Niveau;
class TForm1;

// The level file as the editor writes it: texts, sounds, textures, then the
// counted partition and room slots in slot order.
level::Description descriptionDe(const Niveau& n);
void ecritNiveau(const Niveau& n, QIODevice& sortie);
// Through a temporary file: a failed write leaves the old file whole.
void ecritNiveau(const Niveau& n, const QString& chemin);

// What a level file gives the editor, read whole before anything is applied.
// A text or texture the file does not name stays unset and keeps the edited
// level's value; a sound the file does not name is empty.
struct NiveauLu {
    std::optional<QByteArray> titre_monde, texte_mission, message_fin;
    std::array<QByteArray, 5> sons; // rows 1..5
    std::array<std::optional<QByteArray>, 3> textures; // walls, floor, ceiling
    std::array<QImage, 3> apercus; // the preview of each texture read
    // At most one per grid slot: later lines are read and skipped.
    std::vector<level::LigneCloison> cloisons;
    std::vector<level::BlocSalle> salles;
};

// Reads the level file at `chemin` (editor's scanning rules); each texture's
// picture is loaded by its name from the current folder as its line is read.
// Throws torvane::Error: the scanner's file errors, or the picture's error
// for the first texture that cannot be loaded.
NiveauLu lisNiveau(const QString& chemin);

// Puts a level read into the model: records by line order (places and
// pictures untouched), sounds, the texts and textures the file named; no
// room selected, not modified. Slots the file did not fill become open
// partitions and empty rooms, counted with the rest (Completeniveau).
void appliqueNiveau(Niveau& n, const NiveauLu& lu);

// The save and open of the editor without their dialogs. Enregistreniveau
// stores the panel into the selected room, writes the level to `chemin`, then
// clears `modifie` and sets `fichier_sauve`. Ouvreniveau reads `chemin` whole
// and only then applies it to the model, the grid pictures, the sound rows
// and the texture previews. On failure both throw; the file on disk, or the
// level being edited, stays as it was.
void Enregistreniveau(TForm1& form, const QString& chemin);
void Ouvreniveau(TForm1& form, const QString& chemin);

} // namespace editor
