// The screen side of falls: where the teleport animation plays, and the
// butterflies in flight toward the pieces that take their skulls.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

Kivo::KivoVector2 TMatch3Puzzle::TeleportEntryPoint(Kivo::TPoint<int> cell) const {
  return Kivo::KivoVector2(static_cast<float>(mCellW * cell.x) + mOriginX + mCellW / 2,
                           static_cast<float>(mCellH * cell.y) + mOriginY + mCellH);
}

Kivo::KivoVector2 TMatch3Puzzle::TeleportExitPoint(Kivo::TPoint<int> cell) const {
  return Kivo::KivoVector2(static_cast<float>(mCellW * cell.x) + mOriginX + mCellW / 2,
                           static_cast<float>(mCellH * cell.y) + mOriginY);
}

Kivo::KivoVector2 TMatch3Puzzle::CellCentrePoint(Kivo::TPoint<int> cell) const {
  return Kivo::KivoVector2(static_cast<float>(mCellW * cell.x) + mOriginX + mCellW / 2,
                           static_cast<float>(mCellH * cell.y) + mOriginY + mCellH / 2);
}
