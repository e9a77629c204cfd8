// The end of a touch: a power-up dragged from the bar lands on what it was
// aimed at, and the gesture's touched piece and cell are forgotten.
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Inventory.h"

void TMatch3Puzzle::MouseUp(int x, int y) {
  if (InputGateOpen() && InputGateFree() && mInventory) {
    if (mInventory->IsDragging()) {
      CheckInventory(x, y);
    } else {
      mInventory->MouseUp(x, y);
    }
  }
  mTouchedPiece = nullptr;
  mTouchedField = nullptr;
#ifdef HALVEX_DEVELOPER_TOOLS
  CheatMouseUp(x, y);
#endif
}

void TMatch3Puzzle::CheckInventory(int x, int y) {
  if (!mInventory) return;
  // A power-up waits for the move under way to settle.
  if (mMoveRunning) {
    mInventory->ResetInventory();
    return;
  }
  // The same aim point the drag showed its markers at.
  const Kivo::TPoint<int> aim(static_cast<int>((x - mDragIconOffset.x) - mOriginX),
                              static_cast<int>((y - mDragIconOffset.y) - mOriginY));
  TMatch3Piece* aimed = nullptr;
  for (TMatch3Piece* piece : mPieces) {
    if (piece && !piece->mDestroyed && PieceRect(piece).Contains(aim)) {
      aimed = piece;
      break;
    }
  }
  const bool onBoard = aim.x >= 0 && aim.y >= 0 && mCellW > 0 && mCellH > 0 &&
                       aim.x < mWidth * mCellW && aim.y < mHeight * mCellH;
  const Kivo::TPoint<int> cell =
      onBoard ? Kivo::TPoint<int>(aim.x / mCellW, aim.y / mCellH) : Kivo::TPoint<int>(-1, -1);
  const TMatch3Field* field = onBoard ? GetField(cell) : nullptr;
  switch (mInventory->GetSelectedItem()) {
    case TMatch3Inventory::ITEM_HAMMER:
      if (aimed) {
        UseInventoryHammer(aim, POINT_BOARD);
      } else if (field && (field->mHasRock || field->mHasMushroom || field->mHasCover)) {
        UseInventoryHammer(cell, POINT_BLOCKER);
      } else if (field) {
        UseInventoryHammer(cell, POINT_EMPTY);
      }
      break;
    case TMatch3Inventory::ITEM_SHUFFLE: UseInventoryShuffle(); break;
    case TMatch3Inventory::ITEM_VERT_LINE:
      if (aimed) UseInventoryVertLine(aimed->GetPoint(), POINT_BOARD);
      break;
    case TMatch3Inventory::ITEM_EXCHANGE: UseInventoryExchange(aim); break;
    default: break;
  }
  // An aim that found nothing returns the item to the bar.
  if (!mPowerUpRunning) mInventory->ResetInventory();
}
