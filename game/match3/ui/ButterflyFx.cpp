/*
 * Runs two butterfly flights on a shared base that builds the sprites, flaps them and ends the
 * trail. Init has to come before Update, because Update works on the root and the frames that Make
 * creates. Update then walks a small state machine held in phase, returning 1 while the effect
 * lives and 0 once it is over. The elapsed field counts seconds in the first flight, but while the
 * second grows and flies it is a progress from 0 to 1.
 */
#include "game/match3/ui/ButterflyFx.h"

#include <cmath>
#include <string>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/ui/FxSprites.h"

using namespace match3fx;

namespace {
const char* const kFrames[4] = {"skull", "skull_1", "skull_2", "skull_3"};
constexpr float kFlapStep = 0.05f;
}  // namespace

void TButterflyBase::Make(const std::shared_ptr<TAtlasTexture>& atlas, Kivo::KivoVector2 from,
                          float d, bool resortTrail) {
  root = TSprite::Create(0, StageArt::SharedImage(kPointImage));
  SetPos(*root, from);
  for (int i = 0; i < 4; ++i) {
    frames[i] = atlas ? TBatchSprite::Create(100, atlas, kFrames[i]) : TBatchSprite::Create(100);
    frames[i]->SetCenterAuto();
    frames[i]->SetVisible(i == 0);
    root->AddChild(frames[i], true);
  }
  current = start = from;
  duration = d;
  trail = TMyPyro::Create(666, ParticleVariant(L"images/commons/particles/butterfly_fly.pyro"), 0,
                          0);
  root->AddChild(trail, !resortTrail);
  // TButterflyFx measures this from the start of its flying phase, because the swell resets
  // elapsed: a duration of 2 gives 3.
  trailEnd = d + 1;
  killed = false;
}

// Moves on by one frame at most and keeps the remainder, so a slow tick is caught up over later
// calls: 0.12 s shows one new frame and leaves 0.07 s in the timer.
void TButterflyBase::Flap(float dt) {
  frameTimer += dt;
  if (frameTimer <= kFlapStep) return;
  frameTimer -= kFlapStep;
  frame = (frame + 1) % 4;
  for (int i = 0; i < 4; ++i) frames[i]->SetVisible(i == frame);
}

void TButterflyBase::StopTrail() {
  if (trail) trail->PyroKillEmitter();
}

void TButterflyBase::ReleaseTrail() {
  if (!trail) return;
  root->RemoveChild(trail);
  trail.reset();  // leaves the centre's updaters as it goes
}

void TButterflyBase::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }

// --- to the panel --------------------------------------------------------------

float TButterflyFx::Init(std::shared_ptr<TAtlasTexture> atlas, Kivo::KivoVector2 from,
                         Kivo::KivoVector2 to, float d, Kivo::TPoint<int> cell) {
  Make(atlas, from, d, false);
  target = to;
  kind = FX_SKULL_FLY;
  elapsed = 0;
  phase = 0;
  cellSize = cell;
  sway = 0;
  swayOffset = Kivo::KivoVector2();
  angle = 0;
  swayUp = Kivo::Rand(2) == 1;
  drift = static_cast<int>(Kivo::Rand(3));
  rotate = !Kivo::TInstances::GetTInst().mIsPhone;
  root->ResortSprites();
  return d + 0.25f;
}

int TButterflyFx::Update(float dt) {
  elapsed += dt;
  Flap(dt);
  if (phase == 0) {
    // The swell passes 1.5 after about 0.56 s, since the square root of 1.5 is 1.225 and 0.4 *
    // 0.56 adds 0.225.
    float c = (0.4f * elapsed + 1) * (0.4f * elapsed + 1);
    if (c > 1.5f) {
      phase = 1;
      elapsed = 0;
      c = 1.5f;
    }
    // Only the frames are scaled, which leaves the trail, their sibling under the root, at its own
    // size.
    for (const auto& f : frames) SetScale(*f, c);
    return 1;
  }
  const float c = duration > 0 ? elapsed / duration : 1.0f;
  if (c >= 1) {
    root->spec.alpha = 0;
    SetPos(*root, target);
    current = target;
    // The flag makes the emitter stop once, although this branch runs on every tick until the
    // trail has died out.
    if (!killed && trail) {
      StopTrail();
      killed = true;
    }
  } else {
    const float dx = target.x - start.x;
    float y = start.y + c * (target.y - start.y);
    // This is the point on the straight line; the bend, the sway and the drift go only into the
    // position given to the root.
    current = Kivo::KivoVector2(start.x + c * dx, y);
    if (swayUp) {
      sway += 200 * dt;
      if (sway > 150) swayUp = false;
    } else {
      sway -= 200 * dt;
      if (sway < -150) swayUp = true;
    }
    // Zero at both ends and 1 halfway, so every sideways term vanishes at the start and at the
    // target.
    const float h = std::sin(kPi * c);
    swayOffset = Kivo::KivoVector2(h * sway, 0);
    if (drift == 0) y += 256 * h;
    if (drift == 2) y -= 256 * h;
    // Halfway, c is 0.5 and h is 1, so the two dx terms cancel and the butterfly is still over its
    // start column, plus the sway.
    const float x = start.x + c * dx - 0.5f * dx * h + h * sway;
    angle = -(kPi / 2) * c;
    if (rotate) SetTurn(*root, angle, 1, 1);
    SetPos(*root, x, y);
  }
  if (killed && elapsed >= trailEnd) {
    ReleaseTrail();
    killed = false;
    return 0;
  }
  return 1;
}

// --- to a piece ----------------------------------------------------------------

float TButterflyFx2::Init(std::shared_ptr<TAtlasTexture> atlas, Kivo::KivoVector2 from,
                          std::shared_ptr<TSprite> sprite, Kivo::KivoVector2 off, float d,
                          bool grown) {
  Make(atlas, from, d, true);
  targetSprite = std::move(sprite);
  offset = off;
  startGrown = grown;
  if (targetSprite) {
    const Kivo::KivoVector2 p = Pos(*targetSprite);
    target = Kivo::KivoVector2(p.x + off.x, p.y + off.y);
  } else {
    target = from;
  }
  phase = grown ? 1 : 0;
  SetScale(*root, grown ? 1.4f : 0.0f);
  return d + 0.25f;
}

// Adds to the straight line a bulge that is zero at progress 0 and 1 and reaches half the distance
// midway, 100 for a flight of 200. The distance is taken afresh on each call, so the arc adapts
// when the target moves.
void TButterflyFx2::PlaceOnArc() {
  const Kivo::KivoVector2 d(target.x - start.x, target.y - start.y);
  const float len = Len(d);
  const Kivo::KivoVector2 base(start.x + elapsed * d.x, start.y + elapsed * d.y);
  if (len > 0) {
    float a = std::acos(d.x / len);
    if (!(d.x > 0)) a = -a;
    const float bulge = 0.5f * len * std::sin(kPi * elapsed);
    current = Kivo::KivoVector2(base.x + bulge * std::cos(a), base.y + bulge * std::sin(a));
  } else {
    // Already there: no direction to bulge in.
    current = base;
  }
  SetPos(*root, current);
}

int TButterflyFx2::Update(float dt) {
  Flap(dt);
  // A duration of zero gives a step above 1, so the flight lands on its first flying tick.
  const float step = duration > 0 ? dt / duration : 2.0f;
  switch (phase) {
    case 0:
      // The constructor leaves elapsed at 0.26 and Init keeps it, so growing takes about 0.3 s,
      // and a flight that starts grown begins 26 percent along.
      elapsed += dt / 0.4f;
      if (elapsed > 1) {
        phase = 1;
        elapsed = 0;
        SetScale(*root, 1.4f);
      } else {
        SetScale(*root, 1.4f * elapsed);
      }
      return 1;
    case 1: {
      elapsed += step;
      if (elapsed > 1) {
        elapsed = 0;
        current = target;
        SetPos(*root, target);
        root->spec.alpha = 0;
        StopTrail();
        phase = 2;
        return 1;
      }
      const bool visible = targetSprite && targetSprite->IsVisible();
      // A sprite faded to half or less is no longer followed, but the flight goes on to its last
      // known place.
      if (visible && targetSprite->spec.alpha > 0.5f) {
        const Kivo::KivoVector2 p = Pos(*targetSprite);
        target = Kivo::KivoVector2(p.x + offset.x, p.y + offset.y);
      }
      if (visible)
        PlaceOnArc();
      else
        phase = 3;
      return 1;
    }
    case 2:
      // The trail dies out for one second after the arrival.
      elapsed += dt;
      return elapsed > trailEnd - duration ? 0 : 1;
    default: {
      elapsed += step;
      PlaceOnArc();
      // From the full 1.4 this takes about 0.14 s, while the butterfly keeps moving along the arc
      // to the last target.
      const float s = ScaleX(*root) - 10 * dt;
      if (s < 0) {
        SetScale(*root, 0);
        frames[frame]->SetVisible(false);
        return 0;
      }
      SetScale(*root, s);
      return 1;
    }
  }
}
