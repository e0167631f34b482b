#include "widgets/filelookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace widgets {

namespace {

// Upper case of the Windows-1252 letters; any other character stays.
char16_t majuscule(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return char16_t(c - u'a' + u'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // à..þ, but ÷
        return char16_t(c - 0x20);
    switch (c) {
    case 0x0161: return 0x0160; // š
    case 0x0153: return 0x0152; // œ
    case 0x017E: return 0x017D; // ž
    case 0x00FF: return 0x0178; // ÿ
    default: return c;
    }
}

// Anything at that path, a dangling link included.
bool existe(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

bool estDossier(const QString& chemin)
{
    return QFileInfo(chemin).isDir();
}

// The key under which a name is filed: its composed form, letters in upper
// case. Two names are the same file name exactly when their keys are equal.
QString cle(QStringView nom)
{
    QString k = nom.toString().normalized(QString::NormalizationForm_C);
    for (QChar& c : k)
        c = QChar(majuscule(c.unicode()));
    return k;
}

// One folder's entries by key, each key's names in the order of their bytes,
// as listed when the folder last had `modifie` as its modification time.
struct Index {
    std::optional<timespec> modifie;
    QHash<QString, QList<QByteArray>> noms;
};

std::optional<timespec> modification(const QByteArray& dossier)
{
    struct stat s {};
    if (::stat(dossier.constData(), &s) != 0)
        return std::nullopt;
    return s.st_mtim;
}

bool memeInstant(const std::optional<timespec>& a, const std::optional<timespec>& b)
{
    return a && b && a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec;
}

Index liste(const QString& dossier, std::optional<timespec> modifie)
{
    Index index{modifie, {}};
    const QStringList entrees = QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    index.noms.reserve(entrees.size());
    for (const QString& e : entrees)
        index.noms[cle(e)].append(QFile::encodeName(e));
    for (QList<QByteArray>& noms : index.noms)
        if (noms.size() > 1)
            std::sort(noms.begin(), noms.end());
    return index;
}

// The folders met so far, by absolute path. A level names its files in one
// or two folders; the bound only keeps a run through many from growing.
constexpr qsizetype dossiersRetenus = 16;
QMutex verrou;
QHash<QString, Index>& dossiersListes()
{
    static QHash<QString, Index> tous;
    return tous;
}

// The entry of `dossier` that `nom` means without regard to case; empty when
// there is none. The folder is listed once, then again only when its
// modification time changed, or to make sure of a miss or of an entry gone:
// a change within the file system's clock tick leaves the time as it was.
QString entreeSansCasse(const QString& dossier, const QString& nom, bool dossierSeulement)
{
    const QString absolu = QDir::current().absoluteFilePath(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    const std::optional<timespec> modifie = modification(QFile::encodeName(absolu));
    const QString k = cle(nom);
    const QMutexLocker garde(&verrou);
    QHash<QString, Index>& tous = dossiersListes();
    auto it = tous.find(absolu);
    bool frais = false;
    if (it == tous.end() || !memeInstant(it->modifie, modifie)) {
        if (it == tous.end() && tous.size() >= dossiersRetenus)
            tous.clear();
        it = tous.insert(absolu, liste(absolu, modifie));
        frais = true;
    }
    for (;;) {
        const auto trouvees = it->noms.constFind(k);
        if (trouvees != it->noms.cend()) {
            for (const QByteArray& e : *trouvees) {
                const QString entree = QFile::decodeName(e);
                const QString chemin = QDir(absolu).filePath(entree);
                if (dossierSeulement ? estDossier(chemin) : existe(chemin))
                    return entree;
            }
        }
        if (frais)
            return {};
        *it = liste(absolu, modifie);
        frais = true;
    }
}

} // namespace

bool memeNomFichier(QStringView a, QStringView b)
{
    return a == b || cle(a) == cle(b);
}

QString trouveFichier(const QString& nom)
{
    QString chemin = nom;
    chemin.replace(u'\\', u'/');
    if (chemin.isEmpty() || existe(chemin))
        return chemin;

    const QStringList parties = chemin.split(u'/', Qt::SkipEmptyParts);
    // The folder reached so far, ending with "/" unless it is the current one.
    QString atteint = chemin.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const QString& partie = parties[i];
        const bool derniere = i == parties.size() - 1;
        QString suivant = atteint + partie;
        const bool trouve = partie == u"." || partie == u".."
            || (derniere ? existe(suivant) : estDossier(suivant));
        if (!trouve) {
            const QString entree = entreeSansCasse(atteint, partie, !derniere);
            if (entree.isEmpty())
                return nom;
            suivant = atteint + entree;
        }
        atteint = derniere ? suivant : suivant + u'/';
    }
    return atteint;
}

} // namespace widgets
