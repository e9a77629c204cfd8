// The two operations that frame a level: the pre-level boosters the player
// bought, put on the fresh board, and the pre-win switch once the goals are
// met.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/profile/contract/Profile.h"
#include "halvex/core/MPTK.h"

namespace {
constexpr int kBoosterDraws = 10001;
constexpr int kGemsSpecials = 3;
}  // namespace

void TMatch3Puzzle::AddBooster() {
  mBoosterGemWeights = {{SPECIAL_VLINE, 4}, {SPECIAL_HLINE, 4}, {SPECIAL_CROSS_BOMB, 2}};
  mBoosterGemTotal = 10;
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  const std::map<std::string, GamePlay::TProfile::sBooster> owned = profile->GetBoosters();
  const bool pending = mTutorialActive;
  for (const char* name : {"gems", "disco"}) {
    if (!owned.count(name)) continue;
    auto apply = [this, name] {
      if (std::string(name) == "gems")
        CreateBoosterGems();
      else
        CreateBoosterDisco();
    };
    // Both checks run even while a tutorial waits: each retires an expired
    // or used-up booster in the profile.
    if (profile->ValidateBoosterTime(name) && !pending) {
      apply();
      profile->AddBoosterStat(name, true);
      mUsedBoosters.push_back(name);
    } else if (profile->ValidateBoosterCount(name) && !pending) {
      apply();
      profile->UseBooster(name);
    }
  }
  if (pending) profile->SetBoolValue("bBooster", true);
}

TMatch3Piece* TMatch3Puzzle::GetBoosterPiece() {
  for (int draw = 0; draw < kBoosterDraws; ++draw) {
    TMatch3Piece* p = GetRandomPiece();
    if (p && !p->mIsDiamond && !p->mHasBot && p->mSpecial == SPECIAL_NONE) return p;
  }
  return nullptr;
}

void TMatch3Puzzle::CreateBoosterGems() {
  for (int i = 0; i < kGemsSpecials; ++i) {
    if (TMatch3Piece* p = GetBoosterPiece())
      CreateSpecialPiece(p, static_cast<eSpecial>(drop_random_item()), true, true, true);
  }
}

void TMatch3Puzzle::CreateBoosterDisco() {
  if (TMatch3Piece* p = GetBoosterPiece()) CreateSpecialPiece(p, SPECIAL_MULTICOLOR, true, true, true);
}

void TMatch3Puzzle::PreWin() {
  // The timer running out with the goals met and the pending wait both end
  // here: a second call would set the specials off again mid star run.
  mWinReached = false;
  mPreWinTimer = 0;
  if (bPreWin) return;
  MPTK::logMessage("PREWIN");
  mComboCount = 0;
  mBoardPopupOpen = false;
  bPreWin = true;
  mInputReady = false;
  DestroySpecialPieces(false);
  if (mSwapProgress > 0) {
    if (mSwapPiece1) mSwapPiece1->BreakSwap();
    if (mSwapPiece2) mSwapPiece2->BreakSwap();
    mSwapProgress = 0;
    mSwapState = 0;
  }
  if (mShuffling) {
    mShuffling = false;
    for (TMatch3Piece* p : mPieces)
      if (ShuffleMover(p)) p->ApplyPos();
  }
}
