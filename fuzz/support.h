#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// An offscreen application (made once) and a scratch current folder holding
// the three default textures of the demo, for the readers that load files.
void prepare(int* argc, char*** argv);

// Writes the input as the level file "fuzz.mzx" of the scratch folder and
// returns its name.
QString ecritNiveau(const std::uint8_t* data, std::size_t size);

} // namespace fuzzsupport
