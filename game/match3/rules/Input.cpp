// The board's touches and keys: the gate that decides whether it listens,
// picking a piece and swapping it by a second tap or a drag, aiming a
// dragged power-up, the back key, and its popup queue.
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/shell/windows/StandartConfirmPopup.h"

namespace {

void ShowSprite(const std::shared_ptr<TSprite>& sprite, bool on) {
  if (sprite) sprite->SetVisible(on);
}

// Only the two translation terms are written, so any scale or turn held in the rest of the matrix
// stays. A null sprite is skipped, which lets callers pass sprites that were not created.
void MoveSprite(const std::shared_ptr<TSprite>& sprite, float x, float y) {
  if (!sprite) return;
  sprite->spec.transform.m20 = x;
  sprite->spec.transform.m21 = y;
}

// The cell offset of a drag out of the picked piece's rectangle, by the
// screen direction (0 right, 1 below, 2 left, 3 above) and the board's
// turn, so that the direction on screen matches the turned board.
Kivo::TPoint<int> DragOffset(int rotation, int direction) {
  // The first index is the board's turn, the second the screen direction. With turn 1 a drag to
  // the right reads {0, -1}, so the partner is the piece one row up in board cells.
  static const int kOffsets[4][4][2] = {
      {{1, 0}, {0, 1}, {-1, 0}, {0, -1}},
      {{0, -1}, {1, 0}, {0, 1}, {-1, 0}},
      {{-1, 0}, {0, -1}, {1, 0}, {0, 1}},
      {{0, 1}, {-1, 0}, {0, -1}, {1, 0}},
  };
  // A turn outside 1 to 3 uses the unturned row. The direction is not checked, so callers must
  // pass 0 to 3.
  const int r = rotation >= 1 && rotation <= 3 ? rotation : 0;
  return Kivo::TPoint<int>(kOffsets[r][direction][0], kOffsets[r][direction][1]);
}

}  // namespace

// --- the gate ----------------------------------------------------------------

bool TMatch3Puzzle::InputGateOpen() const {
  return !mTexturesUnloaded && (!mShowing || mTutorialInputThrough);
}

// Shuffling and a growing mushroom are not tested here. MouseDown asks for the shuffle itself,
// after the HUD has had the touch, so the HUD still answers while the board shuffles.
bool TMatch3Puzzle::InputGateFree() const {
  if (TutorialBlocksInput()) return false;
  if (!mStarted) return false;
  return !(mWinReached || mWon || mLost || bStartAnim || mStartLock || mBoardFadeIn ||
           mExtraMovesRunning || mExtraMovesRunning2 || mWinAnim || mPowerUpRunning);
}

// The sense is the reverse of the two gates above: true means closed. It joins their conditions
// and adds the bank opened from the board, a running shuffle and a growing mushroom.
bool TMatch3Puzzle::isMatch3Blocked() const {
  if (mTexturesUnloaded) return true;
  if (mShowing && !mTutorialInputThrough) return true;
  if (TutorialBlocksInput()) return true;
  if (!mStarted) return true;
  if (mWinReached || mWon || mLost || bStartAnim || mStartLock || mBoardFadeIn || mBankFromBoard ||
      mExtraMovesRunning || mExtraMovesRunning2 || mWinAnim || mPowerUpRunning || mShuffling)
    return true;
  return mMushroomGrowing;
}

// --- picking -----------------------------------------------------------------

Kivo::TRect<int> TMatch3Puzzle::PieceRect(const TMatch3Piece* piece) {
  // The rectangle follows the piece's current position rather than its cell, and it is relative to
  // the board's origin. Compare it with a BoardPoint result, not with a raw touch.
  return Kivo::TRect<int>(static_cast<int>(piece->mPosX), static_cast<int>(piece->mPosY),
                          piece->mCellW, piece->mCellH);
}

Kivo::TPoint<int> TMatch3Puzzle::BoardPoint(int x, int y) const {
  return Kivo::TPoint<int>(x - static_cast<int>(mOriginX), y - static_cast<int>(mOriginY));
}

// This only moves the sprite; the caller shows it. Turns 1 to 3 swap or mirror the axes within the
// board's size. With 8 columns of 60 and turn 2, a piece at x 120 puts the sprite at 7 * 60 - 120
// = 300.
void TMatch3Puzzle::PlacePickSprite(const TMatch3Piece* piece) {
  if (!mPickSprite || !piece) return;
  const Kivo::TRect<int> r = PieceRect(piece);
  const int W = mWidth, H = mHeight, w = mCellW, h = mCellH;
  switch (mRotation) {
    case 0: MoveSprite(mPickSprite, r.x, r.y); break;
    case 1: MoveSprite(mPickSprite, r.y, (W - 1) * w - r.x); break;
    case 2: MoveSprite(mPickSprite, (W - 1) * w - r.x, (H - 1) * h - r.y); break;
    case 3: MoveSprite(mPickSprite, (H - 1) * h - r.y, r.x); break;
    default: break;
  }
}

// Drops a held pick so that the next tap starts a new one. A second call does nothing, because
// mPicked is already false.
void TMatch3Puzzle::HidePickSpr() {
  if (!mPicked) return;
  mPicked = false;
  if (!mSwapPiece1) return;
  mSwapPiece1->mSelected = false;
  mSwapPiece1 = nullptr;
  ShowSprite(mPickSprite, false);
}

// Diagonals and equal cells both fail: (3,4) and (3,5) are neighbours, (3,4) and (4,5) are not. A
// second tap on the picked piece therefore cancels the pick.
bool TMatch3Puzzle::AreNeighbours(Kivo::TPoint<int> a, Kivo::TPoint<int> b) {
  return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

// Expects the first piece in mSwapPiece1, which both callers check. The pick flag and the second
// piece are set before SwapPieces runs, so the swap starts with both ends known and no pick held.
void TMatch3Puzzle::SwapWithPicked(TMatch3Piece* piece) {
  mBotsMoved = false;
  piece->mTarget = true;
  piece->mSelected = false;
  ShowSprite(mPickSprite, false);
  mPicked = false;
  mSwapPiece2 = piece;
  mIdleTime = 0;
  ShowHint(false);
  SwapPieces();
}

// A touch is offered in turn to the start panel, the HUD, the power-up bar, the pieces and at last
// the bare field. Each stage has its own conditions, so their order decides who still reacts while
// the board is busy.
void TMatch3Puzzle::MouseDown(int x, int y, int count) {
  if (!InputGateOpen()) return;
  mTouchX = x;
  mTouchY = y;
  if (mStartPanel) {
    // The start animation runs about three times faster to its end.
    mStartAnimDivisor = 0.3f;
    mStartAnimTime = 3.0f;
    mStartBump = true;
  }
  // The start panel is served above this test, because the gate refuses touches while bStartAnim
  // or mStartLock is set.
  if (!InputGateFree() || mMushroomGrowing2) return;
  if (mInterface) {
    mInterface->MouseDown(x, y, count);
    // Asked after the HUD had the touch, so the press that pauses the game does not also pick a
    // piece.
    if (mInterface->mPaused) return;
  }
#ifdef HALVEX_DEVELOPER_TOOLS
  if (CheatMouseDown(x, y)) return;
#endif
  if (!mInputReady || bPreWin || mWon || mShuffling) return;
  if (mInventory) {
    // A tap on the bar does not end the method; the same touch still goes through the piece search
    // below.
    if (mInventory->MouseDown(x, y, count) == TMatch3Inventory::TOUCH_TAPPED) TutorialItemPicked();
  }

  const Kivo::TPoint<int> at = BoardPoint(x, y);
  for (TMatch3Piece* piece : mPieces) {
    if (!piece || piece->mDestroyed || !piece->mSettled || piece->mFrozen || piece->mHasBot)
      continue;
    if (!PieceRect(piece).Contains(at)) continue;
    if (!mPicked) {
      piece->mTarget = false;
      piece->mSelected = true;
      PlacePickSprite(piece);
      ShowSprite(mPickSprite, true);
      mPicked = true;
      mComboCount = 0;
      mSwapPiece1 = piece;
      // Keeps the first piece touched until a touch that no piece takes clears it below.
      if (!mTouchedPiece) mTouchedPiece = piece;
      mIdleTime = 0;
      ShowHint(false);
      return;
    }
    if (mSwapPiece1 && AreNeighbours(piece->GetPoint(), mSwapPiece1->GetPoint())) {
      SwapWithPicked(piece);
      return;
    }
    // Not a neighbour, or the picked piece again: the pick is cancelled.
    if (mSwapPiece1) mSwapPiece1->mSelected = mSwapPiece1->mTarget = false;
    piece->mSelected = piece->mTarget = false;
    mPicked = false;
    ShowSprite(mPickSprite, false);
    // The loop goes on with nothing picked. Unless a later piece also covers the point and becomes
    // a new pick, control reaches the clean-up below.
    mSwapPiece1 = mSwapPiece2 = nullptr;
  }

  // Reached when no piece kept the touch: a cell without a usable piece, a point off the board, or
  // a cancelled pick. Either pointer may already be null here.
  if (mSwapPiece1) mSwapPiece1->mSelected = mSwapPiece1->mTarget = false;
  if (mSwapPiece2) mSwapPiece2->mSelected = mSwapPiece2->mTarget = false;
  ShowSprite(mPickSprite, false);
  mPicked = false;
  mTouchedPiece = nullptr;
  mSwapPiece1 = mSwapPiece2 = nullptr;
  mIdleTime = 0;
  // A touch left of or above the board is in no cell, although its integer
  // division would give column or row 0.
  if (at.x < 0 || at.y < 0 || mCellW <= 0 || mCellH <= 0) return;
  // With cells of 64, the board point (130, 70) gives column 2, row 1.
  TMatch3Field* field = GetField(at.x / mCellW, at.y / mCellH);
  if (field && !mTouchedField) mTouchedField = field;
}

// --- dragging ----------------------------------------------------------------

void TMatch3Puzzle::MouseDrag(int x, int y) {
  if (!mStarted || !(!mShowing || mTutorialInputThrough)) return;
  if (mWinReached || bStartAnim || mStartLock || mBoardFadeIn || mExtraMovesRunning ||
      mExtraMovesRunning2 || mWinAnim || mPowerUpRunning || mMushroomGrowing2 || mShuffling)
    return;

  // A finger that leaves every cell loses the pick before the swap code further down, so dragging
  // off the board swaps nothing. The cell rectangles take the raw touch point, unlike PieceRect.
  if (mPicked) {
    bool inCell = false;
    for (int c = 0; c < mWidth && !inCell; ++c) {
      for (int r = 0; r < mHeight && !inCell; ++r)
        inCell = mCellRects[CellIndex(c, r)].Contains(x, y);
    }
    if (!inCell) {
      mPicked = false;
      if (mSwapPiece1) {
        mSwapPiece1->mSelected = mSwapPiece1->mTarget = false;
        mSwapPiece1 = nullptr;
        ShowSprite(mPickSprite, false);
      }
    }
  }

  // The bar's slots never take a drag themselves, so the aim preview follows
  // the finger whenever a power-up is held.
  if (mInventory) mInventory->MouseDrag(x, y);
  if (mInventory && mInventory->IsDragging()) {
    mDragPoint = Kivo::TPoint<int>(x, y);
    // The aim is taken from the touch less the icon's offset, then made relative to the board.
    // Touch x 300, offset 20 and origin 40 give 240.
    const Kivo::TPoint<int> aim(static_cast<int>((x - mDragIconOffset.x) - mOriginX),
                                static_cast<int>((y - mDragIconOffset.y) - mOriginY));
    TMatch3Piece* aimed = nullptr;
    for (TMatch3Piece* piece : mPieces) {
      if (!piece || piece->mDestroyed || !piece->mSettled || piece->mIsDrop || piece->mIsDiamond ||
          piece->mFrozen)
        continue;
      if (PieceRect(piece).Contains(aim)) {
        aimed = piece;
        break;
      }
    }
    if (aimed) {
      const Kivo::TRect<int> r = PieceRect(aimed);
      MoveSprite(mPickSprite, r.x, r.y);
      MoveSprite(mFieldWinSprite, r.x, r.y);
      const TMatch3Inventory::eItemType item = mInventory->GetSelectedItem();
      if (item == TMatch3Inventory::ITEM_VERT_LINE) {
        const int column = aimed->GetPoint().x;
        const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
        for (int row = 0; row < mHeight && row < static_cast<int>(mRowMarkers.size()); ++row) {
          const std::shared_ptr<TSprite>& marker = mRowMarkers[row];
          const TMatch3Field* field = GetField(column, row);
          // Each row's marker is shown or hidden anew, so moving the aim to another column leaves
          // none behind from the last one.
          const bool show = !IsFreeArray(column, row) && field && field->mKind == 2;
          // The shift of 4 is divided by the map factor: column 3 with cells of 64 and a factor of
          // 2 gives 192 - 2 = 190.
          if (show) MoveSprite(marker, column * mCellW - 4 / f, row * mCellH - 4 / f);
          ShowSprite(marker, show);
        }
      } else if (item == TMatch3Inventory::ITEM_EXCHANGE) {
        // Old marks go first, or those of the previously aimed colour would stay lit. Then the
        // aimed piece and the other settled pieces of its colour are marked.
        for (TMatch3Piece* piece : mPieces) {
          if (piece) piece->RemovePick();
        }
        mExchangeCell = aimed->GetPoint();
        aimed->CreatePick("pick", true);
        for (TMatch3Piece* piece : mPieces) {
          if (!piece || piece == aimed || piece->mDestroyed || !piece->mSettled) continue;
          if (piece->mColor != aimed->mColor || piece->mIsDrop || piece->mIsDiamond) continue;
          piece->CreatePick("pick", true);
        }
      } else {
        ShowSprite(mFieldWinSprite, true);
      }
    } else {
      // With no piece under the aim, every kind of preview is cleared, whichever power-up is held.
      ShowSprite(mFieldWinSprite, false);
      for (int row = 0; row < mHeight && row < static_cast<int>(mRowMarkers.size()); ++row)
        ShowSprite(mRowMarkers[row], false);
      for (TMatch3Piece* piece : mPieces) {
        if (piece) piece->RemovePick();
      }
    }
  }

  if (mPicked && mInputReady && mSwapPiece1) {
    const Kivo::TRect<int> r = PieceRect(mSwapPiece1);
    const Kivo::TPoint<int> at = BoardPoint(x, y);
    int direction = -1;
    // Inside the rectangle the direction stays -1 and nothing happens. On a diagonal exit the
    // first test that holds wins: leaving at the lower right counts as right, at the lower left as
    // below.
    if (at.x >= r.x + r.width) {
      direction = 0;
    } else if (at.y >= r.y + r.height) {
      direction = 1;
    } else if (at.x < r.x) {
      direction = 2;
    } else if (at.y < r.y) {
      direction = 3;
    }
    if (direction >= 0) {
      const Kivo::TPoint<int> offset = DragOffset(mRotation, direction);
      const Kivo::TPoint<int> from = mSwapPiece1->GetPoint();
      TMatch3Piece* piece = GetPiece(from.x + offset.x, from.y + offset.y);
      if (piece) {
        // The pick is kept here, so a later drag event can try again once the neighbour has
        // settled.
        if (!piece->mSettled || piece->mHasBot) return;
        SwapWithPicked(piece);
      }
    }
  }
#ifdef HALVEX_DEVELOPER_TOOLS
  CheatMouseDrag(x, y);
#endif
}

// --- keys and plumbing -------------------------------------------------------

void TMatch3Puzzle::KeyUp(int key) {
  if (mTutorialActive || !mStarted) return;
  if (mWinReached || mWon || mLost || bStartAnim || mStartLock || mBoardFadeIn ||
      mExtraMovesRunning || mExtraMovesRunning2 || mWinAnim || mPowerUpRunning)
    return;
  if (!mInterface) return;
  // While the confirmation is up the HUD never sees the key, even if there is no window to close.
  if (mInterface->mExitConfirmShown) {
    // Button 0 closes the confirmation without leaving.
    if (mExitWindow) mExitWindow->ButtonDepress(0);
    return;
  }
  mInterface->KeyUp(key);
}

bool TMatch3Puzzle::OnMouseTouch(const stouch_info&) { return false; }

void TMatch3Puzzle::pushMeInYourStage(Kivo::Widget* widget, std::string name) {
  Push_to_queue(Kivo::StringToKivoString(name), widget, this);
}

void TMatch3Puzzle::AddedToManager(Kivo::WidgetManager* manager) {
  Widget::AddedToManager(manager);
  // The board takes the whole app area, and then the focus.
  if (Kivo::gKivoAppBase)
    Resize(0, 0, Kivo::gKivoAppBase->GetWidth(), Kivo::gKivoAppBase->GetHeight());
  if (manager) manager->SetFocus(this);
}

// A board taken off the widget tree is deleted at the end of the frame.
// A comic still playing leaves with it and deletes itself in the same
// frame, so the board forgets it before its own tear-down would touch it.
void TMatch3Puzzle::RemovedFromManager(Kivo::WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // Only the pointers are compared. This must come before RemoveAllWidgets, which empties the list
  // being searched. A comic that is not a child keeps its pointer.
  for (const Kivo::Widget* child : mWidgets)
    if (child == static_cast<Kivo::Widget*>(mCutscene)) mCutscene = nullptr;
  RemoveAllWidgets(false, false);
  if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->SafeDeleteWidget(this);
}
