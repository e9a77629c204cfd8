// The destruction pass: a rule marks a piece (which sets off its special,
// so blasts chain), and one pass then destroys every marked piece: riding
// bots take their hits, chains lose links, frozen pieces thaw, and the
// destroyed ones score, count for goals, free their colour and start their
// destroy animation. The pass ends with the covers, the sounds and the
// combo count.
//
// Lines marked "JOIN <owner>:" call rules built beside this one; each is
// one call at the place it belongs.
#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/PendingJoints.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"
#include "halvex/core/MPTK.h"

namespace {

// Marks pieces for destruction and then destroys them in one walk. DestroyPiece filters, counts
// hits, sets off specials and fills mDestroyList; DestroyPieces sorts that list and decides for
// each piece whether a bot, a chain or ice absorbs the hits or the piece goes. The two halves talk
// through flags on the piece, chiefly mMarked, mHitCount, mScored and mCountsForGoals. Marking has
// to come first, since the walk skips unmarked pieces.
bool OnBoard(const TMatch3Puzzle& b, Kivo::TPoint<int> c) {
  return c.x >= 0 && c.y >= 0 && c.x < b.mWidth && c.y < b.mHeight;
}

// The piece's special goes off. With bombs false a bomb and a fat bomb stay
// quiet (a broken chain sets off only lines, cross bombs and colour blasts).
// True when the piece takes part in its own blast and is marked by it.
bool GoOff(TMatch3Puzzle& b, TMatch3Piece* p, bool bombs) {
  const Kivo::TPoint<int> cell = p->GetPoint();
  switch (p->mSpecial) {
    case SPECIAL_VLINE:
      b.RemoveColumn(p, true);
      match3::PlaySound("match3.fx_line");
      return false;
    case SPECIAL_HLINE:
      b.RemoveRow(p, true);
      match3::PlaySound("match3.fx_line");
      return false;
    case SPECIAL_BOMB:
      if (!bombs) return false;
      b.Explode(cell);
      match3::PlaySound("match3.fx_bomb");
      return true;
    case SPECIAL_CROSS_BOMB:
      b.CrossExplode(p, true);
      match3::PlaySound("match3.fx_cross");
      return false;
    case SPECIAL_FAT_BOMB:
      if (!bombs) return false;
      b.FatExplode(cell);
      match3::PlaySound("match3.fx_bomb");
      return true;
    case SPECIAL_MULTICOLOR: {
      // No swap partner supplies a colour here, so one is drawn from the enabled ones.
      b.MultiCast(cell, b.GetRandomColor2(), false);
      return false;
    }
    default: return false;
  }
}

}  // namespace

bool TMatch3Puzzle::HasCondition(Kivo::eCondition goal) const {
  return std::find(mGoals.begin(), mGoals.end(), goal) != mGoals.end();
}

bool TMatch3Puzzle::ComparePieceByPriority(const TMatch3Piece* a, const TMatch3Piece* b) {
  return a->mDestroyOrder < b->mDestroyOrder;
}

// Lower rows come first, as y grows downward, and within a row the order is the one DestroyPiece
// copied from mOnFallLine.
bool TMatch3Puzzle::ComparePieceForLineDestroy(const TMatch3Piece* a, const TMatch3Piece* b) {
  const int ay = a->GetPoint().y, by = b->GetPoint().y;
  if (ay != by) return ay > by;
  return a->mDestroyOrder < b->mDestroyOrder;
}

bool TMatch3Puzzle::DestroyPiece(Kivo::TPoint<int> cell, bool count, bool trigger,
                                 Kivo::TPoint<int> flyTo, bool keepGoalCount, bool hitCover) {
  return DestroyPiece(GetPiece(cell), count, trigger, flyTo, keepGoalCount, hitCover);
}

// Only marks the piece and returns true on its first accepted hit; DestroyPieces does the
// destroying. The overload taking a cell ends here as well, so an empty cell returns false.
bool TMatch3Puzzle::DestroyPiece(TMatch3Piece* p, bool count, bool trigger,
                                 Kivo::TPoint<int> flyTo, bool keepGoalCount, bool hitCover) {
  if (!p) return false;
  const Kivo::TPoint<int> cell = p->GetPoint();
  // Placed before the refusals below, so a cover is hit even under a piece that cannot be
  // destroyed now. A chain shields the cover beneath it.
  if (hitCover && !p->mChained) DestroyCover(cell);
  if (p->mReserved || p->mDestroyed || p->mFalling || p->mDying || p->mAppearing ||
      p->mDisappearing || p->mIsDrop || p->mIsDiamond || p->mSpecialPulse)
    return false;
  // Counted before the test for a mark, so each further blast adds a hit though it returns false.
  // A chained piece caught by a row and a column in one pass reaches 2 and loses two links.
  ++p->mHitCount;
  if (p->mMarked) return false;
  if (p->mChainBreaking && (p->mChainCount <= 0 || p->mSingleChain)) return false;
  // Without this flag the piece later gives no base points and no resource; DestroyPieces sets it
  // back once the piece is destroyed.
  if (!keepGoalCount) p->mCountsForGoals = false;
  // Has to be set before the special goes off. Two lines in each other's reach would otherwise
  // trigger one another without end.
  p->mMarked = true;
  p->mMarkFlag = count;
  p->mBlastHit = true;
  if (p->mHasSkull && !p->mChained) DestroySkull(p);

  bool ownBlast = false;
  // A chained special stays quiet here; DestroyPieces sets it off when the chain breaks.
  if (trigger && p->mSpecial != SPECIAL_NONE && !p->mChained && !p->mSingleChain)
    ownBlast = GoOff(*this, p, true);
  if (!ownBlast) {
    // A piece above the board has no entry in the map and keeps the order it had.
    if (OnBoard(*this, cell)) p->mDestroyOrder = mOnFallLine[CellIndex(cell.x, cell.y)];
    mDestroyList.push_back(p);
    // A rider that outlives this hit keeps its piece where it is.
    const TBot* rider = p->mHasBot ? GetPieceBot(p) : nullptr;
    const bool riderStays = rider && rider->mLives > 1;
    if (flyTo.x >= 0 && flyTo.y >= 0 && !p->mChained && !riderStays) {
      p->CreateSpecialMove(Kivo::KivoVector2(static_cast<float>(flyTo.x * mCellW),
                                             static_cast<float>(flyTo.y * mCellH)));
    }
  }
  if (count && HasCondition(Kivo::COND_DROPS) && !p->mChained) CheckDrops(cell);
  return true;
}

void TMatch3Puzzle::DestroyEnd(TMatch3Piece* piece) {
  if (!piece) return;
  // The piece is only flagged and queued; nothing is freed here, so pointers to it stay valid for
  // the rest of the frame's work in this call.
  piece->mDestroyEnded = true;
  mFinishedList.push_back(piece);
}

void TMatch3Puzzle::DestroyPieces() {
  std::stable_sort(mDestroyList.begin(), mDestroyList.end(), ComparePieceForLineDestroy);
  // Only neighbouring repeats go. One that slips through is skipped in the walk, because the first
  // visit clears mMarked.
  mDestroyList.erase(std::unique(mDestroyList.begin(), mDestroyList.end(), UniquePiece),
                     mDestroyList.end());
  const bool botGoal = HasCondition(Kivo::COND_BOT);
  int destroyed = 0;
  std::vector<TMatch3Piece*> spared;
  // A broken chain's special may mark more pieces; they join this walk.
  for (size_t i = 0; i < mDestroyList.size(); ++i) {
    // Indexed, with the size read afresh each round, because DestroyPiece may append to the list
    // during the walk and a push_back can invalidate iterators.
    TMatch3Piece* p = mDestroyList[i];
    if (!p || p->mDestroyed || !p->mMarked) continue;
    const int hits = p->mHitCount;
    // Reset once copied, so hits that arrive later in the walk are counted from zero.
    p->mHitCount = 0;
    const Kivo::TPoint<int> cell = p->GetPoint();
    const bool hadBot = p->mHasBot;
    bool spare = false;
    // Stays true for a piece without a bot, so the destroy step below treats it like one whose bot
    // has died.
    bool botKilled = true;

    if (mHasBots && p->mHasBot) {
      // A rider survives unless its manager says the hits killed it; a
      // piece marked as ridden without a bot the manager knows goes.
      TBot* rider = GetPieceBot(p);
      // The name and the kind are copied before Damage, which may end the rider; the branch for a
      // killed bot reads these copies and not the pointer.
      const std::string riderName = rider ? rider->mName : std::string();
      const bool mapBot = rider && rider->mGood;
      const bool survives = rider && mBotManager2->Damage(riderName, hits);
      if (survives) {
        botKilled = false;
        // Looked up again by name, so nothing below relies on the pointer from before Damage.
        rider = mBotManager2->GetBot(riderName);
        if (rider) {
          mInputReady = false;
          if (rider->mButterflyCount > 0) {
            // Butterflies leave on the first hit the rider survives. The count is zeroed
            // afterwards, so the next hit releases none unless it has been filled again, and then
            // no fixed cell is passed.
            const bool released = rider->mReleasedButterflies > 0;
            BotAddButterfly(cell, rider->mButterflyCount, true,
                            released ? Kivo::TPoint<int>(-1, -1) : rider->mButterflyCell);
            rider->mReleasedButterflies += rider->mButterflyCount;
            rider->mButterflyCount = 0;
          }
        }
        p->mBlastHit = false;
        Fall(p, FALL_NONE, 0);
        spare = true;
      } else {
        if (mapBot) {
          ++mMapBotsKilled;
          if (mMapBotsKilled >= mMapBotCount) mAllMapBotsKilled = true;
          ReportMapBotKill();
        } else {
          const float bonus = match3::joint::BalanceSpecial(*this, "bot");
          AddScore(static_cast<int>(bonus), cell.x, cell.y, p->mColor);
        }
        // The bot's reward stands in for the piece's own: with this set, DestroySkull adds no
        // bonus and no base points follow.
        p->mScored = true;
        TBotPanel* panel = mInterface ? mInterface->GetBotPanel() : nullptr;
        if (botGoal && !mapBot && panel && panel->GetCurrentNum(p->mBotKind) > 0) {
          const float delay = panel->GetDelay(p->mBotKind);
          const std::string icon = mBotManager2 ? mBotManager2->GetIconPath(p->mBotKind) : "";
          Kivo::SharedItemRef<Kivo::KivoImage> image = GetTexture(icon);
          // The flight is given by the icon's corner, so half its size is taken off both ends to
          // centre it. Without an image the offset is 0.
          const Kivo::KivoVector2 half(image.Get() ? image->GetWidth() / 2.0f : 0,
                                       image.Get() ? image->GetHeight() / 2.0f : 0);
          Kivo::KivoVector2 from(mOriginX, mOriginY);
          if (p->mSprite) {
            from.x += p->mSprite->spec.transform.m20;
            from.y += p->mSprite->spec.transform.m21;
          }
          const Kivo::KivoVector2 to = panel->GetBotPos(p->mBotKind);
          auto* fly = new TMatch3Fx();
          fly->CreateFlySprite(image, Kivo::KivoVector2(from.x - half.x, from.y - half.y),
                               Kivo::KivoVector2(to.x - half.x, to.y - half.y), delay, L"circle3");
          mFxList.push_back(fly);
          panel->Decrease(p->mBotKind, delay);
        }
      }
    }
    // Cleared before the chain and destroy steps, so a special going off below can mark this piece
    // again.
    p->mMarked = false;

    if (!spare && p->mChained) {
      // False means the links took every hit and the piece stays. True means a hit was left over,
      // so the piece goes on to the destroy step in the same visit.
      if (!RemoveChain(p, hits)) {
        spare = true;
      } else {
        if (p->mSpecial != SPECIAL_NONE) GoOff(*this, p, false);
        // The destroy step below accepts settled pieces only, so a freed piece has to be settled
        // before it gets there.
        p->mSettled = true;
        p->mBlastHit = false;
        SetColorMap(cell, p->mColor);
        if (p->mChainCount <= 0 || p->mSingleChain) ConstructEmptyFields();
        if (!Fall(p, FALL_NONE, 0)) mCheckList.push_back(p);
      }
    }

    if (!spare && p->mSettled && botKilled) {
      if (p->mHasSkull && !p->mChained) DestroySkull(p);
      // A piece above the board is left for its fall to bring in.
      if (cell.y < 0 || !p->Destroy()) {
        spare = true;
      } else {
        ++destroyed;
        const int at = CellIndex(cell.x, cell.y);
        SetColorMap(cell, COLOR_NONE);
        // DestroySpecialPieces compares this count before and after its pass to tell whether
        // anything went.
        ++mDestroyingCount;
        const int type = ConvertColorToIndex(p->mType);
        // The index is checked because a type outside the counted range must not write past the
        // array.
        if (type >= 0 && type < kMaxPieceTypes) --mTypeCounts[type];
        bool blastPending = false;
        for (const TMatch3Piece* q : mPieces) {
          // A cell that another piece still has as its multicolour target shows no ordinary
          // destroy effect.
          if (q && q != p && q->mMultiTarget && q->GetPoint() == cell) blastPending = true;
        }
        if (!blastPending) CreateFx(cell, FX_DESTROY);
        if (!p->mScored && p->mCountsForGoals && !hadBot)
          AddScore(mBasePoints, cell.x, cell.y, p->mColor);
        if (OnBoard(*this, cell)) mDestroyPendingMap[at] = true;
        TMatch3ResourcesPanel* panel = mInterface ? mInterface->GetResourcesPanel() : nullptr;
        Kivo::KivoVector2 target;
        if (p->mCountsForGoals && HasCondition(Kivo::COND_RESOURCES) && panel &&
            panel->IsPieceExist(p->mType, &target) && panel->IsFly(p->mType)) {
          const float delay = panel->GetDelay(p->mType);
          if (mFxManager)
            mFxManager->CreateSpriteFx(NarrowName(p->mType), CellCorner(cell), target, delay,
                                       L"circle3");
          panel->Add(p->mType, 1, delay);
        }
        // DestroyPiece may have cleared this, so the setting lasts for one destruction only.
        p->mCountsForGoals = true;
      }
    } else if (!spare && !p->mSettled) {
      if (p->mHasBot) {
        spare = true;
      } else if (p->mFrozen) {
        // Thawing uses up the whole hit, however many blasts landed, and the piece stays on the
        // board.
        spare = true;
        p->Freeze(false);
        ConstructEmptyFields();
      }
    }
    if (spare) spared.push_back(p);
  }
  if (!spared.empty()) {
    // Spared pieces are taken out after the walk, since erasing during it would shift the indexes.
    // The destroyed ones remain listed.
    mDestroyList.erase(std::remove_if(mDestroyList.begin(), mDestroyList.end(),
                                      [&](TMatch3Piece* p) {
                                        return std::find(spared.begin(), spared.end(), p) !=
                                               spared.end();
                                      }),
                       mDestroyList.end());
  }

  if (destroyed > 0) {
    mInputReady = false;
    mDestroyHappened = true;
    mMoveRunning = false;
    mSkullsTaken = 0;
  }
  DestroyRocks();
  // Runs even when no piece went, as DestroyPiece queues cover hits for pieces it then refuses. It
  // has to come before the sound, which depends on mCoverDestroyed.
  DestroyCovers(true);
  if (destroyed > 0 && !mDestroySoundLock) {
    match3::PlaySound(mCoverDestroyed ? "match3.destroy_goldback" : "match3.destroy");
    // The count is read before it is raised: starting from 0, the first pass plays no combo sound,
    // the second plays number 1, and the number stops at 8. While the sound lock holds, the count
    // does not move either.
    if (mComboCount > 0) match3::PlaySound("match3.combo_sound" + std::to_string(mComboCount));
    if (mComboCount < 8) ++mComboCount;
    mDestroySoundTime = 0;
    mDestroySoundLock = true;
  }
  ApplyDamageFactory();
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
    Kivo::gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

void TMatch3Puzzle::InstantDestroyPiece(TMatch3Piece* p, bool flag) {
  if (!p) return;
  const Kivo::TPoint<int> cell = p->GetPoint();
  MPTK::logMessage("INSTANT DESTROY PIECE x: %d y: %d", cell.x, cell.y);
  // This path skips marking and the destroy list, so the counters the piece was part of are
  // corrected by hand. The tests above zero keep them from going negative.
  if (p->mFalling && mFallingCount > 0) --mFallingCount;
  if (p->mDying && mDestroyingCount > 0) --mDestroyingCount;
  const int type = ConvertColorToIndex(p->mType);
  if (type >= 0 && type < kMaxPieceTypes) --mTypeCounts[type];
  DestroySkull(p);
  p->InstantDestroy(flag);
}

bool TMatch3Puzzle::DestroySpecialPieces(bool unreserve) {
  // The destroy list keeps a cascade's pieces until the walk clears it, so
  // only pieces this call sets dying tell the pre-win that specials went off.
  const int dyingBefore = mDestroyingCount;
  for (TMatch3Piece* p : mPieces) {
    if (!p || !p->mSettled || p->mChained || p->mDestroyed || p->mSpecial == SPECIAL_NONE) continue;
    // DestroyPiece refuses reserved pieces, so specials held for a combination go off only when
    // unreserve is set.
    if (unreserve) p->mReserved = false;
    DestroyPiece(p, false, true, Kivo::TPoint<int>(-1, -1), true, true);
  }
  DestroyPieces();
  return mDestroyingCount > dyingBefore;
}

// Returns false and leaves the counters alone when the piece gives up no skull, so calling it on a
// piece without one is harmless to the totals.
bool TMatch3Puzzle::DestroySkull(TMatch3Piece* p) {
  if (!p || !p->DestroySkull(false)) return false;
  const Kivo::TPoint<int> cell = p->GetPoint();
  CreateFx(cell, FX_SKULL_FLY);
  ++mSkullsTaken;
  --mSkullTarget;
  if (!p->mScored) {
    const float bonus = match3::joint::BalanceSpecial(*this, "butterfly");
    // Set before the award, so the skull bonus replaces the base points DestroyPieces would add.
    // With base points 10, a factor of 2 and an amplifier of 3 the bonus is 60.
    p->mScored = true;
    AddScore(static_cast<int>(static_cast<float>(mBasePoints) * bonus * static_cast<float>(mAmplifier)),
             cell.x, cell.y, p->mColor);
  }
  if (TSkullPanel* panel = mInterface ? mInterface->GetSkullPanel() : nullptr)
    panel->Decrease(mSkullFlyDelay);
  return true;
}
