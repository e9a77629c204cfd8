// The floating score's digits and rise, and the level timer's minutes and
// seconds: counting down, frozen while a tutorial window shows, the bump
// when time is added, and the board's time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/Match3Timer.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// An atlas of ten frames, number_0 to number_9, each 20 x 30. The score picks its digit sprites by
// these frame names.
std::shared_ptr<TAtlasTexture> Digits() {
  std::vector<std::string> frames;
  for (char c = '0'; c <= '9'; ++c) frames.push_back(std::string("number_") + c);
  return match3test::MakeAtlas(frames, 20, 30);
}

TEST(FloatingScoreTest, TheNumberStaysCentredAsItGrowsAndRisesWhileItFades) {
  // A phone: the art factor is 2, so digits stand 0.5 x 20 + 1 pixels apart.
  Kivo::TInstances::GetTInst().mIsPhone = true;
  TMatch3Score score;
  score.Init(Digits(), 7, Kivo::KivoVector2(300, 200), Kivo::TPoint<int>(2, 3), Kivo::KivoColor(10, 20, 30));
  ASSERT_EQ(score.GetDigits().size(), 1u);
  // m20 is the digit's x. One digit makes a row 11 wide, so it starts 11 / 2 = 5.5 left of the
  // centre at 300.
  EXPECT_FLOAT_EQ(score.GetDigits()[0]->spec.transform.m20, 300 - 5.5f);
  score.AddScore(100);
  std::vector<std::string> frames;
  std::vector<float> xs;
  for (const auto& d : score.GetDigits()) frames.push_back(d->frameName), xs.push_back(d->spec.transform.m20);
  EXPECT_EQ(frames, (std::vector<std::string>{"number_1", "number_0", "number_7"}));
  // 7 + 100 = 107 makes three digits, a row of 33. It starts 16.5 left of the centre, and each
  // next digit stands 11 further right.
  EXPECT_EQ(xs, (std::vector<float>{300 - 16.5f, 300 - 5.5f, 300 + 5.5f}));
  EXPECT_EQ(score.GetDigits()[0]->spec.color.red, 10);
  // Half a second: alpha 1 - 0.25, 10 pixels up (40 a second over the factor).
  EXPECT_TRUE(score.Update(0.5f));
  EXPECT_FLOAT_EQ(score.GetAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(score.GetPosition().y, 190);
  EXPECT_FLOAT_EQ(score.GetDigits()[2]->spec.transform.m21, 190);
  // 0.75 x 255 = 191.25, cut to a whole 191.
  EXPECT_EQ(score.GetColour().alpha, 191);
  // A full second has now passed, and false tells the caller that the number is finished.
  EXPECT_FALSE(score.Update(0.5f));
}

TEST(LevelTimerTest, MinutesAndSecondsEachWithTwoDigitsAtLeast) {
  // The cases sit on both sides of the minute's turn, and 6000 seconds show that the minutes widen
  // past two digits instead of wrapping.
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {60, "01:00"},
               {125, "02:05"}, {600, "10:00"}, {6000, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(TMatch3Timer::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(LevelTimerTest, CountsDownStandsStillUnderATutorialWindowAndRunsOut) {
  TMatch3Timer timer;
  timer.SetTimer(60);
  EXPECT_EQ(timer.GetTimeString(), "01:00");
  EXPECT_TRUE(timer.Update(0.001f));
  // Whole seconds are cut, not rounded: 59.999 left already reads 00:59.
  EXPECT_EQ(timer.GetTimeString(), "00:59");
  Kivo::TutorialManager::getInstance()->SetWindowShown(true);
  // A hundred seconds would run out a 60-second timer, so true each time means that nothing was
  // taken off.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(timer.Update(1.0f));
  // The manager is shared by the whole process. Left set, the flag would freeze the timers of
  // later tests too.
  Kivo::TutorialManager::getInstance()->SetWindowShown(false);
  EXPECT_FLOAT_EQ(timer.GetRemaining(), 59.999f);
  EXPECT_EQ(timer.GetTimeString(), "00:59");
  EXPECT_EQ(timer.GetInitialSeconds(), 60);
  timer.SetTimer(0);
  EXPECT_EQ(timer.GetTimeString(), "00:00");
  EXPECT_FALSE(timer.Update(0.016f));
}

TEST(LevelTimerTest, AddedTimeShowsAtOnceAndBumpsTheText) {
  TMatch3Timer timer;
  timer.SetTimer(12);
  timer.Update(2.5f);
  // What the extra time does once its count has run: 20 s more, and a bump.
  timer.SetTimer(timer.GetWholeSeconds() + 20);
  timer.Enlarge();
  // 12 - 2.5 leaves 9.5, of which GetWholeSeconds gives 9. The half second is dropped, and 9 + 20
  // = 29.
  EXPECT_EQ(timer.GetTimeString(), "00:29");
  timer.UpdateScale(1.0f / 16);
  EXPECT_NEAR(timer.GetTextScale(), 1.2f, 1e-5);
  timer.UpdateScale(1.0f / 16);
  timer.UpdateScale(1.0f / 16);
  EXPECT_FALSE(timer.IsBumping());
  EXPECT_FLOAT_EQ(timer.GetTextScale(), 1.0f);
}

TEST(LevelTimerTest, TheBoardsTimeOutSetsTheTimerToNothing) {
  TMatch3Puzzle board(1, 0, 0, false);
  TMatch3Timer timer;
  timer.SetTimer(3);
  board.mTimer = &timer;
  while (timer.Update(1.0f / 60)) {
  }
  board.TimerOut();
  EXPECT_TRUE(board.mTimeUp);
  EXPECT_EQ(timer.GetTimeString(), "00:00");
  // Running down leaves the initial seconds alone, so a zero here shows that TimerOut itself set
  // the timer anew.
  EXPECT_EQ(timer.GetInitialSeconds(), 0);
  // The timer is declared after the board and is destroyed first, so the board must let go of it
  // here.
  board.mTimer = nullptr;
}

}  // namespace

namespace {

// A timer level's board at play, its timer set to `seconds`.
struct TimedBoard {
  explicit TimedBoard(int seconds) : board(1, 0, 0, false) {
    board.mMode = 0;
    board.mStartLock = false;
    board.mTimer = &timer;
    timer.SetTimer(seconds);
    board.mTimeLeft = timer.GetRemaining();
  }
  // This body runs before the members are destroyed, so the board is torn down without a timer.
  ~TimedBoard() { board.mTimer = nullptr; }
  TMatch3Timer timer;
  TMatch3Puzzle board;
};

TEST(LevelTimerTest, TheLevelsClockRunsTheTimerDownToTheTimeOut) {
  TimedBoard b(2);
  int frames = 0;
  while (!b.board.StepLevelTimer(1.0f / 60) && frames < 1000) ++frames;
  // 2 x 60 = 120, give or take one for float rounding and for the last call, which isn't counted.
  EXPECT_NEAR(frames, 120, 1);  // two seconds of frames
  EXPECT_TRUE(b.board.mTimeUp);
  EXPECT_EQ(b.timer.GetTimeString(), "00:00");
  // A popup's pause holds the clock.
  TimedBoard held(2);
  held.board.mBoardPopupOpen = true;
  // 300 frames are five seconds, well past the two on the timer.
  for (int i = 0; i < 300; ++i) EXPECT_FALSE(held.board.StepLevelTimer(1.0f / 60));
  EXPECT_EQ(held.timer.GetTimeString(), "00:02");
}

TEST(LevelTimerTest, BoughtTimeAddsTwentySecondsInTwoTenthsOverTwoSecondsWithItsBump) {
  TimedBoard b(30);
  b.board.StepLevelTimer(0.5f);
  b.board.mExtraMovesRunning = true;
  float t = 0;
  bool bumped = false;
  while (b.board.mExtraMovesRunning && t < 5) {
    EXPECT_TRUE(b.board.StepExtraCounts(1.0f / 60));
    // Looked at in every frame, because the scale may be back to normal when the count ends.
    bumped = bumped || b.timer.GetTextScale() > 1.05f;
    t += 1.0f / 60;
  }
  EXPECT_NEAR(t, 2.1f, 0.05f);
  EXPECT_TRUE(bumped);
  // 30 - 0.5 = 29.5, whole seconds 29, and 29 + 20 = 49. Only StepExtraCounts runs in the loop, so
  // the level's clock takes nothing off meanwhile.
  EXPECT_EQ(b.timer.GetWholeSeconds(), 49);
  EXPECT_EQ(b.timer.GetTimeString(), "00:49");
}

}  // namespace
