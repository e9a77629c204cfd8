// The reshuffle: the movable pieces are dealt the cells they already hold in
// a new order until the board shows no line of three and keeps a move, and
// then glide from their old cells to the new ones. Every deal comes from
// the board's own generator.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/TauntManager.h"
#include "halvex/core/MPTK.h"

namespace {

// A cell's centre on the board.
Kivo::KivoVector2 CellCentre(int x, int y, int w, int h) {
  return Kivo::KivoVector2(static_cast<float>(x * w) + w / 2.0f,
                           static_cast<float>(y * h) + h / 2.0f);
}

void PlaceSpriteAt(TMatch3Piece* piece, Kivo::KivoVector2 at) {
  if (!piece->mSprite) return;
  piece->mSprite->spec.transform.m20 = at.x;
  piece->mSprite->spec.transform.m21 = at.y;
}

}  // namespace

bool TMatch3Puzzle::ShuffleMover(const TMatch3Piece* piece) {
  if (!piece || piece->mDestroyed || !piece->mSettled || piece->mChained || piece->mIsDiamond ||
      piece->mDropKind != 0 || piece->mIsDrop || piece->mHasBot)
    return false;
  const Kivo::TPoint<int> at = piece->GetPoint();
  return at.x >= 0 && at.x < kBoardSide && at.y >= 0 && at.y < kBoardSide;
}

void TMatch3Puzzle::Shuffle(bool byGame) {
  if ((byGame && mContinuePending) || bPreWin || mLost) return;
  for (const TMatch3Piece* piece : mPieces) {
    if (piece && piece->mFalling) return;
  }
  if (byGame) {
    if (mTauntManager) mTauntManager->Pause(false);
    ShowShuffleTaunt();
  }
  // JOIN input: HidePickSpr();
  mShuffling = true;
  mInputReady = false;
  mShuffleProgress = 0;
  mShuffleStage = 0;

  std::vector<Kivo::TPoint<int>> cells;
  std::vector<TMatch3Piece*> movers;
  for (TMatch3Piece* piece : mPieces) {
    if (!piece) continue;
    if (!ShuffleMover(piece)) {
      // Pieces that keep their cells stay drawn above the gliding ones.
      piece->SetLayer(3);
      continue;
    }
    const Kivo::TPoint<int> at = piece->GetPoint();
    cells.push_back(at);
    movers.push_back(piece);
    piece->mShuffleX = at.x;
    piece->mShuffleY = at.y;
  }
  if (mGemsAtlas) mGemsAtlas->ResortSprites();

  // A deal is the movers' cells as grid numbers (x * 9 + y) in a new
  // order: the i-th mover takes the i-th.
  const size_t n = movers.size();
  std::vector<uint8_t> deal(n);
  std::vector<eColor> colours(n);
  for (size_t k = 0; k < n; ++k) {
    deal[k] = static_cast<uint8_t>(CellIndex(cells[k].x, cells[k].y));
    colours[k] = movers[k]->mColor;
  }
  auto cellOf = [](uint8_t at) { return Kivo::TPoint<int>(at / kBoardSide, at % kBoardSide); };
  // Each deal adds the mover's cell to its recent cells, which keep only
  // the newest; the deals are kept in a ring of that length and added once
  // at the end, which leaves the same lists without a list node per deal.
  constexpr int kRing = 21;
  std::vector<uint8_t> ring(kRing * n);
  // The deals only move the movers' colours among their own cells, so the
  // rest of the colour map is built once.
  CreateColorMap();
  // The pieces take a deal's cells only when the move search needs them:
  // most deals fail on the colour map alone.
  auto place = [&] {
    for (size_t i = 0; i < n; ++i) {
      const Kivo::TPoint<int> at = cellOf(deal[i]);
      movers[i]->mX = at.x;
      movers[i]->mY = at.y;
    }
  };
  bool found = false;
  int tries = 0;
  while (tries < kShuffleTries && !found) {
    mRandom.Shuffle(deal.begin(), deal.end());
    std::copy(deal.begin(), deal.end(), ring.data() + (tries % kRing) * n);
    for (size_t i = 0; i < n; ++i) mColorMap[deal[i]] = colours[i];
    ++tries;
    if (LookForMatchesFast()) continue;
    place();
    found = LookForPossiblesFast(false, false, false);
  }
  place();
  for (int t = std::max(0, tries - kRing); t < tries; ++t) {
    const uint8_t* past = ring.data() + (t % kRing) * n;
    for (size_t i = 0; i < n; ++i) movers[i]->AddToPointList(cellOf(past[i]));
  }
  mShuffleFailed = !found;
  if (!found) {
    MPTK::logMessage("MATCH3 shuffle: no arrangement in %d tries", kShuffleTries);
  }
  if (mContinuePending) return;
  if (!found && byGame) {
    mHasMoves = false;
    // JOIN winlose: Lose(true, false);
    mLost = true;
  }
  CreateColorsList();
  CreateColorMap();
}

bool TMatch3Puzzle::ShuffleUpdate(float dt) {
  mShuffleProgress += 0.75f * dt;
  if (mShuffling && mShuffleStage == 0) {
    const float t = std::min(mShuffleProgress, 1.0f);
    for (TMatch3Piece* piece : mPieces) {
      if (!ShuffleMover(piece)) continue;
      const Kivo::KivoVector2 from = CellCentre(piece->mShuffleX, piece->mShuffleY, mCellW, mCellH);
      const Kivo::KivoVector2 to = CellCentre(piece->mX, piece->mY, mCellW, mCellH);
      PlaceSpriteAt(piece, Kivo::KivoVector2(from.x + (to.x - from.x) * t,
                                             from.y + (to.y - from.y) * t));
    }
  }
  if (mShuffleProgress < 1) return false;
  if (mShuffleStage++ == 0) {
    for (TMatch3Piece* piece : mPieces) {
      if (!piece) continue;
      if (!ShuffleMover(piece)) {
        piece->ResetLayer();
        continue;
      }
      piece->ApplyPos();
      if (piece->mSprite) {
        piece->mShuffleFromX = piece->mSprite->spec.transform.m20;
        piece->mShuffleFromY = piece->mSprite->spec.transform.m21;
      }
    }
    mShuffleStage = 0;
    mShuffling = false;
    mInputReady = true;
    if (mGemsAtlas) mGemsAtlas->ResortSprites();
    mCheckRequested = true;
  }
  mShuffleProgress = 0;
  return true;
}
