/*
 * Holds small helpers that the match-3 panels share: goal counting, queues of delayed arrivals,
 * the bump animation and shorthand for placing, scaling and drawing sprites. The helpers keep no
 * state of their own; callers pass in or own whatever changes.
 */
#include "game/match3/ui/PanelParts.h"

#include <cmath>
#include <cstdio>

#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"

namespace match3ui {

float ScreenFactor() { return Kivo::TInstances::GetTInst().GetFactorMap(false); }
bool IsPhone() { return Kivo::TInstances::GetTInst().mIsPhone; }
bool IsRetina() { return Kivo::TInstances::GetTInst().mIsRetina; }

void AdvanceGoals(GoalList* goals, int kind, const std::string* name, bool capped) {
  if (!goals) return;
  for (sTaskStart& task : *goals) {
    if (task.kind != kind || (name && task.label != *name)) continue;
    if (capped && task.zero >= task.count) continue;
    ++task.zero;
  }
}

bool ArrivalQueue::LandOne(float dt) {
  for (auto it = mDelays.begin(); it != mDelays.end(); ++it) {
    *it -= dt;
    // With delays 0.1, 0.05 and 0.2 and a dt of 0.06, the first drops to 0.04, the second lands
    // and the third is not reduced. The erased iterator is not used again because the method
    // returns at once.
    if (*it <= 0) {
      mDelays.erase(it);
      return true;
    }
  }
  return false;
}

void Bump::Run(float dt, float amplitude, bool clamp) {
  if (!on) return;
  time += 8 * dt;
  // Either ending leaves the scale at about 1, since the sine is zero at both 0 and 1.
  if (clamp ? time >= 1 : time > 1) {
    time = clamp ? 1.0f : 0.0f;
    on = false;
  }
  scale = 1 + amplitude * std::sin(static_cast<float>(M_PI) * time);
}

void Place(TSprite& s, float x, float y) {
  s.spec.transform.m20 = x;
  s.spec.transform.m21 = y;
}

void SetScale(TSprite& s, float sx, float sy) {
  s.spec.transform.m00 = sx;
  s.spec.transform.m01 = 0;
  s.spec.transform.m10 = 0;
  s.spec.transform.m11 = sy;
}

Kivo::KivoVector2 Position(const TSprite& s) {
  return Kivo::KivoVector2(s.spec.transform.m20, s.spec.transform.m21);
}

Kivo::SharedItemRef<Kivo::KivoImage> Picture(const std::string& name) {
  return StageArt::SharedImage(name);
}

void CentreNumber(TMyText& text, float x, float y, float left) {
  Place(text, x, y);
  text.SetRectAuto();
  text.SetCenterAuto();
  text.spec.transform.m20 -= left * text.spec.centerX;
  text.spec.transform.m21 -= 0.5f * text.spec.centerY;
}

std::string Decimal(int n) {
  // The longest int, -2147483648, takes 11 characters and the terminator, which fits.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", n);
  return buf;
}

void DrawTree(TSprite& s, Kivo::Graphics* g) { s.Draw(g, Kivo::TDrawSpec(), -1); }

}  // namespace match3ui
