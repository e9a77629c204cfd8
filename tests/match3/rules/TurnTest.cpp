// Turns played through the board's own turn loop on small ASCII boards: the
// swap's result, the idle rule that lets the settle step run, the cascade's
// line rules, gaps and refills, blocker modes, and the settle step's clocks
// and decisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/match3/BoardFixture.h"
#include "game/match3/ui/Match3Timer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/LevelEndRecorder.h"

using blasttest::BlastBoard;
using Cell = Kivo::TPoint<int>;

namespace {

constexpr float kFrame = 1 / 60.0f;

int Count(const std::vector<std::string>& played, const std::string& name) {
  return static_cast<int>(std::count(played.begin(), played.end(), name));
}

// Frames until the swap is resolved (at most 60).
void SwapAndResolve(BlastBoard& b, match3test::TurnDriver& driver, Cell from, Cell to) {
  ASSERT_TRUE(driver.Swap(from, to));
  for (int i = 0; i < 60 && b.board.mSwapState == 1; ++i) driver.Frame(kFrame);
  ASSERT_NE(b.board.mSwapState, 1);
}

TEST(TurnTest, TheSwapIsTakenOrSentBackByTheBoard) {
  struct Case {
    const char* name;
    std::vector<std::string> rows, marks;
    Cell from, to;
    bool accepted;
    int castColour;  // the colour a multicolour piece casts; 0 for no cast
  } cases[] = {
      {"no line", {"bgo", "ywr", "gbo"}, {}, {0, 0}, {1, 0}, false, 0},
      {"a line of three", {"gybwo", "bbgro", "ywory"}, {}, {2, 0}, {2, 1}, true, 0},
      {"a multicolour with a plain gem casts the gem's colour",
       {"bgoy", "ywrb", "gbow"}, {".M..", "....", "...."}, {1, 0}, {2, 0}, true, 3},
      {"a multicolour with a diamond swaps plainly",
       {"bgoy", "ywrb", "gbow"}, {".MD.", "....", "...."}, {1, 0}, {2, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlastBoard b(c.rows, c.marks);
    b.board.mMode = 1;
    b.board.mMoves = 5;
    match3test::TurnDriver driver(b.board);
    match3test::SoundRecorder sounds;
    TMatch3Piece* mover = b.At(c.from.x, c.from.y);
    SwapAndResolve(b, driver, c.from, c.to);
    EXPECT_EQ(b.board.mMoves, c.accepted ? 4 : 5);
    EXPECT_EQ(Count(sounds.played, "match3.wrong_swap"), c.accepted ? 0 : 1);
    EXPECT_EQ(b.board.mMultiCasts.size(), c.castColour ? 1u : 0u);
    if (c.castColour) {
      EXPECT_EQ(b.board.mMultiCasts.front()->color, c.castColour);
    }
    if (c.accepted) continue;
    // Sent back: both return, the colour map as before, and the board is
    // idle again without a settle.
    EXPECT_EQ(b.board.mSwapState, 2);
    for (int i = 0; i < 60 && !b.board.mInputReady; ++i) driver.Frame(kFrame);
    EXPECT_TRUE(b.board.mInputReady);
    EXPECT_EQ(mover->GetPoint(), c.from);
    EXPECT_EQ(b.board.GetColorMap(c.from.x, c.from.y), mover->mColor);
    EXPECT_EQ(driver.settles, 0);
    EXPECT_FALSE(b.board.mSwapBack);
  }
}

TEST(TurnTest, ASwapThatBringsADropToTheExitCollectsItThere) {
  // The drop at (1,0) trades with the green below it: greens line up across
  // row 0 and the drop stands on the exit line.
  BlastBoard b({"gbgo", "ygyr"}, {".d..", "...."});
  b.board.mGoals = {Kivo::COND_DROPS};
  b.board.mDropExitLine = {{1, 1}};
  b.board.mMode = 1;
  b.board.mMoves = 5;
  match3test::TurnDriver driver(b.board);
  TMatch3Piece* drop = b.At(1, 0);
  ASSERT_EQ(drop->mDropKind, 1);
  SwapAndResolve(b, driver, {1, 0}, {1, 1});
  EXPECT_EQ(b.board.mSwapState, 0);
  EXPECT_EQ(b.board.mMoves, 4);
  EXPECT_EQ(drop->mDropKind, 0);
  EXPECT_TRUE(BlastBoard::Taken(drop));
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(BlastBoard::Taken(b.At(x == 1 ? 1 : x, x == 1 ? 1 : 0)));
}

// The accepted swap hands the idle flag back at once; only the destruction
// pass clearing it again makes the board wait for the settle step.
TEST(TurnTest, AnAcceptedSwapSetsTheIdleFlagAndTheDestructionPassClearsIt) {
  BlastBoard b({"gybwo", "bbgro", "ywory"});
  match3test::TurnDriver driver(b.board);
  match3test::SoundRecorder sounds;
  SwapAndResolve(b, driver, {2, 0}, {2, 1});
  EXPECT_EQ(Count(sounds.played, "match3.swap"), 1);
  EXPECT_FALSE(b.board.mInputReady);  // the pass took it again
  EXPECT_TRUE(b.board.mLineDestroyed);
  ASSERT_GT(driver.UntilQuiet(kFrame), 0);
  EXPECT_EQ(driver.settles, 1);
  EXPECT_EQ(b.board.mAmplifier, 1);  // the settle ended the cascade
}

// A match costs a move and scores combo x base x amplifier; its refills come
// from the board's seeded generator, so one seed gives one colour map.
TEST(TurnTest, AMatchCascadesThroughSeededRefillsToTheSameColours) {
  auto play = [](long seed) {
    BlastBoard b({"gybwoy", "bbgror", "yworyg", "orgbyw"}, {}, seed);
    b.board.mMode = 1;
    b.board.mMoves = 10;
    match3test::TurnDriver driver(b.board);
    SwapAndResolve(b, driver, {2, 0}, {2, 1});
    EXPECT_EQ(b.board.mScore, 30);  // combo 1 x 10 x 3 pieces x amplifier 1
    EXPECT_EQ(b.board.mMoves, 9);
    EXPECT_GT(driver.UntilQuiet(kFrame), 0);
    return b.ColourMap();
  };
  const std::vector<int> first = play(7);
  EXPECT_EQ(first, play(7));
  // Every cell of the board is filled again.
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 4; ++y) EXPECT_NE(first[CellIndex(x, y)], 0) << x << "," << y;
  }
}

TEST(TurnTest, ALineIsDestroyedAndScoredByItsShape) {
  const struct {
    const char* name;
    const char* marks;
    bool defer, skull;
    int combo, score;
    size_t deferred;
  } cases[] = {
      {"three plain pieces at combo 1", "....", false, false, 1, 30, 0},
      {"three plain pieces at combo 3", "....", false, false, 3, 90, 0},
      {"a special in a line of three is deferred and still scores", "v...", true, false, 1, 30, 1},
      // (2 x 10 x 3) x 2 + 10 x 5 x 2 x 1
      {"a skull multiplies the line by the combo once more and adds its bonus", "....", false,
       true, 2, 220, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlastBoard b({"bbbg"}, {c.marks});
    TMatch3Balance balance;
    balance.mSpecials.push_back({"butterfly", 5});
    b.board.mBalance = &balance;
    b.board.mAmplifier = c.combo;
    if (c.skull) b.At(1, 0)->InitSkull(true);
    std::list<sPieces> found = b.board.CheckPointsFast({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(b.board.DestroyLineFast(&found.front(), false, false, c.defer));
    EXPECT_EQ(b.board.mScore, c.score);
    EXPECT_EQ(b.board.mDeferredSpecials.size(), c.deferred);
    EXPECT_TRUE(b.board.mLineDestroyed);
    // A line with a piece already taken is refused whole.
    EXPECT_FALSE(b.board.DestroyLineFast(&found.front(), false, false, c.defer));
    EXPECT_EQ(b.board.mScore, c.score);
    b.board.mBalance = nullptr;
  }
}

TEST(TurnTest, TwoLinesSharingAPieceGoByCodeThenSize) {
  // A column of three and a row of three share (1, 1): the check list sorts
  // by match code, then size, and the second is refused.
  BlastBoard b({"gbo", "bbb", "ybw"});
  for (TMatch3Piece* p : b.board.mPieces) b.board.mCheckList.push_back(p);
  EXPECT_TRUE(b.board.CheckFallListFast(false));
  EXPECT_TRUE(b.board.mCheckList.empty());
  int taken = 0;
  for (const TMatch3Piece* p : b.board.mPieces) taken += BlastBoard::Taken(p);
  EXPECT_EQ(taken, 3);
  EXPECT_TRUE(BlastBoard::Taken(b.At(1, 1)));
  EXPECT_EQ(b.board.mAmplifier, 2);  // one line destroyed
}

TEST(TurnTest, TheSpecialOfALineGoesToAPieceWithoutABot) {
  // Four across: the main piece carries a bot, so the special moves on.
  BlastBoard b({"bbbb", "gowy"}, {"6...", "...."});
  std::list<sPieces> found = b.board.CheckPointsFast({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  ASSERT_FALSE(found.empty());
  TMatch3Piece* rider = b.At(0, 0);
  EXPECT_EQ(b.board.GetMainPiece(&found.front()) == rider, false);
  EXPECT_TRUE(b.board.DestroyLineFast(&found.front(), false, false, false));
  EXPECT_EQ(rider->mSpecial, SPECIAL_NONE);
  int specials = 0;
  for (int x = 1; x < 4; ++x) specials += b.At(x, 0)->mSpecial != SPECIAL_NONE;
  EXPECT_EQ(specials, 1);
}

TEST(TurnTest, AGapUnderABlockedCellTakesTheUpperLeftPieceFirst) {
  // (1, 2) lies under the hole at (1, 1); both upper neighbours could slide.
  BlastBoard b({"bgo", "y#r", "owg"});
  b.board.ConstructEmptyFields();
  b.board.BuildFallLines();
  TMatch3Piece* gone = b.At(1, 2);
  TMatch3Piece* upperLeft = b.At(0, 1);
  TMatch3Piece* upperRight = b.At(2, 1);
  gone->mDestroyed = true;
  b.board.mFinishedList.push_back(gone);
  ++b.board.mDestroyingCount;
  ASSERT_TRUE(b.board.mFallLines[CellIndex(1, 2)][3]);
  ASSERT_TRUE(b.board.mFallLines[CellIndex(1, 2)][4]);
  EXPECT_GE(b.board.DestroyPiecesCheck(), 1);
  EXPECT_TRUE(upperLeft->mInFall);
  EXPECT_EQ(upperLeft->mToCellX, 1);
  // The upper right one was asked too and refused: the gap is taken.
  EXPECT_FALSE(upperRight->mInFall);
  EXPECT_FALSE(b.board.IsFreeArray(1, 2));
}

TEST(TurnTest, AGemGoesThroughATeleportIntoItsEmptiedExitAndTheBoardSettles) {
  BlastBoard b({"b", "g", "#", "#", "."});
  match3test::AddTeleport(b.board, 0, 1, 0, 4);
  b.board.ConstructEmptyFields();
  b.board.BuildFallLines();
  Cell entry;
  ASSERT_TRUE(b.board.GetTeleportStart({0, 4}, &entry));
  // The gem at the entrance goes through when the exit is emptied.
  TMatch3Piece* gem = b.At(0, 1);
  b.board.SetFreeArray(0, 4, true);
  ASSERT_TRUE(b.board.Fall(gem, FALL_NONE, 0));
  match3test::TurnDriver driver(b.board);
  EXPECT_GT(driver.UntilQuiet(kFrame), 0);
  EXPECT_NE(b.board.GetPiece(0, 4), nullptr);
}

TEST(TurnTest, APieceHitsItsBlockersByTheBlastKind) {
  // The mode is 2 (the four neighbours) for these kinds, 1 (its own cell)
  // for the rest; a rock beside the piece shows which.
  const struct {
    eFXType kind;
    bool neighbourHit;
  } cases[] = {{FX_NONE, true},   {FX_ROW, true},  {FX_COLUMN, true},
               {FX_MULTICAST, true}, {FX_CROSS, true}, {FX_BOMB, true},
               {FX_POWERUP_COLUMN, true}, {FX_HAMMER, true}, {FX_MAGIC_BALL, true},
               {FX_DESTROY, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    BlastBoard b({"bg", "yo"});
    TMatch3Field* rock = b.board.GetField(1, 0);
    rock->mHasRock = true;
    b.board.mRockFields.clear();
    EXPECT_EQ(b.board.CheckPieceForBlockers(b.At(0, 0), c.kind), c.neighbourHit);
    EXPECT_EQ(b.board.mRockFields.size(), c.neighbourHit ? 1u : 0u);
    // A fixed piece hits nothing around it.
    b.board.mRockFields.clear();
    b.At(0, 0)->mChained = true;
    EXPECT_FALSE(b.board.CheckPieceForBlockers(b.At(0, 0), c.kind));
    EXPECT_TRUE(b.board.mRockFields.empty());
  }
}

TEST(TurnTest, RefillsNeverLineUpAThirdEqualTypeAlongTheTop) {
  for (long seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    BlastBoard b({"...", "bgo"}, {}, seed);
    b.board.mLastRebornType[0] = L"3";
    b.board.mLastRebornType[1] = L"3";
    b.board.mSpawnLeftType[2] = L"1";
    ASSERT_TRUE(b.board.DoReborn(2));
    const std::wstring type = b.board.mLastRebornType[2];
    EXPECT_NE(type, L"3");
    EXPECT_NE(type, L"1");
    EXPECT_TRUE(b.board.mSpawnLeftType[2].empty());
    EXPECT_FALSE(b.board.mRefillPending[2]);
  }
}

TEST(TurnTest, ARefillWithNothingToDrawOrNoSpawnCellLetsTheBoardSettle) {
  struct Case {
    const char* name;
    bool noTypes, noSpawn;
  } cases[] = {{"every type excluded", true, false}, {"a column without a spawn cell", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    BlastBoard b({".", "b"});
    if (c.noTypes) {
      for (bool& on : b.board.mTypeEnabled) on = false;
    }
    if (c.noSpawn) b.board.mSpawnMap[CellIndex(0, 0)] = false;
    b.board.RebornPiece(0);
    match3test::TurnDriver driver(b.board);
    EXPECT_GT(driver.UntilQuiet(kFrame, 200), 0);
    EXPECT_FALSE(b.board.mRefillPending[0]);
    EXPECT_EQ(b.board.mRefillTimer[0], 0.0f);
    if (c.noTypes) {
      EXPECT_TRUE(log.contains("CAN'T REBORN PIECE 0"));
    }
  }
}

TEST(TurnTest, TheTutorialSequenceThenTheColumnQueueThenADrawFeedARefill) {
  BlastBoard b({".", "b"});
  b.board.mTutorialOn = true;
  b.board.mTutorialColors = {COLOR_RED};
  b.board.mStepColors[0] = {COLOR_YELLOW};
  const std::vector<eColor> expected = {COLOR_RED, COLOR_YELLOW};
  for (eColor colour : expected) {
    ASSERT_TRUE(b.board.DoReborn(0));
    TMatch3Piece* fresh = nullptr;
    for (TMatch3Piece* p : b.board.mPieces) {
      if (p && !p->mDestroyed && p->mInFall) fresh = p;
    }
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->mColor, colour);
    EXPECT_EQ(b.board.mRefillDelay[0], 2);
    fresh->InstantDestroy(false);
    fresh->mDestroyed = true;
    fresh->mInFall = false;
    b.board.SetFreeArray(0, 0, true);
  }
  EXPECT_EQ(b.board.mTutorialColorIndex, 1u);
  EXPECT_TRUE(b.board.mStepColors[0].empty());
  ASSERT_TRUE(b.board.DoReborn(0));
  EXPECT_EQ(b.board.mRefillDelay[0], 0);
}

// A settled board with a move and no line.
const std::vector<std::string> kRestRows = {"gybwo", "bbgbr", "ywory"};

TEST(TurnTest, TheSettleStepDecidesTheMove) {
  struct Case {
    const char* name;
    void (*set)(TMatch3Puzzle&);
    bool lost, expanded, preWin;
  } cases[] = {
      {"a plain settle lets the mushrooms grow", [](TMatch3Puzzle&) {}, false, true, false},
      {"not after a power-up", [](TMatch3Puzzle& b) { b.mPowerUpUsed = true; }, false, false, false},
      {"not after a reshuffle", [](TMatch3Puzzle& b) { b.mReshuffled = true; }, false, false, false},
      {"not right after a growth", [](TMatch3Puzzle& b) { b.mGrowthFinished = true; }, false, false,
       false},
      {"no move left on a moves level", [](TMatch3Puzzle& b) { b.mMoves = 0; }, true, false, false},
      {"the last move met the goals", [](TMatch3Puzzle& b) {
         b.mMoves = 0;
         b.mStar1Score = 0;
       }, false, false, false},
      {"too few skulls and no flower bot or factory", [](TMatch3Puzzle& b) {
         b.mGoals = {Kivo::COND_SKULL};
         b.mSkullTarget = 2;
       }, true, true, false},
      {"too few skulls with a bot factory", [](TMatch3Puzzle& b) {
         b.mGoals = {Kivo::COND_SKULL};
         b.mSkullTarget = 2;
         b.mBotFactoryMode = true;
       }, false, true, false},
      {"time up with the goals met goes to the pre-win", [](TMatch3Puzzle& b) {
         b.mTimeUp = true;
         b.mStar1Score = 0;
       }, false, true, true},
      {"time up without them is lost", [](TMatch3Puzzle& b) { b.mTimeUp = true; }, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    match3test::LevelEndRecorder rec;
    BlastBoard b(kRestRows);
    b.board.mMode = 1;
    b.board.mMoves = 5;
    b.board.mHasMushrooms = true;
    b.board.mMushroomMoveMark = -1;
    c.set(b.board);
    match3test::TurnDriver driver(b.board);
    b.board.mCheckRequested = true;
    driver.Frames(2, kFrame);
    // The pre-win asks for one more settle, the one that starts the bonus.
    EXPECT_EQ(b.board.mCheckRequested, c.preWin);
    EXPECT_TRUE(b.board.mInputReady);
    EXPECT_EQ(b.board.mLost, c.lost);
    EXPECT_EQ(b.board.mMushroomMoveMark == b.board.mMoves, c.expanded);
    EXPECT_EQ(b.board.bPreWin, c.preWin);
    // A pre-win started by the time-up is not started again 2 s later.
    if (c.preWin) {
      EXPECT_FALSE(b.board.mWinReached);
    }
    EXPECT_FALSE(b.board.mPowerUpUsed || b.board.mReshuffled || b.board.mGrowthFinished);
    EXPECT_EQ(b.board.mAmplifier, 1);
  }
}

TEST(TurnTest, TimeRunningOutMidCascadeIsDecidedAtTheNextSettle) {
  match3test::LevelEndRecorder rec;
  BlastBoard b({"gybwoy", "bbgror", "yworyg", "orgbyw"});
  TMatch3Timer timer;
  b.board.mTimer = &timer;
  b.board.mMode = 0;
  b.board.mTimeLeft = 0.1f;
  match3test::TurnDriver driver(b.board);
  SwapAndResolve(b, driver, {2, 0}, {2, 1});
  for (int i = 0; i < 600 && !b.board.mTimeUp; ++i) driver.Frame(kFrame);
  ASSERT_TRUE(b.board.mTimeUp);
  // The cascade is still running: nothing is decided yet.
  EXPECT_FALSE(b.board.mLost);
  ASSERT_GT(driver.UntilQuiet(kFrame), 0);
  EXPECT_TRUE(b.board.mLost);
  b.board.mTimer = nullptr;
}

TEST(TurnTest, BoughtExtrasCountInOneTickAtATime) {
  struct Case {
    const char* name;
    int mode;
    float seconds;  // how long the count takes
    int sounds, added;
  } cases[] = {{"five moves in 2.0 s", 1, 2.0f, 5, 5}, {"twenty seconds in 2.1 s", 0, 2.1f, 21, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    match3test::LevelEndRecorder rec;
    BlastBoard b(kRestRows);
    TMatch3Timer timer;
    b.board.mTimer = &timer;
    b.board.mMode = c.mode;
    b.board.mMoves = 0;
    b.board.mTimeLeft = 0;
    b.board.mLost = true;
    b.board.mHurryCount = 1;
    b.board.mInputReady = true;
    match3test::TurnDriver driver(b.board);
    match3test::SoundRecorder sounds;
    b.board.AddExtraTime(Kivo::KivoVector2(10, 20));
    EXPECT_FALSE(b.board.mLost);
    EXPECT_EQ(b.board.mHurryCount, 0);
    // A continue granted counts in mContinues; the lose window's purchase
    // alone raises mBoughtContinues.
    EXPECT_EQ(b.board.mContinues, 2);
    EXPECT_EQ(b.board.mBoughtContinues, 0);
    EXPECT_EQ(b.board.mFxList.size(), 5u);  // the stars to the counter
    // Frames of 1/60 s: a tick waits for the frame that passes its time.
    const int before = static_cast<int>((c.seconds - 0.1f) * 60);
    driver.Frames(before, kFrame);
    EXPECT_TRUE(b.board.mExtraMovesRunning || b.board.mExtraMovesRunning2);
    EXPECT_LT(Count(sounds.played, "match3.addextra"), c.sounds);
    driver.Frames(12, kFrame);
    EXPECT_FALSE(b.board.mExtraMovesRunning || b.board.mExtraMovesRunning2);
    EXPECT_EQ(Count(sounds.played, "match3.addextra"), c.sounds);
    if (c.mode == 1) {
      EXPECT_EQ(b.board.mMoves, c.added);
    }
    // The level timer runs again once the count is over.
    if (c.mode == 0) {
      EXPECT_NEAR(b.board.mTimeLeft, static_cast<float>(c.added), 0.2f);
    }
    EXPECT_EQ(b.board.mExtrasGranted, c.added);
    EXPECT_TRUE(b.board.mInputReady);
    b.board.mTimer = nullptr;
  }
}

TEST(TurnTest, TheHurryUpFiresOnceAndAgainAfterAContinue) {
  match3test::LevelEndRecorder rec;
  std::vector<std::string> music;
  const auto keep = TMatch3Puzzle::sPlayMusic;
  TMatch3Puzzle::sPlayMusic = [&music](const std::string& name) { music.push_back(name); };
  BlastBoard b(kRestRows);
  std::map<std::string, int> layout = {{"limit_moves_x2", 2}};
  b.board.mLayout = &layout;
  b.board.mMode = 1;
  b.board.mMoves = 2;
  b.board.mMovesWarningLimit = 3;
  b.board.mInputReady = true;
  match3test::TurnDriver driver(b.board);
  driver.Frames(30, kFrame);
  EXPECT_EQ(Count(music, "match3.music2"), 1);
  EXPECT_TRUE(b.board.mHurry);
  b.board.AddExtraTime(Kivo::KivoVector2());
  driver.Frames(200, kFrame);  // the five moves count in
  // Seven moves now, and the continue's own threshold of 2.
  EXPECT_EQ(Count(music, "match3.music2"), 1);
  b.board.mMoves = 1;
  driver.Frames(2, kFrame);
  EXPECT_EQ(Count(music, "match3.music2"), 2);
  EXPECT_EQ(b.board.mHurryCount, 1);
  b.board.mLayout = nullptr;
  TMatch3Puzzle::sPlayMusic = keep;
}

TEST(TurnTest, AnIdleBoardShowsItsHintAfterSevenSeconds) {
  BlastBoard b(kRestRows);
  b.board.mInputReady = true;
  match3test::TurnDriver driver(b.board);
  driver.Frames(174, 0.04f);  // 6.96 s
  EXPECT_FALSE(b.board.mHintShown);
  driver.Frames(2, 0.04f);
  EXPECT_TRUE(b.board.mHintShown);
}

}  // namespace
