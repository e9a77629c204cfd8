// The turn loop's timed sequences: the hammer's blow half a second after
// its use, rocks after the vertical line, the colour-bomb queue (one blast
// a frame, each 0.65 s after it was queued), the end-of-level clearing in
// batches, the multicolour combinations in their phases, the ultraball's
// sweep column by column, skulls hopping between pieces and what the
// board's own effects leave behind when they end.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/FxManager.h"
#include "halvex/core/MPTK.h"

namespace {

// Each step method moves one kind of delayed effect on by the frame's dt, with its timers, queues
// and flags kept in the puzzle between frames. When something falls due, pieces go through calls
// such as DestroyPiece, LineExplode or RemoveColumn first, and DestroyPieces follows to run the
// pass. The combinations and the ultraball share the two swapped pieces and mComboMid, and use
// mReserved to mark pieces held back for a later blast. Skull flights and board effects live in
// lists, and their finished entries are erased only after the walk.
const Kivo::TPoint<int> kNoCell(-1, -1);
constexpr float kHammerDelay = 0.5f;
constexpr float kColourBombDelay = 0.65f;
constexpr float kFinalBatchPause = 1.0f;
constexpr float kHopLimit = 0.95f;
constexpr float kHopFlight = 1.3f;

// The sprite's place on the board.
Kivo::KivoVector2 SpritePos(const TMatch3Piece* p) {
  // Without a sprite the piece's own position stands in; otherwise the translation is read from
  // the same two fields SetSpritePos writes.
  if (!p->mSprite) return Kivo::KivoVector2(p->mPosX, p->mPosY);
  return Kivo::KivoVector2(p->mSprite->spec.transform.m20, p->mSprite->spec.transform.m21);
}

void SetSpritePos(TMatch3Piece* p, Kivo::KivoVector2 at) {
  if (!p || !p->mSprite) return;
  p->mSprite->spec.transform.m20 = at.x;
  p->mSprite->spec.transform.m21 = at.y;
}

void ScaleSprite(TMatch3Piece* p, float k) {
  if (!p || !p->mSprite) return;
  Kivo::KivoTransform2D& m = p->mSprite->spec.transform;
  // The scale starts from the piece's own mScaleX and mScaleY, not from the current matrix, so
  // calls in successive frames don't multiply up: a scale of 2 with k 0.75 gives 1.5 each time.
  m.m00 = p->mScaleX * k;
  m.m11 = p->mScaleY * k;
  m.m01 = m.m10 = 0;
}

Kivo::KivoVector2 Lerp(Kivo::KivoVector2 a, Kivo::KivoVector2 b, float t) {
  return Kivo::KivoVector2(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

// The special a combination of the kind turns its pieces into.
eSpecial ComboSpecial(int kind, TBoardRandom& random) {
  if (kind == 0 || kind == 1) {
    // A draw of 1073741824 gives exactly 0.5 and so a vertical line; only larger draws give a
    // horizontal one.
    const double u = static_cast<double>(random.Next()) / 2147483648.0;
    return u > 0.5 ? SPECIAL_HLINE : SPECIAL_VLINE;
  }
  if (kind >= 2 && kind <= 4) return SPECIAL_BOMB;
  if (kind >= 6 && kind <= 8) return SPECIAL_CROSS_BOMB;
  if (kind >= 9 && kind <= 11) return SPECIAL_FAT_BOMB;
  // Kind 5 and numbers outside 0 to 11 end here, and StepCombinations leaves a target with this
  // answer unchanged and unreserved.
  return SPECIAL_NONE;
}

}  // namespace

// One test serves both the landing of a skull and the choice of its next host. Null answers false,
// so callers may pass an unchecked pointer.
bool TMatch3Puzzle::CanHostSkull(const TMatch3Piece* p) {
  return p && p->mSettled && !p->mHasBot && !p->mHasSkull && !p->mIsDiamond && !p->mIsDrop &&
         p->mDropKind == 0 && !p->mFrozen && !p->mDestroyed && !p->mFalling && !p->mSwapping &&
         !p->mFlying && !p->mBotMoving;
}

// --- the hammer and the rocks ----------------------------------------------------

void TMatch3Puzzle::StepRockAndHammer(float dt) {
  // Rocks wait until the destroy list is empty, and this happens whether or not a hammer is
  // pending.
  if (mVertLineUsed && mDestroyList.empty() && !mRockFields.empty()) DestroyRocks();
  if (!mHammerPending) return;
  mHammerTimer += dt;
  if (mHammerTimer <= kHammerDelay) return;
  mHammerTimer = 0;
  mHammerPending = false;

  if (!mHammerPiece) DestroyPieces();
  // On a level with a diamond goal, a diamond for which CheckDiamond answers true is spared the
  // blow, but the pass below still runs.
  if (TMatch3Piece* p = mHammerPiece) {
    // A target that went meanwhile takes no blow of its own.
    if (!p->mDestroyed && !(mHasDiamondGoal && p->mIsDiamond && CheckDiamond(p))) {
      CheckPieceForBlockers(p, FX_HAMMER);
      DestroyPiece(p, true, true, kNoCell, true, true);
    }
    // JOIN piece bots: a rider TBotManager2::GetBot(p->mBotName) still alive clears mInputReady.
    mByHammer = true;
    // The flag covers this one pass and is cleared at once, so later destructions don't run as the
    // hammer's.
    DestroyPieces();
    mByHammer = false;
    mHammerPiece = nullptr;
  }
  if (TMatch3Field* field = mHammerField) {
    const Kivo::TPoint<int> cell(field->mX, field->mY);
    CheckFieldForBlockers(cell, FX_HAMMER);
    bool removed = false;
    // Covers are tried only when no rock waits, and only they can set removed. With factories on
    // the level, a blow that struck a rock therefore also takes the factory branch, which closes
    // input.
    if (!mRockFields.empty())
      DestroyRocks();
    else if (!mCoverHits.empty())
      removed = DestroyCovers(true);
    if (mHasFactories && !removed) {
      mInputReady = false;
      CreateButterflyFactoryFx(cell);
    } else if (removed) {
      mCheckRequested = true;
    }
    mFactoryHits.clear();
    mHammerField = nullptr;
  }
}

// --- colour bombs and the final clearing ----------------------------------------

void TMatch3Puzzle::StepColourBombs(float dt) {
  if (mMultiCasts.empty()) {
    mMultiCastPending = false;
    return;
  }
  mMultiCastPending = true;
  // Entries age in order until one is due; those after it wait a frame.
  auto due = mMultiCasts.end();
  // With entries at 0.64 and 0.60 and a dt of 0.02, the first reaches 0.66 and is due, while the
  // second stays at 0.60 this frame.
  for (auto it = mMultiCasts.begin(); it != mMultiCasts.end(); ++it) {
    (*it)->time += dt;
    if ((*it)->time > kColourBombDelay) {
      due = it;
      break;
    }
  }
  if (due == mMultiCasts.end()) return;
  // The cast is taken out of the queue before it explodes, so a blast that queues another can't
  // disturb the one in use. The unique_ptr frees it when the method ends.
  std::unique_ptr<sMultiCast> cast = std::move(*due);
  mMultiCasts.erase(due);

  eFXType kind = FX_MULTICAST;
  // The first due cast after a power-up takes the magic ball's look and uses up the flag, so the
  // casts after it are plain ones again.
  if (mPowerUpRunning) {
    mByMagicBall = true;
    mPowerUpRunning = false;
    kind = FX_MAGIC_BALL;
  }
  if (!cast->pieces.empty() && cast->pieces.front())
    LineExplode(cast->pieces.front()->GetPoint(), kind, true, cast.get());
  DestroyPieces();
  mByMagicBall = false;
  match3::PlaySound("match3.explosion");
}

void TMatch3Puzzle::StepFinalDestruction(float dt) {
  if (!bFinalDestruction) return;
  // The frame that runs the timer out still returns, and the next one acts. The last batch is also
  // followed by a full pause before bFinalDestruction falls.
  if (mFinalTimer > 0) {
    mFinalTimer -= dt;
    return;
  }
  if (mFinalPieces.empty()) {
    bFinalDestruction = false;
    MPTK::logMessage("bFinalDestruction = false");
    return;
  }
  // A batch of none would never empty the list.
  const int batch = mFinalBatch > 0 ? mFinalBatch : 1;
  for (int n = 0; n < batch && !mFinalPieces.empty(); ++n) {
    TMatch3Piece* p = mFinalPieces.front();
    mFinalPieces.pop_front();
    // A null entry still uses up one place of the batch.
    if (!p) continue;
    p->mReserved = false;
    DestroyPiece(p, false, true, kNoCell, true, true);
  }
  mFinalTimer = kFinalBatchPause;
  DestroyPieces();
}

// --- multicolour combinations ----------------------------------------------------

void TMatch3Puzzle::StepCombinations(float dt) {
  if (mComboStage <= 0) return;
  TMatch3Piece* first = mSwapPiece1;
  TMatch3Piece* second = mSwapPiece2;
  mComboTime += dt;
  // Stages 1 and 2 add dt a second time after u is read, so their clock runs double: u passes 1
  // after about 0.25 s in stage 1 and 2 after about 0.5 s in stage 2. Stage 3 takes about 0.5 s to
  // pass 1, and each later stage about 1 s to pass 2.
  const float u = 2 * mComboTime;
  switch (mComboStage) {
    case 1:
      mComboTime += dt;
      if (u <= 1) {
        SetSpritePos(first, Lerp(mComboFrom1, mComboMid, u));
        SetSpritePos(second, Lerp(mComboFrom2, mComboMid, u));
        return;
      }
      {
        // The second piece's colour wins, and the first's is used only when the second has none.
        // Kinds 0, 2, 6 and 9 gather their targets by it here; the other kinds use mComboTargets
        // as it stands.
        eColor colour = second ? second->mColor : COLOR_NONE;
        if (colour == COLOR_NONE && first) colour = first->mColor;
        if (mComboKind == 0 || mComboKind == 2 || mComboKind == 6 || mComboKind == 9)
          mComboTargets = GetPiecesByColor(colour);
        for (TMatch3Piece* p : mComboTargets)
          if (p && !p->mReserved) mMulticastFxCells.push_back(p->GetPoint());
        CreateMulticastFx(Kivo::KivoVector2(mComboMid.x + mFxOriginX, mComboMid.y + mFxOriginY),
                          first ? first->mColor : colour, false);
        mMulticastFxCells.clear();
      }
      mComboStage = 2;
      mComboTime = 0;
      return;
    case 2:
      mComboTime += dt;
      if (u > 2) {
        mComboStage = 3;
        mComboTime = 0;
        for (TMatch3Piece* p : {first, second}) {
          if (!p) continue;
          if (p->mSprite) p->mSprite->SetVisible(false);
          DestroySkull(p);
        }
        // Each piece draws its own line's direction.
        for (TMatch3Piece* p : mComboTargets) {
          if (!p || p->mReserved) continue;
          const eSpecial special = ComboSpecial(mComboKind, mRandom);
          if (special == SPECIAL_NONE) continue;
          CreateSpecialPiece(p, special, true, true, false);
          // The last stages find their next target by this flag, and the sequence ends when no
          // target carries it.
          p->mReserved = true;
        }
      }
      // The two swapped sprites shrink towards half size: u 1 gives a factor of 0.75 and u 2 gives
      // 0.5.
      for (TMatch3Piece* p : {first, second})
        ScaleSprite(p, 1 - 0.25f * u);
      return;
    case 3:
      if (u <= 1) return;
      mComboStage = 4;
      mComboTime = 0;
      if (first) first->mReserved = false;
      if (second) second->mReserved = false;
      if (first) DestroyPiece(first, true, false, kNoCell, true, true);
      if (second) {
        const bool trigger = mComboKind == 3 || mComboKind == 7 || mComboKind == 10;
        DestroyPiece(second, true, trigger, kNoCell, true, true);
      }
      DestroyPieces();
      // Bottom row first, then reversed: the top row goes off first.
      mComboTargets.sort([](const TMatch3Piece* a, const TMatch3Piece* b) {
        return a && b && a->GetPoint().y > b->GetPoint().y;
      });
      mComboTargets.reverse();
      return;
    default: {
      if (u <= 2) return;
      if (mComboTargets.empty()) {
        mComboStage = 0;
        mComboTime = 0;
        return;
      }
      // The pass runs with a combo count of 1 and the old count is put back after it, so whatever
      // the pass adds is dropped. StepUltraball does the same for each column.
      const int combo = mComboCount;
      mComboCount = 1;
      auto it = std::find_if(mComboTargets.begin(), mComboTargets.end(),
                             [](const TMatch3Piece* p) { return p && p->mReserved; });
      if (it != mComboTargets.end()) {
        TMatch3Piece* p = *it;
        p->mReserved = false;
        DestroyPiece(p, true, true, kNoCell, true, true);
        mComboTargets.erase(it);
        DestroyPieces();
        mComboTime = 0;
        // The stage climbs past 4 with each destroyed target and lands in this default branch
        // again, so the targets go off about a second apart.
        ++mComboStage;
      } else {
        mComboStage = 0;
        mComboTime = 0;
        mComboTargets.clear();
      }
      mComboCount = combo;
      return;
    }
  }
}

// --- the ultraball ---------------------------------------------------------------

void TMatch3Puzzle::StepUltraball(float dt) {
  if (!mSweepAll) return;
  TMatch3Piece* pieces[2] = {mSwapPiece1, mSwapPiece2};
  // This clock runs at twice dt: the two pieces meet at 0.5, after 0.25 s, and a column goes once
  // 0.85 is passed, after about 0.43 s.
  mSweepTime += 2 * dt;
  if (mUltraBallPending && mSweepTime >= 0.5f) {
    mUltraBallPending = false;
    if (mUltraBall) mUltraBall->SetVisible(true);
    for (TMatch3Piece* p : pieces) {
      if (!p) continue;
      CreateStandartPieceFromSpecial(p);
      // The two pieces stay hidden, reserved and unsettled while the ball sweeps. The last column
      // reverses both flags before it destroys them.
      p->mReserved = true;
      p->mSettled = false;
      if (p->mSprite) p->mSprite->SetVisible(false);
    }
  }
  if (mUltraBallPending) {
    const float f = std::min(1.0f, 2 * mSweepTime);
    SetSpritePos(pieces[0], Lerp(mSweepStart1, mSweepTarget1, f));
    SetSpritePos(pieces[1], Lerp(mSweepStart2, mSweepTarget2, f));
  }
  // The effect is sent once per column, and the flag is cleared after RemoveColumn so that the
  // next column gets its own.
  if (!mSweepLightningSent) {
    mSweepLightningSent = true;
    std::vector<Kivo::TPoint<int>> cells;
    for (int y = 0; y < mHeight; ++y) {
      if (mCellKindMap[CellIndex(mSweepColumn, y)] == 2 && GetPiece(mSweepColumn, y))
        cells.emplace_back(mSweepColumn, y);
    }
    Kivo::KivoVector2 centre(mComboMid.x, mComboMid.y);
    if (mUltraBall)
      centre = Kivo::KivoVector2(mUltraBall->spec.transform.m20, mUltraBall->spec.transform.m21);
    CreateMulticastFx(Kivo::KivoVector2(centre.x + mFxOriginX, centre.y + mFxOriginY), cells,
                      COLOR_NONE, true);
  }
  if (mSweepTime <= 0.85f) return;
  const int combo = mComboCount;
  mComboCount = 1;
  RemoveColumn(Kivo::TPoint<int>(mSweepColumn, mSweepCell.y), false);
  mSweepLightningSent = false;
  mMulticastFxCells.clear();
  DestroyPieces();
  mSweepTime = 0;
  // On a board 8 wide, finishing column 7 makes the counter 8 and ends the sweep. On every column
  // the method still goes on to the covers and rocks below.
  if (++mSweepColumn >= mWidth) {
    for (TMatch3Piece* p : pieces) {
      if (!p) continue;
      p->mReserved = false;
      p->mSettled = true;
      DestroyPiece(p, false, true, kNoCell, true, true);
    }
    DestroyPieces();
    mSweepAll = false;
    mSweepColumn = 0;
    mInputReady = true;
    if (mUltraBall) {
      // The ball leaves its parent and its reference is dropped before the texture is freed, so
      // nothing here holds the sprite by then.
      if (TSprite* parent = mUltraBall->GetParent()) parent->RemoveChild(mUltraBall);
      mUltraBall.reset();
    }
    TResourceManager::GetInstance()->FreeTexture("ultraball", true);
    for (TMatch3Piece* p : mPieces)
      if (p) p->mMatchable = true;
  }
  DestroyCovers(true);
  DestroyRocks();
  mComboCount = combo;
}

// --- skulls on their way and the board's own effects ------------------------------

void TMatch3Puzzle::StepSkullJumps(float dt) {
  auto targeted = [this](const TMatch3Piece* p) {
    return std::any_of(mButterflyFlights.begin(), mButterflyFlights.end(),
                       [p](const sButtFx& f) { return f.piece == p; });
  };
  // Finished flights are only noted during the walk. Erasing them afterwards keeps the loop off a
  // removed node, and a std::list leaves the other iterators valid.
  std::vector<std::list<sButtFx>::iterator> done;
  for (auto it = mButterflyFlights.begin(); it != mButterflyFlights.end(); ++it) {
    it->time += dt;
    if (it->time <= it->delay) continue;
    TMatch3Piece* piece = it->piece;
    if (CanHostSkull(piece)) {
      piece->InitSkull(true);
      done.push_back(it);
      continue;
    }
    TMatch3Piece* host = nullptr;
    if (piece) {
      const Kivo::TPoint<int> cell = piece->GetPoint();
      TMatch3Piece* near = GetRandomNearPiece(cell, {cell}, true, false, false, false);
      // A piece another flight is heading for is refused, so two skulls aren't sent to one host. A
      // near piece is preferred, then the first fit on the board, and with neither the flight is
      // dropped.
      if (CanHostSkull(near) && !targeted(near)) host = near;
    }
    if (!host) {
      for (TMatch3Piece* p : mPieces) {
        if (CanHostSkull(p) && !targeted(p)) {
          host = p;
          break;
        }
      }
    }
    if (!host) {
      done.push_back(it);
      continue;
    }
    // The start is read before the flight's piece is replaced; a flight without a piece starts at
    // the new host itself.
    const Kivo::KivoVector2 from =
        piece ? SpritePos(piece) : SpritePos(host);
    it->piece = host;
    it->time = 0;
    // The next landing test comes after 0.95 s, earlier than the 1.3 handed to the effect.
    it->delay = kHopLimit;
    if (mFxManager)
      mFxManager->CreateButterflyFx2(Kivo::KivoVector2(from.x + mFxOriginX, from.y + mFxOriginY),
                                     host->mSprite, kHopFlight, true);
  }
  for (auto it : done) mButterflyFlights.erase(it);
}

void TMatch3Puzzle::StepBoardEffectEnds(float dt) {
  std::vector<std::list<TMatch3Fx*>::iterator> ended;
  for (auto it = mFxList.begin(); it != mFxList.end(); ++it) {
    if (*it && (*it)->Update(dt) == 0) ended.push_back(it);
  }
  for (auto it : ended) {
    TMatch3Fx* fx = *it;
    if (fx->mKind == 10) {
      // The explosion's flash is over: pieces waiting on it go off.
      for (TMatch3Piece* p : mPieces) {
        if (!p || !p->mExploding) continue;
        p->Explode(GetBombTexture(p->mColor), true);
        // Clearing the flag keeps a second effect of this kind ending in the same frame from
        // setting the piece off again.
        p->mExploding = false;
        p->mMarked = false;
        Fall(p, FALL_NONE, 0);
      }
      DestroyPieces();
    }
    if (fx->mPath == 2) {
      // Half a cell is taken off the star's destination: with x 300 and a cell 60 wide the effect
      // starts at 270.
      CreateFx(Kivo::KivoVector2(mStarDestX - static_cast<float>(mCellW / 2),
                                 mStarDestY - static_cast<float>(mCellH / 2)),
               FX_DESTROY);
    }
    // The effect is freed here, so fx must not be read after this line.
    delete fx;
    mFxList.erase(it);
  }
}
