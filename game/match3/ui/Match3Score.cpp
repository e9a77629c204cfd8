/*
 * Builds a number out of digit sprites and animates it. Init stores the position and colour and
 * lays the digits out, AddScore rebuilds them from the new total, and Update changes their height,
 * colour and alpha without touching the horizontal layout.
 */
#include "game/match3/ui/Match3Score.h"

#include <algorithm>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/ui/PanelParts.h"

namespace {
constexpr float kRisePerSecond = 40.0f;
}

TMatch3Score::TMatch3Score() = default;
TMatch3Score::~TMatch3Score() = default;

void TMatch3Score::Init(std::shared_ptr<TAtlasTexture> atlas, int value, Kivo::KivoVector2 position,
                        Kivo::TPoint<int> cell, Kivo::KivoColor colour) {
  mValue = value;
  mAtlas = std::move(atlas);
  mCell = cell;
  mColour = colour;
  mX = position.x;
  mY = position.y;
  mElapsed = 0;
  mAlpha = 1;
  mFactor = match3ui::ScreenFactor();
  LayOut();
}

void TMatch3Score::LayOut() {
  mNumber = match3ui::Decimal(mValue);
  mDigits.clear();
  float offset = 0;
  for (char c : mNumber) {
    auto digit = TBatchSprite::Create(0, mAtlas, std::string("number_") + c);
    match3ui::Place(*digit, mX + offset, mY);
    match3ui::SetScale(*digit, 0.5f, 0.5f);
    offset += 0.5f * static_cast<float>(digit->GetWidth()) + 2 / mFactor;
    mDigits.push_back(digit);
  }
  for (auto& digit : mDigits) {
    // Digits are first placed rightwards from mX, then all move back by half the row. Two digits
    // 40 wide at factor 1 advance 22 each, so both shift 22 left.
    digit->spec.transform.m20 -= offset / 2;
    digit->spec.color = Kivo::KivoColor(mColour.red, mColour.green, mColour.blue, 255);
    digit->spec.alpha = mAlpha;
  }
}

void TMatch3Score::AddScore(int points) {
  mValue += points;
  LayOut();
}

bool TMatch3Score::Update(float dt) {
  mElapsed += dt;
  mAlpha = 1 - mElapsed * mElapsed;
  // The return comes before the digits are touched, so they keep the previous frame's look when
  // the second ends.
  if (mElapsed >= 1) return false;
  mColour.alpha = static_cast<int>(mAlpha * 255);
  mY -= kRisePerSecond * dt / mFactor;
  for (auto& digit : mDigits) {
    digit->spec.transform.m21 = mY;
    digit->spec.color = Kivo::KivoColor(mColour.red, mColour.green, mColour.blue, 255);
    digit->spec.alpha = mAlpha;
  }
  return true;
}

void TMatch3Score::Draw(Kivo::Graphics* g) {
  for (auto& digit : mDigits) match3ui::DrawTree(*digit, g);
}
