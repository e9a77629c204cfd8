/*
 * Animates two board effects: beams racing out along a row, a column or both, and lightning bolts
 * running from one point to a list of targets. For either effect Init builds the sprites, Update
 * moves them on by dt and returns 0 once kLife has passed, and Draw paints the current state. Init
 * has to run first, because Update and Draw use the sprites it makes. Beams share one batch
 * container, while each bolt keeps its own particles and impact sprites.
 */
#include "game/match3/ui/BlastFx.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/ui/FxSprites.h"

using namespace match3fx;

namespace {
// Lengths and speeds below are divided by this factor, so it must not be zero.
float ArtFactor() { return Kivo::TInstances::GetTInst().GetFactorMap(false); }
float Clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }
}  // namespace

// --- line blasts ---------------------------------------------------------------

void TLineFx::Init(eFXType k, Kivo::KivoVector2 cellOrigin, Kivo::TPoint<int> cellSize,
                   std::shared_ptr<TAtlasTexture> fx, std::shared_ptr<TAtlasTexture> stars,
                   std::vector<Kivo::KivoVector2> points, std::vector<Kivo::Tint> tints) {
  // Only the first tint is used, and an empty list gives white.
  tint = tints.empty() ? Kivo::Tint(Kivo::KivoColor::White) : tints.front();
  cellW = cellSize.x;
  cellH = cellSize.y;
  cellMean = (cellW + cellH) * 0.5f;
  fxAtlas = std::move(fx);
  starsAtlas = std::move(stars);
  glowPoints = std::move(points);
  flashAngle = 0;
  elapsed = 0;
  kind = k;
  cx = cellOrigin.x + cellW * 0.5f;
  cy = cellOrigin.y + cellH * 0.5f;

  flash = Frame(starsAtlas, "beams", 0, Kivo::KivoVector2(cx, cy), true);
  // Moves the turning point by a share of the picture's size, so that it holds at any art scale: a
  // flash 200 wide is shifted by 11.2.
  flash->spec.centerX += 0.056f * flash->GetWidth();
  flash->spec.centerY += 0.042f * flash->GetHeight();
  for (const Kivo::KivoVector2& p : glowPoints) {
    glows.push_back(Frame(fxAtlas, "glow", 0, p, true));
    glows.back()->spec.alpha = 0;
    starLights.push_back(Frame(fxAtlas, "star_light", 0, p, true));
    starLights.back()->spec.alpha = 0;
  }
  baseSpeed = 6600 / ArtFactor();
  container = TBatchSprite::Create(0);
  // FX_CROSS sets both flags and so gets two sets of 32 beams.
  horizontal = kind == FX_ROW || kind == FX_CROSS;
  vertical = kind == FX_COLUMN || kind == FX_CROSS;
  if (horizontal) MakeBeams(true);
  if (vertical) MakeBeams(false);
  container->ResortSprites();
}

// Each group of four beams shares one line frame, n running from 1 to 8. Within a group the first
// two go in the positive direction, and odd ones are star beams: k = 13 gives n = 4, positive,
// star.
void TLineFx::MakeBeams(bool horizontalSet) {
  for (int k = 0; k < 32; ++k) {
    auto beam = std::make_unique<sBeam>();
    const int n = 1 + k / 4;
    beam->positive = k % 4 < 2;
    beam->star = k % 2 == 1;
    beam->horizontal = horizontalSet;
    const std::string frame = "line" + std::to_string(n);
    auto s = beam->star ? TBatchSprite::Create(k, starsAtlas, frame)
                        : TBatchSprite::Create(k, fxAtlas, frame);
    // Without its atlas the beam gets a sprite with no frame, so UpdateBeams still has one to
    // move.
    if (!(beam->star ? starsAtlas : fxAtlas)) s = TBatchSprite::Create(k);
    beam->x = cx;
    beam->y = cy;
    float sx = 1.4f, sy = 1.4f;
    if (beam->star) {
      sx = 1.12f;
      sy = 0.56f;
      s->spec.drawMode = 1;
      // A star beam starts a fifth of its length behind the centre, against its direction: 20 for
      // a length of 100.
      const float back = 0.2f * (horizontalSet ? s->GetWidth() : s->GetHeight());
      const float dir = beam->positive ? 1.0f : -1.0f;
      if (horizontalSet)
        beam->x -= dir * back;
      else
        beam->y -= dir * back;
    } else {
      s->spec.color = tint.color;
    }
    beam->scale = sx;
    SetTurn(*s, horizontalSet ? 0.0f : kPi / 2, sx, sy);
    SetPos(*s, beam->x, beam->y);
    s->spec.alpha = 0;
    s->SetCenterAuto();
    // Higher frames start slower, which pulls the beams apart: n = 1 gets 0.9125 of baseSpeed and
    // n = 8 gets 0.3. UpdateBeams gives them all full speed after 40 percent of the life.
    beam->speed = baseSpeed * (1 - n * 0.7f * 0.125f);
    beam->sprite = s;
    // The container draws the sprite and the beam record moves it, so both need it.
    container->AddChild(s, true);
    beams.push_back(std::move(beam));
  }
}

int TLineFx::Update(float dt) {
  elapsed += dt;
  if (elapsed > kLife) return 0;
  UpdateGlow(dt);
  UpdateBeams(dt);
  return 1;
}

void TLineFx::UpdateBeams(float dt) {
  const float p = elapsed / kLife;
  // The sine takes p itself, not a multiple of pi, so alpha reaches 1 near p = 0.34 and stays
  // there; the beams do not fade before the end.
  const float alpha = std::min(1.0f, 3 * std::sin(p));
  for (const auto& b : beams) {
    b->progress = p;
    if (p > 0.4f) b->speed = baseSpeed;
    const float step = b->speed * dt * (b->positive ? 1.0f : -1.0f);
    if (b->horizontal)
      b->x += step;
    else
      b->y += step;
    SetPos(*b->sprite, b->x, b->y);
    b->sprite->spec.alpha = alpha;
  }
}

void TLineFx::UpdateGlow(float dt) {
  // Glow and flash run at double pace: g reaches 1 at half of kLife, and from then on nothing here
  // changes.
  const float g = 2 * elapsed / kLife;
  if (g > 1) return;
  for (const auto& s : glows) {
    SetScale(*s, std::max(0.0f, (g - 0.2f) * 1.2f));
    s->spec.alpha = std::min(1.0f, 2 * std::sin(kPi * g));
  }
  // k is negative until g = 0.75 and reaches 1 at g = 1, so the star lights appear late and shrink
  // as they brighten: g = 0.875 gives alpha 0.5 and scale 0.5.
  const float k = 4 * (g - 0.75f);
  for (const auto& s : starLights) {
    s->spec.alpha = std::max(0.0f, k);
    SetScale(*s, std::min(1.0f, 1 - k));
  }
  flashAngle += 2 * dt;
  const float s = std::min(1.5f, 5 * g);
  SetTurn(*flash, flashAngle, s, s);
  // The sine is negative in the second half, so clamping hides the flash from g = 0.5 on.
  flash->spec.alpha = Clamp01(std::sin(2 * kPi * g));
  SetPos(*flash, cx, cy);
}

void TLineFx::Draw(Kivo::Graphics* g) {
  // Colorizing is needed for the beams' tint and is switched off again below so that later drawing
  // is not affected.
  g->SetColorizeImages(true);
  for (const auto& s : glows) DrawRoot(g, s);
  for (const auto& s : starLights) DrawRoot(g, s);
  DrawRoot(g, container);
  DrawRoot(g, flash);
  g->SetColorizeImages(false);
}

// --- colour-bomb lightning -----------------------------------------------------

void TMultiCastFx::Init(std::shared_ptr<TAtlasTexture> fx, std::shared_ptr<TAtlasTexture> stars,
                        Kivo::KivoVector2 at, std::vector<Kivo::KivoVector2> targets,
                        Kivo::TPoint<int>, Kivo::Tint t, bool straight) {
  direct = straight;
  fxAtlas = std::move(fx);
  starsAtlas = std::move(stars);
  origin = at;
  tint = t;
  factor = ArtFactor();
  flashOn = true;
  match3::PlaySound("match3.lightning");
  const float u = 144 / factor;
  const float span = 1296 / factor;
  rainbow = Frame(fxAtlas, "rainbow", 0, at, false);
  SetScale(*rainbow, 0.5f);
  starLight = Frame(starsAtlas, "star_light", 1, at, false);
  SetScale(*starLight, 0);
  glow = Frame(starsAtlas, "glow", 2, at, false);
  SetScale(*glow, 0);
  for (const Kivo::KivoVector2& end : targets) {
    auto bolt = std::make_unique<sBeam>();
    bolt->start = bolt->start2 = at;
    bolt->end = end;
    bolt->below = end.y > at.y;
    const float len = Len(Kivo::KivoVector2(end.x - at.x, end.y - at.y));
    // Straight bolts all take the same time; curved ones take longer the farther they go. With
    // factor 1 the divisor is 907.5, so a target at that distance takes 0.6825.
    bolt->duration = direct ? 0.39f : len * 0.6825f / (0.7f * span + 0.3f);
    const float dy = end.y - at.y;
    // The control point lies halfway across and above the higher end, by less the more the ends
    // differ in height: with u = 144, a dy of 0 lifts it by 288 and a dy of 432 by 192.
    const Kivo::KivoVector2 control((at.x + end.x) * 0.5f,
                                    std::min(at.y, end.y) - 2 * u * (1 - std::fabs(dy) / (9 * u)));
    for (int j = 0; j < kParticles; ++j) {
      auto p = std::make_unique<sParticle>();
      p->odd = j % 2 == 1;
      p->sprite = Frame(p->odd ? starsAtlas : fxAtlas, "beam", p->odd ? 4 : 3, at, p->odd);
      p->sprite->spec.color = tint.color;
      SetScale(*p->sprite, 0);
      p->x = at.x;
      p->y = at.y;
      p->p0 = at;
      p->p1 = end;
      p->c = control;
      bolt->particles.push_back(std::move(p));
    }
    bolts.push_back(std::move(bolt));
  }
}

int TMultiCastFx::Update(float dt) {
  elapsed += dt;
  if (elapsed > kLife) return 0;
  if (flashOn) UpdateFlash(dt);
  // The bolts wait this long so that the flash at the origin is seen first.
  if (elapsed > 0.13f) {
    for (const auto& b : bolts) UpdateBolt(*b, dt);
  }
  return 1;
}

void TMultiCastFx::UpdateFlash(float dt) {
  flashProgress += 2 * dt;
  const float q = flashProgress;
  if (q > 1) {
    flashProgress = 0;
    rainbow->spec.alpha = starLight->spec.alpha = glow->spec.alpha = 0;
    flashOn = false;
    return;
  }
  rainbow->spec.alpha = std::min(1.0f, 2 * std::sin(kPi * q));
  SetScale(*rainbow, 0.5f * q + 0.5f);
  starLight->spec.alpha = std::min(1.0f, 3 * q);
  flashAngle += dt;
  const float s = 4 * std::sin(kPi * q);
  SetTurn(*starLight, flashAngle, s, s);
  SetPos(*starLight, origin);
  const float g = std::sin(kPi * q);
  glow->spec.alpha = g;
  SetScale(*glow, g);
}

// Growth and impact overlap: Grow switches the impact on past 0.8 of the progress, and the impact
// then fades while the bolt may still be growing.
void TMultiCastFx::UpdateBolt(sBeam& b, float dt) {
  if (b.growing) {
    // A curved bolt to its own origin has duration 0; jumping to 2 ends its growth in this call
    // without dividing by zero.
    b.progress = b.duration > 0 ? b.progress + dt / b.duration : 2.0f;
    bool grow = true;
    if (b.progress > 1) {
      b.growing = false;
      // A long dt can take progress from 0.75 to 1.1 before the impact exists. Grow then runs once
      // more to create it; otherwise the bolt would never start to fade.
      grow = !b.impactOn;
    }
    if (grow) Grow(b);
  }
  if (!b.impactOn) return;
  b.fade += 2 * dt;
  if (b.fade <= 1) {
    // Particles fade only after growth, since Grow sets their alpha itself.
    if (!b.growing) {
      for (const auto& p : b.particles) {
        const float a = 1 - b.fade;
        p->sprite->spec.alpha = a < 0 ? 0 : a;
      }
    }
    const float k = std::min(1.0f, std::sin(kPi * b.fade));
    SetScale(*b.impact[0], 0.5f * b.fade + 0.5f);
    b.impact[0]->spec.alpha = k;
    b.impact[1]->spec.alpha = k;
    SetScale(*b.impact[1], std::max(0.0f, 1.5f * b.fade));
    return;
  }
  for (const auto& s : b.impact) s->spec.alpha = 0;
  for (const auto& p : b.particles) p->sprite->spec.alpha = 0;
  b.impactOn = false;
  // Cleared as well, so a slow bolt whose impact has faded before its growth ended does not light
  // up again.
  b.growing = false;
}

void TMultiCastFx::Grow(sBeam& b) {
  // The empty test creates the pair only once. UpdateBolt relies on the order, rainbow first and
  // glow second.
  if (b.progress > 0.8f && b.impact.empty()) {
    b.impactOn = true;
    b.impact.push_back(Frame(fxAtlas, "rainbow", 0, b.end, false));
    SetScale(*b.impact[0], 0.5f);
    b.impact.push_back(Frame(starsAtlas, "glow", 2, b.end, true));
    SetScale(*b.impact[1], 0);
  }
  const float alpha = std::min(1.0f, 3 * b.progress);
  for (int j = 0; j < kParticles; ++j) {
    sParticle& p = *b.particles[j];
    const float f = static_cast<float>(j) / kParticles;
    // Later particles run ahead and so stretch the bolt: at progress 0.5 the first is at 0.55 and
    // one with f = 0.5 at 0.625. The factor of at least 1.1 brings them all to the target before
    // progress reaches 1.
    const float pp = std::min(1.0f, (0.3f * f + 1.1f) * b.progress);
    const float w = 0.5f * f + 0.5f;
    float scale = std::max(0.0f, std::min(1.5f * w, 1.5f * pp * w));
    if (p.odd) scale *= 0.5f;
    p.progress = pp;
    p.scale = scale;
    if (direct) {
      p.x = p.p0.x + pp * (p.p1.x - p.p0.x);
      // The sine adds a bulge of a quarter of the height difference halfway along, so a level bolt
      // stays straight.
      p.y = p.p0.y + pp * (p.p1.y - p.p0.y) + 0.25f * (p.p1.y - p.p0.y) * std::sin(kPi * pp);
    } else {
      // Weights of a quadratic curve through p0, c and p1; they add up to 1, and pp = 0.5 gives
      // 0.25, 0.5 and 0.25.
      const float a = (1 - pp) * (1 - pp), m = 2 * (1 - pp) * pp, z = pp * pp;
      p.x = a * p.p0.x + m * p.c.x + z * p.p1.x;
      p.y = a * p.p0.y + m * p.c.y + z * p.p1.y;
    }
    SetScale(*p.sprite, scale);
    SetPos(*p.sprite, p.x, p.y);
    p.sprite->spec.alpha = alpha;
  }
}

void TMultiCastFx::Draw(Kivo::Graphics* g) {
  // The origin flash is drawn first so that the bolts lie over it, and each bolt's particles over
  // its impact.
  DrawRoot(g, glow);
  DrawRoot(g, rainbow);
  DrawRoot(g, starLight);
  for (const auto& b : bolts) {
    for (const auto& s : b->impact) DrawRoot(g, s);
    for (const auto& p : b->particles) DrawRoot(g, p->sprite);
  }
}
