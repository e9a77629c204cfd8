#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/audio/MAudio.h"
#include "host/Audio.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::MusicManager;
using testsupport::shellQuote;
using testsupport::TempDir;

// The music volume after each update, and whether a track sounds at the end.
struct Fade {
  std::vector<int> volumes;
  bool playing = false;
};

Fade run(MusicManager& music, int updates) {
  Fade f;
  for (int u = 0; u < updates && (u == 0 || music.IsFading()); ++u) {
    music.Update(0.016f);
    f.volumes.push_back(static_cast<int>(MMusic::getBGMusicVolume()));
  }
  f.playing = host::BackgroundMusic::getInstance()->isPlaying();
  return f;
}

std::vector<int> ramp(int from, int to, int step) {
  std::vector<int> v;
  for (int x = from; step > 0 ? x <= to : x >= to; x += step) v.push_back(x);
  return v;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MusicManagerTest : public ::testing::Test {
 protected:
  // A short looping track, made with sox and oggenc; played on OpenAL
  // Soft's null output.
  Kivo::KivoString track(const std::string& name) {
    const std::string raw = dir_.file(name + ".wav"), ogg = dir_.file(name + ".ogg");
    const std::string cmd = "sox -n -r 22050 -c 1 -b 16 " + shellQuote(raw) +
                            " synth 0.5 sine 300 vol 0.3 && oggenc -Q -o " + shellQuote(ogg) + " " +
                            shellQuote(raw);
    EXPECT_EQ(testsupport::run(cmd), 0) << cmd;
    return Kivo::StringToWString(ogg);
  }
  TempDir dir_;
};

TEST_F(MusicManagerTest, CrossFadesStepByStep) {
  const Kivo::KivoString a = track("a"), b = track("b");
  testsupport::inChild([&] {
    setenv("ALSOFT_DRIVERS", "null", 1);
    MusicManager music;
    // The first track starts in the first update, since nothing played
    // before: 0 on the way out, then 0, 5, ..., 100 in 21 updates.
    music.FadeInStream(a, 5, 1.0f, 0);
    EXPECT_FALSE(host::BackgroundMusic::getInstance()->isPlaying()) << "nothing before an update";
    Fade first = run(music, 40);
    EXPECT_EQ(first.volumes, join({0}, ramp(0, 100, 5)));
    EXPECT_TRUE(first.playing);

    // Down from 100 by 25, the next track, up to half.
    music.FadeInStream(b, 25, 0.5f, 0);
    Fade second = run(music, 40);
    EXPECT_EQ(second.volumes, join(ramp(100, 0, -25), {0, 25, 50}));
    EXPECT_TRUE(second.playing);

    // A step that does not divide the way: the volume stays on the scale.
    music.FadeInStream(a, 30, 1.0f, 0);
    EXPECT_EQ(run(music, 40).volumes, (std::vector<int>{50, 20, 0, 0, 30, 60, 90, 100}));

    // A step of 0 takes one update each way instead of never ending.
    music.FadeInStream(b, 0, 0.4f, 0);
    EXPECT_EQ(run(music, 40).volumes, (std::vector<int>{100, 0, 0, 40}));

    // Stopping the music in the middle of a cross-fade ends the fade too:
    // the next track does not start afterwards.
    music.FadeInStream(a, 25, 1.0f, 0);
    music.Update(0.016f);
    music.FadeOutAll(true, 50.0);
    EXPECT_FALSE(music.IsFading());
    EXPECT_FALSE(run(music, 40).playing);

    // A track that cannot be played still ends the fade.
    music.FadeInStream(Kivo::StringToWString(dir_.file("missing.ogg")), 50, 1.0f, 0);
    Fade missing = run(music, 40);
    EXPECT_FALSE(missing.playing);
    EXPECT_FALSE(music.IsFading());
  });
}

TEST_F(MusicManagerTest, TheTargetIsTheVolumeTimes100OrFull) {
  const Kivo::KivoString a = track("a");
  testsupport::inChild([&] {
    setenv("ALSOFT_DRIVERS", "null", 1);
    const struct {
      float volume;
      int target;
    } cases[] = {{1.0f, 100}, {0.5f, 50}, {100.f, 100}, {-1.f, 100}, {0.f, 0}};
    for (const auto& c : cases) {
      MusicManager music;
      music.FadeInStream(a, 100, c.volume, 0);
      Fade f = run(music, 10);
      EXPECT_EQ(f.volumes.back(), c.target) << c.volume;
    }
  });
}

TEST_F(MusicManagerTest, WithTheMusicOffTheFadeRunsSilently) {
  const Kivo::KivoString a = track("a");
  testsupport::inChild([&] {
    setenv("ALSOFT_DRIVERS", "null", 1);
    Kivo::KivoAppBase app;
    app.SetMusicVolume(0);
    MMusic::setBGMusicVolume(37);
    MusicManager music;
    music.FadeInStream(a, 10, 1.0f, 0);
    Fade f = run(music, 40);
    EXPECT_EQ(f.volumes, std::vector<int>(f.volumes.size(), 37)) << "the volume is never touched";
    EXPECT_TRUE(f.playing) << "but the track still starts";
    EXPECT_FALSE(music.IsFading());

    music.ReserveStreamID(4);
    EXPECT_TRUE(music.IsReserved(4));
    music.FreeReservedStreamID(4);
    EXPECT_FALSE(music.IsReserved(4));
    EXPECT_EQ(music.AutoLoadStream(a, true), -1);
    music.FadeOutAll(true, 1.0);
    EXPECT_FALSE(host::BackgroundMusic::getInstance()->isPlaying());
  });
}

}  // namespace
