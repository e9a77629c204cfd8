// Flower factories, skulls and the butterflies that carry them, on ASCII
// boards played through the turn driver: when a factory releases, which
// hits it loses, where skulls are placed and where butterflies land.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Score.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/RecordingServices.h"
#include "tests/support/match3/ServicedBoard.h"

namespace {

using Cell = Kivo::TPoint<int>;
constexpr float kFrame = 1 / 60.0f;

// Swapping (2,0) with (2,1) lines up blue across row 1 (x 0 to 2) and down
// column 2 (y 1 to 3). The hole at (1,2) is the factory: it touches (1,1)
// of the row and (2,2) of the column, so the move hits it twice.
const std::vector<std::string> kFactoryRows = {"gyb.o", "bbgyr", "w#bry", "ygboy"};
const Cell kFactory{1, 2};

struct Board : match3test::ServicedBoard {
  explicit Board(const std::vector<std::string>& rows, int butterflies = 2)
      : ServicedBoard(rows, {}, true) {
    board.mFactoryCount = butterflies;
    Wire(7, false);
  }
  void AddFactory(Cell cell) {
    board.mHasFactories = true;
    board.mButterflyManager = &manager;
    manager.Init(0, board.mFactoryCount);
    manager.AddFactory(cell.x, cell.y, Kivo::KivoVector2(0, 0));
  }
  void Play(Cell a, Cell b) {
    ASSERT_TRUE(driver.Swap(a, b));
    for (int i = 0; i < 30 && board.mSwapState == 1; ++i) driver.Frame(kFrame);
    ASSERT_EQ(board.mSwapState, 0) << "the swap was not taken";
    // Up to the end of the pass, well inside the factory's half-second pulse.
    driver.Frames(6, kFrame);
  }
  // A direct hit on the factory applied as a pass ends.
  void HitDirectly(Cell cell) {
    board.DamageFactory(cell, true);
    board.ApplyDamageFactory();
  }
  TMatch3ButterflyManager::sFactory& Factory() { return *manager.mFactories.at(0); }
  int Skulls() const { return board.GetSkullNumOnPuzzle(); }

  TMatch3ButterflyManager manager;
};

TEST(SkullsTest, AFactoryReleasesOnEverySecondHitAndLosesHitsWhilePulsing) {
  Board b(kFactoryRows, 2);
  b.AddFactory(kFactory);
  // The move's two hits in one pass count once.
  b.Play({2, 0}, {2, 1});
  EXPECT_EQ(b.Factory().state, 2);
  EXPECT_EQ(b.Factory().hits, 1);
  EXPECT_TRUE(b.board.mButterflyFlights.empty());
  // A hit while the flower pulses is lost.
  b.HitDirectly(kFactory);
  EXPECT_EQ(b.Factory().hits, 1);
  b.driver.Frames(40, kFrame);
  EXPECT_EQ(b.Factory().state, 0) << "the pulse lasts half a second";
  EXPECT_EQ(b.Factory().hits, 1);
  EXPECT_TRUE(b.board.mButterflyFlights.empty());

  // The second hit releases the level's two butterflies at once.
  b.HitDirectly(kFactory);
  EXPECT_EQ(b.Factory().state, 1);
  EXPECT_EQ(b.board.mButterflyFlights.size(), 2u);
  EXPECT_EQ(b.flights.flights.size(), 2u);
  EXPECT_TRUE(b.board.mButterfliesReleased);
  EXPECT_EQ(b.Skulls(), 0);
  b.driver.Frames(40, kFrame);
  EXPECT_EQ(b.Factory().state, 0);
  EXPECT_EQ(b.Factory().hits, 0);
  EXPECT_FALSE(b.board.mButterfliesReleased) << "cleared when the release's pulse ends";
  // The flights land after 1.3 s; each target takes a skull.
  b.driver.Frames(60, kFrame);
  EXPECT_TRUE(b.board.mButterflyFlights.empty());
  EXPECT_EQ(b.Skulls(), 2);

  // The cycle starts again: one hit pulses and releases nothing.
  b.HitDirectly(kFactory);
  EXPECT_EQ(b.Factory().state, 2);
  EXPECT_EQ(b.Factory().hits, 1);
  EXPECT_TRUE(b.board.mButterflyFlights.empty());
}

TEST(SkullsTest, HitsAreDroppedOnceTheLevelIsWonOrWinning) {
  struct Case {
    const char* name;
    bool TMatch3Puzzle::*flag;
  } cases[] = {{"won", &TMatch3Puzzle::mWon},
               {"before the win", &TMatch3Puzzle::bPreWin},
               {"win animation", &TMatch3Puzzle::mWinAnim},
               {"stars flying", &TMatch3Puzzle::mStarsFlying}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(kFactoryRows, 2);
    b.AddFactory(kFactory);
    b.Factory().hits = 1;
    b.board.*c.flag = true;
    b.HitDirectly(kFactory);
    EXPECT_EQ(b.Factory().state, 0);
    EXPECT_EQ(b.Factory().hits, 1);
    EXPECT_TRUE(b.board.mFactoryHits.empty());
    EXPECT_TRUE(b.board.mButterflyFlights.empty());
  }
}

TEST(SkullsTest, SkullCellsAreAllServedAndRandomSkullsStopWhenNoPieceIsLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Cell> skullCells;
    int target;
    int skulls;
  } cases[] = {
      {"three cells, a target of two", {"bgoy", "ywbg"}, {{0, 0}, {1, 0}, {3, 1}}, 2, 3},
      {"one cell, the rest drawn", {"bgoy", "ywbg"}, {{2, 1}}, 3, 3},
      {"a cell without a piece", {"b.oy", "ywbg"}, {{1, 0}}, 1, 1},
      {"more skulls than pieces", {"bg", "oy"}, {}, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(c.rows);
    b.board.mSkullCells.assign(c.skullCells.begin(), c.skullCells.end());
    b.board.CreateSkulls(c.target);
    EXPECT_EQ(b.Skulls(), c.skulls);
    EXPECT_EQ(b.board.mSkullTarget, c.target);
    EXPECT_TRUE(b.board.mSkullCells.empty());
    for (const Cell& cell : c.skullCells) {
      if (TMatch3Piece* p = b.board.GetPiece(cell)) {
        EXPECT_TRUE(p->mHasSkull);
      }
    }
  }
}

TEST(SkullsTest, ATakenSkullCountsForTheGoalAndScoresOnlyAnUnscoredPiece) {
  // Swapping (2,0) with (2,1) lines up blue across row 1.
  const std::vector<std::string> rows = {"gyb.o", "bbgyr", "ywory"};
  struct Case {
    const char* name;
    bool scored;
    int extra;  // the line's skull bonus, 10 base x 5 at combo 1; the line scored the piece
  } cases[] = {{"an unscored piece", false, 50}, {"a piece already scored", true, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int score[2] = {};
    for (int skull = 0; skull < 2; ++skull) {
      Board b(rows);
      b.balance.mSpecials.push_back({"butterfly", 5});
      TMatch3Piece* p = b.board.GetPiece(0, 1);
      if (skull) p->InitSkull(true);
      p->mScored = c.scored;
      b.board.mSkullTarget = 3;
      b.Play({2, 0}, {2, 1});
      b.driver.Frames(120, kFrame);
      score[skull] = b.board.mScore;
      EXPECT_EQ(b.board.mSkullTarget, 3 - skull);
      EXPECT_EQ(b.Skulls(), 0);
    }
    EXPECT_EQ(score[1] - score[0], c.extra);
  }
}

TEST(SkullsTest, ButterfliesLandOnlyOnPiecesThatCanTakeASkull) {
  // 'k' a piece with a skull, '6' one a bot rides, 'd' a drop; one free
  // piece at most.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> marks;
    std::vector<Cell> skulls;
    std::vector<Cell> landings;  // row by row
  } cases[] = {
      {"one free piece takes both",
       {"bgo", "ywb"},
       {"6..", "d.6"},
       {{1, 0}, {2, 0}},
       {{1, 1}, {1, 1}}},
      {"two free pieces take one each",
       {"bgo", "ywb"},
       {"6..", "d.."},
       {{1, 0}, {2, 0}},
       {{1, 1}, {2, 1}}},
      {"none left", {"bgo", "ywb"}, {"6..", "d.6"}, {{1, 0}, {2, 0}, {1, 1}}, {}},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      Board b(c.rows);
      b.board.Random().Seed(seed);
      match3test::Mark(b.board, c.marks);
      for (const Cell& cell : c.skulls) b.board.GetPiece(cell)->InitSkull(true);
      b.board.BotAddButterfly({0, 0}, 2, false, {-1, -1});
      std::vector<Cell> landings;
      for (const auto& flight : b.board.mButterflyFlights)
        landings.push_back(flight.piece->GetPoint());
      std::sort(landings.begin(), landings.end(),
                [](Cell l, Cell r) { return l.y != r.y ? l.y < r.y : l.x < r.x; });
      EXPECT_EQ(landings, c.landings);
      EXPECT_EQ(b.board.mButterfliesReleased, !c.landings.empty());
    }
  }
}

}  // namespace

namespace {

TEST(SkullsTest, TheStartPlacesSkullsOnlyWhenNoButterflyBringsThem) {
  struct Case {
    const char* name;
    bool skullGoal, factories, botButterflies;
    int skulls;
  } cases[] = {
      {"skull goal, no factory, no bot", true, false, false, 3},
      {"skull goal with factories", true, true, false, 0},
      {"skull goal with butterfly bots", true, false, true, 0},
      {"another goal", false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"bgoy", "ywbg"});
    if (c.skullGoal) b.board.mGoals = {Kivo::COND_SKULL};
    b.board.mHasFactories = c.factories;
    b.board.mBotButterflies = c.botButterflies;
    b.board.mSkullTarget = 3;
    b.board.InitButterflyes();
    EXPECT_EQ(b.Skulls(), c.skulls);
    EXPECT_EQ(b.board.mSkullTarget, 3);
  }
}

TEST(SkullsTest, TheNearestSkullFallsBackToTheStartWithoutOne) {
  Board b({"bgo", "ywb"});
  EXPECT_EQ(b.board.GetNearestButterfly({2, 1}), Cell(2, 1));
  b.board.GetPiece(0, 1)->InitSkull(true);
  EXPECT_EQ(b.board.GetNearestButterfly({2, 1}), Cell(0, 1));
}

}  // namespace
