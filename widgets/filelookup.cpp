#include "widgets/filelookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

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
    // Below U+0300 no character composes or decomposes: most names skip the
    // normalisation, the dearest step of indexing a large folder.
    const bool compose = std::all_of(nom.begin(), nom.end(), [](QChar c) { return c.unicode() < 0x300; });
    QString k = compose ? nom.toString() : nom.toString().normalized(QString::NormalizationForm_C);
    for (QChar& c : k)
        c = QChar(majuscule(c.unicode()));
    return k;
}

// FNV-1a over the key's UTF-16 units.
struct Empreinte {
    quint64 h = 0xcbf29ce484222325ull;
    void ajoute(char16_t c)
    {
        h = (h ^ c) * 0x100000001b3ull;
    }
};

quint64 empreinte(const QString& cle)
{
    Empreinte e;
    for (QChar c : cle)
        e.ajoute(c.unicode());
    return e.h;
}

// The key's print of a name's bytes: ASCII names, most of a large folder,
// fold on the bytes themselves, with no string made.
quint64 empreinte(const char* nom, std::size_t taille)
{
    Empreinte e;
    for (std::size_t i = 0; i < taille; ++i) {
        const auto c = static_cast<unsigned char>(nom[i]);
        if (c >= 0x80)
            return empreinte(cle(QFile::decodeName(QByteArray(nom, qsizetype(taille)))));
        e.ajoute(majuscule(c));
    }
    return e.h;
}

// A folder as the file system knows it, whatever path led there: a link
// pointed elsewhere since, or a folder put in the place of another, is
// another folder.
struct Dossier {
    dev_t peripherique;
    ino_t inode;
    friend bool operator==(const Dossier&, const Dossier&) = default;
};

size_t qHash(const Dossier& d, size_t graine)
{
    return qHashMulti(graine, quint64(d.peripherique), quint64(d.inode));
}

// A folder and its change time, which every change of its entries moves and,
// unlike the modification time, no one can set back.
struct Releve {
    Dossier dossier;
    timespec change;
};

Releve releve(const struct stat& s)
{
    return {{s.st_dev, s.st_ino}, s.st_ctim};
}

std::optional<Releve> releve(const QString& dossier)
{
    struct stat s {};
    if (::stat(QFile::encodeName(dossier).constData(), &s) != 0 || !S_ISDIR(s.st_mode))
        return std::nullopt;
    return releve(s);
}

bool memeInstant(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// One folder's entries as listed when it had the change time of `releve`:
// their names end to end, and a table of the names' key prints, sorted by
// print and then by the names' bytes.
struct Index {
    struct Entree {
        quint64 empreinte;
        quint32 debut, taille;
    };
    Releve releve;
    QByteArray noms;
    std::vector<Entree> entrees;

    QByteArray nom(const Entree& e) const { return noms.mid(e.debut, e.taille); }
};

// Every entry, hidden ones and dangling links included; read straight from
// the folder, as QDir would stat each of them. The folder is opened once, so
// that what it is and what it holds come from the same folder. Nothing when
// it cannot be opened.
std::optional<Index> liste(const QString& dossier)
{
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat s {};
    DIR* d = ::fstat(fd, &s) == 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        ::close(fd);
        return std::nullopt;
    }
    Index index{releve(s), {}, {}};
    while (const dirent* e = ::readdir(d)) {
        const std::size_t taille = std::strlen(e->d_name);
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        index.entrees.push_back({empreinte(e->d_name, taille), quint32(index.noms.size()), quint32(taille)});
        index.noms.append(e->d_name, qsizetype(taille));
    }
    ::closedir(d);
    const char* octets = index.noms.constData();
    std::sort(index.entrees.begin(), index.entrees.end(), [octets](const Index::Entree& a, const Index::Entree& b) {
        if (a.empreinte != b.empreinte)
            return a.empreinte < b.empreinte;
        return std::string_view(octets + a.debut, a.taille) < std::string_view(octets + b.debut, b.taille);
    });
    return index;
}

// The folders met so far. A level names its files in one or two folders;
// the bound only keeps a run through many from growing.
constexpr qsizetype dossiersRetenus = 16;
QMutex verrou;
QHash<Dossier, Index>& dossiersListes()
{
    static QHash<Dossier, Index> tous;
    return tous;
}

// The folder's absolute path, as given.
QString cheminAbsolu(const QString& dossier)
{
    return QDir::current().absoluteFilePath(dossier.isEmpty() ? QStringLiteral(".") : dossier);
}

// Lists the folder at `absolu` into the table (with the lock held), under the
// folder that the listing found there; the table's end when there is none.
QHash<Dossier, Index>::iterator reliste(const QString& absolu)
{
    QHash<Dossier, Index>& tous = dossiersListes();
    std::optional<Index> index = liste(absolu);
    if (!index)
        return tous.end();
    const Dossier dossier = index->releve.dossier;
    if (!tous.contains(dossier) && tous.size() >= dossiersRetenus)
        tous.clear();
    return tous.insert(dossier, *std::move(index));
}

// The index of the folder at `absolu`, as `vu` found it (with the lock
// held): listed anew unless it was listed at that folder's present change
// time. `frais` tells whether it was.
QHash<Dossier, Index>::iterator indexe(const QString& absolu, const Releve& vu, bool& frais)
{
    const auto it = dossiersListes().find(vu.dossier);
    frais = it == dossiersListes().end() || !memeInstant(it->releve.change, vu.change);
    return frais ? reliste(absolu) : it;
}

// The entry of `dossier` that `nom` means without regard to case; empty when
// there is none. The folder is listed once, then again only when it changed,
// or to make sure of a miss or of an entry gone: a change within a coarse
// file system clock's tick leaves the change time as it was.
QString entreeSansCasse(const QString& dossier, const QString& nom, bool dossierSeulement)
{
    const QString absolu = cheminAbsolu(dossier);
    const std::optional<Releve> vu = releve(absolu);
    if (!vu)
        return {};
    const QString k = cle(nom);
    const quint64 h = empreinte(k);
    const QMutexLocker garde(&verrou);
    bool frais = false;
    auto it = indexe(absolu, *vu, frais);
    for (;;) {
        if (it == dossiersListes().end())
            return {};
        const auto [premiere, fin] = std::equal_range(it->entrees.cbegin(), it->entrees.cend(), Index::Entree{h, 0, 0},
            [](const Index::Entree& a, const Index::Entree& b) { return a.empreinte < b.empreinte; });
        for (auto e = premiere; e != fin; ++e) {
            const QString entree = QFile::decodeName(it->nom(*e));
            const QString chemin = QDir(absolu).filePath(entree);
            // Another key of the same print fails the first test.
            if (cle(entree) == k && (dossierSeulement ? estDossier(chemin) : existe(chemin)))
                return entree;
        }
        if (frais)
            return {};
        it = reliste(absolu);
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

FolderIndexWarmUp::FolderIndexWarmUp()
    : mWorker([dossier = cheminAbsolu(QString())] {
          const std::optional<Releve> vu = releve(dossier);
          if (!vu)
              return;
          const QMutexLocker garde(&verrou);
          bool frais = false;
          indexe(dossier, *vu, frais);
      })
{
}

FolderIndexWarmUp::~FolderIndexWarmUp()
{
    mWorker.join();
}

} // namespace widgets
