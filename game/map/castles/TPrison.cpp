/*
 * Takes a cage from standing, with a row for the bots left, to broken open and gone. Init makes
 * the sprites and has to run first. Decrease lowers the row, and PrisonBreak starts a break that
 * Update carries on by time and reports once when it is over. The holder sprite sets the place,
 * and the effect layer copies its spec to line up with it.
 */
#include "game/map/castles/TPrison.h"

#include <algorithm>
#include <utility>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/profile/ProfileProgress.h"

using namespace castleparts;

TPrison::TPrison() = default;

TPrison::~TPrison() {
  // The spine manager was initialised on effectLayer, so it goes before that layer leaves its
  // parent.
  effects.reset();
  for (const auto& s : {effectLayer, holder})
    if (s && s->GetParent()) s->GetParent()->RemoveChild(s);
}

void TPrison::Init(std::shared_ptr<TAtlasTexture> atlas, std::shared_ptr<TSprite> castleLayer,
                   std::shared_ptr<TSprite> overlayLayer, Kivo::TRect<int> rect, int badCount,
                   int id, int stageNumber, bool isOpened) {
  holder = TSprite::Create(20);
  if (castleLayer) castleLayer->AddChild(holder);
  breakTimer = 0;
  breakPhase = kBreakNone;
  opened = isOpened;
  mapRect = rect;
  castleId = id;
  stage = stageNumber;
  mapAtlas = std::move(atlas);
  mapFactor = Kivo::TInstances::GetTInst().GetFactorMap(false);
  // PrisonBreak divides by this, so a factor of 0 or less becomes 1.
  if (mapFactor <= 0) mapFactor = 1;

  effectLayer = TSprite::Create(10);
  if (overlayLayer) overlayLayer->AddChild(effectLayer);
  effects = std::make_unique<Kivo::TSpineManagerAlt>();
  effects->Init(effectLayer, 5);

  GamePlay::ProfileProgress* progress = Progress();
  beaten = progress ? progress->GetBotsCount(castleId, 0) : 0;
  // A bot state above 0 counts the whole cage as beaten, whatever the stored count: 3 of 5 becomes
  // 5.
  if (progress && progress->GetBotState(castleId) > 0) beaten = badCount;

  if (opened) {
    PrisonBreak(false);
  } else {
    all = badCount;
    effects->AddAnim("cage", "images/map/castle/cage.json",
                     Kivo::KivoVector2(X(*holder), Y(*holder) - rect.height), 20, false, false,
                     1.5f);
    left = badCount - beaten;
    effects->PlayAnimLoop("cage", GetBotAnim(left));
  }
  posX = rect.x + 0.5f * rect.width;
  // With y 100 and height 40 posY is 160; getPos takes the height off again and gives the middle,
  // 120.
  posY = rect.y + 1.5f * rect.height;
  Place(*holder, posX, posY);
  effectLayer->spec = holder->spec;
}

int TPrison::Update(float dt) {
  press.Update(dt);
  if (effectLayer) ScaleY(*effectLayer, press.bounce);
  if (breakPhase == kBreaking) {
    breakTimer += dt;
    // The cage goes after one second. The next call returns 0 without moving the effects, and
    // later calls return 1 again.
    if (breakTimer > 1) {
      if (effects) effects->RemoveAnim("cage");
      breakPhase = kBreakEnded;
    }
  } else if (breakPhase == kBreakEnded) {
    breakPhase = kBreakNone;
    return 0;
  }
  if (effects) effects->Update(dt);
  return 1;
}

bool TPrison::Contains(int x, int y, float scale) const {
  const float sx = holder ? holder->spec.transform.m00 : 1.0f;
  const float sy = holder ? holder->spec.transform.m11 : 1.0f;
  // The box is half-open: x 100, width 50 and scale 2 at holder scale 1 take 200 to 299.
  const int x0 = static_cast<int>(mapRect.x * scale), y0 = static_cast<int>(mapRect.y * scale);
  return x >= x0 && x < x0 + static_cast<int>(mapRect.width * scale * sx) && y >= y0 &&
         y < y0 + static_cast<int>(mapRect.height * scale * sy);
}

void TPrison::Decrease() {
  left = std::max(left - 1, 0);
  if (effects) effects->PlayAnimLoop("cage", GetBotAnim(left));
  if (effectLayer && holder) effectLayer->spec = holder->spec;
}

void TPrison::PrisonBreak(bool animate) {
  if (animate) {
    if (effects) {
      effects->AddAnim("break", "images/map/castle/fx/break.json",
                       Kivo::KivoVector2(20 * 2 / mapFactor, static_cast<float>(-mapRect.height)),
                       10, false, false, 1.0f);
      effects->PlayAnim("break", "animation3", false);
    }
    if (TSoundSystem* sound = TSoundSystem::GetInstance()) sound->PlaySound("jail_open", false);
    breakPhase = kBreaking;
    breakTimer = 0;
  }
  opened = true;
}

void TPrison::StartScaleNumber() {
  if (beaten == all) opened = true;
}

Kivo::KivoVector2 TPrison::getPos() const {
  return Kivo::KivoVector2(posX, posY - mapRect.height);
}

std::string TPrison::GetBotAnim(int left) {
  // The index is the number of bots left: 0 gives 6_bots_1 and 4 gives 2_bots_5.
  static const char* const kRows[] = {"6_bots_1", "5_bots_2", "4_bots_3", "3_bots_4", "2_bots_5"};
  if (left < 0) return "";
  if (left >= 5) return "1_full";
  return kRows[left];
}
