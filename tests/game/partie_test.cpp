#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "formulaire.h"
#include "game/fmedia.h"
#include "game/fmessage.h"
#include "game/fmission.h"
#include "game/fquestion.h"
#include "game/inventaire.h"
#include "pilote.h"
#include "support/modal.h"
#include "support/workdir.h"
#include "widgets/gradientbutton.h"
#include "widgets/mediaplayer.h"

// The whole demo chain played as a child plays it: arrow keys on the real
// window, each dialog answered by its own buttons, from the first mission to
// the end message.

namespace {

// Item codes of the inventory.
constexpr int cleNoire = 1, cleBlanche = 2, cleBleue = 3, cleRouge = 4, cleVerte = 5,
              cleJaune = 6, carte = game::objetCarte, photo = game::objetPhoto,
              enregistrement = game::objetEnregistrement;

enum class Geste {
    Cap,       // turn to the heading `valeur`
    Vers,      // walk along the view to the coordinate `valeur`, nothing in the way
    Contre,    // walk toward `valeur` into something (a chest, a grate, the exit)
    Passe,     // walk through a door opening on the way to `valeur`
    Contourne, // around the chest of the room by its +Z side, back on the middle line facing +X
    Saute,     // walk into a teleporter until the body lands in cell `valeur`
    Clique,    // click the inventory item of code `valeur` (and file `texte`)
};

enum class Fenetre { Aucune, Mission, Question, Media, Message };

// One step of the route; a dialog it opens is answered as a player would.
struct Etape {
    Geste geste;
    double valeur = 0;
    Fenetre fenetre = Fenetre::Aucune;
    // The mission's title, the start of the question, the media file, the
    // end message.
    const char* texte = nullptr;
    // A question's boxes to tick ("11000") or answer to type; neither: an
    // information that only closes.
    const char* coches = nullptr;
    const char* tape = nullptr;
    // The item the step puts into the inventory, and the one it takes out.
    int gagne = 0;
    int perd = 0;
};

using G = Geste;
using F = Fenetre;

class Partie : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("Torvane"));
        const QDir demo(QStringLiteral(TORVANE_SOURCE_DIR "/demo"));
        for (const QString& nom : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(nom), dossier.file(nom))) << nom.toStdString();
        // As `make run`: no argument, monde_1.mzx found in the current folder.
        form = testgame::demarre({}, lancement);
        question = std::make_unique<game::TFquestion>(*form);
        game::FMedia = new game::TFMedia(*form);
        game::Fmission = new game::TFmission(*form);
        game::Fmessage = new game::TFmessage(*form);
        pilote = std::make_unique<testgame::Pilote>(*form);

        // A dialog no step waits for would hold the test for ever: it fails
        // the test and is closed.
        QObject::connect(&garde, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (mAttendu || w == nullptr || !w->isVisible())
                return;
            ADD_FAILURE() << "unexpected dialog " << w->metaObject()->className();
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(QDialog::Rejected);
        });
        garde.start(50);
    }

    void TearDown() override
    {
        garde.stop();
        if (form)
            form->hide();
        pilote.reset();
        question.reset();
        form.reset();
    }

    // The next dialog is the step's: checked, then answered.
    void attends(const Etape& e)
    {
        mAttendu = true;
        mVu = false;
        testsupport::onNextModal([this, e](QWidget* d) {
            reponds(e, d);
            mVu = true;
            mAttendu = false;
        }, 60000);
    }

    void reponds(const Etape& e, QWidget* d)
    {
        const QString texte = QString::fromUtf8(e.texte ? e.texte : "");
        switch (e.fenetre) {
        case F::Mission: {
            auto* m = qobject_cast<game::TFmission*>(d);
            ASSERT_NE(m, nullptr) << d->metaObject()->className();
            EXPECT_EQ(m->Label1->text(), texte);
            testsupport::clickButton(d, QStringLiteral("COMMENCER"));
            break;
        }
        case F::Question: {
            auto* q = qobject_cast<game::TFquestion*>(d);
            if (q == nullptr) {
                ADD_FAILURE() << d->metaObject()->className();
                static_cast<QDialog*>(d)->done(0);
                return;
            }
            EXPECT_TRUE(q->LQ->text().startsWith(texte)) << q->LQ->text().toStdString();
            if (e.coches) {
                EXPECT_FALSE(q->PCheck->isHidden());
                for (std::size_t i = 0; i < 5; ++i)
                    if (e.coches[i] == '1')
                        q->Casesreponses[i]->click();
                testsupport::clickButton(d, QStringLiteral("VALIDER"));
            } else if (e.tape) {
                EXPECT_FALSE(q->PR->isHidden());
                QTest::keyClicks(q->ER, QString::fromUtf8(e.tape));
                testsupport::clickButton(d, QStringLiteral("VALIDER"));
            } else {
                // Reading only: nothing to answer, the chest stays shut.
                EXPECT_TRUE(q->XiButton1->isHidden());
                EXPECT_FALSE(q->XiButton3->isHidden());
                testsupport::clickButton(d, QStringLiteral("FERMER"));
            }
            break;
        }
        case F::Media: {
            auto* v = qobject_cast<game::TFMedia*>(d);
            if (v == nullptr) {
                ADD_FAILURE() << d->metaObject()->className();
                static_cast<QDialog*>(d)->done(0);
                return;
            }
            if (texte.endsWith(QLatin1String(".jpg"))) {
                EXPECT_FALSE(v->IM->isHidden());
                EXPECT_EQ(v->IM->pixmap().size(), QSize(320, 240));
            } else {
                // The demo's recording and video really play before the
                // player closes them.
                EXPECT_FALSE(v->MP->isHidden());
                EXPECT_EQ(v->MP->URL(), texte);
                EXPECT_TRUE(QTest::qWaitFor(
                    [v] { return v->MP->playState() == widgets::MediaPlayer::Playing; }, 60000))
                    << texte.toStdString();
            }
            testsupport::clickButton(d, QStringLiteral("FERMER"));
            break;
        }
        case F::Message: {
            auto* m = qobject_cast<game::TFmessage*>(d);
            ASSERT_NE(m, nullptr) << d->metaObject()->className();
            EXPECT_EQ(m->Memo1->toPlainText().trimmed(), texte);
            testsupport::clickButton(d, QStringLiteral("FIN"));
            break;
        }
        case F::Aucune: break;
        }
    }

    // How many of each item the inventory holds.
    std::map<int, int> objets() const
    {
        std::map<int, int> n;
        for (const game::CaseInventaire& c : form->etat.Inventaire)
            if (c.code != game::caseVide)
                ++n[c.code];
        return n;
    }

    // Walks until something happens to the player (a dialog, an item, the
    // end) or he is stopped: the key is let go at once, as a child does when
    // a chest opens.
    void pousse()
    {
        const auto avant = objets();
        const int fins = lancement.fins;
        QVector3D ancienne = form->ACT->position();
        int immobile = 0;
        pilote->avanceJusqua([&] {
            const QVector3D p = form->ACT->position();
            immobile = (p - ancienne).length() < 1e-4f ? immobile + 1 : 0;
            ancienne = p;
            return mVu || objets() != avant || lancement.fins != fins || immobile >= 3;
        });
    }

    void contourne()
    {
        const QVector3D p = form->ACT->position();
        const float x = 10 * std::floor(p.x() / 10) + 5;
        const float z = 10 * std::floor(p.z() / 10) + 5;
        const struct {
            double cap;
            float vers;
        } tour[] = {{180, z + 2.5f}, {270, x + 2.5f}, {0, z}};
        for (const auto& t : tour) {
            pilote->tourneVers(t.cap);
            EXPECT_TRUE(pilote->avanceVers(t.vers)) << t.cap << " " << t.vers;
        }
        pilote->tourneVers(270);
    }

    void execute(const Etape& e)
    {
        switch (e.geste) {
        case G::Cap:
            pilote->tourneVers(e.valeur);
            break;
        case G::Vers:
            EXPECT_TRUE(pilote->avanceVers(float(e.valeur)));
            break;
        case G::Contre:
            pousse();
            break;
        case G::Passe: {
            const QVector3D d = form->ACT->direction();
            const bool surX = std::abs(d.x()) >= std::abs(d.z());
            // Forward is against the body's direction.
            const float sens = surX ? -d.x() : -d.z();
            const float but = float(e.valeur);
            EXPECT_TRUE(pilote->avanceJusqua([&] {
                const QVector3D p = form->ACT->position();
                return ((surX ? p.x() : p.z()) - but) * sens >= -0.2f;
            }));
            break;
        }
        case G::Contourne:
            contourne();
            break;
        case G::Saute: {
            const int cellule = int(e.valeur);
            const double cap = form->ACT->turnAngle();
            EXPECT_TRUE(pilote->avanceJusqua([&] { return form->etat.case_courante == cellule; },
                                             40));
            // Beside the sphere of the landing room, as the player walked.
            const QVector3D p = form->ACT->position();
            EXPECT_NEAR(p.x(), 10 * (cellule % 10) + 3, 1e-4);
            EXPECT_NEAR(p.z(), 10 * (cellule / 10) + 3, 1e-4);
            EXPECT_NEAR(p.y(), 4, 1e-4);
            EXPECT_DOUBLE_EQ(form->ACT->turnAngle(), cap);
            break;
        }
        case G::Clique: {
            const QByteArray fichier = e.texte ? QByteArray(e.texte) : QByteArray();
            for (const game::CaseInventaire& c : form->etat.Inventaire)
                if (c.code == int(e.valeur) && (fichier.isEmpty() || c.fichier == fichier)) {
                    QTest::mouseClick(c.image, Qt::LeftButton, {}, QPoint(30, 30));
                    return;
                }
            ADD_FAILURE() << "no item " << e.valeur << " to click";
            break;
        }
        }
    }

    // Plays the steps in turn, checking each dialog and what enters and
    // leaves the inventory.
    void joue(const std::vector<Etape>& route)
    {
        for (std::size_t i = 0; i < route.size(); ++i) {
            const Etape& e = route[i];
            SCOPED_TRACE(testing::Message() << "step " << i << " at (" << form->ACT->position().x()
                                            << ", " << form->ACT->position().z() << ")");
            auto attendu = objets();
            if (e.perd) {
                ASSERT_GE(attendu[e.perd], 1) << "item " << e.perd << " missing before the step";
                if (--attendu[e.perd] == 0)
                    attendu.erase(e.perd);
            }
            if (e.gagne)
                ++attendu[e.gagne];
            mVu = false;
            if (e.fenetre != F::Aucune)
                attends(e);
            execute(e);
            if (e.fenetre != F::Aucune) {
                ASSERT_TRUE(mVu) << "no dialog";
                // Back to the main window, as the window manager gives a
                // closed dialog's parent the keyboard again.
                form->activateWindow();
                EXPECT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }, 60000));
            }
            EXPECT_EQ(objets(), attendu);
            if (HasFailure())
                return;
        }
    }

    // The vertical partition on the west side of room (colonne, ligne).
    const game::Tcloison& cloison(int colonne, int ligne) const
    {
        return testgame::cloison(*form, 1, colonne, ligne);
    }
    // A cell of the visible map shows what the hidden one holds.
    bool revelee(int cellule) const
    {
        const QRect zone(20 * (cellule % 10) + 20, 20 * (cellule / 10) + 20, 21, 21);
        return form->plan->pixmap().copy(zone).toImage() ==
               form->MemoPlan->pixmap().copy(zone).toImage();
    }

    testsupport::WorkDir dossier;
    testgame::Lancement lancement;
    std::unique_ptr<game::TForm1> form;
    std::unique_ptr<game::TFquestion> question;
    std::unique_ptr<testgame::Pilote> pilote;
    QTimer garde;
    bool mAttendu = false;
    bool mVu = false;
};

TEST_F(Partie, DemoChainPlaysToItsEndMessage)
{
    // "Le château des clés": along row 0 from the start room (0, 0).
    const std::vector<Etape> versLaCarte = {
        {G::Contre, 15, F::Question, "Coche les couleurs primaires", "11000", nullptr, cleNoire},
        {G::Contourne},
        {G::Passe, 22, F::Aucune, nullptr, nullptr, nullptr, 0, cleNoire},
        {G::Contre, 25, F::Aucune, nullptr, nullptr, nullptr, carte},
        {G::Clique, carte, F::Aucune, nullptr, nullptr, nullptr, 0, carte},
    };
    const std::vector<Etape> versLeTeleporteur = {
        {G::Contourne},
        {G::Passe, 32}, // the hidden door
        {G::Contre, 35, F::Aucune, nullptr, nullptr, nullptr, photo},
        {G::Clique, photo, F::Media, "photo.jpg"},
        {G::Contourne},
        {G::Contre, 45, F::Question, "Quelle est la capitale de la France ?", nullptr, "Paris",
         cleBlanche},
        // The side room (4, 1): advice only, and a grate that holds.
        {G::Cap, 180}, {G::Vers, 7.5}, {G::Cap, 270}, {G::Vers, 45}, {G::Cap, 180},
        {G::Contre, 15, F::Question, "Ce coffre reste fermé."},
        {G::Cap, 270}, {G::Contre, 55},
        {G::Cap, 90}, {G::Vers, 47.5}, {G::Cap, 0}, {G::Vers, 5}, {G::Cap, 270},
        {G::Passe, 52, F::Aucune, nullptr, nullptr, nullptr, 0, cleBlanche},
        {G::Saute, 52},
    };
    const std::vector<Etape> versLaSortie = {
        {G::Cap, 0}, {G::Vers, 52.5}, {G::Cap, 270}, {G::Vers, 35}, {G::Cap, 180},
        {G::Contre, 55, F::Aucune, nullptr, nullptr, nullptr, enregistrement},
        {G::Clique, enregistrement, F::Media, "enregistrement.mp3"},
        {G::Cap, 270},
        {G::Contre, 60, F::Mission, "La tour des couleurs"},
    };
    // "La tour des couleurs": along row 9 from the start room (0, 9).
    const std::vector<Etape> tour = {
        {G::Contre, 15, F::Question, "Quels animaux sont des mammifères ?", "11001", nullptr,
         cleBleue},
        {G::Contourne},
        {G::Passe, 22, F::Aucune, nullptr, nullptr, nullptr, 0, cleBleue},
        {G::Contre, 25, F::Question, "Combien font 7 fois 8 ?", nullptr, "56", cleRouge},
        {G::Contourne},
        {G::Passe, 32, F::Aucune, nullptr, nullptr, nullptr, 0, cleRouge},
        {G::Contre, 35, F::Aucune, nullptr, nullptr, nullptr, enregistrement},
        {G::Clique, enregistrement, F::Media, "video.avi"},
        {G::Contourne},
        {G::Contre, 45, F::Aucune, nullptr, nullptr, nullptr, cleVerte},
        {G::Contourne},
        {G::Passe, 52, F::Aucune, nullptr, nullptr, nullptr, 0, cleVerte},
        {G::Contre, 55, F::Question, "Comment s'appelle la planète rouge ?", nullptr, "Mars",
         cleJaune},
        {G::Contourne},
        {G::Passe, 62, F::Aucune, nullptr, nullptr, nullptr, 0, cleJaune},
        {G::Contre, 65, F::Question, "Tu y es presque"},
        {G::Contourne},
        {G::Passe, 72}, // the hidden door
        {G::Contre, 85, F::Message,
         "Félicitations ! Tu as traversé tous les labyrinthes.\nÀ bientôt pour de nouvelles "
         "aventures !"},
    };

    ASSERT_FALSE(form->abandon());
    ASSERT_EQ(form->etat.numero_monde, 1);
    // The window comes up, is activated and shows the first mission.
    attends({G::Cap, 0, F::Mission, "Le château des clés"});
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mVu; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->isActiveWindow() && QApplication::activeModalWidget() == nullptr; },
        10000));
    EXPECT_EQ(form->etat.case_courante, 0);

    joue(versLaCarte);
    ASSERT_FALSE(HasFailure());
    // The map shows the room it was opened in, not those walked before.
    EXPECT_TRUE(form->etat.carte_active);
    EXPECT_TRUE(form->Pion->isVisible());
    EXPECT_TRUE(revelee(2));
    EXPECT_FALSE(revelee(0));
    EXPECT_FALSE(revelee(1));

    joue(versLeTeleporteur);
    ASSERT_FALSE(HasFailure());
    // Each room walked since, and where the teleporter landed; the pawn there.
    for (int cellule : {3, 4, 14, 5, 52})
        EXPECT_TRUE(revelee(cellule)) << cellule;
    EXPECT_FALSE(revelee(99));
    EXPECT_EQ(form->Pion->pos(), form->plan->pos() + QPoint(20 * 2 + 25, 20 * 5 + 25));
    // The black door has opened for good, the white one is still sliding.
    EXPECT_EQ(cloison(2, 0).genre, 0);
    EXPECT_TRUE(cloison(2, 0).ouverte);
    EXPECT_EQ(cloison(5, 0).genre, 4);
    EXPECT_TRUE(cloison(5, 0).ouvrant);

    joue(versLaSortie);
    ASSERT_FALSE(HasFailure());
    // The second level, from its start, with the photo and the recording
    // still in the bag (each step checked the inventory).
    EXPECT_EQ(form->etat.numero_monde, 2);
    EXPECT_FALSE(form->etat.marche);
    EXPECT_FALSE(form->etat.carte_active);
    EXPECT_EQ(form->etat.case_courante, 90);
    EXPECT_EQ(form->ACT->position(), QVector3D(5, 4, 95));
    std::map<int, QByteArray> fichiers;
    for (const game::CaseInventaire& c : form->etat.Inventaire)
        if (c.code != game::caseVide)
            fichiers[c.code] = c.fichier;
    EXPECT_EQ(fichiers, (std::map<int, QByteArray>{{photo, "photo.jpg"},
                                                   {enregistrement, "enregistrement.mp3"}}));
    EXPECT_EQ(lancement.fins, 0);

    joue(tour);
    ASSERT_FALSE(HasFailure());
    // The end asked for once; what the last move and the keys do afterwards
    // asks nothing more.
    EXPECT_EQ(lancement.fins, 1);
    pilote->avance(5);
    pilote->tique(5);
    EXPECT_EQ(lancement.fins, 1);
    EXPECT_EQ(lancement.dialogues, 0);
}

} // namespace
