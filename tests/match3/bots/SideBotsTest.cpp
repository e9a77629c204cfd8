// The bots beside the board: the board's turn picks their targets, a bot
// walks on every speed-th turn, then attacks and goes back to idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Cell = Kivo::TPoint<int>;

// A 4 x 4 board with a bot manager and no bots yet: a test adds them with Add and plays turns with
// Turn. The fixed seed makes the board's random choices repeat from run to run. Each definition is
// named after an action, so "boost", "chain" and "freeze" are the actions a test can give a bot.
struct SideBoard {
  SideBoard() : board(1, 0, 0, false) {
    board.Random().Seed(3);
    match3test::LayOut(board, {"bgoy", "gory", "oryb", "rybg"}, match3test::GemsAtlas());
    board.mBotManager = new TBotManager();
    board.mBotManager->Init(Cell(64, 64), nullptr);
    for (const char* action : {"boost", "chain", "freeze"}) {
      auto* d = new sSideBotDefinition;
      d->name = action;
      d->file = "anim/helper.xml";
      board.mBotManager->mDefinitions.push_back(d);
    }
  }
  // The bot is fetched back by name, so two bots on one board need different names. Single letters
  // suit Turn, which strings the names together: "bc" means that b and c both set off.
  TMatch3Bot* Add(const char* name, const char* action, Cell cell, int speed = 1,
                  bool fastStart = false) {
    board.AddBot(name, cell.x, cell.y, action, 2, speed, 0, 0, fastStart, false, 0, false, 0,
                 false, false, false, Cell(-1, -1), false, false);
    return board.mBotManager->GetBot(name);
  }
  // One turn; the bots that started a walk.
  std::string Turn(bool first = false) {
    // A walk counts only if mWalking goes from false to true inside MoveBots. The names come in
    // the order of mBots, and the index loop relies on MoveBots keeping that list's length and
    // order.
    std::vector<bool> before;
    for (TMatch3Bot* bot : board.mBotManager->mBots) before.push_back(bot->mWalking);
    // Cleared so that a test can tell whether this very call marked the turn as done.
    board.mBotsMoved = false;
    board.MoveBots(first);
    std::string walked;
    for (size_t i = 0; i < before.size(); ++i) {
      TMatch3Bot* bot = board.mBotManager->mBots[i];
      if (bot->mWalking && !before[i]) walked += bot->mName;
      // Left set, it would already be true before the next turn, and the bot's next walk would go
      // unreported.
      bot->mWalking = false;  // the walk is not played out here
    }
    return walked;
  }
  TMatch3Puzzle board;
};

// At speed 3 the bot walks on turn 3 and would next walk on turn 6, past the five played. A fast
// start at speed 3 gives turns 1 and 4, at speed 2 turns 1, 3 and 5.
TEST(SideBots, ABotWalksOnEverySpeedthTurnAndAFastStartWalksAtOnce) {
  struct Case {
    const char* what;
    int speed;
    bool fastStart;
    bool firstPass;
    const char* turns;  // which of five turns the bot walks on
  } cases[] = {
      {"speed 3: the third turn after the last walk", 3, false, false, "..w.."},
      {"speed 1: every turn", 1, false, false, "wwwww"},
      {"fast start: the first turn, then by the speed", 3, true, false, "w..w."},
      {"the level's first pass waits for bots without a fast start", 1, false, true, "....."},
      {"the level's first pass moves a fast starter", 2, true, true, "w.w.w"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SideBoard s;
    s.Add("c", "chain", Cell(2, -1), c.speed, c.fastStart);
    std::string turns;
    for (int t = 0; t < 5; ++t) turns += s.Turn(c.firstPass && t == 0 ? true : false).empty() ? '.' : 'w';
    // For this row only the first character is compared, so its other four dots are no
    // expectation.
    if (c.firstPass && !c.fastStart) {
      // Only the first pass is the level's; later ones move it as usual.
      EXPECT_EQ(turns[0], '.');
    } else {
      EXPECT_EQ(turns, c.turns);
    }
  }
}

TEST(SideBots, TheTurnsTargetsAreNeverShared) {
  struct Case {
    const char* what;
    bool special;
    bool fieldUnderTarget;
    const char* first;
    const char* second;
    const char* walked;
  } cases[] = {
      // The chain bot at (2,-1) sees only (2,0), the boost bot's own cell.
      {"boost without specials blocks its own cell", false, true, "boost", "chain", ""},
      {"boost with a special walks to it and frees its cell", true, true, "boost", "chain",
       "bc"},
      {"two chain bots, one neighbour: the first takes it", false, true, "chain", "chain", "b"},
      {"a freeze target without a cell object does not count", false, false, "freeze", "freeze",
       ""},
      {"a freeze target with its cell", false, true, "freeze", "chain", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SideBoard s;
    if (c.special) s.board.GetPiece(0, 3)->mSpecial = SPECIAL_BOMB;
    if (!c.fieldUnderTarget) {
      // The slot must be nulled as well, or mFields would keep a dangling pointer.
      delete s.board.mFields[CellIndex(2, 0)];
      s.board.mFields[CellIndex(2, 0)] = nullptr;
    }
    const bool firstOnBoard = std::string(c.first) == "boost";
    s.Add("b", c.first, firstOnBoard ? Cell(2, 0) : Cell(2, -1));
    s.Add("c", c.second, Cell(2, -1));
    match3test::SoundRecorder sounds;
    // Starts as true so that the check below can see a walk close the input, and a turn without a
    // walk leave it open.
    s.board.mInputReady = true;
    EXPECT_EQ(s.Turn(), c.walked);
    // Holds for the rows where nobody walks too: the flag says the turn was handled, not that a
    // bot moved.
    EXPECT_TRUE(s.board.mBotsMoved);
    const bool moved = *c.walked != 0;
    EXPECT_EQ(s.board.mInputReady, !moved);
    // One sound for the turn, even when two bots walk as in the "bc" row.
    EXPECT_EQ(sounds.played, moved ? std::vector<std::string>{"match3.bot_move"}
                                   : std::vector<std::string>{});
    if (std::string(c.walked) == "bc") {
      EXPECT_EQ(s.board.mBotManager->GetBot("b")->mTarget, Cell(0, 3));
      EXPECT_EQ(s.board.mBotManager->GetBot("c")->mTarget, Cell(2, 0));
    }
  }
}

// At speed 1 the bot would walk on its first turn, so the empty result comes from the flag. A new
// board each round keeps the flags apart. Unlike a turn without targets, a refused turn leaves
// mBotsMoved false.
TEST(SideBots, NoTurnAfterTheEndOrDuringAShuffle) {
  for (int flag = 0; flag < 4; ++flag) {
    SCOPED_TRACE(flag);
    SideBoard s;
    s.Add("c", "chain", Cell(2, -1));
    bool* flags[] = {&s.board.bPreWin, &s.board.mWon, &s.board.mLost, &s.board.mShuffling};
    *flags[flag] = true;
    EXPECT_EQ(s.Turn(), "");
    EXPECT_FALSE(s.board.mBotsMoved);
  }
}

TEST(SideBots, AWalkTakesASecondThenTheAttackAnotherBeforeIdle) {
  SideBoard s;
  TMatch3Bot* bot = s.Add("c", "chain", Cell(2, -1));
  EXPECT_FALSE(s.board.mBotManager->IsBusy());
  // MoveBots is called directly because Turn would clear mWalking and cut the walk short.
  s.board.MoveBots(false);
  ASSERT_TRUE(bot->mWalking);
  EXPECT_TRUE(bot->mActionPending);
  EXPECT_TRUE(s.board.mBotManager->IsBusy());
  int frames = 0;
  while (s.board.mBotManager->Update(1 / 60.0f) && frames < 200) ++frames;
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_EQ(bot->mCell, Cell(2, 0));
  // Column 2 times the 64-pixel cell given to Init is 128; row 0 gives 0.
  EXPECT_FLOAT_EQ(bot->mX, 128);
  EXPECT_FLOAT_EQ(bot->mY, 0);
  EXPECT_TRUE(bot->mAttacking);
  // Update returned false when the walk ended, although the attack had just begun, so a second
  // loop is needed to play the attack. The limit of 200 frames keeps a bot that never finishes
  // from hanging the test.
  frames = 0;
  while (s.board.mBotManager->Update(1 / 60.0f) && frames < 200) ++frames;
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_FALSE(s.board.mBotManager->IsBusy());
  EXPECT_EQ(s.board.mBotManager->GetBotNum(), 1);
}

// Two bots with two lives start at 4, and a tenth of that is 0.4. A total of 1 therefore passes
// only by the rule for exactly one, and a total of 0 by the tenth.
TEST(SideBots, AlmostDoneAtATenthOfTheStartingLivesOrAtOne) {
  SideBoard s;
  TMatch3Bot* a = s.Add("a", "chain", Cell(-1, 0));  // two lives each
  TMatch3Bot* b = s.Add("b", "boost", Cell(-1, 1));
  EXPECT_FALSE(s.board.mBotManager->GetAlmost());
  a->mLives = 0;
  b->mLives = 1;
  EXPECT_TRUE(s.board.mBotManager->GetAlmost());  // exactly one
  b->mLives = 0;
  EXPECT_TRUE(s.board.mBotManager->GetAlmost());  // 0 of 4
  // Back at 4 lives the answer is false again, so it follows the current lives and does not stick
  // once it was true.
  a->mLives = b->mLives = 2;
  EXPECT_FALSE(s.board.mBotManager->GetAlmost());
}

}  // namespace
