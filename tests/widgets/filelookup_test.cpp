#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The folder changes between two look-ups, its modification time set back or
// not: what it holds now is found, a byte-earlier twin of a name found
// before among it.
TEST_F(Recherche, FolderChangedBetweenTwoLookUps)
{
    struct Cas {
        const char* etiquette;
        bool remisAvant; // as a copy keeping the folders' times leaves it
    };
    for (const Cas& c : {Cas{"new time", false}, Cas{"modification time set back", true}}) {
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
        ici.write(QStringLiteral("BRIQUES.bmp"), "x");
        if (c.remisAvant) {
            for (int i = 0; i < 2; ++i) {
                const timespec temps[2] = {avant[i].st_atim, avant[i].st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, dossiers[i].constData(), temps, 0), 0);
            }
        }
        // Before any miss, which would have the folder listed anew anyway.
        EXPECT_EQ(trouveFichier(QStringLiteral("Briques.BMP")), QStringLiteral("BRIQUES.bmp"));
        EXPECT_EQ(trouveFichier(QStringLiteral("NOUVEAU.BMP")), QStringLiteral("Nouveau.bmp"));
        EXPECT_EQ(trouveFichier(QStringLiteral("sous/nouveau.jpg")), QStringLiteral("Sous/Nouveau.JPG"));
    }
}

// A link to a folder pointed at another folder of the same times (both made
// within one tick of the file system's clock): the other's entries count.
TEST_F(Recherche, LinkPointedAtAnotherFolderOfTheSameTimes)
{
    const auto memesTemps = [](const QString& a, const QString& b) {
        struct stat sa {}, sb {};
        return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
            && sa.st_mtim.tv_sec == sb.st_mtim.tv_sec && sa.st_mtim.tv_nsec == sb.st_mtim.tv_nsec
            && sa.st_ctim.tv_sec == sb.st_ctim.tv_sec && sa.st_ctim.tv_nsec == sb.st_ctim.tv_nsec;
    };
    const auto cree = [](const QString& nom) {
        const int fd = ::open(QFile::encodeName(nom).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        return fd >= 0 && ::close(fd) == 0;
    };
    QString a, b;
    bool memes = false;
    // Nothing looks at either folder before both are made, or the file system
    // would give the second a finer time; the clock ticks between the two now
    // and then: a few tries.
    for (int essai = 0; essai < 50 && !memes; ++essai) {
        a = QStringLiteral("a%1").arg(essai);
        b = QStringLiteral("b%1").arg(essai);
        ASSERT_TRUE(::mkdir(QFile::encodeName(a).constData(), 0700) == 0 && ::mkdir(QFile::encodeName(b).constData(), 0700) == 0);
        ASSERT_TRUE(cree(a + QStringLiteral("/Foo.bmp")) && cree(b + QStringLiteral("/FOO.bmp")) && cree(b + QStringLiteral("/Foo.bmp")));
        memes = memesTemps(a, b);
    }
    ASSERT_TRUE(memes) << "two folders of the same times";
    ASSERT_TRUE(QFile::link(a, QStringLiteral("lien")));
    EXPECT_EQ(trouveFichier(QStringLiteral("lien/foo.BMP")), QStringLiteral("lien/Foo.bmp"));
    ASSERT_TRUE(QFile::remove(QStringLiteral("lien")) && QFile::link(b, QStringLiteral("lien")));
    EXPECT_EQ(trouveFichier(QStringLiteral("lien/foo.BMP")), QStringLiteral("lien/FOO.bmp"));
}

namespace {

// While it lives, this process has no file descriptor left: no folder can be
// opened (EMFILE), while stat still answers.
class SansDescripteur {
public:
    SansDescripteur()
    {
        ::getrlimit(RLIMIT_NOFILE, &mAvant);
        const int premierLibre = ::open("/", O_RDONLY | O_CLOEXEC);
        ::close(premierLibre);
        rlimit r = mAvant;
        r.rlim_cur = rlim_t(premierLibre);
        ::setrlimit(RLIMIT_NOFILE, &r);
    }
    ~SansDescripteur() { ::setrlimit(RLIMIT_NOFILE, &mAvant); }
    SansDescripteur(const SansDescripteur&) = delete;
    SansDescripteur& operator=(const SansDescripteur&) = delete;

private:
    rlimit mAvant{};
};

} // namespace

// The warm-up lists the current folder on its own: the first name spelt in
// another case there needs no listing by then.
TEST_F(Recherche, WarmUpListsTheCurrentFolderBeforehand)
{
    { const widgets::FolderIndexWarmUp prechauffe; }
    const SansDescripteur plein;
    DIR* d = ::opendir(".");
    if (d)
        ::closedir(d);
    ASSERT_EQ(d, nullptr) << "no folder can be listed now";
    EXPECT_EQ(trouveFichier(QStringLiteral("ÉTÉ.JPG")), QStringLiteral("Été.jpg"));
}
