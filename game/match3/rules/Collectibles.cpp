// Drops and diamonds: what the board collects rather than breaks. A drop is
// taken when it stands on the exit line, a diamond once it has come to rest
// beside a match; a chained one loses a link instead.
#include <algorithm>
#include <functional>
#include <string>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/ScoreColour.h"
#include "game/match3/rules/PendingJoints.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/foundation/sprites/AtlasTexture.h"

namespace {

using Cell = Kivo::TPoint<int>;

using match3rules::Opaque;

Kivo::KivoColor DropColour(int kind) {
  switch (kind) {
    case 1: return Opaque(228, 5, 148);
    case 2: return Opaque(39, 188, 133);
    default: return Opaque(216, 238, 11);
  }
}

// Below, above, right, left: the order both collectibles test a
// destruction's neighbours in.
void ForNeighbours(Cell c, const std::function<void(Cell)>& each) {
  each(Cell(c.x, c.y + 1));
  each(Cell(c.x, c.y - 1));
  each(Cell(c.x + 1, c.y));
  each(Cell(c.x - 1, c.y));
}

void Hide(TMatch3Piece* p) {
  if (p->mSprite) p->mSprite->SetVisible(false);
}

}  // namespace

bool TMatch3Puzzle::CheckDrop(TMatch3Piece* piece) {
  if (!piece) return false;
  const int kind = piece->mDropKind;
  const Cell cell = piece->GetPoint();
  const bool onExit =
      std::any_of(mDropExitLine.begin(), mDropExitLine.end(),
                  [&](const Cell& c) { return c.x == cell.x && c.y == cell.y; });
  // A chained drop is held by its chain: it loses a link instead.
  if (onExit && kind > 0 && !piece->mChained) {
    const float points = match3::joint::BalanceSpecial(*this, "drops");
    AddScore(static_cast<int>(points), cell.x, cell.y, DropColour(kind));
    piece->mScored = true;
    TMatch3DropPanel* panel = mInterface ? mInterface->GetDropPanel() : nullptr;
    const float delay = panel ? panel->GetDelay(kind) : 1.0f;
    Kivo::KivoVector2 target;
    if (HasCondition(Kivo::COND_DROPS) && panel && panel->IsDropExist(kind, &target)) {
      if (mFxManager) {
        mFxManager->CreateSpriteFx("drops" + std::to_string(kind), CellCorner(cell), target, delay,
                                   L"circle3");
      }
      match3::PlaySound("match3.drop5");
      Hide(piece);
    }
    piece->mDropKind = 0;
    // The taken drop is a plain piece on its way out; left a drop, the mark
    // would refuse it and it would stay on the exit line for good.
    piece->mIsDrop = false;
    if (panel) panel->Destroy(kind, delay);
    piece->FinalizeFall(false);
    if (!DestroyPiece(piece, false, true, Cell(-1, -1), true, false)) InstantDestroyPiece(piece, false);
    return true;
  }
  if (piece->mIsDrop && piece->mChained) {
    RemoveChain(piece, 1);
    ConstructEmptyFields();
    return true;
  }
  return false;
}

bool TMatch3Puzzle::CheckDrops(Kivo::TPoint<int> cell) {
  bool any = false;
  ForNeighbours(cell, [&](Cell c) { any = CheckDrop(GetPiece(c)) || any; });
  return any;
}

Kivo::TPoint<int> TMatch3Puzzle::GetNearestDrop(Kivo::TPoint<int> from) {
  return NearestReachable(from, [](const TMatch3Piece* p) { return p->mDropKind > 0; });
}

void TMatch3Puzzle::CreateDiamond(TMatch3Piece* piece) {
  if (!piece) return;
  piece->InitDiamond("diamond");
  SetColorMap(piece->GetPoint(), COLOR_NONE);
}

bool TMatch3Puzzle::CheckDiamond(TMatch3Piece* piece) {
  if (!piece) return false;
  if (piece->mIsDiamond && !piece->mFalling && !piece->mChained && !piece->mDying) {
    TMatch3DiamondPanel* panel = mInterface ? mInterface->GetDiamondPanel() : nullptr;
    Kivo::KivoVector2 target;
    if (!HasCondition(Kivo::COND_DIAMOND) || !panel || !panel->IsDiamondExist(&target)) return false;
    const float delay = panel->GetDelay();
    const Cell cell = piece->GetPoint();
    match3::PlaySound("match3.diamond_fly");
    if (mFxManager) mFxManager->CreateSpriteFx("diamond", CellCorner(cell), target, delay, L"circle3");
    const float points = match3::joint::BalanceSpecial(*this, "diamond");
    AddScore(static_cast<int>(points * static_cast<float>(mBasePoints * mAmplifier)), cell.x, cell.y,
             Opaque(158, 158, 158));
    piece->mScored = true;
    panel->Decrease(delay);
    piece->mIsDiamond = false;
    piece->mCollected = true;
    if (!DestroyPiece(piece, true, true, Cell(-1, -1), false, false)) InstantDestroyPiece(piece, false);
    Hide(piece);
    return true;
  }
  if (piece->mIsDiamond && piece->mChained && !piece->mChainBreaking) {
    RemoveChain(piece, 1);
    ConstructEmptyFields();
    return true;
  }
  return false;
}

bool TMatch3Puzzle::CheckDiamonds(Kivo::TPoint<int> cell) {
  bool any = false;
  ForNeighbours(cell, [&](Cell c) { any = CheckDiamond(GetPiece(c)) || any; });
  if (any) DestroyPieces();
  return any;
}
