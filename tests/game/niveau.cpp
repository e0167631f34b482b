/*
 * Writes a Niveau in the level text format, each line ending in CR LF. The order is: the title,
 * the mission and message blocks, five sound keys, three texture keys, every partition, then every
 * room. ecritTextures and ecritSon write plain test files into the current folder and throw
 * runtime_error when a write fails.
 */
#include "niveau.h"

#include <QDataStream>
#include <QFile>
#include <QImage>

#include <stdexcept>

namespace testgame {

QByteArray Niveau::octets() const
{
    QByteArray o;
    // Empty texts still take their own line, so the line positions after them do not shift.
    auto ligne = [&o](const QByteArray& l) { o += l + "\r\n"; };
    ligne("TITRE=" + titre);
    ligne("MISSION");
    ligne(mission);
    ligne("/MISSION");
    ligne("MESSAGE");
    ligne(message);
    ligne("/MESSAGE");
    const char* const clesSons[] = {"SAM=", "SPA=", "SPO=", "STE=", "SCO="};
    for (int i = 0; i < 5; ++i)
        ligne(clesSons[i] + sons[std::size_t(i)]);
    const char* const clesTextures[] = {"TM=", "TS=", "TP="};
    for (int i = 0; i < 3; ++i)
        ligne(clesTextures[i] + textures[std::size_t(i)]);
    // A partition missing from cloisons is written as kind 1.
    auto genre = [this](int sens, int c, int r) {
        const auto it = cloisons.find({sens, c, r});
        return it == cloisons.end() ? 1 : it->second;
    };
    // Sens 0 uses rows 0 to 10, with 10 columns each: 110 lines.
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c < 10; ++c)
            ligne(QStringLiteral("C=%1,%2,0,%3").arg(c).arg(r).arg(genre(0, c, r)).toLatin1());
    // Sens 1 uses 10 rows, with columns 0 to 10: 110 lines.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c <= 10; ++c)
            ligne(QStringLiteral("C=%1,%2,1,%3").arg(c).arg(r).arg(genre(1, c, r)).toLatin1());
    // Rooms go row by row at index c + 10 * r. Each takes 10 lines: S=, the question, five
    // answers, bonnes, image and media.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const Salle& s = salles[std::size_t(c + 10 * r)];
            ligne(QStringLiteral("S=%1,%2,%3").arg(c).arg(r).arg(s.genre).toLatin1());
            ligne(s.question);
            for (const QByteArray& rep : s.reponses)
                ligne(rep);
            ligne(s.bonnes);
            ligne(s.image);
            ligne(s.media);
        }
    return o;
}

void ecritTextures()
{
    for (const char* nom : {"Briques.bmp", "sol.bmp", "plafond.bmp"}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(150, 70, 40));
        if (!image.save(QString::fromLatin1(nom), "BMP"))
            throw std::runtime_error("cannot write a texture");
    }
}

void ecritSon(const QString& nom)
{
    // 800 samples at 8000 Hz is 0.1 s of 16-bit mono. The byte rate is 16000, the data size 1600,
    // and the RIFF size 36 + 1600.
    const int frequence = 8000;
    const int echantillons = 800;
    QByteArray donnees;
    QDataStream s(&donnees, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + echantillons * 2);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(frequence) << quint32(frequence * 2)
      << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(echantillons * 2);
    for (int i = 0; i < echantillons; ++i)
        s << qint16((i % 20) < 10 ? 3000 : -3000);
    QFile f(nom);
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(donnees) != donnees.size())
        throw std::runtime_error("cannot write a sound");
}

} // namespace testgame
