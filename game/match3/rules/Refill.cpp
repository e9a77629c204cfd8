// The refill: a column that asked for a piece gets a new one entering one
// cell above its spawn cell, its colour from the tutorial's sequence, the
// level's column queues or a draw; a drawn piece may become a drop.
#include <algorithm>
#include <cstdio>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

bool TMatch3Puzzle::DoReborn(int column) {
  if (column < 0 || column >= mWidth) return false;
  int spawnY = -1;
  for (int y = 0; y < mHeight && spawnY < 0; ++y) {
    if (mSpawnMap[CellIndex(column, y)]) spawnY = y;
  }
  // A column fed only through a teleport, or one whose spawn cell took a
  // piece meanwhile, has nothing to wait for: the next emptying asks again.
  if (spawnY < 0 || !IsFreeArray(column, spawnY)) {
    mRefillPending[column] = false;
    mRefillTimer[column] = 0;
    return false;
  }
  // The tutorial's fixed sequence, then the level's queue for the column.
  eColor colour = COLOR_NONE;
  int rule = 3;
  std::vector<eColor>* queue = nullptr;
  if (mTutorialOn && mTutorialColorIndex < mTutorialColors.size()) {
    rule = 1;
    colour = mTutorialColors[mTutorialColorIndex];
  } else if (mTutorialOn && (queue = &mStepColors[column]) && !queue->empty()) {
    rule = 2;
    colour = queue->front();
    queue->erase(queue->begin());
  } else if (mDynamicDifficulty) {
    rule = 4;
  }
  std::wstring type;
  if (rule <= 2) {
    type = GetColorByColor2(colour, SPECIAL_NONE);
  } else if (rule == 3) {
    type = PlainRefillType(column);
    colour = GetPieceColor2(type);
  } else {
    colour = GetRandomRebornColor2(column);
    mLastRefillColor[column] = colour;
    type = GetColorByColor2(colour, SPECIAL_NONE);
  }
  mRefillTimer[column] = 0;
  if (type.empty()) {
    // No enabled type: no later try can do better.
    MPTK::logMessage("CAN'T REBORN PIECE %d", column);
    mRefillPending[column] = false;
    return false;
  }
  if (rule <= 3) mSpawnLeftType[column].clear();
  mLastRebornType[column] = type;
  TMatch3Piece* like = nullptr;
  for (TMatch3Piece* p : mPieces) {
    if (p && p->mAtlas) {
      like = p;
      break;
    }
  }
  TMatch3Piece* piece = GetDestroyedPiece(type, like);
  mRefillPending[column] = false;
  if (rule == 1) ++mTutorialColorIndex;
  const std::string frame(type.begin(), type.end());
  const int delay = mRefillDelay[column] + 2;
  piece->Reborn(type, SPECIAL_NONE, Kivo::TPoint<int>(column, spawnY - 1), frame,
                mRefillSpeed[column], delay);
  piece->mDestroyed = false;
  piece->mColor = colour;
  SetColorMap(column, spawnY, colour);
  if (!Fall(piece, FALL_DOWN, delay)) {
    piece->InstantDestroy(false);
    piece->mDestroyed = true;
    SetColorMap(column, spawnY, COLOR_NONE);
    return false;
  }
  mRefillSpeed[column] = 0;
  mRefillDelay[column] = rule <= 2 ? 2 : 0;
  if (rule >= 3 && mRefillDrops && HasCondition(Kivo::COND_DROPS)) {
    const int kind = mRefillDrops->CheckReborn();
    if (kind > 0) {
      CreateDrop(piece, kind, false);
      mRefillDrops->ResetMoves();
    }
  }
  return true;
}

// Not the type bound for the spawn cell when it emptied, and not a third of
// the type the two columns to the left took last, which would line up along
// the top. With too few colours to leave any out, any enabled one will do.
std::wstring TMatch3Puzzle::PlainRefillType(int column) {
  std::wstring avoid;
  if (column > 1 && mLastRebornType[column - 2] == mLastRebornType[column - 1]) {
    avoid = mLastRebornType[column - 1];
  }
  const std::wstring& above = mSpawnLeftType[column];
  std::wstring type;
  if (!avoid.empty() && above.empty()) {
    type = GetRandomColorExcept(avoid, L"");
  } else if (avoid.empty() && !above.empty()) {
    type = GetRandomColorExcept(above, L"");
  } else if (!avoid.empty()) {
    type = GetRandomColorExcept(above, avoid);
  } else {
    type = GetRandomColor();
  }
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
