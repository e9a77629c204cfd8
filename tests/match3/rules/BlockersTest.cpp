// Rocks, covers, mushrooms, drops and diamonds on ASCII boards, played
// through the turn driver: what a pass breaks, what it takes once however
// often it was hit, when mushrooms spread and where to, and what is collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Score.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/RecordingServices.h"
#include "tests/support/match3/ServicedBoard.h"

namespace {

using Cell = Kivo::TPoint<int>;
using Calls = std::vector<std::string>;
constexpr float kFrame = 1 / 60.0f;

// Blocker letters laid over a laid-out board, one a cell:
//   r  a rock on an empty cell     m  a mushroom on an empty cell
//   2  a cover of two layers       .  nothing
// No spawn cells: what leaves the board is not refilled.
struct Board : match3test::ServicedBoard {
  Board(const std::vector<std::string>& rows, const std::vector<std::string>& blockers,
        std::vector<Kivo::eCondition> goals = {}, const std::vector<std::string>& marks = {})
      : ServicedBoard(rows, marks) {
    board.mIceAtlas = match3test::MakeAtlas({"rock", "mushroom"});
    board.mGoals = goals;
    for (Kivo::eCondition g : goals) panels.AddPanel(g, 10, false);
    for (int y = 0; y < static_cast<int>(blockers.size()); ++y) {
      for (int x = 0; x < static_cast<int>(blockers[y].size()); ++x) {
        TMatch3Field* field = board.GetField(x, y);
        switch (blockers[y][x]) {
          case 'r': field->InitRock(board.mIceAtlas); break;
          case 'm':
            field->InitMushroom(board.mIceAtlas, true);
            board.mMushroomMap[CellIndex(x, y)] = true;
            board.mHasMushrooms = true;
            break;
          case '2': field->InitCover(2), ++board.mCoverCount; break;
          default: break;
        }
      }
    }
    board.mMoves = 20;  // mushrooms spread only while moves are left
    Wire(7, false);
  }
  // Swaps two neighbours and runs frames until the move has settled.
  void Play(Cell a, Cell b) {
    ASSERT_TRUE(driver.Swap(a, b));
    for (int i = 0; i < 30 && board.mSwapState == 1; ++i) driver.Frame(kFrame);
    ASSERT_EQ(board.mSwapState, 0) << "the swap was not taken";
    driver.Frames(240, kFrame);
  }
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), sound));
  }
  int FxCalls(const std::string& prefix) const {
    int n = 0;
    for (const std::string& call : fx.calls) n += call.rfind(prefix, 0) == 0;
    return n;
  }
  std::vector<Cell> Mushrooms() const {
    std::vector<Cell> cells;
    for (int x = 0; x < board.mWidth; ++x)
      for (int y = 0; y < board.mHeight; ++y)
        if (board.mMushroomMap[CellIndex(x, y)]) cells.emplace_back(x, y);
    return cells;
  }
};

// Swapping (2,0) with (2,1) lines up blue across row 1, x 0 to 2; (3,1) is
// the cell beside the line.
const std::vector<std::string> kLineRows = {"gyb#o", "bbg.y", "ywory"};

TEST(BlockersTest, APassBreaksEachRockAndTakesEachCoverLayerOnce) {
  struct Case {
    const char* name;
    bool rowSpecial;  // the line's left end is a horizontal line special
  } cases[] = {{"a match beside the rock", false},
               {"a match beside it and a row blast through it", true}};
  int scoreWithout[2] = {};
  for (int withRock = 0; withRock < 2; ++withRock) {
    for (int i = 0; i < 2; ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(std::string(c.name) + (withRock ? " with a rock" : " without one"));
      Board b(kLineRows, {".....", std::string("222") + (withRock ? "r" : ".") + "."},
              {Kivo::COND_ICE, Kivo::COND_BACK}, {".....", c.rowSpecial ? "h...." : "....."});
      b.balance.mSpecials.push_back({"ice2", 7});
      b.panels.GetIcePanel()->SetNum(3);
      TMatch3Field* rock = b.board.GetField(3, 1);
      b.Play({2, 0}, {2, 1});
      if (!withRock) {
        scoreWithout[i] = b.board.mScore;
        EXPECT_EQ(b.Count("match3.destroy_ice"), 0);
        continue;
      }
      EXPECT_FALSE(rock->mHasRock);
      EXPECT_EQ(b.Count("match3.destroy_ice"), 1);
      EXPECT_EQ(b.FxCalls("fx 10 "), 1);
      EXPECT_EQ(b.panels.GetIcePanel()->GetRemaining(), 2);
      // The rock's 7 points, once.
      EXPECT_EQ(b.board.mScore, scoreWithout[i] + 7);
      // Its break delay ran out and the cell takes pieces again.
      EXPECT_FALSE(b.board.mRocksBroken);
      EXPECT_TRUE(b.board.mBrokenRocks.empty());
      EXPECT_FALSE(b.board.mBlockedMap[CellIndex(3, 1)]);
      // The line takes its layer when it is destroyed; its special waits and
      // its row blast, set off after the swap's lines, takes one more.
      for (int x = 0; x < 3; ++x) {
        const int left = c.rowSpecial && x > 0 ? 0 : 1;
        EXPECT_EQ(b.board.GetField(x, 1)->mCoverLeft, left) << x;
      }
      EXPECT_EQ(b.board.mCoverCount, c.rowSpecial ? 1 : 3);
    }
  }
}

TEST(BlockersTest, ABlockerOnABlastedCellKeepsTheCoverUnderIt) {
  struct Case {
    const char* name;
    eFXType kind;
    char blocker;  // r a rock, m a mushroom, . none
    bool factories;
    bool hit;
    int coverLeft;
  } cases[] = {{"a hammer on a bare cover", FX_HAMMER, '.', false, false, 1},
               {"a hammer on a rock", FX_HAMMER, 'r', false, true, 2},
               {"a hammer on a mushroom", FX_HAMMER, 'm', false, true, 2},
               {"the line power-up on a factory level", FX_POWERUP_COLUMN, '.', true, true, 2},
               {"a sweep ignores the factories", FX_MAGIC_BALL, '.', true, false, 1},
               {"a row blast leaves a bare cover", FX_ROW, '.', false, false, 2},
               {"no blast", FX_NONE, 'r', false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"g.o"}, {std::string(".") + c.blocker + "."}, {Kivo::COND_BACK});
    b.board.GetField(1, 0)->InitCover(2);
    b.board.mHasFactories = c.factories;
    EXPECT_EQ(b.board.CheckFieldForBlockers({1, 0}, c.kind), c.hit);
    b.board.DestroyRocks();
    b.board.DestroyCovers(true);
    EXPECT_EQ(b.board.GetField(1, 0)->mCoverLeft, c.coverLeft);
    const bool broken = c.hit && c.blocker != '.';
    EXPECT_EQ(b.board.GetField(1, 0)->mHasRock, c.blocker == 'r' && !broken);
    EXPECT_EQ(b.board.GetField(1, 0)->mHasMushroom || b.board.mMushroomMap[CellIndex(1, 0)],
              c.blocker == 'm' && !broken);
  }
}

TEST(BlockersTest, AChainedPieceInALineLosesOneLinkWithOneEffectAndOneScore) {
  int unchainedScore = 0;
  for (int links : {0, 3}) {
    SCOPED_TRACE(links);
    Board b(kLineRows, {});
    TMatch3Piece* piece = b.board.GetPiece(0, 1);
    if (links) piece->InitChain(links);
    b.board.ConstructEmptyFields();
    b.board.CreateColorMap();
    b.Play({2, 0}, {2, 1});
    if (!links) {
      unchainedScore = b.board.mScore;
      EXPECT_TRUE(piece->mDestroyed);
      continue;
    }
    EXPECT_EQ(b.FxCalls("chain "), 1);
    EXPECT_FALSE(piece->mDestroyed);
    EXPECT_TRUE(piece->mChained);
    EXPECT_EQ(piece->mChainCount, 2);
    // The chained piece does not count in the line; its link adds a point.
    EXPECT_EQ(b.board.mScore, unchainedScore - 10 + 1);
  }
}

// A second line below: swapping (2,4) with (2,5) lines up yellow across row
// 5, x 0 to 2, far from the mushrooms at (3,1) and (3,3).
const std::vector<std::string> kMushroomRows = {"gybwo", "bbg.y", "ywory",
                                                "orw.g", "gbywr", "yyobw"};
const std::vector<std::string> kMushrooms = {".....", "...m.", ".....", "...m.", ".....", "....."};

TEST(BlockersTest, AMoveThatKillsAMushroomBringsNoSpreadAndTheNextOneSpreads) {
  Board b(kMushroomRows, kMushrooms);
  EXPECT_TRUE(b.board.MushroomGrow());

  b.Play({2, 0}, {2, 1});
  // The line beside (3,1) killed it; the spread is skipped this move.
  EXPECT_EQ(b.Mushrooms(), std::vector<Cell>{Cell(3, 3)});
  EXPECT_EQ(b.Count("match3.mushromm_death"), 1);
  EXPECT_EQ(b.Count("match3.mushromm_grows"), 0);
  EXPECT_FALSE(b.board.mMushroomHit);
  EXPECT_FALSE(b.board.mMushroomsDying);
  EXPECT_FALSE(b.board.GetField(3, 1)->mHasMushroom);
  EXPECT_FALSE(b.board.mBlockedMap[CellIndex(3, 1)]);

  b.Play({2, 4}, {2, 5});
  // This one killed none: the mushroom at (3,3) takes a neighbour.
  const std::vector<Cell> now = b.Mushrooms();
  ASSERT_EQ(now.size(), 2u);
  const Cell grown = now[0].x == 3 && now[0].y == 3 ? now[1] : now[0];
  EXPECT_EQ(std::abs(grown.x - 3) + std::abs(grown.y - 3), 1);
  EXPECT_EQ(b.Count("match3.mushromm_grows"), 1);
  EXPECT_TRUE(b.board.GetField(grown)->mHasMushroom);
  EXPECT_TRUE(b.board.mBlockedMap[CellIndex(grown.x, grown.y)]);
  EXPECT_EQ(b.board.GetPiece(grown), nullptr);
  // It has grown and the board takes input again.
  EXPECT_TRUE(b.board.mGrowingMushrooms.empty());
  EXPECT_FALSE(b.board.mMushroomGrowing);
  EXPECT_FALSE(b.board.mMushroomGrowing2);
}

TEST(BlockersTest, TheSpreadPrefersAnEmptyCellOrAPlainPieceOverASpecial) {
  struct Case {
    const char* name;
    std::vector<std::string> rows, marks, blockers;
    std::vector<Cell> allowed;  // where the spread may go
    bool firstChoice;
  } cases[] = {
      {"a plain piece among specials",
       {"gbo", "y.r", "bgo"}, {".v.", "h..", ".B."}, {"...", ".m.", "..."}, {{2, 1}}, true},
      {"an empty cell among specials",
       {"gbo", "y..", "bgo"}, {".v.", "h..", ".B."}, {"...", ".m.", "..."}, {{2, 1}}, true},
      {"only specials: one of them",
       {"gbo", "y.r", "bgo"}, {".v.", "h.X", ".B."}, {"...", ".m.", "..."},
       {{1, 0}, {0, 1}, {2, 1}, {1, 2}}, false},
      {"a plain piece beside another mushroom wins over a special",
       {"gboyw", "y.rg.", "bgowb"}, {".v...", "h.X..", ".B..."}, {".....", ".m..m", "....."},
       {{4, 0}, {3, 1}, {4, 2}}, true},
      {"chained, drop and diamond pieces are never taken",
       {"gbo", "y.r", "bgo"}, {".c.", "d.D", ".c."}, {"...", ".m.", "..."}, {}, false},
  };
  for (const Case& c : cases) {
    for (long seed : {1L, 2L, 3L, 4L}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      Board b(c.rows, c.blockers, {}, c.marks);
      const std::vector<Cell> before = b.Mushrooms();
      b.board.Random().Seed(seed);
      EXPECT_EQ(b.board.MushroomGrow(), !c.allowed.empty());
      b.board.MushroomExpand();
      std::vector<Cell> grown;
      for (const Cell& m : b.Mushrooms())
        if (std::find(before.begin(), before.end(), m) == before.end()) grown.push_back(m);
      if (c.allowed.empty()) {
        EXPECT_TRUE(grown.empty());
        continue;
      }
      ASSERT_EQ(grown.size(), 1u);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), grown[0]), c.allowed.end())
          << grown[0].x << "," << grown[0].y;
      EXPECT_EQ(b.board.mMushroomGrowing2, c.firstChoice);
    }
  }
}

TEST(BlockersTest, SpreadSkipsAreTakenOneAtATime) {
  Board b(kMushroomRows, kMushrooms);
  b.board.mSkipMushroomSpread = true;
  b.board.mMushroomHit = true;
  EXPECT_FALSE(b.board.MushroomGrow());
  b.board.MushroomExpand();  // the turn flow's skip
  EXPECT_FALSE(b.board.mSkipMushroomSpread);
  EXPECT_TRUE(b.board.mMushroomHit);
  b.board.MushroomExpand();  // the kill's skip
  EXPECT_FALSE(b.board.mMushroomHit);
  EXPECT_EQ(b.Mushrooms().size(), 2u);
  b.board.mMoves = 17;
  b.board.MushroomExpand();
  EXPECT_EQ(b.Mushrooms().size(), 3u);
  EXPECT_EQ(b.board.mMushroomMoveMark, 17);
}

// Below the line's middle, at (2,2), stands a drop or a diamond; the
// bottom row is the drops' exit line.
TEST(BlockersTest, ALineBesideACollectibleTakesItOrItsChainLink) {
  struct Case {
    const char* name;
    char kind;  // d a drop, D a diamond
    bool chained, onExitLine;
    bool collected;
  } cases[] = {{"a drop on the exit line", 'd', false, true, true},
               {"a chained drop on the exit line", 'd', true, true, false},
               {"a drop above the exit line", 'd', false, false, false},
               {"a diamond", 'D', false, true, true},
               {"a chained diamond", 'D', true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool drop = c.kind == 'd';
    Board b({"gybwo", "bbgry", "yworo"}, {}, {drop ? Kivo::COND_DROPS : Kivo::COND_DIAMOND});
    b.board.mHasDiamondGoal = !drop;
    for (int x = 0; x < 5; ++x)
      if (c.onExitLine) b.board.mDropExitLine.push_back(Cell(x, 2));
    if (drop) b.panels.AddDropItem(1, 2, {}, 0, 0, false, 0, 0);
    if (!drop) b.panels.GetDiamondPanel()->SetCount(2);
    TMatch3Piece* piece = b.board.GetPiece(2, 2);
    if (drop) b.board.CreateDrop(piece, 1, true);
    if (!drop) b.board.CreateDiamond(piece);
    if (c.chained) piece->InitChain(2);
    b.board.ConstructEmptyFields();
    b.Play({2, 0}, {2, 1});
    const std::string frame = drop ? "drops1" : "diamond";
    EXPECT_EQ(b.FxCalls("sprite " + frame + " (128,128) -> (400,10)"), c.collected ? 1 : 0);
    EXPECT_EQ(b.Count(drop ? "match3.drop5" : "match3.diamond_fly"), c.collected ? 1 : 0);
    if (drop) {
      EXPECT_EQ(b.panels.GetDropPanel()->GetDrop(1)->collected, c.collected ? 1 : 0);
    } else {
      EXPECT_EQ(b.panels.GetDiamondPanel()->GetRemaining(), c.collected ? 1 : 2);
    }
    // Taken, the piece has left the board; else it stands where it stood.
    EXPECT_EQ(piece->mDestroyed, c.collected);
    if (!c.collected) {
      EXPECT_EQ(b.board.GetPiece(2, 2), piece);
      EXPECT_EQ(drop ? piece->mDropKind : static_cast<int>(piece->mIsDiamond), 1);
      EXPECT_EQ(piece->mChainCount, c.chained ? 1 : 0);
    }
  }
}

TEST(BlockersTest, ADiamondIsTakenOnlyOnceItHasComeToRest) {
  struct Case {
    const char* name;
    bool falling, chained, goal;
    int panelCount;
    bool taken;
    int score;  // the diamond's base points, or the chain link's 1
  } cases[] = {{"settled", false, false, true, 2, true, 10},
               {"falling", true, false, true, 2, false, 0},
               {"chained: a link instead", false, true, true, 2, true, 1},
               {"no diamond goal", false, false, false, 2, false, 0},
               {"the panel counts no more", false, false, true, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b({"gbo", "ywr"}, {}, {Kivo::COND_DIAMOND});
    b.board.mHasDiamondGoal = true;
    if (!c.goal) b.board.mGoals.clear();
    b.panels.GetDiamondPanel()->SetCount(c.panelCount);
    TMatch3Piece* diamond = b.board.GetPiece(1, 1);
    b.board.CreateDiamond(diamond);
    diamond->mFalling = c.falling;
    if (c.chained) diamond->InitChain(2);
    EXPECT_EQ(b.board.CheckDiamond(diamond), c.taken);
    EXPECT_EQ(diamond->mCollected, c.taken && !c.chained);
    EXPECT_EQ(diamond->mChainCount, c.chained ? 1 : 0);
    EXPECT_EQ(b.board.mScore, c.score);
    EXPECT_EQ(b.panels.GetDiamondPanel()->GetRemaining(), c.taken && !c.chained ? 1 : c.panelCount);
  }
}

TEST(BlockersTest, TheNearestDropIsTheFirstWhenNoneIsReachable) {
  Board b({"gbob", "yrgo"}, {});
  EXPECT_EQ(b.board.GetNearestDrop({0, 1}), Cell(0, 1));
  b.board.CreateDrop(b.board.GetPiece(3, 0), 1, true);
  b.board.CreateDrop(b.board.GetPiece(1, 1), 2, true);
  EXPECT_EQ(b.board.GetNearestDrop({0, 1}), Cell(3, 0));
}

}  // namespace
