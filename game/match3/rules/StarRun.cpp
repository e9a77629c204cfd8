// The end-of-level bonus: once the goals are met and the specials have gone
// off, what the player has left (moves, or seconds on a timer level) turns
// into bonus stars one by one. The classic run throws stars that fall past
// a landing line and pay the star score; the bonus spin flies them onto
// pieces that become specials for the final destruction.
#include <string>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/Match3Timer.h"
#include "game/match3/ui/StarsManager.h"
#include "halvex/core/MPTK.h"

namespace {
constexpr float kPi = 3.14159265f;
// The time left runs down 50 times faster than real time.
constexpr float kTimerSpeed = 50.0f;
// A moves level spends one move every 0.1 s.
constexpr float kMovesSpeed = 10.0f;
constexpr float kGravity = 50.0f;

int Layout(const std::map<std::string, int>* layout, const char* key) {
  if (!layout) return 0;
  auto it = layout->find(key);
  return it == layout->end() ? 0 : it->second;
}
}  // namespace

void TMatch3Puzzle::StepStarRun(float dt) {
  if (mStarsFlying) {
    if (!mUseStarsManager) {
      if (mMode == 0)
        StarRunTimer(dt);
      else
        StarRunMoves(dt);
      if (mConversionDone && mStars.empty() && ScorePanelIdle()) {
        PlayWinAnim();
        mConversionDone = false;
      }
    } else if (mMode == 1) {
      BonusSpinMoves(dt);
    } else {
      BonusSpinTimer(dt);
    }
  }
  EndOfSpin();
}

void TMatch3Puzzle::ThrowStar(float scale) {
  auto star = std::make_unique<sStar>();
  star->sprite = TSprite::Create(12, GetTexture(std::string("images/match3/interface/star_fly")));
  star->sprite->SetCenterAuto();
  if (scale != 1.0f) star->sprite->spec.transform.Scale(scale, scale);
  star->x = mStarStartX;
  star->y = mStarStartY;
  star->age = 0;
  star->vx = static_cast<float>(Layout(mLayout, "start_fly_x") +
                                static_cast<int>(Kivo::Rand(Layout(mLayout, "start_fly_rand_x"))));
  star->vy = static_cast<float>(Layout(mLayout, "start_fly_y") +
                                static_cast<int>(Kivo::Rand(Layout(mLayout, "start_fly_rand_y"))));
  if (mStarsLayer) mStarsLayer->AddChild(star->sprite, false);
  mScore += mBonusScore;
  mStars.push_back(std::move(star));
}

bool TMatch3Puzzle::MoveStars(float dt) {
  bool landed = false;
  for (const auto& star : mStars) {
    if (star->y >= mStarTargetY) {
      if (mStarsLayer) mStarsLayer->RemoveChild(star->sprite);
      if (mScorePanel) mScorePanel->AddScore(mBonusScore, true);
      star->landed = true;
      landed = true;
    }
    star->age += dt;
    star->x += star->vx * dt;
    star->y = star->y - star->vy * dt + 0.5f * kGravity * star->age * star->age;
    star->sprite->spec.transform.RotateRad(3 * kPi * dt);
    star->sprite->spec.transform.m20 = star->x;
    star->sprite->spec.transform.m21 = star->y;
  }
  mStars.remove_if([](const std::unique_ptr<sStar>& s) { return s->landed; });
  return landed;
}

namespace {
std::string Plus(int n) { return "+" + std::to_string(n); }
}  // namespace

void TMatch3Puzzle::StarRunTimer(float dt) {
  mStarClock -= kTimerSpeed * dt;
  if (mStarClock < static_cast<float>(mStarsToFly) * mStarInterval && mStarsToFly >= 0) {
    --mStarsToFly;
    ThrowStar(1.0f);
    match3::PlaySound("match3.star_add");
  }
  if (mStarClock < 0) mStarClock = 0;
  if (mTimer) mTimer->SetTimer(static_cast<int>(mStarClock));
  MoveStars(dt);
  if (mStars.empty() && mStarsToFly < 0) mConversionDone = true;
}

void TMatch3Puzzle::StarRunMoves(float dt) {
  mStarClock += kMovesSpeed * dt;
  mStarClock2 += kMovesSpeed * dt;
  if (mStarClock >= 1.0f) {
    if (mBoosterMoves >= 1)
      --mBoosterMoves;
    else
      --mMoves;
    if (mMoves < 0) mMoves = 0;
    mStarClock = 0;
    mMovesNumberText = std::to_wstring(mMoves);
    mBoosterMovesText = Plus(mBoosterMoves);
    if (mMovesText) mMovesText->SetString(std::to_string(mMoves));
    if (mBoosterMovesTextSprite) mBoosterMovesTextSprite->SetString(mBoosterMovesText);
    if (mMoves > 0) mMovesLow = true;
  }
  if (mStarClock2 >= mStarInterval && mMoves > 0) {
    mStarClock2 = 0;
    match3::PlaySound("match3.star_add");
    const float r = static_cast<float>(static_cast<double>(Random().Next()) / 2147483648.0);
    ThrowStar(1.0f - 0.45f * r);
  }
  // A star landing with no move left ends the run; so does running out of
  // moves with no star in the air, which a landing line at or above the
  // start point gives (every star lands in the frame after its throw).
  const bool landed = MoveStars(dt);
  if ((landed || mStars.empty()) && mMoves < 1) mConversionDone = true;
}

void TMatch3Puzzle::BonusSpinMoves(float dt) {
  if (!mStarsManager || mStarsManager->Update(dt) != 0) return;
  if (mBoosterMoves > 0)
    --mBoosterMoves;
  else
    --mMoves;
  if (mBoosterMoves == 0 && mMovesText) {
    mMovesText->SetRect(Kivo::TRect<int>(0, 0, mMovesBox.width, mMovesBox.height));
    mMovesText->justification = 0;
  }
  auto showMoves = [this] {
    mMovesNumberText = std::to_wstring(mMoves);
    if (mMovesText) mMovesText->SetString(std::to_string(mMoves));
  };
  auto showBooster = [this] {
    mBoosterMovesText = Plus(mBoosterMoves);
    if (mBoosterMovesTextSprite) mBoosterMovesTextSprite->SetString(mBoosterMovesText);
  };
  if (mMoves < 0) {
    MPTK::logMessage("STARS ANIM END(MOVES)");
    mMoves = 0;
    showMoves();
    showBooster();
    mConversionDone = true;
    return;
  }
  TMatch3Piece* piece = GetRandomPieceForWin();
  if (!piece) {
    mMoves = 0;
    showMoves();
    mConversionDone = true;
    return;
  }
  mStarsManager->CreateStar(piece);
  showMoves();
  showBooster();
  match3::PlaySound("match3.star_add");
  mMovesLow = true;
}

void TMatch3Puzzle::BonusSpinTimer(float dt) {
  mStarClock -= kTimerSpeed * dt;
  if (!mStarsManager || mStarsManager->Update(dt) != 0) return;
  if (mStarClock > 0) {
    mStarsManager->CreateStar(GetRandomPieceForWin());
    mMovesLow = true;
    --mStarsToFly;
    match3::PlaySound("match3.star_add");
    if (mStarClock < 0) mStarClock = 0;
    if (mTimer) mTimer->SetTimer(static_cast<int>(mStarClock));
  } else {
    MPTK::logMessage("STARS ANIM END(TIMER)");
    mPlayTime = 0;
    mConversionDone = true;
    if (mTimer) mTimer->SetTimer(0);
  }
}

void TMatch3Puzzle::EndOfSpin() {
  if (!mUseStarsManager || !mConversionDone || bCreateSpecialsEnd || !ScorePanelIdle()) return;
  if (mStarsManager && mStarsManager->GetCount() != 0) return;
  if (mStarsFlying) {
    // The rest follows in a later frame.
    mStarsFlying = false;
    return;
  }
  // The tiles make way for the final destruction's blasts.
  for (TMatch3Field* field : mFields)
    if (field && field->mTileSprite && field->mTileSprite->part) field->mTileSprite->SetTexture("");
  mConversionDone = false;
  if (mStarsManager) mStarsManager->Clear();
  mComboCount = 1;
  if (!FinalDestruction()) {
    PlayWinAnim();
  } else {
    bCreateSpecialsEnd = true;
    MPTK::logMessage("bCreateSpecialsEnd = true");
  }
}
