/*
 * Holds the board's short effects: flights of a sprite, particle and skeleton players, the hammer,
 * breaking shards and falling chains. Each Init builds the sprites and sets the clock, so it has
 * to run before Update and Draw. Update moves the effect by dt and returns 0 on the tick it ends,
 * otherwise 1. The two flight types differ only in how they build their root; Start and the shared
 * Update do the rest.
 */
#include "game/match3/ui/FxEffects.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/spine/SpineSprite.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/ui/FxSprites.h"

using namespace match3fx;

namespace {

float ArtFactor() { return Kivo::TInstances::GetTInst().GetFactorMap(false); }

// With no application the width is 0, which makes the bulge of a curved flight 0 as well.
int ScreenWidth() { return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0; }

}  // namespace

// --- flights -----------------------------------------------------------------

void TFlightFx::Start(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float d,
                      const std::wstring& motion, int rootWidth, bool allowBank) {
  SetPos(*root, from);
  current = start = from;
  end = to;
  duration = d;
  elapsed = 0;
  kind = FX_FLIGHT;
  fade = false;
  amplitude = static_cast<float>(ScreenWidth()) * 0.125f;
  mode = 0;
  if (motion == L"starline") {
    trail = TMyPyro::Create(666, ParticleVariant(L"images/commons/particles/star.pyro"),
                            static_cast<float>(rootWidth) * 0.5f, 0);
    root->AddChild(trail);
  } else if (motion == L"circle") {
    mode = 1;
  } else if (motion == L"circle2") {
    mode = 2;
    spin = Kivo::Rand(12.566371f) - 6.2831855f;
    // Spreads the bulge over both sides of the path: for an amplitude of 100 a draw of 25 gives
    // -50 and a draw of 75 gives 50.
    amplitude = 2 * amplitude * static_cast<float>(Kivo::Rand(100)) * 0.01f - amplitude;
  } else if (motion == L"circle3") {
    mode = 3;
  } else if (motion == L"bank" && allowBank) {
    fade = true;
  }
  if (mode != 0) {
    const Kivo::KivoVector2 dir(to.x - from.x, to.y - from.y);
    const float len = Len(dir);
    // A flight onto its own start has no direction: it stays without a bulge.
    angle = len > 0 ? std::acos(dir.x / len) : 0.0f;
    // With this sign, sin and cos of the angle point at right angles to the path: a flight to the
    // right has angle 0 and bulges along y, one straight down bulges along x.
    if (dir.y > 0) angle = -angle;
    if (len <= 0) amplitude = 0;
  }
}

int TFlightFx::Update(float dt) {
  elapsed += dt;
  // Progress grows with the square of the time, so straight flights speed up. A duration of zero
  // counts as finished and avoids the division.
  const float p = duration > 0 ? elapsed * elapsed / duration : 1.0f;
  if (p >= 1) {
    elapsed = 0;
    current = end;
    SetPos(*root, end);
    if (fade) root->spec.alpha = 0;
    return 0;
  }
  if (fade) root->spec.alpha = 1 - p;
  if (mode == 0) {
    current = Kivo::KivoVector2(start.x + p * (end.x - start.x), start.y + p * (end.y - start.y));
  } else {
    // The root undoes the square, so curved flights keep an even pace: with a duration of 1, half
    // a second gives p = 0.25 and s = 0.5.
    const float s = std::sqrt(p);
    const float h = amplitude * std::sin(kPi * s);
    current = Kivo::KivoVector2(start.x + s * (end.x - start.x) + h * std::sin(angle),
                                start.y + s * (end.y - start.y) + h * std::cos(angle));
    // Shrinks the sprite to a third of its size by the end.
    if (mode == 1) SetScale(*root, 1 - s / 1.5f);
    if (mode == 2) {
      root->spec.transform.Rotate(dt * spin);
      root->SetCenterAuto();
    }
  }
  // Comes after the rotation, so the position set here is the final one for the tick.
  SetPos(*root, current);
  return 1;
}

void TFlightFx::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }

void TSpriteFx::Init(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 from,
                     Kivo::KivoVector2 to, float d, std::wstring motion) {
  root = TSprite::Create(0);
  // The texture has to be set before Start, which gets the width from it to place the trail.
  root->SetTexture(image);
  Start(from, to, d, motion, root->GetTextureWidth(), true);
}

void TBatchSpriteFx::Init(std::string frame, Kivo::KivoVector2 from, Kivo::KivoVector2 to,
                          float d, std::wstring motion, std::shared_ptr<TAtlasTexture> atlas) {
  auto sprite = atlas ? TBatchSprite::Create(0, atlas, frame) : TBatchSprite::Create(0);
  root = sprite;
  Start(from, to, d, motion, sprite->GetWidth(), false);
}

// --- particles and Spine -------------------------------------------------------

void TParticleFx::Init(std::wstring file, Kivo::KivoVector2 at, float d) {
  root = TSprite::Create(0, StageArt::SharedImage(kPointImage));
  SetPos(*root, at);
  emitter = TMyPyro::Create(666, file, 0, 0);
  root->AddChild(emitter);
  kind = FX_PARTICLE;
  elapsed = 0;
  duration = d;
}

int TParticleFx::Update(float dt) {
  elapsed += dt;
  // Only the clock ends this effect; the emitter isn't asked whether it has finished.
  return elapsed >= duration ? 0 : 1;
}

void TParticleFx::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }

TAnimFx::TAnimFx() = default;
TAnimFx::~TAnimFx() = default;

void TAnimFx::Init(std::string skeleton, std::string animation, Kivo::KivoVector2 at,
                   float scale) {
  root = TSprite::Create(10);
  spine = std::make_unique<Kivo::TSpineManagerAlt>();
  spine->Init(root, 10);
  spine->AddAnim("anim", skeleton, at, 10, false, false, scale);
  spine->PlayAnim("anim", animation, true);
  // Update advances this skeleton itself, and its answer decides when the effect ends. If it is
  // null, the effect ends on the first tick.
  anim = spine->GetAnim("anim");
}

int TAnimFx::Update(float dt) {
  // No skeleton, nothing to wait for.
  if (!anim) return 0;
  return anim->Update(dt) ? 1 : 0;
}

void TAnimFx::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }

namespace {
std::shared_ptr<TSpineSprite> PowerUpSkeleton(int layer, const std::string& skeleton,
                                              const std::string& atlas, Kivo::KivoVector2 at) {
  // Divides out the art factor: at a factor of 2 the skeleton is drawn at half scale.
  auto root = TSpineSprite::Create(layer, skeleton, atlas, 1.0f / ArtFactor(), true);
  SetPos(*root, at);
  root->PlayAnim(0, "animation", false);
  return root;
}
}  // namespace

void TLinePUFx::Init(std::string skeleton, std::string atlas, Kivo::KivoVector2 at) {
  elapsed = 0;
  root = PowerUpSkeleton(0, skeleton, atlas, at);
  kind = FX_POWERUP_COLUMN;
}

int TLinePUFx::Update(float dt) {
  elapsed += dt;
  // Ends after one second whatever the length of the animation.
  if (elapsed > 1.0f) {
    elapsed = 0;
    return 0;
  }
  return 1;
}

void TLinePUFx::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }

void TShuffleFx::Init(std::string skeleton, std::string atlas, Kivo::KivoVector2 at) {
  elapsed = 0;
  progress = 0;
  root = PowerUpSkeleton(1, skeleton, atlas, at);
}

int TShuffleFx::Update(float dt) {
  progress += dt / 1.3f;
  if (progress > 1) return 0;
  // The sine is tripled and capped at 1, so the picture fades in over about 0.14 s, stays solid
  // and fades out over the same time.
  root->spec.alpha = std::min(1.0f, 3 * std::sin(kPi * progress));
  return 1;
}

void TShuffleFx::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }

// --- hammer --------------------------------------------------------------------

void THammerFx::Init(std::shared_ptr<TAnimatedTexture> texture, Kivo::KivoVector2 at) {
  elapsed = 0;
  soundPending = true;
  root = TSprite::Create(1);
  SetPos(*root, at);
  sprite = TAnimSprite::Create(0, std::move(texture));
  root->AddChild(sprite);
  sprite->Play("main");
  kind = FX_HAMMER;
}

int THammerFx::Update(float dt) {
  elapsed += dt;
  // The fade starts at 0.6 s and takes off about 0.6 of the alpha before the effect ends at 1 s.
  if (elapsed > 0.6f) sprite->spec.alpha = std::max(0.0f, sprite->spec.alpha - 1.5f * dt);
  // The flag plays the blow once, on the first tick past 0.3 s.
  if (elapsed > 0.3f && soundPending) {
    soundPending = false;
    match3::PlaySound("match3.power_hammer");
  }
  if (elapsed > 1.0f) {
    elapsed = 0;
    return 0;
  }
  return 1;
}

void THammerFx::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }

// --- shards and chains ---------------------------------------------------------

void TFieldDestroyFx::Init(Kivo::KivoVector2 at, std::shared_ptr<TAtlasTexture> atlas, bool ice) {
  const float f = ArtFactor();
  progress = 0;
  tilt = 0;
  alpha = 1;
  for (int i = 0; i < 4; ++i) {
    const std::string frame = (ice ? "ice" : "field_") + std::to_string(i + 1);
    shards[i] = atlas ? TBatchSprite::Create(0, atlas, frame) : TBatchSprite::Create(0);
    TBatchSprite& s = *shards[i];
    // The width serves as the height too, so the shards have to be square.
    const float side = static_cast<float>(s.GetWidth());
    // The corner of each quarter that touches the cell's centre.
    s.spec.centerX = (i == 0 || i == 2) ? side : 0;
    s.spec.centerY = i < 2 ? 0 : side;
    SetPos(s, at);
    current[i] = from[i] = at;
    const float fall = (i < 2 ? 4 : 3) * side / f;
    const float aside = (i == 1 || i == 3 ? 1 : -1) * side / f;
    to[i] = Kivo::KivoVector2(at.x + aside, at.y + fall);
  }
}

int TFieldDestroyFx::Update(float dt) {
  // Doubling dt makes the break last half a second.
  progress += 2 * dt;
  if (progress >= 1) {
    progress = 1;
    // Puts every shard on its end point and hides it, so the last tick's step size doesn't matter.
    for (int i = 0; i < 4; ++i) {
      current[i] = to[i];
      SetPos(*shards[i], to[i]);
      shards[i]->spec.alpha = 0;
    }
    return 0;
  }
  alpha = 1 - progress;
  // The tilt reaches 30 degrees at the end, and the left and right shards turn opposite ways.
  tilt = progress * kPi / 6;
  for (int i = 0; i < 4; ++i) {
    current[i] = Kivo::KivoVector2(from[i].x + progress * (to[i].x - from[i].x),
                                   from[i].y + progress * (to[i].y - from[i].y));
    TBatchSprite& s = *shards[i];
    SetTurn(s, (i == 1 || i == 3) ? tilt : -tilt, 1, 1);
    SetPos(s, current[i]);
    s.spec.alpha = alpha;
  }
  return 1;
}

void TFieldDestroyFx::Draw(Kivo::Graphics* g) {
  for (const auto& s : shards) DrawRoot(g, s);
}

// The number picks both the atlas frame and the way the piece moves; r is progress per second, so
// a rate of 2 ends it in half a second.
void TRemoveChainFx::Init(Kivo::KivoVector2 at, int n, std::shared_ptr<TAtlasTexture> atlas,
                          float r) {
  kind = FX_CHAIN;
  root = Frame(atlas, "chain_" + std::to_string(n), 0, at, false);
  start = at;
  factor = ArtFactor();
  size = n;
  rate = r;
  progress = 0;
}

int TRemoveChainFx::Update(float dt) {
  progress += dt * rate;
  if (progress > 1) return 0;
  float x = start.x, y = start.y;
  if (size == 0) {
    // The scale starts at 0.75, peaks at 1.25 halfway and returns to 0.75, all without leaving the
    // spot.
    SetScale(*root, 1 - 0.25f * std::cos(2 * kPi * progress));
  } else if (size <= 3) {
    // Piece 2 flies and turns to the left, the others in this branch to the right. Sizes above 3
    // skip both branches and only fade in place.
    const float side = size == 2 ? -1.0f : 1.0f;
    SetTurn(*root, side * 2 * progress, 1, 1);
    x = start.x + side * 144 * progress / factor;
    // The arc runs to 189 degrees instead of 180, so the piece rises, comes back and ends a little
    // below its start.
    y = start.y - 40 * factor * std::sin(189.0f * kPi / 180.0f * progress);
  }
  SetPos(*root, x, y);
  root->spec.alpha = 1 - progress;
  return 1;
}

void TRemoveChainFx::Draw(Kivo::Graphics* g) { DrawRoot(g, root); }
