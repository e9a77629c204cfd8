// Flower factories: a hit pulses the flower, every second hit releases the
// factory's butterflies, and hits while a pulse runs are lost.
#include <cmath>

#include "game/foundation/sprites/AnimSprite.h"
#include "game/match3/board/Match3ButterflyManager.h"

namespace {
void SetFlowerScale(TMatch3ButterflyManager::sFactory* f, float scale) {
  if (!f->flower) return;
  f->flower->spec.transform.m00 = scale;
  f->flower->spec.transform.m11 = scale;
}
void PlayFlower(TMatch3ButterflyManager::sFactory* f, const char* animation) {
  if (f->flower) f->flower->Play(animation);
}
}  // namespace

// State 0 is idle, 2 the pulse after the first hit, 1 the pulse after the second. Only the second
// hit returns true; hits then stays at 2 until Update ends that pulse and sets it back to 0.
bool TMatch3ButterflyManager::Destroy(sFactory* f) {
  if (!f || f->state != 0) return false;
  if (f->hits == 0) {
    f->state = 2;
    f->time = 0;
    SetFlowerScale(f, 1);
    PlayFlower(f, "second");
    f->hits = 1;
    return false;
  }
  if (f->hits == 1) {
    f->state = 1;
    f->time = 0;
    SetFlowerScale(f, 1);
    PlayFlower(f, "third");
    f->hits = 2;
    return true;
  }
  return false;
}

std::list<Kivo::TPoint<int>> TMatch3ButterflyManager::CheckDestroy(int x, int y) {
  std::list<Kivo::TPoint<int>> released;
  for (sFactory* f : mFactories) {
    if (f->x == x && f->y == y && Destroy(f)) released.emplace_back(f->x, f->y);
  }
  return released;
}

bool TMatch3ButterflyManager::Update(float dt) {
  constexpr float kPi = 3.1415925f;
  mBusy = 0;
  for (sFactory* f : mFactories) {
    if (f->state != 1 && f->state != 2) continue;
    ++mBusy;
    // Time runs from 0 to 1 at twice dt, so a pulse lasts about 0.5 in dt's unit.
    f->time += 2 * dt;
    if (f->time > 1) {
      const bool released = f->state == 1;
      f->time = 0;
      f->state = 0;
      SetFlowerScale(f, 1);
      if (released) {
        f->hits = 0;
        PlayFlower(f, "fourth");
        return false;
      }
      return true;
    }
    // Half a sine wave: the scale is 1 at time 0, peaks at 1.3 at time 0.5 and is back near 1 at
    // time 1, so the reset to 1 above shows no jump.
    SetFlowerScale(f, 1 + 0.3f * std::sin(kPi * f->time));
  }
  return true;
}
