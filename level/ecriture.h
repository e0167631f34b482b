#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

#include "level/scanner.h"

class QIODevice;

namespace level {

// A level as the writer lays it out: texts and names are Windows-1252 bytes,
// written as they stand; records in slot order.
struct Description {
    QByteArray titre;
    QByteArray mission; // lines separated by CR LF, as a text block reads back
    QByteArray message;
    std::array<QByteArray, 5> sons;     // in the order of level::Son
    std::array<QByteArray, 3> textures; // in the order of level::Texture
    std::vector<LigneCloison> cloisons;
    std::vector<BlocSalle> salles;
};

// Writes the whole level, every line ended by CR LF, numbers in plain decimal.
// A text block gets its closing line end only when the text does not already
// end with one, so a text read back from a file is written unchanged; an empty
// text still gives one empty line. Throws torvane::Error "Stream write error"
// when the write fails.
void ecrit(const Description& niveau, QIODevice& sortie);

// Writes the level to `chemin` through a temporary file that replaces the old
// one only once complete: on any failure the old file stays whole. Throws
// torvane::Error "Cannot create file "<chemin>". <reason>", the reason one of
// torvane::messageSysteme's.
void ecritFichier(const Description& niveau, const QString& chemin);

} // namespace level
