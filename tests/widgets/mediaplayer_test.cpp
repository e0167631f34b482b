#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QMediaPlayer>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <optional>
#include <tuple>
#include <utility>

#include "support/casename.h"
#include "support/mediamodule.h"
#include "support/screen.h"
#include "support/workdir.h"
#include "level/error.h"
#include "widgets/mediaplayer.h"

using testsupport::distinctColours;
using testsupport::screenOver;
using testsupport::showsPicture;
using testsupport::WorkDir;
using widgets::MediaPlayer;

namespace {

// Generous: the fixtures last under half a second, but the first pipeline of
// a run loads the decoders, and the machine may be loaded.
constexpr int kWaitMs = 60000;
// For the first pictures of a video on a loaded machine or under the sanitizers.
constexpr int kLongWaitMs = 60000;

bool waitForState(const QSignalSpy& spy, int state, int timeoutMs = kWaitMs)
{
    return QTest::qWaitFor(
        [&] {
            for (const auto& args : spy)
                if (args.at(0).toInt() == state)
                    return true;
            return false;
        },
        timeoutMs);
}

int countState(const QSignalSpy& spy, int state)
{
    int n = 0;
    for (const auto& args : spy)
        n += args.at(0).toInt() == state;
    return n;
}

// Whether any open descriptor of this process refers to `path`.
bool processHolds(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    return false;
}

// A shown window holding a player tall enough to show its video area.
struct FenetreVideo {
    QWidget window;
    MediaPlayer player{&window};

    FenetreVideo()
    {
        window.resize(340, 320);
        player.setGeometry(8, 8, 320, 286);
        window.show();
    }
};

} // namespace

// A sound named by a bare name starts by itself and reports Stopped at its end.
class MediaPlayerPlays : public ::testing::TestWithParam<const char*> {};

TEST_P(MediaPlayerPlays, StartsByItselfAndReportsStoppedAtTheEnd)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/") + QLatin1String(GetParam()));
    MediaPlayer player;
    player.resize(320, MediaPlayer::BarHeight);
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);

    player.setURL(QLatin1String(GetParam()));
    EXPECT_EQ(player.URL(), QLatin1String(GetParam()));
    EXPECT_EQ(player.source().toLocalFile(), dir.file(QLatin1String(GetParam())));

    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Stopped));
    EXPECT_EQ(spy.last().at(0).toInt(), MediaPlayer::Stopped);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(countState(spy, MediaPlayer::Stopped), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, MediaPlayerPlays,
                         ::testing::Values("tone.wav", "tone.mp3", "truncated.wav", "clip.avi"));

TEST(MediaPlayer, PlaysAgainAfterTheEndWhenNamedAgainOrToldToPlay)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Stopped));

    // The editor's preview: the same name again, then play.
    spy.clear();
    player.setURL(QStringLiteral("tone.wav"));
    player.play();
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Stopped));

    spy.clear();
    player.play();
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Stopped));
}

TEST(MediaPlayer, StopReportsStoppedAtOnceAndIsHarmlessWhenIdle)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);

    player.stop(); // nothing loaded
    EXPECT_EQ(spy.count(), 0);

    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));
    player.stop();
    // Synchronous, so a handler that resets its buttons before stop() returns
    // is not overtaken by a late report.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.last().at(0).toInt(), MediaPlayer::Stopped);

    // No second report, neither from the stop nor from an end that never comes.
    player.stop();
    QTest::qWait(600);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
}

TEST(MediaPlayer, EmptyUrlLoadsNothingAndStopsWhatPlays)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);

    player.setURL(QString());
    EXPECT_TRUE(player.source().isEmpty());
    EXPECT_EQ(spy.count(), 0);

    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));
    player.setURL(QString());
    EXPECT_TRUE(player.source().isEmpty());
    EXPECT_TRUE(player.URL().isEmpty());
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(spy.last().at(0).toInt(), MediaPlayer::Stopped);

    player.play(); // nothing to play
    QTest::qWait(300);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
}

// A reused decoder now and then delivered the last file's end of stream after
// the next was named, which then stopped at once (a video shown again stayed
// black): whether named while the last plays or after its end, a file plays
// on to its own end.
TEST(MediaPlayer, LastFilesLateEndNeverStopsTheNext)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    dir.copyFixture(QStringLiteral("media/tone.mp3"));
    testsupport::WithStandInDecoders standIn;
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));

    for (int showing = 1; showing <= 2; ++showing) {
        spy.clear();
        player.setURL(QStringLiteral("tone.mp3"));
        // What the decoders have on their way, the last file's end included.
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(player.playState(), MediaPlayer::Playing) << "showing " << showing;
        ASSERT_TRUE(waitForState(spy, MediaPlayer::Stopped)) << "its own end, showing " << showing;
        EXPECT_EQ(countState(spy, MediaPlayer::Stopped), 1) << "showing " << showing;
    }
}

// Whatever a handler of the report at the end calls on the player, the next
// file to play included, runs safely there. A decoder deleted inside its
// report ends the program: a stand-in at once, the real one when freed blocks
// are overwritten (the sanitizer build).
enum class After { Stays, PlaysAgain, Gone };

struct CallAtTheEnd {
    const char* label;
    void (*call)(MediaPlayer&);
    After after;
    const char* url; // the player's URL afterwards
};

void PrintTo(const CallAtTheEnd& c, std::ostream* os)
{
    *os << c.label;
}

const CallAtTheEnd callsAtTheEnd[] = {
    {"next file", [](MediaPlayer& p) { p.setURL(QStringLiteral("tone.mp3")); }, After::PlaysAgain, "tone.mp3"},
    {"play", [](MediaPlayer& p) { p.play(); }, After::PlaysAgain, "tone.wav"},
    {"stop", [](MediaPlayer& p) { p.stop(); }, After::Stays, "tone.wav"},
    {"no file", [](MediaPlayer& p) { p.setURL(QString()); }, After::Stays, ""},
    {"close", [](MediaPlayer& p) { p.close(); }, After::Stays, ""},
    {"delete later", [](MediaPlayer& p) { p.deleteLater(); }, After::Gone, ""},
};

class MediaPlayerCalledAtTheEnd
    : public ::testing::TestWithParam<std::tuple<bool, CallAtTheEnd>> {};

TEST_P(MediaPlayerCalledAtTheEnd, RunsSafelyInsideTheReport)
{
    const auto& [standIns, c] = GetParam();
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    dir.copyFixture(QStringLiteral("media/tone.mp3"));
    std::optional<testsupport::WithStandInDecoders> standIn;
    if (standIns)
        standIn.emplace();
    QPointer<MediaPlayer> player = new MediaPlayer;
    const auto deletion = qScopeGuard([&] { delete player; });
    QSignalSpy spy(player.data(), &MediaPlayer::playStateChange);
    bool called = false;
    QObject::connect(player, &MediaPlayer::playStateChange, player, [&](int state) {
        if (state == MediaPlayer::Stopped && !std::exchange(called, true))
            c.call(*player);
    });

    player->setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Stopped)) << "the first file's end";
    ASSERT_TRUE(called);
    switch (c.after) {
    case After::PlaysAgain:
        EXPECT_TRUE(QTest::qWaitFor([&] { return countState(spy, MediaPlayer::Stopped) == 2; }, kWaitMs))
            << "the end of the file played next";
        EXPECT_EQ(countState(spy, MediaPlayer::Playing), 2);
        break;
    case After::Stays:
        EXPECT_EQ(spy.count(), 2);
        break;
    case After::Gone:
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.isNull(); }, kWaitMs)) << "the player's deletion";
        return;
    }
    EXPECT_EQ(player->playState(), MediaPlayer::Stopped);
    EXPECT_EQ(player->URL(), QLatin1String(c.url));
}

INSTANTIATE_TEST_SUITE_P(Calls, MediaPlayerCalledAtTheEnd,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(callsAtTheEnd)),
                         [](const auto& info) {
                             return testsupport::caseName(std::string(std::get<0>(info.param) ? "stand-in " : "")
                                                          + std::get<1>(info.param).label);
                         });

struct Unplayable {
    const char* label;
    const char* name;
    QByteArray bytes; // written under `name`; null: no file at all
};

void PrintTo(const Unplayable& c, std::ostream* os)
{
    *os << c.label;
}

class MediaPlayerUnplayable : public ::testing::TestWithParam<Unplayable> {};

TEST_P(MediaPlayerUnplayable, PlaysNothingAndSaysNothing)
{
    WorkDir dir;
    const Unplayable& c = GetParam();
    if (!c.bytes.isNull())
        dir.write(QLatin1String(c.name), c.bytes);
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);

    EXPECT_NO_THROW(player.setURL(QLatin1String(c.name)));
    EXPECT_NO_THROW(player.play());
    QTest::qWait(800);
    EXPECT_EQ(spy.count(), 0) << c.label;
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped) << c.label;
    EXPECT_NO_THROW(player.stop());
    EXPECT_NO_THROW(player.close());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MediaPlayerUnplayable,
    ::testing::Values(Unplayable{"missing", "absent.wav", QByteArray()},
                      Unplayable{"empty", "vide.wav", QByteArray("")},
                      Unplayable{"text", "texte.wav", QByteArray("Ceci n'est pas un son.\n")},
                      Unplayable{"header cut", "coupe.wav", QByteArray("RIFF\x24\x33\x00\x00WAVEfmt ", 16)},
                      Unplayable{"unknown format", "bruit.mp3", QByteArray(4000, '\x5a')}),
    [](const auto& info) { return testsupport::caseName(info.param.label); });

TEST(MediaPlayer, UnplayableFileAfterAPlayingOneReportsTheStop)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));

    player.setURL(QStringLiteral("absent.wav"));
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(spy.last().at(0).toInt(), MediaPlayer::Stopped);
}

TEST(MediaPlayer, CloseReleasesTheFile)
{
    WorkDir dir;
    const QString path = dir.copyFixture(QStringLiteral("media/tone.wav"));
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));
    EXPECT_TRUE(processHolds(path));

    player.close();
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_TRUE(player.URL().isEmpty());
    EXPECT_TRUE(player.source().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !processHolds(path); }, 10000));
    EXPECT_TRUE(QFile::remove(path));

    // The same name, now a different sound, is read afresh.
    dir.copyFixture(QStringLiteral("media/tone.mp3"), QStringLiteral("tone.wav"));
    spy.clear();
    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Stopped));
}

TEST(MediaPlayer, UrlResolvesAgainstTheFolderCurrentAtTheCall)
{
    WorkDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sons"));
    QFile::copy(testsupport::fixture(QStringLiteral("media/tone.wav")),
                dir.file(QStringLiteral("sons/tone.wav")));
    MediaPlayer player;
    QDir::setCurrent(dir.file(QStringLiteral("sons")));
    player.setURL(QStringLiteral("tone.wav"));
    QDir::setCurrent(dir.path());
    EXPECT_EQ(player.source().toLocalFile(), dir.file(QStringLiteral("sons/tone.wav")));

    // Windows separators from a level file.
    player.setURL(QStringLiteral("sons\\tone.wav"));
    EXPECT_EQ(player.source().toLocalFile(), dir.file(QStringLiteral("sons/tone.wav")));
}

TEST(MediaPlayer, HiddenOrOffScreenStillPlays)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    QWidget window;
    window.resize(300, 300);
    MediaPlayer offScreen(&window);
    offScreen.setGeometry(-600, -600, 245, 240);
    MediaPlayer hidden(&window);
    hidden.hide();
    window.show();
    QSignalSpy spyOff(&offScreen, &MediaPlayer::playStateChange);
    QSignalSpy spyHidden(&hidden, &MediaPlayer::playStateChange);

    offScreen.setURL(QStringLiteral("tone.wav"));
    hidden.setURL(QStringLiteral("tone.wav"));
    EXPECT_TRUE(waitForState(spyOff, MediaPlayer::Playing));
    EXPECT_TRUE(waitForState(spyHidden, MediaPlayer::Playing));
    EXPECT_TRUE(waitForState(spyOff, MediaPlayer::Stopped));
    EXPECT_TRUE(waitForState(spyHidden, MediaPlayer::Stopped));
}

// The frames show on the screen, scaled into the area with their proportions
// kept, black bars above and below; the last one stays after the end. Only a
// control taller than its bar shows the area.
TEST(MediaPlayer, HeightDecidesWhetherTheVideoAreaShows)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/clip.avi"));
    FenetreVideo f;
    MediaPlayer& player = f.player;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));

    QWidget* area = player.videoArea();
    EXPECT_TRUE(area->isVisible());
    ASSERT_EQ(area->geometry(), QRect(0, 0, 320, 286 - MediaPlayer::BarHeight));
    QImage grab;
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenOver(*area).pixel(0, 0) == qRgb(0, 0, 0); }, kWaitMs));
    EXPECT_EQ(distinctColours(screenOver(*area)), 1);

    // 96 x 72 colour bars: 320 x 240 in the middle of 320 x 246.
    player.setURL(QStringLiteral("clip.avi"));
    const QRect picture(0, 3, 320, 240);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            grab = screenOver(*area);
            return showsPicture(grab.copy(picture));
        },
        kLongWaitMs))
        << distinctColours(grab) << " colours";
    for (const int y : {0, 2, 243, 245}) {
        EXPECT_EQ(distinctColours(grab.copy(0, y, 320, 1)), 1) << y;
        EXPECT_EQ(grab.pixel(160, y), qRgb(0, 0, 0)) << y;
    }
    for (const int y : {3, 242})
        EXPECT_GT(distinctColours(grab.copy(0, y, 320, 1)), 3) << y;

    player.resize(320, MediaPlayer::BarHeight);
    EXPECT_FALSE(area->isVisible());
}

// A GUI thread too busy to serve the decoder when a video starts (a slow
// frame of the 3-D view, a loaded machine) only delays its pictures.
TEST(MediaPlayer, BusyGuiThreadAtTheStartOnlyDelaysThePictures)
{
    WorkDir dir;
    QFile::copy(QStringLiteral(TORVANE_SOURCE_DIR "/demo/video.avi"), dir.file(QStringLiteral("video.avi")));
    FenetreVideo f;
    MediaPlayer& player = f.player;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));

    player.setURL(QStringLiteral("video.avi"));
    // Longer than the decoder's own wait for the thread of its video output.
    QThread::msleep(2500);
    const QString images = testsupport::watchMovingPictures(player);
    EXPECT_TRUE(images.isEmpty()) << images.toStdString();
}

// Nothing of the multimedia backend is loaded for a control that was only
// made, shown, laid out, stopped or emptied: it waits for a file or play().
TEST(MediaPlayer, BackendWaitsForTheFirstFileOrPlay)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    const auto backends = [](const MediaPlayer& p) { return p.findChildren<QMediaPlayer*>().size(); };
    for (const bool byPlay : {false, true}) {
        MediaPlayer player;
        player.resize(320, 286);
        player.show();
        player.setControlsEnabled(false);
        player.stop();
        player.close();
        player.setURL(QString());
        EXPECT_EQ(backends(player), 0) << byPlay;
        EXPECT_TRUE(player.source().isEmpty());
        EXPECT_EQ(player.position(), 0);

        if (byPlay) {
            player.play();
            EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
        } else {
            QSignalSpy spy(&player, &MediaPlayer::playStateChange);
            player.setURL(QStringLiteral("tone.wav"));
            EXPECT_TRUE(waitForState(spy, MediaPlayer::Playing));
        }
        EXPECT_EQ(backends(player), 1) << byPlay;
    }
}

TEST(MediaPlayer, ControlsEnabledOnlyGovernsItsOwnButtons)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    MediaPlayer player;
    player.resize(320, MediaPlayer::BarHeight);
    player.show();
    EXPECT_TRUE(player.controlsEnabled());
    EXPECT_TRUE(player.isEnabled());

    player.setControlsEnabled(false);
    EXPECT_FALSE(player.controlsEnabled());
    EXPECT_TRUE(player.isEnabled());
    const auto buttons = player.findChildren<QAbstractButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (auto* b : buttons)
        EXPECT_FALSE(b->isEnabled());

    // Naming a file still plays it while the controls are off.
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    EXPECT_TRUE(waitForState(spy, MediaPlayer::Playing));
    player.stop();

    player.setControlsEnabled(true);
    for (auto* b : buttons)
        EXPECT_TRUE(b->isEnabled());
}

TEST(MediaPlayer, TransportButtonsPlayPauseAndStop)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    MediaPlayer player;
    player.resize(320, MediaPlayer::BarHeight);
    player.show();
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Playing));

    const auto buttons = player.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QAbstractButton* playPause = buttons.at(0);
    QAbstractButton* stop = buttons.at(1);

    playPause->click();
    ASSERT_TRUE(waitForState(spy, MediaPlayer::Paused));
    stop->click();
    EXPECT_EQ(spy.last().at(0).toInt(), MediaPlayer::Stopped);

    spy.clear();
    playPause->click();
    EXPECT_TRUE(waitForState(spy, MediaPlayer::Playing));
    EXPECT_TRUE(waitForState(spy, MediaPlayer::Stopped));
}

// Without a module that loads, a player plays nothing: stop and close raise
// nothing, whatever came before them, and only the first play says why.
class MediaPlayerWithoutModule : public ::testing::TestWithParam<testsupport::NoModule> {};

TEST_P(MediaPlayerWithoutModule, StopAndCloseAreHarmlessPlaySaysItOnce)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    testsupport::WithoutMediaModule without(GetParam());
    MediaPlayer idle, named, played;
    QSignalSpy spy(&named, &MediaPlayer::playStateChange);

    // Never named, then named, then asked to play first.
    EXPECT_NO_THROW(idle.stop());
    EXPECT_NO_THROW(idle.close());
    EXPECT_NO_THROW(named.setURL(QStringLiteral("tone.wav")));
    EXPECT_NO_THROW(named.stop());
    EXPECT_NO_THROW(named.setURL(QStringLiteral("tone.wav")));
    EXPECT_NO_THROW(named.close());
    EXPECT_THROW(played.play(), torvane::Error);
    EXPECT_NO_THROW(played.play());
    EXPECT_NO_THROW(played.stop());
    EXPECT_NO_THROW(played.close());
    QTest::qWait(300);
    EXPECT_EQ(spy.count(), 0);
    for (const MediaPlayer* p : {&idle, &named, &played}) {
        EXPECT_EQ(p->playState(), MediaPlayer::Stopped);
        EXPECT_TRUE(p->source().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, MediaPlayerWithoutModule, ::testing::ValuesIn(testsupport::noModuleCases),
                         [](const auto& info) { return testsupport::caseName(testsupport::label(info.param)); });

// The build's module again: a player made afterwards plays.
TEST(MediaPlayer, PlaysAgainOnceTheModuleIsBack)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    {
        testsupport::WithoutMediaModule without(testsupport::NoModule::Missing);
        MediaPlayer player;
        player.setURL(QStringLiteral("tone.wav"));
        EXPECT_TRUE(player.source().isEmpty());
    }
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    EXPECT_TRUE(waitForState(spy, MediaPlayer::Playing));
    player.stop();
}

// The programs' own rule, lib/ beside their folder: from build/tests as from
// build/game and build/editor, that is the build's lib/.
TEST(MediaPlayer, ProgramsFindTheModuleInLibBesideTheirFolder)
{
    WorkDir dir;
    dir.copyFixture(QStringLiteral("media/tone.wav"));
    widgets::setMediaModuleForTests(QString());
    MediaPlayer player;
    QSignalSpy spy(&player, &MediaPlayer::playStateChange);
    player.setURL(QStringLiteral("tone.wav"));
    EXPECT_TRUE(waitForState(spy, MediaPlayer::Playing));
    player.stop();
    testsupport::useBuiltMediaModule();
}
