/*
 * Checks how game::TForm1::Chargemonde turns a level file into game state: a level is built as a
 * Niveau or written as raw bytes into the fixture's folder, loaded, and the results are read back
 * from etat, the material library GLM, the player ACT, the camera cam and the sound list Lsons.
 * Several tests set etat fields to marker values before a second load, so what the load leaves
 * untouched shows how far the reading went. Sound emitters are found by walking a scene object's
 * behaviours in order. Room and player positions follow one rule, traced in the start-room tests:
 * x is ten times the column plus 5, z ten times the row plus 5.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "engine/soundemitter.h"
#include "formulaire.h"
#include "surniveau.h"
#include "level/error.h"
#include "niveau.h"
#include "support/workdir.h"

using testgame::Niveau;

namespace {

class Chargement : public testgame::SurNiveau {
protected:
    // The message of the error a second level raises in a started window.
    static QString erreur(game::TForm1& f, const QString& nom)
    {
        // Returns an empty string when the load succeeds, so comparing with an expected message
        // also fails when nothing was raised; only torvane::Error is caught, and any other
        // exception fails the test.
        try {
            f.Chargemonde(nom);
        } catch (const torvane::Error& e) {
            return e.message();
        }
        return {};
    }

};

// Keeps the behaviours' order and drops non-emitter behaviours via dynamic_cast;
// PlayerEmittersInOrder compares this list position by position.
std::vector<const engine::SoundEmitter*> emetteurs(const engine::SceneObject& o)
{
    std::vector<const engine::SoundEmitter*> liste;
    for (const auto& b : o.behaviours())
        if (auto* e = dynamic_cast<const engine::SoundEmitter*>(b.get()))
            liste.push_back(e);
    return liste;
}

// Distance tolerance of 1e-4 absorbs float rounding from angles; on failure the actual point a is
// printed.
void attendsProche(const QVector3D& a, const QVector3D& b)
{
    EXPECT_LT((a - b).length(), 1e-4f) << a.x() << "," << a.y() << "," << a.z();
}

TEST_F(Chargement, NewEditorLevel)
{
    auto f = charge(Niveau{});
    const game::Etat& e = f->etat;
    EXPECT_EQ(e.nbcloisons, 220);
    EXPECT_EQ(e.nbsalles, 100);
    // Partitions in storage order, each numbered by its index.
    const struct {
        int index, colonne, ligne, sens;
    } cloisons[] = {{0, 0, 0, 0}, {109, 9, 10, 0}, {110, 0, 0, 1}, {219, 10, 9, 1}};
    for (const auto& c : cloisons) {
        const game::Tcloison* t = e.cloisons[std::size_t(c.index)].get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->colonne, c.colonne);
        EXPECT_EQ(t->ligne, c.ligne);
        EXPECT_EQ(t->sens, c.sens);
        EXPECT_EQ(t->genre, 1);
        EXPECT_EQ(t->numero, c.index);
        EXPECT_FALSE(t->ouverte || t->ouvrant);
    }
    // The slot just past the count stays null: the table is filled only up to nbcloisons.
    EXPECT_EQ(e.cloisons[220], nullptr);
    // Room index is row times ten plus column: 3 * 10 + 7 = 37.
    EXPECT_EQ(e.salles[37].colonne, 7);
    EXPECT_EQ(e.salles[37].ligne, 3);
    EXPECT_EQ(e.nbcoffres, 0);
    EXPECT_EQ(e.nbspheres, 0);
    EXPECT_EQ(e.texte_mission, "\r\n");
    EXPECT_EQ(e.message_fin, "\r\n");

    EXPECT_TRUE(e.murs_charges && e.sol_charge && e.plafond_charge);
    ASSERT_NE(f->GLM.find(QStringLiteral("Sol")), nullptr);
    // The floor texture is repeated ten times per face, while walls and ceiling keep a scale of 1.
    EXPECT_EQ(f->GLM.find(QStringLiteral("Sol"))->textureScale(), QVector3D(10, 10, 10));
    for (const char* nom : {"Murs", "Plafond"}) {
        const engine::Material* m = f->GLM.find(QString::fromLatin1(nom));
        ASSERT_NE(m, nullptr) << nom;
        EXPECT_TRUE(m->textured());
        EXPECT_EQ(m->textureScale(), QVector3D(1, 1, 1));
    }

    // Room 0, looking along +X, and no sound at all.
    EXPECT_EQ(e.depart, 0);
    EXPECT_EQ(e.case_courante, 0);
    // Room 0 is at column 0, row 0, so the player stands at (0 * 10 + 5, 4, 0 * 10 + 5); a turn
    // angle of 270 is the +X look checked below.
    attendsProche(f->ACT->position(), QVector3D(5, 4, 5));
    EXPECT_DOUBLE_EQ(f->ACT->turnAngle(), 270);
    attendsProche(f->cam->position(), f->ACT->position());
    attendsProche(f->cam->lookDirection(), QVector3D(1, 0, 0));
    EXPECT_TRUE(emetteurs(*f->ACT).empty());
    EXPECT_EQ(f->Lsons.count(), 0u);

    // The map starts over.
    EXPECT_FALSE(e.carte_active);
    EXPECT_EQ(f->plan->pixmap().size(), QSize(246, 246));
}

TEST_F(Chargement, RoomKindsOfPicturesAndRecordings)
{
    const struct {
        int genre;
        QByteArray question, image, media;
        int attendu;
    } cas[] = {
        {0, "", "photo.jpg", "", 10},
        {0, "", "photo.jpg", "film.avi", 11},
        {0, "", "", "son.mp3", 11},
        {0, "", "", "", 0},
        {0, "Qui ? ", "photo.jpg", "son.mp3", 0},
        {3, "", "photo.jpg", "son.mp3", 3},
        {8, "", "photo.jpg", "", 8},
    };
    Niveau n;
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        auto& s = n.salles[i];
        s.genre = cas[i].genre;
        s.question = cas[i].question;
        s.image = cas[i].image;
        s.media = cas[i].media;
    }
    auto f = charge(n);
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const game::Tsalle& s = f->etat.salles[i];
        EXPECT_EQ(s.genre, cas[i].attendu) << "room " << i;
        EXPECT_EQ(s.image, cas[i].image);
        EXPECT_EQ(s.media, cas[i].media);
        EXPECT_FALSE(s.posee);
    }
}

TEST_F(Chargement, RoomRecordKeepsItsTexts)
{
    Niveau n;
    // salle(4, 2) lands at index 2 * 10 + 4 = 24.
    auto& s = n.salle(4, 2);
    s.genre = 5;
    s.question = "Capitale de la France ? ";
    s.reponses = {"Paris", "Lyon", "", "", "\xc9vry"};
    s.bonnes = "10001";
    s.image = "tour.jpg";
    auto f = charge(n);
    const game::Tsalle& t = f->etat.salles[24];
    EXPECT_EQ(t.colonne, 4);
    EXPECT_EQ(t.ligne, 2);
    EXPECT_EQ(t.genre, 5);
    EXPECT_EQ(t.question, "Capitale de la France ? ");
    EXPECT_EQ(t.reponses[0], "Paris");
    EXPECT_EQ(t.reponses[4], "\xc9vry");
    // Each character of "10001" marks one answer as right, so answers 0 and 4 are the good ones.
    EXPECT_EQ(t.bonnes, (std::array<bool, 5>{true, false, false, false, true}));
    EXPECT_EQ(t.image, "tour.jpg");
    EXPECT_TRUE(t.media.isEmpty());
}

TEST_F(Chargement, LaterStartRoomWins)
{
    Niveau n;
    // Two start rooms, at index 12 and 37; the one later in storage order becomes depart, and the
    // player stands at (7 * 10 + 5, 4, 3 * 10 + 5).
    n.salle(2, 1).genre = 8;
    n.salle(7, 3).genre = 8;
    auto f = charge(n);
    EXPECT_EQ(f->etat.depart, 37);
    EXPECT_EQ(f->etat.case_courante, 37);
    attendsProche(f->ACT->position(), QVector3D(75, 4, 35));
    attendsProche(f->cam->lookDirection(), QVector3D(1, 0, 0));
}

// A level without a start room keeps the previous level's; the player lands
// in that cell of the new level, heading reset.
TEST_F(Chargement, StartRoomKeptFromThePreviousLevel)
{
    Niveau premier;
    premier.salle(7, 3).genre = 8;
    auto f = charge(premier);
    // A heading other than 270, so the second load's reset can be seen.
    f->ACT->setTurnAngle(123);
    f->cam->setTurnAngle(123);

    // Only rooms, so the second reading needs no clearing of the first.
    QByteArray second = "TITRE=deux\r\n";
    // Cell i is written at column (i % 10 + 5) % 10, row i / 10, all of genre 0: cell 37 lands at
    // column (7 + 5) % 10 = 2, row 3, hence x = 25 and z = 35 below.
    for (int cell = 0; cell < 100; ++cell)
        second += QStringLiteral("S=%1,%2,0\r\n\r\n\r\n\r\n\r\n\r\n\r\n00000\r\n\r\n\r\n")
                      .arg((cell % 10 + 5) % 10)
                      .arg(cell / 10)
                      .toLatin1();
    dossier.write(QStringLiteral("deux.mzx"), second);
    // With the count back at zero, the 38th room record becomes room 37 again.
    f->etat.nbsalles = 0;
    f->Chargemonde(QStringLiteral("deux.mzx"));
    EXPECT_EQ(f->etat.titre_monde, "deux");
    EXPECT_EQ(f->etat.depart, 37);
    EXPECT_EQ(f->etat.case_courante, 37);
    // Room 37 of this file stands in column 2.
    attendsProche(f->ACT->position(), QVector3D(25, 4, 35));
    EXPECT_DOUBLE_EQ(f->ACT->turnAngle(), 270);
    attendsProche(f->cam->lookDirection(), QVector3D(1, 0, 0));
}

TEST_F(Chargement, EmptyTextureNamesBuildNoMaterial)
{
    Niveau n;
    // The three names are walls, floor and ceiling; an empty name leaves its flag false and its
    // material absent, while the 220 default partitions are still built.
    n.textures = {"", "", "plafond.bmp"};
    auto f = charge(n);
    EXPECT_FALSE(f->etat.murs_charges);
    EXPECT_FALSE(f->etat.sol_charge);
    EXPECT_TRUE(f->etat.plafond_charge);
    EXPECT_EQ(f->GLM.find(QStringLiteral("Murs")), nullptr);
    EXPECT_EQ(f->GLM.find(QStringLiteral("Sol")), nullptr);
    EXPECT_NE(f->GLM.find(QStringLiteral("Plafond")), nullptr);
    EXPECT_EQ(f->etat.nbcloisons, 220);
}

// nom is checked both as the emitter's name and as its sound's name.
struct EmetteurAttendu {
    QString nom;
    int boucles;
    bool joue;
};

void attendsEmetteurs(const engine::SceneObject& o, const std::vector<EmetteurAttendu>& attendus)
{
    const auto liste = emetteurs(o);
    // ASSERT rather than EXPECT, so the loop below never indexes past either vector.
    ASSERT_EQ(liste.size(), attendus.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        EXPECT_EQ(liste[i]->name(), attendus[i].nom) << i;
        EXPECT_EQ(liste[i]->soundName(), attendus[i].nom) << i;
        EXPECT_EQ(liste[i]->nbLoops(), attendus[i].boucles) << i;
        EXPECT_EQ(liste[i]->playing(), attendus[i].joue) << i;
    }
}

TEST_F(Chargement, PlayerEmittersInOrder)
{
    // The sound files must exist on disk for the load to accept them.
    for (const char* nom : {"vent.wav", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"})
        testgame::ecritSon(QString::fromLatin1(nom));
    Niveau n;
    n.sons = {"vent.wav", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"};
    auto f = charge(n);
    // The third sound goes to SPO instead of to the player; the player's emitters come in the
    // order ambience, footsteps, chest, teleport, with only the ambience looping and already
    // playing.
    EXPECT_EQ(f->etat.SPO, "porte.wav");
    EXPECT_EQ(f->Lsons.count(), 5u);
    // The doors' sound hangs on the doors, not on the player.
    attendsEmetteurs(*f->ACT, {{QStringLiteral("vent.wav"), 100000, true},
                               {QStringLiteral("pas.wav"), 100000, false},
                               {QStringLiteral("coffre.wav"), 1, false},
                               {QStringLiteral("tele.wav"), 1, false}});
}

// One file for ambience and footsteps: the footsteps find the ambient
// emitter first, so both share it.
TEST_F(Chargement, AmbienceAndFootstepsShareOneEmitter)
{
    testgame::ecritSon(QStringLiteral("vent.wav"));
    Niveau n;
    n.sons = {"vent.wav", "vent.wav", "", "", ""};
    auto f = charge(n);
    // Both roles resolve to the first emitter named vent.wav, which keeps the ambience's looping
    // and playing state.
    const engine::SoundEmitter* e = engine::findSoundEmitter(*f->ACT, QStringLiteral("vent.wav"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e, emetteurs(*f->ACT).front());
    EXPECT_TRUE(e->playing());
    EXPECT_EQ(e->nbLoops(), 100000);
}

// A file, a texture or a sound that cannot be loaded stops the reading at
// that line; nothing after it is read or built.
TEST_F(Chargement, FailuresStopTheReadingAtTheirLine)
{
    auto f = charge(Niveau{});
    // A file with an unknown extension, for the format case.
    dossier.write(QStringLiteral("sol.xyz"), "BM");
    struct {
        const char* nom;
        QByteArray contenu;
        QString message;
        bool lu; // the texts were emptied: the file itself was read
    } cas[] = {
        {"absent", {}, QStringLiteral("File not found"), false},
        {"texture", "TITRE=t\r\nTM=absent.bmp\r\nC=0,0,0,1\r\nTITRE=apres\r\n",
         QStringLiteral("Could not open file: absent.bmp"), true},
        {"format", "TITRE=t\r\nTS=sol.xyz\r\nC=0,0,0,1\r\n",
         QStringLiteral("Unknown picture file extension (.xyz)"), true},
        {"son", "TITRE=t\r\nSAM=absent.wav\r\nC=0,0,0,1\r\nTITRE=apres\r\n",
         QStringLiteral("File not found: \"absent.wav\""), true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromLatin1(c.nom) + QStringLiteral(".mzx");
        // The absent case writes nothing, so Chargemonde finds no file.
        if (!c.contenu.isEmpty())
            dossier.write(nom, c.contenu);
        // Marker values: after the error they must still stand, showing that the partition line
        // and the later TITRE were never applied.
        f->etat.titre_monde = "avant";
        f->etat.nbcloisons = 0;
        f->etat.nbsalles = 0;
        f->etat.case_courante = -1;
        f->etat.murs_charges = f->etat.sol_charge = false;
        EXPECT_EQ(erreur(*f, nom), c.message);
        // A title of "t" proves the file itself was opened and read up to the failing line.
        EXPECT_EQ(f->etat.titre_monde, c.lu ? QByteArray("t") : QByteArray("avant"));
        EXPECT_EQ(f->etat.nbcloisons, 0);
        EXPECT_EQ(f->etat.case_courante, -1);
        EXPECT_FALSE(f->etat.murs_charges || f->etat.sol_charge);
    }
}

// More records than the tables hold: the extra ones are read and skipped,
// and the lines after them still count.
TEST_F(Chargement, OversizedFileStaysWithinTheTables)
{
    QByteArray o;
    // More partition and room records than the tables hold; record 110 is the only start room, so
    // depart staying 0 shows it was skipped along with the other extras, and TITRE=fin proves
    // reading went on after them.
    for (int i = 0; i < 520; ++i)
        o += "C=1,1,0,1\r\n";
    for (int i = 0; i < 120; ++i)
        o += QStringLiteral("S=%1,0,%2\r\n\r\n\r\n\r\n\r\n\r\n\r\n00000\r\n\r\n\r\n")
                 .arg(i % 10)
                 .arg(i == 110 ? 8 : 0)
                 .toLatin1();
    o += "TITRE=fin\r\n";
    dossier.write(QStringLiteral("gros.mzx"), o);
    auto f = testgame::demarreSur(QStringLiteral("gros.mzx"));
    EXPECT_EQ(f->etat.nbcloisons, game::maxCloisons);
    // The last partition kept still carries its own index as numero.
    EXPECT_EQ(f->etat.cloisons[499]->numero, 499);
    EXPECT_EQ(f->etat.nbsalles, game::maxSalles);
    EXPECT_EQ(f->etat.depart, 0);
    EXPECT_EQ(f->etat.titre_monde, "fin");
}

// Odd files that the scanner takes in its stride load without harm.
TEST_F(Chargement, OddFilesLoad)
{
    // Empty, truncated, negative, oversized, malformed numeric, lowercase-key, empty-name and
    // mixed line-end inputs; the only demand is that the current room ends up inside the table.
    const QByteArray cas[] = {
        "",
        "\x1a",
        "MISSION\r\nsans fin\r\nC=0,0,0,1\r\n",
        "S=3,4,8",
        "S=3,4,0\r\n\r\n\r\n\r\n\r\n\r\n\r\n1\r\nimage.bmp",
        "C=-5,-7,-1,-3\r\nC=99999,99999,7,10\r\nS=-1,-1,9\r\nS=20,30,7\r\n",
        "C=0x10,$A,1,4\r\nc=3\r\nC=1 ,2,0,1\r\nC=a,b,c,d\r\n",
        "S=0,0,8\r\nQ\r\n/MISSION\r\nMESSAGE\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
        "TM=\r\nTS=\r\nTP=\r\nSAM=\r\nSPA=\r\nSPO=\r\nSTE=\r\nSCO=\r\n",
        "\r\r\n\n\n\r\nTITRE=\x80\xe9\r\nsome junk\r\n",
    };
    int i = 0;
    for (const QByteArray& contenu : cas) {
        SCOPED_TRACE(i);
        // A distinct file name per case, so no case reads an earlier one's file.
        const QString nom = QStringLiteral("bizarre%1.mzx").arg(i++);
        dossier.write(nom, contenu);
        auto f = testgame::demarreSur(nom);
        EXPECT_GE(f->etat.case_courante, 0);
        EXPECT_LT(f->etat.case_courante, game::maxSalles);
    }
}

// Columns and rows beyond the int range, which the lenient numbers saturate
// to INT_MAX or INT_MIN: partitions, chests, spheres and the start room stand
// far out along their line, where ten times the column once overflowed.
TEST_F(Chargement, CoordinatesBeyondTheIntRange)
{
    // Ends the S= line and supplies the nine lines a room record still needs, with "00000" as its
    // good-answer marks.
    const QByteArray vide = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n00000\r\n\r\n\r\n";
    // 99999999999 saturates to INT_MAX and its negative to INT_MIN; ten times either, about
    // ±2.1e10, must come out without overflow, so positions pass ±2e10. The third room is the
    // start room, at index 2.
    const QByteArray o = "C=99999999999,7,0,1\r\nC=3,-99999999999,1,3\r\n"
                         "S=99999999999,0,1" + vide + "S=4,99999999999,7" + vide +
                         "S=-99999999999,-99999999999,8" + vide;
    dossier.write(QStringLiteral("loin.mzx"), o);
    auto f = testgame::demarreSur(QStringLiteral("loin.mzx"));
    ASSERT_EQ(f->etat.nbcloisons, 2);
    // Each partition's first cube, and for partition 1 its first plate as well, follow the
    // saturated coordinate.
    EXPECT_GT(f->etat.cloisons[0]->cubes[0]->position().x(), 2e10f);
    EXPECT_LT(f->etat.cloisons[1]->cubes[0]->position().z(), -2e10f);
    EXPECT_LT(f->etat.cloisons[1]->plaques[0]->position().z(), -2e10f);
    EXPECT_EQ(f->etat.depart, 2);
    EXPECT_LT(f->ACT->position().x(), -2e10f);
    EXPECT_LT(f->ACT->position().z(), -2e10f);
}

} // namespace
