// A level's opening on the real stage, frame by frame at 1/60 s: the
// warm-up, the goal banner with its two sounds and its hold, a tap that
// hurries it, the interface fading in and handing the board to the player,
// slow motion that changes none of it, and a texture loss in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

constexpr float kFrame = match3test::kLevelFrame;

// The frame (counted from the board's push) at which each event happened.
struct Timeline {
  int machine = -1, appear = -1, disappear = -1, bannerGone = -1, fadedIn = -1, ready = -1;
  int heldFrames = 0;
};

class OpeningTest : public match3test::LevelTest {
 protected:
  // Steps until the player has the board; at most `limit` frames.
  Timeline Play(int limit = 600, int tapAt = -1) {
    Timeline t;
    TMatch3Puzzle& b = *board;
    for (int f = 1; f <= limit && t.ready < 0; ++f) {
      if (f == tapAt) TapCell(2, 2);
      const size_t heard = sounds.size();
      Step();
      for (size_t i = heard; i < sounds.size(); ++i) {
        if (sounds[i] == "match3.target_appear") t.appear = f;
        if (sounds[i] == "match3.target_disappear") t.disappear = f;
      }
      if (t.machine < 0 && b.mBoardRunning) t.machine = f;
      if (b.mBannerHeld) ++t.heldFrames;
      if (t.bannerGone < 0 && t.machine > 0 && !b.bStartAnim) t.bannerGone = f;
      if (t.fadedIn < 0 && t.bannerGone > 0 && !b.bStartGuiAlpha) t.fadedIn = f;
      if (t.fadedIn > 0 && b.mInputReady && !b.mStartLock) t.ready = f;
    }
    return t;
  }
  static float Seconds(int frames) { return frames * kFrame; }
};

TEST_F(OpeningTest, WarmUpBannerAndFadeInTakeTheirTimesWithOrWithoutSlowMotion) {
  for (bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "slow motion" : "normal speed");
    sounds.clear();
    TMatch3Puzzle& b = StartLevel();
    b.mSlowMotion = slow;
    ASSERT_TRUE(b.bStartAnim);
    EXPECT_TRUE(b.mStartLock);
    const Timeline t = Play();
    // 750 ms of redraws only, then the banner comes in with its sound.
    EXPECT_EQ(t.machine, 47);
    EXPECT_EQ(t.appear, t.machine);
    EXPECT_NEAR(Seconds(t.disappear - t.machine), 2.5f, 2 * kFrame);
    EXPECT_NEAR(Seconds(t.heldFrames), 2.4f, 2 * kFrame);
    EXPECT_NEAR(Seconds(t.bannerGone - t.machine), 3.07f, 3 * kFrame);
    // The interface fades in for 1 s and the final check gives the board
    // to the player in the same frame.
    EXPECT_NEAR(Seconds(t.fadedIn - t.bannerGone), 1.0f, 2 * kFrame);
    EXPECT_EQ(t.ready, t.fadedIn);
    EXPECT_FLOAT_EQ(b.mGuiAlpha, 1.0f);
    EXPECT_FALSE(b.mStartPanel);
    EXPECT_FLOAT_EQ(b.mPlayTime, 0.0f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"match3.target_appear", "match3.target_disappear"}));
    stage_->Pop(0, 0);
    Step();
  }
}

TEST_F(OpeningTest, ATapDuringTheBannerPlaysItsLeaveAtOnceAndBumpsItOnce) {
  StartLevel();
  const Timeline t = Play(600, 60);
  EXPECT_EQ(t.disappear, 60);
  // The hold runs 0.3 times as long; the banner leaves about 1 s in.
  EXPECT_LT(Seconds(t.bannerGone - t.machine), 1.3f);
  EXPECT_GT(t.ready, 0);
}

TEST_F(OpeningTest, OnAFirstLaunchTheBannerComesInSilently) {
  profile.SetFirstLaunchMatch3(true);
  StartLevel();
  const Timeline t = Play();
  EXPECT_EQ(t.appear, -1);
  EXPECT_GT(t.disappear, 0);
}

TEST_F(OpeningTest, ATextureLossInTheBannerResumesWhereItStoppedAfterTheRestore) {
  TMatch3Puzzle& b = StartLevel();
  ASSERT_GT(StepUntil([&] { return b.mStartAnimTime > 1.0f; }, 200), 0);
  const float clock = b.mStartAnimTime, y = b.mBannerY;
  b.UnloadTextures();
  ASSERT_TRUE(b.mTexturesUnloaded);
  Steps(5);
  EXPECT_FLOAT_EQ(b.mStartAnimTime, clock);
  b.RestoreTextures();
  // 2 -> 3 in the loop, 3 -> 4 in the draw, 4 -> 0 by the reload.
  std::vector<int> states{b.mRestoreState};
  Step();
  states.push_back(b.mRestoreState);
  DrawBoard();
  states.push_back(b.mRestoreState);
  Step();
  states.push_back(b.mRestoreState);
  EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 0}));
  EXPECT_FALSE(b.mTexturesUnloaded);
  EXPECT_FLOAT_EQ(b.mStartAnimTime, clock);
  EXPECT_FLOAT_EQ(b.mBannerY, y);
  Step();
  EXPECT_FLOAT_EQ(b.mStartAnimTime, clock + kFrame);
}

}  // namespace

namespace {

class IntroComicTest : public match3test::LevelTest {};

TEST_F(IntroComicTest, BothEpisodesPlayThenTheComicFadesAndTheFirstLaunchHearsTheBannerAtItsEnd) {
  WriteComic("intro_a", "intro_b");
  WriteComic("intro_b", "");
  match3test::LevelSpec spec;
  spec.comic = "intro_a";
  WriteLevel(spec);
  profile.SetFirstLaunchMatch3(true);
  TMatch3Puzzle& b = StartLevel();
  EXPECT_FALSE(b.mLevelStarted);
  EXPECT_TRUE(b.mComicStarted);
  ASSERT_GT(StepUntil([&] { return b.mBoardRunning; }, 100), 0);
  // The player skips each episode; the comic then fades out for 1 s.
  std::vector<const TCutsceneManager*> episodes;
  int fadeFrames = 0;
  for (int i = 0; i < 200 && !b.mLevelStarted; ++i) {
    if (b.mCutscene && !b.mComicFade &&
        (episodes.empty() || episodes.back() != b.mCutscene)) {
      episodes.push_back(b.mCutscene);
      b.mCutscene->Skip();
    }
    if (b.mComicFade) ++fadeFrames;
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(b.bStartGuiAlpha);
    Step();
  }
  EXPECT_EQ(episodes.size(), 2u);
  EXPECT_NEAR(fadeFrames * kFrame, 1.0f, 2 * kFrame);
  ASSERT_TRUE(b.mLevelStarted);
  EXPECT_EQ(b.mCutscene, nullptr);
  // The appear sound came with the comic's end; the banner then comes in
  // silently and the level opens as without a comic.
  EXPECT_EQ(sounds, std::vector<std::string>{"match3.target_appear"});
  EXPECT_TRUE(b.bStartAnim);
  ASSERT_GT(StepUntil([&] { return b.mInputReady && !b.mStartLock; }, 600), 0);
  EXPECT_EQ(sounds, (std::vector<std::string>{"match3.target_appear", "match3.target_disappear"}));
}

}  // namespace
