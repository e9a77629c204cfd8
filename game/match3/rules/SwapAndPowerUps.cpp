// The two player actions that change the board: the swap of two picked
// neighbours, and the hammer, shuffle and magic ball of the power-up bar.
#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Inventory.h"
#include "halvex/android/MPromo.h"

// Starts the board changes the player asks for and leaves much of their completion to the timed
// steps. A swap raises mSwapState and the run flags. The hammer sets mHammerPending with a target
// piece or field, which StepRockAndHammer works off once its timer has run. The magic ball passes
// its target's cell and colour to MultiCast. Each power-up asks the inventory's ItemUsed before
// its effect, and a refusal starts none.
std::function<void(const std::string&, const std::string&, int, int)> TMatch3Puzzle::sPurchaseItem =
    [](const std::string& item, const std::string& currency, int cost, int quantity) {
      MPromo::SwrvePurchaseItem(item, currency, cost, quantity);
    };

namespace {

// Where a power-up's drag point goes once it is used: off the board.
Kivo::TPoint<int> ScreenCorner() {
  if (!Kivo::gKivoAppBase) return Kivo::TPoint<int>(0, 0);
  return Kivo::TPoint<int>(Kivo::gKivoAppBase->GetWidth(), Kivo::gKivoAppBase->GetHeight());
}

}  // namespace

// --- the swap ----------------------------------------------------------------

void TMatch3Puzzle::SwapPieces() {
  // An inventory that answers IsTake blocks the swap and leaves the pick untouched, while a
  // missing piece drops the pick.
  if (mInventory && mInventory->IsTake()) return;
  if (!mSwapPiece1 || !mSwapPiece2) {
    mPicked = false;
    return;
  }
  TMatch3Piece* p1 = mSwapPiece1;
  TMatch3Piece* p2 = mSwapPiece2;
  const Kivo::TPoint<int> c1 = p1->GetPoint(), c2 = p2->GetPoint();
  mTauntCounter = 3;
  // The second piece passes under the first.
  p2->mSwapDim = true;
  // The layer changes before the neighbour test, so the atlas is resorted at the end on both
  // branches.
  if (p1->mSprite && p2->mSprite) p2->mSprite->SetLayer(p1->mSprite->GetLayer() - 1);
  if (AreNeighbours(c1, c2)) {
    // Both cells were copied above, so the second call still gets the first piece's old cell
    // whatever the first call changes.
    p1->Swap(c2, false);
    p2->Swap(c1, false);
    RefreshPieces();
    mPicked = false;
    mInputReady = false;
    mMoveRunning = true;
    // From here until the state is 0 again BoardIdle answers false.
    mSwapState = 1;
    mPlayerSwapped = true;
    mSwapProgress += 2;
    CloseTutorialStep();
  } else {
    p1->mSelected = p1->mTarget = false;
    if (mPickSprite) mPickSprite->SetVisible(false);
    mPicked = false;
    mMoveRunning = false;
  }
  if (mGemsAtlas) mGemsAtlas->ResortSprites();
}

// --- power-ups ---------------------------------------------------------------

bool TMatch3Puzzle::BoardIdle() const {
  // Counters and lists are asked first, then the walk catches a single piece still moving or
  // dying. Destroyed pieces are skipped, so flags left on them can't keep the board busy.
  if (mSwapState != 0 || mFallingCount > 0 || mDestroyingCount > 0 || !mFinishedList.empty())
    return false;
  for (const TMatch3Piece* piece : mPieces) {
    if (!piece || piece->mDestroyed) continue;
    if (piece->mFalling || piece->mSwapping || piece->mDying) return false;
  }
  return true;
}

void TMatch3Puzzle::ResetDestroysForHammer() {
  // The blow's own pass starts from nothing; during a cascade the running
  // destructions still count themselves off, so nothing is reset then.
  if (!BoardIdle()) return;
  // An idle board has no count above zero, so this line only lifts a negative one. Entries in
  // mDestroyList don't make the board busy and are dropped here.
  mDestroyingCount = 0;
  mDestroyList.clear();
}

// The key counts the use in mPowerUpUses, while the report name goes to sPurchaseItem, which cheat
// mode skips. The result is ResetInventory's, or 0 without an inventory.
int TMatch3Puzzle::BookPowerUp(const std::string& key, const std::string& report) {
  ++mPowerUpUses[key];
  mPowerUpRunning = true;
  if (!Kivo::TInstances::GetTInst().mCheatMode && sPurchaseItem)
    sPurchaseItem(report, "Used", 1, 1);
  mHasMoves = true;
  mContinuePending = false;
  mDragPoint = ScreenCorner();
  return mInventory ? mInventory->ResetInventory() : 0;
}

void TMatch3Puzzle::UseInventoryHammer(Kivo::TPoint<int> point, ePointType type) {
  HidePickSpr();
  if (!mInventory) return;
  if (type == POINT_BOARD) {
    for (TMatch3Piece* piece : mPieces) {
      if (!piece || piece->mDestroyed || !(piece->mSettled || piece->mChained)) continue;
      if (!PieceRect(piece).Contains(point)) continue;
      // ItemUsed is asked only once a live piece under the point is found, so a tap beside the
      // pieces never reaches it.
      if (!mInventory->ItemUsed(TMatch3Inventory::ITEM_HAMMER)) continue;
      const Kivo::TPoint<int> cell = piece->GetPoint();
      CreateFx(cell, FX_HAMMER);
      mHammerPending = true;
      mHammerTimer = 0;
      // The reset comes before DestroyBot, so anything that call adds to the destruction books
      // survives.
      ResetDestroysForHammer();
      DestroyBot(cell);
      mHammerPiece = piece;
      BookPowerUp("molot", "hammer");
      if (mTutorialOn) CloseTutorialStep();
      return;
    }
    return;
  }
  TMatch3Field* field = GetField(point);
  if (type == POINT_BLOCKER) {
    if (!field || !mInventory->ItemUsed(TMatch3Inventory::ITEM_HAMMER)) return;
    CreateFx(point, FX_HAMMER);
    mHammerPending = true;
    mHammerTimer = 0;
    if (BoardIdle()) mDestroyingCount = 0;
    mHammerField = field;
    ++mPowerUpUses["molot"];
    mPowerUpRunning = true;
    mDragPoint = ScreenCorner();
    mInventory->ResetInventory();
    if (field->mHasRock) {
      if (BoardIdle()) mDestroyList.clear();
      DestroyRock(point);
    } else if (field->mHasMushroom) {
      // The blow itself takes the mushroom.
      if (BoardIdle()) mDestroyList.clear();
    } else {
      // StepRockAndHammer removes covers when mCoverHits isn't empty, so hits from an earlier turn
      // must go before this blow adds its own.
      mCoverHits.clear();
      DestroyCover(point);
    }
    return;
  }
  if (!mInventory->ItemUsed(TMatch3Inventory::ITEM_HAMMER)) return;
  CreateFx(point, FX_HAMMER);
  // The field may be null here: StepRockAndHammer then skips its field part.
  mHammerField = field;
  mHammerPending = true;
  mHammerTimer = 0;
  ++mPowerUpUses["molot"];
  mPowerUpRunning = true;
  mInventory->ResetInventory();
}

int TMatch3Puzzle::UseInventoryShuffle() {
  HidePickSpr();
  if (!mInventory || !mInventory->ItemUsed(TMatch3Inventory::ITEM_SHUFFLE)) return 0;
  match3::PlaySound("match3.power_shuffle");
  // The effect sits at the board's centre: 8 columns of 60 give 8 * 60 * 0.5 = 240, plus
  // mFxOriginX.
  if (mFxManager)
    mFxManager->CreateFx(Kivo::KivoVector2(mCellW * mWidth * 0.5f + mFxOriginX,
                                           mHeight * mCellH * 0.5f + mFxOriginY),
                         FX_SHUFFLE);
  mPowerUpRunning = true;
  Shuffle(false);
  return BookPowerUp("shuffle", "shuffle");
}

void TMatch3Puzzle::UseInventoryExchange(Kivo::TPoint<int> point) {
  HidePickSpr();
  for (TMatch3Piece* piece : mPieces) {
    if (piece) piece->RemovePick();
  }
  if (!mInventory) return;
  TMatch3Piece* target = nullptr;
  for (TMatch3Piece* piece : mPieces) {
    if (!piece || !PieceRect(piece).Contains(point) || piece->mDestroyed || !piece->mSettled)
      continue;
    // A rider that outlives the swap keeps the board waiting for its turn.
    if (const TBot* rider = GetPieceBot(piece)) {
      if (rider->mLives > 0) mInputReady = false;
    }
    // Multicolour pieces and bot type 6 are passed over before ItemUsed is asked.
    if (piece->mSpecial == SPECIAL_MULTICOLOR || piece->GetBotType2() == 6) continue;
    if (!mInventory->ItemUsed(TMatch3Inventory::ITEM_EXCHANGE)) continue;
    target = piece;
    break;
  }
  if (!target) return;
  match3::PlaySound("match3.power_exchange");
  mIdleTime = 0;
  ShowHint(false);
  const Kivo::TRect<int> r = PieceRect(target);
  if (mPickSprite) {
    mPickSprite->spec.transform.m20 = static_cast<float>(r.x);
    mPickSprite->spec.transform.m21 = static_cast<float>(r.y);
  }
  MultiCast(target->GetPoint(), target->mColor, true);
  // This raises mPowerUpRunning, by which StepColourBombs knows the next due cast as the magic
  // ball's.
  BookPowerUp("switch", "exchange");
  HidePickSpr();
}
