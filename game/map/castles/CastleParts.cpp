/*
 * Steps the press bounce by frame time and picks the progress the castles read: one handed in wins
 * over the saved profile.
 */
#include "game/map/castles/CastleParts.h"

#include "game/profile/PlayerProfile.h"

namespace castleparts {

namespace {
GamePlay::ProfileProgress* gProgress = nullptr;
}

GamePlay::ProfileProgress* Progress() {
  if (gProgress) return gProgress;
  return dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
}

void SetProgress(GamePlay::ProfileProgress* progress) { gProgress = progress; }

}  // namespace castleparts

void PressBounce::Update(float dt) {
  if (state == kPressed) {
    // The limit is tested before the step, so the shrink can pass it: one step of 0.1 s from 1.0
    // gives 0.8, then it holds.
    if (bounce >= 0.95f) bounce -= 2 * dt;
    return;
  }
  if (state != kReleased) return;
  if (phase == 1) {
    bounce += 1.6f * dt;
    if (bounce >= 1.08f) phase = 2;
  }
  if (phase == 2) {
    bounce -= 1.6f * dt;
    if (bounce <= 0.9f) phase = 3;
  }
  if (phase == 3) {
    bounce += 1.8f * dt;
    if (bounce >= 1.04f) phase = 4;
  }
  if (phase == 4) {
    bounce -= 1.8f * dt;
    if (bounce <= 1.0f) {
      bounce = 1.0f;
      state = kIdle;
      phase = 0;
    }
  }
}
