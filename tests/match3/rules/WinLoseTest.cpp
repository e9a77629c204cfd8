// The end of a level on small boards against a recorder of the neighbours:
// the win check and its report below the first star, the stars and the
// score label, the bonus-star conversion, the end detonation, the win's and
// the loss's reports and windows, leaving, restarting and the bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Bot.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/LevelEndRecorder.h"

using blasttest::BlastBoard;
using match3test::LevelEndRecorder;

namespace {

// Level 1's labels: its chapter block, level value and second-service value.
const std::string C = "Chapters 1-5";
const std::string L = "#0001";

// Shared start for the tests: a score goal with a win score of 0, so the goal itself is met at any
// score and the first star at 100 is the remaining bar. Mode 1 counts moves; tests for a timed
// level set mMode to 0 and mTimerOwned to true together. The recorder is built after the board and
// destroyed before it.
struct Level {
  Level() : b({"bgo", "ygr", "obw"}) {
    board().mStar1Score = 100;
    board().mStar2Score = 200;
    board().mStar3Score = 300;
    board().mGoals = {Kivo::COND_SCORE};
    board().mWinScore = 0;
    board().mMode = 1;
  }
  TMatch3Puzzle& board() { return b.board; }
  BlastBoard b;
  LevelEndRecorder rec;
};

// A score below the first threshold still earns one star. Up to the third threshold the labels fit
// ten per threshold passed plus ten times the score over the next threshold, rounded: 150 gives 10
// + 7.5, so 18, and 250 gives 20 + 8.3, so 28. A threshold of zero or less makes the label 0,
// while the stars still compare against it: with a third threshold of -5, a score of 150 gets 3
// stars.
TEST(WinLoseTest, StarsAndScoreLabelFollowTheThresholds) {
  struct Case {
    int t1, t2, t3, score, stars, label;
  } cases[] = {
      {100, 200, 300, 0, 1, 0},     {100, 200, 300, 50, 1, 5},    {100, 200, 300, 99, 1, 10},
      {100, 200, 300, 100, 1, 10},  {100, 200, 300, 150, 1, 18},  {100, 200, 300, 199, 1, 20},
      {100, 200, 300, 200, 2, 20},  {100, 200, 300, 250, 2, 28},  {100, 200, 300, 299, 2, 30},
      {100, 200, 300, 300, 3, 30},  {100, 200, 300, 450, 3, 45},  {100, 200, 300, 1200, 3, 50},
      {100, 200, 300, 1350, 3, 65}, {0, 200, 300, 50, 1, 0},      {100, 0, 300, 150, 2, 0},
      {100, 200, -5, 150, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t1) + "/" + std::to_string(c.t2) + "/" + std::to_string(c.t3) +
                 " score " + std::to_string(c.score));
    // Both getters work from the score and thresholds alone here, so a board without any pieces
    // laid out is enough, and a new one per row keeps rows independent.
    TMatch3Puzzle board(1, 0, 0, false);
    board.mStar1Score = c.t1;
    board.mStar2Score = c.t2;
    board.mStar3Score = c.t3;
    board.mScore = c.score;
    EXPECT_EQ(board.GetStarsNum(), c.stars);
    EXPECT_EQ(board.GetScoresForSwrve(), c.label);
  }
}

// A win needs both the goals and the first star. At 100 the first call answers true and the second
// false; at 99 with the goals met both calls answer false and each sends its pair of reports,
// hence a count of 2. Developer mode drops those reports but does not lower the bar.
TEST(WinLoseTest, CheckWinIsTrueOnceAndReportsGoalsMetBelowTheFirstStar) {
  // One event is recorded as two lines, one per service. The line starting with 1 has a dotted
  // path and a property in braces; the line starting with 2 has fields split by bars, where an
  // unused field stays as an empty slot. Comparisons are exact, so spaces and underscores matter.
  const std::string below1 = "1 " + C +
                             ".Levels general.Level Finish.Get Targets Before First Star "
                             "{Get Targets Before First Star=" +
                             L + "}";
  const std::string below2 = "2 Get_targets_before_first_star|" + C + "|Level_finish|||1";
  struct Case {
    const char* name;
    int score;
    bool goalsMet;
    bool won;
    bool developer;
    std::vector<bool> answers;
    int belowReports;
  } cases[] = {
      {"met at the first star", 100, true, false, false, {true, false}, 0},
      {"met one point below the first star", 99, true, false, false, {false, false}, 2},
      {"below the first star in developer mode", 99, true, false, true, {false}, 0},
      {"a goal not met", 150, false, false, false, {false, false}, 0},
      {"not met below the star", 50, false, false, false, {false}, 0},
      {"a won level counts as met", 150, false, true, false, {true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level lv;
    // The score goal is met by the fixture's win score of 0, so the outcome of a row hangs on the
    // goal before it, the first star and mWon.
    lv.board().mGoals = {Kivo::COND_BACK, Kivo::COND_SCORE};
    lv.board().mScore = c.score;
    lv.board().mWon = c.won;
    lv.rec.goalsMet = c.goalsMet;
    lv.rec.developer = c.developer;
    // Calls run in sequence on the same board, so the second answer depends on the state the first
    // one left.
    for (bool want : c.answers) EXPECT_EQ(lv.board().CheckWin(), want);
    EXPECT_EQ(lv.rec.Count(below1), c.belowReports);
    EXPECT_EQ(lv.rec.Count(below2), c.belowReports);
    // The flags follow the first answer, not the last: after true then false, mWinReached and
    // mTimerStopped must still be set, and the taunt must have played just once.
    const bool reached = c.answers.front();
    EXPECT_EQ(lv.board().mWinReached, reached);
    EXPECT_EQ(lv.board().mTimerStopped, reached);
    EXPECT_EQ(lv.rec.Count("win taunt"), reached ? 1 : 0);
  }
}

// A false answer uses nothing up: the same board is asked again after each change and can still
// win. The unmet skull goal blocks first, then the win score of 600 against 500 points.
TEST(WinLoseTest, GoalsAskedInOrderStopAtTheFirstUnmet) {
  Level lv;
  lv.board().mScore = 500;
  lv.board().mGoals = {Kivo::COND_SKULL, Kivo::COND_SCORE};
  lv.board().mSkullTarget = 1;
  EXPECT_FALSE(lv.board().CheckWin());
  lv.board().mSkullTarget = 0;
  lv.board().mWinScore = 600;
  EXPECT_FALSE(lv.board().CheckWin());
  // Equal is enough: 500 points meet a win score of 500.
  lv.board().mWinScore = 500;
  lv.board().mTimerOwned = true;
  // The fraction is cut off, not rounded, so 7.6 seconds are kept as 7.
  lv.board().mTimeLeft = 7.6f;
  EXPECT_TRUE(lv.board().CheckWin());
  EXPECT_EQ(lv.board().mSecondsAtWin, 7);
}

// On a moves level each move left becomes one star. The timed rows without the manager fit whole
// seconds / 5 + 1: 4.5 gives 4 / 5 + 1 = 1 and 5.25 gives 5 / 5 + 1 = 2. So 0 seconds still yield
// one star there, but none with the manager.
TEST(WinLoseTest, BeginStarsTurnsLeftoverMovesOrSecondsIntoStars) {
  struct Case {
    const char* name;
    int mode;
    int moves;
    float seconds;
    bool manager;
    int stars;  // launched plus still to launch
  } cases[] = {
      {"4 seconds", 0, 0, 4.5f, false, 1},  {"5 seconds", 0, 0, 5.25f, false, 2},
      {"0 seconds", 0, 0, 0.5f, false, 1},  {"0 seconds with the manager", 0, 0, 0.5f, true, 0},
      {"3 moves", 1, 3, 0, false, 3},       {"0 moves", 1, 0, 0, false, 0},
      {"2 moves with the manager", 1, 2, 0, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level lv;
    match3test::SoundRecorder sounds;
    TMatch3Puzzle& board = lv.board();
    board.mMode = c.mode;
    board.mTimerOwned = c.mode == 0;
    board.mMoves = c.moves;
    board.mTimeLeft = c.seconds;
    board.mUseStarsManager = c.manager;
    board.mBonusScore = 100;
    board.mScore = 1000;
    board.BeginStars();
    // With nothing to convert, the phase must end within this call and ask for the next board
    // check itself, since no star will land to do it. Score and sound stay untouched, and the
    // checks on a launched star below do not apply.
    if (c.stars == 0) {
      EXPECT_TRUE(board.bStarsEnd);
      EXPECT_TRUE(board.mCheckRequested);
      EXPECT_FALSE(board.mStarsFlying);
      EXPECT_EQ(board.mScore, 1000);
      EXPECT_TRUE(sounds.played.empty());
      continue;
    }
    EXPECT_FALSE(board.bStarsEnd);
    EXPECT_TRUE(board.mStarsFlying);
    // The first star leaves inside BeginStars, so mStarsToFly counts the ones after it: 3 moves
    // leave 2 to fly.
    EXPECT_EQ(board.mStarsToFly + 1, c.stars);
    // The bonus is paid at launch and for one star alone: 1000 + 100, even when more are to
    // follow.
    EXPECT_EQ(board.mScore, 1100);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"match3.star_add"});
    // The stars start from the middle of the 3 x 3 board.
    EXPECT_EQ(board.mStarStartX, 96);
    EXPECT_EQ(board.mStarStartY, 96);
    // The two paths book a star differently. With the manager, the board's own list stays empty,
    // the total is kept in mStarsTotal and the move is taken off at launch, 2 to 1. Without it,
    // the board holds the star in mStars and the move count is still unchanged at this point.
    if (c.manager) {
      EXPECT_TRUE(board.mStars.empty());
      EXPECT_EQ(board.mStarsTotal, c.stars);
      EXPECT_EQ(board.mMoves, c.moves - 1);
      EXPECT_TRUE(board.mMovesLow);
    } else {
      ASSERT_EQ(board.mStars.size(), 1u);
      EXPECT_EQ(board.mStars.front()->x, 96);
      EXPECT_EQ(board.mMoves, c.moves);
      // On a timed level the launches are spread over the exact time left, fraction included: 5.25
      // seconds for 2 stars is 2.625 each. A moves level uses a fixed interval of 1.
      if (c.mode == 0) EXPECT_NEAR(board.mStarInterval * c.stars, c.seconds, 1e-5);
      else EXPECT_EQ(board.mStarInterval, 1.0f);
    }
  }
}

// Picking marks the piece through mWinPicked, and a marked piece is not offered again. With one
// candidate on the board, the second call therefore has to return null, which callers must expect.
TEST(WinLoseTest, BonusStarsPickOnlyFreePlainPieces) {
  BlastBoard b({"bg", "oy"}, {"vc", ".D"});
  TMatch3Puzzle& board = b.board;
  // Only (0, 1) is plain, free and not a diamond.
  TMatch3Piece* first = board.GetRandomPieceForWin();
  EXPECT_EQ(first, b.At(0, 1));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->mWinPicked);
  EXPECT_EQ(board.GetRandomPieceForWin(), nullptr);
}

// The return value tells whether there is anything to detonate, while bFinalDestruction is set
// either way. A caller that needs to know if pieces are waiting must use the result or
// mFinalPieces, not the flag.
TEST(WinLoseTest, FinalDestructionCollectsTheSettledSpecials) {
  BlastBoard b({"bgo", "ygr"}, {"vc.", "B.."});
  b.At(0, 0)->mSpecial = SPECIAL_VLINE;
  b.At(1, 0)->mSpecial = SPECIAL_BOMB;  // chained: stays
  EXPECT_TRUE(b.board.FinalDestruction());
  // The lists are compared in order, so (0, 0) has to come before (0, 1).
  EXPECT_EQ(b.board.mFinalPieces, (std::list<TMatch3Piece*>{b.At(0, 0), b.At(0, 1)}));
  EXPECT_EQ(b.board.mFinalBatch, 1);
  EXPECT_TRUE(b.board.bFinalDestruction);
  EXPECT_FLOAT_EQ(b.board.mFinalTimer, 0.3f);

  // A board without specials: the answer is false and the list empty, yet the phase still counts
  // as entered.
  BlastBoard plain({"bgo"});
  EXPECT_FALSE(plain.board.FinalDestruction());
  EXPECT_TRUE(plain.board.mFinalPieces.empty());
  EXPECT_TRUE(plain.board.bFinalDestruction);
}

TEST(WinLoseTest, PlayWinAnimRunsOnce) {
  Level lv;
  lv.rec.paused = true;
  lv.board().PlayWinAnim();
  EXPECT_TRUE(lv.board().mWinAnim);
  EXPECT_EQ(lv.board().mWinAnimStep, 1);
  // Moved on by hand, so that a second start would show up as the step falling back to 1.
  lv.board().mWinAnimStep = 2;
  lv.board().PlayWinAnim();
  EXPECT_EQ(lv.board().mWinAnimStep, 2);
  EXPECT_EQ(lv.rec.Count("resume"), 1);
}

// Win may be called repeatedly, and its work falls into two groups. The window, the games count,
// the result, the booster use and most reports happen on the first call alone; the trigger, the
// lose count, the castle call, the last-win time and the days report are repeated. Code added to
// Win has to be put in the right group.
TEST(WinLoseTest, WinReportsOnceAndRaisesTheTriggerOnEveryCall) {
  Level lv;
  TMatch3Puzzle& board = lv.board();
  board.mScore = 200;
  // Two moves left is few enough for the Hardly Won report; the next test shows that three is not.
  board.mMoves = 2;
  board.mHelperLosses = 1;
  board.mUsedBoosters = {"gems"};
  lv.rec.hasLastWin = true;
  // Five seconds past 40 full days: whole days are counted, so this still falls into the 31-40
  // range.
  lv.rec.lastWin = lv.rec.now - 40 * 86400 - 5;
  board.Win();
  board.Win();
  const std::vector<std::string> want = {
      "1 " + C + ".Levels detailed.Level " + L + " {Spent days to win=31-40}",
      "2 31-40|" + C + "|Level_" + L + "|Spent_days_to_win||",
      "1 " + C + ".Levels general.Level Finish.Win Level {Winned levels=" + L + "}",
      "2 Winned_levels|" + C + "|Level_finish|||1",
      "1 " + C + ".Levels general.Level Finish.Stars.Star 2 {Level with 2 star=" + L + "}",
      "2 Level with 2 star|" + C + "|Level_finish|||1",
      "1 " + C + ".Levels detailed.Level " + L + " {Moves remain WIN=2}",
      "2 Moves_remain_WIN|" + C + "|Level_" + L + "|||2",
      "1 " + C + ".Levels general.Level Finish.Hardly Won {Hardly won=" + L + "}",
      "2 Hardly_won|" + C + "|Level_finish|||1",
      "1 " + C + ".Levels detailed.Level " + L + " {Score=20}",
      "2 Score|" + C + "|Level_" + L + "|||20",
      // The second call reports the days again: it is not guarded.
      "1 " + C + ".Levels detailed.Level " + L + " {Spent days to win=31-40}",
      "2 31-40|" + C + "|Level_" + L + "|Spent_days_to_win||",
  };
  // The full list is compared, so the order of the reports is checked too. The score is sent as
  // the label, not in points: 200 becomes 20.
  EXPECT_EQ(lv.rec.Reports(), want);
  EXPECT_EQ(lv.rec.Count("trigger 1"), 2);
  EXPECT_EQ(lv.rec.Count("win window 2"), 1);
  EXPECT_EQ(lv.rec.Count("games 1"), 1);
  EXPECT_EQ(lv.rec.Count("result 1 win"), 1);
  EXPECT_EQ(lv.rec.Count("lose count 1 0"), 2);
  EXPECT_EQ(lv.rec.Count("booster gems win"), 1);
  EXPECT_EQ(lv.rec.Count("castle free 1"), 2);
  EXPECT_EQ(lv.rec.Count("last win " + std::to_string(lv.rec.now)), 2);
  // Two calls leave one queued window, in line with the single "win window 2" line, whose 2
  // matches the stars earned with 200 points.
  ASSERT_EQ(board.GetQueue().size(), 1u);
  EXPECT_EQ(board.GetQueue().front().name, L"winWindow");
  EXPECT_TRUE(board.mWon);
  EXPECT_TRUE(board.mWinQueued);
}

// The leftover is reported as moves or as seconds depending on the level type. In these rows 4
// seconds count as hardly won while 6 seconds, 3 moves and 5 moves do not. Bought continues add a
// detailed report with their number and a general one that says "Buy moves" on timed levels as
// well.
TEST(WinLoseTest, WinLeftoversHardlyWonAndBoughtContinues) {
  struct Case {
    const char* name;
    bool timed;
    int moves, seconds, bought;
    std::vector<std::string> want;  // reports after "Stars", before "Score"
  } cases[] = {
      {"3 moves left", false, 3, 0, 0,
       {"1 " + C + ".Levels detailed.Level " + L + " {Moves remain WIN=3}",
        "2 Moves_remain_WIN|" + C + "|Level_" + L + "|||3"}},
      {"4 seconds left, 2 bought", true, 0, 4, 2,
       {"1 " + C + ".Levels detailed.Level " + L + " {Times remain WIN=4}",
        "2 Times_remain_WIN|" + C + "|Level_" + L + "|||4",
        "1 " + C + ".Levels_detailed.Level " + L + " {Buy times=2}",
        "2 Buy_times|" + C + "|Level_" + L + "|||2",
        "1 " + C + ".Levels general.Level Finish.Buy moves {Buy moves=" + L + "}",
        "2 Buy_moves|" + C + "|Level_finish|||1",
        "1 " + C + ".Levels general.Level Finish.Hardly Won {Hardly won=" + L + "}",
        "2 Hardly_won|" + C + "|Level_finish|||1"}},
      {"6 seconds left", true, 0, 6, 0,
       {"1 " + C + ".Levels detailed.Level " + L + " {Times remain WIN=6}",
        "2 Times_remain_WIN|" + C + "|Level_" + L + "|||6"}},
      {"5 moves left, 1 bought", false, 5, 0, 1,
       {"1 " + C + ".Levels detailed.Level " + L + " {Moves remain WIN=5}",
        "2 Moves_remain_WIN|" + C + "|Level_" + L + "|||5",
        "1 " + C + ".Levels detailed.Level " + L + " {Buy moves=1}",
        "2 Buy_moves|" + C + "|Level_" + L + "|||1",
        "1 " + C + ".Levels general.Level Finish.Buy moves {Buy moves=" + L + "}",
        "2 Buy_moves|" + C + "|Level_finish|||1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level lv;
    lv.rec.currentLevel = 7;  // not the furthest level: no days, no last win
    TMatch3Puzzle& board = lv.board();
    board.mScore = 300;
    board.mTimerOwned = c.timed;
    board.mMode = c.timed ? 0 : 1;
    board.mMoves = c.moves;
    // Win reads the seconds stored when the win was reached, not the running clock; CheckWin is
    // not called here, so the value is set directly.
    board.mSecondsAtWin = c.seconds;
    board.mBoughtContinues = c.bought;
    board.Win();
    std::vector<std::string> got = lv.rec.Reports();
    // Guards the slice below: two win lines, two star lines and two score lines frame the part
    // under test. With fewer than six entries, begin() + 4 would pass end() - 2 and the range
    // would be invalid.
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[2], "1 " + C + ".Levels general.Level Finish.Stars.Star 3 {Level with 3 star=" +
                          L + "}");
    EXPECT_EQ(got.back(), "2 Score|" + C + "|Level_" + L + "|||30");
    EXPECT_EQ(std::vector<std::string>(got.begin() + 4, got.end() - 2), c.want);
    EXPECT_EQ(lv.rec.Count("last win " + std::to_string(lv.rec.now)), 0);
  }
}

// Developer mode silences the reports and the result, but the games count and the trigger still go
// out, so the rest of the game sees the win.
TEST(WinLoseTest, DeveloperModeSendsNoWinReports) {
  Level lv;
  lv.rec.developer = true;
  lv.board().mScore = 300;
  lv.board().Win();
  EXPECT_TRUE(lv.rec.Reports().empty());
  EXPECT_EQ(lv.rec.Count("result 1 win"), 0);
  EXPECT_EQ(lv.rec.Count("games 1"), 1);
  EXPECT_EQ(lv.rec.Count("trigger 1"), 1);
}

// Lost flowers outrank the other causes: the last row also has noMoves set and still gives 3, and
// the two-flower row is timed but gives 4 instead of 2. With flowersGone, up to one remaining
// flower gives 3 and two give 4. Otherwise a failed shuffle gives 0, and the mode picks between 1
// and 2.
TEST(WinLoseTest, LoseReasons) {
  struct Case {
    const char* name;
    int mode;
    bool noMoves, flowersGone;
    int flowers;
    int reason;
  } cases[] = {
      {"moves out", 1, false, false, 0, 1},     {"time out", 0, false, false, 0, 2},
      {"shuffle failed", 1, true, false, 0, 0}, {"one flower left", 1, false, true, 1, 3},
      {"two flowers left", 0, false, true, 2, 4}, {"no flower", 1, true, true, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level lv;
    lv.board().mMode = c.mode;
    lv.board().mTimerOwned = c.mode == 0;
    // Sized once and not grown, because the board stores pointers to the elements. Three places
    // hold the eater and at most two flowers; the eater must not be counted as a flower.
    std::vector<sBot> bots(3);
    bots[0].type = "eater";
    for (int i = 0; i < c.flowers; ++i) bots[1 + i].type = "flower";
    for (sBot& bot : bots) lv.board().mBots.push_back(&bot);
    lv.board().Lose(c.noMoves, c.flowersGone);
    EXPECT_EQ(lv.rec.Count("lose window " + std::to_string(c.reason)), 1);
    EXPECT_TRUE(lv.board().mLost);
    ASSERT_EQ(lv.board().GetQueue().size(), 1u);
    EXPECT_EQ(lv.board().GetQueue().front().name, L"loseWindow");
    // The bots are destroyed before the board, so it has to let go of their addresses first.
    lv.board().mBots.clear();
  }
}

TEST(WinLoseTest, EveryLoseMakesANewLoseWindow) {
  Level lv;
  lv.board().Lose(false, false);
  Kivo::Widget* first = lv.board().mLoseWindow;
  ASSERT_NE(first, nullptr);
  // The player bought a continue, then lost again: a new window once the
  // first has been shown and closed.
  lv.board().mQueue.clear();
  // Freed by the test, and after the queue was emptied, so that no entry refers to a deleted
  // widget.
  delete first;
  lv.board().mLost = false;
  lv.board().Lose(false, false);
  EXPECT_EQ(lv.rec.Count("lose window 1"), 2);
  EXPECT_EQ(lv.rec.Count("stop music"), 2);
  ASSERT_EQ(lv.board().GetQueue().size(), 1u);
  // The board's pointer and the queue entry must name the same widget.
  EXPECT_EQ(lv.board().mLoseWindow, lv.board().GetQueue().front().widget);

  // Lost again while that window still waits: the queue drops the new one
  // and the board keeps the one it holds.
  Kivo::Widget* queued = lv.board().mLoseWindow;
  // mLost is still set from the call before, and a window is built all the same, which is why the
  // count reaches 3. A queue holding an entry of that name keeps it, so mLoseWindow has to stay
  // with the queued widget rather than follow the dropped one.
  lv.board().Lose(false, false);
  EXPECT_EQ(lv.rec.Count("lose window 1"), 3);
  ASSERT_EQ(lv.board().GetQueue().size(), 1u);
  EXPECT_EQ(lv.board().mLoseWindow, queued);
}

// The days since the last win come before the loss itself, and goals, bought continues and first
// play follow it. Goals are reported when a power-up was used: without one, the same two tasks add
// nothing. The last row turns on every condition at once to show that developer mode suppresses
// them all.
TEST(WinLoseTest, LoseReports) {
  const std::string losed1 =
      "1 " + C + ".Levels general.Level Finish.Lose Level {Losed levels=" + L + "}";
  const std::string losed2 = "2 Losed_levels|" + C + "|Level_finish|||1";
  // Stops before the brace so that rows can add the property. Task kind 0 gives {Lose=Back} and a
  // line for the second service; kind 6 gives empty braces and no second line.
  const std::string targets = "1 " + C + ".Levels general.Level Finish.Targets ";
  struct Case {
    const char* name;
    bool timed, powerUp, firstPlay, developer;
    int bought, currentLevel, daysAgo;
    std::vector<int> tasks;
    std::vector<std::string> want;
  } cases[] = {
      {"plain loss", false, false, false, false, 0, 3, 0, {}, {losed1, losed2}},
      {"40 days after the last win", false, false, false, false, 0, 1, 40, {},
       {"1 " + C + ".Levels detailed.Level " + L + " {Days of lose=31-40}",
        "2 31-40|" + C + "|Level_" + L + "|Days_of_lose||", losed1, losed2}},
      {"a power-up used on back and diamond goals", false, true, false, false, 0, 3, 0, {0, 6},
       {losed1, losed2, targets + "{Lose=Back}",
        "2 Lose_Back|" + C + "|Level_finish|Targets||1", targets + "{}"}},
      {"no power-up used", false, false, false, false, 0, 3, 0, {0, 6}, {losed1, losed2}},
      {"two continues bought on a timer level", true, false, false, false, 2, 3, 0, {},
       {losed1, losed2, "1 " + C + ".Levels detailed.Level " + L + " {Buy times=2}",
        "2 Buy_times|" + C + "|Level_" + L + "|||2",
        "1 " + C + ".Levels general.Level Finish.Buy moves {Buy moves=" + L + "}",
        "2 Buy_moves|" + C + "|Level_finish|||1"}},
      {"first play", false, false, true, false, 0, 3, 0, {},
       {losed1, losed2,
        "1 " + C +
            ".Levels general.Level Finish.Lose level in First Play {Lose level when play first "
            "time=" + L + "}",
        "2 Lose_level_in_First_Play|" + C + "|Level_finish|||1"}},
      {"developer mode", false, true, true, true, 2, 1, 40, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level lv;
    TMatch3Puzzle& board = lv.board();
    board.mTimerOwned = c.timed;
    board.mMode = c.timed ? 0 : 1;
    board.mBoughtContinues = c.bought;
    board.mFirstPlay = c.firstPlay;
    for (int kind : c.tasks) {
      sTaskStart task;
      task.kind = kind;
      board.mStartTasks.push_back(task);
    }
    lv.rec.powerUpUsed = c.powerUp;
    lv.rec.developer = c.developer;
    lv.rec.currentLevel = c.currentLevel;
    lv.rec.hasLastWin = c.daysAgo > 0;
    // Counted back in seconds, 40 days being 3456000. A daysAgo of 0 means no earlier win, which
    // hasLastWin tells the board.
    lv.rec.lastWin = lv.rec.now - static_cast<unsigned long>(c.daysAgo) * 86400;
    board.Lose(false, false);
    EXPECT_EQ(lv.rec.Reports(), c.want);
  }
}

// With developer mode on, the ordinary loss reports are held back, so the castle pair is the whole
// list. For the bad bot the key ends in Krug1 when the current level is 1 and in Krug2 when it is
// 5; the good bot's keys have no such ending.
TEST(WinLoseTest, CastleReportsGoOutEvenInDeveloperMode) {
  struct Case {
    bool caught, good;
    int currentLevel;
    std::string key, group;
  } cases[] = {
      {false, false, 1, "Lose_notGetBot_Krug1", "BadBot"},
      {false, true, 1, "Lose_notGetBot", "GoodBot"},
      {true, false, 5, "Lose_GetBot_Krug2", "BadBot"},
      {true, true, 1, "Lose_getBot", "GoodBot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Level lv;
    lv.rec.developer = true;
    lv.rec.castleBot = true;
    lv.rec.goodBot = c.good;
    // Becomes the number in Building_4.
    lv.rec.castle = 4;
    lv.rec.currentLevel = c.currentLevel;
    lv.board().mCastleBotCaught = c.caught;
    lv.board().Lose(false, false);
    EXPECT_EQ(lv.rec.Reports(),
              (std::vector<std::string>{
                  "1 " + C + ".Building_4." + c.group + " {" + c.key + "=" + L + "}",
                  "2 " + c.key + "|" + C + "|Building_4|" + c.group + "||1"}));
  }
}

// Quit is checked against the complete log, so the order counts: trigger, games count and result,
// then the reports, then the pop and last the backup. Restarting logs nothing but its pop, so it
// neither counts a game nor reports a quit.
TEST(WinLoseTest, QuitLeavesWithCodeOneAndRestartPopsWithFive) {
  Level lv;
  lv.board().mBoughtContinues = 1;
  lv.board().Quit();
  EXPECT_EQ(lv.rec.log,
            (std::vector<std::string>{
                "trigger 3", "games 2", "result 1 exit",
                "1 " + C + ".Levels general.Level Finish.Quit Level {Not finished levels=" + L + "}",
                "2 Not_finished_levels|" + C + "|Level_finish|||1",
                "1 " + C + ".Levels detailed.Level " + L + " {Buy moves=1}",
                "2 Buy_moves|" + C + "|Level_" + L + "|||1",
                "1 " + C + ".Levels general.Level Finish.Buy moves {Buy moves=" + L + "}",
                "2 Buy_moves|" + C + "|Level_finish|||1", "pop 1 0", "backup"}));
  // Quitting marks the board as lost and starts a leave timer of 0.75.
  EXPECT_TRUE(lv.board().mLeaving);
  EXPECT_FLOAT_EQ(lv.board().mLeaveTimer, 0.75f);
  EXPECT_TRUE(lv.board().mLost);

  Level again;
  again.board().RestartLevel();
  EXPECT_EQ(again.rec.log, std::vector<std::string>{"pop 5 0"});
}

// OpenExit asks for confirmation and nothing more: the log holds no pop, trigger or report, since
// leaving itself is the work of Quit.
TEST(WinLoseTest, TheExitConfirmationIsQueuedFromTheBoard) {
  Level lv;
  lv.board().OpenExit();
  EXPECT_EQ(lv.rec.log, std::vector<std::string>{"exit confirm"});
  ASSERT_EQ(lv.board().GetQueue().size(), 1u);
  EXPECT_EQ(lv.board().GetQueue().front().name, L"exitWindow");
  EXPECT_TRUE(lv.board().mBoardPopupOpen);
}

// The second OpenBank must change nothing while the first is unanswered: one bank request, one
// pause and one queued window. Otherwise the player would face a second bank after closing the
// first.
TEST(WinLoseTest, TheBankOpensOnceUntilItAnswers) {
  Level lv;
  // The bank is opened here while a continue is pending, so the lose window is expected in
  // mReturnWindows as the one to come back to.
  lv.board().mContinuePending = true;
  lv.board().mTimerOwned = true;
  lv.board().OpenBank(true, 90);
  lv.board().OpenBank(true, 90);
  EXPECT_EQ(lv.rec.Count("bank 1 90"), 1);
  EXPECT_EQ(lv.rec.Count("pause"), 1);
  ASSERT_EQ(lv.board().GetQueue().size(), 1u);
  EXPECT_EQ(lv.board().GetQueue().front().name, L"bankWindow");
  EXPECT_TRUE(lv.board().mBankFromBoard);
  EXPECT_TRUE(lv.board().mBoardPopupOpen);
  EXPECT_FALSE(lv.board().mHasMoves);
  EXPECT_EQ(lv.board().mReturnWindows, std::list<std::wstring>{L"loseWindow"});
}

}  // namespace
