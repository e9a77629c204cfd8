/*
 * Shows one castle and carries it from unbuilt to built. Init reads the parameter bag, places the
 * picture from the map rectangle and derives the anchor, the touch rectangle and the glow point
 * from that same placement, so these have to change together. Update then runs the bounce, the
 * effects and the build timer. When a bot gets home, StartScaleNumber restores the count and
 * starts the timer, and Update calls BuildCastle once the count is full. A built castle starts
 * without an effects manager, so the code using it tests for null.
 */
#include "game/map/castles/TCastle.h"

#include <algorithm>
#include <utility>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/contract/TParams.h"

using namespace castleparts;

namespace {

// Two castles have a glow of their own; the others go by size: 1.5 takes animation1, 1.8 and above
// animation2.
const char* GlowLoop(int id, float glowScale) {
  if (id == 9) return "animation3";
  if (id == 11) return "animation4";
  return glowScale < 1.8f ? "animation1" : "animation2";
}

}  // namespace

TCastle::TCastle() = default;

// The effects go first because they were set up on overlayAnchor, which is taken off its parent
// next.
TCastle::~TCastle() {
  effects.reset();
  if (overlayAnchor && overlayAnchor->GetParent()) overlayAnchor->GetParent()->RemoveChild(overlayAnchor);
  for (const auto& s : {castle, holder})
    if (s && s->GetParent()) s->GetParent()->RemoveChild(s);
}

void TCastle::Init(TParams* params, std::vector<Kivo::CastlePrize> prizeList,
                   std::shared_ptr<TAtlasTexture> chapterTex, std::shared_ptr<TAtlasTexture> mapTex,
                   std::shared_ptr<TSprite> castleLayer, std::shared_ptr<TSprite> overlayLayer,
                   Kivo::TRect<int> rect, int collectedBots, bool isBuilt) {
  holder = TBatchSprite::Create(20);
  prizes = std::move(prizeList);
  built = isBuilt;
  chapter = params->GetInt("chapter", 0);
  texture1 = params->GetString("tex1", "");
  texture2 = params->GetString("tex2", "");
  goodBotCount = params->GetInt("good_bot_num", 0);
  name = params->GetString("name", "");
  id = params->GetInt("id", 0);
  castleScale = params->GetFloat("scale", 1.0f);
  state = params->GetInt("state", 0);
  chapterAtlas = std::move(chapterTex);
  mapAtlas = std::move(mapTex);
  mapFactor = Kivo::TInstances::GetTInst().GetFactorMap(false);
  // The factor is a divisor below, so zero or less falls back to 1.
  if (mapFactor <= 0) mapFactor = 1;
  mapRect = rect;
  collected = collectedBots;

  overlayAnchor = TSprite::Create(10);
  if (overlayLayer) overlayLayer->AddChild(overlayAnchor);

  const Kivo::KivoVector2 centre = params->GetVec("correct_center", Kivo::KivoVector2());
  glowBaseX = 2 / mapFactor * centre.x;
  glowBaseY = 2 / mapFactor * centre.y;
  // State 2 means completed, so the full count replaces the one passed in, even when the castle is
  // still shown unbuilt because its last bot has to run home.
  if (state == 2) collected = goodBotCount;

  castle = TBatchSprite::Create(10, chapterAtlas, built ? texture2 : texture1);
  const float hgt = static_cast<float>(castle->GetHeight());
  float x = rect.x + rect.width * 0.5f;
  float y = rect.y + rect.height * 0.5f;
  const bool halfSize = mapFactor == 2;
  // For factors 1 and 2, lift times castleScale is half the drawn height. With height 100, scale
  // 1.5 and factor 1 the picture is drawn 300 high and y moves by 150; with factor 2 it is 150
  // high and y moves by 75.
  const float lift = halfSize ? 0.5f * hgt : hgt;
  y += lift + (castleScale - 1) * lift;
  glowBaseY -= lift;
  doubleScale = mapFactor == 1;
  Place(*castle, x, y);

  // Copied before the scales are set: holder, and later overlayAnchor, take the castle's position
  // without its scale, so the effects are not stretched with it.
  holder->spec = castle->spec;
  ScaleX(*castle, castleScale * 2 / mapFactor);
  ScaleY(*castle, castleScale * 2 / mapFactor);
  if (castleLayer) {
    castleLayer->AddChild(holder, true);
    castleLayer->AddChild(castle, true);
  }

  // The lift is taken off again, so at scale 1 the anchor is the centre of the map rectangle.
  anchorX = X(*castle);
  anchorY = Y(*castle) - lift;

  const int cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
  // The touch area is 70 percent of the drawn size around the rectangle's centre: a picture 100
  // wide at scale 1 and factor 1 is drawn 200 wide and takes touches over 140.
  touch.width = static_cast<int>(castle->GetWidth() * castleScale * (2 / mapFactor) * 0.7f);
  touch.height = static_cast<int>(hgt * castleScale * (2 / mapFactor) * 0.7f);
  touch.x = static_cast<int>(cx - 0.5f * touch.width);
  touch.y = static_cast<int>(cy - 0.5f * touch.height);
  // Two castles take touches off centre. For a height of 100 starting at 0, id 8 covers 40 to 140,
  // while id 13 keeps its far edge and covers 40 to 100.
  if (id == 8) {
    touch.y = static_cast<int>(touch.y + 0.4f * touch.height);
  } else if (id == 13) {
    touch.y = static_cast<int>(touch.y + 0.4f * touch.height);
    touch.height = static_cast<int>(touch.height - 0.4f * touch.height);
  }

  overlayAnchor->spec = holder->spec;
  effects = std::make_unique<Kivo::TSpineManagerAlt>();
  effects->Init(overlayAnchor, 5);
  if (built) {
    effects.reset();
    return;
  }
  const float glowScale = params->GetFloat("glow_scale", 0);
  effects->AddAnim("glow", "images/map/castle/fx/glow.json",
                   Kivo::KivoVector2(glowBaseX + params->GetFloat("glow_shift_x", 0) * rect.width,
                                     glowBaseY + params->GetFloat("glow_shift_y", 0) * rect.height),
                   0, false, false, glowScale);
  effects->PlayAnimLoop("glow", GlowLoop(id, glowScale));
}

int TCastle::Update(float dt) {
  press.Update(dt);
  // Set afresh from castleScale each frame, so the bounce does not build up. Just the height
  // moves; the width keeps its value from Init.
  if (castle) ScaleY(*castle, press.bounce * castleScale * (doubleScale ? 2 : 1));
  if (effects) effects->Update(dt);
  if (buildTimerRunning) {
    // Reaches 1 after about 0.71 s. With bots still to come nothing is built, and the next
    // StartScaleNumber sets the timer back to 0.
    buildTimer += 1.4f * dt;
    if (buildTimer >= 1 && collected == goodBotCount && !built) {
      built = true;
      buildTimerRunning = false;
      BuildCastle();
    }
  }
  return 1;
}

// The near edges count as inside and the far edges do not. Position and size are scaled and
// truncated separately: x 101 at scale 0.5 becomes 50.
bool TCastle::Contains(int x, int y, float scale) const {
  const int x0 = static_cast<int>(touch.x * scale), y0 = static_cast<int>(touch.y * scale);
  return x >= x0 && x < x0 + static_cast<int>(touch.width * scale) && y >= y0 &&
         y < y0 + static_cast<int>(touch.height * scale);
}

// Called when a good bot gets home. The cap matters for a completed castle, whose count Init has
// already made full; clearing heldBack stops a second call from adding the same bot again.
void TCastle::StartScaleNumber() {
  // Without this the count would stay one short until the next map.
  if (heldBack) collected = std::min(collected + 1, goodBotCount);
  heldBack = false;
  buildTimerRunning = true;
  buildTimer = 0;
}

void TCastle::PlayAnim() {
  if (effects) effects->PlayAnim("addbot", "animation3", false);
}

// Adds the effect that PlayAnim asks for by name, at the glow's point without its shifts. Init
// adds just the glow.
void TCastle::LoadAnimation() {
  if (effects)
    effects->AddAnim("addbot", "images/map/castle/fx/addbot.json",
                     Kivo::KivoVector2(glowBaseX, glowBaseY), 0, false, false, 2.0f);
}

// Swaps the picture in place and ends the glow. It does not set built; Update does that before
// calling, which also keeps it from running twice.
void TCastle::BuildCastle() {
  if (castle) castle->SetTexture(texture2);
  if (effects) effects->RemoveAnim("glow");
}
