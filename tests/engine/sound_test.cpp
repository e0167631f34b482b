/*
 * Checks sound loading and playback: SoundLibrary decodes WAV and MP3 files into named samples,
 * and SoundEmitter behaviours on a scene object play them through a SoundManager that hands out a
 * fixed pool of sources. The Sound fixture gives the manager a clock read from a field, so tests
 * move time by hand and see an emitter end once the clock passes its sample's length times its
 * loop count. Playing state is judged against that clock, while sources come back on update() or
 * when an emitter stops or is destroyed. Other tests cover name lookups, file errors and their
 * messages, truncated WAV data, case-insensitive file names, and an emitter outliving its manager.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include <memory>
#include <vector>

#include "engine/sceneobject.h"
#include "engine/soundemitter.h"
#include "engine/soundlibrary.h"
#include "engine/soundmanager.h"
#include "level/error.h"
#include "support/workdir.h"

using engine::SceneObject;
using engine::SoundEmitter;
using engine::SoundLibrary;
using engine::SoundManager;
using testsupport::fixture;

namespace {

// A manager on a clock the test turns by hand.
struct Sound {
    // Seconds as the manager sees them; tests move time only by adding to this.
    double clock = 100;
    SoundManager gson;
    SoundLibrary lsons;
    // Declared last, so it and its emitters are destroyed before the library and the manager.
    SceneObject act;

    Sound()
    {
        // The lambda holds this, so the manager reads whatever value clock has at each call.
        gson.setClock([this] { return clock; });
        gson.setListener(&act);
        lsons.addFromFile(fixture(QStringLiteral("sound/tone.wav"))); // 0.1 s
    }
    SoundEmitter& emitter(const QString& name, int loops)
    {
        // The emitter is owned by act and draws its sources from gson; the same name is given to
        // the constructor and as the sound to look up.
        auto& e = act.addBehaviour<SoundEmitter>(gson, name);
        e.setSoundLibrary(&lsons);
        e.setSoundName(name);
        e.setNbLoops(loops);
        return e;
    }
};

} // namespace

TEST(SoundLibrary, DecodesWavAndMp3AndKeepsOtherFilesSilent)
{
    struct Case {
        const char* fixture;
        const char* as; // the name it is copied under
        bool sound;
        double seconds;
    };
    // Extension matching ignores case, quiet.ogg loads as a silent sample, and names not ending in
    // .wav or .mp3 stay silent even with WAV content.
    const Case cases[] = {
        {"sound/tone.wav", "tone.wav", true, 0.1},
        {"sound/tone.wav", "TONE.WAV", true, 0.1},
        {"sound/stereo.wav", "stereo.Wav", true, 0.25},
        {"sound/tone.mp3", "tone.mp3", true, 0.5},
        {"sound/tone.mp3", "tone.MP3", true, 0.5},
        {"sound/quiet.ogg", "quiet.ogg", false, 0},
        {"sound/tone.wav", "tone.wav.bak", false, 0},
        {"sound/tone.wav", "noextension", false, 0},
    };
    testsupport::WorkDir dir;
    QDir().mkdir(QStringLiteral("sons"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.as);
        const QString as = QStringLiteral("sons/") + QString::fromLatin1(c.as);
        // tone.wav is copied under the same name in more than one case, so any earlier copy is
        // removed first.
        QFile::remove(as);
        dir.copyFixture(QString::fromLatin1(c.fixture), as);
        SoundLibrary lsons;
        auto& sample = lsons.addFromFile(as);
        // The sample's name is the file name as given, without the folder.
        EXPECT_EQ(sample.name(), QString::fromLatin1(c.as)); // without the folder
        EXPECT_EQ(sample.hasSound(), c.sound);
        // The tolerance is 10 percent plus 0.06 s, e.g. ±0.07 s for the 0.1 s tone and ±0.06 s
        // around zero for silent files.
        EXPECT_NEAR(sample.duration(), c.seconds, c.seconds * 0.1 + 0.06);
    }
}

TEST(SoundLibrary, FindsSamplesWithoutRegardToCaseFirstMatchFirst)
{
    SoundLibrary lsons;
    auto& first = lsons.addFromFile(fixture(QStringLiteral("sound/tone.wav")));
    lsons.addFromFile(fixture(QStringLiteral("sound/tone.wav")));
    lsons.addFromFile(fixture(QStringLiteral("sound/stereo.wav")));
    // Lookup ignores case and returns the first of two samples with the same name; find() hands
    // back a pointer holder, hence get().
    EXPECT_EQ(lsons.find(QStringLiteral("TONE.wav")).get(), &first);
    EXPECT_EQ(lsons.find(QStringLiteral("Stereo.WAV"))->name(), QStringLiteral("stereo.wav"));
    // The whole name must match, so a name without its extension is not found.
    EXPECT_EQ(lsons.find(QStringLiteral("tone")), nullptr);
    // The duplicate counts as its own entry.
    EXPECT_EQ(lsons.count(), 3u);
    lsons.clear();
    EXPECT_EQ(lsons.count(), 0u);
    EXPECT_EQ(lsons.find(QStringLiteral("tone.wav")), nullptr);
}

TEST(SoundLibrary, MissingOrBrokenFilesRaiseTheirMessageAndAddNothing)
{
    testsupport::WorkDir dir;
    dir.copyFixture(QStringLiteral("sound/broken.wav"));
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {QStringLiteral("absent.wav"), QStringLiteral("File not found: \"absent.wav\"")},
        {QStringLiteral("absent.ogg"), QStringLiteral("File not found: \"absent.ogg\"")},
        {QStringLiteral("sons/absent.mp3"), QStringLiteral("File not found: \"sons/absent.mp3\"")},
        {QStringLiteral("broken.wav"), QStringLiteral("Invalid sound file: \"broken.wav\"")},
    };
    SoundLibrary lsons;
    for (const Case& c : cases) {
        try {
            lsons.addFromFile(c.path);
            // Reached only if addFromFile returns instead of throwing.
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const torvane::Error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // No failed load leaves an entry behind.
    EXPECT_EQ(lsons.count(), 0u);
}

// A WAV whose data stops before the length its header gives is broken, as a
// cut picture is; a length left unknown by a streaming tool is not judged.
TEST(SoundLibrary, CutWavIsBrokenButAnUnknownLengthIsNot)
{
    testsupport::WorkDir dir;
    const QByteArray tone = testsupport::readAll(fixture(QStringLiteral("sound/tone.wav")));
    // The data chunk tag; the four bytes after it hold the length of the sample data.
    const qsizetype data = tone.indexOf("data");
    ASSERT_GT(data, 0);
    QByteArray streamed = tone;
    // Overwrites that length with all-ones bytes, the unknown length that must still be accepted.
    streamed.replace(data + 4, 4, QByteArray(4, '\xff'));
    dir.write(QStringLiteral("streamed.wav"), streamed);
    // Drops the last 10 bytes so the data is shorter than the header says.
    dir.write(QStringLiteral("cut.wav"), tone.left(tone.size() - 10));
    // Keeps the data tag and its length but no sample bytes at all.
    dir.write(QStringLiteral("header.wav"), tone.left(data + 8));

    SoundLibrary lsons;
    for (const char* name : {"cut.wav", "header.wav"}) {
        try {
            lsons.addFromFile(QString::fromLatin1(name));
            ADD_FAILURE() << "no error for " << name;
        } catch (const torvane::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid sound file: \"%1\"").arg(QLatin1StringView(name)));
        }
    }
    EXPECT_TRUE(lsons.addFromFile(QStringLiteral("streamed.wav")).hasSound());
}

TEST(SoundEmitter, OneLoopEndsByItselfAfterTheSampleAndLoopsLastTheirCount)
{
    for (int loops : {1, 3, SoundEmitter::wholeLevel}) {
        SCOPED_TRACE(loops);
        Sound s;
        auto& e = s.emitter(QStringLiteral("tone.wav"), loops);
        EXPECT_FALSE(e.playing());
        e.setPlaying(true);
        EXPECT_TRUE(e.playing());
        // With the 0.1 s tone, 1 loop still plays at 0.09 s and has ended at 0.11 s; 3 loops
        // likewise at 0.29 s and 0.31 s.
        s.clock += 0.1 * loops - 0.01;
        s.gson.update();
        EXPECT_TRUE(e.playing());
        s.clock += 0.02;
        // playing() goes by the clock, so the emitter reports ended before any update().
        EXPECT_FALSE(e.playing());
        s.gson.update(); // gives its source back
        // After that update every source is back in the pool.
        EXPECT_EQ(s.gson.freeSourceCount(), s.gson.sourceCount());
    }
}

TEST(SoundEmitter, LoopingSoundPlaysUntilStopped)
{
    Sound s;
    auto& e = s.emitter(QStringLiteral("tone.wav"), SoundEmitter::wholeLevel);
    e.setPlaying(true);
    // A whole-level loop count keeps it going an hour later.
    s.clock += 3600;
    s.gson.update();
    EXPECT_TRUE(e.playing());
    e.setPlaying(false);
    EXPECT_FALSE(e.playing());
    // Stopping returns the source at once, without an update().
    EXPECT_EQ(s.gson.freeSourceCount(), s.gson.sourceCount());
}

TEST(SoundEmitter, SettingPlayingToItsOwnValueDoesNothing)
{
    Sound s;
    auto& e = s.emitter(QStringLiteral("tone.wav"), 1);
    e.setPlaying(false); // stopped stays stopped
    EXPECT_FALSE(e.playing());
    e.setPlaying(true);
    s.clock += 0.06;
    // Started at 100 with a 0.1 s sample, the repeated call at 100.06 keeps that start, so at
    // 100.12 it has ended, where a restart would play until 100.16.
    e.setPlaying(true); // the footsteps key repeating: no restart
    s.clock += 0.06;
    EXPECT_FALSE(e.playing());
    // Once ended it starts again.
    e.setPlaying(true);
    EXPECT_TRUE(e.playing());
}

TEST(SoundEmitter, WithoutItsSampleItEndsAtOnce)
{
    Sound s;
    // Three ways to have nothing to play: a name absent from the library, no library set, and a
    // sample that loaded silent.
    auto& noSample = s.emitter(QStringLiteral("gone.wav"), SoundEmitter::wholeLevel);
    auto& noLibrary = s.act.addBehaviour<SoundEmitter>(s.gson, QStringLiteral("x"));
    noLibrary.setSoundName(QStringLiteral("tone.wav"));
    s.lsons.addFromFile(fixture(QStringLiteral("sound/quiet.ogg")));
    auto& silent = s.emitter(QStringLiteral("quiet.ogg"), 1);
    for (SoundEmitter* e : {&noSample, &noLibrary, &silent}) {
        e->setPlaying(true);
        // Each reports not playing straight after being started.
        EXPECT_FALSE(e->playing());
    }
    // The library emptied by a level clearing while a sound plays.
    auto& ambiance = s.emitter(QStringLiteral("tone.wav"), SoundEmitter::wholeLevel);
    ambiance.setPlaying(true);
    // Clearing the library does not stop a sound already playing, even after an update().
    s.lsons.clear();
    s.gson.update();
    EXPECT_TRUE(ambiance.playing());
    s.act.deleteBehaviours();
    // Destroying the emitters gives every source back.
    EXPECT_EQ(s.gson.freeSourceCount(), s.gson.sourceCount());
}

TEST(SoundEmitter, EndsInRealTimeOnTheNullDevice)
{
    // No clock is set here, so the emitter ends in real time; the wait allows up to 60 s for the
    // 0.1 s tone.
    SoundManager gson;
    SoundLibrary lsons;
    lsons.addFromFile(fixture(QStringLiteral("sound/tone.wav")));
    SceneObject door;
    auto& e = door.addBehaviour<SoundEmitter>(gson, QStringLiteral("tone.wav"));
    e.setSoundLibrary(&lsons);
    e.setSoundName(QStringLiteral("tone.wav"));
    e.setPlaying(true);
    EXPECT_TRUE(e.playing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !e.playing(); }, 60000));
}

TEST(SoundEmitter, SourcesAreSharedAndGivenBack)
{
    Sound s;
    if (!s.gson.hasDevice())
        GTEST_SKIP() << "no audio device, not even the null one";
    // The pool holds 32 sources.
    EXPECT_EQ(s.gson.sourceCount(), 32);
    std::vector<SoundEmitter*> all;
    for (int i = 0; i < 33; ++i) {
        all.push_back(&s.emitter(QStringLiteral("tone.wav"), SoundEmitter::wholeLevel));
        all.back()->setPlaying(true);
    }
    EXPECT_EQ(s.gson.freeSourceCount(), 0);
    // Once the pool is empty, a further emitter still counts as playing without a source.
    EXPECT_TRUE(all.back()->playing()); // the 33rd plays silently
    s.act.deleteBehaviours();
    // Destroying all 33 returns the 32 that were taken.
    EXPECT_EQ(s.gson.freeSourceCount(), 32);
}

TEST(SoundEmitter, FoundByExactNameFirstOfThatName)
{
    Sound s;
    auto& a = s.emitter(QStringLiteral("pas.wav"), 1);
    s.emitter(QStringLiteral("pas.wav"), 1);
    auto& b = s.emitter(QStringLiteral("coffre.wav"), 1);
    // The lookup compares emitter names exactly and returns the first of two sharing one; a
    // different case finds nothing.
    EXPECT_EQ(engine::findSoundEmitter(s.act, QStringLiteral("pas.wav")), &a);
    EXPECT_EQ(engine::findSoundEmitter(s.act, QStringLiteral("coffre.wav")), &b);
    EXPECT_EQ(engine::findSoundEmitter(s.act, QStringLiteral("PAS.WAV")), nullptr);
}

TEST(SoundEmitter, OutlivingItsManagerIsHarmless)
{
    SoundLibrary lsons;
    lsons.addFromFile(fixture(QStringLiteral("sound/tone.wav")));
    SceneObject act;
    auto gson = std::make_unique<SoundManager>();
    auto& e = act.addBehaviour<SoundEmitter>(*gson, QStringLiteral("tone.wav"));
    e.setSoundLibrary(&lsons);
    e.setSoundName(QStringLiteral("tone.wav"));
    e.setNbLoops(SoundEmitter::wholeLevel);
    e.setPlaying(true);
    // Destroying the manager while the emitter plays ends it.
    gson.reset();
    EXPECT_FALSE(e.playing());
    // With its manager gone, a new start has no effect.
    e.setPlaying(true);
    EXPECT_FALSE(e.playing());
}

// A level names its sounds as its own platform spelled them: the file is
// found whatever its case, and the sample keeps the level's name.
TEST(SoundLibrary, FileFoundWhateverTheCaseOfItsName)
{
    testsupport::WorkDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Sons"));
    // On disk the folder and file are spelled in mixed case.
    dir.copyFixture(QStringLiteral("sound/tone.wav"), QStringLiteral("Sons/Éclat.wav"));
    SoundLibrary lsons;
    // The path differs in case and uses a backslash separator, yet the file is found.
    const engine::SoundSample& s = lsons.addFromFile(QStringLiteral("SONS\\ÉCLAT.WAV"));
    // The name kept is the last part of the path as passed, not as spelled on disk.
    EXPECT_EQ(s.name(), QStringLiteral("ÉCLAT.WAV"));
    EXPECT_TRUE(s.hasSound());
}
