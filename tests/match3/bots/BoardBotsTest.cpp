// The board placing its bots on ASCII boards: level bots on rocks and in
// corners, factories, the castle bot from the map through a fake tracker,
// a level without a colour to draw, and the side bots' turn.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Cell = Kivo::TPoint<int>;

// Lays out small boards from rows of letters, puts bots on them and reads back by name where each
// one landed. BotBoard gives the board a manager whose type table is filled by hand instead of by
// LoadXML. Level bots are handed to AddBot and placed by a later InitBots, so rocks, marks and
// mode flags have to be set before that call. Castle bots come from FakeMapBots, which the board
// reaches through the static sMapBots pointer, so one fake at a time can answer. The swap and
// stuck-bot tests skip this path and drive the board or the manager directly.
TBotManager2* PieceBots(std::vector<std::string> types) {
  auto* manager = new TBotManager2();
  for (const std::string& type : types) {
    auto* d = new sBotPieceDefinition;
    d->name = type;
    d->file = type + ".xml";
    manager->mDefinitions.push_back(d);
  }
  return manager;
}

// A board of the rows with all six colours enabled and the bot types of
// the piece table, the given castle number and seed.
struct BotBoard {
  // The board's level number is fixed at 7, which the castle test relies on for its level record
  // and for the level the map is asked about. Seeding comes first, so that random picks made after
  // it repeat for the same seed.
  explicit BotBoard(const std::vector<std::string>& rows, long seed = 1, int castle = 0)
      : board(7, 0, castle, false) {
    board.Random().Seed(seed);
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    match3test::EnableRefills(board);
    // "ghost" has an entry in this table and is still refused as an unknown type when a bot is
    // made, so an entry alone does not make a type usable.
    board.mBotManager2 = PieceBots({"drops", "flower", "freeze", "harmless", "ghost"});
  }
  // Callers must still run InitBots before the bot can be found in the manager. A coordinate of -1
  // turns on one more flag in the call; the tests here pass real cells.
  void Level(const char* name, int x, int y, const char* type, int colour = -1,
             bool global = false) {
    board.AddBot(name, x, y, type, 1, 1, 0, 0, false, false, colour, true, 3, false,
                 x == -1 || y == -1, false, Cell(-1, -1), global, false);
  }
  // Gives (-1, -1) both for a bot that is not there and for one without a piece. Tests that only
  // check where a bot is not must rule this value out first, or a missing bot would pass.
  Cell CellOf(const std::string& name) {
    TBot* bot = board.mBotManager2->GetBot(name);
    return bot && bot->mPiece ? bot->mPiece->GetPoint() : Cell(-1, -1);
  }
  TMatch3Puzzle board;
};

// No row or column holds three equal letters side by side, so the layout starts without a ready
// line.
const std::vector<std::string> kFour = {"bgoy", "gory", "oryb", "rybg"};

TEST(BoardBots, ALevelBotOnARockTakesARandomPieceAndTheRockIsLaidAgain) {
  BotBoard b(kFour);
  b.board.mRockMap[CellIndex(1, 1)] = true;
  // Kept from before InitBots, because the cell loses this piece when the rock is laid; the
  // pointer is read again at the end to see it marked destroyed.
  TMatch3Piece* under = b.board.GetPiece(1, 1);
  b.Level("crab", 1, 1, "drops", 2);
  b.board.InitBots();
  const Cell at = b.CellOf("crab");
  ASSERT_NE(at, Cell(-1, -1));
  EXPECT_NE(at, Cell(1, 1));
  EXPECT_EQ(b.board.mBotManager2->GetBot("crab")->mPiece->mColor, COLOR_BROWN);
  // The rock has to show in three places at once: the field's own flag, the blocked map and the
  // colour map, where the cell no longer counts as any colour.
  EXPECT_TRUE(b.board.GetField(1, 1)->mHasRock);
  EXPECT_TRUE(b.board.mBlockedMap[CellIndex(1, 1)]);
  EXPECT_EQ(b.board.mColorMap[CellIndex(1, 1)], COLOR_NONE);
  EXPECT_TRUE(under->mDestroyed);
}

TEST(BoardBots, ACornerBotsCandidatesStayOnTheBoard) {
  // The corner's own piece cannot take a bot: its neighbours on the board
  // can, the same colour first.
  std::set<std::pair<int, int>> landed;
  for (long seed = 1; seed <= 12; ++seed) {
    BotBoard b(kFour, seed);
    // A drop piece cannot carry a bot, which forces the search out to (1, 0), (0, 1) and (1, 1).
    // The first two are both 'g', the colour the bot asks for.
    b.board.GetPiece(0, 0)->mIsDrop = true;
    b.Level("crab", 0, 0, "drops", 1);
    b.board.InitBots();
    const Cell at = b.CellOf("crab");
    // A seed that places no bot adds (-1, -1) to the set, and the check below then fails on it.
    landed.insert({at.x, at.y});
  }
  for (const auto& c : landed) {
    EXPECT_TRUE(c == std::make_pair(1, 0) || c == std::make_pair(0, 1) || c == std::make_pair(1, 1))
        << c.first << "," << c.second;
  }
  EXPECT_GT(landed.size(), 1u);  // the neighbours come in random order
}

TEST(BoardBots, PlacingCasesFromTheLevelsRecords) {
  // Here placed means that the manager knows the bot by name after InitBots, while factories
  // counts the bots held back to be spawned later. A case can expect neither, as with the ghost
  // type and the board without colours.
  struct Case {
    const char* what;
    bool factoryMode;
    bool enableColours;
    const char* type;
    bool global;
    bool placed;
    size_t factories;
    const char* log;
  } cases[] = {
      {"a plain level bot is placed", false, true, "drops", false, true, 0, "MATCH3 BOTMAN START"},
      {"in factory mode a level bot becomes a factory", true, true, "drops", false, false, 1, ""},
      {"in factory mode a global bot is placed at once", true, true, "drops", true, true, 0, ""},
      {"an unknown type leaves the piece plain", false, true, "ghost", false, false, 0,
       "unknown bot type ghost"},
      {"no colour to draw: the bot is skipped", false, false, "drops", false, false, 0,
       "ERROR ADD BOT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture log;
    BotBoard b(kFour);
    // Has to follow the BotBoard constructor, which enables the colours, and come before InitBots,
    // which draws from them.
    if (!c.enableColours) std::fill(std::begin(b.board.mTypeEnabled), std::end(b.board.mTypeEnabled), false);
    b.board.mBotFactoryMode = c.factoryMode;
    b.Level("crab", 2, 2, c.type, 3, c.global);
    b.board.InitBots();
    EXPECT_EQ(b.board.mBotManager2->GetBot("crab") != nullptr, c.placed);
    EXPECT_EQ(b.board.mBotManager2->mFactories.size(), c.factories);
    if (*c.log) {
      EXPECT_TRUE(log.contains(c.log));
    }
    int ridden = 0;
    // Counting over the whole board also catches a piece left flagged as ridden after its bot was
    // refused, which a lookup by name would miss.
    for (const TMatch3Piece* p : b.board.mPieces) ridden += p->mHasBot;
    EXPECT_EQ(ridden, c.placed ? 1 : 0);
  }
}

TEST(BoardBots, FactoriesSpawnAtTheStartWhenTheLevelAsks) {
  BotBoard b(kFour);
  b.board.mBotFactoryMode = true;
  // With both flags true InitBots spawns the factory's bot itself. In the placing cases above,
  // where Init is not called this way, the same level bot stays a factory and GetBot finds
  // nothing.
  b.board.mBotManager2->Init(Cell(64, 64), nullptr, true, true);
  b.Level("crab", 1, 2, "drops", 4);
  b.board.InitBots();
  ASSERT_NE(b.board.mBotManager2->GetBot("crab"), nullptr);
  EXPECT_TRUE(b.board.mFactoryBotsSpawned);
  // Its bot lives, so the factory waits.
  EXPECT_TRUE(b.board.mBotManager2->CheckFactory().empty());
}

TEST(BoardBots, AFactoryBotWithoutAPlainPieceNeverRidesAnotherBotsPiece) {
  // '6' pieces already carry a bot; the bomb is the only other piece.
  struct Case {
    const char* what;
    std::vector<std::string> marks;
    bool placed;
  } cases[] = {
      {"the bomb is the one piece left", {"66", "6B"}, true},
      {"every piece is ridden: the bot is skipped", {"66", "66"}, false},
  };
  for (const Case& c : cases) {
    // The replacement piece is picked at random, so a single seed could miss a ridden piece by
    // luck; eight seeds give a wrong pick several chances to show.
    for (long seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      testsupport::LogCapture log;
      BotBoard b({"bg", "go"}, seed);
      match3test::Mark(b.board, c.marks);
      b.board.mBotFactoryMode = true;
      b.board.mBotManager2->Init(Cell(64, 64), nullptr, true, true);
      // The bot asks for (0, 0), which is ridden in both cases, so it can never simply take its
      // own cell.
      b.Level("crab", 0, 0, "drops", 4);
      b.board.InitBots();
      EXPECT_EQ(b.board.mBotManager2->GetBot("crab") != nullptr, c.placed);
      if (c.placed) {
        // The 'B' stands second in the second row, which is (1, 1).
        EXPECT_EQ(b.CellOf("crab"), Cell(1, 1));
      } else {
        EXPECT_TRUE(log.contains("ERROR ADD BOT"));
      }
    }
  }
}

TEST(BoardBots, TheBotSwapRecheckWaitsForEveryBotStepOfTheTurn) {
  // Two steps started four frames apart: the first pair's arrival must not
  // recheck the board while the second pair is still on its way.
  BotBoard b({"bgoy", "oybg"});
  TMatch3Puzzle& board = b.board;
  constexpr float kDt = 0.02f;
  // Each call adds two to the count, one for each piece on the move, so the two steps together
  // bring it to 4.
  board.SwapBot(board.GetPiece(0, 0), board.GetPiece(1, 0), false);
  EXPECT_EQ(board.mBotSwapCount, 2);
  // These four frames give the first pair a lead of 0.08 s. Without it both pairs would arrive
  // together and the state in between could not be seen.
  for (int i = 0; i < 4; ++i) board.StepPieceWalk(kDt);
  board.SwapBot(board.GetPiece(2, 1), board.GetPiece(3, 1), true);
  EXPECT_EQ(board.mBotSwapCount, 4);
  // Leaves the loop on the first frame in which a piece arrives. The limit of 100 frames is shared
  // with the second loop, so a step that never ends fails the test instead of hanging it.
  int frames = 0;
  while (board.mBotSwapCount == 4 && frames++ < 100) board.StepPieceWalk(kDt);
  // The count must fall straight from 4 to 2: both pieces of the first pair land in the same frame
  // while the second pair is still moving. The swapped flag and the two remembered pieces have to
  // survive this moment and go only at zero.
  ASSERT_EQ(board.mBotSwapCount, 2);
  EXPECT_TRUE(board.mBotSwapped);
  EXPECT_EQ(board.mBotSwappedPieces.size(), 2u);
  while (board.mBotSwapCount > 0 && frames++ < 100) board.StepPieceWalk(kDt);
  EXPECT_EQ(board.mBotSwapCount, 0);
  EXPECT_FALSE(board.mBotSwapped);
  EXPECT_TRUE(board.mBotSwappedPieces.empty());
}

// The map's tracker and castles as the test sets them.
struct FakeMapBots : TMatch3Puzzle::MapBots {
  // Registers itself for as long as it lives, and the destructor sets the pointer to null instead
  // of restoring an earlier one. The castle test therefore lets each case's fake die before it
  // makes the next.
  FakeMapBots() { TMatch3Puzzle::sMapBots = this; }
  ~FakeMapBots() override { TMatch3Puzzle::sMapBots = nullptr; }
  // Notes the level even when it answers no, so a test can check how often and for which level the
  // board asked.
  bool GetBotInSceneByLevel(int level, Record* out) override {
    asked.push_back(level);
    if (!onLevel) return false;
    *out = record;
    return true;
  }
  int LastRemovedBotLevel() override { return lastRemoved; }
  // Null for any other id, and also before Castle has been called. The fake keeps ownership of
  // what it returns.
  Kivo::sCastle* GetCastle(int id) override { return castle && castle->id == id ? castle.get() : nullptr; }
  void Castle(const char* xml) {
    // A failed ASSERT leaves only this method, so the calling test would go on with no castle set.
    ASSERT_TRUE(doc.load_string(xml));
    castle.reset(Kivo::parseCastle(doc.first_child(), 1));
  }
  bool onLevel = true;
  Record record;
  int lastRemoved = -1;
  std::vector<int> asked;
  pugi::xml_document doc;
  std::unique_ptr<Kivo::sCastle> castle;
};

// The helper's num of 3 is the fallback for its number of copies; the raider has no num and comes
// once.
const char* const kCastle =
    "<castle name='mill' id='4'><good_bots><bot name='helper' type='harmless' id='12' num='3'"
    " lives='2' color='1'/></good_bots><bad_bots><bot name='raider' type='drops' id='5'/>"
    "</bad_bots></castle>";

TEST(BoardBots, TheCastleBotComesInAsCopiesUnlessTheMapFreedItAlready) {
  struct Case {
    const char* what;
    bool good;
    int botId;
    int lastRemoved;
    int levelGoodCount;
    // Each copy is named by type, bot id and a running index from 0: type harmless with id 12
    // gives harmless120, harmless121 and so on.
    std::vector<std::string> names;
  } cases[] = {
      {"num 3 and no level count: three copies", true, 12, -1, 0,
       {"harmless120", "harmless121", "harmless122"}},
      {"the level's count wins over num", true, 12, -1, 2, {"harmless120", "harmless121"}},
      {"a bad bot without num: one copy", false, 5, -1, 0, {"drops50"}},
      {"the map just freed this level's bot", true, 12, 7, 0, {}},
      {"no such bot in the castle", true, 99, -1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMapBots map;
    map.Castle(kCastle);
    map.record.good = c.good;
    map.record.botId = c.botId;
    // Only the value 7, the board's own level, holds the bot back; -1 stands for nothing removed.
    map.lastRemoved = c.lastRemoved;
    PuzzleData data;
    auto* level = new Level;
    level->number = 7;
    level->botGoodCount = c.levelGoodCount;
    // The key must be the board's level number for the level's own count to be found.
    data.levels[7] = level;
    BotBoard b(kFour, 1, 4);
    b.board.CheckForGlobalBots(&data);
    std::vector<std::string> names;
    for (const sBot* bot : b.board.mBots) {
      names.push_back(bot->name);
      EXPECT_TRUE(bot->global);
      EXPECT_TRUE(bot->randomPosition);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(b.board.mMapBotOnLevel, !c.names.empty());
    if (!c.names.empty()) {
      EXPECT_EQ(b.board.mMapBotIsGood, c.good);
      EXPECT_EQ(b.board.mMapBotCount, static_cast<int>(c.names.size()));
    }
    // Asked exactly once, also in the cases where no bot comes.
    EXPECT_EQ(map.asked, std::vector<int>{7});
  }
  // Without a castle of the board's number nothing comes.
  FakeMapBots map;
  map.Castle(kCastle);
  // The record names a bot that castle 4 does have, so the board's castle number 3 is the only
  // thing that keeps it away.
  map.record.good = true, map.record.botId = 12;
  BotBoard other(kFour, 1, 3);
  other.board.CheckForGlobalBots(nullptr);
  EXPECT_TRUE(other.board.mBots.empty());
  EXPECT_FALSE(other.board.mMapBotOnLevel);
}

TEST(BoardBots, AKilledFlowerComesBackNearItsCellAfterBoughtMoves) {
  BotBoard b(kFour);
  b.Level("snail", 2, 1, "flower");
  b.board.InitBots();
  ASSERT_NE(b.board.mBotManager2->GetBot("snail"), nullptr);
  const Cell was = b.CellOf("snail");
  // One point is enough to kill this bot, and the manager then no longer finds it by name.
  b.board.mBotManager2->Damage("snail", 1);
  ASSERT_EQ(b.board.mBotManager2->GetBot("snail"), nullptr);
  b.board.BotResurrect();
  const Cell now = b.CellOf("snail");
  ASSERT_NE(now, Cell(-1, -1));
  // One cell either way in x and in y, so the old cell and its diagonal neighbours are allowed
  // too.
  EXPECT_LE(std::abs(now.x - was.x), 1);
  EXPECT_LE(std::abs(now.y - was.y), 1);
  EXPECT_TRUE(b.board.IsBotBflyCreaterOnPuzzle());
}

TEST(BoardBots, AStuckFreezeBotAsksTheBotBesideItToStepAside) {
  // The freeze bot at (0,0) has only bot pieces around it.
  BotBoard b({"bg", "go"});
  TBotManager2& m = *b.board.mBotManager2;
  const char* names[] = {"ice", "a", "b", "c"};
  const char* types[] = {"freeze", "drops", "drops", "drops"};
  const Cell cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // The manager's own AddBot puts each bot on the piece it is given, without InitBots, so the four
  // cells are certain.
  for (int i = 0; i < 4; ++i) {
    m.AddBot(names[i], types[i], 0, 1, 0, false, b.board.GetPiece(cells[i]), COLOR_BLUE, false,
             false, Cell(-1, -1), false, false);
  }
  b.board.CheckForStuckImportantBots();
  // Either direct neighbour may be the one chosen, so the sum is checked: 1 means one of them was
  // asked and not both.
  const int blocked = m.GetBot("a")->mSwapBlocked + m.GetBot("b")->mSwapBlocked;
  EXPECT_EQ(blocked, 1);
  EXPECT_FALSE(m.GetBot("ice")->mSwapBlocked);
  // A freeze bot is never the one asked to step aside.
  m.GetBot("a")->mSwapBlocked = m.GetBot("b")->mSwapBlocked = false;
  // Called directly with a bot's cell, the method must pass over the freeze bot and still mark the
  // drops bot at (1, 1).
  b.board.SetBlockingBotToSwap(Cell(0, 0));
  EXPECT_FALSE(m.GetBot("ice")->mSwapBlocked);
  b.board.SetBlockingBotToSwap(Cell(1, 1));
  EXPECT_TRUE(m.GetBot("c")->mSwapBlocked);
}

}  // namespace
