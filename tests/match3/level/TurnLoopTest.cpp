// The board's frame on the real stage: the warm-up that only redraws, the
// capped and slowed frame time, the gates that end a frame early (paused
// HUD, texture restore, lost, won) and the per-frame timers of the loop.
#include <gtest/gtest.h>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class TurnLoopTest : public match3test::LevelTest {};

TEST_F(TurnLoopTest, TheFirst750MillisecondsOnlyRedraw) {
  TMatch3Puzzle& b = StartLevel();
  // Each 1/60 s frame adds 16 whole milliseconds: 47 frames pass 750.
  EXPECT_EQ(StepUntil([&] { return b.mBoardRunning; }, 100), 47);
  EXPECT_EQ(b.mElapsedMs, 752u);
}

TEST_F(TurnLoopTest, ALongFrameAdvancesTheTimersByTheCapAndSlowMotionByAnEighthOfIt) {
  struct Case {
    const char* name;
    float frame;
    bool slow;
    float step;
  } cases[] = {{"a 0.5 s frame", 0.5f, false, 0.04f},
               {"a 0.02 s frame", 0.02f, false, 0.02f},
               {"a 0.5 s frame in slow motion", 0.5f, true, 0.005f},
               {"a 0.04 s frame in slow motion", 0.04f, true, 0.005f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMatch3Puzzle b(1, 0, 1, false);
    b.mElapsedMs = 1000;
    b.mSlowMotion = c.slow;
    b.mDestroySoundLock = true;
    b.Update(c.frame);
    EXPECT_FLOAT_EQ(b.mPlayTime, c.step);
    EXPECT_FLOAT_EQ(b.mDestroySoundTime, c.step);
    // The warm-up clock counts the capped step, never slowed.
    EXPECT_EQ(b.mElapsedMs, c.frame > 0.04f ? 1040u : 1000u + unsigned(c.frame * 1000));
  }
}

TEST_F(TurnLoopTest, GatesEndTheFrameBeforeTheTimersTheyGuard) {
  struct Case {
    const char* name;
    void (*set)(TMatch3Puzzle&);
    bool playTime;
  } cases[] = {
      {"playing", [](TMatch3Puzzle&) {}, true},
      {"paused HUD", [](TMatch3Puzzle& b) { b.mInterface->mPaused = true; }, false},
      {"lost", [](TMatch3Puzzle& b) { b.mLost = true; }, false},
      {"won", [](TMatch3Puzzle& b) { b.mWon = true; }, false},
      {"resources cleared", [](TMatch3Puzzle& b) { b.mResourcesCleared = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMatch3Puzzle b(1, 0, 1, false);
    c.set(b);
    b.UpdateMatch3(0.04f);
    EXPECT_FLOAT_EQ(b.mPlayTime, c.playTime ? 0.04f : 0.0f);
  }
}

TEST_F(TurnLoopTest, TheStartUpLockCountsDownPerFrameNotPerSecond) {
  TMatch3Puzzle b(1, 0, 1, false);
  // Idle, so the empty board asks for no settle (which would find no move).
  b.mInputReady = true;
  b.mStartLock = true;
  b.mStartupLockValue = 0.05f;
  int frames = 0;
  while (b.mStartLock && frames < 1000) {
    // Frame times differ; the count does not.
    b.UpdateMatch3(frames % 2 ? 0.001f : 0.04f);
    ++frames;
  }
  EXPECT_EQ(frames, 6);
}

TEST_F(TurnLoopTest, ThePowerUpFlashOutlivesTheColourBombQueueByOneSecond) {
  TMatch3Puzzle b(1, 0, 1, false);
  // Idle, so the empty board asks for no settle (which would find no move).
  b.mInputReady = true;
  b.mPowerUpRunning = true;
  for (int i = 0; i < 24; ++i) b.UpdateMatch3(0.04f);
  EXPECT_TRUE(b.mPowerUpRunning);
  b.UpdateMatch3(0.04f);
  b.UpdateMatch3(0.04f);
  EXPECT_FALSE(b.mPowerUpRunning);
}

}  // namespace
