/*
 * Tests the level writer: it puts a description on a device in a fixed line order with CRLF ends,
 * and both readers, game and editor, scan the result back into an equal description. Writing a
 * file replaces the old one only when the whole new content can be written. The helper ecrit
 * captures the written bytes in memory, relit scans bytes through a Relecture visitor that
 * rebuilds a Description from its callbacks, and compare checks the fields both readers fill. File
 * tests run in a fresh WorkDir and check that the level is the only file left in it.
 */
#include <gtest/gtest.h>

#include "level/ecriture.h"
#include "level/error.h"
#include "level/scanner.h"
#include "support/filesizelimit.h"
#include "support/workdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <unistd.h>

using level::Description;
using level::Mode;
using testsupport::WorkDir;

namespace {

// Returns the exact bytes level::ecrit writes, captured in an in-memory buffer opened for writing
// only.
QByteArray ecrit(const Description& d)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    level::ecrit(d, tampon);
    return tampon.data();
}

// Everything a scan gives, as a description, to compare with what was written.
class Relecture : public level::Visiteur {
public:
    // Filled as the scanner calls back: sounds and textures land at the index of their role, and
    // partitions and rooms are appended in the order scanned.
    Description d;
    void titre(const QByteArray& t) override { d.titre = t; }
    void mission(const QByteArray& t) override { d.mission = t; }
    void message(const QByteArray& t) override { d.message = t; }
    void son(level::Son role, const QByteArray& nom) override { d.sons[int(role)] = nom; }
    void texture(level::Texture role, const QByteArray& nom) override { d.textures[int(role)] = nom; }
    void cloison(const level::LigneCloison& c) override { d.cloisons.push_back(c); }
    void salle(const level::BlocSalle& s) override { d.salles.push_back(s); }
};

// Returns what the visitor gathered; mission and message come back as the reader leaves them,
// including any line end it adds.
Description relit(const QByteArray& octets, Mode mode)
{
    Relecture r;
    level::scanne(octets, r, mode);
    return r.d;
}

// Mission and message are left to the callers, since a reader may add a line end to them.
void compare(const Description& lu, const Description& ecrit)
{
    EXPECT_EQ(lu.titre, ecrit.titre);
    EXPECT_EQ(lu.sons, ecrit.sons);
    EXPECT_EQ(lu.textures, ecrit.textures);
    ASSERT_EQ(lu.cloisons.size(), ecrit.cloisons.size());
    for (size_t i = 0; i < lu.cloisons.size(); ++i) {
        const auto &a = lu.cloisons[i], &b = ecrit.cloisons[i];
        EXPECT_EQ(std::tie(a.colonne, a.ligne, a.sens, a.genre), std::tie(b.colonne, b.ligne, b.sens, b.genre))
            << "partition " << i;
    }
    ASSERT_EQ(lu.salles.size(), ecrit.salles.size());
    for (size_t i = 0; i < lu.salles.size(); ++i) {
        const auto &a = lu.salles[i], &b = ecrit.salles[i];
        EXPECT_EQ(std::tie(a.colonne, a.ligne, a.genre, a.question, a.reponses, a.bonnes, a.image, a.media),
                  std::tie(b.colonne, b.ligne, b.genre, b.question, b.reponses, b.bonnes, b.image, b.media))
            << "room " << i;
    }
}

// A small level using every field, with Windows-1252 bytes ("é" is 0xE9).
Description petitNiveau()
{
    // Sounds 1 and 3 are empty, so their keyed lines must still be written with nothing after the
    // equals sign.
    Description d;
    d.titre = "Le ch\xE2teau";
    d.mission = "Trouve la cl\xE9.\r\nPuis sors.";
    d.message = "Bravo !\r\n";
    d.sons = {"amb.wav", "", "porte.mp3", "", "coffre.wav"};
    d.textures = {"Briques.bmp", "sol.bmp", "plafond.jpg"};
    d.cloisons = {{0, 0, 0, 1}, {9, 10, 0, 10}, {10, 9, 1, 9}, {3, 4, 2, 12}};
    level::BlocSalle s;
    s.colonne = 3;
    s.ligne = 2;
    s.genre = 3;
    // The trailing space must survive the round trip.
    s.question = "Quelle couleur ? ";
    s.reponses = {"rouge", "", "bleu", "", "vert"};
    s.bonnes = {true, false, true, false, false};
    s.image = "photo.jpg";
    s.media = "son.mp3";
    // The default room writes as S=0,0,0 followed by its full run of empty lines and 00000, so a
    // room with nothing set keeps the same shape.
    d.salles = {s, level::BlocSalle{}};
    return d;
}

TEST(Ecriture, LinesInTheirOrderAndForm)
{
    // Order: title, the mission and message blocks each closed by their slash line, five sound
    // lines, three texture lines, one C line per partition, then for each room its S line, the
    // question, five answers, the answer digits, the image and the media. The mission gains a
    // closing CRLF; the message, already ending in one, does not.
    const QByteArray attendu = "TITRE=Le ch\xE2teau\r\n"
                               "MISSION\r\nTrouve la cl\xE9.\r\nPuis sors.\r\n/MISSION\r\n"
                               "MESSAGE\r\nBravo !\r\n/MESSAGE\r\n"
                               "SAM=amb.wav\r\nSPA=\r\nSPO=porte.mp3\r\nSTE=\r\nSCO=coffre.wav\r\n"
                               "TM=Briques.bmp\r\nTS=sol.bmp\r\nTP=plafond.jpg\r\n"
                               "C=0,0,0,1\r\nC=9,10,0,10\r\nC=10,9,1,9\r\nC=3,4,2,12\r\n"
                               "S=3,2,3\r\nQuelle couleur ? \r\nrouge\r\n\r\nbleu\r\n\r\nvert\r\n10100\r\n"
                               "photo.jpg\r\nson.mp3\r\n"
                               "S=0,0,0\r\n\r\n\r\n\r\n\r\n\r\n\r\n00000\r\n\r\n\r\n";
    EXPECT_EQ(ecrit(petitNiveau()), attendu);

    // No record counted, no record line.
    Description vide;
    // An empty description still writes every keyed line and both blocks, each block holding a
    // single empty line.
    EXPECT_EQ(ecrit(vide), "TITRE=\r\nMISSION\r\n\r\n/MISSION\r\nMESSAGE\r\n\r\n/MESSAGE\r\n"
                           "SAM=\r\nSPA=\r\nSPO=\r\nSTE=\r\nSCO=\r\nTM=\r\nTS=\r\nTP=\r\n");
}

// A text block's closing line end, and the text that reads back from it: one
// cycle at most changes a text, and the next cycle changes nothing.
TEST(Ecriture, TextBlocksGetOneLineEndOnlyWhenMissing)
{
    // In the last case a bare line feed is written as is but reads back as CRLF, which is the one
    // change a cycle makes.
    const struct {
        const char* nom;
        QByteArray texte;
        QByteArray bloc; // between "MISSION\r\n" and "/MISSION\r\n"
        QByteArray relu;
    } cas[] = {
        {"empty", "", "\r\n", "\r\n"},
        {"one empty line", "\r\n", "\r\n", "\r\n"},
        {"one line", "abc", "abc\r\n", "abc\r\n"},
        {"one line read back", "abc\r\n", "abc\r\n", "abc\r\n"},
        {"lines", "a\r\nb", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"ends with an empty line", "a\r\n\r\n", "a\r\n\r\n", "a\r\n\r\n"},
        {"bare line feed at the end", "a\n", "a\n\r\n", "a\r\n\r\n"},
    };
    // Each case is written, read back in editor mode and written again; the second write must read
    // back the same and rewrite byte for byte, so the text settles after one cycle.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Description d;
        d.mission = c.texte;
        d.message = c.texte;
        const QByteArray premier = ecrit(d);
        EXPECT_TRUE(premier.contains("MISSION\r\n" + c.bloc + "/MISSION\r\n"));
        EXPECT_TRUE(premier.contains("MESSAGE\r\n" + c.bloc + "/MESSAGE\r\n"));

        const Description lu = relit(premier, Mode::Editeur);
        EXPECT_EQ(lu.mission, c.relu);
        EXPECT_EQ(lu.message, c.relu);
        const QByteArray second = ecrit(lu);
        EXPECT_EQ(relit(second, Mode::Editeur).mission, c.relu);
        EXPECT_EQ(ecrit(relit(second, Mode::Editeur)), second);
    }
}

// What the editor writes, both readers read back the same.
TEST(Ecriture, BothReadersReadWhatIsWritten)
{
    const Description d = petitNiveau();
    for (Mode mode : {Mode::Jeu, Mode::Editeur}) {
        SCOPED_TRACE(mode == Mode::Jeu ? "game" : "editor");
        const Description lu = relit(ecrit(d), mode);
        compare(lu, d);
        // In both modes the mission reads back with one more CRLF than was written, while the
        // message, already ending in one, reads back as written.
        EXPECT_EQ(lu.mission, d.mission + "\r\n");
        EXPECT_EQ(lu.message, d.message);
    }
}

TEST(Ecriture, FailedDeviceWriteThrows)
{
    QBuffer lecture; // open for reading only: every write fails
    lecture.open(QIODevice::ReadOnly);
    // The failed write surfaces as torvane::Error rather than a silent short file.
    EXPECT_THROW(level::ecrit(petitNiveau(), lecture), torvane::Error);
}

TEST(EcritureFichier, WritesAndReplaces)
{
    WorkDir dossier;
    // The old file is far longer than the new level, so an exact match shows it was replaced
    // whole, with none of its tail left.
    const QString chemin = dossier.write(QStringLiteral("monde_1.mzx"), QByteArray(100000, 'x'));
    level::ecritFichier(petitNiveau(), chemin);
    EXPECT_EQ(testsupport::readAll(chemin), ecrit(petitNiveau()));
    // No second file, such as a leftover from the write, may remain beside the level.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("monde_1.mzx")});
}

// The old file stays whole when the new one cannot be written; the error
// names the file.
TEST(EcritureFichier, FailureLeavesTheOldFileWhole)
{
    WorkDir dossier;
    const QByteArray ancien = ecrit(Description{});
    const QString chemin = dossier.write(QStringLiteral("monde_1.mzx"), ancien);
    {
        // The level written is longer than 200 bytes, so under this limit writing fails partway
        // through.
        testsupport::FileSizeLimit limite(200);
        try {
            level::ecritFichier(petitNiveau(), chemin);
            ADD_FAILURE() << "no error";
        } catch (const torvane::Error& e) {
            // Only the start of the message is checked: the quoted path followed by a space.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(chemin)))
                << e.message().toStdString();
        }
    }
    // Checked after the limit's scope has ended: the file still holds the old bytes and is still
    // the only file in the folder.
    EXPECT_EQ(testsupport::readAll(chemin), ancien);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("monde_1.mzx")});

    // A folder that does not exist.
    EXPECT_THROW(level::ecritFichier(petitNiveau(), dossier.file(QStringLiteral("absent/monde_1.mzx"))),
                 torvane::Error);
}

TEST(EcritureFichier, ReadOnlyFolderOrFileLeftWhole)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    WorkDir dossier;
    QDir(dossier.path()).mkdir(QStringLiteral("protege"));
    const QByteArray ancien = ecrit(Description{});
    const QString dansDossier = dossier.write(QStringLiteral("protege/monde_1.mzx"), ancien);
    const QString fichier = dossier.write(QStringLiteral("monde_2.mzx"), ancien);
    // The file becomes read-only, and the folder readable and listable but not writable, so one
    // path cannot be opened for writing and the other gets nothing new beside it.
    QFile::setPermissions(fichier, QFile::ReadOwner);
    QFile::setPermissions(dossier.file(QStringLiteral("protege")), QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& chemin : {dansDossier, fichier}) {
        EXPECT_THROW(level::ecritFichier(petitNiveau(), chemin), torvane::Error) << chemin.toStdString();
        EXPECT_EQ(testsupport::readAll(chemin), ancien);
    }
    QFile::setPermissions(dossier.file(QStringLiteral("protege")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
