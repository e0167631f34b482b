/*
 * Tests the media viewer that the form's Affichemedia opens for an inventory item's file. The
 * fixture starts a level with a playing ambient sound and creates the global game::FMedia on the
 * form. repond sets up chained modal watchers: each one records a Montree snapshot of the viewer
 * and the game, then answers with FERMER (keep) or the bin (throw away). Tests compare these
 * snapshots and Affichemedia's result by file kind. They also cover broken videos, a missing media
 * module, and a video reached through a chest in play, driven by a Pilote.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "engine/soundemitter.h"
#include "formulaire.h"
#include "game/fmedia.h"
#include "game/inventaire.h"
#include "level/error.h"
#include "niveau.h"
#include "pilote.h"
#include "support/casename.h"
#include "support/mediamodule.h"
#include "support/modal.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "widgets/gradientbutton.h"
#include "widgets/mediaplayer.h"

namespace {

// What the viewer looked like, and what the game around it did, at one showing.
struct Montree {
    // The viewer's whole geometry, read while it is shown.
    QRect fenetre;
    // Whether the picture label IM was visible.
    bool image = false;
    // Whether the player MP was visible.
    bool lecteur = false;
    QRect mp;
    QRect im;
    QRect fermer;
    QRect poubelle;
    QString url;
    // Whether the ambient sound was playing while the viewer was up. The tests expect it stopped
    // there and playing again after.
    bool ambianceJoue = true;
    // Whether the form's CAD was held during the showing.
    bool tickTenu = false;
};

class Visionneuse : public testing::Test {
protected:
    void SetUp() override
    {
        // Textures and the ambient sound file must exist before the level that uses them is
        // started.
        testgame::ecritTextures();
        testgame::ecritSon(QStringLiteral("ambiance.wav"));
        testgame::Niveau niveau;
        // Gives the level an ambient sound, so each test can check that it stops and resumes
        // around the viewer.
        niveau.sons[0] = "ambiance.wav";
        dossier.write(QStringLiteral("monde_1.mzx"), niveau.octets());
        form = testgame::demarreSur(QStringLiteral("monde_1.mzx"));
        // The tests compare every modal they see with this same viewer instance.
        game::FMedia = new game::TFMedia(*form);
        ASSERT_NE(ambiance(), nullptr);
        // The later checks on ambience only mean something if it was playing from the start.
        ASSERT_TRUE(ambiance()->playing());
    }

    engine::SoundEmitter* ambiance() const
    {
        // Looks up the level's ambient emitter by its file name among the form's ACT emitters.
        return engine::findSoundEmitter(*form->ACT, QStringLiteral("ambiance.wav"));
    }

    // Shows an inventory item's file: true keeps the item.
    bool affiche(const QByteArray& fichier) { return form->Affichemedia(fichier); }

    // A picture of that size written into the working folder.
    void ecritImage(const QString& nom, int l, int h)
    {
        // One solid colour is enough: only the saved file's width and height matter to the viewer.
        QImage image(l, h, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        // A relative name, so the file lands in the working folder where Affichemedia looks for
        // it.
        ASSERT_TRUE(image.save(nom, "BMP"));
    }

    // Answers the next showings in turn: true "FERMER", false the bin.
    void repond(std::deque<bool> choix)
    {
        // With no answers left, no watcher is set, so a later showing no one expects finds none.
        if (choix.empty())
            return;
        // choix is captured by copy and popped inside the mutable lambda, so each watcher holds
        // only the answers still to give.
        testsupport::onNextModal([this, choix](QWidget* d) mutable {
            auto* v = qobject_cast<game::TFMedia*>(d);
            ASSERT_EQ(v, game::FMedia.data());
            montrees.push_back({v->geometry(), !v->IM->isHidden(), !v->MP->isHidden(),
                                v->MP->geometry(), v->IM->geometry(), v->Bfermer->geometry(),
                                v->Bpoubelle->geometry(), v->MP->URL(), ambiance()->playing(),
                                form->CAD.held()});
            const bool garde = choix.front();
            choix.pop_front();
            // The next watcher must be in place before this click ends the modal, because a file
            // in two lists is shown again within the same Affichemedia call.
            repond(choix);
            if (garde)
                testsupport::clickButton(v, QStringLiteral("FERMER"));
            else
                v->Bpoubelle->click();
        });
    }

    testsupport::WorkDir dossier;
    std::unique_ptr<game::TForm1> form;
    std::vector<Montree> montrees;
};

TEST_F(Visionneuse, ExtensionsOfNoListShowNothingAndKeep)
{
    int montres = 0;
    // Counts Show events on the viewer. A nonzero count would mean the viewer opened, even
    // briefly.
    struct Compteur : QObject {
        int& n;
        explicit Compteur(int& n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Show;
            return false;
        }
    } compteur(montres);
    game::FMedia->installEventFilter(&compteur);
    for (const QByteArray& f : {QByteArray("photo.png"), QByteArray("son.ogg"),
                                QByteArray("sans_extension"), QByteArray("dossier.jpg\\photo"),
                                QByteArray()}) {
        // Each file exists, and the empty name is written as "vide", so an open failure plays no
        // part in the result.
        dossier.write(QString::fromLatin1(f.isEmpty() ? "vide" : f), "x");
        // The last two names have no extension: the dot is in a folder name, or there is no name
        // at all.
        EXPECT_TRUE(affiche(f)) << f.constData();
    }
    EXPECT_EQ(montres, 0);
    EXPECT_TRUE(ambiance()->playing());
}

TEST_F(Visionneuse, PictureSetsTheWindowToItsSize)
{
    dossier.copyFixture(QStringLiteral("widgets/rgb.jpg"), QStringLiteral("PHOTO.JPG"));
    dossier.copyFixture(QStringLiteral("widgets/rgb.gif"));
    dossier.copyFixture(QStringLiteral("widgets/gray.jpg"), QStringLiteral("gris.jpeg"));
    ecritImage(QStringLiteral("grande.bmp"), 640, 480);
    const struct {
        QByteArray fichier;
        QSize image;
    } cas[] = {{"PHOTO.JPG", {16, 8}}, {"rgb.gif", {3, 2}}, {"gris.jpeg", {8, 8}},
               {"grande.bmp", {640, 480}}};
    for (const auto& c : cas) {
        montrees.clear();
        repond({true});
        EXPECT_TRUE(affiche(c.fichier));
        ASSERT_EQ(montrees.size(), 1u) << c.fichier.constData();
        const Montree& m = montrees[0];
        // The window adds 16 to the width and 57 to the height: PHOTO.JPG at 16x8 gives 32x65,
        // grande.bmp at 640x480 gives 656x537.
        EXPECT_EQ(m.fenetre.size(), c.image + QSize(16, 57)) << c.fichier.constData();
        EXPECT_EQ(m.im, QRect(QPoint(8, 8), c.image));
        EXPECT_TRUE(m.image);
        EXPECT_FALSE(m.lecteur);
        // FERMER is 105 wide and centred, and the bin is 41 wide at the right edge, both 16 below
        // the picture. For 640 wide: x (656 - 105) / 2 = 275 and 656 - 41 = 615.
        EXPECT_EQ(m.fermer.topLeft(), QPoint((c.image.width() + 16 - 105) / 2, c.image.height() + 16));
        EXPECT_EQ(m.poubelle.topLeft(), QPoint(c.image.width() + 16 - 41, c.image.height() + 16));
    }
}

TEST_F(Visionneuse, SoundKeepsTheWidthVideoTakesThePlayers)
{
    ecritImage(QStringLiteral("photo.bmp"), 640, 480);
    dossier.copyFixture(QStringLiteral("media/tone.wav"));
    dossier.copyFixture(QStringLiteral("media/clip.avi"));
    dossier.copyFixture(QStringLiteral("media/tone.mp3"), QStringLiteral("TONE.MP3"));

    // The 640x480 picture comes first, so the sound after it keeps that 656 width.
    repond({true});
    affiche("photo.bmp");
    repond({true});
    affiche("tone.wav");
    repond({true});
    affiche("clip.avi");
    repond({true});
    affiche("TONE.MP3");

    ASSERT_EQ(montrees.size(), 4u);
    const Montree& son = montrees[1];
    // The sound player is 320x40, so the height is 40 + 57 = 97, while the width stays at the
    // picture's 656.
    EXPECT_EQ(son.fenetre.size(), QSize(656, 97));
    EXPECT_EQ(son.mp, QRect(8, 8, 320, 40));
    EXPECT_TRUE(son.lecteur);
    EXPECT_FALSE(son.image);
    EXPECT_EQ(son.fermer.topLeft(), QPoint(275, 56));
    EXPECT_EQ(son.poubelle.topLeft(), QPoint(615, 56));
    EXPECT_EQ(son.url, QStringLiteral("tone.wav"));

    const Montree& video = montrees[2];
    // The video player is 320x305, giving 336x362. FERMER sits at (336 - 105) / 2 = 115 and the
    // bin at 336 - 41 = 295, both at y 305 + 16 = 321.
    EXPECT_EQ(video.fenetre.size(), QSize(336, 362));
    EXPECT_EQ(video.mp, QRect(8, 8, 320, 305));
    EXPECT_EQ(video.fermer, QRect(115, 321, 105, 33));
    EXPECT_EQ(video.poubelle, QRect(295, 321, 33, 33));
    EXPECT_EQ(video.url, QStringLiteral("clip.avi"));

    // A sound after a video keeps the video's width.
    EXPECT_EQ(montrees[3].fenetre.size(), QSize(336, 97));
    // "FERMER" stops what plays.
    EXPECT_EQ(game::FMedia->MP->playState(), widgets::MediaPlayer::Stopped);
}

TEST_F(Visionneuse, BinThrowsAwayFermerKeeps)
{
    dossier.copyFixture(QStringLiteral("widgets/rgb.bmp"));
    dossier.copyFixture(QStringLiteral("media/tone.wav"));
    const struct {
        QByteArray fichier;
        bool garde;
    } cas[] = {{"rgb.bmp", true}, {"rgb.bmp", false}, {"tone.wav", true}, {"tone.wav", false}};
    for (const auto& c : cas) {
        repond({c.garde});
        EXPECT_EQ(affiche(c.fichier), c.garde) << c.fichier.constData() << c.garde;
    }
    EXPECT_EQ(montrees.size(), 4u);
}

TEST_F(Visionneuse, ExtensionOfTwoListsShowsTwiceTheLastChoiceWins)
{
    // ".mp" is in both the sound list and the video list, so one call shows the file first as a
    // sound (height 40) and then as a video (height 305).
    dossier.copyFixture(QStringLiteral("media/tone.mp3"), QStringLiteral("chanson.mp"));
    const struct {
        bool premier, second;
    } cas[] = {{false, true}, {true, false}};
    for (const auto& c : cas) {
        montrees.clear();
        repond({c.premier, c.second});
        const bool garde = affiche("chanson.mp");
        ASSERT_EQ(montrees.size(), 2u);
        EXPECT_EQ(montrees[0].mp.height(), 40);
        EXPECT_EQ(montrees[1].mp.height(), 305);
        EXPECT_EQ(montrees[1].fenetre.size(), QSize(336, 362));
        // Only the answer at the second, video showing decides whether the item is kept.
        EXPECT_EQ(garde, c.second) << c.premier << c.second;
    }
}

TEST_F(Visionneuse, PictureThatFailsShowsNoViewerAndKeepsTheItem)
{
    const struct {
        QByteArray fichier;
        size_t montres; // the player's showings before the picture fails
    } cas[] = {{"absente.jpg", 0}, {"photo.", 2}};
    dossier.write(QStringLiteral("photo."), "pas une image");
    for (const auto& c : cas) {
        montrees.clear();
        // Every player showing is answered with the bin. The failing picture still throws, so no
        // result reaches the caller.
        repond(std::deque<bool>(c.montres, false));
        // No result: the caller does not throw the item away.
        EXPECT_THROW(affiche(c.fichier), torvane::Error) << c.fichier.constData();
        EXPECT_EQ(montrees.size(), c.montres);
        // After the throw the viewer is hidden, the ambient sound plays again and CAD is released,
        // just as after a normal close.
        EXPECT_FALSE(game::FMedia->isVisible());
        EXPECT_TRUE(ambiance()->playing());
        EXPECT_FALSE(form->CAD.held());
    }
}

TEST_F(Visionneuse, AmbienceStopsAndTickWaitsOnlyWhileOpen)
{
    dossier.copyFixture(QStringLiteral("widgets/rgb.bmp"));
    dossier.copyFixture(QStringLiteral("media/clip.avi"));
    for (const QByteArray& f : {QByteArray("rgb.bmp"), QByteArray("clip.avi")}) {
        montrees.clear();
        repond({true});
        affiche(f);
        ASSERT_EQ(montrees.size(), 1u);
        EXPECT_FALSE(montrees[0].ambianceJoue) << f.constData();
        EXPECT_TRUE(montrees[0].tickTenu);
        EXPECT_TRUE(ambiance()->playing());
        EXPECT_FALSE(form->CAD.held());
    }
}

TEST_F(Visionneuse, LargerThanTheScreenGoesOffItsEdgesAfterTheFirstShowing)
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    const QSize s = ecran->geometry().size();
    // The picture is 100 wider than the screen, so the window is screen width + 116 wide and 20 +
    // 57 = 77 high.
    ecritImage(QStringLiteral("large.bmp"), s.width() + 100, 20);
    repond({true, true});
    affiche("large.bmp");
    affiche("large.bmp");
    ASSERT_EQ(montrees.size(), 2u);
    const int largeur = s.width() + 116;
    EXPECT_EQ(montrees[0].fenetre.width(), largeur);
    // Centred by the window system at the first showing, clamped to the screen.
    EXPECT_EQ(montrees[0].fenetre.x(), 0);
    // At the second showing the window is centred by the code itself: x = (screen width - (screen
    // width + 116)) / 2 = -58, which is off the screen's left edge.
    EXPECT_EQ(montrees[1].fenetre.topLeft(), QPoint((s.width() - largeur) / 2, (s.height() - 77) / 2));
    EXPECT_LT(montrees[1].fenetre.x(), 0);
}

// The whole road from a click on an inventory slot: kept, thrown away, or a
// picture that fails in the error box with the item kept.
TEST_F(Visionneuse, SlotClickOpensTheViewer)
{
    dossier.copyFixture(QStringLiteral("widgets/rgb.bmp"));
    const struct {
        QByteArray fichier;
        std::optional<bool> garde; // nothing: the error box answers
        int code;
    } cas[] = {{"rgb.bmp", true, 10}, {"rgb.bmp", false, game::caseVide},
               {"absente.bmp", std::nullopt, 10}};
    for (const auto& c : cas) {
        // Slot 5 is given code 10 and the file to show, then clicked like a player would.
        game::CaseInventaire& slot = form->etat.Inventaire[5];
        slot.code = 10;
        slot.fichier = c.fichier;
        montrees.clear();
        QString erreur;
        if (c.garde)
            repond({*c.garde});
        else
            testsupport::onNextModal([&erreur](QWidget* d) {
                if (auto* box = qobject_cast<QMessageBox*>(d))
                    erreur = box->text();
                testsupport::clickButton(d, QStringLiteral("OK"));
            });
        QTest::mouseClick(slot.image, Qt::LeftButton);
        // Keeping leaves code 10, the bin empties the slot, and the error case also leaves 10.
        EXPECT_EQ(slot.code, c.code) << c.fichier.constData();
        EXPECT_EQ(montrees.size(), c.garde ? 1u : 0u);
        if (!c.garde) {
            // The error box names the missing file.
            EXPECT_TRUE(erreur.contains(QStringLiteral("absente.bmp"))) << erreur.toStdString();
        }
    }
}

TEST_F(Visionneuse, BinGlyphAndTooltips)
{
    const game::TFMedia& v = *game::FMedia;
    EXPECT_EQ(v.Bfermer->toolTip(), QStringLiteral("FERMER ET CONSERVER"));
    EXPECT_EQ(v.Bpoubelle->toolTip(), QStringLiteral("JETER"));
    const QImage glyphe = v.Bpoubelle->icon().pixmap(32, 32).toImage();
    ASSERT_EQ(glyphe.size(), QSize(32, 32));
    // The bin's magenta background is not drawn.
    EXPECT_EQ(qAlpha(glyphe.pixel(0, 0)), 0);
    EXPECT_EQ(v.palette().color(QPalette::Window), QColor(157, 215, 234));
}

// A video that cannot be played, cut short or broken: the viewer shows at
// the video's size and plays nothing, nothing is reported, and it still
// answers its buttons.
TEST_F(Visionneuse, BrokenVideoPlaysNothingSaysNothingAndCloses)
{
    // The real demo video supplies the source for the partial files.
    const QByteArray film = testsupport::readAll(QStringLiteral(TORVANE_SOURCE_DIR "/demo/video.avi"));
    // A fixed seed gives the same noise on every run.
    std::mt19937 graine(23);
    QByteArray bruit(40000, Qt::Uninitialized);
    for (char& c : bruit)
        c = char(graine());
    const struct {
        const char* fichier;
        QByteArray octets;
        bool rienAVoir; // the broken part comes first: not a picture
    } cas[] = {
        {"bruit.avi", bruit, true},
        // The headers as they were, every frame after them lost.
        {"entete.avi", film.left(film.indexOf("movi") + 4) + bruit, true},
        {"moitie.avi", film.left(film.size() / 2), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        dossier.write(QString::fromLatin1(c.fichier), c.octets);
        bool vu = false;
        int images = 0;
        QString rapport;
        testsupport::onNextModal([&](QWidget* d) {
            auto* v = qobject_cast<game::TFMedia*>(d);
            ASSERT_EQ(v, game::FMedia.data());
            vu = true;
            EXPECT_EQ(v->size(), QSize(336, 362));
            // Long enough for the decoder to give its verdict and a picture
            // to show, if one would.
            QElapsedTimer montre;
            montre.start();
            // Polls for 3 seconds, every 100 ms. It counts the times a picture shows over the
            // video area and keeps the text of any visible message box.
            while (montre.elapsed() < 3000) {
                QTest::qWait(100);
                images += testsupport::showsPicture(testsupport::screenOver(*v->MP->videoArea()));
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QMessageBox*>(w) && w->isVisible())
                        rapport = qobject_cast<QMessageBox*>(w)->text();
            }
            // The viewer must still be the active modal: no error box has taken its place.
            EXPECT_EQ(QApplication::activeModalWidget(), d);
            testsupport::clickButton(v, QStringLiteral("FERMER"));
        }, 30000);
        EXPECT_TRUE(affiche(c.fichier));
        EXPECT_TRUE(vu);
        EXPECT_FALSE(game::FMedia->isVisible());
        EXPECT_TRUE(rapport.isEmpty()) << rapport.toStdString();
        if (c.rienAVoir) {
            EXPECT_EQ(images, 0);
        }
        EXPECT_EQ(game::FMedia->MP->playState(), widgets::MediaPlayer::Stopped);
    }
}

// Without a media module the viewer's player plays nothing, and each way out
// closes the viewer with no message and its own choice.
class VisionneuseSansModule : public Visionneuse, public ::testing::WithParamInterface<testsupport::NoModule> {};

TEST_P(VisionneuseSansModule, EveryWayOutClosesWithoutAMessage)
{
    // Removes the media module in the way given by the parameter, only for this test's scope.
    testsupport::WithoutMediaModule sans(GetParam());
    dossier.copyFixture(QStringLiteral("media/clip.avi"));
    dossier.copyFixture(QStringLiteral("media/tone.wav"));
    enum Sortie { Fermer, Poubelle, Echap };
    const struct {
        const char* etiquette;
        QByteArray fichier;
        Sortie sortie;
        bool garde;
    } cas[] = {
        {"FERMER, video", "clip.avi", Fermer, true},
        {"bin, video", "clip.avi", Poubelle, false},
        {"Escape, video", "clip.avi", Echap, true},
        {"FERMER, sound", "tone.wav", Fermer, true},
        {"bin, sound", "tone.wav", Poubelle, false},
        {"Escape, sound", "tone.wav", Echap, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.etiquette);
        bool vu = false, resteOuvert = false;
        QStringList boites;
        testsupport::onNextModal([&](QWidget* d) {
            auto* v = qobject_cast<game::TFMedia*>(d);
            ASSERT_EQ(v, game::FMedia.data());
            vu = true;
            EXPECT_TRUE(v->MP->isVisible());
            {
                // Collects the text of every message box that appears while the exit is taken, up
                // to the closing brace.
                testsupport::MessageBoxes messages;
                if (c.sortie == Fermer)
                    testsupport::clickButton(v, QStringLiteral("FERMER"));
                else if (c.sortie == Poubelle)
                    v->Bpoubelle->click();
                else
                    QTest::keyClick(v, Qt::Key_Escape);
                boites = messages.texts();
            }
            resteOuvert = v->isVisible();
            // A viewer left open is closed with Rejected so that Affichemedia returns. resteOuvert
            // then makes the test fail instead of hang.
            if (resteOuvert)
                v->done(QDialog::Rejected);
        });
        const bool garde = affiche(c.fichier);
        // Removes the watcher if no showing used it, so a later case does not answer the wrong
        // modal.
        testsupport::cancelModalWatchers();
        EXPECT_TRUE(vu);
        EXPECT_FALSE(resteOuvert);
        EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
        // Escape and FERMER keep the item. Only the bin throws it away.
        EXPECT_EQ(garde, c.garde);
        EXPECT_TRUE(ambiance()->playing());
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, VisionneuseSansModule, ::testing::ValuesIn(testsupport::noModuleCases),
                         [](const auto& info) { return testsupport::caseName(testsupport::label(info.param)); });

// The demo's video, given by a chest, played from its inventory slot beside
// the 3-D view: moving pictures at every showing.
class FilmDuCoffre : public testing::Test {
protected:
    void SetUp() override
    {
        // Matches the application name that the start-up tests expect as the error box title.
        QApplication::setApplicationName(QStringLiteral("Torvane"));
        testgame::ecritTextures();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TORVANE_SOURCE_DIR "/demo/video.avi"),
                                dossier.file(QStringLiteral("video.avi"))));
        testgame::Niveau niveau;
        // Genre 8 marks the start room, as it does in the demo levels.
        niveau.salle(0, 0).genre = 8;
        // The room east of the start, open to it; its media makes the chest.
        niveau.cloisons[{1, 1, 0}] = 0;
        niveau.salle(1, 0).media = "video.avi";
        dossier.write(QStringLiteral("monde_1.mzx"), niveau.octets());
        form = testgame::demarreSur(QStringLiteral("monde_1.mzx"));
        game::FMedia = new game::TFMedia(*form);
        // The pilot is built on *form, so TearDown frees it before the form.
        pilote = std::make_unique<testgame::Pilote>(*form);
        form->show();
        // The form must be on screen before the pilot walks the body through the 3-D view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        // Frees the pilot first: it was built on the form that is freed below.
        pilote.reset();
        if (form)
            form->hide();
        form.reset();
    }

    game::CaseInventaire* film()
    {
        // Finds the first slot holding the chest's recording. Returns null until the chest has
        // given it.
        for (game::CaseInventaire& c : form->etat.Inventaire)
            if (c.code == game::objetEnregistrement)
                return &c;
        return nullptr;
    }

    testsupport::WorkDir dossier;
    std::unique_ptr<game::TForm1> form;
    std::unique_ptr<testgame::Pilote> pilote;
};

TEST_F(FilmDuCoffre, PlaysMovingPicturesAtEveryShowing)
{
    // The body starts looking along +X, at the chest.
    ASSERT_TRUE(pilote->avanceJusqua([&] { return film() != nullptr; }, 60));
    game::CaseInventaire& slot = *film();
    EXPECT_EQ(slot.fichier, QByteArray("video.avi"));
    // Plays the video twice, checking that the second showing also shows moving pictures.
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        bool vu = false;
        // Stays at this failure text unless a showing replaces it. watchMovingPictures gives an
        // empty string when pictures moved.
        QString images = QStringLiteral("no viewer");
        testsupport::onNextModal([&](QWidget* d) {
            auto* v = qobject_cast<game::TFMedia*>(d);
            ASSERT_EQ(v, game::FMedia.data());
            vu = true;
            EXPECT_EQ(v->size(), QSize(336, 362));
            images = testsupport::watchMovingPictures(*v->MP);
            testsupport::clickButton(v, QStringLiteral("FERMER"));
        }, 30000);
        QTest::mouseClick(slot.image, Qt::LeftButton);
        EXPECT_TRUE(vu);
        EXPECT_TRUE(images.isEmpty()) << images.toStdString();
        // FERMER keeps the recording in its slot, so the same slot is clicked for the second
        // showing.
        EXPECT_EQ(slot.code, game::objetEnregistrement);
        EXPECT_FALSE(game::FMedia->isVisible());
    }
}

} // namespace
