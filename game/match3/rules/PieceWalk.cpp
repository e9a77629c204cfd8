// The frame's moving part of a turn: column refills, cells freed by broken
// rocks and removed mushrooms, every piece's update and the board's answer
// to its event, the result of the player's swap, and the all-quiet test that
// hands a board at rest to the settle step.
#include <algorithm>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"

namespace {

// Passed to DestroyPiece where no cell goes with the destruction.
const Kivo::TPoint<int> kNoCell(-1, -1);

// Accepts null, so lookups can be passed in directly. A piece already falling or swapping is
// refused because a second movement would start before the first has ended.
bool Movable(const TMatch3Piece* p) {
  return p && !p->mFalling && !p->mInFall && !p->mSwapping && !p->mChained;
}

// A plain piece a multicolour piece takes its colour from.
bool CastTarget(const TMatch3Piece* p) {
  // Special pieces, diamonds, drops and pieces ridden by a flower bot (kind 6) are left out. In
  // ResolveSwap such a partner makes the multicolour branch fall through to the later ones.
  return p->mSpecial == SPECIAL_NONE && !p->mIsDiamond && p->mDropKind == 0 &&
         !(p->mHasBot && p->mBotType == 6);
}

bool Combinable(const TMatch3Piece* p) {
  return p->mSpecial != SPECIAL_NONE && !p->mIsDiamond && p->mDropKind == 0 &&
         !(p->mHasBot && p->mBotType == 6);
}

// One field whose animation is over leaves the list each frame.
TMatch3Field* FirstFinished(std::list<TMatch3Field*>& fields, float dt) {
  // Returns at the first finished field, so the fields behind it are not updated in that call. The
  // field is taken off the list but not deleted; the caller still reads its cell.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if ((*it)->Update(dt)) continue;
    TMatch3Field* done = *it;
    fields.erase(it);
    return done;
  }
  return nullptr;
}

}  // namespace

// The timer of a waiting column keeps growing during a shuffle, so a column that has waited long
// enough is refilled on the first frame after it. A column whose DoReborn returns false is tried
// again next frame as long as its request stands.
void TMatch3Puzzle::StepColumnRefills(float dt) {
  mFrame.refill = false;
  for (int x = 0; x < mWidth; ++x) {
    if (!mRefillPending[x]) continue;
    mRefillTimer[x] += dt;
    if (mRefillTimer[x] > kRefillWait && !mShuffling && DoReborn(x)) mFrame.refill = true;
  }
}

// Returns true if a piece has started to move into the cell. The lists and maps are rebuilt first
// because the cell has just become usable. For (3, 5) the candidates after a teleport entry are
// (3, 4) straight down, (4, 4) down to the left and (2, 4) down to the right, and the first that
// can fall is taken.
bool TMatch3Puzzle::FillFreedCell(Kivo::TPoint<int> cell) {
  CreateColorsList();
  ConstructEmptyFields();
  CreateColorMap();
  const int x = cell.x, y = cell.y;
  // A spawning cell is fed by the column refill, so nothing falls yet and the result is false.
  if (mSpawnMap[CellIndex(x, y)]) {
    RebornPiece(x);
    return false;
  }
  const bool* lines = mFallLines[CellIndex(x, y)];
  Kivo::TPoint<int> entry;
  if (GetTeleportStart(cell, &entry)) {
    TMatch3Piece* in = GetPiece(entry);
    if (Movable(in) && Fall(in, FALL_DOWN, 0)) return true;
  }
  TMatch3Piece* above = GetPieceChecked(x, y - 1, false, true);
  if (lines[2] && Movable(above) && Fall(above, FALL_DOWN, 0)) return true;
  if (x < mWidth - 1 && lines[4]) {
    TMatch3Piece* ur = GetPieceChecked(x + 1, y - 1, false, true);
    if (Movable(ur) && Fall(ur, FALL_DOWN_LEFT, 0)) return true;
  }
  if (x > 0 && lines[3]) {
    TMatch3Piece* ul = GetPieceChecked(x - 1, y - 1, false, true);
    if (Movable(ul) && Fall(ul, FALL_DOWN_RIGHT, 0)) return true;
  }
  return false;
}

// Must run before the walk of the same frame: it zeroes fallCount and mDestroyEndedNow, which the
// piece events then raise.
void TMatch3Puzzle::StepFreedCells(float dt) {
  mDestroyEndedNow = false;
  mFrame.fallCount = 0;
  if (mRocksBroken) {
    if (TMatch3Field* field = FirstFinished(mBrokenRocks, dt)) {
      if (FillFreedCell(Kivo::TPoint<int>(field->mX, field->mY))) mFrame.fallCount = 1;
    }
    if (mBrokenRocks.empty()) {
      mRocksBroken = false;
      // If the last rock frees a cell and no piece falls, no later landing would lead to a check,
      // so it is asked for here.
      if (mFrame.fallCount == 0) mCheckRequested = true;
    }
  }
  if (mHasMushrooms && mMushroomGrowing) {
    FirstFinished(mGrowingMushrooms, dt);
    if (mGrowingMushrooms.empty()) {
      mGrowthFinished = true;
      mMushroomGrowing = mMushroomGrowing2 = false;
      // After a growth that was marked as a remedy, the board is shuffled if no possible move is
      // found.
      if (mMushroomRemedy && !LookForPossiblesFast(false, false, false)) Shuffle(true);
      mMushroomRemedy = false;
      mCheckRequested = true;
    }
  }
  if (mHasMushrooms && mMushroomsDying) {
    if (TMatch3Field* field = FirstFinished(mDyingMushrooms, dt)) {
      // Adds to the count instead of setting it, since a broken rock may already have started a
      // fall in this frame.
      if (FillFreedCell(Kivo::TPoint<int>(field->mX, field->mY))) ++mFrame.fallCount;
    }
    if (mDyingMushrooms.empty()) {
      // mHasMushrooms is cleared only when the map holds none at all; dying ones may have been
      // just a part of them.
      bool any = false;
      for (bool m : mMushroomMap) any = any || m;
      if (!any) mHasMushrooms = false;
      mMushroomsDying = false;
      mPowerUpUsed = false;
    }
  }
}

void TMatch3Puzzle::StepPieceWalk(float dt) {
  WalkPieces(dt);
  AfterWalk(dt);
}

// The loop goes by index and reads the size anew each time, so a handler that changes mPieces
// can't leave it with a stale iterator. One event other than idle is enough to make the frame not
// quiet.
void TMatch3Puzzle::WalkPieces(float dt) {
  for (size_t i = 0; i < mPieces.size(); ++i) {
    TMatch3Piece* piece = mPieces[i];
    if (!piece) continue;
    const int code = piece->Update(dt);
    if (mPieceEventObserver) mPieceEventObserver(piece, code);
    if (code != kPieceIdle) {
      mIdleTime = 0;
      mFrame.quiet = false;
      OnPieceEvent(piece, code);
    }
    // Set while a piece is updated or its event handled, this flag ends the pass early. It is
    // cleared at once, so the next frame walks the whole list again.
    if (mStopWalk) {
      mStopWalk = false;
      break;
    }
  }
}

// Turns a piece's code into the frame's counters and into work for AfterWalk. The counters record
// what is still moving in this frame, while mSwapProgress, mHintCount and mBotSwapCount run across
// frames and drop by one for each animation that ends.
void TMatch3Puzzle::OnPieceEvent(TMatch3Piece* piece, int code) {
  switch (code) {
    case kPieceFalling: ++mFrame.fallCount; break;
    case kPieceFallStepEnd:
      if (FallEndPieceCheck(piece)) {
        ++mFrame.fallCount;
        mFrame.refill = true;
      }
      break;
    case kPieceSwapEnd: --mSwapProgress; break;
    case kPieceDying: ++mFrame.transitCount; break;
    case kPieceDestroyEnd:
      DestroyEnd(piece);
      mDestroyEndedNow = true;
      break;
    case kPieceHintEnd: --mHintCount; break;
    case kPieceChainGone: {
      // The colour goes into the map before Fall is tried, because the freed piece may stay where
      // it is and is then queued for a line check.
      SetColorMap(piece->GetPoint(), piece->mColor);
      if (piece->mChainCount <= 0 || piece->mChained) ConstructEmptyFields();
      if (Fall(piece, FALL_NONE, 0)) {
        ++mFrame.fallCount;
        mFrame.refill = true;
      } else {
        mCheckList.push_back(piece);
      }
      break;
    }
    case kPieceBouncing:
      ++mFrame.appearCount;
      // Queued on each frame of the bounce, but AfterWalk empties the list unless checkFalls is
      // set in that frame, so these entries count only if another event asks for the check.
      mCheckList.push_back(piece);
      break;
    case kPieceBounceEnd:
      if (!piece->mDestroyed) {
        mCheckList.push_back(piece);
        mFrame.checkFalls = true;
      }
      break;
    case kPieceBotStepEnd:
    case kPieceBotSwapEnd:
      --mBotSwapCount;
      mBotSwapped = true;
      mBotSwappedPieces.push_back(piece);
      break;
    case kPiecePopping: ++mFrame.turnCount; break;
    case kPiecePopEnd: {
      sLine line = CheckPieceDynamic(piece);
      // Three cells are the least that make a line; a shorter result leaves the piece alone.
      if (line.cells.size() >= 3) {
        DestroyLine(line, false, false, false);
        DestroyPieces();
      }
      break;
    }
    case kPieceFadeEnd: mMushroomGrowing = true; break;
    case kPiecePulseEnd:
      mCheckList.push_back(piece);
      mFrame.checkFalls = true;
      break;
    default: break;
  }
}

// The order is deliberate: finished destructions may add falls, the line check follows, then the
// bots' swaps, and mBusy is taken from the final counts. The player's swap comes after that, and
// if it spends the frame, the settle decision waits for a later one.
void TMatch3Puzzle::AfterWalk(float dt) {
  if (!mFinishedList.empty()) {
    mFrame.fallCount += DestroyPiecesCheck();
    if (mFrame.fallCount > 0) mFrame.refill = true;
  }
  if (mFrame.checkFalls) {
    CheckFallListFast(false);
  } else {
    mCheckList.clear();
  }
  // Waits for the last bot swap to land, so that all of them are judged together.
  if (mBotSwapped && mBotSwapCount <= 0) RecheckBotSwaps();
  mBusy = mFrame.fallCount > 0 || mFrame.turnCount > 0;
  StepTimeoutWin(dt);
  if (ResolveSwap()) return;
  if (!mInputReady) {
    // These flags are closed only when their counters have run out, so a line still being
    // destroyed keeps its state for further frames.
    if (mDestroyingCount < 1 && mLineDestroyed) {
      mDestroyingCount = 0;
      mLineDestroyed = false;
      mDestroyList.clear();
      mVertLineUsed = false;
      if (mByHammer) {
        mByHammer = false;
      } else {
        mTauntCounter += 3;
      }
    }
    if (mFallingCount < 1 && mFalling) {
      mFallingCount = 0;
      mFalling = false;
    }
    if (mHintCount < 1 && mHintShown) {
      mHintCount = 0;
      mHintPieces.clear();
      mHintShown = false;
    }
  }
  if (BoardQuiet()) {
    if (mSwapBack) {
      // A swap without a line ends the turn here, without a settle.
      mSwapBack = false;
      mInputReady = true;
    } else if (!mBotsActing && !(bPreWin && !mFinalPieces.empty())) {
      mCheckRequested = true;
    }
  }
}

// An open input already counts as not quiet, which stops AfterWalk from requesting a check on each
// idle frame. Pending refills must be tested separately because a waiting column has no piece that
// could report an event.
bool TMatch3Puzzle::BoardQuiet() const {
  if (!mFrame.quiet || mInputReady || mDestroyEndedNow || !mMultiCasts.empty() ||
      mFrame.appearCount != 0 || mFrame.transitCount != 0)
    return false;
  for (int x = 0; x < mWidth; ++x) {
    if (mRefillPending[x]) return false;
  }
  return true;
}

// Works in two passes: first the colour map gets the new place of each swapped piece, then lines
// are looked for. In a single pass the first CheckFast would still see old colours of pieces later
// in the list.
void TMatch3Puzzle::RecheckBotSwaps() {
  mBotSwapped = false;
  for (TMatch3Piece* p : mBotSwappedPieces) {
    if (p->mVanishOnArrival) {
      p->mVanishOnArrival = false;
      // A piece that was destroyed skips the drop check and the map update. If the destruction is
      // refused, the piece stays on the board and has to be made visible again.
      if (DestroyPiece(p, false, false, kNoCell, false, false)) continue;
      if (p->mSprite) p->mSprite->SetVisible(true);
    }
    if (p->mDropKind != 0) CheckDrop(p);
    SetColorMap(p->GetPoint(), p->mColor);
  }
  for (TMatch3Piece* p : mBotSwappedPieces) {
    sPieces line;
    if (CheckFast(p->GetPoint(), &line)) {
      DestroyLineFast(&line, true, false, true);
      if (HasCondition(Kivo::COND_DROPS)) CheckDrop(p);
    }
    if (!p->mDying && p->mHasBot && p->mBotFrozen) BotFreezeNeighbour(p);
    for (TMatch3Piece* special : mDeferredSpecials)
      DestroyPiece(special, true, true, kNoCell, true, true);
    mDeferredSpecials.clear();
  }
  DestroyPieces();
  mBotSwappedPieces.clear();
  if (mHasBots) {
    MoveBots2(false);
    mBotsStepped = false;
  }
}

// mSwapState is 0 without a swap, 1 while the player's swap runs and 2 while it is being undone.
// Nothing happens until mSwapProgress shows that both pieces have arrived. True tells AfterWalk to
// end the frame there.
bool TMatch3Puzzle::ResolveSwap() {
  if (mSwapProgress >= 1 || mSwapState == 0) return false;
  mSwapProgress = 0;
  TMatch3Piece* first = mSwapPiece1;
  TMatch3Piece* second = mSwapPiece2;
  if (mSwapState == 2) {
    mSwapLock = false;
    mMoveRunning = false;
    // An undone swap costs no move. AfterWalk sees this flag once the board is quiet and reopens
    // the input without a settle.
    mSwapBack = true;
    mSwapState = 0;
    return false;
  }
  if (mSwapState != 1 || !first || !second) return false;
  const Kivo::TPoint<int> c1 = first->GetPoint(), c2 = second->GetPoint();
  // The swap costs a move and the pass runs; the frame ends there.
  auto spend = [&] {
    DecreaseMoves();
    mSwapState = 0;
    mMoveRunning = false;
    DestroyPieces();
    return true;
  };
  // The pieces have already changed places, so c1 is where the multicolour piece is now. The
  // branch comes before the line check because this swap needs no line.
  if (first->mSpecial == SPECIAL_MULTICOLOR && CastTarget(second)) {
    MultiCast(c1, second->mColor, false);
    return spend();
  }
  if (second->mSpecial == SPECIAL_MULTICOLOR && CastTarget(first)) {
    MultiCast(c2, first->mColor, false);
    return spend();
  }
  if (Combinable(first) && Combinable(second) && ComplexDestroy()) return spend();

  // The old colours are kept since the line check needs the new ones in the map, and a swap that
  // fails must put them back.
  const eColor old1 = GetColorMap(c1.x, c1.y), old2 = GetColorMap(c2.x, c2.y);
  SetColorMap(c1, first->mColor);
  SetColorMap(c2, second->mColor);
  sPieces a, b;
  const bool lineA = CheckFast(c1, &a);
  const bool lineB = CheckFast(c2, &b);
  if (!lineA && !lineB) {
    match3::PlaySound("match3.wrong_swap");
    first->mSwapDim = true;
    if (first->mSprite && second->mSprite) first->mSprite->SetLayer(second->mSprite->GetLayer() - 1);
    first->Swap(c2, false);
    second->Swap(c1, false);
    // Two, because both pieces now travel back and each reports its own swap end. State 2 then
    // picks the branch at the top.
    mSwapProgress = 2;
    SetColorMap(c1, old1);
    SetColorMap(c2, old2);
    mSwapState = 2;
    if (mGemsAtlas) mGemsAtlas->ResortSprites();
    return false;
  }
  mSwapState = 0;
  mMoveRunning = false;
  // The destruction pass below clears the idle flag again, so the settle
  // step still runs once the board is quiet.
  mInputReady = true;
  mSwapLock = false;
  mComboCount = 0;
  match3::PlaySound("match3.swap");
  if (lineA && DestroyLineFast(&a, true, false, true)) ++mAmplifier;
  if (lineB && DestroyLineFast(&b, true, false, true)) ++mAmplifier;
  if (!mDeferredSpecials.empty()) {
    // The deferred specials go off at one level below the lines. If two lines raise mAmplifier
    // from 0 to 2, the specials are destroyed at 1, and afterwards it is 2 again.
    --mAmplifier;
    for (TMatch3Piece* special : mDeferredSpecials)
      DestroyPiece(special, true, true, kNoCell, true, true);
    ++mAmplifier;
    mDeferredSpecials.clear();
  }
  if (second->mVanishOnArrival) {
    second->mVanishOnArrival = false;
    // A drop isn't destroyed on arrival; it is shown again and left to CheckDrop.
    if (second->mDropKind == 0) {
      DestroyPiece(second, false, false, kNoCell, false, true);
    } else if (second->mSprite) {
      second->mSprite->SetVisible(true);
    }
  }
  DecreaseMoves();
  if (HasCondition(Kivo::COND_DROPS) && (CheckDrop(first) || CheckDrop(second))) {
    DestroyPieces();
    mSwapState = 0;
    return true;
  }
  DestroyPieces();
  // False lets AfterWalk carry on with its counters, although a move has been spent.
  return false;
}
