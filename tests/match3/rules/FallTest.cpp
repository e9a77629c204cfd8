// Fall steps run through the board's frame update on ASCII boards: pieces
// drop, pull the ones above after them, ride teleports and call refills
// until every column settles.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

struct Teleport {
  int fromX, fromY, toX, toY;
};

// Spawn cells on the top row, all six colours enabled for refills.
struct Board {
  Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks,
        const std::vector<Teleport>& teleports)
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    // A new board takes the clock's seed; refills here must not depend on it.
    board.Random().Seed(7);
    if (!marks.empty()) match3test::Mark(board, marks);
    match3test::EnableRefills(board);
    for (const Teleport& t : teleports) {
      match3test::AddTeleport(board, t.fromX, t.fromY, t.toX, t.toY);
    }
    board.BuildFallLines();
  }
  // Runs frames until nothing falls and no refill waits (at most limit).
  bool Settle(match3test::TurnDriver& driver, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      driver.Frame(0.02f);
      bool pending = false;
      for (int x = 0; x < board.mWidth; ++x) pending |= board.mRefillPending[x];
      if (board.mFallingCount == 0 && !pending) return true;
    }
    return false;
  }
  // '*' a live piece, '.' a free cell, '#' a hole; '?' where map and pieces
  // disagree.
  std::vector<std::string> Occupancy() const {
    std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, ' '));
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) {
        const TMatch3Piece* p = board.GetPiece(x, y);
        const bool live = p && !p->mDestroyed;
        const bool free = board.IsFreeArray(x, y);
        if (board.mFallStopMap[CellIndex(x, y)]) rows[y][x] = live ? '?' : '#';
        else rows[y][x] = live && !free ? '*' : !live && free ? '.' : '?';
      }
    }
    return rows;
  }
  int Live() const {
    int n = 0;
    for (const TMatch3Piece* p : board.mPieces) n += p && !p->mDestroyed && p->mY >= 0;
    return n;
  }
  TMatch3Puzzle board;
};

struct FallCase {
  const char* name;
  std::vector<std::string> rows, marks;
  std::vector<Teleport> teleports;
  Kivo::TPoint<int> start;  // the piece that is sent falling
  bool started;             // Fall answers a started step
  std::vector<std::string> settled;
  int created;              // pieces the board made or revived
};

TEST(FallTest, StepsSettleEveryColumn) {
  const std::vector<FallCase> cases = {
      {"straight column refills the spawn twice", {"b", ".", "."}, {}, {}, {0, 0}, true,
       {"*", "*", "*"}, 2},
      {"piece above follows, one refill per emptied spawn", {"b", "g", ".", "."}, {}, {},
       {0, 1}, true, {"*", "*", "*", "*"}, 2},
      {"a hole without a teleport keeps the piece", {"b", "#", "."}, {}, {}, {0, 0}, false,
       {"*", "#", "."}, 0},
      {"an occupied teleport exit keeps the piece", {"b", "g", "#", "#", "y"}, {}, {{0, 1, 0, 4}},
       {0, 1}, false, {"*", "*", "#", "#", "*"}, 0},
      {"a reserved piece never falls", {"b", "."}, {"R", "."}, {}, {0, 0}, false, {"*", "."}, 0},
      {"slides around a hole into the next column", {"bg", "#.", ".."}, {}, {}, {1, 0}, true,
       {"**", "#*", "**"}, -1},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(c.rows, c.marks, c.teleports);
    match3test::TurnDriver driver(b.board);
    const size_t before = b.board.mPieces.size();
    EXPECT_EQ(b.board.Fall(b.board.GetPiece(c.start), FALL_NONE, 0), c.started);
    ASSERT_TRUE(b.Settle(driver));
    EXPECT_EQ(b.Occupancy(), c.settled);
    if (c.created >= 0) {
      EXPECT_EQ(static_cast<int>(b.board.mPieces.size() - before), c.created);
    }
    for (const TMatch3Piece* p : b.board.mPieces) {
      if (p->mDestroyed || p->mY < 0) continue;
      EXPECT_EQ(b.board.mColorMap[CellIndex(p->mX, p->mY)], p->mColor) << p->mX << "," << p->mY;
    }
  }
}

TEST(FallTest, OneRefillRequestPerEmptying) {
  Board b({"bo", "g.", ".."}, {}, {});
  TMatch3Piece* top = b.board.GetPiece(1, 0);
  ASSERT_TRUE(b.board.Fall(top, FALL_NONE, 0));
  // Asked again while the step runs, the piece keeps its one step.
  EXPECT_TRUE(b.board.Fall(top, FALL_NONE, 0));
  EXPECT_EQ(b.board.mRefillRequests[1], 1);
  EXPECT_EQ(b.board.mRefillRequests[0], 0);
  EXPECT_EQ(b.board.mFallingCount, 1);
  match3test::TurnDriver driver(b.board);
  ASSERT_TRUE(b.Settle(driver));
  // The spawn emptied twice: the gem's fall and the first refill passing on
  // down; the second refill stays.
  EXPECT_EQ(b.board.mRefillRequests[1], 2);
  EXPECT_EQ(b.board.mRefillRequests[0], 0);
  EXPECT_EQ(b.Occupancy(), (std::vector<std::string>{"**", "**", ".*"}));
}

struct FinishedCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Kivo::TPoint<int>> finished;
  int falls;  // steps started at once
  int refills;
};

TEST(FallTest, FinishedDestructionsPullPiecesIn) {
  const std::vector<FinishedCase> cases = {
      {"a bottom gem: the column above follows", {"b", "g", "y"}, {{0, 2}}, 2, 1},
      {"the spawn gem: a refill only", {"b", "g"}, {{0, 0}}, 0, 1},
      {"two gems under the spawn gem: it and one refill pass on", {"b", "g", "y"}, {{0, 1}, {0, 2}}, 1, 2},
  };
  for (const FinishedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(c.rows, {}, {});
    for (const Kivo::TPoint<int>& at : c.finished) {
      TMatch3Piece* p = b.board.GetPiece(at);
      p->mDestroyed = true;
      b.board.mDestroyPendingMap[CellIndex(at.x, at.y)] = true;
      b.board.mFinishedList.push_back(p);
      ++b.board.mDestroyingCount;
    }
    EXPECT_EQ(b.board.DestroyPiecesCheck(), c.falls);
    EXPECT_TRUE(b.board.mFinishedList.empty());
    EXPECT_EQ(b.board.mDestroyingCount, 0);
    for (const Kivo::TPoint<int>& at : c.finished) {
      EXPECT_FALSE(b.board.mDestroyPendingMap[CellIndex(at.x, at.y)]);
    }
    match3test::TurnDriver driver(b.board);
    ASSERT_TRUE(b.Settle(driver));
    EXPECT_EQ(b.Live(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(b.Occupancy(), std::vector<std::string>(c.rows.size(), "*"));
    EXPECT_EQ(b.board.mRefillRequests[0], c.refills);
    // Refills revive the finished pieces instead of making new ones.
    EXPECT_EQ(b.board.mPieces.size(), c.rows.size());
  }
}

// Beside a rock, (0, 2) lies on its source's straight line and (1, 2) is
// fed from the sides. Freed in either order, the straight line goes first:
// the gem above drops into (0, 2), so the right neighbour slides into
// (1, 2) and its column asks for a refill.
TEST(FallTest, FinishedCellsOnSourceLinesAreFreedFirst) {
  const std::vector<std::vector<Kivo::TPoint<int>>> orders = {{{1, 2}, {0, 2}},
                                                                {{0, 2}, {1, 2}}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0].x);
    Board b({"bgo", "y#r", "owg", "bgo"}, {}, {});
    const eColor yellow = b.board.GetPiece(0, 1)->mColor, red = b.board.GetPiece(2, 1)->mColor;
    for (const Kivo::TPoint<int>& at : order) {
      TMatch3Piece* p = b.board.GetPiece(at);
      p->mDestroyed = true;
      p->mDestroyOrder = b.board.mOnFallLine[CellIndex(at.x, at.y)];
      b.board.mDestroyPendingMap[CellIndex(at.x, at.y)] = true;
      b.board.mFinishedList.push_back(p);
      ++b.board.mDestroyingCount;
    }
    ASSERT_LT(b.board.mOnFallLine[CellIndex(0, 2)], b.board.mOnFallLine[CellIndex(1, 2)]);
    b.board.DestroyPiecesCheck();
    ASSERT_NE(b.board.GetPiece(0, 2), nullptr);
    ASSERT_NE(b.board.GetPiece(1, 2), nullptr);
    EXPECT_EQ(b.board.GetPiece(0, 2)->mColor, yellow);
    EXPECT_EQ(b.board.GetPiece(1, 2)->mColor, red);
    EXPECT_EQ(b.board.mRefillRequests[2], 1);
    match3test::TurnDriver driver(b.board);
    ASSERT_TRUE(b.Settle(driver));
    EXPECT_EQ(b.Occupancy(), (std::vector<std::string>{"***", "*#*", "***", "***"}));
  }
}

struct ChainCase {
  std::vector<std::string> rows;
  int steps;     // cells the top gem falls
  int maxFrames; // frames to its last step's end, at 0.02 s
};

// A fall over several cells is one motion: each step carries the speed on,
// no landing bounce comes between steps, and the gem arrives sooner than
// it would by starting each cell from rest (about 9 frames a cell).
TEST(FallTest, StepsOfOneFallKeepTheirSpeed) {
  const std::vector<ChainCase> cases = {
      {{"b", "."}, 1, 9},
      {{"b", ".", "."}, 2, 14},
      {{"b", ".", ".", "."}, 3, 17},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.steps);
    Board b(c.rows, {}, {});
    b.board.mSpawnMap[CellIndex(0, 0)] = false;  // no refill joins in
    match3test::TurnDriver driver(b.board);
    TMatch3Piece* gem = b.board.GetPiece(0, 0);
    ASSERT_TRUE(b.board.Fall(gem, FALL_NONE, 0));
    ASSERT_TRUE(b.Settle(driver));
    driver.Frames(3, 0.02f);  // into the landing bounce
    EXPECT_EQ(gem->mY, c.steps);
    const std::vector<int>& codes = driver.Codes(gem);
    int ends = 0, lastEnd = -1, firstBounce = -1;
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
      if (codes[i] == kPieceFallStepEnd) ++ends, lastEnd = i;
      if (codes[i] == kPieceBouncing && firstBounce < 0) firstBounce = i;
    }
    EXPECT_EQ(ends, c.steps);
    EXPECT_LE(lastEnd + 1, c.maxFrames);
    EXPECT_EQ(firstBounce, lastEnd + 1);
  }
}

TEST(FallTest, DirStayMarksTheCellAndMovesNothing) {
  Board b({"b", "."}, {}, {});
  TMatch3Piece* p = b.board.GetPiece(0, 0);
  b.board.SetFreeArray(0, 0, true);
  EXPECT_FALSE(b.board.Fall(p, FALL_STAY, 0));
  EXPECT_FALSE(b.board.IsFreeArray(0, 0));
  EXPECT_EQ(p->mY, 0);
  EXPECT_FALSE(p->mFalling);
}

// Holes at rows 2 and 3 with a teleport (0, 1) -> (0, 4); the board's
// origin off the screen's corner, so the animation points show it.
struct TeleportBoard : Board {
  TeleportBoard(const std::string& mark)
      : Board({"b", "g", "#", "#", "."}, {".", mark, ".", ".", "."}, {{0, 1, 0, 4}}) {
    board.mOriginX = 10;
    board.mOriginY = 20;
    board.mFallEffects = &effects;
    board.mRefillDrops = &drops;
  }
  match3test::FallEffectsRecorder effects;
  match3test::DropPanelFake drops;
};

struct TeleportCase {
  const char* name;
  std::string mark;
  int dropKind;  // made a drop of this kind before it rides
  bool samePiece;
};

TEST(FallTest, TeleportRideKeepsTheBotAndRecyclesAPlainPiece) {
  const std::vector<TeleportCase> cases = {
      {"a bot passes as itself", "6", 0, true},
      {"a plain gem", ".", 0, false},
      {"a diamond", "D", 0, false},
      {"a drop keeps its level", ".", 3, false},
  };
  for (const TeleportCase& c : cases) {
    SCOPED_TRACE(c.name);
    TeleportBoard b(c.mark);
    match3test::TurnDriver driver(b.board);
    TMatch3Piece* rider = b.board.GetPiece(0, 1);
    if (c.dropKind) b.board.CreateDrop(rider, c.dropKind, true);
    const std::wstring type = rider->mType;
    const eColor colour = rider->mColor;
    const bool bot = rider->mHasBot, diamond = rider->mIsDiamond, drop = rider->mIsDrop;
    ASSERT_TRUE(b.board.Fall(rider, FALL_NONE, 0));
    ASSERT_TRUE(b.Settle(driver));
    EXPECT_EQ(b.Occupancy(), (std::vector<std::string>{"*", "*", "#", "#", "*"}));
    TMatch3Piece* out = b.board.GetPiece(0, 4);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out == rider, c.samePiece);
    if (!c.samePiece) {
      EXPECT_TRUE(rider->mDestroyed);
    }
    EXPECT_EQ(out->mType, type);
    EXPECT_EQ(out->mColor, colour);
    EXPECT_EQ(out->mHasBot, bot);
    EXPECT_EQ(out->mIsDiamond, diamond);
    EXPECT_EQ(out->mIsDrop, drop);
    EXPECT_EQ(out->mDropKind, c.dropKind);
    EXPECT_EQ(b.board.mColorMap[CellIndex(0, 4)], colour);
    EXPECT_TRUE(out->mSettled);
    EXPECT_EQ(b.Live(), 3);
    // A carried drop is the same drop: the panel counts none more.
    EXPECT_TRUE(b.drops.active.empty());
    // Only the bot shows the teleport: at the entry's bottom edge and the
    // exit's top edge, each at the column's middle.
    std::vector<std::string> shown;
    for (const auto& a : b.effects.anims) {
      shown.push_back(a.skeleton + " " + a.animation + " " + std::to_string(int(a.x)) + "," +
                      std::to_string(int(a.y)));
    }
    const std::vector<std::string> expected =
        c.samePiece ? std::vector<std::string>{"images/match3/bots/teleport.json animation 42,148",
                                               "images/match3/bots/teleport.json animation 42,276"}
                    : std::vector<std::string>{};
    EXPECT_EQ(shown, expected);
  }
}

// What a recycled piece takes over from the one that went in: a skull, a
// butterfly on its way, a special, a pre-win special's place and frame.
struct HandOverCase {
  const char* name;
  std::string mark;
  bool skull, butterfly, preWin;
  eSpecial special;
  std::string frame;
  bool blast = false;  // it holds a place in a pending colour blast
};

TEST(FallTest, RecycledPieceTakesOverWhatItCarried) {
  const std::vector<HandOverCase> cases = {
      {"a plain gem", ".", false, false, false, SPECIAL_NONE, "1"},
      {"a skull", ".", true, false, false, SPECIAL_NONE, "1"},
      {"a butterfly in flight", ".", false, true, false, SPECIAL_NONE, "1"},
      {"a line special", "v", false, false, false, SPECIAL_VLINE, "1"},
      {"a pre-win special on its still frame", "v", false, false, true, SPECIAL_VLINE, "1s"},
      {"a place in a pending colour blast", ".", false, false, false, SPECIAL_NONE, "1", true},
  };
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    TeleportBoard b(c.mark);
    match3test::TurnDriver driver(b.board);
    TMatch3Piece* rider = b.board.GetPiece(0, 1);
    TMatch3Piece* other = b.board.GetPiece(0, 0);
    if (c.skull) rider->InitSkull(true);
    if (c.butterfly) b.board.mButterflyFlights.push_back({rider, 0.25f, 1.25f});
    if (c.preWin) {
      rider->mWinSpecialMade = true;
      rider->mWinKind = c.special;
      rider->mStillFrame = "1s";
      b.board.mFinalPieces = {other, rider};
    }
    if (c.blast) {
      b.board.mMultiCasts.push_back(std::make_unique<TMatch3Puzzle::sMultiCast>());
      b.board.mMultiCasts.back()->pieces = {other, rider};
    }
    ASSERT_TRUE(b.board.Fall(rider, FALL_NONE, 0));
    TMatch3Piece* out = b.board.GetPiece(0, 4);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out, rider);
    // Its first step is running, not held back by a special's pulse.
    EXPECT_TRUE(out->mFalling);
    EXPECT_FALSE(out->mSpecialPulse);
    if (c.blast) {
      EXPECT_EQ(b.board.mMultiCasts.back()->pieces, (std::vector<TMatch3Piece*>{other, out}));
    }
    EXPECT_EQ(out->mFrame, c.frame);
    EXPECT_EQ(out->mSpecial, c.special);
    EXPECT_EQ(out->mHasSkull, c.skull);
    EXPECT_FALSE(rider->mHasSkull);
    if (c.skull) {
      // Each shows its own: the copy's under its sprite, the old one's cut
      // away with it.
      ASSERT_NE(out->mSkullSprite, nullptr);
      EXPECT_EQ(out->mSkullSprite->GetParent(), out->mSprite.get());
      EXPECT_TRUE(rider->mSkullLeaving);
    }
    EXPECT_EQ(out->mWinSpecialMade, c.preWin);
    if (c.preWin) {
      EXPECT_EQ(b.board.mFinalPieces, (std::list<TMatch3Piece*>{other, out}));
    }
    if (c.butterfly) {
      ASSERT_EQ(b.board.mButterflyFlights.size(), 1u);
      EXPECT_EQ(b.board.mButterflyFlights.front().piece, out);
      // From the entry cell's middle to the exit's, for the flight's rest.
      ASSERT_EQ(b.effects.flights.size(), 1u);
      const auto& f = b.effects.flights[0];
      EXPECT_EQ(std::vector<float>({f.fromX, f.fromY, f.toX, f.toY, f.seconds}),
                std::vector<float>({42, 116, 42, 308, 1.0f}));
    } else {
      EXPECT_TRUE(b.effects.flights.empty());
    }
    ASSERT_TRUE(b.Settle(driver));
    // The stuck little board is lost at its settle, which stops the frame's
    // later steps; the flights' own step lands the butterfly.
    for (int i = 0; i < 50; ++i) b.board.UpdateButterflyFlights(0.02f);
    // The butterfly lands on the piece that came out.
    EXPECT_EQ(out->mHasSkull, c.skull || c.butterfly);
    EXPECT_TRUE(b.board.mButterflyFlights.empty());
    EXPECT_FALSE(rider->mHasSkull);
  }
}

}  // namespace
