// A new board's working maps and start pieces on ASCII layouts: no line of
// three and a move over many seeds, pieces only where the fill may put
// them, presets and bot colours kept, the goal panels' counts and start
// icons, the reserve of parked pieces, and one seed giving one board.
//
// Rows: '.' a playing cell, '#' a hole. Marks, one letter per cell:
//   r a rock   m a mushroom   p a preset brown gem   s a preset brown
//   vertical line   d a diamond   1 a drop of kind 1   c a chain of count
//   0   3 a chain of count 3   k a cover   . nothing
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Bot.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

struct Layout {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::string> marks;
  int colours;
};

const Layout kLayouts[] = {
    {"plain 9 x 9", std::vector<std::string>(9, "........."), {}, 6},
    {"7 x 6 with holes",
     {".......", "..#.#..", "..#.#..", ".......", "#.....#", "......."},
     {},
     5},
    {"rocks, presets, a diamond, a drop and chains",
     {".....", ".....", ".....", ".....", "....."},
     {"r...p", ".p.c.", "..d..", "...1.", "p.3.r"},
     4},
    {"narrow 3 x 8 with four colours", std::vector<std::string>(8, "..."), {}, 4},
};

struct Board {
  Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks, int colours,
        long seed)
      : board(1, 0, 0, false), gems(match3test::GemsAtlas()),
        ice(match3test::MakeAtlas({"rock", "mushroom"})) {
    match3test::LayOut(board, rows, gems);
    board.mGemsAtlas = gems;
    board.mIceAtlas = ice;
    board.mFieldsAtlas = match3test::MakeAtlas({"field01", "field03", "field_destr", "field_destr2"});
    board.mUnderPiecesLayer = TSprite::Create(0);
    board.mInterface = &iface;
    for (int i = 0; i < colours; ++i) board.mTypeEnabled[i] = true;
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) {
        const int at = CellIndex(x, y);
        board.mCellKindMap[at] = rows[y][x] == '#' ? 1 : 2;
        const char m = y < static_cast<int>(marks.size()) ? marks[y][x] : '.';
        TMatch3Field* field = board.mFields[at];
        switch (m) {
          case 'r': board.mRockMap[at] = true, field->InitRock(ice); break;
          case 'm': board.mMushroomMap[at] = true, field->InitMushroom(ice, true); break;
          case 's': board.mPresetSpecialMap[at] = SPECIAL_VLINE; [[fallthrough]];
          case 'p': board.mPresetColorMap[at] = COLOR_BROWN; break;
          case 'd': board.mDiamondMap[at] = true; break;
          case '1': board.mDropKindMap[at] = 1; break;
          case 'c': board.mChainMap[at] = true; break;
          case '3': board.mChainMap[at] = true, board.mChainCountMap[at] = 3; break;
          case 'k': field->InitCover(1), ++board.mCoverCount; break;
          default: break;
        }
      }
    }
    board.Random().Seed(seed);
  }
  Board(const Layout& l, long seed) : Board(l.rows, l.marks, l.colours, seed) {}
  ~Board() {
    for (sBot* bot : board.mBots) delete bot;
    board.mBots.clear();
    board.mInterface = nullptr;
  }
  // The live pieces, one letter per cell: the colour's digit, D a diamond,
  // a drop's kind as 'a' + kind, '.' none; a second live piece on a cell
  // shows as '!'.
  std::vector<std::string> Pieces() const {
    std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, '.'));
    for (const TMatch3Piece* p : board.mPieces) {
      if (!p || p->mDestroyed) continue;
      const Kivo::TPoint<int> at = p->GetPoint();
      char& c = rows.at(at.y).at(at.x);
      if (c != '.') {
        c = '!';
        continue;
      }
      c = p->mIsDiamond ? 'D' : p->mIsDrop ? static_cast<char>('a' + p->mDropKind)
                                           : static_cast<char>('0' + p->mColor);
    }
    return rows;
  }
  sBot* AddBot(const char* type, int x, int y, int colour) {
    auto* bot = new sBot();
    bot->type = type;
    bot->x = x, bot->y = y, bot->color = colour;
    bot->randomPosition = x < 0 || y < 0;
    board.mBots.push_back(bot);
    return bot;
  }
  Kivo::TMatch3Interface iface;
  TMatch3Puzzle board;
  std::shared_ptr<TAtlasTexture> gems, ice;
};

TEST(InitialFillTest, EverySeedGivesAPlayableStartWithPiecesWhereTheFillPutsThem) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    for (long seed = 1; seed <= 200; ++seed) {
      Board b(l, seed);
      testsupport::LogCapture log;
      b.board.CreatePieces();
      ASSERT_FALSE(log.contains("GENERATION NOT FOUND!")) << "seed " << seed;
      ASSERT_FALSE(b.board.LookForMatchesFast()) << "seed " << seed;
      ASSERT_TRUE(b.board.LookForPossiblesFast(true, false, false)) << "seed " << seed;
      const std::vector<std::string> pieces = b.Pieces();
      for (int x = 0; x < b.board.mWidth; ++x) {
        for (int y = 0; y < b.board.mHeight; ++y) {
          const char m = l.marks.empty() ? '.' : l.marks[y][x];
          const char got = pieces[y][x];
          if (l.rows[y][x] == '#' || m == 'r') {
            ASSERT_EQ(got, '.') << x << "," << y;
          } else if (m == 'p') {
            ASSERT_EQ(got, '0' + COLOR_BROWN) << x << "," << y;
          } else if (m == 'd') {
            ASSERT_EQ(got, 'D') << x << "," << y;
          } else if (m == '1') {
            ASSERT_EQ(got, 'b') << x << "," << y;
          } else {
            ASSERT_GE(got, '1') << x << "," << y;
            ASSERT_LE(got, '0' + l.colours) << x << "," << y;
            ASSERT_EQ(got, '0' + b.board.mColorMap[CellIndex(x, y)]) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(InitialFillTest, OneSeedOneBoard) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    Board first(l, 4242), second(l, 4242), other(l, 4243);
    first.board.CreatePieces();
    second.board.CreatePieces();
    other.board.CreatePieces();
    first.board.CreateExtraPieces();
    second.board.CreateExtraPieces();
    EXPECT_EQ(first.Pieces(), second.Pieces());
    EXPECT_NE(first.Pieces(), other.Pieces());
    ASSERT_EQ(first.board.mPieces.size(), second.board.mPieces.size());
    for (size_t i = 0; i < first.board.mPieces.size(); ++i) {
      EXPECT_EQ(first.board.mPieces[i]->mType, second.board.mPieces[i]->mType) << i;
    }
    EXPECT_EQ(first.board.Random().Next(), second.board.Random().Next());
  }
}

TEST(InitialFillTest, BuildingTheSceneDrawsFromTheBoardsOneSeeding) {
  // The whole construction gives the board that the fill alone gives from
  // the same seed: nothing reseeds the generator on the way.
  const Layout& l = kLayouts[2];
  Board built(l, 77), filled(l, 77);
  built.board.BuildSceneFast();
  filled.board.InitStartPos();
  filled.board.CreatePieces();
  EXPECT_EQ(built.Pieces(), filled.Pieces());
  EXPECT_EQ(built.board.Random().Next(), filled.board.Random().Next());
  for (int x = 0; x < built.board.mWidth; ++x) EXPECT_TRUE(built.board.mSpawnMap[CellIndex(x, 0)]);
}

TEST(InitialFillTest, ChangingColoursRepaintTheAcceptedStart) {
  int repainted = 0;
  for (long seed = 1; seed <= 30; ++seed) {
    Board plain(kLayouts[0], seed), changing(kLayouts[0], seed);
    changing.board.mChangeColors = true;
    plain.board.CreatePieces();
    changing.board.CreatePieces();
    if (plain.Pieces() != changing.Pieces()) ++repainted;
    EXPECT_FALSE(changing.board.LookForMatchesFast()) << seed;
    // The colour map follows the repainted pieces.
    for (const TMatch3Piece* p : changing.board.mPieces) {
      EXPECT_EQ(changing.board.GetColorMap(p->GetPoint().x, p->GetPoint().y), p->mColor);
    }
  }
  EXPECT_GT(repainted, 20);
}

TEST(InitialFillTest, ImpossibleLayoutsLogAndKeepTheLastDraw) {
  struct Case {
    const char* what;
    std::vector<std::string> rows, marks;
    int colours;
    bool randomLevel;
    bool line;
    std::string want;  // the row of pieces; '?' any gem
  } cases[] = {
      // One colour: every draw is a line of three.
      {"one colour", {"..."}, {}, 1, false, true, "???"},
      // Two colours in a row of three: a swap never makes three alike.
      {"no move", {"..."}, {}, 2, false, false, "???"},
      // The preset stands through the last of the rejected draws.
      {"a preset", {"...."}, {"p..."}, 1, false, true, "3111"},
      // So does a placed bot's colour on a random level.
      {"a bot's colour", {"...."}, {}, 1, true, true, "2111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture log;
    Board b(c.rows, c.marks, c.colours, 3);
    b.board.mRandomLevel = c.randomLevel;
    if (c.randomLevel) b.AddBot("chain", 0, 0, 1);
    b.board.CreatePieces();
    EXPECT_TRUE(log.contains("GENERATION NOT FOUND!"));
    EXPECT_EQ(b.board.LookForMatchesFast(), c.line);
    const std::string row = b.Pieces()[0];
    ASSERT_EQ(row.size(), c.want.size());
    for (size_t x = 0; x < row.size(); ++x) {
      if (c.want[x] == '?') {
        EXPECT_GE(row[x], '1') << row;
      } else {
        EXPECT_EQ(row[x], c.want[x]) << row;
      }
    }
  }
}

TEST(InitialFillTest, NoEnabledTypeLeavesOnlyPresets) {
  testsupport::LogCapture log;
  Board b({"...."}, {"p..p"}, 0, 1);
  b.board.CreatePieces();
  b.board.CreateExtraPieces();
  EXPECT_TRUE(log.contains("no piece type enabled"));
  EXPECT_EQ(b.Pieces(), std::vector<std::string>{"3..3"});
  EXPECT_EQ(b.board.mPieces.size(), 2u);
}

TEST(InitialFillTest, FillMarksTheLayoutsRocksChainsAndDiamonds) {
  Board b(kLayouts[2], 7);
  b.board.CreatePieces();
  auto marked = [](const bool* map, std::vector<int> cells) {
    std::vector<int> got;
    for (int i = 0; i < kBoardCells; ++i) {
      if (map[i]) got.push_back(i);
    }
    std::sort(cells.begin(), cells.end());
    return got == cells;
  };
  EXPECT_TRUE(marked(b.board.mFillRockMap, {CellIndex(0, 0), CellIndex(4, 4)}));
  EXPECT_TRUE(marked(b.board.mFillChainMap, {CellIndex(3, 1), CellIndex(2, 4)}));
  EXPECT_TRUE(marked(b.board.mFillDiamondMap, {CellIndex(2, 2)}));
  EXPECT_EQ(b.board.mFillRocks, 2);
  EXPECT_EQ(b.board.mFillDiamonds, 1);
}

TEST(InitialFillTest, PiecesOfTheLevelsOwnCells) {
  // Diamonds, drops, chains and preset specials on a 4 x 4 with the drop
  // and diamond goals.
  Board b({"....", "....", "....", "...."}, {"d.1.", "c...", "..3.", "s..."}, 6, 11);
  b.board.mGoals = {Kivo::COND_DROPS, Kivo::COND_DIAMOND};
  b.iface.AddPanel(Kivo::COND_DROPS, 1, false);
  b.iface.AddDropItem(1, 1, {}, 0, 0, false, 0, 0);
  b.iface.AddPanel(Kivo::COND_DIAMOND, 0, false);
  b.iface.GetDiamondPanel()->AddPreloadPiece(Kivo::TPoint<int>(3, 3));
  b.iface.GetDiamondPanel()->AddPreloadPiece(Kivo::TPoint<int>(7, 7));  // off the board
  b.board.CreatePieces();
  const std::vector<std::string> pieces = b.Pieces();
  EXPECT_EQ(pieces[0][0], 'D');
  EXPECT_EQ(pieces[3][3], 'D') << "a preloaded diamond";
  EXPECT_EQ(pieces[0][2], 'b');
  EXPECT_EQ(b.iface.GetDropPanel()->GetActive(1), 1);
  EXPECT_EQ(b.iface.GetDiamondPanel()->GetRemaining(), 2);
  EXPECT_EQ(b.board.mFillDiamonds, 2);

  struct Want {
    int x, y;
    bool chained;
    int links;
    eSpecial special;
  } wants[] = {
      {0, 1, true, 1, SPECIAL_NONE},   // chain count 0 takes one link
      {2, 2, true, 3, SPECIAL_NONE},
      {0, 3, false, 0, SPECIAL_VLINE},  // the preset special on its preset colour
      {1, 1, false, 0, SPECIAL_NONE},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(std::to_string(w.x) + "," + std::to_string(w.y));
    const TMatch3Piece* p = b.board.GetPiece(w.x, w.y);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mChained, w.chained);
    EXPECT_EQ(p->mChainCount, w.links);
    EXPECT_EQ(p->mSpecial, w.special);
    EXPECT_EQ(b.board.mBlockedMap[CellIndex(w.x, w.y)], w.chained);
  }
  EXPECT_EQ(b.board.GetPiece(0, 3)->mColor, COLOR_BROWN);
  // Every piece hangs under the pieces' layer.
  EXPECT_EQ(b.board.mUnderPiecesLayer->GetChildCount(), b.board.mPieces.size());
}

TEST(InitialFillTest, GoalPanelsAndStartIcons) {
  Board b({"....", "....", "....", "...."}, {"r..k", "..d.", ".k..", "r..r"}, 6, 5);
  b.board.mGoals = {Kivo::COND_ICE, Kivo::COND_BACK, Kivo::COND_DIAMOND, Kivo::COND_SCORE};
  for (Kivo::eCondition g : b.board.mGoals) b.iface.AddPanel(g, 0, false);
  b.board.CreatePieces();
  // The covered cells' panel is made again here, with the cover count.
  ASSERT_NE(b.iface.GetBackPanel(), nullptr);
  EXPECT_EQ(b.iface.GetBackPanel()->GetTotal(), 2);
  EXPECT_EQ(b.iface.GetIcePanel()->GetRemaining(), 3);
  EXPECT_EQ(b.iface.GetDiamondPanel()->GetRemaining(), 1);
  std::vector<std::pair<int, int>> icons;
  for (const sTaskStart& t : b.board.mStartTasks) icons.push_back({t.kind, t.count});
  EXPECT_EQ(icons, (std::vector<std::pair<int, int>>{{7, 3}, {0, 2}, {6, 1}}));
}

TEST(InitialFillTest, BotsKeepTheirCellsAndColours) {
  // A random level: a placed bot's colour stands in every draw, a random
  // flower takes a free cell and stands on a gem there.
  for (long seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    Board b(std::vector<std::string>(9, "........."), {}, 6, seed);
    b.board.mRandomLevel = true;
    b.AddBot("chain", 4, 4, 2);
    sBot* flower = b.AddBot("flower", -1, -1, -1);
    b.board.CreatePieces();
    EXPECT_EQ(b.board.GetPiece(4, 4)->mColor, b.board.GetColor2ByInt(2));
    ASSERT_GE(flower->x, 0);
    EXPECT_TRUE(b.board.mFillBotMap[CellIndex(flower->x, flower->y)]);
    EXPECT_TRUE(b.board.mFillBotMap[CellIndex(4, 4)]);
    EXPECT_NE(b.Pieces()[flower->y][flower->x], '.');
    // The flower's gem loses its colour when the bot mounts it.
    b.board.mColorMap[CellIndex(flower->x, flower->y)] = COLOR_NONE;
    EXPECT_FALSE(b.board.LookForMatchesFast());
  }
}

TEST(InitialFillTest, FlowerBotCornerCases) {
  {
    SCOPED_TRACE("two flowers on one cell make one piece");
    Board b({"...", "..."}, {"r..", "..."}, 4, 2);
    b.board.mRandomLevel = true;
    b.AddBot("flower", 1, 1, 0);
    b.AddBot("flower", 1, 1, 0);
    b.board.CreatePieces();
    EXPECT_NE(b.Pieces()[1][1], '!');
    EXPECT_NE(b.Pieces()[1][1], '.');
  }
  {
    SCOPED_TRACE("a random flower without a free cell is left out");
    testsupport::LogCapture log;
    Board b({".."}, {"rr"}, 4, 2);
    sBot* flower = b.AddBot("flower", -1, -1, -1);
    b.board.CreatePieces();
    EXPECT_TRUE(log.contains("no free cell for the flower bot"));
    EXPECT_LT(flower->x, 0);
  }
  {
    SCOPED_TRACE("a flower on a rock keeps the rock and no piece");
    Board b({"....", "...."}, {"r...", "...."}, 6, 9);
    b.AddBot("flower", 0, 0, -1);
    b.board.CreatePieces();
    EXPECT_EQ(b.Pieces()[0][0], '.');
    EXPECT_TRUE(b.board.GetField(0, 0)->mHasRock);
    EXPECT_TRUE(b.board.mBlockedMap[CellIndex(0, 0)]);
    EXPECT_EQ(b.board.mColorMap[CellIndex(0, 0)], COLOR_NONE);
  }
}

TEST(InitialFillTest, ExtraPiecesParkOnePerColumnAndTeleport) {
  struct Case {
    int width;
    int teleports;
    size_t parked;
  } cases[] = {{7, 2, 9}, {9, 0, 9}, {3, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Board b(std::vector<std::string>(5, std::string(c.width, '.')), {}, 3, 1);
    b.board.mRotation = 1;
    for (int i = 0; i < c.teleports; ++i) {
      sTeleport t;
      t.entryX = t.exitX = i;
      t.entryY = 1, t.exitY = 3;
      b.board.mLevelTeleports.push_back(t);
    }
    b.board.CreatePieces();
    const size_t live = b.board.mPieces.size();
    const std::vector<std::string> before = b.Pieces();
    const std::vector<bool> freeBefore(b.board.mFreeMap, b.board.mFreeMap + kBoardCells);
    b.board.CreateExtraPieces();
    ASSERT_EQ(b.board.mPieces.size(), live + c.parked);
    for (size_t i = live; i < b.board.mPieces.size(); ++i) {
      const TMatch3Piece* p = b.board.mPieces[i];
      EXPECT_TRUE(p->mDestroyed);
      EXPECT_GE(p->mColor, COLOR_BLUE);
      EXPECT_LE(p->mColor, COLOR_BROWN);
      EXPECT_EQ(p->mColor, b.board.GetPieceColor2(p->mType));
      EXPECT_EQ(p->mSprite->GetParent(), b.board.mUnderPiecesLayer.get());
    }
    // Parked pieces take no cell.
    b.board.ConstructEmptyFields();
    EXPECT_EQ(b.Pieces(), before);
    EXPECT_EQ(std::vector<bool>(b.board.mFreeMap, b.board.mFreeMap + kBoardCells), freeBefore);
  }
}

}  // namespace

namespace {

TEST(InitialFillTest, SpawnCellsWhereTheMapPlacedNone) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int placedColumn;  // a spawn column the map set, or -1
    int noCellColumn;  // a column whose top cell has kind 0, or -1
    // Spawn row per column, -1 for none.
    std::vector<int> want;
  } cases[] = {
      {"plain cells", {"...", "..."}, -1, -1, {0, 0, 0}},
      {"a top hole spawns below it", {".#.", "..."}, -1, -1, {0, 1, 0}},
      {"a column without a top cell", {"...", "..."}, -1, 2, {0, 0, -1}},
      {"the map's own spawn cells stay", {"...", "..."}, 1, -1, {-1, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMatch3Puzzle board(1, 0, 0, false);
    match3test::LayOut(board, c.rows, match3test::GemsAtlas());
    if (c.noCellColumn >= 0) board.mFields[CellIndex(c.noCellColumn, 0)]->mKind = 0;
    if (c.placedColumn >= 0) {
      board.mSpawnColumnDone[c.placedColumn] = true;
      board.mSpawnMap[CellIndex(c.placedColumn, 1)] = true;
    }
    board.InitStartPos();
    for (int x = 0; x < kBoardSide; ++x) {
      const int want = x < static_cast<int>(c.want.size()) ? c.want[x] : -1;
      for (int y = 0; y < kBoardSide; ++y) {
        EXPECT_EQ(board.mSpawnMap[CellIndex(x, y)], y == want) << x << "," << y;
      }
    }
  }
}

}  // namespace

namespace {

// Free, blocked and stop maps read back one letter per cell: '.' free,
// 'h' free but a stop cell, 'X' occupied, blocked and a stop cell, 'o'
// occupied by a piece, '?' anything else.
std::vector<std::string> CellMaps(const TMatch3Puzzle& b) {
  std::vector<std::string> rows(b.mHeight, std::string(b.mWidth, '?'));
  for (int x = 0; x < b.mWidth; ++x) {
    for (int y = 0; y < b.mHeight; ++y) {
      const int at = CellIndex(x, y);
      const bool f = b.mFreeMap[at], bl = b.mBlockedMap[at], s = b.mFallStopMap[at];
      char& c = rows[y][x];
      if (f && !bl && !s) c = '.';
      if (f && !bl && s) c = 'h';
      if (!f && bl && s) c = 'X';
      if (!f && !bl && !s) c = 'o';
    }
  }
  return rows;
}

TEST(InitialFillTest, EmptyFieldsFromCellsAndPieces) {
  struct Case {
    const char* what;
    std::vector<std::string> rows, marks, pieceMarks, want;
  } cases[] = {
      {"a bare hole is a free stop cell, a cover blocks nothing, blockers block",
       {"..#", "...", "..."},
       {"k..", "r.m", "..."},
       {},
       {"..h", "X.X", "..."}},
      {"chained and frozen pieces block, a plain one only takes its cell",
       {"bgo", "..."},
       {},
       {"cF."},
       {"XXo", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b(c.rows, c.marks, 6, 1);
    for (size_t y = 0; y < c.pieceMarks.size(); ++y) {
      for (size_t x = 0; x < c.pieceMarks[y].size(); ++x) {
        if (c.pieceMarks[y][x] == 'F') b.board.GetPiece(x, y)->mFrozen = true;
      }
    }
    match3test::Mark(b.board, c.pieceMarks);
    // Stale values everywhere: the maps are derived again from scratch.
    std::fill(std::begin(b.board.mFreeMap), std::end(b.board.mFreeMap), false);
    std::fill(std::begin(b.board.mBlockedMap), std::end(b.board.mBlockedMap), true);
    std::fill(std::begin(b.board.mFallStopMap), std::end(b.board.mFallStopMap), true);
    b.board.ConstructEmptyFields();
    EXPECT_EQ(CellMaps(b.board), c.want);
  }
}

TEST(InitialFillTest, DestroyedPiecesHoldTheirCellWhileDying) {
  Board b({"bg."}, {}, 6, 1);
  b.board.GetPiece(0, 0)->mDestroyed = true;
  b.board.GetPiece(1, 0)->mDying = true;
  b.board.mPieces[1]->mDestroyed = true;
  b.board.ConstructEmptyFields();
  EXPECT_EQ(CellMaps(b.board), std::vector<std::string>{".o."});
}

TEST(InitialFillTest, EmptyFieldsRebuildFallLinesFactoriesAndTheBotsBlockMap) {
  testsupport::LogCapture log;
  Board b({".......", "...#...", ".......", "......."}, {".......", "r....m.", ".......", "......."},
          6, 1);
  b.board.mFields[CellIndex(6, 3)]->mKind = 0;
  for (auto& flags : b.board.mFallLines) std::fill(std::begin(flags), std::end(flags), true);
  b.board.mHasFactories = true;
  b.board.mFactoryCells = {Kivo::TPoint<int>(2, 2)};
  b.board.mColorMap[CellIndex(2, 2)] = COLOR_RED;
  b.board.mHasBots = true;
  b.board.InitStartPos();
  b.board.ConstructEmptyFields();
  EXPECT_TRUE(log.contains("CONSTRUCT FIELDS..."));
  EXPECT_EQ(b.board.mColorMap[CellIndex(2, 2)], COLOR_NONE);

  // A straight line from the spawn down to the rock, a walk below it.
  EXPECT_TRUE(b.board.mFallLines[CellIndex(0, 0)][15]);
  EXPECT_EQ(b.board.mOnFallLine[CellIndex(0, 0)], 0);
  EXPECT_TRUE(std::none_of(std::begin(b.board.mFallLines[CellIndex(0, 1)]),
                           std::end(b.board.mFallLines[CellIndex(0, 1)]), [](bool f) { return f; }));
  EXPECT_TRUE(b.board.mFallLines[CellIndex(0, 2)][2]);
  EXPECT_EQ(b.board.mOnFallLine[CellIndex(0, 2)], 1);

  struct Cell {
    int x, y;
    bool blocked;
  } cells[] = {
      {1, 1, false}, {0, 1, true},  // a rock
      {3, 1, true},                 // a hole
      {5, 1, true},                 // a mushroom
      {6, 3, true},                 // no cell
      {7, 0, true},  {8, 8, true}, {0, 4, true},  // off the board
      {6, 2, false},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(b.board.mBotBlockMap[CellIndex(c.x, c.y)], c.blocked) << c.x << "," << c.y;
  }
}

}  // namespace
