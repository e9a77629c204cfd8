/*
 * Answers the board's basic lookups (cell, piece, piece type, resource, screen position) and
 * advances its running effects. Cells and the free map are per-cell arrays reached by index after
 * a bounds test, while pieces and types are found by walking mPieces and mPieceTypes, where the
 * first match wins. A failed lookup gives a null, empty or default value instead of an error, so
 * callers have to test for it. Screen positions depend on mRotation, the quarter turns of the
 * board, together with its origin and cell size.
 */
#include "game/match3/board/Match3Puzzle.h"

#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/ui/Match3Score.h"

TMatch3Puzzle::Border::Border() = default;

// --- cells and pieces ----------------------------------------------------

TMatch3Field* TMatch3Puzzle::GetField(int x, int y) const {
  // The test must come before the index: with x * 9 + y, the pair (2, 9) would give 27, which is
  // the slot of cell (3, 0).
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return nullptr;
  return mFields[CellIndex(x, y)];
}

void TMatch3Puzzle::SetFreeArray(int x, int y, bool free) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  mFreeMap[CellIndex(x, y)] = free;
}

bool TMatch3Puzzle::IsFreeArray(int x, int y) const {
  // Off-board cells read as not free, so a false result does not prove that the cell exists.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return false;
  return mFreeMap[CellIndex(x, y)];
}

TMatch3Piece* TMatch3Puzzle::GetPiece(int x, int y) const {
  for (TMatch3Piece* piece : mPieces) {
    // Destroyed pieces stay in the list, so a dying piece and its replacement can share a cell;
    // skipping the dying one lets the live one be found.
    if (!piece || piece->mDestroyed || piece->mExploding) continue;
    const Kivo::TPoint<int> at = piece->GetPoint();
    if (at.x == x && at.y == y) return piece;
  }
  return nullptr;
}

// Frees the pieces owned by the board. Other members that hold piece pointers, such as mSwapPiece1
// or mCheckList, are not reset here.
void TMatch3Puzzle::ClearPieceList() {
  for (TMatch3Piece*& piece : mPieces) {
    delete piece;
    piece = nullptr;
  }
  mPieces.clear();
}

// --- piece types ---------------------------------------------------------

std::wstring TMatch3Puzzle::GetTypeFromInt(int index) const {
  for (const sRes& r : mPieceTypes) {
    if (r.index == index) return r.name;
  }
  return std::wstring();
}

int TMatch3Puzzle::ConvertColorToIndex(const std::wstring& name) const {
  for (const sRes& r : mPieceTypes) {
    if (r.name == name) return r.index;
  }
  // An unknown name yields 0, the same answer as for a type whose index is 0.
  return 0;
}

eColor TMatch3Puzzle::GetPieceColor2(const std::wstring& name) const {
  for (const sRes& r : mPieceTypes) {
    if (r.name == name) return r.color;
  }
  return COLOR_NONE;
}

eColor TMatch3Puzzle::GetColor2ByInt(int index) const {
  for (const sRes& r : mPieceTypes) {
    if (r.index == index) return r.color;
  }
  return COLOR_NONE;
}

std::wstring TMatch3Puzzle::GetColorByColor2(eColor color, eSpecial special) const {
  for (const sRes& r : mPieceTypes) {
    if (r.color == color && r.special == special) return r.name;
  }
  return std::wstring();
}

std::string TMatch3Puzzle::GetBombTexture(eColor color) const {
  const std::wstring name = GetColorByColor2(color, SPECIAL_BOMB);
  std::string narrow;
  // Each character is cut to one char, so only names in plain ASCII come through unchanged.
  for (wchar_t c : name) narrow.push_back(static_cast<char>(c));
  return narrow;
}

// Recounts from zero the settled, undestroyed pieces per type index; pieces still moving are left
// out until the next call.
void TMatch3Puzzle::CreateColorsList() {
  for (int& count : mTypeCounts) count = 0;
  for (const TMatch3Piece* piece : mPieces) {
    if (!piece || !piece->mSettled || piece->mDestroyed) continue;
    const int index = ConvertColorToIndex(piece->mType);
    if (index >= 0 && index < kMaxPieceTypes) ++mTypeCounts[index];
  }
}

// --- resources -----------------------------------------------------------

Kivo::SharedItemRef<Kivo::KivoImage> TMatch3Puzzle::GetTexture(const std::wstring& name) {
  return mResources ? mResources->GetTexture(name) : Kivo::SharedItemRef<Kivo::KivoImage>();
}

Kivo::SharedItemRef<Kivo::KivoImage> TMatch3Puzzle::GetTexture(const std::string& name) {
  return mResources ? mResources->GetTexture(name) : Kivo::SharedItemRef<Kivo::KivoImage>();
}

std::string TMatch3Puzzle::GetAnimPath(const std::wstring& name) {
  return mResources ? mResources->GetPath(name, true) : std::string();
}

std::string TMatch3Puzzle::GetAnimPath(const std::string& name) {
  return mResources ? mResources->GetPath(name, true) : std::string();
}

std::shared_ptr<TAnimatedTexture> TMatch3Puzzle::GetAnimTexture(const std::wstring& name) {
  return mResources ? mResources->GetAnimTexture(name) : nullptr;
}

std::shared_ptr<TAnimatedTexture> TMatch3Puzzle::GetAnimTexture(const std::string& name) {
  return mResources ? mResources->GetAnimTexture(name) : nullptr;
}

// --- screen positions ----------------------------------------------------

Kivo::KivoVector2 TMatch3Puzzle::ConvertPointToVector2(Kivo::TPoint<int> cell) const {
  // Relative to the unturned board, without origin or rotation. The halving is in integers, so a
  // 71-pixel cell has its centre at 35.
  return Kivo::KivoVector2(static_cast<float>(cell.x * mCellW + mCellW / 2),
                           static_cast<float>(cell.y * mCellH + mCellH / 2));
}

// The plain result is the cell's own top-left corner carried round with the board, so after one
// turn it lies at the top right on screen. With 9 rows, 70-pixel cells and rotation 1, cell (2, 3)
// gives the corner (ox + 420, oy + 140) and the centre (ox + 385, oy + 175).
Kivo::KivoVector2 TMatch3Puzzle::GetFieldAbsCoord(Kivo::TPoint<int> cell, bool centre) const {
  const float W = static_cast<float>(mWidth), H = static_cast<float>(mHeight);
  const float w = static_cast<float>(mCellW), h = static_cast<float>(mCellH);
  const float x = static_cast<float>(cell.x), y = static_cast<float>(cell.y);
  const float ox = mOriginX, oy = mOriginY;
  if (!centre) {
    switch (mRotation) {
      case 1: return Kivo::KivoVector2(ox + h * (H - y), oy + w * x);
      case 2: return Kivo::KivoVector2(ox + w * (W - x), oy + h * (H - y));
      case 3: return Kivo::KivoVector2(ox + h * y, oy + w * (W - x));
      default: return Kivo::KivoVector2(ox + w * x, oy + h * y);
    }
  }
  // Half a cell is subtracted along an axis that the turn reverses and added along the other.
  switch (mRotation) {
    case 1: return Kivo::KivoVector2(ox + h * (H - y) - h / 2, oy + w * x + w / 2);
    case 2: return Kivo::KivoVector2(ox + w * (W - x) - w / 2, oy + h * (H - y) - h / 2);
    case 3: return Kivo::KivoVector2(ox + h * y + h / 2, oy + w * (W - x) - w / 2);
    default: return Kivo::KivoVector2(ox + w * x + w / 2, oy + h * y + h / 2);
  }
}

Kivo::KivoVector2 TMatch3Puzzle::ConvertRotatedAbsCoord(Kivo::KivoVector2 p) const {
  const float W = static_cast<float>(mWidth), H = static_cast<float>(mHeight);
  const float w = static_cast<float>(mCellW), h = static_cast<float>(mCellH);
  const float ox = mOriginX, oy = mOriginY;
  switch (mRotation) {
    // Takes an unturned top-left position and returns the top-left of the same cell-sized box
    // after the turn, hence H - 1. With 9 rows of 70 pixels, the offset (140, 210) becomes (350,
    // 140).
    case 1: return Kivo::KivoVector2(ox + h * (H - 1) - (p.y - oy), oy + (p.x - ox));
    case 2: return Kivo::KivoVector2(ox + w * (W - 1) - (p.x - ox), oy + h * (H - 1) - (p.y - oy));
    case 3: return Kivo::KivoVector2(ox + (p.y - oy), oy + w * (W - 1) - (p.x - ox));
    default: return p;
  }
}

// --- effects -------------------------------------------------------------

void TMatch3Puzzle::UpdateEffects(float dt) {
  for (auto it = mFxList.begin(); it != mFxList.end();) {
    // An Update result of 0 means the effect has finished; erase returns the next iterator, so
    // nothing is skipped.
    if ((*it)->Update(dt) == 0) {
      delete *it;
      it = mFxList.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = mDestroyFxList.begin(); it != mDestroyFxList.end();) {
    if ((*it)->Update(dt) == 0) {
      // The sprite is detached before the delete, because mRoot is read from the effect itself.
      if (mMidLayer && (*it)->mRoot) mMidLayer->RemoveChild((*it)->mRoot);
      delete *it;
      it = mDestroyFxList.erase(it);
    } else {
      ++it;
    }
  }
}

void TMatch3Puzzle::UpdateF(float seconds) { Update(seconds); }
