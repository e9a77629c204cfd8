// The end of a touch: the HUD hears it first, then the power-up selected in
// the bar goes to the piece or cell under the finger, or sends the player to
// the bank when it can be neither taken from stock nor paid; and the
// vertical-line power-up, which strikes a whole column.
#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/profile/contract/Profile.h"

namespace {

void Hide(const std::shared_ptr<TSprite>& sprite) {
  if (sprite) sprite->SetVisible(false);
}

// A board point left of or above the board is in no cell, although its
// integer division would give column or row 0.
bool CellOf(Kivo::TPoint<int> p, int cellW, int cellH, Kivo::TPoint<int>* cell) {
  if (p.x < 0 || p.y < 0 || cellW <= 0 || cellH <= 0) return false;
  *cell = Kivo::TPoint<int>(p.x / cellW, p.y / cellH);
  return true;
}

}  // namespace

void TMatch3Puzzle::MouseUp(int x, int y) {
  mLastRelease = Kivo::TPoint<int>(x, y);
  // The lost and won flags close the gate too: the lose window's release
  // must not fire a power-up on the board below it.
  if (!InputGateOpen() || !InputGateFree() || bStartGuiAlpha || mMushroomGrowing2 || mShuffling)
    return;
  if (mInterface) {
    mInterface->MouseUp(x, y);
    if (mInterface->mPaused) return;
  }
  if (mInputReady && !mWinReached && !bPreWin && mInventory && mInventory->MouseUp(x, y) > 0) {
    const Kivo::TPoint<int> d = BoardPoint(mTouchX, mTouchY);
    const Kivo::TPoint<int> r = BoardPoint(x, y);
    for (const TMatch3Piece* piece : mPieces) {
      if (!piece || piece->mDestroyed || !(piece->mSettled || piece->mChained)) continue;
      const Kivo::TRect<int> rect = PieceRect(piece);
      if (!rect.Contains(d) || !rect.Contains(r)) continue;
      CheckInventory(x, y);
      return;
    }
    Kivo::TPoint<int> cell;
    if (CellOf(r, mCellW, mCellH, &cell) && GetField(cell.x, cell.y)) {
      CheckInventory(x, y);
      // A trip to the bank keeps the target for the purchase.
      if (!mBank) {
        mTouchedPiece = nullptr;
        mTouchedField = nullptr;
      }
      return;
    }
  }
  mTouchedPiece = nullptr;
  mTouchedField = nullptr;
#ifdef HALVEX_DEVELOPER_TOOLS
  CheatMouseUp(x, y);
#endif
}

bool TMatch3Puzzle::FindPowerUpTarget(int kind, Kivo::TPoint<int> p, Kivo::TPoint<int>* point,
                                      int* pointType) {
  for (TMatch3Piece* piece : mPieces) {
    if (!piece || piece->mDestroyed || !PieceRect(piece).Contains(p)) continue;
    const bool touched = piece == mTouchedPiece;
    bool ok = false;
    switch (kind) {
      case ITEM_HAMMER:
      case ITEM_VERT_LINE:
        ok = (piece->mSettled || piece->mChained) && (touched || piece->mChained);
        // Only a chained drop takes the hammer.
        if (ok && kind == ITEM_HAMMER && !piece->mChained && piece->mIsDrop) return false;
        break;
      case ITEM_SHUFFLE: ok = piece->mSettled && !piece->mIsDrop && touched; break;
      case ITEM_EXCHANGE:
        ok = piece->mSettled && !piece->mIsDrop && !piece->mIsDiamond && touched;
        break;
      default: break;
    }
    if (!ok) continue;
    *point = p;
    *pointType = POINT_BOARD;
    return true;
  }
  if (kind != ITEM_HAMMER && kind != ITEM_VERT_LINE) return false;
  Kivo::TPoint<int> cell;
  if (!CellOf(p, mCellW, mCellH, &cell)) return false;
  if (kind == ITEM_HAMMER && mButterflyManager) {
    const std::list<Kivo::TPoint<int>> cells = mButterflyManager->GetPosList();
    if (!cells.empty()) {
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) return false;
      *point = cell;
      *pointType = POINT_EMPTY;
      return true;
    }
  }
  TMatch3Field* field = GetField(cell.x, cell.y);
  if (!field || !(field->mHasCover || field->mHasRock || field->mHasMushroom)) return false;
  if (field != mTouchedField) return false;
  *point = cell;
  *pointType = POINT_BLOCKER;
  return true;
}

void TMatch3Puzzle::CheckInventory(int x, int y) {
  if (!mInventory || !mInputReady || bPreWin || mWon || mSwapLock || mLost) return;
  Hide(mFieldWinSprite);
  Hide(mPickSprite);
  const int kind = mInventory->GetSelectedItem();
  if (kind < ITEM_HAMMER || kind > ITEM_EXCHANGE) return;
  if (kind == ITEM_VERT_LINE) {
    for (const std::shared_ptr<TSprite>& marker : mRowMarkers) Hide(marker);
  }
  const Kivo::TPoint<int> p = BoardPoint(x, y);
  Kivo::TPoint<int> point;
  int pointType = POINT_BOARD;
  if (!FindPowerUpTarget(kind, p, &point, &pointType)) return;

  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  const eItemType item = static_cast<eItemType>(kind);
  const int price = mInventory->GetCost(item);
  if (profile->GetPowerup(kind) < 1 && profile->GetCoins() < price) {
    TriggerSystem::GetInstance()->Event(8);
    OpenBank(true, price);
    mPendingItem = kind;
    return;
  }
  const bool wasRunning = mPowerUpRunning;
  switch (kind) {
    case ITEM_HAMMER: UseInventoryHammer(point, static_cast<ePointType>(pointType)); break;
    case ITEM_SHUFFLE: UseInventoryShuffle(); break;
    case ITEM_VERT_LINE: UseInventoryVertLine(point, pointType); break;
    case ITEM_EXCHANGE: UseInventoryExchange(p); break;
    default: break;
  }
  // Any use ends a waiting star continue and its offer.
  if (mPowerUpRunning && !wasRunning) {
    mHasMoves = true;
    mContinuePending = false;
  }
}

void TMatch3Puzzle::UseInventoryVertLine(Kivo::TPoint<int> point, int pointType) {
  HidePickSpr();
  if (pointType == POINT_EMPTY || !mInventory) return;
  TMatch3Piece* target = nullptr;
  Kivo::TPoint<int> cell = point;
  if (pointType == POINT_BOARD) {
    for (TMatch3Piece* piece : mPieces) {
      if (!piece || piece->mDestroyed || !(piece->mSettled || piece->mChained)) continue;
      if (!PieceRect(piece).Contains(point)) continue;
      if (!mInventory->ItemUsed(ITEM_VERT_LINE)) continue;
      target = piece;
      break;
    }
    if (!target) return;
    cell = target->GetPoint();
  } else {
    if (!GetField(point.x, point.y) || !mInventory->ItemUsed(ITEM_VERT_LINE)) return;
  }
  match3::PlaySound("match3.power_vert_line");
  mVertLineUsed = true;
  LineExplode(cell, FX_POWERUP_COLUMN, false, nullptr);

  const int screenW = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0;
  const int screenH = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 0;
  float fxX = 0;
  if (target) {
    fxX = GetColumnStartPosition(target).x;
  } else {
    const int boardX = static_cast<int>(mOriginX), boardY = static_cast<int>(mOriginY);
    const int top = mHeight <= 8 ? boardY - mCellH * ((9 - mHeight) / 2) : boardY;
    const int left = boardX + cell.x * mCellW + mCellW / 2;
    fxX = ConvertRotatedAbsCoord(Kivo::KivoVector2(static_cast<float>(left), static_cast<float>(top))).x;
  }
  if (mFxManager) mFxManager->CreateFx(Kivo::KivoVector2(fxX, screenH * 0.5f), FX_POWERUP_COLUMN);

  // Bots the line kills on a piece count as the power-up's.
  mByStar = target != nullptr;
  DestroyPieces();
  mByStar = false;

  ++mPowerUpUses["line"];
  mPowerUpRunning = true;
  mPowerUpUsed = true;
  if (!Kivo::TInstances::GetTInst().mCheatMode && sPurchaseItem)
    sPurchaseItem("vert_line", "Used", 1, 1);
  mHasMoves = true;
  mContinuePending = false;
  mDragPoint = Kivo::TPoint<int>(screenW, screenH);
  mInventory->ResetInventory();
}
