// The level HUD in a level on the real stage: a timer level's HUD comes in
// with the board's fade, its clock runs from the level's seconds, and a
// paused HUD holds the whole board, clock and all, until it is resumed; a
// moves level's count shows on its plate once the HUD has faded in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/Match3Timer.h"
#include "tests/support/match3/FiguresFont.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class HudLevelTest : public match3test::LevelTest {
 protected:
  // The board's texts keep the font until the board has gone.
  void TearDown() override {
    match3test::LevelTest::TearDown();
    font_.reset();
  }
  std::unique_ptr<match3test::FiguresFont> font_;
};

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

TEST_F(HudLevelTest, AMovesLevelsCountShowsOnItsPlateOnceTheHudHasFadedIn) {
  // A dark blue 160 x 80 plate at (40, 40), the count's box on it, and the
  // count's font: white figures stand out on the plate.
  layout(
      "<TMatch3Timer><cell w=\"64\" h=\"64\"/><shift x=\"300\" y=\"48\"/>"
      "<limit_moves x=\"5\" x2=\"3\"/><cover x=\"40\" y=\"40\"/>"
      "<text x=\"40\" y=\"40\" w=\"160\" h=\"80\"/>"
      "<text_num x=\"40\" y=\"40\" w=\"160\" h=\"80\"/></TMatch3Timer>");
  Kivo::Settings::Reload();
  picture("images/match3/interface/moves", 160, 80, 0xFF203080u);
  font_ = std::make_unique<match3test::FiguresFont>(dir_, 40);

  TMatch3Puzzle& b = StartLevel();
  ASSERT_EQ(b.mMovesText->text, L"20");
  // The plate's pixels that are near white: the count's strokes.
  auto figures = [this] {
    const gltest::Image screen = Screen();
    int n = 0;
    for (int y = 40; y < 120; ++y)
      for (int x = 40; x < 200; ++x) {
        const gltest::RGBA c = screen.at(x, y);
        n += c.r > 200 && c.g > 200 && c.b > 200;
      }
    return n;
  };
  EXPECT_EQ(figures(), 0) << "the count waits for the HUD";
  ASSERT_GT(StepUntil([&] { return b.mInputReady && !b.bStartGuiAlpha && !b.mStartLock; }, 600), 0);
  EXPECT_GT(figures(), 200) << "no count on the plate";
}

}  // namespace
