// The windows of the ranking group: the final lose window's heart, texts,
// codes and loss streak; the win window's record in the profile stand-in,
// its star count-up, the map's flags, the rate prompt and its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/ui/PuzzleLoseWindow2.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/shell/windows/Button.h"
#include "game/social/contract/TopScoresGroup.h"
#include "tests/match3/outcomes/EndWindowsFixture.h"
#include "tests/match3/rules/FakeBoardProfile.h"

namespace {

using Kivo::TPuzzleLoseWindow2;
using Kivo::TPuzzleWinWindow;

// ShowFinalLose and ShowWin go through the board and the group it queues, so the window is really
// on stage. Tests of a window's bookkeeping build it directly with a null first argument and give
// it to Dispose.
class FinalWindowsTest : public endtest::EndWindowsTest {
 protected:
  // The group the board queues for a final loss, shown and flown in.
  // The board takes a life when it is built: the lives are set after it.
  TPuzzleLoseWindow2* ShowFinalLose(int lives) {
    // A board that is already there is kept, so a test can mark it before the window is built.
    // After ClearStage the pointer is null and a new level starts.
    if (!board) StartLevel();
    SetLives(lives);
    board->OpenFinalLose();
    EXPECT_TRUE(StepUntilTop(L"puzzleLoseWindow2"));
    auto* group = dynamic_cast<Kivo::TopScoresGroup*>(board->mTopScores);
    // A missing or different group ends as a null window. The helper returns a value, so it cannot
    // use ASSERT; it records the failure and leaves the callers to stop on null.
    auto* w = group ? dynamic_cast<TPuzzleLoseWindow2*>(group->GetWindow()) : nullptr;
    EXPECT_NE(w, nullptr);
    return w;
  }
  TPuzzleWinWindow* ShowWin(int score, int lives = 5) {
    // Unlike ShowFinalLose, this starts a new level on each call.
    StartLevel();
    SetLives(lives);
    // The score is set directly and no moves are played; Win works out the stars from it. With
    // level 1's thresholds, 600 passes 500 but not 1000 and gives one star.
    board->mScore = score;
    board->Win();
    EXPECT_TRUE(StepUntilTop(L"winWindow"));
    auto* group = dynamic_cast<Kivo::TopScoresGroup*>(board->mTopScores);
    auto* w = group ? dynamic_cast<TPuzzleWinWindow*>(group->GetWindow()) : nullptr;
    EXPECT_NE(w, nullptr);
    return w;
  }
  bool Flown(Kivo::FlyingWindow* w) {
    // A window that already rests passes with zero frames.
    return StepUntil([&] { return w->GetFlyState() == Kivo::FlyingWindow::kIdle; }, 120) >= 0;
  }
  void ClearStage() {
    // CleanUp takes the actors off the stage and the delete list then frees what was queued. The
    // pointer is reset so that the next case cannot pick up the old board.
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    board = nullptr;
  }
};

TEST_F(FinalWindowsTest, TheHeartDropsToTheLivesLeftAtEightTenthsOfASecond) {
  // With 4 lives left the heart reads 5, then 4, and the "-1" shows. With 5 left it reads 5
  // throughout and the "-1" stays hidden. On a level already marked as lost it shows the true
  // count from the start.
  struct Case {
    const char* name;
    int lives;
    bool alreadyLost;
    std::wstring first, later;
    bool minusOne;
  } cases[] = {
      {"four left", 4, false, L"5", L"4", true},
      {"five left", 5, false, L"5", L"5", false},
      {"a second window of the level", 3, true, L"3", L"3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    // The mark has to be on the board before the window opens; ShowFinalLose then reuses this
    // board.
    if (c.alreadyLost) board->SetIsAlreadyLost();
    TPuzzleLoseWindow2* w = ShowFinalLose(c.lives);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->HeartText(), c.first);
    EXPECT_EQ(w->mBody, L"again");
    // 50 units a second: the frame before 40 still shows the first count.
    ASSERT_GE(StepUntil([&] { return w->mAnimTime + 50.0f / 60 >= 40; }, 120), 0);
    // A frame adds 50/60, about 0.83, so counting from zero 47 frames reach 39.17 and the 48th
    // reaches 40, which is 0.8 s. The tolerance of one frame covers rounding in the sum.
    EXPECT_NEAR(w->mAnimTime, 40 - 50.0f / 60, 50.0f / 60);
    EXPECT_EQ(w->HeartText(), c.first);
    Step();
    EXPECT_EQ(w->HeartText(), c.later);
    EXPECT_EQ(w->mMinusOne->spec.alpha, c.minusOne ? 1.0f : 0.0f);
    // The "-1" rises and fades; the board remembers the change.
    Steps(4 * 60);
    EXPECT_TRUE(w->mMinusOneDone);
    EXPECT_EQ(w->mMinusOne->spec.alpha, 0.0f);
    // Only a drop sets the mark: the five-lives case ends with it still false, and in the third
    // case it was set beforehand.
    EXPECT_EQ(board->GetIsAlreadyLost(), c.minusOne || c.alreadyLost);
    ClearStage();
  }
}

TEST_F(FinalWindowsTest, TheButtonsGiveTheirCodesOnceTheWindowRests) {
  // Button 1 depends on the lives: 5 with some left, -15 with none. Buttons 2 and 0 give -25 and
  // 1.
  struct Case {
    int lives, button, code;
  } cases[] = {{3, 1, 5}, {0, 1, -15}, {3, 2, -25}, {3, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, button " + std::to_string(c.button));
    TPuzzleLoseWindow2* w = ShowFinalLose(c.lives);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mBody, c.lives ? L"again" : L"no lives");
    w->ButtonDepress(c.button);  // still flying in
    EXPECT_FALSE(w->mButtonPressed);
    ASSERT_TRUE(Flown(w));
    w->ButtonDepress(c.button);
    // The second press names another button with a different code, so taking it would show: after
    // button 2's -25, button 0 would turn the code into 1.
    w->ButtonDepress(c.button == 0 ? 1 : 0);  // a second press is not taken
    EXPECT_EQ(w->GetReturnCode(), c.code);
    // The group pops with the code once the window has flown out.
    ASSERT_TRUE(StepUntil([&] { return board == nullptr || TopName() != L"puzzleLoseWindow2"; },
                          200) >= 0);
    // Some codes may take the level off the stage, so mLoseWindowDone is read only while there is
    // still a board.
    EXPECT_TRUE(board == nullptr || board->mLoseWindowDone);
    ClearStage();
    ends.log.clear();
  }
}

TEST_F(FinalWindowsTest, TheLossStreakCountsOnlyForTheSameLevel) {
  // stored holds a level and its count of losses. With (5, 2) a counted loss on level 5 reports 3;
  // with (3, 2) the count for level 5 starts at 1. An empty line means that nothing may be
  // reported.
  struct Case {
    std::pair<int, int> stored;
    int level;
    bool countLoss;
    std::string line;
  } cases[] = {
      {{3, 2}, 5, true, "lose count 5 1"},  // a higher level starts again
      {{5, 2}, 5, true, "lose count 5 3"},
      {{7, 2}, 5, true, ""},                // a lower level leaves it
      {{5, 2}, 5, false, ""},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    match3test::gProfile.streak = c.stored;
    ends.log.clear();
    auto* w = new TPuzzleLoseWindow2(nullptr, board);
    // The level comes through Init and not from the board, so one board serves all the cases.
    w->Init(c.level, 0, 0, 0, c.countLoss);
    std::vector<std::string> counts;
    for (const std::string& l : ends.log)
      if (l.rfind("lose count", 0) == 0) counts.push_back(l);
    EXPECT_EQ(counts, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    EXPECT_EQ(sounds.back(), "match3.lose_final");
    EXPECT_EQ(w->mTitle, L"Level " + std::to_wstring(c.level));
    Dispose(w);
  }
  // The log was cleared at the start of each case, so this counts the last window alone: it sends
  // its trigger once although its loss is not counted.
  EXPECT_EQ(ends.Count("trigger 2"), 1);
}

TEST_F(FinalWindowsTest, AWinSavesTheBestResultAndCountsTheBestStarsUp) {
  // Level 1's thresholds are 500, 1000 and 1500.
  Profile().SaveLevel(1, 3, 1600);
  // The better result is saved before the win, so a one-star score of 600 meets a stored 3 stars
  // and 1600 points.
  TPuzzleWinWindow* w = ShowWin(600, 3);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ends.Count("win window 1"), 1);
  EXPECT_EQ(Profile().GetMatch3Level(1)->stars, 3);
  EXPECT_EQ(Profile().GetScoreOnLevel(1), 1600);
  EXPECT_EQ(Profile().GetIntegerValue("LastLevel", 0), 1);
  // The lives were set to 3 after the board was built, and the win gives one back.
  EXPECT_EQ(Profile().GetHearts(), 4);
  EXPECT_FALSE(w->mScoreBeaten);
  EXPECT_EQ(w->mScoreText, L"Score: 600");
  EXPECT_EQ(ends.Count("news 1 600"), 1);
  // A star every third of a second after 0.45 s, each with its sound.
  ASSERT_TRUE(StepUntil([&] { return !w->mRunPending && !w->mRunActive; }, 240) >= 0);
  // The count-up shows the stored best of three stars, not the single star of this win.
  EXPECT_EQ(w->mShownStars, 3);
  std::vector<std::string> stars;
  for (const std::string& s : sounds)
    if (s.rfind("match3.star", 0) == 0) stars.push_back(s);
  EXPECT_EQ(stars, (std::vector<std::string>{"match3.star1", "match3.star2", "match3.star3"}));
  EXPECT_TRUE(Profile().GetBoolValue("m3_addStarsFinish", false));
  // The order matters: one burst for each star, the first with its own effect, and then one loop
  // for each of the three.
  EXPECT_EQ(w->mEmitters,
            (std::vector<std::string>{"images/commons/particles/lvl_win_stars1.pyro",
                                      "images/commons/particles/lvl_win_stars2.pyro",
                                      "images/commons/particles/lvl_win_stars2.pyro",
                                      "images/commons/particles/lvl_win_stars_loop.pyro",
                                      "images/commons/particles/lvl_win_stars_loop.pyro",
                                      "images/commons/particles/lvl_win_stars_loop.pyro"}));
}

TEST_F(FinalWindowsTest, FirstWinsOfSomeLevelsLightTheMapsButtonsAndAReplayNone) {
  // A map of 30 levels, the store's button from 18 and the wheel's at 24.
  std::string map = "<root><chapters><chapter name=\"1\"><levels><stage name=\"1\">";
  for (int i = 1; i <= 30; ++i) map += "<level name=\"" + std::to_string(i) + "\"/>";
  map += "</stage></levels></chapter></chapters></root>";
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/map_new.xml"), map));
  // Winning 17 lights the store's button, one level ahead of its setting, while the wheel's waits
  // for 24 itself. Level 30 is the map's last, so the carriage has nowhere to move. A replay of 17
  // lights nothing that its first win did.
  struct Case {
    int level;
    bool replay;
    bool store, wheel, carriage;
  } cases[] = {
      {17, false, true, false, true}, {24, false, false, true, true},
      {30, false, false, false, false}, {17, true, false, false, false},
      {5, false, false, false, true},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.replay ? " again" : ""));
    // A new profile for each case, or flags and saved levels from the case before would decide the
    // result.
    NewPlayer();
    // Every level before it won (and it too for a replay).
    for (int l = 1; l <= (c.replay ? c.level : c.level - 1); ++l) Profile().SaveLevel(l, 1, 100);
    auto* w = new TPuzzleWinWindow(nullptr, board);
    w->Init(c.level, 700, 0, 0, 0, 2);
    EXPECT_EQ(Profile().GetBoolValue("ShowStoreButtonFx", false), c.store);
    EXPECT_EQ(Profile().GetBoolValue("ShowWheelButtonFx", false), c.wheel);
    EXPECT_EQ(Profile().GetBoolValue("CarriageMove", false), c.carriage);
    // The last level is recorded for a replay as well as for a first win.
    EXPECT_EQ(Profile().GetIntegerValue("LastLevel", 0), c.level);
    Dispose(w);
  }
}

TEST_F(FinalWindowsTest, TheRatePromptComesOnceTheCountReachesZero) {
  StartLevel();
  Profile().SaveLevel(1, 1, 100);  // past the settings' rate level
  Profile().SetIntegerValue("rateEventsCount", 2);
  std::vector<std::pair<int, bool>> seen;
  for (int win = 0; win < 3; ++win) {
    auto* w = new TPuzzleWinWindow(nullptr, board);
    // Init is not called: making the window and disposing of it is enough to move the count.
    Dispose(w);
    // The default of -1 tells a missing value from a count that has reached zero.
    seen.emplace_back(Profile().GetIntegerValue("rateEventsCount", -1),
                      Profile().GetBoolValue("showRateIt", false));
    // Cleared after each window, so the third entry shows that the prompt is asked for again while
    // the count stays at 0.
    Profile().SetBoolValue("showRateIt", false);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {0, true}, {0, true}}));
}

TEST_F(FinalWindowsTest, TheWinButtonsTakeOnePressOnceTheWindowRests) {
  // Buttons 0, 2 and 3 share code 1, so only the win_exit flag tells button 0 from the other two.
  struct Case {
    int button, code;
    bool winExit;
  } cases[] = {{0, 1, false}, {2, 1, true}, {1, 5, false}, {3, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TPuzzleWinWindow* w = ShowWin(600);
    ASSERT_NE(w, nullptr);
    w->ButtonDepress(c.button);  // still flying in
    EXPECT_FALSE(w->mButtonPressed);
    ASSERT_TRUE(Flown(w));
    w->ButtonDepress(c.button);
    if (c.button == 3) {
      // The Next button plays its press and then reports itself.
      EXPECT_FALSE(w->mButtonPressed);
      EXPECT_EQ(sounds.back(), "coolbutton");
      // The press is taken some frames later, so the second press below has to wait for it;
      // otherwise it would be the first one taken.
      ASSERT_TRUE(StepUntil([&] { return w->mButtonPressed; }, 60) >= 0);
    }
    // Again a button with another code: 0 would turn 5 into 1, and 1 would turn 1 into 5.
    w->ButtonDepress(c.button == 1 ? 0 : 1);
    EXPECT_EQ(w->GetReturnCode(), c.code);
    EXPECT_EQ(Profile().GetBoolValue("win_exit", false), c.winExit);
    ClearStage();
    // The profile outlives the case. Left in place, the flag set by button 2 would still read true
    // in the case of button 1.
    Profile().RemoveBoolValue("win_exit");
  }
}

}  // namespace
