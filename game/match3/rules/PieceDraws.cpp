// Pieces picked by a condition. Random ones on top of GetRandomPiece's own
// test: a bounded number of random cells, then the first fit in board
// order, so a board where nothing fits logs and gives null instead of
// hanging the frame. The nearest one a bot can walk to, for the bots'
// targets.
#include <cstdlib>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/PendingJoints.h"
#include "halvex/core/MPTK.h"

namespace {

constexpr int kMaxDraws = 1000;

}  // namespace

TMatch3Piece* TMatch3Puzzle::GetRandomPieceWhere(
    const std::function<bool(const TMatch3Piece*)>& fits) {
  auto at = [&](int x, int y) -> TMatch3Piece* {
    TMatch3Piece* p = GetPieceChecked(x, y, false, false);
    if (!p || p->mFalling || p->mDestroyed || p->mIsDrop || p->mIsDiamond) return nullptr;
    return !fits || fits(p) ? p : nullptr;
  };
  if (mWidth <= 0 || mHeight <= 0) {
    MPTK::logMessage("MATCH3 GetRandomPiece: the board has no cells");
    return nullptr;
  }
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const int x = RandomInRange(0, mWidth - 1);
    const int y = RandomInRange(0, mHeight - 1);
    if (TMatch3Piece* p = at(x, y)) return p;
  }
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      if (TMatch3Piece* p = at(x, y)) return p;
    }
  }
  MPTK::logMessage("MATCH3 GetRandomPiece: no piece to pick");
  return nullptr;
}

TMatch3Piece* TMatch3Puzzle::GetRandomPieceWithoutBot() {
  // A piece already ridden would carry two bots, and the first would be
  // lost to its manager.
  return GetRandomPieceWhere([](const TMatch3Piece* p) { return !p->mHasBot; });
}

Kivo::TPoint<int> TMatch3Puzzle::NearestReachable(
    Kivo::TPoint<int> from, const std::function<bool(const TMatch3Piece*)>& fits) {
  const TMatch3Piece* best = nullptr;
  int bestDistance = 999999;
  for (const TMatch3Piece* p : mPieces) {
    if (!p || !fits(p)) continue;
    if (!best) best = p;
    const Kivo::TPoint<int> at = p->GetPoint();
    const int distance = std::abs(at.x - from.x) + std::abs(at.y - from.y);
    if (distance < bestDistance && match3::joint::BotPath(*this, from, at)) {
      best = p;
      bestDistance = distance;
    }
  }
  return best ? best->GetPoint() : from;
}
