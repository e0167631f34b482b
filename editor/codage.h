#pragma once

#include <QByteArray>

namespace editor {

// Undoes the about box's scrambling: each byte of `donnees` less the code of
// the key character at its position (the key repeating), modulo 256. Empty
// data gives an empty text; an empty key gives the data unchanged.
QByteArray Decodetexte(const QByteArray& cle, const QByteArray& donnees);

} // namespace editor
