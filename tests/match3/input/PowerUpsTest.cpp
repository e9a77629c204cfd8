// The hammer, the shuffle and the magic ball against a power-up bar that
// records what it is asked and purchase reports recorded instead of sent:
// what each takes, what it books, and what it leaves alone.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Inventory.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/support/match3/BoardFixture.h"

using inputtest::InputBoard;
using inputtest::PurchaseRecorder;
using Calls = std::vector<std::string>;
using Cell = Kivo::TPoint<int>;

namespace {

// The board point inside a cell of the unturned board.
Cell Inside(int x, int y) { return Cell(x * match3test::kCell + 10, y * match3test::kCell + 10); }

// Calls the hammer directly with a board point, so touch handling plays no part. Plain and chained
// pieces are expected to end alike, and only a refusal by the bar stops the blow.
TEST(PowerUpsTest, TheHammerOnAPiece) {
  struct Case {
    const char* name;
    // An empty list leaves the board unmarked, since Mark is called only when there are rows to
    // pass.
    std::vector<std::string> marks;
    bool accept;
    bool taken;
    // The bar's log in order. The use is logged even when the bar refuses it, so a refused hammer
    // leaves "used 1" alone, and "reset" follows only an accepted one.
    Calls inventory;
  };
  const Case cases[] = {
      {"a plain piece", {}, true, true, {"used 1", "reset"}},
      {"a chained piece", {"...", ".c.", "..."}, true, true, {"used 1", "reset"}},
      {"a refused use", {}, false, false, {"used 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PurchaseRecorder purchases;
    InputBoard b({"bgo", "ywr", "gbo"});
    if (!c.marks.empty()) match3test::Mark(b.board, c.marks);
    b.inventory.accept = c.accept;
    // Gives the board a pick that the hammer has to cancel. The log is then cleared so that only
    // the hammer's own requests are compared.
    b.TapCell(0, 0);
    b.inventory.calls.clear();
    // Starts from false so that a true afterwards can only come from an accepted hammer.
    b.board.mHasMoves = false;
    b.board.UseInventoryHammer(Inside(1, 1), TMatch3Puzzle::POINT_BOARD);
    EXPECT_EQ(b.inventory.calls, c.inventory);
    // Every use starts by cancelling the pick.
    EXPECT_FALSE(b.board.mPicked);
    EXPECT_EQ(b.board.mHammerPiece, c.taken ? b.At(1, 1) : nullptr);
    // Pending and running are both up as soon as the call returns; no frame has been driven yet,
    // so the blow itself is still to come.
    EXPECT_EQ(b.board.mHammerPending, c.taken);
    EXPECT_EQ(b.board.mPowerUpRunning, c.taken);
    // Uses are booked under "molot" while the purchase report says "hammer". The two names are
    // separate strings and must each be kept.
    EXPECT_EQ(b.board.mPowerUpUses["molot"], c.taken ? 1 : 0);
    EXPECT_EQ(purchases.reports, c.taken ? Calls{"hammer Used 1 1"} : Calls{});
    EXPECT_EQ(b.board.mHasMoves, c.taken);
  }
}

// A destroyed piece is turned down before the bar is asked. That is why the log stays empty here,
// while a use refused by the bar still leaves "used 1".
TEST(PowerUpsTest, TheHammerPassesOverADestroyedPiece) {
  PurchaseRecorder purchases;
  InputBoard b({"bgo", "ywr", "gbo"});
  b.At(1, 1)->mDestroyed = true;
  b.board.UseInventoryHammer(Inside(1, 1), TMatch3Puzzle::POINT_BOARD);
  EXPECT_EQ(b.inventory.calls, Calls{});
  EXPECT_EQ(b.board.mHammerPiece, nullptr);
  EXPECT_FALSE(b.board.mHammerPending);
  EXPECT_EQ(purchases.reports, Calls{});
}

TEST(PowerUpsTest, TheHammerOnARockEmptiesTheListAndHitsOnlyTheRock) {
  PurchaseRecorder purchases;
  InputBoard b({"bgo", "y.r", "gbo"});
  TMatch3Field* rock = b.board.GetField(1, 1);
  rock->mHasRock = true;
  // A cover on another cell and a piece already queued for destruction stand by as witnesses: the
  // cover must survive, and the queued piece must leave the list without being destroyed.
  TMatch3Field* covered = b.board.GetField(0, 0);
  covered->mHasCover = true;
  b.board.mDestroyList.push_back(b.At(0, 0));
  b.board.mHasMoves = false;
  // A blocker is addressed by its cell, here column 1, row 1. With POINT_BOARD the same place is
  // given in board pixels, as Inside(1, 1) does.
  b.board.UseInventoryHammer(Cell(1, 1), TMatch3Puzzle::POINT_BLOCKER);
  EXPECT_TRUE(b.board.mDestroyList.empty());
  // The rock is hit now and breaks with the blow's pass.
  EXPECT_EQ(b.board.mRockFields, std::list<TMatch3Field*>{rock});
  // No frames are driven in this test, so the pass that breaks the listed rocks is run by hand.
  b.board.DestroyRocks();
  EXPECT_FALSE(rock->mHasRock);
  EXPECT_TRUE(covered->mHasCover);
  // For a rock the target is kept as a field and the piece pointer stays null; a hammer on a piece
  // fills mHammerPiece instead.
  EXPECT_EQ(b.board.mHammerField, rock);
  EXPECT_EQ(b.board.mHammerPiece, nullptr);
  for (TMatch3Piece* p : b.board.mPieces) EXPECT_FALSE(p->mDestroyed);
  EXPECT_EQ(b.board.mPowerUpUses["molot"], 1);
  // A blocker's blow sends no purchase report and leaves the continue be.
  EXPECT_EQ(purchases.reports, Calls{});
  EXPECT_FALSE(b.board.mHasMoves);
  EXPECT_EQ(b.inventory.calls, (Calls{"used 1", "reset"}));
}

// The hammer may empty the destroy list only while nothing is being destroyed. In a cascade the
// list and mDestroyingCount have to stay in step, or a counted piece would no longer be listed.
TEST(PowerUpsTest, AHammerDuringACascadeLeavesTheRunningDestructionsCounted) {
  struct Case {
    const char* name;
    bool cascade;
  };
  for (const Case& c : {Case{"an idle board", false}, Case{"a cascade", true}}) {
    SCOPED_TRACE(c.name);
    InputBoard b({"bgo", "ywr", "gbo"});
    TMatch3Piece* dying = b.At(2, 2);
    b.board.mDestroyList.push_back(dying);
    if (c.cascade) {
      // A running cascade is imitated by hand: one piece is dying and the count is one. In the
      // idle row the same piece is listed but not counted.
      dying->mDying = true;
      b.board.mDestroyingCount = 1;
    }
    b.board.UseInventoryHammer(Inside(0, 0), TMatch3Puzzle::POINT_BOARD);
    EXPECT_EQ(b.board.mHammerPiece, b.At(0, 0));
    EXPECT_EQ(b.board.mDestroyingCount, c.cascade ? 1 : 0);
    // Idle, the leftover entry is dropped and the size goes from 1 to 0. In the cascade it stays
    // 1, matching the count checked above.
    EXPECT_EQ(b.board.mDestroyList.size(), c.cascade ? 1u : 0u);
  }
}

// A cell with neither piece nor rock is still a valid target: the use is booked and the blow
// pending, with the field as its target.
TEST(PowerUpsTest, TheHammerOnAnEmptyCell) {
  InputBoard b({"bgo", "y.r", "gbo"});
  b.board.UseInventoryHammer(Cell(1, 1), TMatch3Puzzle::POINT_EMPTY);
  EXPECT_EQ(b.board.mHammerField, b.board.GetField(1, 1));
  EXPECT_TRUE(b.board.mHammerPending);
  EXPECT_EQ(b.board.mPowerUpUses["molot"], 1);
}

TEST(PowerUpsTest, TheMagicBall) {
  struct Case {
    const char* name;
    std::vector<std::string> marks;
    Cell aim;
    bool used;
  };
  // The three unused rows fail on the target itself, before the bar is asked, so their log is
  // empty. The last aim, x = -20, lies left of the board.
  const Case cases[] = {
      {"a plain piece", {}, Inside(1, 1), true},
      {"a multicolour piece", {"...", ".M.", "..."}, Inside(1, 1), false},
      {"a piece with a bot of kind 6", {"...", ".6.", "..."}, Inside(1, 1), false},
      {"no piece", {}, Cell(-20, 10), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PurchaseRecorder purchases;
    match3test::SoundRecorder sounds;
    InputBoard b({"bgo", "ywr", "gbo"});
    if (!c.marks.empty()) match3test::Mark(b.board, c.marks);
    b.board.UseInventoryExchange(c.aim);
    EXPECT_EQ(b.inventory.calls, c.used ? (Calls{"used 4", "reset"}) : Calls{});
    // The ball is booked as "switch" but reported as "exchange".
    EXPECT_EQ(b.board.mPowerUpUses["switch"], c.used ? 1 : 0);
    EXPECT_EQ(b.board.mPowerUpRunning, c.used);
    EXPECT_EQ(purchases.reports, c.used ? Calls{"exchange Used 1 1"} : Calls{});
    // A used ball starts a colour blast of the piece's colour.
    EXPECT_EQ(sounds.played,
              c.used ? (Calls{"match3.power_exchange", "match3.fx_multi"}) : Calls{});
    EXPECT_EQ(b.board.mMultiCasts.size(), c.used ? 1u : 0u);
  }
}

// The shuffle needs no target. Its return value tells the outcome: 7 when the bar accepts and 0
// when it refuses, and a refused shuffle books, reports and plays nothing.
TEST(PowerUpsTest, TheShuffle) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    PurchaseRecorder purchases;
    match3test::SoundRecorder sounds;
    InputBoard b({"bgo", "ywr", "gbo"});
    b.inventory.accept = accept;
    EXPECT_EQ(b.board.UseInventoryShuffle(), accept ? 7 : 0);
    EXPECT_EQ(b.board.mPowerUpUses["shuffle"], accept ? 1 : 0);
    EXPECT_EQ(b.board.mPowerUpRunning, accept);
    EXPECT_EQ(purchases.reports, accept ? Calls{"shuffle Used 1 1"} : Calls{});
    EXPECT_EQ(sounds.played, accept ? Calls{"match3.power_shuffle"} : Calls{});
  }
}

TEST(PowerUpsTest, DeveloperModeBooksAUseWithoutAReport) {
  PurchaseRecorder purchases;
  InputBoard b({"bgo", "ywr", "gbo"});
  // The flag sits in an instance shared beyond this board, so it is put back right after the call,
  // before the checks. Left on, it would also silence the reports that later tests expect.
  Kivo::TInstances::GetTInst().mCheatMode = true;
  b.board.UseInventoryHammer(Inside(1, 1), TMatch3Puzzle::POINT_BOARD);
  Kivo::TInstances::GetTInst().mCheatMode = false;
  EXPECT_EQ(b.board.mPowerUpUses["molot"], 1);
  EXPECT_EQ(purchases.reports, Calls{});
}

// Presses one cell and releases at a point, so each row tests the pair. A plain piece must be the
// one touched, while a chained one takes the hammer untouched. A drop takes the hammer only when
// chained, but takes the line.
TEST(PowerUpsTest, TheReleaseFiresTheSelectedPowerUpOnlyAtAQualifyingTarget) {
  enum Setup { PLAIN, CHAINED, DROP, CHAINED_DROP, DIAMOND, ROCK_CELL, LOST };
  struct Case {
    const char* name;
    TMatch3Inventory::eItemType item;
    Setup setup;
    // The press is a cell index and the release a pixel offset: {0, 0} with mid presses the corner
    // cell and lets go at (96, 96), in cell (1, 1).
    Cell press;    // cell pressed
    Cell release;  // screen offset from the board origin
    Calls inventory;
  };
  const Cell mid(96, 96);  // the middle of cell (1, 1)
  const Case cases[] = {
      {"a hammer on the touched piece", TMatch3Inventory::ITEM_HAMMER, PLAIN, {1, 1}, mid,
       {"up", "used 1", "reset"}},
      {"a hammer on another piece", TMatch3Inventory::ITEM_HAMMER, PLAIN, {0, 0}, mid, {"up"}},
      {"a hammer on another, chained piece", TMatch3Inventory::ITEM_HAMMER, CHAINED, {0, 0}, mid,
       {"up", "used 1", "reset"}},
      {"a hammer on a drop", TMatch3Inventory::ITEM_HAMMER, DROP, {1, 1}, mid, {"up"}},
      {"a hammer on a chained drop", TMatch3Inventory::ITEM_HAMMER, CHAINED_DROP, {1, 1}, mid,
       {"up", "used 1", "reset"}},
      {"a vertical line on a drop", TMatch3Inventory::ITEM_VERT_LINE, DROP, {1, 1}, mid,
       {"up", "used 3", "reset"}},
      {"a vertical line on another piece", TMatch3Inventory::ITEM_VERT_LINE, PLAIN, {0, 0}, mid,
       {"up"}},
      {"a shuffle on the touched piece", TMatch3Inventory::ITEM_SHUFFLE, PLAIN, {1, 1}, mid,
       {"up", "used 2", "reset"}},
      {"an exchange on a diamond", TMatch3Inventory::ITEM_EXCHANGE, DIAMOND, {1, 1}, mid, {"up"}},
      {"an exchange on the touched piece", TMatch3Inventory::ITEM_EXCHANGE, PLAIN, {1, 1}, mid,
       {"up", "used 4", "reset"}},
      {"a hammer on the touched rock cell", TMatch3Inventory::ITEM_HAMMER, ROCK_CELL, {0, 0},
       {32, 32}, {"up", "used 1", "reset"}},
      // Left of the board: integer division would give column 0, the rock's.
      {"a hammer left of the board", TMatch3Inventory::ITEM_HAMMER, ROCK_CELL, {0, 0}, {-10, 32},
       {"up"}},
      {"a hammer while the level is lost", TMatch3Inventory::ITEM_HAMMER, LOST, {1, 1}, mid, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PurchaseRecorder purchases;
    InputBoard b({"bgo", "ywr", "gbo"});
    TMatch3Piece* target = b.At(1, 1);
    // A chained drop needs both this mark and the drop flag set below, so the two conditions
    // overlap on purpose.
    if (c.setup == CHAINED || c.setup == CHAINED_DROP) match3test::Mark(b.board, {"...", ".c.", "..."});
    if (c.setup == DROP || c.setup == CHAINED_DROP) target->mIsDrop = true;
    if (c.setup == DIAMOND) target->mIsDiamond = true;
    if (c.setup == ROCK_CELL) {
      // The piece is taken out first, so the press and release on this cell meet a rock and no
      // piece.
      b.RemovePiece(0, 0);
      b.board.GetField(0, 0)->mHasRock = true;
    }
    b.inventory.item = c.item;
    b.inventory.release = TMatch3Inventory::RELEASE_ELSEWHERE;
    // Both flags start opposite to what a use leaves, so a use has to flip them and a release
    // without one must not.
    b.board.mContinuePending = true;
    b.board.mHasMoves = false;
    const Kivo::TPoint<int> at = b.driver.CellCentre(c.press.x, c.press.y);
    b.driver.Press(at.x, at.y);
    // Set after the press, so that the touch begins in a running level and only the release meets
    // the lost one. Not even "up" reaches the bar then.
    if (c.setup == LOST) b.board.mLost = true;
    b.inventory.calls.clear();
    b.driver.Release(b.ox() + c.release.x, b.oy() + c.release.y);
    EXPECT_EQ(b.inventory.calls, c.inventory);
    // A release without a use logs at most "up", one entry; a use logs three, such as "up", "used
    // 1", "reset".
    const bool used = c.inventory.size() > 1;
    // Every use ends the lose window's star continue and blocks its offer.
    EXPECT_EQ(b.board.mContinuePending, !used);
    EXPECT_EQ(b.board.mHasMoves, used);
    // The release point is kept in screen coordinates, and also in the rows where nothing is used,
    // the lost level included.
    EXPECT_EQ(b.board.mLastRelease, Cell(b.ox() + c.release.x, b.oy() + c.release.y));
  }
}

TEST(PowerUpsTest, AHammerOnAButterflyCellNeedsNoTouchDown) {
  struct Case {
    const char* name;
    Cell release;
    Calls inventory;
  };
  // With cells of 64 pixels, 2 * 64 + 32 = 160 is the middle of column or row 2, so the first
  // release hits cell (2, 2) and the second, at x = 96, cell (1, 2).
  const Case cases[] = {
      {"the factory's cell", {2 * 64 + 32, 2 * 64 + 32}, {"up", "used 1", "reset"}},
      {"another cell", {64 + 32, 2 * 64 + 32}, {"up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PurchaseRecorder purchases;
    InputBoard b({"bgo", "ywr", "gbo"});
    TMatch3ButterflyManager butterflies;
    butterflies.AddFactory(2, 2, Kivo::KivoVector2(0, 0));
    b.board.mButterflyManager = &butterflies;
    b.inventory.item = TMatch3Inventory::ITEM_HAMMER;
    b.inventory.release = TMatch3Inventory::RELEASE_ELSEWHERE;
    // The press lands on (0, 0), away from both release cells, so the touched piece cannot be what
    // makes the hammer qualify.
    const Kivo::TPoint<int> at = b.driver.CellCentre(0, 0);
    b.driver.Press(at.x, at.y);
    b.inventory.calls.clear();
    b.driver.Release(b.ox() + c.release.x, b.oy() + c.release.y);
    EXPECT_EQ(b.inventory.calls, c.inventory);
    EXPECT_EQ(b.board.mHammerPending, c.inventory.size() > 1);
    // The manager is declared after the board and is destroyed before it, so the board's pointer
    // is cleared while the manager still exists.
    b.board.mButterflyManager = nullptr;
  }
}

TEST(PowerUpsTest, TheVerticalLinesRocksBreakOnceItsBlastIsOver) {
  InputBoard b({"bgo", "y.r", "gbo"});
  match3test::EnableRefills(b.board);
  TMatch3Field* rock = b.board.GetField(1, 1);
  rock->mHasRock = true;
  // Aimed at the piece in row 0, with the rock one row below in the same column, so the rock is
  // reached by the line and not by the aim.
  b.board.UseInventoryVertLine(Inside(1, 0), TMatch3Puzzle::POINT_BOARD);
  ASSERT_TRUE(b.board.mVertLineUsed);
  // 240 frames of 1/60 s give the blast four seconds to finish.
  b.driver.Frames(240, 1.0f / 60);
  EXPECT_FALSE(rock->mHasRock);
}

TEST(PowerUpsTest, TheVerticalLineStrikesItsColumnAndCountsLine) {
  struct Case {
    const char* name;
    bool onPiece;
    bool accept;
  };
  for (const Case& c : {Case{"on a piece", true, true}, Case{"on a rock cell", false, true},
                        Case{"refused", true, false}}) {
    SCOPED_TRACE(c.name);
    PurchaseRecorder purchases;
    match3test::SoundRecorder sounds;
    InputBoard b({"bgo", "ywr", "gbo"});
    b.inventory.accept = c.accept;
    if (!c.onPiece) {
      b.RemovePiece(1, 0);
      b.board.GetField(1, 0)->mHasRock = true;
    }
    // The pieces are fetched before the use, so the checks below look at the same ones whatever
    // the blast does to the board.
    TMatch3Piece* column[3] = {b.At(1, 0), b.At(1, 1), b.At(1, 2)};
    TMatch3Piece* left[3] = {b.At(0, 0), b.At(0, 1), b.At(0, 2)};
    // The piece is aimed at in board pixels, the rock by its cell, matching the point kind passed
    // along.
    b.board.UseInventoryVertLine(c.onPiece ? Inside(1, 1) : Cell(1, 0),
                                 c.onPiece ? TMatch3Puzzle::POINT_BOARD : TMatch3Puzzle::POINT_BLOCKER);
    EXPECT_EQ(b.board.mPowerUpUses["line"], c.accept ? 1 : 0);
    EXPECT_EQ(b.board.mVertLineUsed, c.accept);
    EXPECT_EQ(b.board.mPowerUpRunning, c.accept);
    EXPECT_EQ(b.board.mPowerUpUsed, c.accept);
    // The mark of bots killed by the line is down again after the blast.
    EXPECT_FALSE(b.board.mByStar);
    EXPECT_EQ(purchases.reports, c.accept ? Calls{"vert_line Used 1 1"} : Calls{});
    // Guards the front() below, which must not be called on an empty list. A refused use may stay
    // silent.
    ASSERT_FALSE(sounds.played.empty() && c.accept);
    if (c.accept) {
      EXPECT_EQ(sounds.played.front(), "match3.power_vert_line");
    }
    // The whole column goes, the neighbours stay.
    for (int y = 0; y < 3; ++y) {
      // In the rock case row 0 had its piece removed, so there is none to check.
      if (!c.onPiece && y == 0) continue;
      // Destruction may be marked or already under way when the call returns, so either flag
      // counts as struck.
      EXPECT_EQ(column[y]->mDestroyed || column[y]->mDying, c.accept) << y;
      EXPECT_FALSE(left[y]->mDestroyed || left[y]->mDying) << y;
    }
  }
}

TEST(PowerUpsTest, ADraggedMagicBallMarksThePiecesOfItsColour) {
  InputBoard b({"bgb", "ywr", "gbo"});
  b.inventory.dragging = true;
  b.inventory.item = TMatch3Inventory::ITEM_EXCHANGE;
  // Aimed at (1, 2), blue: the other blues are marked too.
  b.driver.Move(b.ox() + 96 + 45, b.oy() + 160 + 38);
  // The aim lies (45, 38) up and left of the finger: 141 - 45 = 96 is column 1 and 198 - 38 = 160
  // is row 2. mDragPoint keeps the finger's own position.
  EXPECT_EQ(b.board.mExchangeCell, Cell(1, 2));
  EXPECT_EQ(b.board.mDragPoint, Cell(b.ox() + 96 + 45, b.oy() + 160 + 38));
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      const bool blue = b.At(x, y)->mColor == COLOR_BLUE;
      EXPECT_EQ(b.At(x, y)->mPickSprite != nullptr, blue) << x << "," << y;
    }
  }
  // Off every piece the marks go.
  b.driver.Move(b.ox() + 10, b.oy() + 10);
  // The finger at (10, 10) is still over the board, but its aim is (-35, -28), outside it, and
  // that is what clears the marks.
  for (TMatch3Piece* p : b.board.mPieces) EXPECT_EQ(p->mPickSprite, nullptr);
}

TEST(PowerUpsTest, ADraggedLinePowerUpMarksTheRowsOfItsColumn) {
  InputBoard b({"bgo", "y.r", "gbo"});
  b.inventory.dragging = true;
  b.inventory.item = TMatch3Inventory::ITEM_VERT_LINE;
  // Marks the empty middle cell as free, the one row whose marker must stay hidden.
  b.board.SetFreeArray(1, 1, true);
  b.driver.Move(b.ox() + 96 + 45, b.oy() + 32 + 38);
  // Markers are indexed by row. The aim is (96, 32), in column 1, and rows 0 and 2 of that column
  // show theirs.
  EXPECT_TRUE(b.board.mRowMarkers[0]->IsVisible());
  EXPECT_FALSE(b.board.mRowMarkers[1]->IsVisible());
  EXPECT_TRUE(b.board.mRowMarkers[2]->IsVisible());
  // Drawn 4 pixels of the map's scale up and left of the cell.
  const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
  // Column 1 starts at x = 64 and row 2 at y = 128. A map factor of 2, for example, would put the
  // marker at (62, 126).
  EXPECT_EQ(b.board.mRowMarkers[2]->spec.transform.m20, 64 - 4 / f);
  EXPECT_EQ(b.board.mRowMarkers[2]->spec.transform.m21, 2 * 64 - 4 / f);
}

}  // namespace
