/*
 * Counts a level's time down and shows it as text on a plate. SetTimer sets the start value,
 * Update takes the frame time off and rewrites the text when a lower whole second is reached, and
 * Enlarge starts a bump that UpdateScale plays on its own clock. Plate and text are separate
 * sprite trees, so alpha and drawing handle each of them.
 */
#include "game/match3/ui/Match3Timer.h"

#include <cmath>
#include <cstdio>

#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/match3/ui/PanelParts.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"

TMatch3Timer::TMatch3Timer() {
  mLayout = &Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TMatch3Timer"));
  auto key = [this](const char* k) { return static_cast<float>(StageArt::Setting(*mLayout, k)); };
  mRoot = TSprite::Create(20);
  mPlate = TSprite::Create(20, match3ui::Picture("images/match3/interface/time"));
  match3ui::Place(*mPlate, key("cover_x"), key("cover_y"));
  mRoot->AddChild(mPlate);
  mText = TMyText::Create(10, std::string("0"), Kivo::FONT_ZEZOZ_IVU_75);
  match3ui::Place(*mText, key("text_x"), key("text_y"));
  mText->SetRect(Kivo::TRect<int>(0, 0, static_cast<int>(key("text_w")), static_cast<int>(key("text_h"))));
  mText->SetCenterAuto();
}

TMatch3Timer::~TMatch3Timer() = default;

std::string TMatch3Timer::FormatTime(int s) {
  const int minutes = s >= 60 ? s / 60 : 0;
  const int seconds = s >= 60 ? s % 60 : s;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%d:%s%d", minutes < 10 ? "0" : "", minutes,
                seconds < 10 ? "0" : "", seconds);
  return buf;
}

void TMatch3Timer::SetTimer(int seconds) {
  mRemaining = static_cast<float>(seconds);
  mWhole = mLastShown = mInitial = seconds;
  mTime = FormatTime(seconds);
  mText->SetString(mTime);
}

bool TMatch3Timer::Update(float dt) {
  if (Kivo::TutorialManager::getInstance()->IsWindowShown()) return true;
  mRemaining -= dt;
  mWhole = static_cast<int>(mRemaining);
  // The fraction is cut off, so after SetTimer(90) the first short frame leaves 89.98, which is
  // 89, and the text goes from 01:30 to 01:29 at once.
  if (mWhole < mLastShown) {
    mLastShown = mWhole;
    mTime = FormatTime(mWhole);
    mText->SetString(mTime);
  }
  return mRemaining > 0;
}

void TMatch3Timer::Enlarge() {
  mBumpTime = 0;
  mBump = true;
}

void TMatch3Timer::UpdateScale(float dt) {
  if (!mBump) return;
  // At 8 per second the bump lasts an eighth of a second and peaks at scale 1.2 halfway through.
  mBumpTime += 8 * dt;
  if (mBumpTime > 1) {
    mBumpTime = 0;
    mBump = false;
    mText->SetScale(1);
    return;
  }
  mText->SetScale(1 + 0.2f * std::sin(static_cast<float>(M_PI) * mBumpTime));
}

float TMatch3Timer::GetTextScale() const { return mText->spec.transform.m00; }

void TMatch3Timer::SetAlpha(float a) {
  mRoot->spec.alpha = a;
  mAlpha = static_cast<int>(a * 255);
}

void TMatch3Timer::Draw(Kivo::Graphics* g) {
  match3ui::DrawTree(*mRoot, g);
  if (!g) return;
  // The text is not a child of mRoot and gets no alpha from it, so the value kept by SetAlpha is
  // set as the draw colour here.
  g->SetColor(Kivo::KivoColor(255, 255, 255, mAlpha));
  match3ui::DrawTree(*mText, g);
}
