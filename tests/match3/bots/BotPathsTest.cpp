// The piece bots' path search on block fixtures: rows of the 9 x 9 grid,
// '#' blocked, 'b' a bot's piece, 'S' the start, 'G' the goal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Cell = Kivo::TPoint<int>;

// A manager over the grid of the rows (missing rows and columns are open);
// each 'b' gets a bot whose target is off the grid unless told.
struct Grid {
  explicit Grid(const std::vector<std::string>& rows) {
    bool blocked[9][9] = {};
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
        const char c = rows[y][x];
        if (c == '#') blocked[x][y] = true;
        if (c == 'S') start = Cell(x, y);
        if (c == 'G') goal = Cell(x, y);
        if (c == 'b' || c == 'S') AddRider(x, y);
      }
    }
    manager.SetBlockMap(blocked);
  }
  TBot* AddRider(int x, int y) {
    pieces.push_back(match3test::MakeGem(x, y));
    auto* bot = new TBot;
    bot->mPiece = pieces.back().get();
    bot->mTarget = Cell(-1, -1);
    manager.mBots.push_back(bot);
    return bot;
  }
  TBot* Starter() const { return manager.mBots.empty() ? nullptr : manager.GetBot(pieces[0].get()); }
  std::vector<std::unique_ptr<TMatch3Piece>> pieces;
  TBotManager2 manager;
  Cell start{-1, -1}, goal{-1, -1};
};

std::string Text(const std::vector<Cell>& path) {
  std::string s;
  for (const Cell& c : path) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
  return s;
}

TEST(BotPaths, TheSearchWalksAroundBlocksInItsOwnTieOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool found;
    const char* path;  // goal first, the first step last
  } cases[] = {
      // Every step costs ten and the distance is small: ties go to the
      // neighbour met first, right before left, down before up.
      {"a straight wall is passed on the right",
       {"", "", "", "", "....S", "....#", "....G"}, true, "(4,6)(5,6)(5,5)(5,4)"},
      {"a wall open on the left only", {"", "", "", "", "....S###", "..######", "....G"}, true,
       "(4,6)(3,6)(2,6)(1,6)(1,5)(1,4)(2,4)(3,4)"},
      {"a bot's piece closes its cell as a block does",
       {"", "", "", "", "....S", "....b", "....G"}, true, "(4,6)(5,6)(5,5)(5,4)"},
      {"a walled-in goal", {"", "", "", "...###", "...#G#", "...###", "S"}, false, ""},
      {"a goal walled in apart from a bot's piece", {"", "", "", "...###", "...#Gb", "...###", "S"},
       false, ""},
      {"a goal two cells away is found through the open side", {"S.G"}, true, "(2,0)(1,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid grid(c.rows);
    std::vector<Cell> path;
    EXPECT_EQ(grid.manager.FindPath(grid.start, grid.goal, &path), c.found);
    EXPECT_EQ(Text(path), c.path);
  }
}

TEST(BotPaths, MoveToTakesTheFirstStepOrNoneAndNeedsNoSearchBesideTheGoal) {
  {
    SCOPED_TRACE("a goal two cells away behind a bot: the step around it");
    Grid grid({"", "", "", "", "....S", "....b", "....G"});
    EXPECT_FALSE(grid.manager.MoveTo(grid.Starter(), grid.goal, {}));
    EXPECT_EQ(grid.Starter()->mTarget, Cell(5, 4));
  }
  {
    SCOPED_TRACE("no way: the target is (-1, -1)");
    Grid grid({"", "", "", "...###", "...#G#", "...###", "S"});
    EXPECT_FALSE(grid.manager.MoveTo(grid.Starter(), grid.goal, {}));
    EXPECT_EQ(grid.Starter()->mTarget, Cell(-1, -1));
  }
  {
    // A blocked goal beside the start is taken all the same: no search runs.
    SCOPED_TRACE("beside the start");
    Grid grid({"", "", "SG"});
    bool blocked[9][9] = {};
    blocked[1][2] = true;
    grid.manager.SetBlockMap(blocked);
    EXPECT_TRUE(grid.manager.MoveTo(grid.Starter(), grid.goal, {}));
    EXPECT_EQ(grid.Starter()->mTarget, grid.goal);
    // An excluded neighbour is refused and the target stays.
    grid.Starter()->mTarget = Cell(7, 7);
    EXPECT_FALSE(grid.manager.MoveTo(grid.Starter(), grid.goal, {Cell(3, 3), grid.goal}));
    EXPECT_EQ(grid.Starter()->mTarget, Cell(7, 7));
  }
}

TEST(BotPaths, ReachabilityAndTheTargetsBotsHoldBeforeTheirFirstWalk) {
  Grid grid({"", "", "", "", "....S", "....#", "....G"});
  EXPECT_TRUE(grid.manager.CheckPointReachable(grid.start, grid.goal));
  EXPECT_TRUE(grid.manager.CheckPointReachable(grid.start, Cell(5, 4)));
  EXPECT_FALSE(grid.manager.CheckPointReachable(grid.start, Cell(4, 5)));  // blocked
  EXPECT_FALSE(grid.manager.CheckPointReachable(grid.start, Cell(9, 4)));  // off the grid
  // Another bot that has not walked holds (0, 0): that cell is closed,
  // though the goal itself is still met as a neighbour.
  TBot* fresh = grid.AddRider(8, 8);
  fresh->mTarget = Cell(0, 0);
  EXPECT_TRUE(grid.manager.IsClosed(Cell(0, 0)));
  EXPECT_FALSE(grid.manager.CheckPointReachable(Cell(2, 2), Cell(0, 0)) &&
               grid.manager.IsClosed(Cell(1, 0)));
  std::vector<Cell> path;
  EXPECT_TRUE(grid.manager.FindPath(Cell(0, 2), Cell(0, 0), &path));
  EXPECT_EQ(Text(path), "(0,0)(0,1)");
}

TEST(BotPaths, CellsOffASevenWideBoardAreNeverEntered) {
  // The board's own block map: columns 7 and 8 do not exist. A wall of
  // holes down column 3 whose only gap would be off the board leaves the
  // goal unreachable; with a gap on the board the path keeps to the board.
  for (bool gap : {false, true}) {
    SCOPED_TRACE(gap ? "a gap in the bottom row" : "no gap on the board");
    std::vector<std::string> rows(9, "...#...");
    if (gap) rows[8] = ".......";
    TMatch3Puzzle board(1, 0, 0, false);
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    board.mHasBots = true;
    board.mBotManager2 = new TBotManager2();
    board.ConstructEmptyFields();
    TBotManager2& manager = *board.mBotManager2;
    EXPECT_TRUE(manager.mBlockMap[7][4]);
    EXPECT_TRUE(manager.mBlockMap[8][0]);
    std::vector<Cell> path;
    EXPECT_EQ(manager.FindPath(Cell(1, 4), Cell(5, 4), &path), gap);
    for (const Cell& c : path) EXPECT_LT(c.x, 7) << Text(path);
  }
}

}  // namespace
