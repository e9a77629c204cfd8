// The destruction pass on ASCII boards through the turn driver: what a mark
// refuses, what the pass spares (chains with links left, frozen pieces,
// drops and diamonds under a blast), what it scores and counts, the covers
// it takes a layer from, and its sounds with the combo count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/ui/Match3Score.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/RecordingServices.h"

namespace {

const Kivo::TPoint<int> kNone(-1, -1);

// No spawn cells: what leaves the board is not refilled.
struct Board {
  explicit Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {})
      : board(1, 0, 0, false), driver(board) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
    for (int i = 0; i < 6; ++i) board.mTypeEnabled[i] = true;
    board.mTypeCount = 6;
    board.CreateColorsList();
    board.BuildFallLines();
    board.mBasePoints = 10;
    board.mAmplifier = 1;
    board.mFxManager = &fx;
    board.mInterface = &panels;
    board.mScorePanel = &bar;
    board.mDestroyAtlas = match3test::MakeAtlas({"blow1", "circle", "destroy"});
  }
  ~Board() {
    board.mFxManager = nullptr;
    board.mInterface = nullptr;
    board.mScorePanel = nullptr;
  }
  TMatch3Piece* At(int x, int y) { return board.GetNotDestroyedPiece({x, y}); }
  bool Settle() { return driver.UntilQuiet(1 / 60.0f, 600) > 0; }
  // The colour letters of the live, settled pieces; '.' for none.
  std::vector<std::string> Colours() {
    static const char kLetters[] = ".bgoywr";
    std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, '.'));
    for (int y = 0; y < board.mHeight; ++y)
      for (int x = 0; x < board.mWidth; ++x)
        if (const TMatch3Piece* p = At(x, y)) rows[y][x] = kLetters[p->mColor];
    return rows;
  }
  void Check(std::vector<Kivo::TPoint<int>> cells) {
    for (auto c : cells) board.mCheckList.push_back(At(c.x, c.y));
  }
  match3test::RecordingFx fx;
  match3test::RecordingPanels panels{true};
  TMatch3ScorePanel bar;
  match3test::SoundRecorder sounds;
  TMatch3Puzzle board;
  match3test::TurnDriver driver;
};

TEST(DestructionPassTest, MarkingRefusesWhatMayNotGo) {
  struct Case {
    const char* name;
    char mark;
    bool marked;
  } cases[] = {{"plain", '.', true},       {"reserved", 'R', false}, {"special pulse", 'P', false},
               {"drop", 'd', false},       {"diamond", 'D', false},  {"chain breaking", 'L', true},
               {"chained", 'c', true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"bgo"}, {std::string(".") + c.mark + "."});
    TMatch3Piece* p = b.At(1, 0);
    if (c.mark == 'L') p->mChainCount = 2;
    EXPECT_EQ(b.board.DestroyPiece({1, 0}, false, true, kNone, true, false), c.marked);
    EXPECT_EQ(p->mMarked, c.marked);
    EXPECT_EQ(b.board.mDestroyList.size(), c.marked ? 1u : 0u);
  }
  // A piece in a fall, and a second mark, add only a hit.
  Board b({"bgo"});
  TMatch3Piece* p = b.At(0, 0);
  ASSERT_TRUE(b.board.DestroyPiece(p, false, true, kNone, true, false));
  EXPECT_FALSE(b.board.DestroyPiece(p, false, true, kNone, true, false));
  EXPECT_EQ(p->mHitCount, 2);
  EXPECT_EQ(b.board.mDestroyList.size(), 1u);
  TMatch3Piece* q = b.At(1, 0);
  q->mFalling = true;
  EXPECT_FALSE(b.board.DestroyPiece(q, false, true, kNone, true, false));
  EXPECT_EQ(q->mHitCount, 0);
}

TEST(DestructionPassTest, PassScoresAndCountsWhatItDestroys) {
  struct Case {
    const char* name;
    bool scored, keepGoal;
    int score;
  } cases[] = {{"a plain piece scores the base points", false, true, 10},
               {"a piece its blast scored adds nothing", true, true, 0},
               {"a piece kept from the goals neither", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"bgo", "ywr"});
    b.board.mGoals = {Kivo::COND_RESOURCES};
    TMatch3Piece* p = b.At(0, 1);  // type "3", not the counted "0"
    TMatch3Piece* counted = b.At(0, 0);
    p->mScored = c.scored;
    const int yellow = b.board.mTypeCounts[3];
    ASSERT_TRUE(b.board.DestroyPiece(p, true, true, kNone, c.keepGoal, false));
    ASSERT_TRUE(b.board.DestroyPiece(counted, true, true, kNone, true, false));
    counted->mScored = true;
    b.board.DestroyPieces();
    EXPECT_TRUE(p->mDying);
    EXPECT_EQ(b.board.mScore, c.score);
    EXPECT_EQ(b.board.mDestroyingCount, 2);
    EXPECT_EQ(b.board.mTypeCounts[3], yellow - 1);
    EXPECT_EQ(b.board.GetColorMap(0, 1), COLOR_NONE);
    EXPECT_TRUE(b.board.mDestroyPendingMap[CellIndex(0, 1)]);
    EXPECT_TRUE(p->mCountsForGoals);
    EXPECT_EQ(b.board.mDestroyFxList.size(), 2u);
    // Only the blue gem is a resource goal: it flies to its panel.
    const auto& res = *b.panels.GetResourcesPanel()->GetResources().front();
    EXPECT_EQ(res.collected, 1);
    EXPECT_EQ(match3test::RecordingPanels::Flights(res.queue), std::vector<float>{0.75f});
    EXPECT_EQ(b.fx.calls, std::vector<std::string>{"sprite 0 (0,0) -> (600,20) 0.7 circle3"});
    EXPECT_TRUE(b.board.mDestroyHappened);
    EXPECT_FALSE(b.board.mInputReady);
  }
}

TEST(DestructionPassTest, RowThroughADropOrDiamondHitsOnlyItsCover) {
  for (char kind : {'d', 'D'}) {
    SCOPED_TRACE(kind);
    Board b({"bgoyw"}, {std::string("..") + kind + ".."});
    b.board.mGoals = {Kivo::COND_BACK};
    for (int x = 0; x < 5; ++x) b.board.GetField(x, 0)->InitCover(2);
    b.board.mCoverCount = 5;
    TMatch3Piece* held = b.At(2, 0);
    // What a row blast does: every cell of the row, its cover hit too.
    for (int x = 0; x < 5; ++x) b.board.DestroyPiece({x, 0}, false, true, kNone, true, true);
    b.board.DestroyPieces();
    EXPECT_FALSE(held->mDestroyed);
    EXPECT_FALSE(held->mMarked);
    EXPECT_EQ(b.board.mDestroyingCount, 4);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.board.GetField(x, 0)->mCoverLeft, 1) << x;
    EXPECT_TRUE(b.board.mCoverDestroyed);
    EXPECT_EQ(b.sounds.played, std::vector<std::string>{"match3.destroy_goldback"});
    // A cell hit twice in one pass loses one layer; the next pass takes the
    // last one, which counts toward the goal.
    b.board.DestroyCover({2, 0});
    b.board.DestroyCover({2, 0});
    EXPECT_TRUE(b.board.DestroyCovers(true));
    EXPECT_FALSE(b.board.GetField(2, 0)->mHasCover);
    EXPECT_EQ(b.board.mCoverCount, 4);
    EXPECT_EQ(b.panels.GetBackPanel()->GetRemaining(), 9);
    EXPECT_EQ(match3test::RecordingPanels::Flights(b.panels.GetBackPanel()->GetQueue()),
              std::vector<float>{0.8f});
    EXPECT_EQ(b.board.mFxList.size(), 1u);
  }
}

TEST(DestructionPassTest, ChainLosesLinksBeforeItsPieceGoes) {
  struct Case {
    const char* name;
    int links;  // 1 makes a single-frame chain
    int hits;
    bool destroyed;
    int left;
    int effects, chainScores;
  } cases[] = {{"three links hit once lose one", 3, 1, false, 2, 1, 1},
               {"three links hit twice lose two", 3, 2, false, 1, 2, 2},
               {"a single chain hit once breaks by itself", 1, 1, false, 0, 1, 1},
               {"a single chain hit twice frees its piece at once", 1, 2, true, 0, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"bbb", "gog"});
    TMatch3Piece* chained = b.At(1, 0);
    chained->InitChain(c.links);
    b.board.CreateColorMap();
    // The row in one pass, the chained piece hit as often as the case says.
    for (int x = 0; x < 3; ++x) b.board.DestroyPiece({x, 0}, true, true, kNone, true, false);
    for (int i = 1; i < c.hits; ++i) b.board.DestroyPiece(chained, true, true, kNone, true, false);
    b.board.DestroyPieces();
    EXPECT_EQ(chained->mDestroyed, c.destroyed);
    if (!c.destroyed) {
      EXPECT_TRUE(chained->mChained);
      EXPECT_EQ(chained->mChainCount, c.left);
    }
    EXPECT_TRUE(b.At(0, 0) == nullptr && b.At(2, 0) == nullptr);
    int effects = 0;
    for (const std::string& call : b.fx.calls) effects += call.rfind("chain ", 0) == 0;
    EXPECT_EQ(effects, c.effects);
    // Chain scores are numbers of 1 beside the two gems' base points.
    EXPECT_EQ(b.board.mScore, 20 + c.chainScores + (c.destroyed ? 10 : 0));
  }
}

TEST(DestructionPassTest, FrozenPieceIsSparedAndThaws) {
  Board b({"bbb", "gog"});
  TMatch3Piece* frozen = b.At(1, 0);
  frozen->Freeze(true);
  b.board.ConstructEmptyFields();
  ASSERT_TRUE(b.board.mBlockedMap[CellIndex(1, 0)]);
  b.board.CreateColorMap();
  b.board.SetColorMap(1, 0, COLOR_BLUE);
  b.Check({{0, 0}, {1, 0}, {2, 0}});
  b.board.CheckFallListFast(false);
  EXPECT_FALSE(frozen->mDestroyed);
  EXPECT_FALSE(frozen->mFrozen);
  EXPECT_TRUE(frozen->mSettled);
  EXPECT_FALSE(b.board.mBlockedMap[CellIndex(1, 0)]);  // its cell takes part in falls again
  EXPECT_EQ(b.board.mDestroyList.size(), 2u);
  EXPECT_TRUE(b.At(0, 0) == nullptr && b.At(2, 0) == nullptr);
}

TEST(DestructionPassTest, ComboSoundsClimbToEightAndStay) {
  // One piece a pass, the sound lock run out between passes.
  Board b({"bgoywrbgo", "gobwyrgob"});
  std::vector<std::vector<std::string>> expected = {{"match3.destroy"}};
  for (int k = 1; k <= 9; ++k) {
    expected.push_back({"match3.destroy", "match3.combo_sound" + std::to_string(k < 8 ? k : 8)});
  }
  for (size_t pass = 0; pass < expected.size(); ++pass) {
    SCOPED_TRACE(pass + 1);
    b.sounds.played.clear();
    const int x = static_cast<int>(pass % 9), y = static_cast<int>(pass / 9);
    ASSERT_TRUE(b.board.DestroyPiece({x, y}, false, true, kNone, true, false));
    b.board.DestroyPieces();
    EXPECT_EQ(b.sounds.played, expected[pass]);
    EXPECT_EQ(b.board.mComboCount, static_cast<int>(std::min<size_t>(pass + 1, 8)));
    b.driver.Frames(31, 1 / 60.0f);
  }
  // Under the lock a pass plays nothing and counts nothing; so does a pass
  // that destroys nothing.
  b.sounds.played.clear();
  b.board.mComboCount = 2;
  b.board.DestroyPiece({1, 1}, false, true, kNone, true, false);
  b.board.DestroyPieces();
  b.board.DestroyPiece({2, 1}, false, true, kNone, true, false);
  b.board.DestroyPieces();
  EXPECT_EQ(b.sounds.played, (std::vector<std::string>{"match3.destroy", "match3.combo_sound2"}));
  EXPECT_EQ(b.board.mComboCount, 3);
  b.driver.Frames(31, 1 / 60.0f);
  b.sounds.played.clear();
  b.board.DestroyPieces();
  EXPECT_TRUE(b.sounds.played.empty());
  EXPECT_EQ(b.board.mComboCount, 3);
}

TEST(DestructionPassTest, FourInARowReservesItsHolderAndTheOthersFlyToIt) {
  Board b({"bbbb", "gowy"});
  b.board.mBalance = nullptr;
  std::list<sPieces> found = b.board.CheckPointsFast({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  ASSERT_FALSE(found.empty());
  ASSERT_EQ(found.front().pieces.size(), 4u);
  TMatch3Piece* holder = b.board.GetMainPiece(&found.front());
  EXPECT_TRUE(b.board.DestroyLineFast(&found.front(), false, false, false));
  b.board.DestroyPieces();
  // Held only while the line was destroyed: the others could not take it.
  EXPECT_FALSE(holder->mReserved);
  EXPECT_EQ(holder->mSpecial, static_cast<eSpecial>(found.front().code));
  EXPECT_FALSE(holder->mDestroyed);
  const Kivo::TPoint<int> at = holder->GetPoint();
  for (int x = 0; x < 4; ++x) {
    TMatch3Piece* p = b.board.mPieces[x];
    if (p == holder) continue;
    EXPECT_TRUE(p->mDying) << x;
    EXPECT_TRUE(p->mFlying) << x;
    EXPECT_FLOAT_EQ(p->mFlyToX, static_cast<float>(at.x * 64)) << x;
  }
  // The line scores itself once: 4 cells of 10 at the multiplier.
  EXPECT_EQ(b.board.mScore, 40);
  ASSERT_TRUE(b.Settle());
  EXPECT_FALSE(holder->mDestroyed);
  EXPECT_TRUE(b.board.mDestroyList.empty());
}

TEST(DestructionPassTest, CascadeMatchesWhatLandedUntilQuiet) {
  Board b({"grw", "gwr", "bbb", "gyo"});
  b.Check({{0, 2}, {1, 2}, {2, 2}});
  ASSERT_TRUE(b.Settle());
  // The settle's check finds the row; column 0's greens land on a green
  // and go too. The pieces of columns 1 and 2 slide into the emptied cells
  // (left without a move, the board is then reshuffled).
  const std::vector<std::string> colours = b.Colours();
  EXPECT_EQ(colours[0], "...");
  EXPECT_EQ(colours[1], "...");
  EXPECT_EQ(colours[2].find('.'), std::string::npos);
  EXPECT_EQ(colours[3].find('.'), std::string::npos);
  EXPECT_EQ(b.sounds.played,
            (std::vector<std::string>{"match3.destroy", "match3.fall_end", "match3.destroy",
                                      "match3.combo_sound1", "match3.fall_end"}));
  // The row at combo 1; the check raised the combo for its line and for the
  // step, so the column scores at 3. The settle puts the combo back to 1.
  EXPECT_EQ(b.board.mScore, 30 + 3 * 30);
  EXPECT_EQ(b.board.mAmplifier, 1);
  EXPECT_TRUE(b.board.mDestroyList.empty());
  EXPECT_EQ(b.board.mDestroyingCount, 0);
}

TEST(DestructionPassTest, PieceEndingItsPopDestroysTheLineItCompletes) {
  struct Case {
    const char* rows;
    int popX;
    int dying, score;
    bool special;  // the popped piece holds the four's special
  } cases[] = {{"bbbg", 1, 3, 30, false}, {"bbbb", 0, 3, 40, true}, {"bgbg", 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Board b({c.rows, "ywoy"});
    TMatch3Piece* popping = b.At(c.popX, 0);
    popping->mPop = true;
    b.driver.Frames(20, 1 / 60.0f);  // past the pop's 0.3 s
    const std::vector<int>& codes = b.driver.Codes(popping);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kPiecePopEnd), 1);
    int dying = 0;
    for (TMatch3Piece* p : b.board.mPieces) dying += p->mDying;
    EXPECT_EQ(dying, c.dying);
    EXPECT_EQ(b.board.mScore, c.score);
    EXPECT_EQ(popping->mSpecial != SPECIAL_NONE, c.special);
  }
}

// What a refilled cascade turn leaves: the colours, the score and the sounds.
struct TurnOutcome {
  std::vector<std::string> colours, sounds;
  int score = 0, frames = 0;
  bool operator==(const TurnOutcome& o) const {
    return colours == o.colours && sounds == o.sounds && score == o.score && frames == o.frames;
  }
};

TurnOutcome RefilledTurn(long seed) {
  TBoardRandom::SetFixedSeed(seed);
  // Three runs of three on a board with no other line; refills from the top.
  Board b({"bgoywrbgo", "ywrbgoywr", "bgoywrbgo", "ywrbgoywr", "bgowwwbgo",
           "ywrbgoywr", "bgoyyybgo", "ywrbgoywr", "bgoywrbbb"});
  TBoardRandom::ClearFixedSeed();
  for (int x = 0; x < 9; ++x) b.board.mSpawnMap[CellIndex(x, 0)] = true;
  b.board.CalculatePieceVar();
  for (TMatch3Piece* p : b.board.mPieces) b.board.mCheckList.push_back(p);
  TurnOutcome out;
  out.frames = b.driver.UntilQuiet(1 / 60.0f, 5000);
  out.colours = b.Colours();
  out.sounds = b.sounds.played;
  out.score = b.board.mScore;
  return out;
}

TEST(DestructionPassTest, RefilledCascadeReplaysFromOneSeed) {
  const TurnOutcome first = RefilledTurn(42), again = RefilledTurn(42);
  ASSERT_GT(first.frames, 0);
  EXPECT_TRUE(first == again);
  // Every cell is full again and nothing left matches.
  for (const std::string& row : first.colours) EXPECT_EQ(row.find('.'), std::string::npos) << row;
  EXPECT_GE(first.sounds.size(), 1u);
  EXPECT_GE(first.score, 90);
  EXPECT_FALSE(RefilledTurn(43) == first);
}

TEST(DestructionPassTest, DyingPieceIsNotRevivedBeforeItsCellIsFreed) {
  Board b({"bgo"});
  TMatch3Piece* p = b.At(0, 0);
  ASSERT_TRUE(b.board.DestroyPiece(p, false, true, kNone, true, false));
  b.board.DestroyPieces();
  ASSERT_TRUE(p->mDying);
  const size_t pieces = b.board.mPieces.size();
  TMatch3Piece* fresh = b.board.GetDestroyedPiece(L"1", p);
  EXPECT_NE(fresh, p);
  EXPECT_EQ(b.board.mPieces.size(), pieces + 1);
  fresh->mDestroyed = false;  // taken, as a refill would
  // Its end is handed on, and only once its cell is free is it parked.
  b.board.DestroyEnd(p);
  EXPECT_NE(b.board.GetDestroyedPiece(L"1", p), p);
  b.board.mFinishedList.clear();
  p->mDying = false;
  EXPECT_EQ(b.board.GetDestroyedPiece(L"1", p), p);
}

TEST(DestructionPassTest, InstantRemovalAndTheSpecialsCleanUp) {
  Board b({"bgoy", "wrbg"}, {"v..B", "...."});
  b.board.mFallingCount = 1;
  b.board.mDestroyingCount = 1;
  b.board.mSkullTarget = 2;
  TMatch3Piece* skull = b.At(1, 1);
  skull->InitSkull(true);
  skull->mFalling = true;
  const int red = b.board.mTypeCounts[5];
  testsupport::LogCapture log;
  b.board.InstantDestroyPiece(skull, false);
  EXPECT_TRUE(log.contains("INSTANT DESTROY PIECE x: 1 y: 1"));
  EXPECT_TRUE(skull->mDestroyed);
  EXPECT_EQ(b.board.mFallingCount, 0);
  EXPECT_EQ(b.board.mDestroyingCount, 1);
  EXPECT_EQ(b.board.mTypeCounts[5], red - 1);
  // The skull flew to its panel and scored at the multiplier.
  EXPECT_EQ(b.board.mSkullsTaken, 1);
  EXPECT_EQ(b.board.mSkullTarget, 1);
  EXPECT_EQ(b.board.mScore, 10);
  EXPECT_EQ(b.sounds.played, std::vector<std::string>{"match3.skull_fly"});
  EXPECT_EQ(b.panels.GetSkullPanel()->GetRemaining(), 9);
  EXPECT_EQ(match3test::RecordingPanels::Flights(b.panels.GetSkullPanel()->GetQueue()),
            std::vector<float>{1.25f});
  // The clean-up sets off every settled special: the line and the bomb
  // both go in the pass, the bomb listed by its own blast.
  b.sounds.played.clear();
  b.board.mDestroyingCount = 0;
  EXPECT_TRUE(b.board.DestroySpecialPieces(false));
  EXPECT_TRUE(b.At(0, 0) == nullptr);
  EXPECT_TRUE(b.board.mPieces[3]->mDying);
  EXPECT_EQ(b.sounds.played,
            (std::vector<std::string>{"match3.fx_line", "match3.fx_bomb", "match3.destroy"}));
}

}  // namespace
