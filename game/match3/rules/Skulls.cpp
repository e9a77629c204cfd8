// Skulls on pieces, the factory hits a pass collects, and the butterflies
// that carry new skulls to random pieces.
#include <algorithm>
#include <vector>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/rules/PendingJoints.h"
#include "game/match3/ui/Match3Interface.h"
#include "halvex/core/MPTK.h"

namespace {
using Cell = Kivo::TPoint<int>;

// Draws before a skull or a butterfly falls back to the board's order.
constexpr int kTargetDraws = 1000;

// Null gives false, so the results of GetPiece and GetRandomPiece can be passed in directly.
bool TakesSkull(const TMatch3Piece* p) { return p && !p->mHasSkull && !p->mHasBot; }

// What a butterfly may land on.
bool ButterflyTarget(const TMatch3Piece* p) {
  return TakesSkull(p) && !p->mDestroyed && !p->mIsDiamond && !p->mIsDrop && p->mDropKind == 0 &&
         !p->mFalling;
}
}  // namespace

// With factories or bot butterflies the skulls arrive during play, so only the goal panel is set
// up here. CreateSkulls adds the same panel itself, which is why the two branches exclude each
// other.
void TMatch3Puzzle::InitButterflyes() {
  if (!HasCondition(Kivo::COND_SKULL)) return;
  if (!mHasFactories && !mBotButterflies) {
    CreateSkulls(mSkullTarget);
  } else if (mInterface) {
    mInterface->AddPanel(4, mSkullTarget, false);
  }
}

// Preset cells come first and random pieces make up the rest. With n 5 and three preset cells, one
// of them under a bot, two skulls are placed and three are drawn. If the preset cells exceed n, it
// goes negative and the random loop does not run.
void TMatch3Puzzle::CreateSkulls(int n) {
  mSkullTarget = n;
  for (const Cell& cell : mSkullCells) {
    TMatch3Piece* p = GetPiece(cell);
    if (!TakesSkull(p)) continue;
    p->InitSkull(true);
    --n;
  }
  // Emptied so that a later call does not go over the same preset cells again.
  mSkullCells.clear();
  // A random piece must also be one the draw can return.
  auto fits = [](const TMatch3Piece* p) {
    return TakesSkull(p) && !p->mDestroyed && !p->mFalling && !p->mIsDrop && !p->mIsDiamond;
  };
  while (n > 0) {
    TMatch3Piece* chosen = nullptr;
    for (int draw = 0; draw < kTargetDraws && !chosen; ++draw) {
      TMatch3Piece* p = GetRandomPiece();
      if (!p) break;
      if (fits(p)) chosen = p;
    }
    if (!chosen) {
      for (TMatch3Piece* p : mPieces) {
        // The lookup by cell makes sure the piece is the one the board holds at its own position.
        if (fits(p) && GetPiece(p->GetPoint()) == p) {
          chosen = p;
          break;
        }
      }
    }
    // Without this exit the loop would never end, since n falls only when a skull is placed.
    if (!chosen) {
      MPTK::logMessage("MATCH3 CreateSkulls: no piece left for %d skulls", n);
      break;
    }
    chosen->InitSkull(true);
    --n;
  }
  if (mInterface) mInterface->AddPanel(4, mSkullTarget, false);
}

int TMatch3Puzzle::GetSkullNumOnPuzzle() const {
  int n = 0;
  for (const TMatch3Piece* p : mPieces) {
    if (p && p->mHasSkull) ++n;
  }
  return n;
}

Cell TMatch3Puzzle::GetNearestButterfly(Cell from) {
  // The search is for a piece that carries a skull, not for a butterfly in flight.
  return NearestReachable(from, [](const TMatch3Piece* p) { return p->mHasSkull; });
}

// Only collects cells; ApplyDamageFactory acts on them. A direct hit counts for the cell itself,
// any other for its four neighbours inside the board: from the corner (0, 0) those are (1, 0) and
// (0, 1).
void TMatch3Puzzle::DamageFactory(Cell cell, bool direct) {
  if (!mHasFactories) return;
  if (direct) {
    mFactoryHits.push_back(cell);
    return;
  }
  const Cell around[] = {
      {cell.x + 1, cell.y}, {cell.x - 1, cell.y}, {cell.x, cell.y + 1}, {cell.x, cell.y - 1}};
  for (const Cell& c : around) {
    if (c.x >= 0 && c.y >= 0 && c.x < mWidth && c.y < mHeight) mFactoryHits.push_back(c);
  }
}

void TMatch3Puzzle::ApplyDamageFactory() {
  if (!mHasFactories || mWon || bPreWin || mWinAnim || mStarsFlying) {
    mFactoryHits.clear();
    return;
  }
  std::vector<Cell> cells(mFactoryHits.begin(), mFactoryHits.end());
  // Cleared before the effects run, so a hit recorded meanwhile is kept for the next pass.
  mFactoryHits.clear();
  std::sort(cells.begin(), cells.end(), ComparePointByRad);
  // A cell hit by several pieces in one pass counts once. unique only removes neighbouring equals,
  // so the sort must come first.
  cells.erase(std::unique(cells.begin(), cells.end(), UniqueKivoPoint), cells.end());
  for (const Cell& c : cells) CreateButterflyFactoryFx(c);
}

std::list<Cell> TMatch3Puzzle::CheckButterflyFactory(Cell cell) {
  if (!mButterflyManager) return {};
  return mButterflyManager->CheckDestroy(cell.x, cell.y);
}

void TMatch3Puzzle::CreateButterflyFactoryFx(Cell cell) {
  for (const Cell& c : CheckButterflyFactory(cell))
    BotAddButterfly(c, mFactoryCount, false, {-1, -1});
}

void TMatch3Puzzle::BotAddButterfly(Cell from, int count, bool sound, Cell target) {
  const Kivo::KivoVector2 start(from.x * mCellW + 0.5f * mCellW + mFxOriginX,
                                from.y * mCellH + 0.3f * mCellH + mFxOriginY);
  auto targeted = [this](const TMatch3Piece* p) {
    return std::any_of(mButterflyFlights.begin(), mButterflyFlights.end(),
                       [p](const sButtFx& f) { return f.piece == p; });
  };
  auto settledTarget = [this]() {
    return std::any_of(mPieces.begin(), mPieces.end(),
                       [](const TMatch3Piece* p) { return ButterflyTarget(p) && p->mSettled; });
  };
  for (int i = 0; i < count; ++i) {
    TMatch3Piece* piece = nullptr;
    // The pair (-1, -1) means no target. A given one serves the first butterfly alone; the others,
    // and the first if that cell is empty, draw at random.
    if (i == 0 && !(target.x == -1 && target.y == -1)) piece = GetPiece(target);
    if (!piece) {
      size_t free = 0;
      for (const TMatch3Piece* p : mPieces) {
        if (ButterflyTarget(p) && p->mSettled && !p->mFrozen) ++free;
      }
      for (int draw = 0; draw < kTargetDraws && !piece; ++draw) {
        TMatch3Piece* p = GetRandomPiece();
        // While there are fewer flights than free pieces, a piece already flown to is skipped,
        // which spreads the butterflies out. With 3 free pieces and 2 flights repeats are refused;
        // at 3 flights they are allowed.
        if (p && targeted(p) && mButterflyFlights.size() < free) continue;
        if (ButterflyTarget(p)) {
          piece = p;
        } else if (!settledTarget()) {
          // With no settled target on the board, further draws are given up and this butterfly is
          // dropped.
          break;
        }
      }
      if (!piece && settledTarget()) {
        // The draws kept missing: the first settled free piece in board order.
        for (TMatch3Piece* p : mPieces) {
          if (ButterflyTarget(p) && p->mSettled &&
              (!targeted(p) || mButterflyFlights.size() >= free)) {
            piece = p;
            break;
          }
        }
      }
    }
    if (!piece) {
      MPTK::logMessage("MATCH3 BotAddButterfly: no piece left for butterfly %d of %d", i + 1,
                       count);
      continue;
    }
    match3::PlaySound("match3.skull_fly");
    if (mFallEffects)
      mFallEffects->CreateButterflyFlight(start, CellCentrePoint(piece->GetPoint()), 1.0f);
    // The record keeps the piece pointer, which the targeted test compares for later butterflies.
    mButterflyFlights.push_back(sButtFx{piece, 0, 1.3f});
    mButterfliesReleased = true;
  }
  if (sound && mButterfliesReleased) match3::PlaySound("match3.bot_flower_butterfly");
}

void TMatch3Puzzle::UpdateFactories(float dt) {
  // The released flag stays up until the manager's Update returns false.
  if (mButterflyManager && !mButterflyManager->Update(dt)) mButterfliesReleased = false;
}
