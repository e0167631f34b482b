#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "engine/collider.h"
#include "engine/soundemitter.h"
#include "formulaire.h"
#include "game/fmessage.h"
#include "game/fmission.h"
#include "game/fquestion.h"
#include "level/cp1252.h"
#include "niveau.h"
#include "pilote.h"
#include "support/modal.h"
#include "support/workdir.h"

using testgame::Niveau;

namespace {

// Every case is played as a player plays: arrow keys sent to the window and
// the ticks of the game, on small levels. Room (c, r) spans x in [10c, 10c+10]
// and z in [10r, 10r+10]; the body starts at its start room's centre looking
// along +X, one tick walks 0.4, and every collider is a sphere of radius 1:
// the body stops 2 units from what it walks into.

// Vertical partition between rooms (0, 0) and (1, 0): what the player meets
// first when walking forward from the start room (0, 0).
const std::array<int, 3> devant{1, 1, 0};

// Watches for the modal dialogs that open while it lives: each one is
// counted and its text recorded, then `action` closes it. The game opens its
// dialogs inside a tick, so once the tick has returned, a dialog that did not
// show did not open: no wait is needed to tell.
class Dialogues {
public:
    explicit Dialogues(std::function<void(QWidget*)> action) : mAction(std::move(action))
    {
        QObject::connect(&mMinuterie, &QTimer::timeout, [this] { regarde(); });
        mMinuterie.start(10);
    }

    int fois = 0;
    QString texte;

private:
    void regarde()
    {
        QWidget* d = QApplication::activeModalWidget();
        if (d == nullptr || !d->isVisible())
            return;
        ++fois;
        if (auto* m = qobject_cast<game::TFmessage*>(d))
            texte = m->Memo1->toPlainText();
        else if (auto* m = qobject_cast<game::TFmission*>(d))
            texte = m->Label1->text();
        else if (auto* b = qobject_cast<QMessageBox*>(d))
            texte = b->text();
        mAction(d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            d->hide();
        }
    }

    std::function<void(QWidget*)> mAction;
    QTimer mMinuterie;
};

void clique(QWidget* d, const char* bouton)
{
    testsupport::clickButton(d, QString::fromUtf8(bouton));
}

// A game started on a level of the current folder with its question, mission
// and end dialogs, as main() makes them, and a pilot at its keys.
class Collisions : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("Torvane"));
        testgame::ecritTextures();
        for (const char* son : {"porte.wav", "tele.wav", "coffre.wav", "pas.wav"})
            testgame::ecritSon(QString::fromLatin1(son));
    }

    void TearDown() override
    {
        pilote.reset();
        if (form)
            form->hide();
        question.reset();
        form.reset();
    }

    // A level whose start room is (0, 0), with every sound but the ambiance.
    static Niveau niveau()
    {
        Niveau n;
        n.sons = {"", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"};
        n.salle(0, 0).genre = 8;
        return n;
    }

    void demarre(const Niveau& n, const QString& nom = QStringLiteral("monde_1.mzx"),
                 bool ecrit = true)
    {
        if (ecrit)
            dossier.write(nom, n.octets());
        form = testgame::demarre({nom}, lancement);
        question = std::make_unique<game::TFquestion>(*form);
        game::Fmission = new game::TFmission(*form);
        game::Fmessage = new game::TFmessage(*form);
        pilote = std::make_unique<testgame::Pilote>(*form);
    }

    // Ticks with no key held until `arrive` holds; tells whether it did.
    bool attend(const std::function<bool()>& arrive, int pasMax = 400)
    {
        for (int i = 0; i < pasMax && !arrive(); ++i)
            pilote->tique();
        return arrive();
    }
    // Holds the down arrow for `pas` ticks: a step back, the view unchanged.
    void recule(int pas)
    {
        pilote->appuie(Qt::Key_Down);
        pilote->tique(pas);
        pilote->relache(Qt::Key_Down);
    }
    // Backs out of the cell he stands in until the tick has recorded `cellule`.
    bool reculeJusquA(int cellule)
    {
        return pilote->tientJusqua(Qt::Key_Down,
                                   [&] { return form->etat.case_courante == cellule; });
    }

    float x() const { return form->ACT->position().x(); }
    float z() const { return form->ACT->position().z(); }

    game::Tcloison& cloison(const std::array<int, 3>& ou) { return testgame::cloison(*form, ou); }
    game::Tsalle& salle(int i) { return form->etat.salles[std::size_t(i)]; }
    int code(int slot) const { return form->etat.Inventaire[std::size_t(slot)].code; }
    // Only where a case is about what the inventory holds.
    void donne(int slot, int objet) { form->etat.Inventaire[std::size_t(slot)].code = objet; }
    int portesEnMouvement() const
    {
        int n = 0;
        for (const game::Tcloison* p : form->etat.portes)
            n += p != nullptr;
        return n;
    }

    engine::SoundEmitter* emetteur(const char* nom) const
    {
        return engine::findSoundEmitter(*form->ACT, QString::fromLatin1(nom));
    }

    testsupport::WorkDir dossier;
    testgame::Lancement lancement;
    std::unique_ptr<game::TForm1> form;
    std::unique_ptr<game::TFquestion> question;
    std::unique_ptr<testgame::Pilote> pilote;
};

// A hidden door opens on the first touch, ignores touches while it slides
// open and while it closes again on its own, and opens again once shut.
TEST_F(Collisions, HiddenDoorOpensOnceWhateverTheContactsThatFollow)
{
    Niveau n = niveau();
    n.cloisons[devant] = 2;
    demarre(n);
    game::Tcloison& porte = cloison(devant);
    const auto* son = engine::findSoundEmitter(*porte.cubes[0], QStringLiteral("porte.wav"));
    ASSERT_NE(son, nullptr);
    ASSERT_NE(emetteur("pas.wav"), nullptr);

    ASSERT_TRUE(pilote->avanceJusqua([&] { return porte.ouvrant; }, 20));
    EXPECT_EQ(form->etat.portes[0], &porte);
    EXPECT_TRUE(son->playing());
    EXPECT_LT(x(), 9);

    // A step back and into it again while it slides: still one door in motion.
    recule(1);
    pilote->avance(2);
    EXPECT_TRUE(porte.ouvrant);
    EXPECT_EQ(portesEnMouvement(), 1);
    EXPECT_LT(x(), 9);

    // Once open it closes again at once; near shut, it stops the player
    // walking into it, and that touch leaves it closing.
    recule(2);
    ASSERT_TRUE(attend([&] { return porte.ouverte; }));
    EXPECT_FALSE(porte.ouvrant);
    ASSERT_TRUE(attend([&] { return porte.cubes[2]->position().z() >= 3.4f; }));
    ASSERT_TRUE(porte.ouverte);
    const float avant = x();
    EXPECT_FALSE(pilote->avanceVers(12));
    EXPECT_GT(x(), avant);
    EXPECT_LT(x(), 9.5);
    EXPECT_TRUE(porte.ouverte);
    EXPECT_FALSE(porte.ouvrant);
    EXPECT_EQ(portesEnMouvement(), 1);

    // Shut, it frees its slot; the next touch opens it once more.
    recule(4);
    ASSERT_TRUE(attend([&] { return !porte.ouverte && portesEnMouvement() == 0; }));
    EXPECT_EQ(porte.cubes[2]->position(), porte.origines[2]);
    EXPECT_FALSE(son->playing());
    ASSERT_TRUE(pilote->avanceJusqua([&] { return porte.ouvrant; }, 20));
    EXPECT_EQ(portesEnMouvement(), 1);
    EXPECT_TRUE(son->playing());
}

// A blue door (kind 5) takes one blue key (code 3), the first in slot order,
// and only when the player holds one. The start room (1, 0) lies between two
// rooms open to it and has the door on its south side; in the first case the
// player fetches two blue keys from chests in those rooms, east then west.
TEST_F(Collisions, LockedDoorTakesOneKeyOfItsColour)
{
    using Sacs = std::array<int, 16>;
    const Sacs vide{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const struct Cas {
        const char* nom;
        int coffres; // kind of the chests east and west of the start room
        Sacs inventaire;
        bool ouvre;
        Sacs reste;
    } cas[] = {
        {"two blue keys from chests", 3, vide, true,
         {-1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"two blue keys among others", 0,
         {4, -1, 3, -1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, true,
         {4, -1, -1, -1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"no blue key", 0, {4, 1, 2, 5, 6, 9, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1}, false,
         {4, 1, 2, 5, 6, 9, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"empty inventory", 0, vide, false, vide},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Niveau n = niveau();
        n.salle(0, 0).genre = c.coffres;
        n.salle(2, 0).genre = c.coffres;
        n.salle(1, 0).genre = 8;
        n.cloisons[{1, 1, 0}] = 0;
        n.cloisons[{1, 2, 0}] = 0;
        n.cloisons[{0, 1, 1}] = 5;
        demarre(n);
        for (int i = 0; i < 16; ++i)
            if (c.inventaire[std::size_t(i)] != -1)
                donne(i, c.inventaire[std::size_t(i)]);
        game::Tcloison& porte = cloison({0, 1, 1});

        if (c.coffres) {
            ASSERT_TRUE(pilote->avanceJusqua([&] { return code(0) == 3; }, 40));
            ASSERT_TRUE(pilote->tientJusqua(Qt::Key_Down, [&] { return code(1) == 3; }, 60));
            EXPECT_TRUE(pilote->avanceVers(15));
        }
        pilote->tourneVers(180);
        // Into the door, and on against it: an opening door lets him creep
        // into the widening gap.
        pilote->avance(10);
        // Pushing on while it slides takes no further key.
        recule(1);
        pilote->avance(2);

        EXPECT_LT(z(), 10);
        EXPECT_EQ(porte.ouvrant, c.ouvre);
        EXPECT_EQ(portesEnMouvement(), c.ouvre ? 1 : 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(code(i), c.reste[std::size_t(i)]) << "slot " << i;
        TearDown();
    }
}

// With all ten moving-door slots busy a locked door stays shut and keeps the
// player's key for a later touch. The ten are white doors of row 5, far from
// the player: the first sets off alone, the nine others 50 ticks later, so
// the first is the one to free its slot.
TEST_F(Collisions, LockedDoorKeepsTheKeyWhileEverySlotIsBusy)
{
    Niveau n = niveau();
    n.cloisons[devant] = 5;
    for (int c = 0; c < 10; ++c)
        n.cloisons[{0, c, 5}] = 4;
    demarre(n);
    donne(0, 3);
    game::Tcloison& porte = cloison(devant);
    const auto* son = engine::findSoundEmitter(*porte.cubes[0], QStringLiteral("porte.wav"));
    ASSERT_NE(son, nullptr);
    ASSERT_TRUE(form->Ouvreporte(cloison({0, 0, 5})));
    pilote->tique(50);
    for (int c = 1; c < 10; ++c)
        ASSERT_TRUE(form->Ouvreporte(cloison({0, c, 5})));
    ASSERT_EQ(portesEnMouvement(), 10);

    pilote->avance(10);
    recule(1);
    pilote->avance(2);
    EXPECT_GT(x(), 7);
    EXPECT_LT(x(), 9);
    EXPECT_FALSE(porte.ouvrant);
    EXPECT_FALSE(porte.ouverte);
    EXPECT_FALSE(son->playing());
    EXPECT_EQ(code(0), 3);
    EXPECT_EQ(portesEnMouvement(), 10);

    // The first door open for good frees its slot; the same key opens the door.
    ASSERT_TRUE(attend([&] { return portesEnMouvement() == 9; }, 300));
    EXPECT_TRUE(cloison({0, 0, 5}).ouverte);
    recule(1);
    pilote->avance(2);
    EXPECT_TRUE(porte.ouvrant);
    EXPECT_TRUE(son->playing());
    EXPECT_EQ(code(0), -1);
    EXPECT_EQ(portesEnMouvement(), 10);
}

TEST_F(Collisions, WallsAndGratesDoNothing)
{
    for (const int genre : {0, 1, 10, 11, -3}) {
        SCOPED_TRACE(genre);
        Niveau n = niveau();
        n.cloisons[devant] = genre;
        demarre(n);
        donne(0, 3);
        pilote->avance(15);
        EXPECT_EQ(portesEnMouvement(), 0);
        EXPECT_EQ(form->etat.numero_monde, 1);
        EXPECT_EQ(code(0), 3);
        TearDown();
    }
}

// The exit of the first level, monde_2.mzx beside it: walking stops, the new
// level replaces the old one with its mission, the inventory stays. The move
// touches two cubes of the exit; the second contact belongs to the cleared
// level and must not count as a second exit (monde_3.mzx is there too).
TEST_F(Collisions, ExitLoadsTheNextLevelAndKeepsTheInventory)
{
    Niveau deux = niveau();
    deux.titre = torvane::toCp1252(QStringLiteral("Le deuxième"));
    deux.mission = "Trouve la sortie";
    deux.salle(0, 0).genre = 0;
    deux.salle(3, 4).genre = 8;
    dossier.write(QStringLiteral("monde_2.mzx"), deux.octets());
    Niveau trois = niveau();
    dossier.write(QStringLiteral("monde_3.mzx"), trois.octets());

    Niveau un = niveau();
    un.cloisons[devant] = 9;
    demarre(un);
    // What the player carries, however he came by it.
    donne(0, 3);
    donne(1, 9);
    form->etat.Inventaire[2].code = 10;
    form->etat.Inventaire[2].fichier = "photo.jpg";

    // Walking, with the footsteps, and turning as he reaches the exit.
    pilote->appuie(Qt::Key_Up);
    ASSERT_TRUE(emetteur("pas.wav")->playing());
    for (int i = 0; i < 20 && x() < 8; ++i)
        pilote->tique();
    pilote->appuie(Qt::Key_Left);
    Dialogues mission([](QWidget* d) { clique(d, "COMMENCER"); });
    for (int i = 0; i < 5 && form->etat.numero_monde == 1; ++i)
        pilote->tique();

    EXPECT_EQ(mission.fois, 1);
    EXPECT_EQ(mission.texte, QStringLiteral("Le deuxième"));
    EXPECT_EQ(form->etat.numero_monde, 2);
    EXPECT_EQ(form->etat.titre_monde, torvane::toCp1252(QStringLiteral("Le deuxième")));
    EXPECT_FALSE(form->etat.marche);
    EXPECT_TRUE(form->etat.rotation);
    EXPECT_EQ(form->ACT->position(), QVector3D(35, 4, 45));
    EXPECT_EQ(form->cam->position(), form->ACT->position());
    EXPECT_EQ(form->etat.case_courante, 43);
    // The new level's emitter, not the cleared one's, which is gone.
    ASSERT_NE(emetteur("pas.wav"), nullptr);
    EXPECT_FALSE(emetteur("pas.wav")->playing());
    EXPECT_EQ(code(0), 3);
    EXPECT_EQ(code(1), 9);
    EXPECT_EQ(code(2), 10);
    EXPECT_EQ(form->etat.Inventaire[2].fichier, QByteArray("photo.jpg"));
    EXPECT_EQ(lancement.fins, 0);

    // The up arrow still held does not walk him on: he turns on the spot.
    pilote->tique(3);
    EXPECT_EQ(form->ACT->position(), QVector3D(35, 4, 45));
    EXPECT_NE(form->ACT->turnAngle(), 270);
    pilote->relache(Qt::Key_Left);
    pilote->relache(Qt::Key_Up);
    EXPECT_EQ(mission.fois, 1);
    EXPECT_EQ(form->etat.numero_monde, 2);
}

// The level number counts levels played, not the name of the first file.
TEST_F(Collisions, AGameStartedOnLevelSevenLooksForLevelTwo)
{
    Niveau deux = niveau();
    deux.titre = "Deux";
    dossier.write(QStringLiteral("monde_2.mzx"), deux.octets());
    Niveau huit = niveau();
    huit.titre = "Huit";
    dossier.write(QStringLiteral("monde_8.mzx"), huit.octets());
    Niveau sept = niveau();
    sept.cloisons[devant] = 9;
    demarre(sept, QStringLiteral("monde_7.mzx"));

    Dialogues mission([](QWidget* d) { clique(d, "COMMENCER"); });
    EXPECT_TRUE(pilote->avanceJusqua([&] { return mission.fois > 0; }, 20));
    EXPECT_EQ(mission.texte, QStringLiteral("Deux"));
    EXPECT_EQ(form->etat.titre_monde, QByteArray("Deux"));
    EXPECT_EQ(form->etat.numero_monde, 2);
}

// No next file: the end message when there is one, then the terminate
// request (recorded by the start-up seam, not a real exit); no second end
// for the other cube of the exit touched in the same move, nor for walking
// on into it.
TEST_F(Collisions, LastLevelEndsTheGame)
{
    const struct Cas {
        QByteArray message;
        int dialogues;
    } cas[] = {{"Bravo, tu as fini !", 1}, {"", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message.constData());
        lancement = {};
        Niveau n = niveau();
        n.message = c.message;
        n.cloisons[devant] = 9;
        // A gap in the numbering ends the game as well.
        dossier.write(QStringLiteral("monde_3.mzx"), niveau().octets());
        QByteArray octets = n.octets();
        // The editor always writes a line into the block; a level made by
        // hand may have none.
        if (c.message.isEmpty())
            octets.replace("MESSAGE\r\n\r\n/MESSAGE\r\n", "");
        dossier.write(QStringLiteral("monde_1.mzx"), octets);
        demarre(n, QStringLiteral("monde_1.mzx"), false);

        int finsPendantLeMessage = -1;
        Dialogues fin([&](QWidget* d) {
            finsPendantLeMessage = lancement.fins;
            clique(d, "FIN");
        });
        EXPECT_TRUE(pilote->avanceJusqua([&] { return lancement.fins > 0; }, 20));

        EXPECT_EQ(fin.fois, c.dialogues);
        if (c.dialogues) {
            EXPECT_EQ(fin.texte.trimmed(), QStringLiteral("Bravo, tu as fini !"));
            EXPECT_EQ(finsPendantLeMessage, 0);
        }
        EXPECT_EQ(lancement.fins, 1);
        // The close handler does not run: the view stays enabled.
        EXPECT_TRUE(form->GLS1->isEnabled());
        EXPECT_EQ(form->etat.numero_monde, 2);
        // The level stays as it was until the program ends.
        EXPECT_GT(form->etat.nbcloisons, 0);
        pilote->avance(3);
        EXPECT_EQ(lancement.fins, 1);
        EXPECT_EQ(fin.fois, c.dialogues);
        TearDown();
    }
}

// A chest of a blue key, in the room beyond the start room: one touch gives
// the key, sounds once and opens the lid; pushing on does nothing more.
TEST_F(Collisions, ChestWithoutQuestionOpensOnceAndGivesItsKey)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.salle(1, 0).genre = 3;
    demarre(n);
    ASSERT_EQ(form->etat.nbcoffres, 4);
    engine::SceneObject& couvercle = *form->etat.coffres[3];
    const QVector3D place = couvercle.position();
    const double tour = couvercle.turnAngle();
    auto* son = emetteur("coffre.wav");
    ASSERT_NE(son, nullptr);
    ASSERT_FALSE(son->playing());

    ASSERT_TRUE(pilote->avanceJusqua([&] { return son->playing(); }, 30));
    EXPECT_NEAR(x(), 13, 0.05);
    EXPECT_EQ(code(0), 3);
    EXPECT_EQ(code(1), -1);
    EXPECT_EQ(salle(1).genre, -1);
    const bool leve = couvercle.position() != place;
    const bool pivote = couvercle.turnAngle() != tour;
    EXPECT_NE(leve, pivote);

    // Emptied: nothing more, not even the sound (silenced here to hear a
    // second one), whether he pushes on or steps back and comes again.
    son->setPlaying(false);
    const QVector3D apres = couvercle.position();
    const double tourApres = couvercle.turnAngle();
    pilote->avance(3);
    recule(2);
    pilote->avance(3);
    EXPECT_NEAR(x(), 13, 0.05);
    EXPECT_FALSE(son->playing());
    EXPECT_EQ(couvercle.position(), apres);
    EXPECT_EQ(couvercle.turnAngle(), tourApres);
    EXPECT_EQ(code(1), -1);
}

// A full inventory keeps the key in the chest: every touch sounds and moves
// the lid. The player frees a slot by using his blue key on the door south of
// the chest's room, comes back, and the next touch hands the key over.
TEST_F(Collisions, ChestOfAFullInventoryGivesItsKeyLater)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.cloisons[{0, 1, 1}] = 5;
    n.salle(1, 0).genre = 4;
    demarre(n);
    for (int i = 0; i < 16; ++i)
        donne(i, i == 7 ? 3 : 1);
    auto* son = emetteur("coffre.wav");
    engine::SceneObject& couvercle = *form->etat.coffres[3];
    const QVector3D place = couvercle.position();
    const double tour = couvercle.turnAngle();

    ASSERT_TRUE(pilote->avanceJusqua([&] { return son->playing(); }, 30));
    EXPECT_EQ(salle(1).genre, 4);
    EXPECT_TRUE(couvercle.position() != place || couvercle.turnAngle() != tour);
    son->setPlaying(false);

    pilote->tourneVers(180);
    EXPECT_FALSE(pilote->avanceVers(15));
    EXPECT_TRUE(cloison({0, 1, 1}).ouvrant);
    EXPECT_EQ(code(7), -1);

    // Back to the row of the chest's centre, facing it again.
    EXPECT_TRUE(pilote->tientJusqua(Qt::Key_Down, [&] { return z() <= 5.2f; }, 20));
    pilote->tourneVers(270);
    ASSERT_TRUE(pilote->avanceJusqua([&] { return son->playing(); }, 10));
    EXPECT_EQ(code(7), 4);
    EXPECT_EQ(salle(1).genre, -1);
}

// Each opening is a tilt or a swivel, half the time each, and moves on from
// where the lid is. A chest of a full inventory opens at every touch: the
// player stands against it and pushes on, one touch a tick.
TEST_F(Collisions, LidTiltsOrSwivelsFromWhereItIs)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.salle(1, 0).genre = 1;
    demarre(n);
    for (int i = 0; i < 16; ++i)
        donne(i, 2);
    auto* son = emetteur("coffre.wav");
    engine::SceneObject& couvercle = *form->etat.coffres[3];
    ASSERT_TRUE(pilote->avanceJusqua([&] { return son->playing(); }, 30));

    int bascules = 0, pivots = 0;
    pilote->appuie(Qt::Key_Up);
    for (int i = 0; i < 40; ++i) {
        const QVector3D p = couvercle.position();
        const double tour = couvercle.turnAngle();
        son->setPlaying(false);
        pilote->tique();
        EXPECT_TRUE(son->playing());
        if (couvercle.position() != p) {
            ++bascules;
            EXPECT_NEAR(couvercle.position().x(), p.x() + 0.2f, 1e-4);
            EXPECT_NEAR(couvercle.position().y(), p.y() + 0.45f, 1e-4);
            EXPECT_FLOAT_EQ(couvercle.position().z(), p.z());
            EXPECT_DOUBLE_EQ(couvercle.rollAngle(), -30);
            EXPECT_DOUBLE_EQ(couvercle.turnAngle(), tour);
        } else {
            ++pivots;
            EXPECT_DOUBLE_EQ(couvercle.turnAngle(), tour + 45);
        }
    }
    pilote->relache(Qt::Key_Up);
    EXPECT_GT(bascules, 5);
    EXPECT_GT(pivots, 5);
}

// A chest guarded by a question: kept shut by a wrong answer or "PASSER" and
// not asked again in the same visit; backing out of the room and walking in
// again lets it be asked again; a right answer opens it for good.
TEST_F(Collisions, ChestWithQuestionOpensOnARightAnswerOnly)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    auto& s = n.salle(1, 0);
    s.genre = 3;
    s.question = "Combien font 2 + 2 ?";
    s.reponses = {"4", "5", "", "", ""};
    s.bonnes = "10000";
    s.image = "photo.bmp";
    s.media = "film.avi";
    QImage(4, 4, QImage::Format_RGB32).save(QStringLiteral("photo.bmp"));
    demarre(n);

    const struct Cas {
        const char* nom;
        const char* coches;
        const char* bouton;
    } mauvais[] = {{"wrong ticks", "01000", "VALIDER"}, {"pass", "10000", "PASSER"}};
    for (const Cas& c : mauvais) {
        SCOPED_TRACE(c.nom);
        {
            Dialogues vu([&](QWidget*) {
                for (std::size_t k = 0; k < 5; ++k)
                    question->Casesreponses[k]->setChecked(c.coches[k] == '1');
                clique(question.get(), c.bouton);
            });
            EXPECT_TRUE(pilote->avanceJusqua([&] { return vu.fois > 0; }, 30));
            EXPECT_EQ(vu.fois, 1);
        }
        EXPECT_EQ(form->etat.case_courante, 1);
        EXPECT_EQ(salle(1).genre, 3);
        EXPECT_EQ(code(0), -1);

        // Pushing on in the same visit asks nothing.
        {
            Dialogues encore([](QWidget* d) { clique(d, "PASSER"); });
            pilote->avance(3);
            recule(2);
            pilote->avance(3);
            EXPECT_EQ(encore.fois, 0);
        }

        // Out of the room and in again: it may be asked once more.
        ASSERT_TRUE(reculeJusquA(0));
    }

    {
        Dialogues juste([&](QWidget*) {
            question->Casesreponses[0]->setChecked(true);
            clique(question.get(), "VALIDER");
        });
        EXPECT_TRUE(pilote->avanceJusqua([&] { return juste.fois > 0; }, 30));
        EXPECT_EQ(juste.fois, 1);
    }
    EXPECT_EQ(code(0), 3);
    EXPECT_EQ(code(1), 10);
    EXPECT_EQ(form->etat.Inventaire[1].fichier, QByteArray("photo.bmp"));
    EXPECT_EQ(code(2), 11);
    EXPECT_EQ(salle(1).genre, -1);
    EXPECT_TRUE(salle(1).question.isEmpty());
    EXPECT_TRUE(salle(1).image.isEmpty());
    EXPECT_TRUE(salle(1).media.isEmpty());

    // Later touches, even on another visit, do nothing.
    ASSERT_TRUE(reculeJusquA(0));
    Dialogues apres([](QWidget* d) { clique(d, "PASSER"); });
    EXPECT_FALSE(pilote->avanceVers(15));
    pilote->avance(3);
    EXPECT_EQ(form->etat.case_courante, 1);
    EXPECT_EQ(apres.fois, 0);
    EXPECT_EQ(code(3), -1);
}

// A question without answers is a message to read: its chest never opens,
// and it is shown again on every visit.
TEST_F(Collisions, InformationQuestionNeverOpensItsChest)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.salle(1, 0).genre = 9;
    n.salle(1, 0).question = "Regarde bien les murs.";
    demarre(n);
    for (int visite = 0; visite < 2; ++visite) {
        SCOPED_TRACE(visite);
        {
            Dialogues vu([](QWidget* d) { clique(d, "FERMER"); });
            EXPECT_TRUE(pilote->avanceJusqua([&] { return vu.fois > 0; }, 30));
            pilote->avance(3);
            EXPECT_EQ(vu.fois, 1);
        }
        EXPECT_EQ(salle(1).genre, 9);
        EXPECT_EQ(code(0), -1);
        EXPECT_FALSE(salle(1).question.isEmpty());
        ASSERT_TRUE(reculeJusquA(0));
    }
}

// Teleporters in record order A (3, 0), B (5, 5), C (8, 8); the start room
// (1, 0) opens east onto A's room, and west onto room (0, 0), which holds
// the map's chest when asked.
Niveau teleporteurs(bool carte)
{
    Niveau n;
    n.sons = {"", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"};
    n.salle(1, 0).genre = 8;
    n.salle(0, 0).genre = carte ? 9 : 0;
    for (int c = 1; c <= 3; ++c)
        n.cloisons[{1, c, 0}] = 0;
    n.salle(3, 0).genre = 7;
    n.salle(5, 5).genre = 7;
    n.salle(8, 8).genre = 7;
    return n;
}

// Each teleporter lands the player at the last other one, 2 units short of
// its sphere on both axes, keeping the height and the heading.
TEST_F(Collisions, TeleportLandsAtTheLastOtherTeleporter)
{
    demarre(teleporteurs(false));
    ASSERT_EQ(form->etat.nbspheres, 3);

    // A -> C.
    ASSERT_TRUE(pilote->avanceJusqua([&] { return form->etat.case_courante == 88; }, 60));
    EXPECT_EQ(form->ACT->position(), QVector3D(83, 4, 83));
    EXPECT_EQ(form->cam->position(), form->ACT->position());
    EXPECT_DOUBLE_EQ(form->ACT->turnAngle(), 270);
    EXPECT_TRUE(emetteur("tele.wav")->playing());

    // Landing does not touch the destination sphere; walking into it does:
    // C -> B, and B -> C, facing the spheres corner-wise.
    pilote->tourneVers(225);
    ASSERT_TRUE(pilote->avanceJusqua([&] { return form->etat.case_courante == 55; }, 10));
    EXPECT_EQ(form->ACT->position(), QVector3D(53, 4, 53));
    EXPECT_EQ(form->cam->position(), form->ACT->position());
    EXPECT_DOUBLE_EQ(form->ACT->turnAngle(), 225);

    ASSERT_TRUE(pilote->avanceJusqua([&] { return form->etat.case_courante == 88; }, 10));
    EXPECT_EQ(form->ACT->position(), QVector3D(83, 4, 83));
    EXPECT_EQ(form->cam->position(), form->ACT->position());
    EXPECT_DOUBLE_EQ(form->ACT->turnAngle(), 225);
}

// With the map on (picked from its chest and clicked in the inventory),
// touching A reveals B's and C's cells on the way, the pawn ending on C.
TEST_F(Collisions, TeleportWithTheMapRevealsEveryOtherTeleporter)
{
    demarre(teleporteurs(true));
    const QImage parchemin = form->plan->pixmap().toImage();
    // He backs into the chest west of him, then clicks the map in his bag.
    ASSERT_TRUE(pilote->tientJusqua(Qt::Key_Down, [&] { return code(0) == 9; }, 30));
    QTest::mouseClick(form->etat.Inventaire[0].image, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(form->etat.carte_active);

    ASSERT_TRUE(pilote->avanceJusqua([&] { return form->etat.case_courante == 88; }, 80));
    const QImage visible = form->plan->pixmap().toImage();
    const QImage cachee = form->MemoPlan->pixmap().toImage();
    auto zone = [](int cellule) {
        return QRect(20 * (cellule % 10) + 20, 20 * (cellule / 10) + 20, 21, 21);
    };
    // The cells walked through, and both other teleporters.
    for (const int cellule : {0, 1, 2, 3, 55, 88}) {
        SCOPED_TRACE(cellule);
        EXPECT_EQ(visible.copy(zone(cellule)), cachee.copy(zone(cellule)));
    }
    for (const int cellule : {55, 88})
        EXPECT_NE(visible.copy(zone(cellule)), parchemin.copy(zone(cellule))) << cellule;
    // A cell far from all of them stays hidden.
    const QRect loin = zone(9).adjusted(1, 1, -1, -1);
    EXPECT_EQ(visible.copy(loin), parchemin.copy(loin));
    EXPECT_EQ(form->Pion->pos(), form->plan->pos() + zone(88).topLeft() + QPoint(5, 5));

    // The next tick finds him where the teleport recorded him.
    pilote->tique();
    EXPECT_EQ(form->Pion->pos(), form->plan->pos() + zone(88).topLeft() + QPoint(5, 5));
}

// A player who holds the up arrow through a teleporter lands 2 units short of
// the other sphere on both axes and walks on past it, grazing it: that walk
// does not send him back. A new walk into the sphere does.
TEST_F(Collisions, WalkThroughATeleporterGoesOnPastTheLandingSphere)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.cloisons[{1, 2, 0}] = 0;
    n.salle(2, 0).genre = 7;
    n.salle(5, 5).genre = 7;
    demarre(n);

    // Along +X into the sphere of (2, 0), on across room (5, 5) to its wall.
    pilote->appuie(Qt::Key_Up);
    pilote->tique(60);
    pilote->relache(Qt::Key_Up);
    EXPECT_EQ(form->etat.case_courante, 55);
    EXPECT_NEAR(z(), 53, 1e-4);
    EXPECT_GT(x(), 57);

    // Round the sphere and into it from the east.
    pilote->tourneVers(180);
    EXPECT_TRUE(pilote->avanceVers(55));
    pilote->tourneVers(90);
    EXPECT_TRUE(pilote->avanceJusqua([&] { return form->etat.case_courante == 2; }, 10));
    EXPECT_EQ(form->ACT->position(), QVector3D(23, 4, 3));
}

TEST_F(Collisions, SingleTeleporterOnlyPlaysItsSound)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.salle(1, 0).genre = 7;
    demarre(n);
    auto* son = emetteur("tele.wav");
    ASSERT_NE(son, nullptr);

    ASSERT_TRUE(pilote->avanceJusqua([&] { return son->playing(); }, 30));
    pilote->avance(3);
    // Stopped against the sphere, in the room the walk took him to.
    EXPECT_NEAR(x(), 13, 0.05);
    EXPECT_FLOAT_EQ(z(), 5);
    EXPECT_EQ(form->etat.case_courante, 1);
    EXPECT_DOUBLE_EQ(form->ACT->turnAngle(), 270);
}

// Tags outside every rule, and tags whose record does not exist, do nothing.
// No level file makes such objects: one is put in the player's way and given
// each tag in turn, and he walks into it.
TEST_F(Collisions, TagsOfNoRuleDoNothing)
{
    Niveau n = niveau();
    n.salle(2, 2).genre = 3;
    demarre(n);
    engine::SceneObject& objet = form->GLS.add<engine::Cube>();
    objet.setPosition(QVector3D(8, 4, 5));
    engine::staticCollider(objet, form->DCE);
    for (const int tag : {-1, -1000, 999, 1999, 2999, 3000, 5000}) {
        SCOPED_TRACE(tag);
        objet.setTag(tag);
        objet.setTagFloat(-3);
        EXPECT_FALSE(pilote->avanceVers(9));
        EXPECT_NEAR(x(), 6, 0.05);
        recule(1);
        // The collision engine always names the body first; the other order
        // cannot come from a walk and is given by hand.
        form->DCECollision(objet, *form->ACT);
    }
    EXPECT_EQ(form->etat.numero_monde, 1);
    EXPECT_EQ(code(0), -1);
    EXPECT_EQ(salle(22).genre, 3);
    EXPECT_FLOAT_EQ(z(), 5);
    EXPECT_EQ(form->etat.case_courante, 0);
    EXPECT_EQ(portesEnMouvement(), 0);
    objet.deleteBehaviours();
    delete &objet;
}

// A next level that cannot be read: the error goes up through the move and
// the tick to the cadencer, which shows it in the error box and stops for the
// rest of the run. The pilot keeps the cadencer off; it is switched on for
// the last steps, raised through the cadencer's own progress path, so that
// its stopping shows.
TEST_F(Collisions, FailureReadingTheNextLevelStopsTheCadencer)
{
    Niveau deux = niveau();
    deux.textures[0] = "absent.bmp";
    dossier.write(QStringLiteral("monde_2.mzx"), deux.octets());
    Niveau un = niveau();
    un.cloisons[devant] = 9;
    demarre(un);
    ASSERT_TRUE(pilote->avanceJusqua([&] { return x() >= 7.5f; }, 20));

    Dialogues erreur([](QWidget* d) { clique(d, "OK"); });
    pilote->appuie(Qt::Key_Up);
    form->CAD.setEnabled(true);
    for (int i = 0; i < 5 && form->etat.numero_monde == 1; ++i)
        form->CAD.progress(0.02);
    pilote->relache(Qt::Key_Up);
    EXPECT_EQ(erreur.fois, 1);
    EXPECT_TRUE(erreur.texte.contains(QStringLiteral("absent.bmp")));
    EXPECT_FALSE(form->CAD.enabled());
    EXPECT_EQ(form->etat.numero_monde, 2);
    // Its own timer raises nothing more.
    const quint64 evenements = form->CAD.eventsRaised();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->CAD.eventsRaised(), evenements);
}

} // namespace
