// Touches on ASCII boards through the turn driver: tap-tap and drag swaps on
// boards turned 0 to 3 times, picks that are cancelled or refused, and the
// gate that closes the board to input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/support/match3/BoardFixture.h"

using inputtest::InputBoard;
using Cell = Kivo::TPoint<int>;

namespace {

// Where the first piece of the swap is headed, or (-1, -1) when no swap
// started.
Cell SwapTarget(const TMatch3Puzzle& board) {
  // The null test guards the reads below. The (-1, -1) answer lies on no cell, so a case can name
  // it as its expected target when no swap should start.
  if (board.mSwapState != 1 || !board.mSwapPiece1) return Cell(-1, -1);
  return Cell(board.mSwapPiece1->mToCellX, board.mSwapPiece1->mToCellY);
}

// Each case taps the middle of the board, which a quarter turn leaves in place, and then makes a
// second gesture. A second tap finds the cell at its unturned place, while a drag goes through the
// rotation: at rotation 1 "tap right" reaches (2, 1) but "drag right" reaches (1, 0).
TEST(InputTest, TapTapAndDragSwapAtEveryTurnOfTheBoard) {
  // The piece at (1, 1) of a 3 x 3 board; its rectangle is 64..127 on both
  // axes of the board. A drag one pixel past an edge picks the neighbour
  // the turned board shows on that side.
  struct Case {
    int rotation;
    const char* gesture;
    // Cell that the picked piece should head for, in board cells rather than screen directions; a
    // negative x stands for no swap.
    Cell target;
  };
  const Case cases[] = {
      {0, "tap right", {2, 1}},  {1, "tap right", {2, 1}},  {2, "tap below", {1, 2}},
      {3, "tap above", {1, 0}},  {0, "drag right", {2, 1}}, {1, "drag right", {1, 0}},
      {2, "drag right", {0, 1}}, {3, "drag right", {1, 2}}, {0, "drag below", {1, 2}},
      {1, "drag below", {2, 1}}, {2, "drag below", {1, 0}}, {3, "drag below", {0, 1}},
      {0, "drag left", {0, 1}},  {1, "drag left", {1, 2}},  {2, "drag left", {2, 1}},
      {3, "drag left", {1, 0}},  {0, "drag above", {1, 0}}, {1, "drag above", {0, 1}},
      {2, "drag above", {1, 2}}, {3, "drag above", {2, 1}}, {2, "drag inside", {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotation) + " " + c.gesture);
    // A new board for each case, since a started swap leaves the input closed and the pieces tied
    // up.
    InputBoard b({"bgo", "ywr", "gbo"}, c.rotation);
    TMatch3Piece* picked = b.At(1, 1);
    const std::string gesture = c.gesture;
    const int ox = b.ox(), oy = b.oy();
    // The offset 96 is 64 + 32, the middle of the second cell on both axes.
    b.driver.Tap(ox + 96, oy + 96);
    ASSERT_TRUE(b.board.mPicked);
    EXPECT_TRUE(picked->mSelected);
    EXPECT_TRUE(b.board.mPickSprite->IsVisible());
    if (gesture == "tap right") b.driver.Tap(ox + 160, oy + 96);
    if (gesture == "tap below") b.driver.Tap(ox + 96, oy + 160);
    // Here y is 10, not the middle of row 0; a tap counts anywhere within 0..63.
    if (gesture == "tap above") b.driver.Tap(ox + 96, oy + 10);
    // Cell (1, 1) covers 64..127, so 128 is the first pixel past its right or lower edge and 63
    // the first past its left or upper one. "drag inside" stops at 127, the last pixel that must
    // not start a swap.
    if (gesture == "drag right") b.driver.Move(ox + 128, oy + 96);
    if (gesture == "drag below") b.driver.Move(ox + 96, oy + 128);
    if (gesture == "drag left") b.driver.Move(ox + 63, oy + 96);
    if (gesture == "drag above") b.driver.Move(ox + 96, oy + 63);
    if (gesture == "drag inside") b.driver.Move(ox + 127, oy + 127);
    EXPECT_EQ(SwapTarget(b.board), c.target);
    // Without a swap the pick has to survive the drag. The loop moves on here because the checks
    // below look up the target cell, and (-1, -1) has none.
    if (c.target.x < 0) {
      EXPECT_TRUE(b.board.mPicked);
      continue;
    }
    EXPECT_EQ(b.board.mSwapPiece1, picked);
    // The partner is still found at the target cell, so starting a swap does not yet exchange the
    // two pieces on the grid; only their destinations are set.
    EXPECT_EQ(b.board.mSwapPiece2, b.At(c.target.x, c.target.y));
    EXPECT_FALSE(b.board.mPicked);
    // The board closes itself to input as soon as the swap starts, so a further touch cannot pick
    // while the pieces travel.
    EXPECT_FALSE(b.board.mInputReady);
    EXPECT_TRUE(b.board.mMoveRunning);
    EXPECT_TRUE(b.board.mPlayerSwapped);
    EXPECT_EQ(b.board.mSwapProgress, 2);
    EXPECT_FALSE(b.board.mPickSprite->IsVisible());
    // The partner passes under the picked piece.
    EXPECT_TRUE(b.board.mSwapPiece2->mSwapDim);
  }
}

// The expected corner goes from the top of the middle cell to its left, its bottom and its right
// as the rotation grows: (64, 0), (0, 64), (64, 128), (128, 64).
TEST(InputTest, TheSelectionMarkerTurnsWithTheBoard) {
  // The piece at (1, 0) has its corner at (64, 0) on the unturned board.
  struct Case {
    int rotation;
    float x, y;
  };
  const Case cases[] = {{0, 64, 0}, {1, 0, 64}, {2, 64, 128}, {3, 128, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    InputBoard b({"bgo", "ywr", "gbo"}, c.rotation);
    // One screen point serves all four rotations, because a tap is matched to the unturned cells:
    // x 96 falls in column 1 and y 32 in row 0.
    b.driver.Tap(b.ox() + 96, b.oy() + 32);
    // m20 and m21 hold the marker's translation. The expected values leave out the board's origin
    // of (100, 50), so the marker is placed relative to the board.
    EXPECT_EQ(b.board.mPickSprite->spec.transform.m20, c.x);
    EXPECT_EQ(b.board.mPickSprite->spec.transform.m21, c.y);
  }
}

TEST(InputTest, PicksThatAreCancelledOrRefused) {
  struct Case {
    const char* name;
    // One string per row, laid over the gem letters by Mark; empty when the case needs no special
    // piece.
    std::vector<std::string> marks;
    // The whole gesture, run on a started board. Inside the lambdas the comma operator keeps the
    // steps in order, left to right.
    std::function<void(InputBoard&)> touches;
    bool picked;
    Cell selected;  // the piece still selected, (-1, -1) for none
  };
  // A second tap that cannot make a swap drops the pick and does not move it to the new cell:
  // after (0, 1) and then (2, 1) neither piece is selected. Drags differ: one towards a missing or
  // falling piece keeps the pick, one that leaves the board drops it.
  const Case cases[] = {
      {"the picked piece again",
       {},
       [](InputBoard& b) { b.TapCell(1, 1), b.TapCell(1, 1); },
       false,
       {-1, -1}},
      {"two cells away",
       {},
       [](InputBoard& b) { b.TapCell(0, 1), b.TapCell(2, 1); },
       false,
       {-1, -1}},
      {"a diagonal neighbour",
       {},
       [](InputBoard& b) { b.TapCell(0, 0), b.TapCell(1, 1); },
       false,
       {-1, -1}},
      {"a frozen piece",
       {},
       [](InputBoard& b) { b.At(1, 1)->mFrozen = true, b.TapCell(1, 1); },
       false,
       {-1, -1}},
      {"a bot's piece",
       {"...", ".6.", "..."},
       [](InputBoard& b) { b.TapCell(1, 1); },
       false,
       {-1, -1}},
      {"a chained piece",
       {"...", ".c.", "..."},
       [](InputBoard& b) { b.TapCell(1, 1); },
       false,
       {-1, -1}},
      {"off the board",
       {},
       [](InputBoard& b) { b.TapCell(1, 1), b.driver.Tap(b.ox() - 5, b.oy()); },
       false,
       {-1, -1}},
      {"a drag towards a cell without a piece",
       {},
       [](InputBoard& b) {
         // x 130 is just inside column 2, whose piece is gone. The piece goes before the pick is
         // made, so the drag alone meets the gap.
         b.RemovePiece(2, 1), b.TapCell(1, 1), b.driver.Move(b.ox() + 130, b.oy() + 96);
       },
       true,
       {1, 1}},
      {"a drag towards a falling piece",
       {},
       [](InputBoard& b) {
         b.At(2, 1)->mSettled = false, b.TapCell(1, 1), b.driver.Move(b.ox() + 130, b.oy() + 96);
       },
       true,
       {1, 1}},
      {"a drag out of the board",
       {},
       [](InputBoard& b) { b.TapCell(2, 1), b.driver.Move(b.ox() + 200, b.oy() + 96); },
       false,
       {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputBoard b({"bgo", "ywr", "gbo"});
    if (!c.marks.empty()) match3test::Mark(b.board, c.marks);
    c.touches(b);
    EXPECT_EQ(b.board.mSwapState, 0);
    EXPECT_EQ(b.board.mPicked, c.picked);
    EXPECT_EQ(b.board.mPickSprite->IsVisible(), c.picked);
    // Looks at the whole board, so a selection left on some other piece fails too. With (-1, -1)
    // no cell matches and each piece must be unselected.
    for (int x = 0; x < 3; ++x) {
      for (int y = 0; y < 3; ++y) {
        const TMatch3Piece* p = b.At(x, y);
        if (p) {
          EXPECT_EQ(p->mSelected, Cell(x, y) == c.selected) << x << "," << y;
        }
      }
    }
  }
}

// The dot in the middle row leaves (1, 1) without a piece, though its field exists. A press
// remembers that field and the release has to forget it, or a later touch would find a stale one.
TEST(InputTest, ATouchOnAnEmptyCellIsKeptForTheRelease) {
  InputBoard b({"bgo", "y.r", "gbo"});
  b.driver.Press(b.ox() + 96, b.oy() + 96);
  EXPECT_EQ(b.board.mTouchedField, b.board.GetField(1, 1));
  b.driver.Release(b.ox() + 96, b.oy() + 96);
  EXPECT_EQ(b.board.mTouchedField, nullptr);
  // Left of the board is no cell, though x / 64 would give column 0.
  b.driver.Press(b.ox() - 10, b.oy() + 10);
  // y 10 lies in a real row, so it is x alone that keeps this press off the board.
  EXPECT_EQ(b.board.mTouchedField, nullptr);
}

// Three questions are asked of each flag: does it stop a new pick, a drag of an earlier pick, and
// does isMatch3Blocked report it. The answers differ, so the checks cannot be merged into one:
// mWon stops picks but lets a drag through, and an unready input stops both yet is not reported as
// blocked.
TEST(InputTest, EachGateFlagClosesTheBoard) {
  struct Case {
    const char* flag;
    std::function<void(TMatch3Puzzle&)> set;
    // True when a pick made earlier must not turn into a swap while the flag is set.
    bool blocksDrag;
    // The answer expected from isMatch3Blocked with only this case's flags set.
    bool blocksFocusLoss;
  };
  const Case cases[] = {
      {"textures unloaded", [](TMatch3Puzzle& p) { p.mTexturesUnloaded = true; }, false, true},
      {"a window of the queue", [](TMatch3Puzzle& p) { p.mShowing = true; }, true, true},
      {"the tutorial's block",
       [](TMatch3Puzzle& p) { p.mTutorialBlocksSystem = p.mTutorialActive = true; }, false, true},
      {"not started", [](TMatch3Puzzle& p) { p.mStarted = false; }, true, true},
      {"mWinReached", [](TMatch3Puzzle& p) { p.mWinReached = true; }, true, true},
      {"mWon", [](TMatch3Puzzle& p) { p.mWon = true; }, false, true},
      {"mLost", [](TMatch3Puzzle& p) { p.mLost = true; }, false, true},
      {"bStartAnim", [](TMatch3Puzzle& p) { p.bStartAnim = true; }, true, true},
      {"mStartLock", [](TMatch3Puzzle& p) { p.mStartLock = true; }, true, true},
      {"mBoardFadeIn", [](TMatch3Puzzle& p) { p.mBoardFadeIn = true; }, true, true},
      {"mExtraMovesRunning", [](TMatch3Puzzle& p) { p.mExtraMovesRunning = true; }, true, true},
      {"mExtraMovesRunning2", [](TMatch3Puzzle& p) { p.mExtraMovesRunning2 = true; }, true, true},
      {"mWinAnim", [](TMatch3Puzzle& p) { p.mWinAnim = true; }, true, true},
      {"mPowerUpRunning", [](TMatch3Puzzle& p) { p.mPowerUpRunning = true; }, true, true},
      {"mMushroomGrowing2", [](TMatch3Puzzle& p) { p.mMushroomGrowing2 = true; }, true, false},
      {"mShuffling", [](TMatch3Puzzle& p) { p.mShuffling = true; }, true, true},
      {"input not ready", [](TMatch3Puzzle& p) { p.mInputReady = false; }, true, false},
      {"bPreWin", [](TMatch3Puzzle& p) { p.bPreWin = true; }, false, false},
      {"the level paused", [](TMatch3Puzzle& p) { p.mInterface->mPaused = true; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    InputBoard b({"bgo", "ywr", "gbo"});
    // The flag goes up before the tap here; the second board below gets it after the tap, because
    // otherwise there would be no pick to drag.
    c.set(b.board);
    b.TapCell(1, 1);
    EXPECT_FALSE(b.board.mPicked);
    EXPECT_FALSE(b.At(1, 1)->mSelected);
    EXPECT_EQ(b.board.isMatch3Blocked(), c.blocksFocusLoss);
    // A pick made before the flag went up cannot be dragged into a swap
    // while the flag holds the drag.
    InputBoard d({"bgo", "ywr", "gbo"});
    d.TapCell(1, 1);
    c.set(d.board);
    d.driver.Move(d.ox() + 130, d.oy() + 96);
    // Tested both ways: where blocksDrag is false the swap must really have started.
    EXPECT_EQ(d.board.mSwapState == 0, c.blocksDrag);
  }
}

// mShowing alone closes the board and makes isMatch3Blocked true; mTutorialInputThrough lifts both
// effects.
TEST(InputTest, TheTutorialLetsTouchesThroughAWindowAndMushroomsHoldTheFocus) {
  InputBoard b({"bgo", "ywr", "gbo"});
  b.board.mShowing = true;
  b.board.mTutorialInputThrough = true;
  b.TapCell(1, 1);
  EXPECT_TRUE(b.board.mPicked);
  EXPECT_FALSE(b.board.isMatch3Blocked());
  // mMushroomGrowing blocks in spite of the tutorial's permission. mMushroomGrowing2 behaves
  // differently: in the gate cases it leaves isMatch3Blocked false.
  b.board.mMushroomGrowing = true;
  EXPECT_TRUE(b.board.isMatch3Blocked());
}

// An unstarted board refuses picks, so the start panel has to be served ahead of that gate; the
// tap changes the animation's values and still picks nothing.
TEST(InputTest, ATouchHurriesTheStartPanelEvenBeforeTheStart) {
  InputBoard b({"bgo", "ywr", "gbo"});
  b.board.mStarted = false;
  b.board.mStartPanel = TSprite::Create(0);
  b.TapCell(1, 1);
  EXPECT_FLOAT_EQ(b.board.mStartAnimDivisor, 0.3f);
  EXPECT_FLOAT_EQ(b.board.mStartAnimTime, 3.0f);
  EXPECT_TRUE(b.board.mStartBump);
  EXPECT_FALSE(b.board.mPicked);
}

TEST(InputTest, SwapPiecesRefusesWhatIsNoSwap) {
  InputBoard b({"bgo", "ywr", "gbo"});
  // Not neighbours: nothing moves and the pick is cancelled.
  b.TapCell(0, 0);
  // Filling in the second piece by hand and calling SwapPieces directly goes round the neighbour
  // check of the touch code, so SwapPieces has to refuse the pair (0, 0) and (2, 2) itself.
  b.board.mSwapPiece2 = b.At(2, 2);
  b.board.SwapPieces();
  EXPECT_EQ(b.board.mSwapState, 0);
  EXPECT_FALSE(b.board.mPicked);
  EXPECT_FALSE(b.At(0, 0)->mSelected);
  EXPECT_FALSE(b.At(0, 0)->mSwapping);
  EXPECT_FALSE(b.board.mMoveRunning);
  // While the bar is taking an item nothing changes, not even the pick.
  InputBoard t({"bgo", "ywr", "gbo"});
  // Makes IsTake answer yes while GetSelectedItem still gives ITEM_NONE, so the refusal rests on
  // the taking state alone.
  t.inventory.taking = 1;
  t.TapCell(0, 0);
  t.TapCell(1, 0);
  EXPECT_EQ(t.board.mSwapState, 0);
  EXPECT_FALSE(t.At(0, 0)->mSwapping);
  EXPECT_EQ(t.board.mTauntCounter, 0);
  // The second tap is not ignored: it marks its piece as a target even though no swap starts.
  EXPECT_TRUE(t.At(1, 0)->mTarget);
}

// The board hands the key code on unchanged, and only when it is started and no tutorial is
// active.
TEST(InputTest, TheBackKeyGoesToTheLevelInterfaceUnlessTheTutorialRuns) {
  struct Case {
    const char* name;
    bool tutorial;
    bool started;
    std::vector<int> keys;
  };
  const Case cases[] = {{"playing", false, true, {98}},
                        {"in the tutorial", true, true, {}},
                        {"before the start", false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputBoard b({"bgo", "ywr", "gbo"});
    b.board.mTutorialActive = c.tutorial;
    b.board.mStarted = c.started;
    b.board.KeyUp(98);
    // Comparing the whole list also catches a key delivered twice.
    EXPECT_EQ(b.hud.keys, c.keys);
  }
}

}  // namespace
