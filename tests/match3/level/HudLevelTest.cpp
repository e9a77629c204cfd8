// The level HUD in a level on the real stage: a timer level's HUD comes in
// with the board's fade, its clock runs from the level's seconds, and a
// paused HUD holds the whole board, clock and all, until it is resumed.
#include <gtest/gtest.h>

#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/Match3Timer.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class HudLevelTest : public match3test::LevelTest {};

TEST_F(HudLevelTest, ATimerLevelsClockRunsWithThePlayAndStandsStillWhileTheHudIsPaused) {
  match3test::LevelSpec spec;
  spec.type = "time";
  spec.seconds = 60;
  WriteLevel(spec);
  TMatch3Puzzle& b = StartLevel();
  ASSERT_NE(b.mTimer, nullptr);
  Kivo::TMatch3Interface& hud = *b.mInterface;
  EXPECT_TRUE(hud.IsGameTimerMode());
  EXPECT_EQ(b.mTimer->GetTimeString(), "01:00");
  ASSERT_GT(StepUntil([&] { return b.mInputReady && !b.bStartGuiAlpha && !b.mStartLock; }, 600), 0);
  // Nothing has counted down while the level opened.
  EXPECT_EQ(b.mTimer->GetTimeString(), "01:00");
  Steps(2);
  EXPECT_EQ(b.mTimer->GetTimeString(), "00:59");
  hud.ButtonDepress(Kivo::TMatch3Interface::kOptions);
  ASSERT_TRUE(hud.mPaused);
  const float held = b.mTimer->GetRemaining();
  Steps(120);
  EXPECT_FLOAT_EQ(b.mTimer->GetRemaining(), held);
  hud.ButtonDepress(Kivo::TMatch3Interface::kOptions);
  EXPECT_FALSE(hud.mPaused);
  Steps(60);
  EXPECT_NEAR(b.mTimer->GetRemaining(), held - 1.0f, 0.05f);
  EXPECT_EQ(b.mTimer->GetTimeString(), "00:58");
}

TEST_F(HudLevelTest, AMovesLevelsScoreGoalFillsTheRoadAsPointsAreScored) {
  TMatch3Puzzle& b = StartLevel();
  ASSERT_GT(StepUntil([&] { return b.mInputReady && !b.bStartGuiAlpha && !b.mStartLock; }, 600), 0);
  EXPECT_FALSE(b.mInterface->IsGameTimerMode());
  ASSERT_NE(b.mScorePanel, nullptr);
  b.AddScore(120, 1, 1, Kivo::KivoColor(255, 255, 255));
  ASSERT_EQ(b.mScores.size(), 1u);
  // The shown score steps 5 a frame down to a gap of 100, then 1 a frame.
  Steps(120);
  EXPECT_EQ(b.mScorePanel->GetScore(), 120);
  EXPECT_EQ(b.mScorePanel->GetShownScore(), 120);
  EXPECT_TRUE(b.mScores.empty()) << "the floating number has risen and gone";
}

}  // namespace
