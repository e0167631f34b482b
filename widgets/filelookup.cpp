#include "widgets/filelookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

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

// The entry of `dossier` that `nom` means without regard to case; empty when
// there is none.
QString entreeSansCasse(const QString& dossier, const QString& nom, bool dossierSeulement)
{
    const QDir d(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    const QStringList entrees
        = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QList<QByteArray> trouvees;
    for (const QString& e : entrees)
        if (memeNomFichier(e, nom) && (!dossierSeulement || estDossier(d.filePath(e))))
            trouvees.append(QFile::encodeName(e));
    if (trouvees.isEmpty())
        return {};
    return QFile::decodeName(*std::min_element(trouvees.begin(), trouvees.end()));
}

} // namespace

bool memeNomFichier(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    const QString na = a.toString().normalized(QString::NormalizationForm_C);
    const QString nb = b.toString().normalized(QString::NormalizationForm_C);
    if (na.size() != nb.size())
        return false;
    for (qsizetype i = 0; i < na.size(); ++i)
        if (majuscule(na[i].unicode()) != majuscule(nb[i].unicode()))
            return false;
    return true;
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
