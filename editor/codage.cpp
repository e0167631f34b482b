/*
 * Subtracts a repeating key from data byte by byte, modulo 256.
 */
#include "editor/codage.h"

namespace editor {

QByteArray Decodetexte(const QByteArray& cle, const QByteArray& donnees)
{
    if (donnees.isEmpty() || cle.isEmpty())
        return donnees;
    QByteArray texte(donnees.size(), '\0');
    qsizetype k = 0;
    for (qsizetype i = 0; i < donnees.size(); ++i) {
        const auto d = static_cast<unsigned char>(donnees[i]);
        const auto c = static_cast<unsigned char>(cle[k]);
        // Unsigned wrap: byte 1 less key code 3 gives 254.
        texte[i] = static_cast<char>(static_cast<unsigned char>(d - c));
        k = (k + 1) % cle.size();
    }
    return texte;
}

} // namespace editor
