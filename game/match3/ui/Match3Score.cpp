#include "game/match3/ui/Match3Score.h"

#include <algorithm>

void TMatch3Score::Init(std::shared_ptr<TAtlasTexture> atlas, int points,
                        Kivo::KivoVector2 position, Kivo::TPoint<int> cell,
                        Kivo::KivoColor colour) {
  mAtlas = std::move(atlas);
  mPoints = points;
  mStart = mPosition = position;
  mCell = cell;
  mColour = colour;
  mAge = 0;
  mAlpha = 1;
}

bool TMatch3Score::Update(float dt) {
  mAge += dt;
  const float t = std::min(1.0f, mAge / kLifetime);
  mPosition = Kivo::KivoVector2(mStart.x, mStart.y - kRise * t);
  // Fully shown for the first half, then fading out.
  mAlpha = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
  return mAge < kLifetime;
}

void TMatch3ScorePanel::AddScore(int points, bool) { mTarget += points; }
