#include "level/ecriture.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <cerrno>

#include "level/error.h"

namespace level {

namespace {

const QByteArray fin_ligne = QByteArrayLiteral("\r\n");

class Lignes {
public:
    void ligne(const QByteArray& texte) { mOctets += texte + fin_ligne; }
    void ligne(const char* cle, const QByteArray& valeur) { ligne(cle + valeur); }
    void bloc(const char* debut, const QByteArray& texte, const char* fin)
    {
        ligne(debut);
        mOctets += texte;
        if (!texte.endsWith(fin_ligne))
            mOctets += fin_ligne;
        ligne(fin);
    }
    static QByteArray nombres(std::initializer_list<int> valeurs)
    {
        QByteArray texte;
        for (int v : valeurs) {
            if (!texte.isEmpty())
                texte += ',';
            texte += QByteArray::number(v);
        }
        return texte;
    }
    const QByteArray& octets() const { return mOctets; }

private:
    QByteArray mOctets;
};

QByteArray contenu(const Description& n)
{
    Lignes l;
    l.ligne("TITRE=", n.titre);
    l.bloc("MISSION", n.mission, "/MISSION");
    l.bloc("MESSAGE", n.message, "/MESSAGE");
    static const char* const cles_sons[] = {"SAM=", "SPA=", "SPO=", "STE=", "SCO="};
    for (int i = 0; i < 5; ++i)
        l.ligne(cles_sons[i], n.sons[i]);
    static const char* const cles_textures[] = {"TM=", "TS=", "TP="};
    for (int i = 0; i < 3; ++i)
        l.ligne(cles_textures[i], n.textures[i]);
    for (const LigneCloison& c : n.cloisons)
        l.ligne("C=", Lignes::nombres({c.colonne, c.ligne, c.sens, c.genre}));
    for (const BlocSalle& s : n.salles) {
        l.ligne("S=", Lignes::nombres({s.colonne, s.ligne, s.genre}));
        l.ligne(s.question);
        for (const QByteArray& r : s.reponses)
            l.ligne(r);
        QByteArray bonnes;
        for (bool b : s.bonnes)
            bonnes += b ? '1' : '0';
        l.ligne(bonnes);
        l.ligne(s.image);
        l.ligne(s.media);
    }
    return l.octets();
}

} // namespace

void ecrit(const Description& niveau, QIODevice& sortie)
{
    const QByteArray octets = contenu(niveau);
    // The class library's words: a device's own text comes translated.
    if (sortie.write(octets) != octets.size())
        throw torvane::Error(QStringLiteral("Stream write error"));
}

void ecritFichier(const Description& niveau, const QString& chemin)
{
    QSaveFile fichier(chemin);
    // The reason from the system's error code, in the class library's words:
    // Qt's own text would come in the user's language.
    const auto echec = [&](int code) {
        QString raison;
        if (code != 0)
            raison = torvane::messageSysteme(code);
        else if (QFileInfo(chemin).isDir())
            raison = torvane::messageSysteme(EISDIR);
        else if (fichier.error() == QFileDevice::NoError)
            raison = QStringLiteral("Incomplete write"); // a short write says nothing more
        else
            raison = torvane::messageSysteme(EIO);
        return torvane::Error(QStringLiteral("Cannot create file \"%1\". %2").arg(chemin, raison));
    };
    // Unbuffered, so that a short write shows here and not as a commit that
    // reports success over a truncated file.
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw echec(errno);
    const QByteArray octets = contenu(niveau);
    // Not committed, the temporary file is dropped and the old file stays.
    errno = 0;
    if (fichier.write(octets) != octets.size())
        throw echec(errno);
    errno = 0;
    if (!fichier.commit())
        throw echec(errno);
}

} // namespace level
