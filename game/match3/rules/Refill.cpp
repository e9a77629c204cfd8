// The refill step: a column that asked for a piece gets a new one entering
// one cell above its spawn cell once the column's timer has run, and the
// drop panel may turn that piece into a drop.
#include <algorithm>
#include <cstdio>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

namespace {

bool HasDropsGoal(const TMatch3Puzzle& b) {
  return std::find(b.mGoals.begin(), b.mGoals.end(), Kivo::COND_DROPS) != b.mGoals.end();
}

}  // namespace

void TMatch3Puzzle::UpdateRefills(float dt) {
  for (int x = 0; x < mWidth; ++x) {
    if (!mRefillPending[x]) continue;
    mRefillTimer[x] += dt;
    if (mRefillTimer[x] > kRefillWait) DoReborn(x);
  }
}

bool TMatch3Puzzle::DoReborn(int column) {
  if (column < 0 || column >= mWidth) return false;
  int spawnY = -1;
  for (int y = 0; y < mHeight && spawnY < 0; ++y) {
    if (mSpawnMap[CellIndex(column, y)]) spawnY = y;
  }
  // A column fed only through a teleport, or one whose spawn cell took a
  // piece meanwhile, has nothing to wait for: the next emptying asks again.
  mRefillTimer[column] = 0;
  if (spawnY < 0 || !IsFreeArray(column, spawnY)) {
    mRefillPending[column] = false;
    return false;
  }
  eColor colour = COLOR_NONE;
  std::wstring type;
  if (mDynamicDifficulty) {
    colour = GetRandomRebornColor2(column);
    mLastRefillColor[column] = colour;
    type = GetColorByColor2(colour, SPECIAL_NONE);
  } else {
    type = PlainRefillType(column);
    colour = GetPieceColor2(type);
    mSpawnLeftType[column].clear();
  }
  mLastRebornType[column] = type;
  if (type.empty()) {
    // No enabled colour: no later try can do better.
    MPTK::logMessage("CAN'T REBORN PIECE %d", column);
    mRefillPending[column] = false;
    return false;
  }
  TMatch3Piece* like = nullptr;
  for (TMatch3Piece* p : mPieces) {
    if (p && p->mAtlas) {
      like = p;
      break;
    }
  }
  TMatch3Piece* piece = GetDestroyedPiece(type, like);
  mRefillPending[column] = false;
  const std::string frame(type.begin(), type.end());
  const int delay = mRefillDelay[column] + 2;
  piece->Reborn(type, SPECIAL_NONE, Kivo::TPoint<int>(column, spawnY - 1), frame,
                mRefillSpeed[column], delay);
  piece->mDestroyed = false;
  piece->mColor = colour;
  if (!Fall(piece, FALL_DOWN, delay)) {
    piece->InstantDestroy(false);
    piece->mDestroyed = true;
    return false;
  }
  mColorMap[CellIndex(column, spawnY)] = colour;
  mRefillSpeed[column] = 0;
  mRefillDelay[column] = 0;
  if (mRefillDrops && HasDropsGoal(*this)) {
    const int kind = mRefillDrops->CheckReborn();
    if (kind > 0) {
      CreateDrop(piece, kind, false);
      mRefillDrops->ResetMoves();
    }
  }
  return true;
}

// Not the type that just left the spawn cell, and not a third of the type
// the two columns to the left took last, which would line up along the top.
std::wstring TMatch3Puzzle::PlainRefillType(int column) {
  std::wstring avoid;
  if (column > 1 && mLastRebornType[column - 2] == mLastRebornType[column - 1]) {
    avoid = mLastRebornType[column - 1];
  }
  std::wstring type = GetRandomColorExcept(mSpawnLeftType[column], avoid);
  // With too few colours to leave one out, any will do.
  return type.empty() ? GetRandomColor() : type;
}

void TMatch3Puzzle::CreateDrop(TMatch3Piece* piece, int kind, bool moved) {
  if (!piece) return;
  char frame[16];
  std::snprintf(frame, sizeof frame, "drops%d", kind);
  piece->InitDrop(kind, frame);
  SetColorMap(piece->GetPoint(), COLOR_NONE);
  if (!moved && mRefillDrops) mRefillDrops->AddActive(kind, 1);
}
