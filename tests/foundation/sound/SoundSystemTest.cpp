/*
 * Checks the sound system that looks up sounds and music by name in an XML table and plays them
 * through the application's sound and music managers. A play request finds the entry, loads its
 * file and keeps the sample id in that entry, and stopping sets the id back to -1. The cases
 * therefore copy an id before they stop a sound and then ask the manager about it. Each body runs
 * in a child process, so the shared system starts afresh and reads the table that the case has
 * prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/foundation/sound/TSoundSystem.h"
#include "host/JniHelper.h"
#include "halvex/audio/MAudio.h"
#include "tests/foundation/sound/SoundTestSupport.h"

namespace {

using soundtest::SoundApp;

// Several ids come twice, one sound is nested in a group, and one element follows the closing tag,
// so that both the order of entries and the end of reading show in the result.
constexpr char kSoundXml[] = R"(<?xml version="1.0"?>
<SoundAndMusic>
  <Sounds>
    <Sound id="coolbutton" file="sfx/click" volume="0.3" music_down="0.5" md_duration="x"/>
    <Sound id="gem" file="sfx/old"/>
    <Group><Sound id="gem" file="sfx/gem" volume="1"/></Group>
    <Sound id="missing" file="sfx/nothing"/>
  </Sounds>
  <Voice dialog="coolbutton" file="sfx/voice" volume="0.7"/>
  <Sound id="hello" file="sfx/old"/>
  <Voice dialog="hello" file="sfx/hello"/>
  <Music id="quiet" file="music/a.ogg" volume="0.35" loop="true" next="loud"/>
  <Music id="silent" file="music/b.ogg" volume="0"/>
  <Music id="plain" file="music/c.ogg"/>
  <Music id="empty" file="music/d.ogg" volume=""/>
  <Music id="loud" file="music/e.ogg" volume="1.5"/>
</SoundAndMusic>
<Sound id="after" file="sfx/after"/>
)";

class SoundSystemTest : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    asset("properties/sound.xml", kSoundXml);
    // No sample is made for sfx/old or sfx/nothing. The first stands for entries that should be
    // replaced, the second makes a sound that is in the table but cannot be loaded.
    for (const char* s : {"sfx/click.wav", "sfx/gem.wav", "sfx/voice.wav", "sfx/hello.wav"})
      sample(s);
  }
  // Gives the live entry, whose sampleId changes as sounds start and stop; a name that is not in
  // the table throws.
  static TSoundWrapper& entry(const wchar_t* name) {
    return *TSoundSystem::GetInstance()->GetSounds().at(name);
  }
  // Samples played once are put on this list and loops are not, so it tells the two apart.
  static bool onReleaseList(SoundApp& app, int id) {
    const auto& list = app.sm().mSamplesToRelease;
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

TEST_F(SoundSystemTest, TheTableTakesElementsAnywhereAndLaterNamesWin) {
  inChild([&](SoundApp&) {
    TSoundSystem* s = TSoundSystem::GetInstance();
    const TSoundTable& sounds = s->GetSounds();
    // Seven sound and voice elements come before the closing tag, but they share four names:
    // coolbutton, gem, missing and hello.
    EXPECT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds.count(L"after"), 0u) << "reading ends at the closing tag";
    EXPECT_EQ(entry(L"gem").file, L"sfx/gem") << "the nested, later one";
    EXPECT_EQ(entry(L"coolbutton").file, L"sfx/voice") << "a voice replaces a sound";
    EXPECT_FLOAT_EQ(entry(L"coolbutton").volume, 0.7f);
    EXPECT_EQ(entry(L"hello").file, L"sfx/hello");
    EXPECT_EQ(entry(L"gem").sampleId, -1);

    const TMusicTable& music = s->GetMusic();
    ASSERT_EQ(music.size(), 5u);
    EXPECT_FLOAT_EQ(music.at(L"quiet")->volume, 0.35f);
    EXPECT_TRUE(music.at(L"quiet")->loop);
    EXPECT_EQ(music.at(L"quiet")->next, L"loud");
    EXPECT_FLOAT_EQ(music.at(L"plain")->volume, 1.0f) << "no volume";
    EXPECT_FLOAT_EQ(music.at(L"empty")->volume, 1.0f) << "an empty volume";
    EXPECT_FALSE(music.at(L"plain")->loop);
  });
}

TEST_F(SoundSystemTest, ReaderResults) {
  asset("cut.xml", "<SoundAndMusic><Sound id=\"a\" file=\"x\" volume=\"abc\"/><Sound id=");
  asset("open.xml", "<SoundAndMusic><Sound id=\"a\" file=\"x\"/>");
  inChild([&](SoundApp&) {
    struct {
      const wchar_t* file;
      bool ended;
      size_t sounds;
    } cases[] = {
        {L"properties/sound.xml", true, 4},
        {L"cut.xml", false, 1},   // a syntax error keeps what came before
        {L"open.xml", false, 1},  // the input ends first
        {L"none.xml", false, 0},
    };
    for (const auto& c : cases) {
      TSoundTable sounds;
      TMusicTable music;
      TSoundXMLReader reader;
      // The result says whether the closing tag was reached, not whether anything was read: a file
      // that is cut off returns false and still leaves its earlier entries in the table.
      EXPECT_EQ(reader.ParseXml(c.file, sounds, music), c.ended) << Kivo::KivoStringToString(c.file);
      EXPECT_EQ(sounds.size(), c.sounds) << Kivo::KivoStringToString(c.file);
      if (!sounds.empty()) {
        // In the full table the first entry is coolbutton with 0.7. In the broken files it is "a",
        // whose volume is "abc" or absent, and both count as 0, while music without a volume gets
        // 1.
        EXPECT_FLOAT_EQ(sounds.begin()->second->volume, c.ended ? 0.7f : 0.0f);
      }
    }
  });
}

TEST_F(SoundSystemTest, PlaysAtEightyWhateverTheTableSays) {
  inChild([&](SoundApp& app) {
    testsupport::LogCapture log;
    TSoundSystem* s = TSoundSystem::GetInstance();
    s->PlaySound("coolbutton", false);
    // Read after the call, because the entry holds -1 until the sound has been played.
    const int id = entry(L"coolbutton").sampleId;
    ASSERT_GE(id, 0);
    EXPECT_TRUE(app.sm().IsSamplePlaying(id));
    EXPECT_EQ(app.sm().GetCurrentSampleVolume(id), 80) << "the table says 0.7";
    EXPECT_TRUE(onReleaseList(app, id));
    EXPECT_EQ(app.soundNames, std::vector<std::string>{"sfx/voice"});

    // A replay of a playing sample changes neither its volume nor its list.
    app.sm().SetSampleVolume(id, 30);
    // The volume and the list are altered by hand so that a replay which set either of them again
    // would show.
    app.sm().mSamplesToRelease.clear();
    s->PlaySound("coolbutton", false);
    EXPECT_EQ(app.sm().GetCurrentSampleVolume(id), 30);
    EXPECT_FALSE(onReleaseList(app, id));

    s->PlaySound("gem", true);
    const int loop = entry(L"gem").sampleId;
    EXPECT_TRUE(app.sm().IsSampleLooping(loop));
    EXPECT_FALSE(onReleaseList(app, loop)) << "a loop sounds until stopped";
    s->StopSound("gem");
    EXPECT_EQ(entry(L"gem").sampleId, -1);
    EXPECT_FALSE(app.sm().IsSamplePlaying(loop));
    EXPECT_FALSE(app.sm().IsSampleLooping(loop));

    s->PlaySingleAmbient("hello", false);
    const int amb = entry(L"hello").sampleId;
    // PlaySingleAmbient uses full volume, where PlaySound uses 80.
    EXPECT_EQ(app.sm().GetCurrentSampleVolume(amb), 100);
    EXPECT_TRUE(onReleaseList(app, amb));

    s->PlaySound("missing", false);
    EXPECT_TRUE(log.contains("SOUND NOT FOUND missing"));
    EXPECT_EQ(entry(L"missing").sampleId, -1);
    s->PlaySound("nosuch", false);  // not in the table: nothing, not even a log line
    EXPECT_FALSE(log.contains("SOUND NOT FOUND nosuch"));
  });
}

TEST_F(SoundSystemTest, KillAllStopsAndReleasesEveryStartedSampleIdZeroToo) {
  inChild([&](SoundApp& app) {
    // Loading the file beforehand makes the sound reuse id 0. That is a valid id, and only -1
    // means none, so a test for ids above 0 would leave this sample playing.
    ASSERT_TRUE(app.sm().LoadSample(0, L"sfx/gem", 100));  // the sound's file sits in id 0
    TSoundSystem* s = TSoundSystem::GetInstance();
    s->PlaySound("gem", true);
    s->PlaySound("hello", false);
    ASSERT_EQ(entry(L"gem").sampleId, 0);
    const int hello = entry(L"hello").sampleId;
    ASSERT_GT(hello, 0);
    s->KillAllPlayingSound();
    for (int id : {0, hello}) {
      EXPECT_FALSE(app.sm().IsSamplePlaying(id)) << id;
      EXPECT_EQ(app.sm().GetSampleSound(id), nullptr) << id << " released";
    }
    EXPECT_EQ(entry(L"gem").sampleId, -1);
    EXPECT_EQ(entry(L"hello").sampleId, -1);
  });
}

TEST_F(SoundSystemTest, TrackVolumes) {
  inChild([&](SoundApp& app) {
    TSoundSystem* s = TSoundSystem::GetInstance();
    EXPECT_FLOAT_EQ(s->getCurrentMusicVolume(), 100.0f) << "before any track";
    struct {
      const char* track;
      float volume;
    } cases[] = {{"quiet", 35}, {"silent", 100}, {"plain", 100}, {"loud", 100}};
    // The volume is the table's value times 100 and at most 100: 0.35 gives 35 and 1.5 gives 100.
    // A table volume of 0 counts as not set, so "silent" plays at 100.
    for (const auto& c : cases) {
      s->PlayMusic(c.track);
      EXPECT_FLOAT_EQ(s->getCurrentMusicVolume(), c.volume) << c.track;
      EXPECT_EQ(s->getPlaingMusicName(), c.track);
      EXPECT_TRUE(app.GetMusicManager()->IsFading()) << c.track;
    }
    EXPECT_EQ(app.soundNames,
              (std::vector<std::string>{"music/a.ogg", "music/b.ogg", "music/c.ogg", "music/e.ogg"}));
    s->PlayMusic("nosuch");
    EXPECT_EQ(s->getPlaingMusicName(), "loud") << "an unknown track changes nothing";
  });
}

TEST_F(SoundSystemTest, TheEndOfLevelFadeTakesFivePointsATenthOfASecond) {
  inChild([&](SoundApp&) {
    TSoundSystem* s = TSoundSystem::GetInstance();
    MMusic::setBGMusicVolume(0);
    // FadeOut returns true when the music is already silent and then sets no flag, so the later
    // FadeUpdate leaves the volume at 12. False means that a fade has begun.
    EXPECT_TRUE(s->FadeOut()) << "nothing to fade";
    EXPECT_FALSE(s->FadeUpdate(1.0f)) << "silent music ends the fade";
    MMusic::setBGMusicVolume(12);
    EXPECT_TRUE(s->FadeUpdate(1.0f)) << "still no flag";
    EXPECT_FLOAT_EQ(MMusic::getBGMusicVolume(), 12);

    EXPECT_FALSE(s->FadeOut());
    struct {
      float dt;
      bool more;
      float volume;
    } steps[] = {
        {0.05f, true, 12},  // the timer is not above 0.1 yet
        {0.30f, true, 7},   // 0.35: one step only, 0.25 kept
        {0.0f, true, 2},    // 0.15 left
        {0.0f, true, 0},    // 0.05 left; below 0 stops the music and holds at 0
        {0.2f, false, 0},
    };
    for (const auto& st : steps) {
      // Time adds up in a timer, and one call takes at most one step of 0.1 from it. Time left
      // over is used by later calls, even with a dt of 0, so the volume goes 12, 7, 2 and then 0
      // instead of -3.
      EXPECT_EQ(s->FadeUpdate(st.dt), st.more) << st.dt;
      EXPECT_FLOAT_EQ(MMusic::getBGMusicVolume(), st.volume) << st.dt;
    }
  });
}

TEST_F(SoundSystemTest, TheMusicVolumeIsTruncatedAndStored) {
  inChild([&](SoundApp& app) {
    TSoundSystem* s = TSoundSystem::GetInstance();
    s->SetMusicVolume(57.9);
    EXPECT_EQ(app.GetMusicVolume(), 57);
    // The setting is stored as text, and 0 is written like any other value, so silence is kept
    // too.
    EXPECT_EQ(host::UserDefault::getInstance()->getStringForKey("musicVolume"), "57");
    s->SetMusicVolume(0);
    EXPECT_EQ(host::UserDefault::getInstance()->getStringForKey("musicVolume"), "0");
  });
}

TEST_F(SoundSystemTest, WithoutATableEveryRequestDoesNothing) {
  inChild([&](SoundApp& app) {
    // The file has to go before the first GetInstance, because the table is read when the system
    // is made.
    std::filesystem::remove(dir_.file("assets/properties/sound.xml"));
    TSoundSystem* s = TSoundSystem::GetInstance();
    EXPECT_TRUE(s->GetSounds().empty());
    s->PlaySound("coolbutton", false);
    s->PlayMusic("quiet");
    s->StopSound("coolbutton");
    EXPECT_TRUE(app.soundNames.empty());
    // The names and the fade are checked because a request that got through would leave a trace in
    // one of them.
    EXPECT_FALSE(app.GetMusicManager()->IsFading());
    TSoundSystem::Shutdown();
    TSoundSystem::Shutdown();  // twice is harmless
  });
}

}  // namespace
