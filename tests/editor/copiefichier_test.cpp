/*
 * Tests for Copiefichier, which takes a chosen file and a working folder and returns the file's
 * bare name. A file that already is the working folder's own, however its path or the folder's is
 * spelt, is left untouched. A file from elsewhere is copied in, replacing one of the same name,
 * and a failed copy is silent and leaves the old file whole. Each test gets a fresh WorkDir
 * holding "travail/" and "ailleurs/". Sameness is checked by inode, so rewriting a file in place
 * would be caught even when the bytes stay equal.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "editor/copiefichier.h"
#include "support/filesizelimit.h"
#include "support/workdir.h"

namespace editor {
namespace {

using testsupport::readAll;
using testsupport::WorkDir;

// Returns the file's inode, or 0 when stat fails.
ino_t inode(const QString& chemin)
{
    struct stat s {};
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? s.st_ino : 0;
}

// A working folder "travail/" and a folder "ailleurs/" beside it.
struct Copie : ::testing::Test {
    // Both folders exist before every test body runs.
    Copie()
    {
        QDir(racine.path()).mkpath(QStringLiteral("travail"));
        QDir(racine.path()).mkpath(QStringLiteral("ailleurs"));
    }
    // Ends with a separator, so names are appended directly, as in repertoire() + "neuf.wav".
    QString repertoire() const { return racine.file(QStringLiteral("travail/")); }
    QString ecrit(const QString& relatif, const QByteArray& octets) const
    {
        return racine.write(relatif, octets);
    }
    QStringList fichiersDuTravail() const
    {
        // Hidden and system files are listed too, so a leftover temporary file would appear;
        // sorting by name keeps the comparison stable.
        return QDir(repertoire()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    WorkDir racine;
};

// However the working folder's own file is spelt, it stays the very file.
TEST_F(Copie, FileOfTheWorkingFolderIsNotCopied)
{
    const QString fichier = ecrit(QStringLiteral("travail/mur.bmp"), "BM-original");
    // "lien" points at the working folder, and "ailleurs/mur.bmp" points at the working folder's
    // own file.
    ASSERT_TRUE(QFile::link(repertoire(), racine.file(QStringLiteral("lien"))));
    ASSERT_TRUE(QFile::link(fichier, racine.file(QStringLiteral("ailleurs/mur.bmp"))));
    // Inode before any call; every spelling below must leave it unchanged.
    const ino_t avant = inode(fichier);

    const struct {
        const char* cas;
        QString chemin;
    } cas[] = {
        {"the folder itself", fichier},
        {"through ..", racine.file(QStringLiteral("ailleurs/../travail/mur.bmp"))},
        {"through ./", racine.file(QStringLiteral("travail/./mur.bmp"))},
        {"through a link to the folder", racine.file(QStringLiteral("lien/mur.bmp"))},
        {"a link elsewhere to the file itself", racine.file(QStringLiteral("ailleurs/mur.bmp"))},
    };
    // For each spelling: the bare name comes back, the inode and content stay, and the folder
    // still holds that one file.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EXPECT_EQ(Copiefichier(c.chemin, repertoire()), QStringLiteral("mur.bmp"));
        EXPECT_EQ(inode(fichier), avant);
        EXPECT_EQ(readAll(fichier), QByteArray("BM-original"));
        EXPECT_EQ(fichiersDuTravail(), QStringList{QStringLiteral("mur.bmp")});
    }
}

// The same working folder named without its trailing separator or through a
// link: the file is still recognised as its own.
TEST_F(Copie, WorkingFolderSpeltAnotherWay)
{
    const QString fichier = ecrit(QStringLiteral("travail/sol.bmp"), "BM");
    ASSERT_TRUE(QFile::link(repertoire(), racine.file(QStringLiteral("lien"))));
    const ino_t avant = inode(fichier);
    // The folder without its trailing separator, through the link, and through "..".
    for (const QString& travail :
         {racine.file(QStringLiteral("travail")), racine.file(QStringLiteral("lien/")),
          racine.file(QStringLiteral("ailleurs/../travail/"))}) {
        SCOPED_TRACE(travail.toStdString());
        EXPECT_EQ(Copiefichier(fichier, travail), QStringLiteral("sol.bmp"));
        EXPECT_EQ(inode(fichier), avant);
    }
}

TEST_F(Copie, FileFromElsewhereIsCopiedOrReplacesTheOneOfTheSameName)
{
    const QString neuf = ecrit(QStringLiteral("ailleurs/neuf.wav"), "RIFF-neuf");
    EXPECT_EQ(Copiefichier(neuf, repertoire()), QStringLiteral("neuf.wav"));
    EXPECT_EQ(readAll(repertoire() + QStringLiteral("neuf.wav")), QByteArray("RIFF-neuf"));

    ecrit(QStringLiteral("travail/mur.bmp"), "BM-ancien");
    // The replacement is longer than the old content, so a partial overwrite would leave a
    // different length.
    const QString remplacant = ecrit(QStringLiteral("ailleurs/mur.bmp"), "BM-nouveau, plus long");
    EXPECT_EQ(Copiefichier(remplacant, repertoire()), QStringLiteral("mur.bmp"));
    EXPECT_EQ(readAll(repertoire() + QStringLiteral("mur.bmp")), QByteArray("BM-nouveau, plus long"));
    // The source itself stays as it was.
    EXPECT_EQ(readAll(remplacant), QByteArray("BM-nouveau, plus long"));
    // No temporary file is left behind.
    EXPECT_EQ(fichiersDuTravail(), (QStringList{QStringLiteral("mur.bmp"), QStringLiteral("neuf.wav")}));
}

// Folders whose names differ only by letter case are different folders.
TEST_F(Copie, FolderDifferingOnlyByCaseIsAnotherFolder)
{
    // On a case-sensitive file system "Travail" is a separate folder, so its file is copied over
    // the working one.
    QDir(racine.path()).mkpath(QStringLiteral("Travail"));
    ecrit(QStringLiteral("travail/mur.bmp"), "BM-ancien");
    const QString autre = ecrit(QStringLiteral("Travail/mur.bmp"), "BM-autre");
    EXPECT_EQ(Copiefichier(autre, repertoire()), QStringLiteral("mur.bmp"));
    EXPECT_EQ(readAll(repertoire() + QStringLiteral("mur.bmp")), QByteArray("BM-autre"));
}

// A file of the working folder replaced by a link to the chosen file is
// that file already: nothing to copy.
TEST_F(Copie, TargetThatIsTheChosenFileIsLeftAlone)
{
    const QString source = ecrit(QStringLiteral("ailleurs/pas.wav"), "RIFF");
    // The working folder's entry is a symbolic link to the source.
    ASSERT_TRUE(QFile::link(source, repertoire() + QStringLiteral("pas.wav")));
    EXPECT_EQ(Copiefichier(source, repertoire()), QStringLiteral("pas.wav"));
    // It is still a link afterwards, not replaced by a copy.
    EXPECT_TRUE(QFileInfo(repertoire() + QStringLiteral("pas.wav")).isSymLink());
    EXPECT_EQ(readAll(source), QByteArray("RIFF"));
}

TEST_F(Copie, FailedCopyIsSilentAndLeavesTheOldFileWhole)
{
    ecrit(QStringLiteral("travail/mur.bmp"), "BM-ancien");
    const QString ancien = repertoire() + QStringLiteral("mur.bmp");

    // Source missing (a typed name), or a folder: nothing copied.
    for (const QString& source : {racine.file(QStringLiteral("ailleurs/mur.bmp")),
                                  racine.file(QStringLiteral("ailleurs/absent/mur.bmp"))}) {
        // A missing source, or one under a missing folder, still returns the bare name and leaves
        // the old file intact.
        EXPECT_EQ(Copiefichier(source, repertoire()), QStringLiteral("mur.bmp"));
        EXPECT_EQ(readAll(ancien), QByteArray("BM-ancien"));
    }
    // A folder named like a file: nothing of that name appears in the working folder.
    QDir(racine.path()).mkpath(QStringLiteral("ailleurs/dossier.bmp"));
    EXPECT_EQ(Copiefichier(racine.file(QStringLiteral("ailleurs/dossier.bmp")), repertoire()),
              QStringLiteral("dossier.bmp"));
    EXPECT_FALSE(QFileInfo::exists(repertoire() + QStringLiteral("dossier.bmp")));

    // The disk fills part-way through the copy.
    const QString gros = ecrit(QStringLiteral("ailleurs/mur.bmp"), QByteArray(100000, 'x'));
    {
        // A 100000-byte source under a 1000-byte size limit makes the write fail part-way; the
        // limit ends with this scope, before the checks below.
        testsupport::FileSizeLimit limite(1000);
        EXPECT_EQ(Copiefichier(gros, repertoire()), QStringLiteral("mur.bmp"));
    }
    EXPECT_EQ(readAll(ancien), QByteArray("BM-ancien"));
    // Neither a partial copy nor a temporary file remains.
    EXPECT_EQ(fichiersDuTravail(), QStringList{QStringLiteral("mur.bmp")});

    // A working folder that does not exist.
    EXPECT_EQ(Copiefichier(gros, racine.file(QStringLiteral("nulle-part/"))), QStringLiteral("mur.bmp"));
    // A missing working folder is not created, and the bare name is still returned.
    EXPECT_FALSE(QFileInfo::exists(racine.file(QStringLiteral("nulle-part"))));
}

} // namespace
} // namespace editor
