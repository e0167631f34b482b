/*
 * Tests level::scanne and level::scanneFichier, which read a level's text and report each item to
 * a level::Visiteur. Journal turns every callback into one line of text, so each case compares the
 * whole ordered list of items. The table cases run once in Mode::Jeu and once in Mode::Editeur;
 * the editor's expectation differs only for texture values that begin with another key. Further
 * tests read a fixture level, binary junk, an empty file and very long lines. Others check that a
 * visitor's exception stops the reading and that unreadable paths raise their I/O message.
 */
#include <gtest/gtest.h>

#include "level/error.h"
#include "level/scanner.h"
#include "support/workdir.h"

#include <QFile>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;
using level::Mode;

namespace {

// Records every callback as one line of text, so a case states the whole
// outcome of a scan.
class Journal : public level::Visiteur {
public:
    // Items in the order they arrive; cases compare the whole vector, so both the order and the
    // count of callbacks are checked.
    std::vector<std::string> evenements;

    void titre(const QByteArray& t) override { note("titre", t); }
    void mission(const QByteArray& t) override { note("mission", t); }
    void message(const QByteArray& t) override { note("message", t); }
    void son(level::Son role, const QByteArray& nom) override
    {
        // Indexed by int(role), so this order must follow level::Son; SoundKeysInOrder expects
        // keys SAM to SCO to come back under the same names.
        static const char* const noms[] = {"SAM", "SPA", "SPO", "STE", "SCO"};
        note(noms[int(role)], nom);
    }
    void texture(level::Texture role, const QByteArray& nom) override
    {
        static const char* const noms[] = {"TM", "TS", "TP"};
        note(noms[int(role)], nom);
    }
    // Gives "C colonne,ligne,sens,genre"; for example, "C=1,2" yields "C 1,0,0,2", because two
    // numbers fill colonne and genre.
    void cloison(const level::LigneCloison& c) override
    {
        evenements.push_back("C " + std::to_string(c.colonne) + "," + std::to_string(c.ligne) + ","
                             + std::to_string(c.sens) + "," + std::to_string(c.genre));
    }
    // Gives "S colonne,ligne,genre|question|" followed by each answer with a bar, then one 0 or 1
    // per flag, then "|image|media". With five empty answers and five flags clear, this is
    // salleVide.
    void salle(const level::BlocSalle& s) override
    {
        std::string e = "S " + std::to_string(s.colonne) + "," + std::to_string(s.ligne) + ","
                        + std::to_string(s.genre) + "|" + s.question.toStdString();
        for (const QByteArray& r : s.reponses)
            e += "|" + r.toStdString();
        e += "|";
        for (bool b : s.bonnes)
            e += b ? '1' : '0';
        e += "|" + s.image.toStdString() + "|" + s.media.toStdString();
        evenements.push_back(e);
    }

private:
    // One "key:value" line, with the value's bytes copied as they are.
    void note(const char* quoi, const QByteArray& valeur)
    {
        evenements.push_back(std::string(quoi) + ":" + valeur.toStdString());
    }
};

// A fresh Journal per call; the length is passed explicitly, so NUL bytes inside the contents, as
// in ValueKeepsItsBytes, reach the scanner.
std::vector<std::string> scanne(std::string_view contenu, Mode mode)
{
    Journal journal;
    level::scanne(QByteArray(contenu.data(), qsizetype(contenu.size())), journal, mode);
    return journal.evenements;
}

using Evenements = std::vector<std::string>;

struct CasLecture {
    const char* nom;
    std::string_view contenu;
    // Items expected in game mode; they also serve for the editor unless editeur is set.
    Evenements jeu;
    // Only for the cases where the two readers differ.
    std::optional<Evenements> editeur = std::nullopt;
};

void PrintTo(const CasLecture& cas, std::ostream* os) { *os << cas.nom; }

class Lecture : public testing::TestWithParam<CasLecture> {};

TEST_P(Lecture, GameReader)
{
    EXPECT_EQ(scanne(GetParam().contenu, Mode::Jeu), GetParam().jeu);
}

TEST_P(Lecture, EditorReader)
{
    // value_or falls back to the game list, so only the texture-chain rows need a second list.
    EXPECT_EQ(scanne(GetParam().contenu, Mode::Editeur), GetParam().editeur.value_or(GetParam().jeu));
}

// A room at 1,2,3 with every text field empty and all five flags clear, as produced when the room
// lines are empty or missing.
const std::string salleVide = "S 1,2,3|||||||00000||";

// Read together, the rows fix the format. Keys match in any letter case but only at the very start
// of a line. MISSION, MESSAGE and their end markers must be whole exact lines. The nine lines
// after a room line are taken as its fields whatever they hold. A CR is dropped wherever it
// appears, and only an LF ends a line. Byte 0x1A ends the whole read. In game mode, a texture
// value that starts with a later key is read again as that key.
INSTANTIATE_TEST_SUITE_P(Cas, Lecture, testing::Values(
    // Keys
    CasLecture{"EmptyFile", ""sv, {}},
    CasLecture{"TitleAnyLetterCase", "titre=a\r\nTitre=b\r\nTITRE=\r\n"sv, {"titre:a", "titre:b", "titre:"}},
    CasLecture{"BlankBeforeKeyIsNoKey", " TITRE=a\r\n C=1,2,0,1\r\n"sv, {}},
    CasLecture{"BlockKeysAreExactWholeLines",
               "mission\r\nx\r\n/mission\r\nMISSION \r\n Mission\r\nMESSAGEx\r\n"sv, {}},
    CasLecture{"SoundKeysInOrder", "SAM=a.wav\r\nspa=b.wav\r\nSpO=\r\nSTE=d\r\nSCO=e\r\n"sv,
               {"SAM:a.wav", "SPA:b.wav", "SPO:", "STE:d", "SCO:e"}},
    CasLecture{"TextureKeys", "tm=Briques.bmp\r\nTS=sol.bmp\r\nTp=plafond.bmp\r\n"sv,
               {"TM:Briques.bmp", "TS:sol.bmp", "TP:plafond.bmp"}},
    CasLecture{"KeyGivenTwiceIsAppliedTwice", "SAM=a\r\nSAM=b\r\nC=1,1,1,1\r\nC=1,1,1,1\r\n"sv,
               {"SAM:a", "SAM:b", "C 1,1,1,1", "C 1,1,1,1"}},
    CasLecture{"JunkAndBlankLinesSkipped", "\r\nhello\r\n=\r\nC\r\nTITRE\r\nT=\r\nTITRE=x\r\n\r\n"sv,
               {"titre:x"}},
    CasLecture{"ValueKeepsItsBytes", "TITRE=\xe9t\xe9 \x80\0z\r\n"sv, {"titre:\xe9t\xe9 \x80\0z"s}},
    CasLecture{"TitleValueIsNotPassedOn", "TITRE=C=1,2,0,3\r\nSAM=TM=x\r\n"sv,
               {"titre:C=1,2,0,3", "SAM:TM=x"}},

    // Partition numbers
    CasLecture{"PartitionFourNumbers", "C=0,10,1,9\r\nc=3,4,0,10\r\n"sv, {"C 0,10,1,9", "C 3,4,0,10"}},
    CasLecture{"PartitionSingleNumberIsGenre", "C=3\r\n"sv, {"C 0,0,0,3"}},
    CasLecture{"PartitionTwoNumbers", "C=1,2\r\n"sv, {"C 1,0,0,2"}},
    CasLecture{"PartitionEmpty", "C=\r\n"sv, {"C 0,0,0,0"}},
    CasLecture{"PartitionBlankAfterNumber", "C=1 ,2,0,1\r\n"sv, {"C 1,2,0,1"}},
    CasLecture{"PartitionLetterForNumber", "C=a,2,0,1\r\n"sv, {"C 0,2,0,1"}},
    CasLecture{"PartitionExtraCommasGoToGenre", "C=1,2,0,1,5\r\n"sv, {"C 1,2,0,1"}},
    CasLecture{"PartitionSignsAndHex", "C=-1,-2x,$A,0x0b\r\n"sv, {"C -1,2,10,11"}},

    // Room blocks
    CasLecture{"RoomFull",
               "S=4,5,1\r\nQuelle couleur ? \r\nrouge\r\nvert\r\n\r\nbleu\r\n\xe9\r\n10010\r\nchat.jpg\r\ncri.wav\r\nTITRE=t\r\n"sv,
               {"S 4,5,1|Quelle couleur ? |rouge|vert||bleu|\xe9|10010|chat.jpg|cri.wav", "titre:t"}},
    CasLecture{"RoomLinesAreNeverKeys",
               "S=0,0,0\r\nTITRE=q\r\nC=1,1,1,1\r\nS=1,1,1\r\nMISSION\r\n\r\nSAM=a\r\n11111\r\nTM=x\r\n/MISSION\r\nTITRE=t\r\n"sv,
               {"S 0,0,0|TITRE=q|C=1,1,1,1|S=1,1,1|MISSION||SAM=a|11111|TM=x|/MISSION", "titre:t"}},
    CasLecture{"RoomFlags10", "S=1,2,3\r\n\r\n\r\n\r\n\r\n\r\n\r\n10\r\n\r\n\r\n"sv, {"S 1,2,3|||||||10000||"}},
    CasLecture{"RoomFlagsEmpty", "S=1,2,3\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"sv, {salleVide}},
    CasLecture{"RoomFlagsOnlyCharacterOneSets", "S=1,2,3\r\n\r\n\r\n\r\n\r\n\r\n\r\n2 1x1110\r\n\r\n\r\n"sv,
               {"S 1,2,3|||||||00101||"}},
    CasLecture{"RoomFlagsBeyondFiveIgnored", "S=1,2,3\r\n\r\n\r\n\r\n\r\n\r\n\r\n0000011\r\n\r\n\r\n"sv,
               {salleVide}},
    CasLecture{"FileEndsRightAfterRoomLine", "S=1,2,3"sv, {salleVide}},
    CasLecture{"FileEndsRightAfterRoomLineEnd", "S=1,2,3\r\n"sv, {salleVide}},
    CasLecture{"RoomCutShort", "S=1,2,3\r\nq\r\nr1\r\n"sv, {"S 1,2,3|q|r1|||||00000||"}},
    CasLecture{"RoomNumbers", "S=7\r\ns=1 ,x,-2\r\n"sv,
               {"S 0,0,7|s=1 ,x,-2||||||00000||"}},

    // Text blocks
    CasLecture{"MissionAndMessage", "MISSION\r\nVa \xe0 la sortie.\r\n\r\nFin\r\n/MISSION\r\nMESSAGE\r\nBravo\r\n/MESSAGE\r\n"sv,
               {"mission:Va \xe0 la sortie.\r\n\r\nFin\r\n", "message:Bravo\r\n"}},
    CasLecture{"EmptyBlockIsEmpty", "MISSION\r\n/MISSION\r\n"sv, {"mission:"}},
    CasLecture{"BlockOfOneEmptyLine", "MESSAGE\r\n\r\n/MESSAGE\r\n"sv, {"message:\r\n"}},
    CasLecture{"BlockLinesAreNeverKeys", "MESSAGE\r\nMISSION\r\nTITRE=a\r\n/MISSION\r\n/MESSAGE\r\nTITRE=b\r\n"sv,
               {"message:MISSION\r\nTITRE=a\r\n/MISSION\r\n", "titre:b"}},
    CasLecture{"EndMarkerIsExact", "MISSION\r\n/MISSION \r\n/mission\r\n/MISSION\r\n"sv,
               {"mission:/MISSION \r\n/mission\r\n"}},
    CasLecture{"MissingEndMarkerRunsToEndOfFile", "MISSION\r\na\r\nC=1,2,0,1\r\nS=0,0,0\r\nTITRE=t"sv,
               {"mission:a\r\nC=1,2,0,1\r\nS=0,0,0\r\nTITRE=t\r\n"}},
    CasLecture{"BlockAtEndOfFile", "MISSION"sv, {"mission:"}},
    CasLecture{"LinesAfterEndMarkerAreKeys", "MISSION\r\nx\r\n/MISSION\r\nTITRE=t\r\n"sv,
               {"mission:x\r\n", "titre:t"}},

    // Line ends
    CasLecture{"LfAloneEndsLine", "TITRE=a\nSAM=s\nMISSION\nx\n/MISSION\n"sv,
               {"titre:a", "SAM:s", "mission:x\r\n"}},
    CasLecture{"CrAnywhereIsDropped", "TI\rTRE=a\rb\r\r\n\rC=1,\r2,0,1\r\n"sv, {"titre:ab", "C 1,2,0,1"}},
    CasLecture{"CrAloneDoesNotEndLine", "TITRE=a\rSAM=b\r\n"sv, {"titre:aSAM=b"}},
    CasLecture{"CrInsideBlocks", "MIS\rSION\r\na\rb\r\n/MISSION\r\r\nS=1,2,3\r\nq\r\r\n\r\n\r\n\r\n\r\n\r\n1\r1\r\n"sv,
               {"mission:ab\r\n", "S 1,2,3|q||||||11000||"}},
    CasLecture{"LastLineWithoutLineEnd", "SAM=a\r\nTITRE=b"sv, {"SAM:a", "titre:b"}},
    CasLecture{"SubEndsTheFile", "TITRE=a\x1a\r\nSAM=x\r\n"sv, {"titre:a"}},
    CasLecture{"SubEndsABlock", "MISSION\r\na\r\n\x1a/MISSION\r\nTITRE=t\r\n"sv, {"mission:a\r\n"}},
    CasLecture{"SubEndsARoom", "S=1,2,3\r\nq\x1a\r\nr1\r\n"sv, {"S 1,2,3|q||||||00000||"}},

    // Values that begin with a later key
    CasLecture{"TextureValueBeginsWithTextureKey", "TM=TS=x\r\n"sv, {"TM:TS=x", "TS:x"}, Evenements{"TM:TS=x"}},
    CasLecture{"TextureValueChain", "TM=TS=TP=C=1,2,0,3\r\n"sv,
               {"TM:TS=TP=C=1,2,0,3", "TS:TP=C=1,2,0,3", "TP:C=1,2,0,3", "C 1,2,0,3"},
               Evenements{"TM:TS=TP=C=1,2,0,3"}},
    CasLecture{"TextureValueBeginsWithPartitionKey", "TP=C=1,2,0,3\r\n"sv, {"TP:C=1,2,0,3", "C 1,2,0,3"},
               Evenements{"TP:C=1,2,0,3"}},
    CasLecture{"TextureValueBeginsWithRoomKey", "TS=s=1,2,3\r\nq\r\n"sv, {"TS:s=1,2,3", "S 1,2,3|q||||||00000||"},
               Evenements{"TS:s=1,2,3"}},
    CasLecture{"EarlierKeyNotRetested", "TS=TM=x\r\n"sv, {"TS:TM=x"}},
    CasLecture{"PartitionValueBeginsWithRoomKey", "C=S=1,2,3\r\nq\r\nr1\r\nr2\r\nr3\r\nr4\r\nr5\r\n01\r\ni\r\nm\r\nTITRE=t\r\n"sv,
               {"C 0,2,0,3", "S 1,2,3|q|r1|r2|r3|r4|r5|01000|i|m", "titre:t"}}),
    [](const testing::TestParamInfo<CasLecture>& info) { return std::string(info.param.nom); });

// A new level as the editor writes it: 1235 lines, all walls, empty rooms.
TEST(NouveauNiveau, EveryPartitionAndRoomInStorageOrder)
{
    // The fixture is the level the editor writes for a new map.
    QFile fichier(testsupport::fixture(QStringLiteral("level/nouveau.mzx")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray contenu = fichier.readAll();
    // 15 header lines, plus 220 partition lines, plus 100 rooms of 10 lines each, gives 1235 line
    // ends. Checking the count first shows that the right fixture was read.
    ASSERT_EQ(contenu.count("\r\n"), 1235);

    // The header items in file order; "mission:\r\n" and "message:\r\n" mean each block holds one
    // empty line.
    Evenements attendu = {"titre:", "mission:\r\n", "message:\r\n", "SAM:", "SPA:", "SPO:", "STE:", "SCO:",
                          "TM:Briques.bmp", "TS:sol.bmp", "TP:plafond.bmp"};
    // The file stores all sens-0 partitions first, 11 rows of 10, then all sens-1 partitions, 10
    // rows of 11, then the 100 rooms, each set row by row; these loops rebuild that order.
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c <= 9; ++c)
            attendu.push_back("C " + std::to_string(c) + "," + std::to_string(r) + ",0,1");
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 10; ++c)
            attendu.push_back("C " + std::to_string(c) + "," + std::to_string(r) + ",1,1");
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 9; ++c)
            attendu.push_back("S " + std::to_string(c) + "," + std::to_string(r) + ",0|||||||00000||");

    // Both modes must give the same list, since no texture value here begins with a key.
    for (Mode mode : {Mode::Jeu, Mode::Editeur}) {
        Journal journal;
        // scanneFichier reopens the file by its path rather than reading the bytes already loaded
        // above.
        level::scanneFichier(fichier.fileName(), journal, mode);
        EXPECT_EQ(journal.evenements, attendu);
    }
}

TEST(NotALevel, BinaryJunkGivesNothing)
{
    // Every byte value, then noise from a fixed seed; 0x1A is left out so that
    // the whole buffer is read.
    std::mt19937 alea(1234);
    QByteArray junk;
    for (int i = 0; i < 256; ++i)
        if (i != 0x1a)
            junk.append(char(i));
    for (int i = 0; i < 64 * 1024; ++i) {
        char b = char(alea() & 0xff);
        // A 0x1A in the noise would end the read early, as SubEndsTheFile shows, so it is turned
        // into a NUL to keep the whole buffer in play.
        if (b == 0x1a)
            b = 0;
        junk.append(b);
    }
    Journal journal;
    level::scanne(junk, journal, Mode::Jeu);
    // Each item reported is its own failure, cut to 40 characters so that binary values do not
    // flood the output.
    for (const std::string& e : journal.evenements)
        ADD_FAILURE() << "unexpected item: " << e.substr(0, 40);
}

// An empty file reads as a null array, whose data pointer is null: under the
// sanitizer build, handing it to the end-of-file search was a fault.
TEST(NotALevel, EmptyFileGivesNothing)
{
    testsupport::WorkDir dossier;
    const QString chemin = dossier.write(QStringLiteral("vide.mzx"), QByteArray());
    for (Mode mode : {Mode::Jeu, Mode::Editeur}) {
        Journal journal;
        // Both the null array and the empty file go through the same journal, so the single
        // emptiness check covers both readers.
        level::scanne(QByteArray(), journal, mode);
        level::scanneFichier(chemin, journal, mode);
        EXPECT_TRUE(journal.evenements.empty());
    }
}

TEST(NotALevel, VeryLongLinesAreRead)
{
    // 3 << 20 is 3145728 bytes, used as a title value, as a block line and as a partition number.
    const QByteArray longue(3 << 20, 'a');
    Journal journal;
    level::scanne("TITRE=" + longue + "\r\nMISSION\r\n" + longue + "\r\n/MISSION\r\nC=" + longue + ",1\r\n",
                  journal, Mode::Jeu);
    ASSERT_EQ(journal.evenements.size(), 3u);
    // "titre:" adds 6 characters; for the mission, "mission:" adds 8 and the kept "\r\n" adds 2,
    // giving the 10 on the next check.
    EXPECT_EQ(journal.evenements[0].size(), size_t(longue.size()) + 6);
    EXPECT_EQ(journal.evenements[1].size(), size_t(longue.size()) + 10);
    // The run of letters reads as 0 for the first of two numbers and "1" becomes genre, as in
    // PartitionTwoNumbers.
    EXPECT_EQ(journal.evenements[2], "C 0,0,0,1");
}

// A visitor that fails on a texture, as a texture that cannot load does.
class TextureIntrouvable : public Journal {
public:
    // Throws instead of recording, so a texture is never logged and the scan must pass the
    // exception to its caller.
    void texture(level::Texture, const QByteArray& nom) override
    {
        throw torvane::Error(QStringLiteral("Cannot open file \"%1\".").arg(QString::fromLatin1(nom)));
    }
};

TEST(ScanneFichier, VisitorErrorStopsTheReading)
{
    testsupport::WorkDir dossier;
    // The partition after the texture line must not be reported once the visitor has thrown.
    const QString chemin = dossier.write(QStringLiteral("n.mzx"), "TITRE=t\r\nC=1,1,1,1\r\nTM=absent.bmp\r\nC=2,2,2,2\r\n");
    TextureIntrouvable visiteur;
    try {
        level::scanneFichier(chemin, visiteur, Mode::Editeur);
        FAIL() << "no error";
    } catch (const torvane::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot open file \"absent.bmp\"."));
    }
    // Only the items before the failing texture line reached the journal.
    EXPECT_EQ(visiteur.evenements, (Evenements{"titre:t", "C 1,1,1,1"}));
    // The file was closed on the way out: it can be removed and rewritten.
    EXPECT_TRUE(QFile::remove(chemin));
}

// One unreadable-path case: its test name, a function that builds the path inside that run's work
// folder, and the exact message expected.
struct CasFichier {
    const char* nom;
    // A plain function pointer, so each row's captureless lambda converts to it and the path is
    // built fresh for every run.
    QString (*chemin)(const testsupport::WorkDir&);
    const char* message;
};

void PrintTo(const CasFichier& cas, std::ostream* os) { *os << cas.nom; }

class FichierIllisible : public testing::TestWithParam<CasFichier> {};

TEST_P(FichierIllisible, RaisesTheIoMessage)
{
    testsupport::WorkDir dossier;
    const QString chemin = GetParam().chemin(dossier);
    // Only the /proc row depends on the system; elsewhere it is skipped rather than failed.
    if (chemin.startsWith(QStringLiteral("/proc/")) && !QFile::exists(chemin))
        GTEST_SKIP() << "no " << chemin.toStdString() << " here";
    Journal journal;
    try {
        level::scanneFichier(chemin, journal, Mode::Jeu);
        FAIL() << "no error";
    } catch (const torvane::Error& e) {
        EXPECT_EQ(e.message(), QString::fromLatin1(GetParam().message));
    }
    // A file that cannot be opened or read must report nothing before the error.
    EXPECT_TRUE(journal.evenements.empty());
}

// A missing file, a bare missing name, a missing folder and an empty path all give "File not
// found". A folder gives "File access denied". A failing read gives the I/O error line.
INSTANTIATE_TEST_SUITE_P(Cas, FichierIllisible, testing::Values(
    CasFichier{"Missing", [](const testsupport::WorkDir& d) { return d.file(QStringLiteral("absent.mzx")); },
               "File not found"},
    CasFichier{"MissingBareName", [](const testsupport::WorkDir&) { return QStringLiteral("absent.mzx"); },
               "File not found"},
    CasFichier{"MissingFolder", [](const testsupport::WorkDir& d) { return d.file(QStringLiteral("x/n.mzx")); },
               "File not found"},
    CasFichier{"Empty", [](const testsupport::WorkDir&) { return QString(); }, "File not found"},
    CasFichier{"Folder", [](const testsupport::WorkDir& d) { return d.path(); }, "File access denied"},
    CasFichier{"ReadFails",
               [](const testsupport::WorkDir&) {
                   // Reading a process's own memory from offset 0 fails with EIO.
                   return QStringLiteral("/proc/self/mem");
               },
               "I/O error 5"}),
    [](const testing::TestParamInfo<CasFichier>& info) { return std::string(info.param.nom); });

} // namespace
