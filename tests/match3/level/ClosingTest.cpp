// A level's closing on the real stage: the exit fade that waits for the
// music at most 2 s, the end comic's codes, the quit countdown that never
// closes a window shown over the board, and the boosters bought before the
// level, which wait for levels without tutorial steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/stage/Stage.h"
#include "halvex/audio/MAudio.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

constexpr float kFrame = match3test::kLevelFrame;

class ClosingTest : public match3test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    fadeUpdate_ = TMatch3Puzzle::sMusicFadeUpdate;
    stopMusic_ = TMatch3Puzzle::sStopMusic;
  }
  void TearDown() override {
    TMatch3Puzzle::sMusicFadeUpdate = fadeUpdate_;
    TMatch3Puzzle::sStopMusic = stopMusic_;
    LevelTest::TearDown();
  }
  // A level that has played its opening: the player has the board.
  TMatch3Puzzle& Playing() {
    TMatch3Puzzle& b = StartLevel();
    EXPECT_GT(StepUntil([&] { return b.mInputReady && !b.mStartLock; }, 600), 0);
    return b;
  }
  std::function<bool(float)> fadeUpdate_;
  std::function<void()> stopMusic_;
};

TEST_F(ClosingTest, TheExitFadePopsWhenTheMusicIsDownOrAfterTwoSeconds) {
  struct Case {
    const char* name;
    float musicVolume;  // the sound system's own fade: 5 every 0.1 s
    bool fadeNeverEnds;
    float popsAfter;
  } cases[] = {{"the music fades out in 0.4 s", 20, false, 0.4f},
               {"the music is already silent", 0, false, 0.0f},
               {"the fade never reports its end", 100, true, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pops.clear();
    TSoundSystem::Shutdown();
    TMatch3Puzzle::sMusicFadeUpdate = c.fadeNeverEnds ? [](float) { return true; } : fadeUpdate_;
    TMatch3Puzzle& b = Playing();
    // After the level's HUD has set the music to the track's volume.
    MMusic::setBGMusicVolume(c.musicVolume);
    const int backups = profile.backups;
    b.StartExitFade(1);
    const int frames = StepUntil([&] { return !b.mExitFade; }, 300);
    EXPECT_NEAR(frames * kFrame, c.popsAfter, 0.11f);
    // The stage's transition runs before the screen flow hears the pop.
    EXPECT_GT(StepUntil([&] { return !pops.empty(); }, 60), 0);
    EXPECT_EQ(pops, std::vector<std::string>{"Match3Puzzle 1"});
    EXPECT_EQ(profile.backups, backups + 1);
  }
  TSoundSystem::Shutdown();
}

TEST_F(ClosingTest, TheEndComicsCodeDecidesThePop) {
  WriteComic("end_a", "end_b");
  WriteComic("end_b", "");
  struct Case {
    int code;
    std::vector<std::string> pops;
    bool musicStopped;
  } cases[] = {{0, {"Match3Puzzle 5"}, false}, {1, {"Match3Puzzle 1"}, true}, {7, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    pops.clear();
    bool stopped = false;
    TMatch3Puzzle::sStopMusic = [&] { stopped = true; };
    TMatch3Puzzle& b = Playing();
    const int backups = profile.backups;
    b.StartOutroComic("comix/end_a.xml", c.code);
    // The player skips each episode; the second follows the first. A pop
    // takes the board (the harness forgets it) and deletes it.
    std::vector<const TCutsceneManager*> episodes;
    for (int i = 0; i < 10 && board && board->mComicPlaying; ++i) {
      if (board->mCutscene && (episodes.empty() || episodes.back() != board->mCutscene)) {
        episodes.push_back(board->mCutscene);
        board->mCutscene->Skip();
      }
      Step();
    }
    EXPECT_EQ(episodes.size(), 2u);
    EXPECT_EQ(pops, c.pops);
    EXPECT_EQ(stopped, c.musicStopped);
    EXPECT_EQ(profile.backups, backups + (c.code == 1 ? 1 : 0));
    if (board) {
      // Another code leaves the board on the stage without its comic.
      EXPECT_EQ(board->mCutscene, nullptr);
      EXPECT_TRUE(board->mComicName.empty());
      stage_->Pop(0, 0);
      Step();
    }
  }
}

TEST_F(ClosingTest, TheQuitCountdownWaitsWhileAWindowIsOverTheBoard) {
  TMatch3Puzzle& b = Playing();
  auto* window = new Kivo::Widget;
  popuptest::Owner owner;
  stage_->Push(L"loseWindow", window, &owner, false, 0);
  b.StartQuitCountdown(0.1f);
  Steps(30);
  // The window keeps its place; nothing answered it with 0.
  EXPECT_TRUE(owner.pops.empty());
  EXPECT_TRUE(pops.empty());
  EXPECT_LT(b.mLeaveTimer, 0);
  stage_->Pop(1, 0);
  // The stage never deletes what it popped.
  app_->SafeDeleteWidget(window);
  Step();
  EXPECT_EQ(owner.pops, std::vector<std::string>{"loseWindow 1"});
  EXPECT_EQ(pops, std::vector<std::string>{"Match3Puzzle 0"});
}

TEST_F(ClosingTest, BoostersBoughtBeforeTheLevelWaitForALevelWithoutTutorialSteps) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "with tutorial steps" : "without");
    TMatch3Puzzle& b = Playing();
    if (tutorial) b.mLevelTutorialSteps = {3};
    profile.SetBoolValue("bBooster", true);
    Step();
    // Applied once and taken from the profile, or left there.
    EXPECT_EQ(profile.GetBoolValue("bBooster", false), tutorial);
    stage_->Pop(0, 0);
    Step();
  }
}

}  // namespace
