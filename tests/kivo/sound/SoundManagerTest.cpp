/*
 * Drives a real sound manager one update at a time and checks which sample sounds, and at what
 * volume, after each step. Test bodies go through the fixture's inChild, which builds a fresh
 * manager in a child process, so ids, loops and mute counts do not carry over from test to test.
 * Delays, gaps and fades are measured in calls to Update, not in seconds, which is why many tests
 * pass 0 as the time. Since the samples do not end by themselves, a test has to call StopSample
 * wherever it needs one to fall silent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/audio/MAudio.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavCapture.h"

namespace {

using Kivo::SoundManager;
using Kivo::KivoString;
using testsupport::TempDir;

// Each case in its own process, on OpenAL Soft's null output; the samples
// last long enough never to end by themselves while a case runs.
class SoundManagerTest : public ::testing::Test {
 protected:
  // Writes name.wav but returns the path without the extension, so loads through it also exercise
  // the search for the file. A test that wants the exact file name appends ".wav" itself.
  KivoString sample(const std::string& name) {
    const std::string path = dir_.file(name + ".wav");
    EXPECT_TRUE(testsupport::writeFile(path, testsupport::dcWav(8000, 0.1f, 20.f)));
    return Kivo::StringToWString(dir_.file(name));  // found through its ".wav"
  }
  void inChild(const std::function<void(SoundManager&)>& body) {
    testsupport::inChild([&] {
      // The driver has to be chosen before the manager is built and audio is opened. Setting it in
      // the child keeps the parent's environment unchanged.
      setenv("ALSOFT_DRIVERS", "null", 1);
      SoundManager sm;
      body(sm);
    });
  }
  TempDir dir_;
};

// The update in which `b` first sounds (0: not within 12 updates).
int firstUpdatePlaying(SoundManager& sm, int b, const std::function<void(int)>& afterUpdate) {
  // The callback runs after the check, so a sample stopped after update 3 can first be noticed by
  // update 4. It is not called for the update in which b starts.
  for (int u = 1; u <= 12; ++u) {
    sm.Update(0.016f);
    if (sm.IsSamplePlaying(b)) return u;
    afterUpdate(u);
  }
  return 0;
}

TEST_F(SoundManagerTest, DelayedAndChainedPlaysCountUpdates) {
  inChild([&](SoundManager& sm) {
    const int a = sm.LoadSample(sample("a"), 100), b = sm.LoadSample(sample("b"), 100);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    struct {
      const char* name;
      std::function<void()> start;
      // 0 means there is no first sample to stop. 99 lies beyond the 12 updates watched, so the
      // first sample plays throughout.
      int stopFirstAfter;  // the update after which the first sample stops
      int expected;
    } cases[] = {
        {"delayed 0", [&] { sm.PlaySampleDelayed(b, 0); }, 0, 1},
        {"delayed 2", [&] { sm.PlaySampleDelayed(b, 2); }, 0, 3},
        {"chain 1, first stops after 3", [&] { sm.PlaySamplesChained(a, b, 1); }, 3, 4},
        {"chain 3, first stops after 2", [&] { sm.PlaySamplesChained(a, b, 3); }, 2, 5},
        {"chain 0 counts as 1", [&] { sm.PlaySamplesChained(a, b, 0); }, 3, 4},
        {"chain whose first never stops", [&] { sm.PlaySamplesChained(a, b, 1); }, 99, 0},
    };
    // A delay of n starts b in update n + 1: a delay of 2 gives 3. A chain of n starts it n
    // updates after the first has stopped: stopped after 2 with a chain of 3 gives 2 + 3 = 5.
    for (const auto& c : cases) {
      c.start();
      if (c.stopFirstAfter > 0 && c.stopFirstAfter < 99) {
        EXPECT_TRUE(sm.IsSamplePlaying(a)) << c.name << ": a chain starts its first at once";
      }
      const int got = firstUpdatePlaying(sm, b, [&](int u) {
        if (u == c.stopFirstAfter) sm.StopSample(a);
      });
      EXPECT_EQ(got, c.expected) << c.name;
      sm.StopSample(a);
      sm.StopSample(b);
      // The cases share one manager. Where the first sample never stopped, the chain is still
      // pending, and stopping a lets these updates start b, hence the second stop of b below.
      for (int i = 0; i < 12; ++i) sm.Update(0);  // let anything left over go
      sm.StopSample(b);
    }
  });
}

TEST_F(SoundManagerTest, AGapKeepsASampleFromStartingTwice) {
  inChild([&](SoundManager& sm) {
    const int s = sm.LoadSample(sample("s"), 100);
    sm.Update(0);
    sm.PlaySample(s, 0u);
    ASSERT_TRUE(sm.IsSamplePlaying(s));
    sm.StopSample(s);
    sm.PlaySample(s, 0u);
    EXPECT_FALSE(sm.IsSamplePlaying(s)) << "started twice in one update";
    sm.Update(0);
    sm.PlaySample(s, 0u);
    EXPECT_TRUE(sm.IsSamplePlaying(s)) << "the next update may start it again";

    // With a gap of 2 it may start again only three updates later.
    std::vector<bool> started;
    // A start is refused until more updates than the gap have passed since the last one. Counting
    // from the start above, rounds 1 and 2 are refused, round 3 starts it (3 > 2), and round 4 is
    // only one update after that.
    for (int u = 1; u <= 4; ++u) {
      // Stopped first, so that playing afterwards can only mean a new start in this round.
      sm.StopSample(s);
      sm.Update(0);
      sm.PlaySample(s, 2u);
      started.push_back(sm.IsSamplePlaying(s));
    }
    EXPECT_EQ(started, (std::vector<bool>{false, false, true, false}));
  });
}

TEST_F(SoundManagerTest, FadesSetTheLoopVolumeUpdateByUpdate) {
  inChild([&](SoundManager& sm) {
    const int s = sm.LoadSample(sample("s"), 100);
    // Differs from the 100 given at loading, so the fade is seen to aim at the current volume and
    // not the initial one.
    sm.SetSampleVolume(s, 80);
    MAudio* sound = sm.GetSampleSound(s);
    auto volumes = [&](int updates) {
      std::vector<int> v;
      for (int u = 0; u < updates; ++u) {
        sm.Update(0);
        v.push_back(static_cast<int>(sound->getSFXVolume()));
      }
      return v;
    };

    sm.LoopSample(s, 5);
    EXPECT_EQ(sound->getSFXVolume(), 0) << "a fade-in starts silent";
    std::vector<int> expected;
    for (int u = 1; u <= 16; ++u) expected.push_back(5 * u);
    expected.insert(expected.end(), {80, 80});
    EXPECT_EQ(volumes(18), expected) << "80 in the 16th update, the fade over in the 17th";
    EXPECT_TRUE(sm.IsSampleLooping(s));
    sm.StopSample(s);
    sm.Update(0);
    EXPECT_TRUE(sm.IsSamplePlaying(s)) << "a loop that stops is started again";

    sm.FadeOutLoopingSample(s, 20);
    EXPECT_EQ(volumes(5), (std::vector<int>{60, 40, 20, 0, 0}));
    EXPECT_FALSE(sm.IsSampleLooping(s)) << "a loop faded out ends";
    // Stopping and then updating tells a loop from a plain play, because only a loop is started
    // again.
    sm.StopSample(s);
    sm.Update(0);
    EXPECT_FALSE(sm.IsSamplePlaying(s)) << "and is not started again";

    // A fade-out speed of 0 ends the loop at the next update, not never.
    sm.LoopSample(s, 0);
    // The fade-out left the sound at 0. Getting 80 back shows that fades change the sound's volume
    // but not the one stored for the sample.
    EXPECT_EQ(sound->getSFXVolume(), 80) << "without a fade-in, at its volume";
    sm.FadeOutLoopingSample(s, 0);
    EXPECT_EQ(volumes(1), std::vector<int>{0});
    EXPECT_FALSE(sm.IsSampleLooping(s));
  });
}

TEST_F(SoundManagerTest, MutingNestsAndNeverGoesBelowZero) {
  inChild([&](SoundManager& sm) {
    const int s = sm.LoadSample(sample("s"), 70);
    MAudio* sound = sm.GetSampleSound(s);
    sm.LoopSample(s, 0);
    // Mutes are counted: two mutes need two unmutes before 70 returns. The fifth step is one
    // unmute too many. If it took the count to -1, the mute after it would only reach 0 and the
    // loop would stay audible.
    struct {
      bool mute;
      int volume;
    } steps[] = {{true, 0}, {true, 0}, {false, 0}, {false, 70}, {false, 70}, {true, 0}, {false, 70}};
    for (const auto& step : steps) {
      sm.MuteLoopingSamples(step.mute);
      EXPECT_EQ(sound->getSFXVolume(), step.volume) << (step.mute ? "mute" : "unmute");
    }
  });
}

TEST_F(SoundManagerTest, TheReleaseListWaitsUntilASampleHasStopped) {
  inChild([&](SoundManager& sm) {
    const int s = sm.LoadSample(sample("s"), 100);
    sm.PlaySample(s);
    // 5 is an unused slot, 5000 and -3 are out of range, and only s is still playing.
    sm.mSamplesToRelease = {5, s, 5000, -3};
    sm.Update(0);
    EXPECT_EQ(sm.mSamplesToRelease, std::vector<int>{s}) << "free and invalid ids go at once";
    EXPECT_NE(sm.GetSampleSound(s), nullptr);
    sm.StopSample(s);
    sm.Update(0);
    EXPECT_TRUE(sm.mSamplesToRelease.empty());
    EXPECT_EQ(sm.GetSampleSound(s), nullptr);
    EXPECT_EQ(sm.GetFreeSampleId(), SoundManager::kMaxSamples - 1);

    // A released sample takes its loop and chain with it.
    const int a = sm.LoadSample(sample("a"), 100), b = sm.LoadSample(sample("b"), 100);
    sm.LoopSample(a, 0);
    sm.PlaySamplesChained(a, b, 1);
    sm.ReleaseSample(a);
    EXPECT_FALSE(sm.IsSampleLooping(a));
    // A chain of 1 starts b in the first update after its first sample stops, so three updates are
    // enough to reveal one left behind.
    for (int u = 0; u < 3; ++u) sm.Update(0);
    EXPECT_FALSE(sm.IsSamplePlaying(b));
  });
}

TEST_F(SoundManagerTest, NamesShareAnIdAndEmptyOrMissingNamesFail) {
  inChild([&](SoundManager& sm) {
    const KivoString a = sample("a"), b = sample("b");
    // Free ids are handed out from the top down, so a takes the highest and b the one below it.
    const int top = SoundManager::kMaxSamples - 1;
    EXPECT_EQ(sm.LoadSample(a, 100), top);
    EXPECT_EQ(sm.LoadSample(a, 20), top) << "the same name, the same sample";
    EXPECT_EQ(sm.GetInitialSampleVolume(top), 100) << "its volume is not changed";
    EXPECT_EQ(sm.LoadSample(b, 150), top - 1);
    EXPECT_EQ(sm.GetCurrentSampleVolume(top - 1), 100);
    EXPECT_EQ(sm.LoadSample(Kivo::StringToWString(dir_.file("missing")), 100), -1);
    EXPECT_EQ(sm.LoadSample(L"", 100), -1) << "an empty name is no sample";
    EXPECT_EQ(sm.GetFreeSampleId(), top - 2) << "failed loads use no slot";
    EXPECT_TRUE(sm.LoadSample(7, a, 50)) << "by id, the name may be loaded again";
    EXPECT_EQ(sm.GetSampleName(7), a);

    // 50 - 60 is held at 0 and the excess is forgotten, so adding 30 gives 30 and not 20.
    sm.IncSampleVolume(7, -60);
    EXPECT_EQ(sm.GetCurrentSampleVolume(7), 0);
    sm.IncSampleVolume(7, 30);
    EXPECT_EQ(sm.GetCurrentSampleVolume(7), 30);
    EXPECT_EQ(sm.GetInitialSampleVolume(7), 50);
    EXPECT_FALSE(sm.LoadSample(8, Kivo::StringToWString(dir_.file("missing")), 50));
    EXPECT_EQ(sm.GetSampleSound(8), nullptr);
  });
}

TEST_F(SoundManagerTest, WithEveryIdInUseNothingMoreLoads) {
  const KivoString a = sample("a"), b = sample("b");
  // OpenAL Soft gives 256 sources unless told otherwise; a sample takes one.
  ASSERT_TRUE(testsupport::writeFile(dir_.file("alsoft.conf"), "[general]\nsources=1100\n"));
  // Set in the parent, whose environment the child inherits, and removed at the end so that later
  // tests get the default source count.
  setenv("ALSOFT_CONF", dir_.file("alsoft.conf").c_str(), 1);
  inChild([&](SoundManager& sm) {
    const KivoString file = a + L".wav";
    for (int id = 0; id < SoundManager::kMaxSamples; ++id) ASSERT_TRUE(sm.LoadSample(id, file, 10)) << id;
    EXPECT_EQ(sm.GetFreeSampleId(), -1);
    EXPECT_EQ(sm.LoadSample(b, 10), -1) << "no id is free";
    // The search by name comes before the search for a free id, so it works with all ids taken.
    // Every slot holds this name, and the lowest id is returned.
    EXPECT_EQ(sm.LoadSample(file, 10), 0) << "a loaded name is found all the same";
    sm.ReleaseSample(500);
    EXPECT_EQ(sm.GetFreeSampleId(), 500);
    EXPECT_EQ(sm.LoadSample(b, 10), 500);
  });
  unsetenv("ALSOFT_CONF");
}

TEST_F(SoundManagerTest, InvalidCallsWarnOnce) {
  inChild([&](SoundManager& sm) {
    testsupport::LogCapture log;
    const std::string invalid = ": WARNING : Invalid sample ID.",
                      none = ": WARNING : No sound instance for specified sample ID.";
    // Ids 1 and 3 are in range but hold no sound. The cases also fix the order of the checks: a
    // negative fade speed is reported before the missing sound, and an id out of range before the
    // empty slot 1.
    struct {
      std::function<void()> call;
      std::string line;
    } cases[] = {
        {[&] { sm.PlaySample(1024); }, "Kivo::SoundManager::PlaySample" + invalid},
        {[&] { sm.PlaySample(3); }, "Kivo::SoundManager::PlaySample" + none},
        {[&] { sm.LoadSample(-1, L"x", 10); }, "Kivo::SoundManager::LoadSample" + invalid},
        {[&] { sm.SetSampleVolume(3, 10); }, "Kivo::SoundManager::SetSampleVolume" + none},
        {[&] { EXPECT_FALSE(sm.IsSamplePlaying(2000)); }, "Kivo::SoundManager::IsSamplePlaying" + invalid},
        {[&] { EXPECT_EQ(sm.GetCurrentSampleVolume(3), 0); },
         "Kivo::SoundManager::GetCurrentSampleVolume" + none},
        {[&] { sm.PlaySamplesChained(1, 4096, 1); }, "Kivo::SoundManager::PlaySamplesChained" + invalid},
        {[&] { sm.LoopSample(3, 1); }, "Kivo::SoundManager::LoopSample" + none},
        {[&] { sm.LoopSample(3, -1); }, "Kivo::SoundManager::LoopSample: WARNING : Fade out speed is < 0."},
        {[&] { sm.FadeOutLoopingSample(3, 1); },
         "Kivo::SoundManager::FadeOutLoopingSample: WARNING : Trying to fade out a not looping sample."},
        {[&] {
           // Delaying an empty id says nothing by itself. The warning comes from the update that
           // tries to start it.
           sm.PlaySampleDelayed(3, 0);
           sm.Update(0);
         },
         "Kivo::SoundManager::Update" + none},
        {[&] { sm.SetGlobalSoundVolume(101); },
         "Kivo::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume."},
    };
    for (const auto& c : cases) {
      log.clear();
      c.call();
      const auto lines = log.lines();
      // Exactly one line, so a call that warns and then passes the bad id on to another method
      // that warns again would fail here.
      ASSERT_EQ(lines.size(), 1u) << c.line;
      EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
  });
}

}  // namespace
