#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include "support/workdir.h"
#include "widgets/filelookup.h"

using testsupport::WorkDir;
using widgets::trouveFichier;

namespace {

// A working folder as levels made on a case-blind platform meet it.
class Recherche : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* nom : {"Briques.bmp", "Été.jpg", "ÇA.wav", "œuvre.gif", "Ÿ.bmp", "÷.bmp",
                                "Straße.bmp", "Double.txt", "DOUBLE.txt", "sous"})
            dossier.write(QString::fromUtf8(nom), "x");
        QDir ici(dossier.path());
        // "sous" is a file: the folder that names mean is "Sous".
        ici.mkdir(QStringLiteral("Sous"));
        dossier.write(QStringLiteral("Sous/Photo.JPG"), "x");
        ici.mkdir(QStringLiteral("Vide.jpg"));
    }

    WorkDir dossier;
};

} // namespace

TEST_F(Recherche, NamesAndFoldersFoundWhateverTheirCase)
{
    const QString ici = QFileInfo(dossier.path()).fileName();
    const struct {
        QString nom, trouve;
    } cas[] = {
        // the exact name first, even beside another spelling
        {QStringLiteral("Briques.bmp"), QStringLiteral("Briques.bmp")},
        {QStringLiteral("Double.txt"), QStringLiteral("Double.txt")},
        {QStringLiteral("DOUBLE.txt"), QStringLiteral("DOUBLE.txt")},
        // ASCII letters
        {QStringLiteral("BRIQUES.BMP"), QStringLiteral("Briques.bmp")},
        {QStringLiteral("briques.bmp"), QStringLiteral("Briques.bmp")},
        // Windows-1252 letters, composed or not
        {QStringLiteral("ÉTÉ.JPG"), QStringLiteral("Été.jpg")},
        {QStringLiteral("été.jpg"), QStringLiteral("Été.jpg")},
        {QStringLiteral("E\u0301te\u0301.jpg"), QStringLiteral("Été.jpg")},
        {QStringLiteral("ça.WAV"), QStringLiteral("ÇA.wav")},
        {QStringLiteral("ŒUVRE.GIF"), QStringLiteral("œuvre.gif")},
        {QStringLiteral("ÿ.BMP"), QStringLiteral("Ÿ.bmp")},
        // several matches: the first by the bytes of their names
        {QStringLiteral("double.TXT"), QStringLiteral("DOUBLE.txt")},
        // each part of a path; a part followed by another is a folder
        {QStringLiteral("sous/photo.jpg"), QStringLiteral("Sous/Photo.JPG")},
        {QStringLiteral("SOUS\\PHOTO.jpg"), QStringLiteral("Sous/Photo.JPG")},
        {QStringLiteral("Sous/Photo.JPG"), QStringLiteral("Sous/Photo.JPG")},
        {QStringLiteral("./sous//photo.jpg"), QStringLiteral("./Sous/Photo.JPG")},
        {QStringLiteral("SOUS\\..\\briques.bmp"), QStringLiteral("Sous/../Briques.bmp")},
        {QStringLiteral("..\\") + ici + QStringLiteral("\\BRIQUES.BMP"),
         QStringLiteral("../") + ici + QStringLiteral("/Briques.bmp")},
        {dossier.file(QStringLiteral("sous/PHOTO.JPG")), dossier.file(QStringLiteral("Sous/Photo.JPG"))},
        // a folder is an entry as any other
        {QStringLiteral("VIDE.JPG"), QStringLiteral("Vide.jpg")},
        // no match: the name comes back as written
        {QStringLiteral("absent.bmp"), QStringLiteral("absent.bmp")},
        {QStringLiteral("SOUS\\absent.jpg"), QStringLiteral("SOUS\\absent.jpg")},
        {QStringLiteral("absent/Photo.JPG"), QStringLiteral("absent/Photo.JPG")},
        {QStringLiteral("Sous/Photo.JPG/x"), QStringLiteral("Sous/Photo.JPG/x")},
        // only letters fold, and only one for one
        {QStringLiteral("×.bmp"), QStringLiteral("×.bmp")},
        {QStringLiteral("STRASSE.BMP"), QStringLiteral("STRASSE.BMP")},
        {QStringLiteral("STRAßE.BMP"), QStringLiteral("Straße.bmp")},
        {QStringLiteral("Briques.bmp "), QStringLiteral("Briques.bmp ")},
        {QString(), QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(trouveFichier(c.nom), c.trouve) << c.nom.toStdString();
}

// The current folder is where bare names are looked up, whichever it is now.
TEST_F(Recherche, BareNamesFollowTheCurrentFolder)
{
    ASSERT_TRUE(QDir::setCurrent(dossier.file(QStringLiteral("Sous"))));
    EXPECT_EQ(trouveFichier(QStringLiteral("PHOTO.jpg")), QStringLiteral("Photo.JPG"));
    EXPECT_EQ(trouveFichier(QStringLiteral("BRIQUES.BMP")), QStringLiteral("BRIQUES.BMP"));
    EXPECT_EQ(trouveFichier(QStringLiteral("../BRIQUES.BMP")), QStringLiteral("../Briques.bmp"));
}

// The folder changes between two look-ups, its modification time as it was
// or not: what it holds now is found.
TEST_F(Recherche, FolderChangedBetweenTwoLookUps)
{
    struct Cas {
        const char* etiquette;
        bool memeInstant; // the change within the file system's clock tick
    };
    for (const Cas& c : {Cas{"new time", false}, Cas{"same time", true}}) {
        SCOPED_TRACE(c.etiquette);
        WorkDir ici;
        ici.write(QStringLiteral("Briques.bmp"), "x");
        QDir(ici.path()).mkdir(QStringLiteral("Sous"));
        EXPECT_EQ(trouveFichier(QStringLiteral("BRIQUES.BMP")), QStringLiteral("Briques.bmp"));
        EXPECT_EQ(trouveFichier(QStringLiteral("NOUVEAU.BMP")), QStringLiteral("NOUVEAU.BMP"));
        EXPECT_EQ(trouveFichier(QStringLiteral("sous/nouveau.jpg")), QStringLiteral("sous/nouveau.jpg"));
        const QByteArray dossiers[] = {QFile::encodeName(ici.path()), QFile::encodeName(ici.file(QStringLiteral("Sous")))};
        struct stat avant[2] {};
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(::stat(dossiers[i].constData(), &avant[i]), 0);

        ici.write(QStringLiteral("Nouveau.bmp"), "x");
        ici.write(QStringLiteral("Sous/Nouveau.JPG"), "x");
        // A first in bytes beside the name found before, and that one gone.
        ici.write(QStringLiteral("BRIQUES.bmp"), "x");
        QFile::rename(ici.file(QStringLiteral("Briques.bmp")), ici.file(QStringLiteral("briques.bmp")));
        if (c.memeInstant) {
            for (int i = 0; i < 2; ++i) {
                const timespec temps[2] = {avant[i].st_atim, avant[i].st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, dossiers[i].constData(), temps, 0), 0);
            }
        }
        EXPECT_EQ(trouveFichier(QStringLiteral("NOUVEAU.BMP")), QStringLiteral("Nouveau.bmp"));
        EXPECT_EQ(trouveFichier(QStringLiteral("sous/nouveau.jpg")), QStringLiteral("Sous/Nouveau.JPG"));
        EXPECT_EQ(trouveFichier(QStringLiteral("Briques.BMP")), QStringLiteral("BRIQUES.bmp"));
    }
}
