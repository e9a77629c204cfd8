// One fall step: the piece leaves its cell, the piece above (or beside, or
// at a teleport's entry) is pulled after it, and an emptied spawn cell asks
// its column for a refill.
#include <algorithm>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

namespace {

bool OnBoard(const TMatch3Puzzle& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.mWidth && y < b.mHeight;
}

int CellKind(const TMatch3Puzzle& b, int x, int y) {
  const TMatch3Field* f = b.GetField(x, y);
  return f ? f->mKind : 0;
}

bool ColumnHasSpawn(const TMatch3Puzzle& b, int x) {
  for (int y = 0; y < b.mHeight; ++y) {
    if (b.mSpawnMap[CellIndex(x, y)]) return true;
  }
  return false;
}

bool Free(const TMatch3Piece* p) { return p && !p->mInFall && !p->mFalling; }

const char kTeleportSkeleton[] = "images/match3/bots/teleport.json";

}  // namespace

bool TMatch3Puzzle::Fall(TMatch3Piece* piece, eFallDir dir, int delay) {
  if (!piece || piece->mReserved) return false;
  const int x = piece->mToCellX, y = piece->mToCellY;
  if (y >= 0) {
    piece->mDestroyOrder = OnBoard(*this, x, y) ? mOnFallLine[CellIndex(x, y)] : 0;
    if (dir == FALL_NONE) dir = CheckDir(piece);
  } else if (dir == FALL_NONE) {
    dir = FALL_DOWN;
  }

  Kivo::TPoint<int> target(x, y + 1);
  Kivo::TPoint<int> exit;
  const bool teleport = y >= 0 && GetTeleportDest(Kivo::TPoint<int>(x, y), &exit);
  switch (dir) {
    case FALL_STAY: SetFreeArray(x, y, false); return false;
    case FALL_DOWN_LEFT: target = {x - 1, y + 1}; break;
    case FALL_DOWN_RIGHT: target = {x + 1, y + 1}; break;
    default: break;
  }
  bool throughTeleport = false;
  if (dir == FALL_DOWN && (y + 1 >= mHeight || CellKind(*this, x, y + 1) == 0)) {
    if (!teleport) return false;
    throughTeleport = true;
  }
  if (!throughTeleport) {
    if (!OnBoard(*this, target.x, target.y)) return false;
    if (!IsFreeArray(target.x, target.y) && !(dir == FALL_DOWN && teleport)) return false;
  }

  if (piece->mInFall) return true;
  const auto undo = [&] {
    SetFreeArray(x, y, false);
    piece->mInFall = false;
  };
  SetFreeArray(x, y, true);
  piece->mInFall = true;

  if (dir == FALL_DOWN && target.y >= 0) {
    if (teleport) {
      if (!IsFreeArray(exit.x, exit.y)) {
        undo();
        return false;
      }
      if (piece->mHasBot) {
        // A bot keeps its identity: the same piece comes out at the exit.
        mColorMap[CellIndex(exit.x, exit.y)] = piece->mColor;
        SetFreeArray(exit.x, exit.y, false);
        piece->BotFall(exit);
        if (mFallEffects) {
          mFallEffects->CreateSpineAnim(kTeleportSkeleton, "animation",
                                        TeleportEntryPoint(Kivo::TPoint<int>(x, y)));
          mFallEffects->CreateSpineAnim(kTeleportSkeleton, "animation", TeleportExitPoint(exit));
        }
        target = exit;
      } else {
        return RecycleThroughTeleport(piece, exit, delay);
      }
    } else if (CellKind(*this, target.x, target.y) == 1) {
      undo();
      return false;
    }
    if (OnBoard(*this, x, y + 1) && mSpawnMap[CellIndex(x, y + 1)]) {
      // A refill enters the board through its spawn cell's top edge.
      piece->mSettled = true;
      piece->GoAppear(y + 1, 0);
    }
  }

  PullAfter(piece, x, y, delay);

  mInputReady = false;
  SetFreeArray(target.x, target.y, false);
  ++mFallingCount;
  piece->Fall(dir, false, delay, target == Kivo::TPoint<int>(x, y + 1) ? Kivo::TPoint<int>(-1, -1) : target);
  if (OnBoard(*this, x, y)) mColorMap[CellIndex(x, y)] = COLOR_NONE;
  return true;
}

// The cell (x, y) was left behind: who fills it.
void TMatch3Puzzle::PullAfter(TMatch3Piece* piece, int x, int y, int delay) {
  if (!OnBoard(*this, x, y)) return;
  const bool spawn = mSpawnMap[CellIndex(x, y)];
  if (!spawn && CellKind(*this, x, y) != 0) {
    TMatch3Piece* above = GetPieceChecked(x, y - 1, false, false);
    if (above && !above->mInFall && !above->mFalling && !above->mDisappearing) {
      Fall(above, FALL_DOWN, delay + 2);
      return;
    }
    Kivo::TPoint<int> entry;
    const int kindAbove = y > 0 ? CellKind(*this, x, y - 1) : 0;
    if ((kindAbove == 1 || kindAbove == 0) && GetTeleportStart(Kivo::TPoint<int>(x, y), &entry)) {
      TMatch3Piece* in = GetPieceChecked(entry.x, entry.y, false, false);
      if (in && in->mSettled && Free(in)) {
        SetFreeArray(entry.x, entry.y + 1, true);
        if (Fall(in, FALL_DOWN, delay + 2)) return;
      }
      if (kindAbove == 1) return;
    }
    if (y <= 0) return;
    const bool* f = mFallLines[CellIndex(x, y)];
    TMatch3Piece* ul = x > 0 ? GetPieceChecked(x - 1, y - 1, false, false) : nullptr;
    TMatch3Piece* ur = x + 1 < mWidth ? GetPieceChecked(x + 1, y - 1, false, false) : nullptr;
    if (ul && f[3] && ul->mSettled && Free(ul) && Fall(ul, CheckDir(ul), delay + 2)) return;
    if (ur && f[4] && ur->mSettled && Free(ur) && Fall(ur, CheckDir(ur), delay + 2)) return;
    const int up = CellIndex(x, y - 1);
    if (mRockMap[up] || mFallStopMap[up]) {
      if (ul && ul->mSettled && !ul->mChained && Free(ul) && mFallLines[CellIndex(x - 1, y - 1)][1] &&
          Fall(ul, FALL_DOWN_RIGHT, delay + 2))
        return;
      if (ur && ur->mSettled && !ur->mChained && Free(ur) && mFallLines[CellIndex(x + 1, y - 1)][0] &&
          Fall(ur, FALL_DOWN_LEFT, delay + 2))
        return;
    }
    if (ul && !ul->mChained && Free(ul) && f[3] && Fall(ul, FALL_DOWN_RIGHT, delay + 2)) return;
    if (ur && !ur->mChained && Free(ur) && f[4]) Fall(ur, FALL_DOWN_LEFT, delay + 2);
    return;
  }
  if (ColumnHasSpawn(*this, x)) {
    mSpawnLeftType[x] = piece->mType;
    mRefillSpeed[x] = 0.95f * piece->mFallSpeed;
    mRefillDelay[x] = delay + 4;
    ++mRefillRequests[x];
    RebornPiece(x);
    return;
  }
  Kivo::TPoint<int> entry;
  if (GetTeleportStart(Kivo::TPoint<int>(x, y), &entry)) {
    TMatch3Piece* in = GetPieceChecked(entry.x, entry.y, false, false);
    if (in && in->mSettled && !in->mChained && Free(in)) Fall(in, FALL_DOWN, 0);
  }
}

TMatch3Piece* TMatch3Puzzle::GetDestroyedPiece(const std::wstring& type, const TMatch3Piece* like) {
  // Only a piece whose destruction is over: one still dying or waiting in
  // the finished list still holds the cell it is to free.
  for (TMatch3Piece* p : mPieces) {
    if (p && p->mDestroyed && !p->mFalling && !p->mDying &&
        std::find(mFinishedList.begin(), mFinishedList.end(), p) == mFinishedList.end()) {
      // The frame's piece walk stops here: this piece may already be behind it.
      mStopWalk = true;
      return p;
    }
  }
  // A new one is parked like any reserve piece: on the pieces' atlas and
  // layer, turned with the board, hidden until the caller revives it.
  auto* p = new TMatch3Piece();
  p->PreInit(0, -1, type, SPECIAL_NONE);
  const auto atlas = mGemsAtlas ? mGemsAtlas : like ? like->mAtlas : nullptr;
  p->Init(Kivo::WStringToString(type), atlas, 0, -1, Kivo::TPoint<int>(mCellW, mCellH), type,
          SPECIAL_NONE);
  p->mColor = GetPieceColor2(type);
  if (mUnderPiecesLayer && p->mSprite) mUnderPiecesLayer->AddChild(p->mSprite, true);
  mPieces.push_back(p);
  p->SetRotation(mRotation);
  p->InstantDestroy(false);
  return p;
}

bool TMatch3Puzzle::RecycleThroughTeleport(TMatch3Piece* old, Kivo::TPoint<int> exit, int delay) {
  const int x = old->mToCellX, y = old->mToCellY;
  // A pre-win special comes out on its still frame: its animation was
  // dropped when the bonus star made it.
  const bool preWin = old->mWinSpecialMade;
  TMatch3Piece* fresh = GetDestroyedPiece(old->mType, old);
  old->mSettled = false;
  old->GoDisappear(y + 1);
  SetFreeArray(x, y + 1, true);
  fresh->Reborn(old->mType, old->mSpecial, Kivo::TPoint<int>(exit.x, exit.y - 1),
                preWin ? old->mStillFrame : old->mFrame, 0.95f * old->mFallSpeed, delay + 4);
  fresh->mDestroyed = false;
  // Made quietly, so nothing goes off, and before the first step, which
  // starts after the special's pulse; a pre-win special keeps its still
  // frame.
  const bool drop = old->mIsDrop || old->mDropKind;
  if (!drop && old->mSpecial != SPECIAL_NONE) {
    CreateSpecialPiece(fresh, old->mSpecial, true, !preWin, false);
  }
  // The rest passes only once the copy's first step has started, so a
  // refused step leaves the old piece whole where it was.
  if (!Fall(fresh, FALL_DOWN, delay + 2)) {
    fresh->InstantDestroy(false);
    fresh->mDestroyed = true;
    SetFreeArray(x, y, false);
    old->mInFall = false;
    old->mDisappearing = false;
    old->mSettled = true;
    return false;
  }
  fresh->GoAppear(exit.y, old->mFallProgress);
  SetFreeArray(x, y, true);
  SetFreeArray(exit.x, exit.y, false);
  if (drop) {
    CreateDrop(fresh, old->mDropKind, true);
    fresh->mIsDrop = old->mIsDrop;
  } else {
    HandOverThroughTeleport(old, fresh, exit, preWin);
  }

  // The old piece sinks out of sight into the cell below it.
  PullAfter(old, x, y, delay);
  mInputReady = false;
  ++mFallingCount;
  old->Fall(FALL_DOWN, false, delay, Kivo::TPoint<int>(-1, -1));
  mColorMap[CellIndex(x, y)] = COLOR_NONE;
  return true;
}

// What a plain piece carries passes to the copy that leaves the exit.
void TMatch3Puzzle::HandOverThroughTeleport(TMatch3Piece* old, TMatch3Piece* fresh,
                                            Kivo::TPoint<int> exit, bool preWin) {
  const Kivo::TPoint<int> entry(old->mToCellX, old->mToCellY);
  for (sButtFx& flight : mButterflyFlights) {
    if (flight.piece != old) continue;
    flight.piece = fresh;
    if (mFallEffects) {
      mFallEffects->CreateButterflyFlight(CellCentrePoint(entry), CellCentrePoint(exit),
                                          std::max(0.0f, flight.delay - flight.time));
    }
  }
  fresh->mOldFrame = old->mOldFrame;
  if (preWin) {
    fresh->mWinSpecialMade = true;
    fresh->mWinKind = old->mWinKind;
    std::replace(mFinalPieces.begin(), mFinalPieces.end(), old, fresh);
  }
  fresh->mColor = old->mColor != COLOR_NONE ? old->mColor : GetPieceColor2(old->mType);
  fresh->mIsDiamond = old->mIsDiamond;
  // The old skull is cut away with its piece; the copy shows its own.
  if (old->DestroySkull(true)) fresh->InitSkull(false);
  mColorMap[CellIndex(exit.x, exit.y)] = fresh->mColor;
  // A place in a pending colour blast passes on, reserved as it was.
  for (const auto& cast : mMultiCasts) {
    auto& pieces = cast->pieces;
    if (std::find(pieces.begin(), pieces.end(), old) == pieces.end()) continue;
    std::replace(pieces.begin(), pieces.end(), old, fresh);
    fresh->mReserved = old->mReserved;
    old->mReserved = false;
  }
}
