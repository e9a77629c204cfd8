// Small parts the castles and their prisons share: the press bounce and the
// placing of their sprites.
#pragma once

#include "game/foundation/sprites/Sprite.h"

namespace GamePlay {
class ProfileProgress;
}

// The squash a castle or a prison plays under a finger: it shrinks while
// pressed and, once released, swings over and under its size and settles.
struct PressBounce {
  enum { kIdle = 0, kPressed = 1, kReleased = 2 };

  int state = kIdle;
  int phase = 0;  // 0 to 4 while released
  float bounce = 1.0f;

  void Press() { state = kPressed; }
  void Release() {
    state = kReleased;
    phase = 1;
  }
  // One step; a release whose swing crosses several turning points in one
  // step runs through each of them.
  void Update(float dt);
};

namespace castleparts {

// The castle records of the player's saved profile; null while the game
// plays on a profile without them.
GamePlay::ProfileProgress* Progress();
// Tests hand in a progress of their own (null: the player's again).
void SetProgress(GamePlay::ProfileProgress* progress);

inline float X(const TSprite& s) { return s.spec.transform.m20; }
inline float Y(const TSprite& s) { return s.spec.transform.m21; }
inline void Place(TSprite& s, float x, float y) {
  s.spec.transform.m20 = x;
  s.spec.transform.m21 = y;
}
// Scales of an unturned sprite.
inline void ScaleX(TSprite& s, float sx) { s.spec.transform.m00 = sx; }
inline void ScaleY(TSprite& s, float sy) { s.spec.transform.m11 = sy; }

}  // namespace castleparts
