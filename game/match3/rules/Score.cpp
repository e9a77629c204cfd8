// Points earned on the board: the score, the score bar and the floating
// numbers, which join points earned on one cell in quick succession; and
// the weighted draw of the gems booster's special kinds.
#include <algorithm>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Score.h"
#include "halvex/core/MPTK.h"

namespace {
// Points on one cell within this time show as one number.
constexpr float kMergeAge = 0.3f;
}  // namespace

Kivo::KivoColor TMatch3Puzzle::GetScoreColor(eColor colour) {
  // Opaque: an alpha past 255 would wrap to nothing once it becomes a byte.
  auto rgb = [](int r, int g, int b) {
    Kivo::KivoColor c;
    c.red = r, c.green = g, c.blue = b, c.alpha = 255;
    return c;
  };
  switch (colour) {
    case COLOR_BLUE: return rgb(32, 196, 235);
    case COLOR_GREEN: return rgb(71, 255, 24);
    case COLOR_BROWN: return rgb(109, 61, 218);
    case COLOR_YELLOW: return rgb(255, 204, 21);
    case COLOR_GREY: return rgb(255, 109, 207);
    case COLOR_RED: return rgb(228, 36, 49);
    default: return rgb(255, 255, 255);
  }
}

void TMatch3Puzzle::AddScore(int points, int x, int y, eColor colour) {
  AddScore(points, x, y, GetScoreColor(colour));
}

void TMatch3Puzzle::AddScore(int points, int x, int y, Kivo::KivoColor colour) {
  if (points == 0) return;
  const Kivo::TPoint<int> cell(x, y);
  TMatch3Score* joined = nullptr;
  for (TMatch3Score* number : mScores) {
    if (number->GetCell() == cell && number->GetAge() < kMergeAge) {
      joined = number;
      break;
    }
  }
  if (joined) {
    joined->AddScore(points);
  } else {
    Kivo::KivoVector2 p = GetFieldAbsCoord(cell, false);
    const float hw = static_cast<float>(mCellW / 2), hh = static_cast<float>(mCellH / 2);
    if (mRotation == 0) p = Kivo::KivoVector2(p.x + hw, p.y + hh);
    if (mRotation == 2) p = Kivo::KivoVector2(p.x - hw, p.y - hh);
    // Alpha stays within a byte whatever the caller passed.
    colour.alpha = std::max(0, std::min(255, colour.alpha));
    auto* number = new TMatch3Score();
    number->Init(mFxManager ? mFxManager->mAtlas : nullptr, points, p, cell, colour);
    mScores.push_back(number);
  }
  mScore += points;
  if (mScorePanel) mScorePanel->AddScore(points, false);
}

float TMatch3Puzzle::GetScoreAmplifier(int n) {
  return mBalance ? mBalance->GetAmplifier(n) : 1.0f;
}

int TMatch3Puzzle::drop_random_item() {
  if (mBoosterGemTotal <= 0) {
    MPTK::logMessage("MATCH3 drop_random_item: no booster weights");
    return 0;
  }
  const int r = static_cast<int>(mRandom.Next() % mBoosterGemTotal);
  int c = 0;
  for (const auto& entry : mBoosterGemWeights) {
    if (c <= r && r < c + entry.second) return entry.first;
    c += entry.second;
  }
  return 0;
}

void TMatch3Puzzle::UpdateScores(float dt) {
  for (auto it = mScores.begin(); it != mScores.end();) {
    if (!(*it)->Update(dt)) {
      delete *it;
      it = mScores.erase(it);
    } else {
      ++it;
    }
  }
}
