// The cascade: matched lines are destroyed and scored (a line of four or
// more first makes the special its shape earns), landed pieces are matched
// again through the check list, and the final check of a settled board
// either starts the next cascade step or ends the cascade.
#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/rules/PendingJoints.h"
#include "game/match3/ui/CountingPanels.h"
#include "game/match3/ui/Match3Interface.h"

namespace {

const Kivo::TPoint<int> kNoCell(-1, -1);

// In a swap, a fall or a bot's step.
bool Moving(const TMatch3Piece* p) {
  return p->mFalling || p->mInFall || p->mSwapping || p->mBotMoving || p->mBotSwapping;
}

// Its destruction was asked for or runs.
bool Destroying(const TMatch3Piece* p) { return p->mMarked || p->mDying; }

// Both line destroyers refuse a line holding such a piece, so a special is not consumed while it
// is still being made.
bool SpecialForming(const TMatch3Piece* p) { return p->mPop || p->mSpecialPulse; }

int Truncate(float v) { return static_cast<int>(v); }

}  // namespace

void TMatch3Puzzle::LoadBalance() {
  mOwnBalance.LoadXml();
  mBalance = &mOwnBalance;
  mBasePoints = mOwnBalance.mMain;
}

int TMatch3Puzzle::GetBalanceTimer(std::string name) {
  return mBalance ? mBalance->GetTimer(name) : 1;
}

bool TMatch3Puzzle::FinalCheck() { return FinalCheckFast(); }

// Returns true when CheckMatchesFast destroyed something, which means another cascade step has
// begun. The counters are zeroed first, since resetting them after the match check would wipe
// whatever the new destructions had counted.
bool TMatch3Puzzle::FinalCheckFast() {
  mDestroyingCount = 0;
  mFallingCount = 0;
  for (int x = 0; x < kBoardSide; ++x) {
    mRefillSpeed[x] = 0;
    mRefillDelay[x] = 0;
  }
  // The scan in CheckMatchesFast reads colours from the map and not from the pieces, so the map
  // has to be current before it runs.
  RefreshColorMap();
  const bool r = CheckMatchesFast(true);
  // The result only holds back the taunts; the return value depends on the matches alone.
  const bool rocks = CheckRocks();
  if (!r && !rocks && !mBotsActing) {
    if (mStarsFlying) {
      mTauntCounter = 30;
    } else {
      if (!bPreWin) PlayTaunts();
      mTauntCounter = 3;
      mTauntLevel = 0;
    }
  }
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
    Kivo::gKivoAppBase->GetImageManager()->CleanSharedImages(false);
  if (!r) {
    if (mGemsAtlas) mGemsAtlas->ResortSprites();
    for (TMatch3Piece* p : mPieces) {
      if (p) p->mDestroyEnded = false;
    }
  }
  return r;
}

// Works in two stages: a cheap scan that stops at the first sign of a match, then the full search
// through the check list. If the full search destroys nothing, control falls through to the test
// for a stuck board.
bool TMatch3Puzzle::CheckMatchesFast(bool) {
  bool match = false;
  for (int y = 0; y < mHeight && !match; ++y) {
    // The bound keeps x + 2 on the board: with a width of 8 the last start is x = 5. Cells with
    // COLOR_NONE are left out, or three empty ones would count as a line.
    for (int x = 0; x + 2 < mWidth && !match; ++x) {
      const eColor c = GetColorMap(x, y);
      match = c != COLOR_NONE && GetColorMap(x + 1, y) == c && GetColorMap(x + 2, y) == c;
    }
  }
  for (int x = 0; x < mWidth && !match; ++x) {
    for (int y = 0; y + 2 < mHeight && !match; ++y) {
      const eColor c = GetColorMap(x, y);
      match = c != COLOR_NONE && GetColorMap(x, y + 1) == c && GetColorMap(x, y + 2) == c;
    }
  }
  if (!match) {
    // A multicolour piece, or a second special, is a combination the check
    // list resolves.
    int specials = 0;
    for (const TMatch3Piece* p : mPieces) {
      if (!p || p->mDestroyed || !p->mSettled || p->mSpecial == SPECIAL_NONE) continue;
      // Where the specials stand is not tested here. Setting match merely lets the full check run,
      // and that may still find nothing.
      if (p->mSpecial == SPECIAL_MULTICOLOR || ++specials >= 2) {
        match = true;
        break;
      }
    }
  }
  if (match) {
    for (TMatch3Piece* p : mPieces) {
      if (!p || p->mDestroyed || !(p->mSettled || p->mChained) || p->mIsDiamond ||
          p->mDropKind != 0 || Destroying(p))
        continue;
      mCheckList.push_back(p);
    }
    if (CheckFallListFast(false)) {
      ++mAmplifier;
      DestroyPieces();
      return true;
    }
  }
  if (LookForPossiblesFast(false, false, false)) return false;
  const bool grew = MushroomGrow();
  mMushroomGrew = grew;
  const int movesLeft = mMoves + mBoosterMoves;
  // Shuffle is skipped only if mushrooms are present, have just grown and the move count differs
  // from the mark. With the mark at 12 and 12 moves left, the board is shuffled even after growth,
  // and mSkipMushroomSpread is set as well.
  if (mHasMushrooms && grew && movesLeft != mMushroomMoveMark) {
    mMushroomRemedy = true;
  } else {
    if (movesLeft == mMushroomMoveMark) mSkipMushroomSpread = true;
    Shuffle(true);
  }
  return false;
}

// Filters the check list down to resting pieces on the board, searches from their cells and
// destroys the lines found. The list is emptied whatever the outcome, so pieces filtered out here
// must be queued again to be checked later.
bool TMatch3Puzzle::CheckFallListFast(bool) {
  std::list<Kivo::TPoint<int>> points;
  for (TMatch3Piece* p : mCheckList) {
    if (!p || p->mReserved || p->mDestroyed || Moving(p) || Destroying(p) || p->mAppearing ||
        p->mDisappearing || p->mDropKind != 0 || p->mIsDiamond)
      continue;
    const Kivo::TPoint<int> at = p->GetPoint();
    if (at.x < 0 || at.y < 0 || at.x >= mWidth || at.y >= mHeight) continue;
    SetColorMap(at, p->mColor);
    points.push_back(at);
  }
  bool any = false;
  if (!points.empty()) {
    std::list<sPieces> found = CheckPointsFast(points);
    // By match code, then by size; one code keeps the longer lines first.
    found.sort(ComparePiecesBySize);
    // The list sort is stable, so the lesser key is sorted first and survives among equal codes.
    // Swapping the two calls would make size the leading key.
    found.sort(ComparePiecesBySpecial);
    for (sPieces& candidate : found) {
      if (candidate.cells.size() <= 2) continue;
      if (!DestroyLineFast(&candidate, false, false, false)) continue;
      mLineDestroyed = true;
      mInputReady = false;
      // Raised after the line is scored: entering with 1, the first line scores with a combo of 1
      // and the second with 2.
      ++mAmplifier;
      any = true;
    }
    if (any) DestroyPieces();
  }
  mCheckList.clear();
  return any;
}

// Three pieces are simply destroyed; any other count turns one piece into the special given by the
// line's code and destroys the rest. False comes only from the guards at the top, before anything
// has changed.
bool TMatch3Puzzle::DestroyLineFast(sPieces* line, bool byMove, bool, bool deferSpecials) {
  if (!line || line->pieces.empty() || line->cells.empty()) return false;
  // Tested for the whole line before any piece is touched. This also settles overlapping
  // candidates: once an earlier line has marked a shared piece, the later line is refused
  // entirely.
  for (const TMatch3Piece* p : line->pieces) {
    if (!p || p->mDestroyed || SpecialForming(p) || Destroying(p)) return false;
  }
  Kivo::TPoint<int> at = line->cells.front();
  const bool hasResources = HasCondition(Kivo::COND_RESOURCES);
  const float base = static_cast<float>(mBasePoints);
  const float resource = match3::joint::BalanceSpecial(*this, "resource");
  const float combo = static_cast<float>(mAmplifier);
  auto isResource = [&](const TMatch3Piece* p) {
    return hasResources && mResourceColours.count(p->mColor) > 0;
  };
  auto endFall = [](TMatch3Piece* p) {
    if (p->mFalling) p->FinalizeFall(false);
  };
  auto blastOrDefer = [&](TMatch3Piece* p) {
    // A deferred special is only queued, yet reported as taken, so it still counts towards the
    // line's score.
    if (deferSpecials && p->mSpecial != SPECIAL_NONE) {
      mDeferredSpecials.push_back(p);
      return true;
    }
    return DestroyPiece(p, byMove, true, kNoCell, true, true);
  };
  // The line's score covers its pieces; the destruction pass adds none.
  for (TMatch3Piece* p : line->pieces) p->mScored = true;
  int skulls = 0;
  float score = 0;
  if (line->pieces.size() == 3) {
    int n = 0, r = 0;
    for (TMatch3Piece* p : line->pieces) {
      endFall(p);
      CheckPieceForBlockers(p, FX_NONE);
      p->mInLine = true;
      if (!p->mChained) {
        ++n;
        if (p->mHasSkull) ++skulls;
      }
      blastOrDefer(p);
      if (isResource(p)) ++r;
    }
    // With base 10, combo 2, resource 3, n = 3 and r = 1, this gives 2 * 10 * 2 + 1 * 10 * 3 * 2 =
    // 100.
    score = combo * base * static_cast<float>(n - r) + static_cast<float>(r) * base * resource * combo;
  } else {
    TMatch3Piece* main = GetMainPiece(line);
    if (main->mHasBot) {
      // The rider takes the hit; the special goes to a piece without one.
      mDestroyList.push_back(main);
      // The first pass wants a piece with neither bot nor chain; the second accepts a chained one.
      // If the whole line carries bots, main keeps the special.
      TMatch3Piece* to = nullptr;
      for (TMatch3Piece* p : line->pieces) {
        if (!p->mHasBot && !p->mChained) {
          to = p;
          break;
        }
      }
      for (TMatch3Piece* p : line->pieces) {
        if (!to && !p->mHasBot) to = p;
      }
      if (to) main = to;
    }
    // Taken once the holder is final, because the plain pieces are destroyed with this cell as
    // their target and the score appears here.
    at = main->GetPoint();
    CreateSpecialPiece(main, static_cast<eSpecial>(line->code), false, true, false);
    // Being formed: the destruction below passes it by.
    const bool wasReserved = main->mReserved;
    main->mReserved = true;
    // Starts at 1 for the holder, which the loop skips: four plain unchained pieces, all
    // destroyed, give 4.
    int c = 1;
    for (TMatch3Piece* p : line->pieces) {
      endFall(p);
      CheckPieceForBlockers(p, FX_NONE);
      if (p->mHasSkull && !p->mChained) ++skulls;
      // The skip comes after the fall, blocker and skull steps because those apply to the holder
      // too.
      if (p == main) continue;
      p->mInLine = true;
      if (p->mSpecial == SPECIAL_NONE) {
        if (DestroyPiece(p, byMove, true, at, true, true) && !p->mChained) ++c;
      } else if (blastOrDefer(p) && !p->mChained) {
        ++c;
      }
    }
    // All or nothing, unlike the count per piece for a line of three: a holder of a resource
    // colour makes all the line's cells count.
    const int r = isResource(main) ? static_cast<int>(line->cells.size()) : 0;
    main->mReserved = wasReserved;
    const float amp = GetScoreAmplifier(c);
    score = (base * static_cast<float>(c - r) * amp + static_cast<float>(r) * base * resource * amp) *
            combo;
  }
  int points = Truncate(score);
  // Each bonus applies the combo once more. With 60 points and combo 2, covers make it 120; one
  // skull then makes it 240, plus 10 * 3 * 2 = 60 for base 10 and butterfly 3.
  if (DestroyCovers(true)) points = Truncate(static_cast<float>(points) * combo);
  if (skulls > 0) {
    const float butterfly = match3::joint::BalanceSpecial(*this, "butterfly");
    points = Truncate(static_cast<float>(points) * combo) +
             Truncate(base * butterfly * combo * static_cast<float>(skulls));
  }
  const TMatch3Piece* main = GetMainPiece(line);
  AddScore(points, at.x, at.y, main ? main->mColor : COLOR_NONE);
  mLineDestroyed = true;
  return true;
}

bool TMatch3Puzzle::DestroyLine(sLine line, bool byMove, bool, bool keepCombo) {
  if (line.cells.empty()) return false;
  std::vector<TMatch3Piece*> pieces;
  for (const Kivo::TPoint<int>& cell : line.cells) {
    TMatch3Piece* p = GetPiece(cell);
    // One unfit cell refuses the whole line. Chained and frozen pieces are accepted even when they
    // are not settled.
    if (!p || !(p->mSettled || p->mChained || p->mFrozen) || p->mDropKind != 0 || p->mDestroyed ||
        SpecialForming(p))
      return false;
    pieces.push_back(p);
  }
  for (TMatch3Piece* p : pieces) p->mScored = true;
  const bool hasResources = HasCondition(Kivo::COND_RESOURCES);
  TMatch3ResourcesPanel* panel = mInterface ? mInterface->GetResourcesPanel() : nullptr;
  auto counts = [&](const TMatch3Piece* p) {
    Kivo::KivoVector2 target;
    // Goes by the piece's type in the resources panel, where DestroyLineFast goes by colour;
    // without a panel nothing counts as a resource.
    return hasResources && panel && panel->IsPieceExist(p->mType, &target);
  };
  const float base = static_cast<float>(mBasePoints);
  const float resource = match3::joint::BalanceSpecial(*this, "resource");
  const float combo = static_cast<float>(mAmplifier);
  auto hitAround = [&](TMatch3Piece* p) {
    const Kivo::TPoint<int> cell = p->GetPoint();
    if (mHasMushrooms && !p->mChained && CheckMushroom(cell, false)) DestroyMushrooms();
    // JOIN piece bots: DestroyBot(cell);
  };
  if (line.cells.size() < 4) {
    const Kivo::TPoint<int> at = GetCenterPoint(line);
    for (const TMatch3Piece* p : pieces) {
      if (p->mReserved) return false;
    }
    // The sort also decides the score's colour, which is taken from the last piece in this order.
    std::stable_sort(pieces.begin(), pieces.end(), ComparePieceForLineDestroy);
    int c = 0, r = 0;
    for (TMatch3Piece* p : pieces) {
      p->mInLine = true;
      DestroyPiece(p, byMove, true, kNoCell, true, true);
      hitAround(p);
      ++c;
      if (counts(p)) ++r;
    }
    const float score =
        combo * base * static_cast<float>(c - r) + static_cast<float>(r) * base * resource * combo;
    AddScore(Truncate(score), at.x, at.y, pieces.back()->mColor);
  } else {
    auto plainFree = [](const TMatch3Piece* p) { return p->mSpecial == SPECIAL_NONE && !p->mHasBot; };
    TMatch3Piece* main = nullptr;
    // The holder should be plain and without a bot; only the line's first two pieces are tried
    // before a random pick.
    if (plainFree(pieces[0])) {
      main = pieces[0];
    } else if (plainFree(pieces[1])) {
      main = pieces[1];
    } else {
      main = GetRandomPieceFromLine(line);
    }
    if (!main) return false;
    const bool fromLine = main == pieces[0] || main == pieces[1];
    const Kivo::TPoint<int> at = main->GetPoint();
    CreateSpecialPiece(main, static_cast<eSpecial>(line.code), false, true, false);
    const bool wasReserved = main->mReserved;
    main->mReserved = true;
    // JOIN piece bots: DestroyBot(at);
    int c = 1;
    int r = counts(main) ? 1 : 0;
    std::vector<TMatch3Piece*> others;
    for (TMatch3Piece* p : pieces) {
      // A random holder stays among the others and is counted twice.
      if (p != main || !fromLine) others.push_back(p);
    }
    std::stable_sort(others.begin(), others.end(), ComparePieceForLineDestroy);
    for (TMatch3Piece* p : others) {
      p->mInLine = true;
      DestroyPiece(p, byMove, true, p->mSpecial == SPECIAL_NONE ? at : kNoCell, true, true);
      hitAround(p);
      ++c;
      if (counts(p)) ++r;
    }
    eColor colour = main->mColor;
    // The holder's colour is read after its change into a special, so it may be COLOR_NONE;
    // another piece then lends its colour to the score.
    if (colour == COLOR_NONE && !others.empty()) colour = others.front()->mColor;
    main->mReserved = wasReserved;
    const float amp = GetScoreAmplifier(c);
    const float score =
        (base * static_cast<float>(c - r) * amp + static_cast<float>(r) * base * resource * amp) *
        combo;
    AddScore(Truncate(score), at.x, at.y, colour);
  }
  // Comes after scoring, so this line used the old combo and the next one gets the higher value.
  if (!keepCombo) ++mAmplifier;
  return true;
}
