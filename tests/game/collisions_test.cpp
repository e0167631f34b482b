#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

#include "engine/collider.h"
#include "engine/soundemitter.h"
#include "formulaire.h"
#include "game/fmessage.h"
#include "game/fmission.h"
#include "game/fquestion.h"
#include "game/inventaire.h"
#include "level/cp1252.h"
#include "niveau.h"
#include "pilote.h"
#include "support/modal.h"
#include "support/workdir.h"

using testgame::Niveau;

namespace {

// Vertical partition between rooms (0, 0) and (1, 0): what the player meets
// first when walking forward from the start room (0, 0).
const std::array<int, 3> devant{1, 1, 0};

// A game started on a level of the current folder with its question, mission
// and end dialogs, as main() makes them.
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
    }

    // The player has walked into room (1, 0), where the tick has recorded
    // him, and stands before its chest's centre.
    void devantLeCoffre()
    {
        form->ACT->setPosition(QVector3D(11, 4, 5));
        form->etat.case_courante = 1;
    }
    // He leaves the cell and comes back: the tick lets the question be put again.
    void revient()
    {
        form->ACT->setPosition(QVector3D(5, 4, 5));
        form->etat.case_courante = 0;
        salle(1).posee = false;
        devantLeCoffre();
    }

    // The player walks `distance` units from where he stands, in one move of
    // the collision engine, which reports what he touched.
    void pousse(const QVector3D& direction, float distance = 6)
    {
        form->collisionACT->move(form->ACT->position() + direction.normalized() * distance);
    }
    void avance(float distance = 6) { pousse(QVector3D(1, 0, 0), distance); }

    game::Tcloison& cloison(const std::array<int, 3>& ou)
    {
        for (int i = 0; i < form->etat.nbcloisons; ++i) {
            game::Tcloison& c = *form->etat.cloisons[std::size_t(i)];
            if (c.sens == ou[0] && c.colonne == ou[1] && c.ligne == ou[2])
                return c;
        }
        throw std::runtime_error("no such partition");
    }

    game::Tsalle& salle(int i) { return form->etat.salles[std::size_t(i)]; }
    int code(int slot) const { return form->etat.Inventaire[std::size_t(slot)].code; }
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

    // The next modal dialog, if one opens: its class and text are recorded,
    // then `action` closes it.
    struct Vu {
        int fois = 0;
        QString texte;
    };
    void surDialogue(Vu& vu, std::function<void(QWidget*)> action, int attente = 1500)
    {
        testsupport::onNextModal([&vu, action](QWidget* d) {
            ++vu.fois;
            if (auto* m = qobject_cast<game::TFmessage*>(d))
                vu.texte = m->Memo1->toPlainText();
            else if (auto* m = qobject_cast<game::TFmission*>(d))
                vu.texte = m->Label1->text();
            else if (auto* b = qobject_cast<QMessageBox*>(d))
                vu.texte = b->text();
            action(d);
        }, attente);
    }
    static void clique(QWidget* d, const char* bouton)
    {
        testsupport::clickButton(d, QString::fromUtf8(bouton));
    }

    testsupport::WorkDir dossier;
    testgame::Lancement lancement;
    std::unique_ptr<game::TForm1> form;
    std::unique_ptr<game::TFquestion> question;
};

TEST_F(Collisions, HiddenDoorOpensOnceWhateverTheContactsThatFollow)
{
    Niveau n = niveau();
    n.cloisons[devant] = 2;
    demarre(n);
    game::Tcloison& porte = cloison(devant);

    avance();
    EXPECT_TRUE(porte.ouvrant);
    EXPECT_EQ(form->etat.portes[0], &porte);
    ASSERT_NE(emetteur("pas.wav"), nullptr);
    const auto* son = engine::findSoundEmitter(*porte.cubes[0], QStringLiteral("porte.wav"));
    ASSERT_NE(son, nullptr);
    EXPECT_TRUE(son->playing());

    // Touched again while it slides: still one door in motion.
    avance(0.5);
    pousse(QVector3D(1, 0, 0.3f), 0.5);
    EXPECT_EQ(portesEnMouvement(), 1);

    // Closing again (open, no longer opening): a touch leaves it closing.
    porte.ouvrant = false;
    porte.ouverte = true;
    avance(0.5);
    EXPECT_FALSE(porte.ouvrant);
    EXPECT_TRUE(porte.ouverte);
    EXPECT_EQ(portesEnMouvement(), 1);
}

// A blue door (kind 5) takes one blue key (code 3), the first in slot order,
// and only when the player holds one.
TEST_F(Collisions, LockedDoorTakesOneKeyOfItsColour)
{
    const struct Cas {
        const char* nom;
        std::array<int, 16> inventaire;
        bool ouvre;
        std::array<int, 16> reste;
    } cas[] = {
        {"two blue keys", {4, -1, 3, -1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, true,
         {4, -1, -1, -1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"no blue key", {4, 1, 2, 5, 6, 9, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1}, false,
         {4, 1, 2, 5, 6, 9, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"empty inventory", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Niveau n = niveau();
        n.cloisons[devant] = 5;
        demarre(n);
        for (int i = 0; i < 16; ++i)
            donne(i, c.inventaire[std::size_t(i)]);
        game::Tcloison& porte = cloison(devant);

        avance();
        // Pushing on while it slides takes no further key.
        avance(0.5);
        pousse(QVector3D(1, 0, -0.3f), 0.5);

        EXPECT_EQ(porte.ouvrant, c.ouvre);
        EXPECT_EQ(portesEnMouvement(), c.ouvre ? 1 : 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(code(i), c.reste[std::size_t(i)]) << "slot " << i;
        TearDown();
    }
}

TEST_F(Collisions, WallsAndGratesDoNothing)
{
    for (const int genre : {0, 1, 10, 11, -3}) {
        SCOPED_TRACE(genre);
        Niveau n = niveau();
        n.cloisons[devant] = genre;
        demarre(n);
        donne(0, 3);
        avance();
        EXPECT_EQ(portesEnMouvement(), 0);
        EXPECT_EQ(form->etat.numero_monde, 1);
        EXPECT_EQ(code(0), 3);
        TearDown();
    }
}

// The exit of the first level, monde_2.mzx beside it: walking stops, the new
// level replaces the old one with its mission, the inventory stays. The move
// touches two cubes of the exit; the second contact belongs to the cleared
// level and must not count as a second exit.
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
    donne(0, 3);
    donne(1, 9);
    form->etat.Inventaire[2].code = 10;
    form->etat.Inventaire[2].fichier = "photo.jpg";
    form->etat.marche = true;
    form->etat.rotation = true;
    auto* pas = emetteur("pas.wav");
    ASSERT_NE(pas, nullptr);
    pas->setPlaying(true);

    Vu mission;
    surDialogue(mission, [](QWidget* d) { clique(d, "COMMENCER"); });
    avance();

    EXPECT_EQ(mission.fois, 1);
    EXPECT_EQ(mission.texte, QStringLiteral("Le deuxième"));
    EXPECT_EQ(form->etat.numero_monde, 2);
    EXPECT_EQ(form->etat.titre_monde, torvane::toCp1252(QStringLiteral("Le deuxième")));
    EXPECT_FALSE(form->etat.marche);
    EXPECT_TRUE(form->etat.rotation);
    EXPECT_EQ(form->ACT->position(), QVector3D(35, 4, 45));
    EXPECT_EQ(form->etat.case_courante, 43);
    // The new level's emitter, not the cleared one's, which is gone.
    ASSERT_NE(emetteur("pas.wav"), nullptr);
    EXPECT_FALSE(emetteur("pas.wav")->playing());
    EXPECT_EQ(code(0), 3);
    EXPECT_EQ(code(1), 9);
    EXPECT_EQ(code(2), 10);
    EXPECT_EQ(form->etat.Inventaire[2].fichier, QByteArray("photo.jpg"));
    EXPECT_EQ(lancement.fins, 0);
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

    Vu mission;
    surDialogue(mission, [](QWidget* d) { clique(d, "COMMENCER"); });
    avance();
    EXPECT_EQ(mission.texte, QStringLiteral("Deux"));
    EXPECT_EQ(form->etat.titre_monde, QByteArray("Deux"));
    EXPECT_EQ(form->etat.numero_monde, 2);
}

// No next file: the end message when there is one, then the terminate
// request (recorded here, not a real exit); no second end for the other cube of
// the exit touched in the same move.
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

        Vu fin;
        int finsPendantLeMessage = -1;
        surDialogue(fin, [&](QWidget* d) {
            finsPendantLeMessage = lancement.fins;
            clique(d, "FIN");
        }, 500);
        avance();
        if (c.dialogues == 0)
            QTest::qWait(600);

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
        avance(0.5);
        EXPECT_EQ(lancement.fins, 1);
        TearDown();
    }
}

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

    avance(10);
    EXPECT_EQ(code(0), 3);
    EXPECT_EQ(code(1), -1);
    EXPECT_EQ(salle(1).genre, -1);
    EXPECT_TRUE(son->playing());
    const bool leve = couvercle.position() != place;
    const bool pivote = couvercle.turnAngle() != tour;
    EXPECT_NE(leve, pivote);

    // Emptied: nothing more, not even the sound.
    son->setPlaying(false);
    const QVector3D apres = couvercle.position();
    const double tourApres = couvercle.turnAngle();
    avance(1);
    pousse(QVector3D(1, 0, 0.5f), 1);
    EXPECT_FALSE(son->playing());
    EXPECT_EQ(couvercle.position(), apres);
    EXPECT_EQ(couvercle.turnAngle(), tourApres);
    EXPECT_EQ(code(1), -1);
}

// A full inventory keeps the key in the chest: a later touch, once a slot is
// free, hands it over; every touch sounds and moves the lid.
TEST_F(Collisions, ChestOfAFullInventoryGivesItsKeyLater)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.salle(1, 0).genre = 4;
    demarre(n);
    for (int i = 0; i < 16; ++i)
        donne(i, 1);
    auto* son = emetteur("coffre.wav");
    engine::SceneObject& couvercle = *form->etat.coffres[3];
    const QVector3D place = couvercle.position();
    const double tour = couvercle.turnAngle();

    avance(10);
    EXPECT_EQ(salle(1).genre, 4);
    EXPECT_TRUE(son->playing());
    EXPECT_TRUE(couvercle.position() != place || couvercle.turnAngle() != tour);

    game::Videcase(form->etat, 7);
    avance(1);
    EXPECT_EQ(code(7), 4);
    EXPECT_EQ(salle(1).genre, -1);
}

// Each opening is a tilt or a swivel, half the time each, and moves on from
// where the lid is.
TEST_F(Collisions, LidTiltsOrSwivelsFromWhereItIs)
{
    Niveau n = niveau();
    n.salle(2, 2).genre = 1;
    demarre(n);
    engine::SceneObject& couvercle = *form->etat.coffres[3];
    int bascules = 0, pivots = 0;
    for (int i = 0; i < 40; ++i) {
        const QVector3D p = couvercle.position();
        const double tour = couvercle.turnAngle();
        form->Ouvrecoffre(0);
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
    EXPECT_GT(bascules, 5);
    EXPECT_GT(pivots, 5);
}

// A chest guarded by a question: kept shut by a wrong answer or "PASSER" and
// not asked again in the same visit; a right answer opens it for good.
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
    demarre(n);
    QImage(4, 4, QImage::Format_RGB32).save(QStringLiteral("photo.bmp"));
    devantLeCoffre();

    const struct Cas {
        const char* nom;
        const char* coches;
        const char* bouton;
    } mauvais[] = {{"wrong ticks", "01000", "VALIDER"}, {"pass", "10000", "PASSER"}};
    for (const Cas& c : mauvais) {
        SCOPED_TRACE(c.nom);
        Vu vu;
        surDialogue(vu, [&](QWidget*) {
            for (std::size_t k = 0; k < 5; ++k)
                question->Casesreponses[k]->setChecked(c.coches[k] == '1');
            clique(question.get(), c.bouton);
        });
        avance(3);
        EXPECT_EQ(vu.fois, 1);
        EXPECT_EQ(salle(1).genre, 3);
        EXPECT_EQ(code(0), -1);

        // Pushing on in the same visit asks nothing.
        Vu encore;
        surDialogue(encore, [](QWidget* d) { clique(d, "PASSER"); }, 300);
        avance(0.5);
        QTest::qWait(350);
        EXPECT_EQ(encore.fois, 0);

        // Leaving the cell and coming back lets it be asked again.
        revient();
    }

    Vu juste;
    surDialogue(juste, [&](QWidget*) {
        question->Casesreponses[0]->setChecked(true);
        clique(question.get(), "VALIDER");
    });
    avance(3);
    EXPECT_EQ(juste.fois, 1);
    EXPECT_EQ(code(0), 3);
    EXPECT_EQ(code(1), 10);
    EXPECT_EQ(form->etat.Inventaire[1].fichier, QByteArray("photo.bmp"));
    EXPECT_EQ(code(2), 11);
    EXPECT_EQ(salle(1).genre, -1);
    EXPECT_TRUE(salle(1).question.isEmpty());
    EXPECT_TRUE(salle(1).image.isEmpty());
    EXPECT_TRUE(salle(1).media.isEmpty());

    // Later touches, even on another visit, do nothing.
    revient();
    Vu apres;
    surDialogue(apres, [](QWidget* d) { clique(d, "PASSER"); }, 300);
    avance(3);
    QTest::qWait(350);
    EXPECT_EQ(apres.fois, 0);
    EXPECT_EQ(code(3), -1);
}

// A question without answers is a message to read: its chest never opens.
TEST_F(Collisions, InformationQuestionNeverOpensItsChest)
{
    Niveau n = niveau();
    n.cloisons[devant] = 0;
    n.salle(1, 0).genre = 9;
    n.salle(1, 0).question = "Regarde bien les murs.";
    demarre(n);
    devantLeCoffre();
    for (int visite = 0; visite < 2; ++visite) {
        SCOPED_TRACE(visite);
        Vu vu;
        surDialogue(vu, [](QWidget* d) { clique(d, "FERMER"); });
        avance(3);
        EXPECT_EQ(vu.fois, 1);
        EXPECT_EQ(salle(1).genre, 9);
        EXPECT_EQ(code(0), -1);
        EXPECT_FALSE(salle(1).question.isEmpty());
        revient();
    }
}

// Teleporters in record order A (3, 0), B (5, 5), C (8, 8): each lands at
// the last other one, 2 units short of its sphere on both axes, keeping the
// height and the heading.
TEST_F(Collisions, TeleportLandsAtTheLastOtherTeleporter)
{
    Niveau n = niveau();
    for (int c = 1; c <= 3; ++c)
        n.cloisons[{1, c, 0}] = 0;
    n.salle(3, 0).genre = 7;
    n.salle(5, 5).genre = 7;
    n.salle(8, 8).genre = 7;
    demarre(n);
    ASSERT_EQ(form->etat.nbspheres, 3);
    const double cap = form->ACT->turnAngle();

    avance(30);
    EXPECT_EQ(form->ACT->position(), QVector3D(83, 4, 83));
    EXPECT_EQ(form->cam->position(), form->ACT->position());
    EXPECT_EQ(form->etat.case_courante, 88);
    EXPECT_DOUBLE_EQ(form->ACT->turnAngle(), cap);

    // Landing does not touch the destination sphere; walking into it does.
    pousse(QVector3D(1, 0, 1), 2);
    EXPECT_EQ(form->ACT->position(), QVector3D(53, 4, 53));
    EXPECT_EQ(form->etat.case_courante, 55);

    pousse(QVector3D(1, 0, 1), 2);
    EXPECT_EQ(form->ACT->position(), QVector3D(83, 4, 83));
    EXPECT_EQ(form->etat.case_courante, 88);
}

// With the map on, touching A reveals B's and C's cells on the way, the pawn
// ending on C.
TEST_F(Collisions, TeleportWithTheMapRevealsEveryOtherTeleporter)
{
    Niveau n = niveau();
    for (int c = 1; c <= 3; ++c)
        n.cloisons[{1, c, 0}] = 0;
    n.salle(3, 0).genre = 7;
    n.salle(5, 5).genre = 7;
    n.salle(8, 8).genre = 7;
    demarre(n);
    form->etat.carte_active = true;
    const QImage parchemin = form->plan->pixmap().toImage();

    avance(30);
    const QImage visible = form->plan->pixmap().toImage();
    const QImage cachee = form->MemoPlan->pixmap().toImage();
    auto zone = [](int cellule) {
        return QRect(20 * (cellule % 10) + 20, 20 * (cellule / 10) + 20, 21, 21);
    };
    for (const int cellule : {55, 88}) {
        SCOPED_TRACE(cellule);
        EXPECT_EQ(visible.copy(zone(cellule)), cachee.copy(zone(cellule)));
        EXPECT_NE(visible.copy(zone(cellule)), parchemin.copy(zone(cellule)));
    }
    // A's own cell is the walk's affair, not the teleport's.
    EXPECT_EQ(visible.copy(zone(3)), parchemin.copy(zone(3)));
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
    testgame::Pilote pilote(*form);

    // Along +X into the sphere of (2, 0), on across room (5, 5) to its wall.
    pilote.appuie(Qt::Key_Up);
    pilote.tique(60);
    pilote.relache(Qt::Key_Up);
    EXPECT_EQ(form->etat.case_courante, 55);
    EXPECT_NEAR(form->ACT->position().z(), 53, 1e-4);
    EXPECT_GT(form->ACT->position().x(), 57);

    // Round the sphere and into it from the east.
    pilote.tourneVers(180);
    EXPECT_TRUE(pilote.avanceVers(55));
    pilote.tourneVers(90);
    EXPECT_TRUE(pilote.avanceJusqua([&] { return form->etat.case_courante == 2; }, 10));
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

    avance(10);
    EXPECT_TRUE(son->playing());
    // Stopped against the sphere, in the start cell still.
    EXPECT_NEAR(form->ACT->position().x(), 13, 0.01);
    EXPECT_EQ(form->etat.case_courante, 0);
}

// Tags outside every rule, and tags whose record does not exist, do nothing.
TEST_F(Collisions, TagsOfNoRuleDoNothing)
{
    Niveau n = niveau();
    n.salle(2, 2).genre = 3;
    demarre(n);
    engine::SceneObject& objet = form->GLS.add<engine::Cube>();
    for (const int tag : {-1, -1000, 999, 1999, 2999, 3000, 5000}) {
        SCOPED_TRACE(tag);
        objet.setTag(tag);
        objet.setTagFloat(-3);
        form->DCECollision(*form->ACT, objet);
        form->DCECollision(objet, *form->ACT);
    }
    EXPECT_EQ(form->etat.numero_monde, 1);
    EXPECT_EQ(code(0), -1);
    EXPECT_EQ(salle(22).genre, 3);
    EXPECT_EQ(form->ACT->position(), QVector3D(5, 4, 5));
    EXPECT_EQ(portesEnMouvement(), 0);
    delete &objet;
}

// A next level that cannot be read: the error goes up through the move and
// the tick to the cadencer, which shows it and stops for the rest of the run.
TEST_F(Collisions, FailureReadingTheNextLevelStopsTheCadencer)
{
    Niveau deux = niveau();
    deux.textures[0] = "absent.bmp";
    dossier.write(QStringLiteral("monde_2.mzx"), deux.octets());
    Niveau un = niveau();
    un.cloisons[devant] = 9;
    demarre(un);
    form->CAD.setEnabled(true);
    form->CAD.setOnProgress([this](double, double) { avance(); });

    Vu erreur;
    surDialogue(erreur, [](QWidget* d) { clique(d, "OK"); });
    form->CAD.progress(0.02);
    EXPECT_EQ(erreur.fois, 1);
    EXPECT_TRUE(erreur.texte.contains(QStringLiteral("absent.bmp")));
    EXPECT_FALSE(form->CAD.enabled());
    EXPECT_EQ(form->etat.numero_monde, 2);
}

} // namespace
