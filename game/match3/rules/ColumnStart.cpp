#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

Kivo::KivoVector2 TMatch3Puzzle::GetColumnStartPosition(TMatch3Piece* piece) const {
  if (!piece) return Kivo::KivoVector2(mFxOriginX, mFxOriginY);
  const float x = static_cast<float>(mCellW * piece->mX) + mFxOriginX + static_cast<float>(mCellW / 2);
  Kivo::KivoVector2 p = ConvertRotatedAbsCoord(Kivo::KivoVector2(x, piece->mPosY));
  if (mRotation == 2) p.x += static_cast<float>(mCellW);
  p.y = mFxOriginY;
  // A short board is centred, so its top sits lower than the effects' origin.
  if (mHeight < kBoardSide) p.y -= static_cast<float>(mCellH * ((kBoardSide - mHeight) / 2));
  return p;
}
