// What a destruction pass does to covers and chains: a cover that is hit
// waits for the end of the pass and then loses one layer, however often it
// was hit; a chain loses links at once, with its break effects and score.
#include <algorithm>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/PendingJoints.h"
#include "game/match3/rules/ScoreColour.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"

using match3rules::Opaque;

// Collects cover hits during a destruction pass, settles them at its end, and breaks chains during
// it. DestroyPiece queues cells through DestroyCover, and DestroyPieces later calls DestroyCovers,
// which empties the queue and leaves mCoverDestroyed for the choice of sound. RemoveChain runs
// inside the walk and tells it whether the piece under the chain goes too.
void TMatch3Puzzle::DestroyCover(Kivo::TPoint<int> cell) {
  // Covers are laid only on levels that count them.
  if (HasCondition(Kivo::COND_BACK)) mCoverHits.push_back(cell);
}

bool TMatch3Puzzle::DestroyCovers(bool score) {
  mCoverDestroyed = false;
  // This drops only neighbouring repeats. The mCoverHit mark catches the rest: hits on A, B, A
  // take one layer from A and one from B.
  mCoverHits.unique();
  bool taken = false;
  std::vector<TMatch3Field*> handled;
  for (const Kivo::TPoint<int>& cell : mCoverHits) {
    TMatch3Field* field = GetField(cell);
    if (!field || !field->mHasCover || field->mCoverHit) continue;
    field->mCoverHit = true;
    handled.push_back(field);
    field->DestroyCover();
    taken = true;
    if (score) {
      const float back = match3::joint::BalanceSpecial(*this, "back");
      AddScore(static_cast<int>(back * static_cast<float>(mBasePoints * mAmplifier)), cell.x,
               cell.y, Opaque(252, 232, 134));
    }
    // mCoverLeft is read after the layer has come off. At 1 the cover stays with a cracked look,
    // at 0 or less it is gone, and with more layers left neither the effect nor mCoverDestroyed is
    // set.
    if (field->mCoverLeft == 1) {
      if (field->mCoverSprite) field->mCoverSprite->SetTexture("field_destr");
      mCoverDestroyed = true;
      CreateFx(cell, FX_COVER);
    } else if (field->mCoverLeft <= 0) {
      TBackPanel* panel = mInterface ? mInterface->GetBackPanel() : nullptr;
      Kivo::KivoVector2 target;
      if (HasCondition(Kivo::COND_BACK) && panel && panel->IsBackExist(&target)) {
        // The delay is read once before Decrease and given to both the icon and the counter, so
        // the two stay in step.
        const float delay = panel->GetDelay();
        auto* fly = new TMatch3Fx();
        fly->CreateFlySprite(GetTexture(std::string("images/match3/back_icon")), CellCorner(cell),
                             target, delay, L"circle3");
        mFxList.push_back(fly);
        panel->Decrease(delay);
      }
      mCoverDestroyed = true;
      --mCoverCount;
    }
  }
  // The marks are cleared after the whole walk; clearing them inside it would let a later repeat
  // take a second layer.
  for (TMatch3Field* field : handled) field->mCoverHit = false;
  mCoverHits.clear();
  return taken;
}

// Returns true when there were more hits than links, so one is left for the piece itself. With 2
// links, 2 hits free the piece and return false, while 3 hits return true. A single chain counts
// as one link.
bool TMatch3Puzzle::RemoveChain(TMatch3Piece* piece, int links) {
  if (!piece || !piece->mChained) return false;
  const int k = links;
  const Kivo::TPoint<int> cell = piece->GetPoint();
  const Kivo::KivoVector2 centre = GetFieldAbsCoord(cell, true);
  bool result = false;
  int firstScored = 0, lastScored = -1;
  if (piece->mSingleChain) {
    match3::PlaySound("match3.bot_chain");
    if (mFxManager) mFxManager->CreateRemoveChainFx(centre, 0, 1.5f);
    result = k > 1;
    firstScored = 1 - k;
    lastScored = 0;
  } else {
    const int n = piece->mChainCount;
    if (n > 0 && mFxManager) {
      for (int i = std::max(1, n - k); i <= n - 1; ++i) mFxManager->CreateRemoveChainFx(centre, n, 1.5f);
    }
    match3::PlaySound("match3.bot_chain");
    result = n - k < 0;
    // The bounds only set how often the chain score is given. With 3 links, 1 hit gives the range
    // 2 to 2 and one award, and 3 hits give 1 to 2 and two awards. They are worked out before the
    // piece's own RemoveChain changes the count.
    firstScored = n > 0 ? std::max(1, n - k) : 1 - k;
    lastScored = n - 1;
  }
  CreateFx(cell, FX_DESTROY);
  piece->RemoveChain(k);
  mInputReady = false;
  const float chain = match3::joint::BalanceSpecial(*this, "chain");
  for (int i = firstScored; i <= lastScored; ++i)
    AddScore(static_cast<int>(chain), cell.x, cell.y, Opaque(10, 10, 10));
  return result;
}
