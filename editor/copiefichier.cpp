#include "editor/copiefichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace editor {

namespace {

// Same directory on disk: compared through the canonical absolute paths, so
// that "..", symbolic links and letter case are judged by the file system.
bool memeDossier(const QString& a, const QString& b)
{
    const QString ca = QDir(a).canonicalPath();
    return !ca.isEmpty() && ca == QDir(b).canonicalPath();
}

bool memeFichier(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void copie(const QString& source, const QString& cible)
{
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return;
    QSaveFile sortie(cible);
    if (!sortie.open(QIODevice::WriteOnly))
        return;
    QByteArray morceau;
    constexpr qint64 taille = 1 << 20;
    while (!entree.atEnd()) {
        morceau = entree.read(taille);
        // An empty read before the end is a read error.
        if (morceau.isEmpty() || sortie.write(morceau) != morceau.size()) {
            sortie.cancelWriting();
            break;
        }
    }
    sortie.commit(); // does nothing after cancelWriting: the target stays whole
}

} // namespace

QString Copiefichier(const QString& chemin, const QString& repertoire)
{
    const QFileInfo choisi(chemin);
    const QString nom = choisi.fileName();
    const QString cible = QDir(repertoire).filePath(nom);
    if (!memeDossier(choisi.absolutePath(), repertoire) && !memeFichier(chemin, cible))
        copie(chemin, cible);
    return nom;
}

} // namespace editor
