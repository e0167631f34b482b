/*
 * Tests the question dialog a room can pose, driving its real modal show through
 * game::Posequestion. The Question fixture starts a game on a level with an ambient and a
 * footsteps sound and creates the TFquestion for that window. Tests then write a room's question,
 * answers, right-answer flags, media and picture straight into the game state. pose arms a
 * one-shot modal watcher that runs the test's action on the open dialog, which must close it, and
 * returns what Posequestion returned. Cases cover layout, mode choice, judging, media choice by
 * name, and the effects on movement, sound and the tick.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>

#include "engine/soundemitter.h"
#include "formulaire.h"
#include "game/fquestion.h"
#include "niveau.h"
#include "support/casename.h"
#include "support/mediamodule.h"
#include "support/modal.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "widgets/gradientbutton.h"
#include "widgets/mediaplayer.h"

using testgame::Niveau;

namespace {

// A started game on a plain level with an ambient and a footsteps sound,
// and its question dialog. Tests fill a room's question fields directly.
class Question : public ::testing::Test {
protected:
    // Both sounds are written before the level that names them in its first two slots; emetteur
    // later finds their emitters by these names.
    void SetUp() override
    {
        testgame::ecritTextures();
        testgame::ecritSon(QStringLiteral("amb.wav"));
        testgame::ecritSon(QStringLiteral("pas.wav"));
        Niveau n;
        n.sons[0] = "amb.wav";
        n.sons[1] = "pas.wav";
        n.salle(0, 0).genre = 8;
        dossier.write(QStringLiteral("monde_1.mzx"), n.octets());
        form = testgame::demarreSur(QStringLiteral("monde_1.mzx"));
        dialogue = std::make_unique<game::TFquestion>(*form);
    }
    // The dialog is destroyed before the window it was built on, so the window it refers to is
    // still there while it goes.
    void TearDown() override
    {
        dialogue.reset();
        form.reset();
    }

    // Indexes the room records directly, which need not match cell order (see
    // JudgesTheRoomItWasGiven).
    game::Tsalle& salle(int i) { return form->etat.salles[std::size_t(i)]; }

    // bonnes holds one '0' or '1' per answer and must have at least five characters; any character
    // but '1' counts as not right.
    void question(int i, const QByteArray& q, std::array<QByteArray, 5> reponses,
                  const char* bonnes = "00000")
    {
        game::Tsalle& s = salle(i);
        s.question = q;
        s.reponses = reponses;
        for (std::size_t k = 0; k < 5; ++k)
            s.bonnes[k] = bonnes[k] == '1';
    }

    // Asks room i through the real modal show; `action` runs on the open
    // dialog and must close it. Records whether a dialog opened.
    bool pose(int i, std::function<void(game::TFquestion&)> action)
    {
        // Reset so that a call which opens no dialog reports false.
        ouvert = false;
        testsupport::onNextModal([this, action](QWidget* w) {
            ouvert = true;
            ASSERT_EQ(w, dialogue.get());
            action(*dialogue);
        });
        // True only when the answer was judged right; passing, closing or not asking all give
        // false in the cases below.
        const bool ouverte = game::Posequestion(i);
        // The dialog is shown from inside the call: none may come later.
        testsupport::cancelModalWatchers();
        return ouverte;
    }

    engine::SoundEmitter* emetteur(const char* nom)
    {
        return engine::findSoundEmitter(*form->ACT, QString::fromLatin1(nom));
    }

    testsupport::WorkDir dossier;
    std::unique_ptr<game::TForm1> form;
    std::unique_ptr<game::TFquestion> dialogue;
    bool ouvert = false;
};

// Sets all five boxes, hidden ones included, so the tests can show that hidden boxes do not count.
void coche(game::TFquestion& d, const char* ticks)
{
    for (std::size_t k = 0; k < 5; ++k)
        d.Casesreponses[k]->setChecked(ticks[k] == '1');
}

TEST_F(Question, FormLayout)
{
    game::TFquestion& d = *dialogue;
    EXPECT_EQ(d.size(), QSize(640, 480));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(156, 235, 170));
    // Both panels in one place, under the question and the media.
    EXPECT_EQ(d.PR->geometry(), QRect(8, 328, 489, 137));
    // Both answer panels share one rectangle; the mode tests show that at most one of them is
    // visible at a time.
    EXPECT_EQ(d.PCheck->geometry(), d.PR->geometry());
    EXPECT_EQ(d.PCheck->palette().color(QPalette::Window), QColor(157, 215, 234));
    EXPECT_EQ(d.LQ->geometry(), QRect(8, 8, 289, 289));
    EXPECT_EQ(d.IM->geometry(), QRect(304, 8, 320, 240));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Coche les bonnes réponses"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Ecris ta réponse"));
    // Boxes are 24 pixels apart: box 0 at y 16, box 4 at 16 + 96 = 112.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(d.Casesreponses[std::size_t(k)]->geometry(), QRect(8, 16 + 24 * k, 473, 17));
    const struct {
        widgets::GradientButton* b;
        const char* texte;
        widgets::GradientButton::ColorScheme schema;
        QRect place;
    } boutons[] = {
        {d.XiButton1, "VALIDER", widgets::GradientButton::csNeoGrass, {512, 352, 105, 33}},
        {d.XiButton2, "PASSER", widgets::GradientButton::csNeoRose, {512, 400, 105, 33}},
        {d.XiButton3, "FERMER", widgets::GradientButton::csNeoSky, {512, 432, 105, 33}},
    };
    for (const auto& b : boutons) {
        EXPECT_EQ(b.b->text(), QString::fromLatin1(b.texte));
        EXPECT_EQ(b.b->colorScheme(), b.schema);
        EXPECT_EQ(b.b->geometry(), b.place);
    }
}

// Coche shows check boxes, Tape a typed entry, and Info no answer at all, with only the close
// button.
enum class Mode { Coche, Tape, Info };

struct CasMode {
    const char* nom;
    std::array<QByteArray, 5> reponses;
    const char* bonnes;
    Mode mode;
    // One '0' or '1' per box, telling whether that box is shown.
    const char* casesVisibles;
};

// Any flag selects check mode, showing boxes only for non-empty answers. Without flags, a
// non-empty first answer selects typed mode, and anything else is info. In row two the flag is on
// empty answer 3, so boxes 1, 2 and 4 show.
const CasMode casModes[] = {
    {"one flag", {"a", "b", "", "", ""}, "10000", Mode::Coche, "11000"},
    {"flag on an empty answer", {"a", "b", "", "d", ""}, "00100", Mode::Coche, "11010"},
    {"flags, all answers empty", {"", "", "", "", ""}, "11000", Mode::Coche, "00000"},
    {"no flag, answer 1 set", {"Paris", "", "", "", ""}, "00000", Mode::Tape, "00000"},
    {"no flag, answer 1 empty, 2-5 set", {"", "b", "c", "d", "e"}, "00000", Mode::Info, "00000"},
    {"no flag, no answer", {"", "", "", "", ""}, "00000", Mode::Info, "00000"},
};

TEST_F(Question, ModeChosenByFlagsAndAnswers)
{
    for (const CasMode& c : casModes) {
        SCOPED_TRACE(c.nom);
        // Cleared for each case, because a room already posed is not asked again.
        salle(5).posee = false;
        question(5, "Quelle ville ?", c.reponses, c.bonnes);
        pose(5, [&](game::TFquestion& d) {
            EXPECT_EQ(d.PCheck->isVisible(), c.mode == Mode::Coche);
            EXPECT_EQ(d.PR->isVisible(), c.mode == Mode::Tape);
            EXPECT_EQ(d.XiButton1->isVisible(), c.mode != Mode::Info);
            EXPECT_EQ(d.XiButton2->isVisible(), c.mode != Mode::Info);
            EXPECT_EQ(d.XiButton3->isVisible(), c.mode == Mode::Info);
            EXPECT_EQ(d.LQ->text(), QStringLiteral("Quelle ville ?"));
            for (std::size_t k = 0; k < 5; ++k)
                EXPECT_EQ(d.Casesreponses[k]->isVisible(), c.casesVisibles[k] == '1') << k;
            (c.mode == Mode::Info ? d.XiButton3 : d.XiButton2)->click();
        });
        EXPECT_TRUE(ouvert);
    }
}

struct CasCoche {
    std::array<QByteArray, 5> reponses;
    const char* bonnes;
    const char* cochees;
    bool juste;
};

// Right when the ticks on visible boxes equal their flags; hidden boxes are ignored even when
// flagged. With flags 01100 and ticks 01000, box 3 is hidden and box 2 matches, so the answer is
// right.
TEST_F(Question, CheckModeJudgesEveryVisibleBox)
{
    const CasCoche cas[] = {
        {{"a", "b", "c", "", ""}, "10100", "10100", true},
        {{"a", "b", "c", "", ""}, "10100", "10000", false},
        {{"a", "b", "c", "", ""}, "10100", "11100", false},
        {{"a", "b", "c", "", ""}, "10100", "00000", false},
        // A flag on an empty answer selects the mode but is not judged.
        {{"a", "b", "", "", ""}, "00100", "00000", true},
        {{"a", "b", "", "", ""}, "01100", "01000", true},
        // No box at all: validating is right.
        {{"", "", "", "", ""}, "11111", "00000", true},
    };
    for (const CasCoche& c : cas) {
        SCOPED_TRACE(std::string(c.bonnes) + " ticked " + c.cochees);
        salle(5).posee = false;
        question(5, "?", c.reponses, c.bonnes);
        const bool juste = pose(5, [&](game::TFquestion& d) {
            // Shown boxes come unticked whatever the previous question left.
            for (auto* r : d.Casesreponses)
                if (r->isVisible()) {
                    // Checked before ticking, so leftovers from the previous case would show here.
                    EXPECT_FALSE(r->isChecked());
                }
            coche(d, c.cochees);
            d.XiButton1->click();
        });
        EXPECT_EQ(juste, c.juste);
        // Bonnereponse keeps the same verdict that Posequestion returned.
        EXPECT_EQ(dialogue->Bonnereponse, c.juste);
    }
}

// Right when the entry is found inside the first answer, ignoring case: ari and PAR both match
// Paris. An empty entry, a trailing space or extra words do not. Accented letters must be typed in
// the same case as stored, while plain letters may differ in case.
TEST_F(Question, TypedAnswers)
{
    const struct {
        const char* attendue; // Windows-1252
        QString saisie;
        bool juste;
    } cas[] = {
        {"Paris", QStringLiteral("paris"), true},
        {"Paris", QStringLiteral("PAR"), true},
        {"Paris", QStringLiteral("ari"), true},
        {"Paris", QStringLiteral("Paris"), true},
        {"Paris", QString(), false},
        {"Paris", QStringLiteral("paris "), false},
        {"Paris", QStringLiteral("Paris France"), false},
        {"Paris", QStringLiteral("Lyon"), false},
        // Accented letters are compared as they are.
        {"Caf\xE9", QStringLiteral("CAFé"), true},
        {"Caf\xE9", QStringLiteral("CAFÉ"), false},
        {"\xC9T\xC9", QStringLiteral("été"), false},
        {"\xC9T\xC9", QStringLiteral("ÉtÉ"), true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.saisie.toStdString());
        salle(5).posee = false;
        // No flags, so the non-empty first answer selects typed mode.
        question(5, "Capitale ?", {c.attendue, "", "", "", ""});
        const bool juste = pose(5, [&](game::TFquestion& d) {
            EXPECT_TRUE(d.ER->text().isEmpty());
            // The entry has focus on opening, so the player can type at once.
            EXPECT_EQ(d.focusWidget(), d.ER);
            d.ER->insert(c.saisie);
            d.XiButton1->click();
        });
        EXPECT_EQ(juste, c.juste);
    }
}

// Return in the entry validates like VALIDER, and clicking the question text hands focus back to
// the entry.
TEST_F(Question, EnterValidatesAndQuestionClickFocusesTheEntry)
{
    question(5, "Capitale ?", {"Paris", "", "", "", ""});
    EXPECT_TRUE(pose(5, [](game::TFquestion& d) {
        d.XiButton2->setFocus();
        QTest::mouseClick(d.LQ, Qt::LeftButton);
        EXPECT_EQ(d.focusWidget(), d.ER);
        QTest::keyClicks(d.ER, QStringLiteral("par"));
        QTest::keyClick(d.ER, Qt::Key_Return);
    }));
}

// One row for each way out: PASSER in check mode, PASSER in typed mode, and FERMER in info mode.
TEST_F(Question, LeavingWithoutAnsweringGivesFalse)
{
    const struct {
        const char* bonnes;
        std::array<QByteArray, 5> reponses;
        widgets::GradientButton* game::TFquestion::*bouton;
    } cas[] = {
        {"10000", {"a", "", "", "", ""}, &game::TFquestion::XiButton2},
        {"00000", {"Paris", "", "", "", ""}, &game::TFquestion::XiButton2},
        {"00000", {"", "b", "", "", ""}, &game::TFquestion::XiButton3},
    };
    for (const auto& c : cas) {
        salle(5).posee = false;
        question(5, "?", c.reponses, c.bonnes);
        // Even the right ticks or entry do not count when passing.
        EXPECT_FALSE(pose(5, [&](game::TFquestion& d) {
            coche(d, c.bonnes);
            // Filled even in modes that hide the entry, to show that it is not judged on leaving.
            d.ER->setText(QStringLiteral("Paris"));
            (d.*c.bouton)->click();
        }));
        EXPECT_TRUE(ouvert);
        EXPECT_FALSE(dialogue->Bonnereponse);
    }
}

// Neither Escape nor a close request hides the dialog; only its buttons end it, as the click
// afterwards shows.
TEST_F(Question, EscapeDoesNotCloseTheDialog)
{
    question(5, "?", {"a", "", "", "", ""}, "10000");
    EXPECT_TRUE(pose(5, [](game::TFquestion& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        d.close();
        EXPECT_TRUE(d.isVisible());
        coche(d, "10000");
        d.XiButton1->click();
    }));
}

// Opening stops walking, turning and the footsteps sound, and marks the room as posed.
TEST_F(Question, AskedOncePerVisitAndMovementStopped)
{
    question(5, "?", {"a", "", "", "", ""}, "10000");
    auto* pas = emetteur("pas.wav");
    ASSERT_NE(pas, nullptr);
    pas->setPlaying(true);
    form->etat.marche = true;
    form->etat.rotation = true;
    EXPECT_FALSE(pose(5, [](game::TFquestion& d) { d.XiButton2->click(); }));
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(salle(5).posee);
    EXPECT_FALSE(form->etat.marche);
    EXPECT_FALSE(form->etat.rotation);
    EXPECT_FALSE(pas->playing());

    // Pushing on against the chest: nothing shows, nothing is touched.
    form->etat.marche = true;
    // A room already posed shows nothing and returns false, leaving the walking flag as it was.
    EXPECT_FALSE(pose(5, [](game::TFquestion& d) { d.XiButton2->click(); }));
    EXPECT_FALSE(ouvert);
    EXPECT_TRUE(form->etat.marche);

    // Leaving the cell clears the flag: asked again.
    salle(5).posee = false;
    EXPECT_TRUE(pose(5, [](game::TFquestion& d) {
        coche(d, "10000");
        d.XiButton1->click();
    }));
    EXPECT_TRUE(ouvert);
}

// The ambient sound pauses for the dialog and plays again once it closes.
TEST_F(Question, AmbientSilentWhileOpen)
{
    auto* ambiance = emetteur("amb.wav");
    ASSERT_NE(ambiance, nullptr);
    ASSERT_TRUE(ambiance->playing());
    question(5, "?", {"", "", "", "", ""});
    pose(5, [&](game::TFquestion& d) {
        EXPECT_FALSE(ambiance->playing());
        d.XiButton3->click();
    });
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(ambiance->playing());
}

// Posequestion judges the record whose index it is given, even when the current cell names another
// record.
TEST_F(Question, JudgesTheRoomItWasGiven)
{
    // A hand-made file may store rooms out of cell order: the player's cell
    // then names another record than the chest's.
    question(5, "?", {"a", "b", "", "", ""}, "01000");
    question(7, "?", {"a", "b", "", "", ""}, "10000");
    // Record 7 flags the other box, so a right verdict proves that record 5 was used.
    form->etat.case_courante = 7;
    EXPECT_TRUE(pose(5, [](game::TFquestion& d) {
        coche(d, "01000");
        d.XiButton1->click();
    }));
    // Record 8 wants Lyon and record 7 wants Paris; lyon being accepted shows the same holds in
    // typed mode.
    question(8, "?", {"Lyon", "", "", "", ""});
    question(7, "?", {"Paris", "", "", "", ""});
    EXPECT_TRUE(pose(8, [](game::TFquestion& d) {
        d.ER->setText(QStringLiteral("lyon"));
        d.XiButton1->click();
    }));
}

// hauteur is the player's height when shown, 40 for sound and 286 for video; joue is set only for
// names given a real copied file.
struct CasMedia {
    const char* fichier;
    const char* copieDe; // fixture copied under that name, or nothing
    bool lecteur;
    int hauteur;
    bool joue;
};

// The player is picked by the name's extension, in any case. wav and mp3 get the sound height, and
// mpeg and avi the video height. ogg, a name without extension, or a dot before a backslash reach
// no player.
TEST_F(Question, MediaChosenByExtension)
{
    const CasMedia cas[] = {
        {"tone.WAV", "media/tone.wav", true, 40, true},
        {"tone.Mp3", "media/tone.mp3", true, 40, true},
        {"clip.mpeg", "media/clip.avi", true, 286, true},
        {"clip.avi", "media/clip.avi", true, 286, true},
        {"son.ogg", nullptr, false, 0, false},
        {"sans", nullptr, false, 0, false},
        {"dossier.wav\\sans", nullptr, false, 0, false},
        // In both lists: the video test runs last.
        {"x.mp", nullptr, true, 286, false},
        {"x.m", nullptr, true, 286, false},
        {"x.w", nullptr, true, 286, false},
        {"x.wm", nullptr, true, 286, false},
        {"x.", nullptr, true, 286, false},
    };
    for (const CasMedia& c : cas) {
        SCOPED_TRACE(c.fichier);
        // Copied under the tested name, so that files with odd-case extensions exist and actually
        // play.
        if (c.copieDe)
            dossier.copyFixture(QString::fromLatin1(c.copieDe), QString::fromLatin1(c.fichier));
        salle(5).posee = false;
        question(5, "?", {"", "", "", "", ""});
        salle(5).media = c.fichier;
        pose(5, [&](game::TFquestion& d) {
            EXPECT_EQ(d.MP->isVisible(), c.lecteur);
            EXPECT_FALSE(d.IM->isVisible());
            if (c.lecteur) {
                EXPECT_EQ(d.MP->geometry(), QRect(304, 8, 320, c.hauteur));
                EXPECT_EQ(d.MP->URL(), QString::fromLatin1(c.fichier));
            }
            if (c.joue) {
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return d.MP->playState() == widgets::MediaPlayer::Playing; }, 60000));
            }
            d.XiButton3->click();
            // Closing the dialog stops the player before exec returns.
            EXPECT_EQ(d.MP->playState(), widgets::MediaPlayer::Stopped);
        });
        EXPECT_TRUE(ouvert);
        // Names outside both lists do not reach the player.
        if (!c.lecteur) {
            // The player's URL must not have been set to a name outside both lists.
            EXPECT_NE(dialogue->MP->URL(), QString::fromLatin1(c.fichier));
        }
    }
}

// A question's video plays in moving pictures over the game's window and
// its 3-D view, the dialog answering its buttons the while.
TEST_F(Question, VideoShowsMovingPictures)
{
    // A real video from the source tree, so the watcher has moving pictures to compare.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORVANE_SOURCE_DIR "/demo/video.avi"),
                            dossier.file(QStringLiteral("video.avi"))));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    question(5, "Regarde bien.", {"", "", "", "", ""});
    salle(5).media = "video.avi";
    // Starts as a failure text, so a dialog that never opens fails the isEmpty check below.
    QString images = QStringLiteral("no dialog");
    EXPECT_FALSE(pose(5, [&](game::TFquestion& d) {
        EXPECT_EQ(d.MP->geometry(), QRect(304, 8, 320, 286));
        // An empty result means the pictures moved; anything else is reported by the expectation
        // below.
        images = testsupport::watchMovingPictures(*d.MP);
        testsupport::clickButton(&d, QStringLiteral("FERMER"));
    }));
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(images.isEmpty()) << images.toStdString();
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_EQ(dialogue->MP->playState(), widgets::MediaPlayer::Stopped);
}

// A picture that loads takes the player's place on screen while its sound plays on. A file that
// fails to load leaves the player shown: here BMP data saved as image.png.
TEST_F(Question, PictureHidesThePlayerWhileTheSoundPlaysOn)
{
    dossier.copyFixture(QStringLiteral("media/tone.mp3"));
    dossier.copyFixture(QStringLiteral("widgets/rgb.jpg"));
    dossier.copyFixture(QStringLiteral("widgets/rgb.bmp"), QStringLiteral("image.png"));
    const struct {
        const char* boutons; // which button closes
        const char* image;
        bool montree;
    } cas[] = {
        {"VALIDER", "rgb.jpg", true},
        {"PASSER", "rgb.jpg", true},
        {"PASSER", "image.png", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.boutons) + " " + c.image);
        salle(5).posee = false;
        question(5, "?", {"a", "", "", "", ""}, "10000");
        salle(5).media = "tone.mp3";
        salle(5).image = c.image;
        pose(5, [&](game::TFquestion& d) {
            EXPECT_EQ(d.IM->isVisible(), c.montree);
            EXPECT_EQ(d.MP->isVisible(), !c.montree);
            if (c.montree) {
                EXPECT_FALSE(d.IM->pixmap().isNull());
            }
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return d.MP->playState() == widgets::MediaPlayer::Playing; }, 60000));
            testsupport::clickButton(&d, QString::fromLatin1(c.boutons));
            EXPECT_EQ(d.MP->playState(), widgets::MediaPlayer::Stopped);
        });
        EXPECT_TRUE(ouvert);
    }
}

TEST_F(Question, MissingPictureReportedAndPlayGoesOn)
{
    question(5, "?", {"a", "", "", "", ""}, "10000");
    salle(5).image = "absente.jpg";
    // Enabled first, so the check afterwards shows that the failed question leaves the tick
    // enabled.
    form->CAD.setEnabled(true);
    QString message;
    bool montre = false;
    // Handles either a message box or the dialog; montre becomes true only if the question dialog
    // itself opened.
    testsupport::onNextModal([&](QWidget* w) {
        montre = w == dialogue.get();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            message = box->text();
            box->accept();
        } else {
            dialogue->XiButton2->click();
        }
    });
    // Called directly rather than through pose, because the modal that opens is the message box,
    // not the dialog.
    EXPECT_FALSE(game::Posequestion(5));
    EXPECT_FALSE(montre);
    EXPECT_TRUE(message.contains(QStringLiteral("absente.jpg"))) << message.toStdString();
    // The room still counts as posed, so it is not asked again on the next step.
    EXPECT_TRUE(salle(5).posee);
    EXPECT_FALSE(dialogue->Bonnereponse);
    EXPECT_TRUE(form->CAD.enabled());
    EXPECT_TRUE(emetteur("amb.wav")->playing());

    // The next question is asked as usual.
    question(6, "?", {"a", "", "", "", ""}, "10000");
    // The failed picture leaves nothing behind: the next question shows no picture.
    EXPECT_TRUE(pose(6, [](game::TFquestion& d) {
        EXPECT_FALSE(d.IM->isVisible());
        coche(d, "10000");
        d.XiButton1->click();
    }));
}

// Without a media module the player plays nothing, and every button still
// closes the dialog with no message, also at the questions after one with a
// video.
class QuestionSansModule : public Question, public ::testing::WithParamInterface<testsupport::NoModule> {};

// Run once for each way of lacking a media module. The player shows for any media name, and each
// button closes the dialog with no message box and the usual verdict.
TEST_P(QuestionSansModule, EveryButtonClosesWithoutAMessage)
{
    // Removes the module only for this test's scope.
    testsupport::WithoutMediaModule sans(GetParam());
    dossier.copyFixture(QStringLiteral("media/clip.avi"));
    dossier.copyFixture(QStringLiteral("media/tone.wav"));
    const struct {
        const char* etiquette;
        const char* bonnes;
        std::array<QByteArray, 5> reponses;
        QByteArray media;
        widgets::GradientButton* game::TFquestion::*bouton;
        bool juste;
    } cas[] = {
        {"VALIDER, video", "10000", {"a", "", "", "", ""}, "clip.avi", &game::TFquestion::XiButton1, true},
        {"typed VALIDER, video", "00000", {"Paris", "", "", "", ""}, "clip.avi", &game::TFquestion::XiButton1, true},
        {"PASSER, video", "10000", {"a", "", "", "", ""}, "clip.avi", &game::TFquestion::XiButton2, false},
        {"FERMER, video", "00000", {"", "b", "", "", ""}, "clip.avi", &game::TFquestion::XiButton3, false},
        {"VALIDER, sound", "10000", {"a", "", "", "", ""}, "tone.wav", &game::TFquestion::XiButton1, true},
        // After the players above found no module.
        {"VALIDER, no media", "10000", {"a", "", "", "", ""}, "", &game::TFquestion::XiButton1, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.etiquette);
        salle(5).posee = false;
        question(5, "?", c.reponses, c.bonnes);
        salle(5).media = c.media;
        QStringList boites;
        bool resteOuvert = false;
        const bool juste = pose(5, [&](game::TFquestion& d) {
            EXPECT_EQ(d.MP->isVisible(), !c.media.isEmpty());
            coche(d, c.bonnes);
            // Matches Paris in typed mode; in check mode the entry is hidden and not judged.
            d.ER->setText(QStringLiteral("par"));
            {
                // Collects any message box opened during the click; the collector ends at the
                // close of this scope.
                testsupport::MessageBoxes messages;
                (d.*c.bouton)->click();
                boites = messages.texts();
            }
            resteOuvert = d.isVisible();
            // A dialog left open is closed here so Posequestion returns and the expectations below
            // can report the failure.
            if (resteOuvert)
                d.done(QDialog::Rejected);
        });
        EXPECT_TRUE(ouvert);
        EXPECT_FALSE(resteOuvert);
        EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
        EXPECT_EQ(juste, c.juste);
        EXPECT_EQ(dialogue->MP->playState(), widgets::MediaPlayer::Stopped);
    }
}

// Each instance is named after the label of its no-module case.
INSTANTIATE_TEST_SUITE_P(Modules, QuestionSansModule, ::testing::ValuesIn(testsupport::noModuleCases),
                         [](const auto& info) { return testsupport::caseName(testsupport::label(info.param)); });

// Outside the fixture no question dialog exists, and Posequestion then returns false without
// showing anything.
TEST(QuestionSansDialogue, PosequestionIsFalse)
{
    EXPECT_EQ(game::Fquestion, nullptr);
    EXPECT_FALSE(game::Posequestion(0));
}

} // namespace
