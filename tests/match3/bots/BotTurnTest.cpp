// The bots' turn after a move on small boards with the real bot managers and
// path search: each kind's step, eat, freeze or release with its sounds and
// animations in order, cells claimed once a turn, the special bots' queue,
// the gate that lets the bots act once a move, the factories, and the side
// bots' attacks landing on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/RecordingServices.h"

namespace {

using Cell = Kivo::TPoint<int>;
const Cell kNone(-1, -1);

// Shows (-1, -1), the target of a bot that takes no step, as "-", and other cells as "x,y".
std::string Text(Cell c) { return c == kNone ? "-" : std::to_string(c.x) + "," + std::to_string(c.y); }

// An empty log gives an empty string, which is how the cases below express a turn without sounds
// or animations.
std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += (all.empty() ? "" : ", ") + l;
  return all;
}

// A piece bot's options as a level gives them.
struct Options {
  // The cases fill these by position, so their order matters: {1} is one butterfly, {0, true} the
  // swap walk, {0, false, true} the queue and {0, false, false, true} the drop sound.
  int butterflies = 0;
  bool swapWalk = false;   // "noattack"
  bool queue = false;      // "teleport"
  bool dropSound = false;  // a good bot
};

// A moves level with 10 moves left whose piece bots ride the pieces of the
// rows; the sounds and the bots' animations go to one log, in order.
struct TurnBoard {
  // The marks go on after the layout because they change pieces that must already stand there;
  // they have the same shape as the rows, with 'd' for a drop and 'v' for a special.
  explicit TurnBoard(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {},
                     long seed = 1)
      : board(1, 0, 0, false) {
    board.Random().Seed(seed);
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    match3test::EnableRefills(board);
    if (!marks.empty()) match3test::Mark(board, marks);
    board.mMode = 1;
    board.mMoves = 10;
    board.mHasBots = true;
    board.mBotManager2 = new TBotManager2();
    for (const char* type : {"harmless", "drops", "butterfly", "freeze", "special", "flower"}) {
      auto* d = new sBotPieceDefinition;
      d->name = type;
      d->file = std::string(type) + ".xml";
      board.mBotManager2->mDefinitions.push_back(d);
    }
    // The path search works on the full grid, so cells beyond a small board have to be blocked by
    // hand. For the single row "bgo" this leaves (0,0), (1,0) and (2,0) open. The size is tested
    // first, so GetField is asked just about cells within the board.
    bool blocked[kBoardCells] = {};
    for (int x = 0; x < kBoardSide; ++x) {
      for (int y = 0; y < kBoardSide; ++y)
        blocked[CellIndex(x, y)] = x >= board.mWidth || y >= board.mHeight || !board.GetField(x, y);
    }
    board.mBotManager2->SetBlockMap(blocked);
    // The observer holds a pointer to this fixture, so the fixture must stay where it was built.
    // `log` is declared before `board` and so outlives it.
    board.mBotAnimObserver = [this](const TBot* bot, const std::string& anim) {
      log.played.push_back(bot->mName + " " + anim);
    };
  }
  ~TurnBoard() { board.mInterface = nullptr; }

  // Each bot gets one life and keeps its piece's own colour, so riding does not alter the layout.
  TBot* Ride(const std::string& name, const char* type, int x, int y, Options o = Options()) {
    TMatch3Piece* p = board.GetPiece(x, y);
    board.mBotManager2->AddBot(name, type, 0, 1, o.butterflies, o.swapWalk, p, p->mColor, o.queue,
                               false, kNone, o.dropSound, false);
    return board.mBotManager2->GetBot(name);
  }
  // The bots' turn after the next move: what it played.
  std::string Turn() {
    // Spending a move is what opens the gate in MoveBots2; without it a second turn would do
    // nothing.
    --board.mMoves;
    return Again();
  }
  // Another call within the same move.
  std::string Again() {
    // Cleared first, so the returned text holds what this one call played.
    log.played.clear();
    board.MoveBots2(false);
    return Join(log.played);
  }
  // The bot must still be alive, as the lookup is used without a null test.
  std::string Step(const std::string& name) { return Text(board.mBotManager2->GetBot(name)->mTarget); }
  TMatch3Piece* At(int x, int y) { return board.GetPiece(x, y); }

  match3test::SoundRecorder log;
  TMatch3Puzzle board;
};

TEST(BotTurn, EachKindTakesItsStepWithItsSoundsAndAnimations) {
  struct Case {
    const char* what;
    std::vector<std::string> rows, marks;
    std::function<void(TurnBoard&)> setUp;
    const char* played;
    // May be null when the sounds already say enough, as in the drop-sound case; the loop tests
    // for that.
    std::function<void(TurnBoard&)> check;
  } cases[] = {
      {"two harmless bots beside one piece: the first takes it, the second has none left",
       {"bgo"}, {},
       [](TurnBoard& t) {
         // The bots act in the order they were added. h1 claims (1,0), the one free neighbour that
         // both have, and h2 is left with no target.
         t.Ride("h1", "harmless", 0, 0);
         t.Ride("h2", "harmless", 2, 0);
       },
       "match3.bot_harmless_move, h1 move",
       [](TurnBoard& t) {
         EXPECT_EQ(t.Step("h1"), "1,0");
         EXPECT_EQ(t.Step("h2"), "-");
         EXPECT_FALSE(t.At(2, 0)->mBotMoving);
       }},
      {"two drop bots beside one drop: the first eats it, the second steps to the other cell",
       {"obg", "gyo"}, {".d.", "..."},
       [](TurnBoard& t) {
         // The board reads its interface through one pointer and holds it through another, so both
         // are set. The panel and its item are made before the active count is raised.
         t.board.mInterface = new Kivo::TMatch3Interface();
         t.board.mOwnInterface.reset(t.board.mInterface);
         t.board.mInterface->AddPanel(Kivo::COND_DROPS, 1, false);
         t.board.mInterface->GetDropPanel()->AddItem(1, 3, {}, 0, Kivo::KivoVector2(), 1, false,
                                                     0, 0);
         // Two active drops, so that eating one leaves 1.
         t.board.mInterface->GetDropPanel()->AddActive(1, 2);
         t.Ride("a", "drops", 0, 0);
         t.Ride("b", "drops", 2, 0);
       },
       "match3.bot_drop_eat, a attack, match3.bot_drop_move, b move",
       [](TurnBoard& t) {
         TMatch3Piece* drop = t.At(1, 0);
         EXPECT_EQ(t.Step("a"), "1,0");
         // From (2,0) the cell (1,0) is already claimed and the right side is off the board, which
         // leaves the one below.
         EXPECT_EQ(t.Step("b"), "2,1");
         EXPECT_EQ(drop->mDropKind, 0);
         EXPECT_FALSE(drop->mIsDrop);
         EXPECT_TRUE(drop->mVanishOnArrival);
         EXPECT_EQ(t.board.mInterface->GetDropPanel()->GetActive(1), 1);
       }},
      {"a butterfly bot beside a skull eats the skull and grows fat", {"bgo", "gob"}, {},
       [](TurnBoard& t) {
         t.At(1, 0)->mHasSkull = true;
         t.Ride("fly", "butterfly", 0, 0);
       },
       "match3.bot_butterfly_eat, fly attack",
       [](TurnBoard& t) {
         EXPECT_FALSE(t.At(1, 0)->mHasSkull);
         // Unlike an eaten drop, the skull's piece stays on the board: it loses the skull and
         // swaps places with the bot.
         EXPECT_FALSE(t.At(1, 0)->mVanishOnArrival);
         EXPECT_TRUE(t.At(1, 0)->mBotSwapping);
         EXPECT_EQ(t.board.mBotManager2->GetBot("fly")->mEaten, 1);
       }},
      {"a butterfly bot beside its target cell whose skull is gone stays", {"bgo", "gob"}, {},
       [](TurnBoard& t) {
         // The skull's piece was destroyed; nothing stands on its cell yet.
         t.At(1, 0)->mHasSkull = true;
         t.At(1, 0)->mDestroyed = true;
         t.Ride("fly", "butterfly", 0, 0);
       },
       "",
       [](TurnBoard& t) { EXPECT_FALSE(t.board.mBotManager2->GetBot("fly")->mPiece->mBotMoving); }},
      {"a butterfly bot without a skull on the board wanders", {"bgo"}, {},
       [](TurnBoard& t) { t.Ride("fly", "butterfly", 0, 0); },
       "match3.bot_butterfly_move, fly move",
       [](TurnBoard& t) { EXPECT_EQ(t.Step("fly"), "1,0"); }},
      {"a boxed-in freeze bot: the neighbour bot yields and the freeze bot steps onto it", {"bgo"},
       {},
       [](TurnBoard& t) {
         // h is added first and could go on to (2,0), but ice in the corner has no neighbour
         // except h's cell. The outcome is that h ends without a step of its own, its piece is
         // swapped back under ice's step, and no move of h is heard.
         t.Ride("h", "harmless", 1, 0);
         t.Ride("ice", "freeze", 0, 0);
       },
       "match3.bot_freeze_move, ice move",
       [](TurnBoard& t) {
         TBot* ice = t.board.mBotManager2->GetBot("ice");
         TBot* h = t.board.mBotManager2->GetBot("h");
         EXPECT_EQ(t.Step("ice"), "1,0");
         EXPECT_EQ(t.Step("h"), "-");
         EXPECT_FALSE(h->mSwapBlocked);
         EXPECT_TRUE(ice->mFrozen);
         EXPECT_TRUE(ice->mPiece->mBotFrozen);
         EXPECT_TRUE(h->mPiece->mBotSwapping);
       }},
      {"a stunned bot only counts its stun down", {"bgo"}, {},
       [](TurnBoard& t) {
         // The stun is set by hand, since a bot with one life would die from a hit. One turn takes
         // the counter from 2 to 1, so the stun still holds.
         TBot* bot = t.Ride("h", "harmless", 0, 0);
         bot->mStunned = true;
         bot->mStunCounter = 2;
       },
       "",
       [](TurnBoard& t) {
         TBot* bot = t.board.mBotManager2->GetBot("h");
         EXPECT_TRUE(bot->mStunned);
         EXPECT_EQ(bot->mStunCounter, 1);
         EXPECT_FALSE(bot->mPiece->mBotMoving);
       }},
      {"a special bot beside a special eats it", {"bgo"}, {".v."},
       [](TurnBoard& t) { t.Ride("s", "special", 0, 0); },
       "match3.bot_special_eat, s attack",
       [](TurnBoard& t) { EXPECT_TRUE(t.At(1, 0)->mVanishOnArrival); }},
      {"a special bot without the swap-walk option eats its way to a special", {"bgoy"}, {"..v."},
       [](TurnBoard& t) { t.Ride("s", "special", 0, 0); },
       "match3.bot_special_move, s move",
       [](TurnBoard& t) {
         // The special stands at (2,0), two cells on. The step goes to the plain piece between,
         // which vanishes on arrival instead of being swapped.
         EXPECT_EQ(t.Step("s"), "1,0");
         EXPECT_TRUE(t.At(1, 0)->mVanishOnArrival);
       }},
      {"with the swap-walk option it swaps with the pieces on its way", {"bgoy"}, {"..v."},
       [](TurnBoard& t) { t.Ride("s", "special", 0, 0, {0, true}); },
       "match3.bot_special_move, s move",
       [](TurnBoard& t) {
         EXPECT_EQ(t.Step("s"), "1,0");
         EXPECT_FALSE(t.At(1, 0)->mVanishOnArrival);
         EXPECT_TRUE(t.At(1, 0)->mBotSwapping);
       }},
      {"with the drop-sound option it sounds like a drop bot", {"bgo"}, {".v."},
       [](TurnBoard& t) { t.Ride("s", "special", 0, 0, {0, false, false, true}); },
       "match3.bot_drop_eat, s attack", nullptr},
      {"a queued special bot eats its special at the end of the turn", {"bgoy"}, {"..v."},
       [](TurnBoard& t) { t.Ride("q", "special", 0, 0, {0, false, true}); },
       "match3.bot_special_move, q move, match3.bot_special_eat",
       [](TurnBoard& t) {
         // A queued bot goes straight to the special's cell, two away, and not to the neighbour
         // (1,0). Its eating sound comes last and has no attack animation of its own.
         EXPECT_EQ(t.Step("q"), "2,0");
         EXPECT_TRUE(t.At(2, 0)->mVanishOnArrival);
         EXPECT_TRUE(t.board.mSpecialQueue.empty());
       }},
      {"a flower bot steps and lets its butterflies go from its new cell", {"bgo"}, {},
       [](TurnBoard& t) { t.Ride("f", "flower", 0, 0, {1}); },
       "f attack, match3.skull_fly, match3.bot_flower_butterfly",
       [](TurnBoard& t) {
         EXPECT_EQ(t.Step("f"), "1,0");
         EXPECT_TRUE(t.board.mButterfliesReleased);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnBoard t(c.rows, c.marks);
    c.setUp(t);
    EXPECT_EQ(t.Turn(), c.played);
    if (c.check) c.check(t);
    // Holds for the silent cases too: a turn in which no bot moves still counts as taken.
    EXPECT_TRUE(t.board.mBotsStepped);
  }
}

// From the middle of a 3 x 3 board the bot has four ways to go and the seed decides, so the test
// looks around the cell it ends on instead of naming one.
TEST(BotTurn, AFreezeBotsStepEndsWithANeighbourFrozenIntoRock) {
  TurnBoard t({"bgo", "gob", "oby"});
  TBot* ice = t.Ride("ice", "freeze", 1, 1);
  match3test::TurnDriver driver(t.board);
  driver.Start();
  ASSERT_EQ(t.Turn(), "match3.bot_freeze_move, ice move");
  // Drops the sounds of the step itself, so the count below covers what happens while the frames
  // run.
  t.log.played.clear();
  // 90 frames of 1/60 second give the step 1.5 seconds to finish.
  driver.Frames(90, 1.0f / 60);
  EXPECT_FALSE(ice->mPiece->mBotMoving);
  EXPECT_EQ(std::count(t.log.played.begin(), t.log.played.end(), "match3.bot_freeze"), 1);
  int rocks = 0;
  const Cell at = ice->mPiece->GetPoint();
  for (const Cell n : {Cell(at.x + 1, at.y), Cell(at.x - 1, at.y), Cell(at.x, at.y + 1),
                       Cell(at.x, at.y - 1)}) {
    // Cells off the board get a null field here, as the bot may end at an edge where some
    // neighbours do not exist.
    const TMatch3Field* field =
        n.x >= 0 && n.y >= 0 && n.x < 3 && n.y < 3 ? t.board.GetField(n) : nullptr;
    if (field && field->mHasRock) {
      ++rocks;
      // A rock cell is closed to the board and holds no piece, so all three have to change
      // together.
      EXPECT_TRUE(t.board.mBlockedMap[CellIndex(n.x, n.y)]);
      EXPECT_EQ(t.board.GetPiece(n), nullptr);
    }
  }
  EXPECT_EQ(rocks, 1);
}

// All three bots stand beside the middle cell (1,1), so they compete for it whichever neighbour
// each one looks at first; the sixteen seeds vary that order.
TEST(BotTurn, NoTwoBotsTakeOneCellWhateverTheNeighboursOrder) {
  for (long seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    TurnBoard t({"bgo", "gob", "oby"}, {}, seed);
    t.Ride("a", "harmless", 0, 1);
    t.Ride("b", "harmless", 2, 1);
    t.Ride("c", "harmless", 1, 0);
    t.Turn();
    std::vector<std::string> taken;
    for (const char* name : {"a", "b", "c"}) {
      const std::string step = t.Step(name);
      // Several bots may be left without a step, and their shared "-" is not a clash.
      if (step == "-") continue;
      EXPECT_EQ(std::count(taken.begin(), taken.end(), step), 0) << step;
      taken.push_back(step);
    }
    // Guards against a hollow pass: if no bot moved at all, the check for doubles would have
    // nothing to compare.
    EXPECT_FALSE(taken.empty());
  }
}

TEST(BotTurn, AQueueLeftOverWhileARivalHeadsForItsSpecialReplacesTheNextTurn) {
  // q waits beside nothing: its special is two cells on; the drop bot's
  // path to the drop runs through that special's cell.
  TurnBoard t({"bgoyw"}, {".dv.."});
  t.Ride("q", "special", 0, 0, {0, false, true});
  t.Ride("d", "drops", 3, 0);
  EXPECT_EQ(t.Turn(), "");
  EXPECT_EQ(t.Step("d"), "2,0");  // heading there, but the cell is q's this turn
  EXPECT_FALSE(t.At(2, 0)->mBotSwapping);
  // The entry outlives the turn, and it is this leftover that turns the next turn into one for the
  // queue.
  ASSERT_EQ(t.board.mSpecialQueue.size(), 1u);

  // The next move: only the queued bot acts, and the queue empties.
  EXPECT_EQ(t.Turn(), "match3.bot_special_move, q move, match3.bot_special_eat");
  EXPECT_TRUE(t.At(2, 0)->mVanishOnArrival);
  EXPECT_FALSE(t.board.mBotManager2->GetBot("d")->mPiece->mBotMoving);
  EXPECT_TRUE(t.board.mSpecialQueue.empty());
}

// The first turn is the same as in the test above and leaves q in the queue. KillBot removes the
// bot but the entry is still there until the next turn, which has to drop it and go on with the
// normal bots instead of spending itself on the queue.
TEST(BotTurn, AQueuedBotThatDiedIsForgotten) {
  TurnBoard t({"bgoyw"}, {".dv.."});
  t.Ride("q", "special", 0, 0, {0, false, true});
  t.Ride("d", "drops", 3, 0);
  t.Turn();
  ASSERT_EQ(t.board.mSpecialQueue.size(), 1u);
  t.board.mBotManager2->KillBot("q");
  // The drop bot takes its normal turn again, toward the drop.
  EXPECT_EQ(t.Turn(), "match3.bot_drop_move, d move");
  EXPECT_TRUE(t.board.mSpecialQueue.empty());
}

TEST(BotTurn, TheGateLetsTheBotsActOncePerMoveAndNotOnceTheLevelIsWon) {
  struct Case {
    const char* what;
    std::function<void(TMatch3Puzzle&)> set;
  } cases[] = {
      {"won", [](TMatch3Puzzle& b) { b.mWon = true; }},
      {"in the win animation", [](TMatch3Puzzle& b) { b.mWinAnim = true; }},
      {"in the pre-win", [](TMatch3Puzzle& b) { b.bPreWin = true; }},
      {"waiting for the pre-win", [](TMatch3Puzzle& b) { b.mWinReached = true; }},
      {"no piece bots on the level", [](TMatch3Puzzle& b) { b.mHasBots = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnBoard t({"bgo"});
    t.Ride("h", "harmless", 0, 0);
    c.set(t.board);
    // Turn spends a move, so the count would let the bots act; what holds them back is the one
    // flag the case has set.
    EXPECT_EQ(t.Turn(), "");
    EXPECT_FALSE(t.board.mBotsStepped);
  }
  TurnBoard t({"bgo"});
  t.Ride("h", "harmless", 0, 0);
  EXPECT_NE(t.Turn(), "");
  // Reset by hand: if the second call did any work the flag would be true again.
  t.board.mBotsStepped = false;
  EXPECT_EQ(t.Again(), "") << "a second call in the same move";
  EXPECT_FALSE(t.board.mBotsStepped);
  // Booster moves count with the moves: spending one is a new move.
  --t.board.mBoosterMoves;
  // One booster move less and one move more cancel out, so the gate meets a total it has already
  // acted on.
  ++t.board.mMoves;
  EXPECT_EQ(t.Again(), "") << "the same total of moves";
}

// A factory level whose one factory at (1,0) is due at once.
struct FactoryBoard : TurnBoard {
  // A countdown of 1 and no living bot named "crab" make the factory due on the first turn. A
  // colour index of -1 leaves the colour to be drawn from the enabled ones.
  explicit FactoryBoard(const std::vector<std::string>& rows, int colourIndex = 0)
      : TurnBoard(rows) {
    board.mBotFactoryMode = true;
    board.mBotManager2->InitFactory("crab", "drops", Cell(1, 0), colourIndex, 1, 0, false, 1, false,
                                    false, false, false, false);
  }
};

TEST(BotTurn, FactoriesSpawnOnATimerLevelOrWhileMovesAreLeft) {
  struct Case {
    const char* what;
    // The count before Turn spends one: 4 leaves 3 and the factory spawns, 1 leaves 0 and it does
    // not. The timer level also goes from 1 to 0 and spawns all the same.
    int mode, movesBefore;
    bool spawns;
  } cases[] = {{"a moves level with moves left", 1, 4, true},
               {"a moves level with no move left", 1, 1, false},
               {"a timer level", 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture logs;
    FactoryBoard f({"bgo", "gob"});
    f.board.mMode = c.mode;
    f.board.mMoves = c.movesBefore;
    f.Turn();
    TBot* crab = f.board.mBotManager2->GetBot("crab");
    EXPECT_EQ(crab != nullptr, c.spawns);
    EXPECT_EQ(f.board.mFactoryBotsSpawned, c.spawns);
    EXPECT_EQ(logs.contains("list.sieze() == 1"), c.spawns);
    if (crab) {
      EXPECT_EQ(Text(crab->mPiece->GetPoint()), "1,0");
      // The piece in the factory's cell takes the factory's colour, index 0, and the colour map
      // has to follow it.
      EXPECT_EQ(f.board.mColorMap[CellIndex(1, 0)], f.board.GetPieceColor2(L"0"));
    }
  }
}

TEST(BotTurn, AFactoryBotsPieceThatLinesUpIsDestroyedAtOnce) {
  // The bot turns the green between two blues blue.
  FactoryBoard f({"bgb", "gob"}, 0);
  // The test rests on colour index 0 being the colour of the letter 'b'; with another colour the
  // row would not become three alike.
  ASSERT_EQ(f.board.GetPieceColor2(L"0"), f.At(0, 0)->mColor);
  TMatch3Piece* left = f.At(0, 0);
  TMatch3Piece* right = f.At(2, 0);
  f.Turn();
  EXPECT_TRUE(f.board.mFactoryBotsSpawned);
  // How far the destruction has come by the end of the turn does not matter, so being marked,
  // dying or destroyed all count.
  EXPECT_TRUE(left->mMarked || left->mDying || left->mDestroyed);
  EXPECT_TRUE(right->mMarked || right->mDying || right->mDestroyed);
}

TEST(BotTurn, AFactoryWithNoColourEnabledTakesTheFirstPieceTypeAndSaysSo) {
  testsupport::LogCapture logs;
  FactoryBoard f({"bgo", "gob"}, -1);
  // Done after the fixture is built and before the turn, so the factory finds no colour to draw
  // from and has to fall back on the first piece type.
  std::fill(std::begin(f.board.mTypeEnabled), std::end(f.board.mTypeEnabled), false);
  f.Turn();
  EXPECT_TRUE(logs.contains("no colour enabled"));
  TBot* crab = f.board.mBotManager2->GetBot("crab");
  ASSERT_NE(crab, nullptr);
  EXPECT_EQ(crab->mPiece->mColor, f.board.mPieceTypes.front().color);
}

TEST(BotTurn, ARandomFactoryColourIsOneOfTheEnabledOnes) {
  for (long seed = 1; seed <= 12; ++seed) {
    FactoryBoard f({"bgo", "gob"}, -1);
    // The fixture has already seeded the board with 1, so without this the twelve rounds would all
    // draw the same colour.
    f.board.Random().Seed(seed);
    std::fill(std::begin(f.board.mTypeEnabled), std::end(f.board.mTypeEnabled), false);
    f.board.mTypeEnabled[1] = f.board.mTypeEnabled[4] = true;
    const int index = f.board.FactoryColourIndex();
    EXPECT_TRUE(index == 1 || index == 4) << index;
  }
}

// A board with side bots of each action standing above it.
struct SideBoard {
  // Each definition is named after its action, so a bot can be added with one word serving as its
  // name, its type and its action.
  SideBoard() : board(1, 0, 0, false) {
    board.Random().Seed(3);
    match3test::LayOut(board, {"bgoy", "gory", "oryb", "rybg"}, match3test::GemsAtlas());
    board.mFxManager = &fx;
    board.mBotManager = new TBotManager();
    board.mBotManager->Init(Cell(64, 64), nullptr);
    board.mHasSideBots = true;
    for (const char* action : {"boost", "chain", "freeze"}) {
      auto* d = new sSideBotDefinition;
      d->name = action;
      d->file = "anim/helper.xml";
      board.mBotManager->mDefinitions.push_back(d);
    }
  }
  // The recorder is a member of this fixture, so the board lets go of it before it is destroyed.
  ~SideBoard() { board.mFxManager = nullptr; }
  // A bot whose attack on the cell has just ended.
  TMatch3Bot* Attacked(const char* action, Cell target) {
    board.AddBot(action, target.x, -1, action, 2, 1, 0, 0, false, false, 0, false, 0, false, false,
                 false, kNone, false, false);
    TMatch3Bot* bot = board.mBotManager->GetBot(action);
    bot->mActive = bot->mActionPending = true;
    bot->mTarget = target;
    return bot;
  }
  match3test::RecordingFx fx;
  match3test::SoundRecorder sounds;
  TMatch3Puzzle board;
};

TEST(BotTurn, SideBotsAttacksLandWithTheirParticleAndSound) {
  struct Case {
    const char* what;
    const char* action;
    std::function<void(SideBoard&)> setUp;
    const char* sound;  // "" for none
    std::function<void(SideBoard&)> check;
  } cases[] = {
      {"boost: a special becomes plain", "boost",
       [](SideBoard& s) { s.board.GetPiece(3, 3)->mSpecial = SPECIAL_BOMB; },
       "match3.bot_attack",
       [](SideBoard& s) {
         EXPECT_EQ(s.board.GetPiece(3, 3)->mSpecial, SPECIAL_NONE);
         EXPECT_NE(s.board.GetPiece(3, 3)->mParticle, nullptr);
       }},
      {"chain: the target piece is chained and its cell blocked", "chain", nullptr,
       "match3.bot_chain",
       [](SideBoard& s) {
         TMatch3Piece* p = s.board.GetPiece(2, 0);
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(p->mChained);
         EXPECT_NE(p->mParticle, nullptr);
         EXPECT_TRUE(s.board.mBlockedMap[CellIndex(2, 0)]);
       }},
      {"freeze: the piece goes and its cell turns to rock", "freeze", nullptr,
       "match3.bot_freeze",
       [](SideBoard& s) {
         EXPECT_EQ(s.board.GetPiece(2, 0), nullptr);
         EXPECT_TRUE(s.board.GetField(2, 0)->mHasRock);
         EXPECT_EQ(s.board.mColorMap[CellIndex(2, 0)], COLOR_NONE);
         EXPECT_TRUE(s.board.mBlockedMap[CellIndex(2, 0)]);
         ASSERT_EQ(s.fx.calls.size(), 1u);
         // Compares just the beginning of the record, since the call's other values follow the
         // particle's name.
         EXPECT_EQ(s.fx.calls[0].rfind("particle images/commons/particles/create_special.pyro", 0),
                   0u);
       }},
      {"freeze on a cell without a field does nothing", "freeze",
       [](SideBoard& s) {
         delete s.board.mFields[CellIndex(2, 0)];
         // The slot must be emptied along with the delete, or the board would go on using a field
         // that is gone.
         s.board.mFields[CellIndex(2, 0)] = nullptr;
       },
       "",
       [](SideBoard& s) {
         EXPECT_NE(s.board.GetPiece(2, 0), nullptr);
         EXPECT_FALSE(s.board.mBlockedMap[CellIndex(2, 0)]);
         EXPECT_TRUE(s.fx.calls.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SideBoard s;
    if (c.setUp) c.setUp(s);
    TMatch3Bot* bot = s.Attacked(c.action, Cell(2, 0));
    // These two are set against the expected outcome, so the checks at the end prove that
    // ApplyBotActions clears the touched mark and opens the input again.
    s.board.GetPiece(2, 0)->mBotTouched = true;
    s.board.mInputReady = false;
    // Adding the bot may have played sounds of its own; the attack's sound is to be judged alone.
    s.sounds.played.clear();
    s.board.ApplyBotActions();
    const std::vector<std::string> expected =
        *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
    std::vector<std::string> heard;
    for (const std::string& name : s.sounds.played) {
      if (name.rfind("match3.bot_", 0) == 0) heard.push_back(name);
    }
    EXPECT_EQ(heard, expected);
    c.check(s);
    // The action is used up even where it changed nothing, as in the case without a field, so it
    // does not land again on a later call.
    EXPECT_FALSE(bot->mActionPending);
    for (const TMatch3Piece* p : s.board.mPieces) EXPECT_FALSE(p && p->mBotTouched);
    EXPECT_TRUE(s.board.mInputReady);
  }
}

TEST(BotTurn, AfterASettledMoveTheSideBotsWalkAttackAndTheirAttackLands) {
  SideBoard s;
  s.board.mMode = 1;
  s.board.mMoves = 5;
  s.board.AddBot("binder", 1, -1, "chain", 2, 1, 0, 0, true, false, 0, false, 0, false, false,
                 false, kNone, false, false);
  match3test::TurnDriver driver(s.board);
  driver.Start();
  // Closed input with a check requested stands for a board that has just settled after a move,
  // from which the frames lead on to the side bots.
  s.board.mInputReady = false;
  s.board.mCheckRequested = true;
  driver.Frames(2, 1.0f / 60);
  EXPECT_TRUE(s.board.mBotsActing);
  // Read while the bots are still acting, and kept, so the checks after the attack do not depend
  // on what the bot's target is by then.
  const Cell target = s.board.mBotManager->GetBot("binder")->mTarget;
  // 200 frames of 1/60 second, about 3.3 seconds, have to cover the walk and the attack together.
  driver.Frames(200, 1.0f / 60);
  EXPECT_FALSE(s.board.mBotsActing);
  EXPECT_TRUE(s.board.mInputReady);
  std::vector<std::string> bots;
  for (const std::string& name : s.sounds.played) {
    if (name.rfind("match3.bot_", 0) == 0) bots.push_back(name);
  }
  EXPECT_EQ(bots, (std::vector<std::string>{"match3.bot_move", "match3.bot_chain"}));
  ASSERT_NE(s.board.GetPiece(target), nullptr);
  EXPECT_TRUE(s.board.GetPiece(target)->mChained);
  EXPECT_TRUE(s.board.mBlockedMap[CellIndex(target.x, target.y)]);
}

// The pending action is still taken off the bot and the input opens again, so a disabled bot does
// not hold up the turn; just the chain on the target piece is left out.
TEST(BotTurn, ADisabledSideBotsAttackLandsNowhere) {
  SideBoard s;
  TMatch3Bot* bot = s.Attacked("chain", Cell(2, 0));
  bot->mNoAttack = true;
  s.board.ApplyBotActions();
  EXPECT_FALSE(bot->mActionPending);
  EXPECT_FALSE(s.board.GetPiece(2, 0)->mChained);
  EXPECT_TRUE(s.board.mInputReady);
}

}  // namespace
