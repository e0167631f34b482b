#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "engine/soundlibrary.h"
#include "formulaire.h"
#include "game/fmedia.h"
#include "game/fmission.h"
#include "game/fquestion.h"
#include "game/inventaire.h"
#include "niveau.h"
#include "pilote.h"
#include "support/modal.h"
#include "support/workdir.h"

using testgame::Niveau;
using testgame::cloison;

namespace {

// The partition in front of the start room (0, 0): what the body walks into.
const std::array<int, 3> devant{1, 1, 0};
// Doors set sliding before each walk, so that a level is cleared with doors
// in their slots and their sounds playing.
const std::array<int, 3> porteCachee{0, 0, 1};
const std::array<int, 3> porteRouge{1, 0, 0};

const QByteArray sons[5] = {"ambiance.wav", "pas.wav", "porte.wav", "tele.wav", "coffre.wav"};

// A small level using every table of the game: all five sounds, partitions of
// every kind, chests of every kind, teleporters; the start room (0, 0) has the
// exit in front. Partitions not named are open, so the level builds quickly.
Niveau petitNiveau(int numero)
{
    Niveau n;
    n.titre = "Monde " + QByteArray::number(numero);
    n.mission = "Passe par la sortie.";
    for (int i = 0; i < 5; ++i)
        n.sons[std::size_t(i)] = sons[i];
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c <= 10; ++c) {
            n.cloisons[{0, c, r}] = 0;
            n.cloisons[{1, c, r}] = 0;
        }
    n.cloisons[devant] = 9;
    n.cloisons[porteCachee] = 2;
    n.cloisons[porteRouge] = 3;
    // The other locks, a grate and a few walls away from the path.
    for (int genre = 4; genre <= 8; ++genre)
        n.cloisons[{0, genre - 3, 3}] = genre;
    n.cloisons[{0, 6, 3}] = 10;
    n.cloisons[{0, 7, 3}] = 1;
    n.cloisons[{1, 8, 3}] = 1;

    n.salle(0, 0).genre = 8;
    for (int genre = 1; genre <= 6; ++genre)
        n.salle(genre - 1, 5).genre = genre;
    n.salle(6, 5).genre = 9;
    n.salle(7, 5).image = "photo.jpg";
    n.salle(8, 5).media = "enregistrement.mp3";
    Niveau::Salle& question = n.salle(9, 5);
    question.genre = 2;
    question.question = "Combien font deux et deux ?";
    question.reponses[0] = "4";
    question.image = "photo.jpg";
    n.salle(0, 7).genre = 7;
    n.salle(9, 7).genre = 7;
    return n;
}

// What a level leaves in memory, counted where the engine and the game keep it.
struct Empreinte {
    std::size_t objets, racine, comportementsCorps;
    int materiaux;
    std::size_t echantillons;
    int echantillonsVivants, tampons, emetteurs, sourcesLibres;
    std::size_t statiques, dynamiques, classes, cellules;
    int nbcloisons, cloisons, nbcoffres, coffres, nbspheres, spheres, nbsalles, portes;
    qsizetype enfants, fenetres;

    auto cles() const
    {
        return std::tie(objets, racine, comportementsCorps, materiaux, echantillons,
                        echantillonsVivants, tampons, emetteurs, sourcesLibres, statiques,
                        dynamiques, classes, cellules, nbcloisons, cloisons, nbcoffres, coffres,
                        nbspheres, spheres, nbsalles, portes, enfants, fenetres);
    }
    bool operator==(const Empreinte& o) const { return cles() == o.cles(); }
};

void PrintTo(const Empreinte& e, std::ostream* os)
{
    *os << "objets " << e.objets << ", racine " << e.racine << ", comportements du corps "
        << e.comportementsCorps << ", materiaux " << e.materiaux << ", echantillons "
        << e.echantillons << " (vivants " << e.echantillonsVivants << ", tampons " << e.tampons
        << "), emetteurs " << e.emetteurs << ", sources libres " << e.sourcesLibres
        << ", collisionneurs " << e.statiques << "/" << e.dynamiques << " classes " << e.classes
        << " en " << e.cellules << " cellules, cloisons " << e.nbcloisons << "/" << e.cloisons
        << ", coffres " << e.nbcoffres << "/" << e.coffres << ", spheres " << e.nbspheres << "/"
        << e.spheres << ", salles " << e.nbsalles << ", portes " << e.portes << ", enfants "
        << e.enfants << ", fenetres " << e.fenetres;
}

template <class T, std::size_t N> int occupes(const std::array<T, N>& table)
{
    int n = 0;
    for (const auto& p : table)
        n += p != nullptr;
    return n;
}

Empreinte empreinte(const game::TForm1& f)
{
    const game::Etat& e = f.etat;
    return {engine::SceneObject::liveCount(),
            f.GLS.root().children().size(),
            f.ACT->behaviours().size(),
            f.GLM.count(),
            f.Lsons.count(),
            engine::SoundSample::liveCount(),
            engine::SoundSample::bufferCount(),
            f.GSon.emitterCount(),
            f.GSon.freeSourceCount(),
            f.DCE.staticCount(),
            f.DCE.dynamicCount(),
            f.DCE.filedCount(),
            f.DCE.cellCount(),
            e.nbcloisons,
            occupes(e.cloisons),
            e.nbcoffres,
            occupes(e.coffres),
            e.nbspheres,
            occupes(e.spheres),
            e.nbsalles,
            occupes(e.portes),
            f.findChildren<QObject*>().size(),
            QApplication::topLevelWidgets().size()};
}

// The text of the next error box, which is answered with OK.
std::shared_ptr<QString> surErreur()
{
    auto texte = std::make_shared<QString>();
    testsupport::onNextModal([texte](QWidget* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d))
            *texte = box->text();
        testsupport::clickButton(d, QStringLiteral("OK"));
    });
    return texte;
}

class Robustesse : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("Torvane"));
        testgame::ecritTextures();
        for (const QByteArray& s : sons)
            testgame::ecritSon(QString::fromLatin1(s));
    }

    void TearDown() override
    {
        delete game::Fquestion;
        form.reset();
    }

    void demarre(const QString& fichier)
    {
        form = testgame::demarreSur(fichier);
        game::Fmission = new game::TFmission(*form);
        game::FMedia = new game::TFMedia(*form);
        new game::TFquestion(*form);
    }

    testsupport::WorkDir dossier;
    std::unique_ptr<game::TForm1> form;
};

// Two hundred levels in a row, each reached by walking into the exit of the
// one before and started from its mission dialog, leave memory as the first
// change left it: the clearing frees every object, collider, material,
// sample and emitter the level made, whatever was moving or playing.
TEST_F(Robustesse, TwoHundredLevelChangesLeaveMemoryFlat)
{
    constexpr int changements = 200;
    for (int i = 1; i <= changements + 1; ++i)
        dossier.write(QStringLiteral("monde_%1.mzx").arg(i), petitNiveau(i).octets());
    demarre(QStringLiteral("monde_1.mzx"));
    testgame::Pilote pilote(*form);

    Empreinte premiere{};
    for (int k = 1; k <= changements; ++k) {
        SCOPED_TRACE(k);
        // Some of everything in motion when the level goes.
        form->Ouvreporte(cloison(*form, porteCachee));
        form->Ouvreporte(cloison(*form, porteRouge));
        form->Ouvrecoffre(0);
        pilote.tique(2);
        ASSERT_EQ(occupes(form->etat.portes), 2);

        auto mission = std::make_shared<QString>();
        testsupport::onNextModal([mission](QWidget* d) {
            if (auto* m = qobject_cast<game::TFmission*>(d))
                *mission = m->Label1->text();
            testsupport::clickButton(d, QStringLiteral("COMMENCER"));
        });
        ASSERT_TRUE(pilote.avanceJusqua([&] { return form->etat.numero_monde == k + 1; }, 60));
        ASSERT_EQ(*mission, QStringLiteral("Monde %1").arg(k + 1));
        ASSERT_EQ(form->etat.titre_monde, "Monde " + QByteArray::number(k + 1));
        ASSERT_EQ(form->etat.case_courante, 0);

        if (k == 1) {
            premiere = empreinte(*form);
            // The level is really there: its tables hold it.
            EXPECT_EQ(premiere.echantillons, 5u);
            EXPECT_EQ(premiere.nbsalles, 100);
            EXPECT_EQ(premiere.nbspheres, 2);
            EXPECT_EQ(premiere.nbcoffres, 10 * game::objetsParCoffre);
            EXPECT_EQ(premiere.portes, 0);
            EXPECT_EQ(premiere.classes, premiere.statiques);
            EXPECT_GE(premiere.tampons, 1);
            EXPECT_EQ(premiere.emetteurs, 4 + 7);
        }
    }
    EXPECT_EQ(empreinte(*form), premiere);
    EXPECT_EQ(form->etat.numero_monde, changements + 1);
}

// A good file of each kind: cut short, or under another extension, it makes
// a broken one.
struct Fichiers {
    QByteArray bmp, gif, jpeg, wav;
};

Fichiers fichiersSains()
{
    Fichiers f;
    f.bmp = testsupport::readAll(QStringLiteral("sol.bmp"));
    f.gif = testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/rgb.gif")));
    f.jpeg = testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/gray.jpg")));
    f.wav = testsupport::readAll(QStringLiteral("pas.wav"));
    return f;
}

struct Corrompu {
    const char* nom;
    QByteArray Fichiers::*source; // null: `octets` as they stand
    int garde;                    // bytes kept of the source; -1 all
    QByteArray octets;
};

QByteArray contenu(const Fichiers& f, const Corrompu& c)
{
    if (!c.source)
        return c.octets;
    const QByteArray& s = f.*c.source;
    return c.garde < 0 ? s : s.left(c.garde);
}

const Corrompu imagesCorrompues[] = {
    {"vide.bmp", nullptr, 0, {}},
    {"coupe.bmp", &Fichiers::bmp, 30, {}},
    {"fin.bmp", &Fichiers::bmp, 150, {}},
    {"son.bmp", &Fichiers::wav, -1, {}},
    {"texte.bmp", nullptr, 0, "pas une image\r\n"},
    {"vide.jpg", nullptr, 0, {}},
    {"coupe.jpg", &Fichiers::jpeg, 150, {}},
    {"bitmap.jpg", &Fichiers::bmp, -1, {}},
    {"son.jpg", &Fichiers::wav, -1, {}},
    {"coupe.gif", nullptr, 0, "GIF89a\x04\0"},
    {"fin.gif", &Fichiers::gif, 60, {}},
    {"texte.gif", nullptr, 0, "rien"},
};

const Corrompu sonsCorrompus[] = {
    {"vide.wav", nullptr, 0, {}},
    {"coupe.wav", &Fichiers::wav, 30, {}},
    {"entete.wav", &Fichiers::wav, 44, {}},
    {"fin.wav", &Fichiers::wav, 100, {}},
    {"texte.wav", nullptr, 0, "pas un son\r\n"},
    {"image.wav", &Fichiers::bmp, -1, {}},
    {"vide.mp3", nullptr, 0, {}},
    {"texte.mp3", nullptr, 0, "ID3 pas un son"},
    {"photo.mp3", &Fichiers::jpeg, -1, {}},
};

// After an error box the game goes on: its ticks turn the body.
void continueDeJouer(game::TForm1& f)
{
    testgame::Pilote pilote(f);
    pilote.tourneVers(180);
    EXPECT_DOUBLE_EQ(f.ACT->turnAngle(), 180);
    pilote.tourneVers(270);
    EXPECT_DOUBLE_EQ(f.ACT->turnAngle(), 270);
}

// A texture or a sound of the level that cannot be decoded: the start-up
// shows the error box naming the file, and the window comes up all the same.
// Every role, and every broken sound; the broken pictures all go through
// the same loading as the ones shown during play, below.
TEST_F(Robustesse, BrokenTexturesAndSoundsOfALevelGiveTheErrorBox)
{
    const Fichiers sains = fichiersSains();
    struct Cas {
        bool texture;
        int role;
        const Corrompu* fichier;
    };
    const auto image = [](const char* nom) {
        for (const Corrompu& c : imagesCorrompues)
            if (std::strcmp(c.nom, nom) == 0)
                return &c;
        throw std::runtime_error("no such broken picture");
    };
    std::vector<Cas> cas{{true, 0, image("fin.bmp")},
                         {true, 1, image("bitmap.jpg")},
                         {true, 2, image("fin.gif")}};
    int role = 0;
    for (const Corrompu& c : sonsCorrompus)
        cas.push_back({false, role++ % 5, &c});

    for (const Cas& c : cas) {
        const QString nom = QString::fromLatin1(c.fichier->nom);
        SCOPED_TRACE((c.texture ? "texture " : "son ") + std::to_string(c.role) + " "
                     + nom.toStdString());
        dossier.write(nom, contenu(sains, *c.fichier));
        Niveau n = petitNiveau(1);
        if (c.texture)
            n.textures[std::size_t(c.role)] = c.fichier->nom;
        else
            n.sons[std::size_t(c.role)] = c.fichier->nom;
        dossier.write(QStringLiteral("monde_1.mzx"), n.octets());

        const auto erreur = surErreur();
        // The start-up alone: no dialog of the game is needed.
        form = testgame::demarreSur(QStringLiteral("monde_1.mzx"));
        EXPECT_TRUE(erreur->contains(nom)) << erreur->toStdString();
        EXPECT_FALSE(form->abandon());
        continueDeJouer(*form);
        TearDown();
    }
}

// Pictures shown during play: the photo of the inventory, opened by a click,
// and the picture of a question. Each gives the error box naming the file;
// the photo stays in the inventory, the chest stays shut, play goes on.
TEST_F(Robustesse, BrokenPicturesShownDuringPlayGiveTheErrorBox)
{
    Niveau n = petitNiveau(1);
    n.cloisons[devant] = 0;
    Niveau::Salle& question = n.salle(1, 0);
    question.genre = 3;
    question.question = "Quelle couleur ?";
    question.reponses[0] = "Rouge";
    question.bonnes = "10000";
    dossier.write(QStringLiteral("monde_1.mzx"), n.octets());
    demarre(QStringLiteral("monde_1.mzx"));
    game::Tsalle& salle = form->etat.salles[1];
    ASSERT_FALSE(salle.question.isEmpty());

    const Fichiers sains = fichiersSains();
    for (const Corrompu& c : imagesCorrompues) {
        const QString nom = QString::fromLatin1(c.nom);
        SCOPED_TRACE(c.nom);
        dossier.write(nom, contenu(sains, c));

        game::CaseInventaire& photo = form->etat.Inventaire[3];
        photo.code = game::objetPhoto;
        photo.fichier = c.nom;
        auto erreur = surErreur();
        QTest::mouseClick(photo.image, Qt::LeftButton);
        EXPECT_TRUE(erreur->contains(nom)) << erreur->toStdString();
        EXPECT_EQ(photo.code, game::objetPhoto);
        continueDeJouer(*form);

        // The question chest of room (1, 0), straight ahead of the start.
        salle.image = c.nom;
        salle.posee = false;
        form->ACT->setPosition(QVector3D(5, 4, 5));
        form->etat.case_courante = 0;
        erreur = surErreur();
        testgame::Pilote pilote(*form);
        pilote.avanceJusqua([&] { return !erreur->isEmpty(); }, 40);
        EXPECT_TRUE(erreur->contains(nom)) << erreur->toStdString();
        EXPECT_EQ(salle.genre, 3);
        EXPECT_FALSE(salle.question.isEmpty());
        continueDeJouer(*form);
    }
}

} // namespace
