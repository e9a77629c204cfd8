/*
 * Builds one chest from a bag of settings and then animates it step by step. SetAllBuildStars has
 * to come before Init, which reads the thresholds; SetPos, Update and the rest need the sprites
 * Init makes. SetupText empties root, so its callers put field and building back afterwards. A
 * landing star moves from addstars to allstars and starts a circle and, if asked, a counter bump,
 * which Update plays out. OpenBuild replaces the sprites with an animation, and Update tells the
 * current scene when it has ended.
 */
#include "game/map/chests/TBuild.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/scene/Scene.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

namespace {

using match3fx::kPi;
using match3fx::SetScale;

// A ray's scale swings between the base and base plus amplitude: the first from 0.455 to 0.641,
// the second up to 1.0.
constexpr float kRayBase = 0.455f;
constexpr float kRayAmplitude[3] = {0.186f, 0.545f, 0.501f};
const Kivo::KivoColor kCounterColour(0, 89, 168, 255);

float Factor() { return Kivo::TInstances::GetTInst().GetFactorMap(false); }

Kivo::SharedItemRef<Kivo::KivoImage> Image(const std::string& name) {
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
    return Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(name, "");
  return Kivo::SharedItemRef<Kivo::KivoImage>();
}

int Number(const std::map<std::string, int>& layout, const std::string& key) {
  auto it = layout.find(key);
  return it == layout.end() ? 0 : it->second;
}

}  // namespace

// One generator shared by all callers, made on the first call. Init seeds it again from the app's
// clock for an unopened chest.
TBoardRandom& MapRandom() {
  static TBoardRandom random;
  return random;
}

TBuild::TBuild() = default;

TBuild::~TBuild() {
  // The skeletons were initialised on building, so they go before the sprites leave root.
  spines.reset();
  if (root) root->RemoveChildren();
}

// Appends, so a second call adds to the first list. In an entry x is a star total and y its stage.
// Neighbours are compared later, so the chests of a stage must stand together in rising order.
void TBuild::SetAllBuildStars(std::vector<Kivo::TPoint<int>> list) {
  thresholds.insert(thresholds.end(), list.begin(), list.end());
}

void TBuild::Init(std::shared_ptr<TAtlasTexture> mapAtlas,
                  std::shared_ptr<TAtlasTexture> chestAtlas, TParams* params) {
  mMapAtlas = mapAtlas;
  mChestAtlas = chestAtlas;
  // The chest owns the bag from here on; MakeRays reads it again. Null gives an empty bag, so the
  // reads below take their defaults.
  bag.reset(params ? params : new TParams);
  mLayout.clear();
  Kivo::Settings::ExtractInterfaceSettings(L"Build", mLayout);
  name = bag->GetString("name", "");
  chapter = bag->GetInt("chapter", 0);
  stage = bag->GetInt("stage", 0);
  stars = bag->GetInt("stars", 0);
  allstars = bag->GetInt("allstars", 0);
  addstars = bag->GetInt("addstars", 0);
  builded = bag->GetBool("builded", false);
  activebuild = bag->GetBool("activebuild", false);
  isgoingtoopen = bag->GetBool("isgoingtoopen", false);
  mirror = bag->GetBool("mirror", false);
  tutorialUid = bag->GetInt("tutorial_uid", 0);
  tutorialLevel = bag->GetInt("tutorial_level", 0);
  tutorialText = bag->GetString("tutorial_text", "");
  pathAnim = bag->GetString("path_anim", "");
  playAnim = bag->GetString("play_anim", "");
  posAnimX = bag->GetInt("pos_anim_x", 0);
  posAnimY = bag->GetInt("pos_anim_y", 0);
  scale = bag->GetFloat("scale", 0);
  posHaloY = bag->GetInt("pos_halo_y", 0);
  skin = bag->GetString("skin", "");
  MPTK::logMessage("TBuild::Init Name: %s", name.c_str());

  const float f = Factor();
  root = TSprite::Create(3);
  building = TBatchSprite::Create(10, chestAtlas, "");
  if (!builded) {
    building->SetTexture("building_close");
    if (mirror) {
      SetScale(*building, -1, 1);
      building->spec.transform.m20 += building->GetWidth();
    }
    // The map's own generator, so nothing here moves the C library's.
    if (Kivo::gKivoAppBase) MapRandom().Seed(static_cast<long>(Kivo::gKivoAppBase->GetClock()));
    if (activebuild) {
      // The field comes first, since SetupText reads its position and centre and the star slot.
      MakeField();
      SetupText();
      root->AddChild(field, true);
    }
    int relative = allstars;
    // Stars count from the stage's previous chest: with thresholds (10, 1) and (25, 1), a need of
    // 25 and 10 stars so far, relative is 0 and the chest starts empty. A stage's first chest
    // keeps allstars.
    for (size_t i = 0; i + 1 < thresholds.size(); ++i)
      if (thresholds[i + 1].x == stars && thresholds[i + 1].y == thresholds[i].y)
        relative = allstars - thresholds[i].x;
    startsEmpty = relative == 0;
    // This follows SetupText, which would take the rays off root again.
    MakeRays();
  } else {
    building->SetTexture("building_open");
    if (mirror) SetScale(*building, -1, 1);
    // With 0 here SetStarAnimScale returns at once for an opened chest.
    addstars = 0;
  }
  const float W = static_cast<float>(building->GetWidth());
  const float H = static_cast<float>(building->GetHeight());
  // Scaled about the bottom edge.
  building->spec.centerY += H;
  building->spec.transform.m21 += H;
  root->AddChild(building, true);
  root->ResortSprites();
  x = static_cast<int>(root->spec.transform.m20);
  y = static_cast<int>(root->spec.transform.m21);
  w = static_cast<int>(W);
  h = static_cast<int>(H);
  // The glow behind a closed chest turns with the chest's own skeleton.
  spines = std::make_unique<Kivo::TSpineManagerAlt>();
  spines->Init(building, 100);
  if (!builded) {
    spines->AddAnim("halo_behind", "images/map/spine/halo_behind.json",
                    Kivo::KivoVector2(W * 0.5f - 10 / f, -H * 0.5f), 10, false, false, 1.0f);
    spines->ChangeSkin("halo_behind", skin);
    spines->PlayAnimLoop("halo_behind", "animation");
  }
  haloOffset = Kivo::KivoVector2(W * 0.5f - 10 / f, H * 0.5f);
}

// Does nothing once the field exists, so callers may repeat it. The field's bottom edge meets the
// building's: height 200 and field height 40 put the centre at 180 and the top at 160.
void TBuild::MakeField() {
  if (field) return;
  const float f = Factor();
  field = TBatchSprite::Create(11, mMapAtlas, "field");
  const int W = building->GetWidth(), H = building->GetHeight();
  const int FW = field->GetWidth(), FH = field->GetHeight();
  fieldCentre = Kivo::KivoVector2(static_cast<float>(W / 2), static_cast<float>(H - FH / 2));
  match3fx::SetPos(*field, fieldCentre.x - FW / 2, fieldCentre.y - FH / 2);
  starBadge = TBatchSprite::Create(15, mMapAtlas, "star_build");
  starSlot = Kivo::KivoVector2(fieldCentre.x - FW * 0.5f, fieldCentre.y - 2 / f);
}

// Makes the counter again from the current star numbers, one sprite for each digit and one for the
// slash. Only an active chest gets them placed and added to root, but root is emptied in every
// case.
void TBuild::SetupText() {
  const float f = Factor();
  digits.clear();
  bumps.clear();
  root->RemoveChildren();
  int need = stars, have = allstars;
  for (size_t i = 0; i + 1 < thresholds.size(); ++i) {
    // Both entries must be of this stage, so its first chest counts from 0. Thresholds (10, 2) and
    // (25, 2) with 14 stars toward 25 show 4 / 15.
    if (thresholds[i].y != stage || thresholds[i + 1].y != stage) continue;
    if (thresholds[i + 1].x != stars) continue;
    need = stars - thresholds[i].x;
    have = allstars - thresholds[i].x;
  }
  // Surplus stars read as a full counter, and a total below the previous chest reads as 0.
  have = std::max(0, std::min(have, need));
  mCounter = {have, need};
  MPTK::logMessage("TBuild::SetupText stars: %d", have);

  auto pieces = [](int n) {
    std::vector<std::string> frames;
    // The digit 1 takes the frame number_1w; 15 gives number_1w and number_5.
    for (char d : std::to_string(n))
      frames.push_back(std::string("number_") + d + (d == '1' ? "w" : ""));
    return frames;
  };
  std::vector<std::string> frames = pieces(have);
  frames.push_back("slash");
  for (const std::string& frame : pieces(need)) frames.push_back(frame);
  float total = 0;
  for (const std::string& frame : frames) {
    digits.push_back(TBatchSprite::Create(13, mMapAtlas, frame));
    total += digits.back()->GetWidth() * kDigitScale + 2 / f;
  }
  const float fx = field ? field->spec.transform.m20 : 0;
  const float fw = field ? static_cast<float>(field->GetWidth()) : 0;
  counterOrigin = Kivo::KivoVector2(fx + fw * 0.5f - total * 0.25f,
                                    fieldCentre.y - fieldCentre.y / 90);
  if (activebuild) {
    float a = 0;
    for (auto& piece : digits) {
      match3fx::SetPos(*piece, counterOrigin.x + a, counterOrigin.y);
      a += piece->GetWidth() * kDigitScale + 2 / f;
      piece->spec.color = kCounterColour;
      piece->SetCenterAuto();
      root->AddChild(piece, true);
    }
  }
  // The bump offset starts at -2% of the building's width and grows by 4% of each digit's width,
  // so the pieces spread as they move; width 200 gives the first one -4.
  float o = -building->GetWidth() * 0.02f;
  for (auto& piece : digits) {
    SetScale(*piece, kDigitScale);
    const Kivo::KivoVector2 from = match3fx::Pos(*piece);
    bumps.push_back({piece, from, Kivo::KivoVector2(from.x + o, from.y)});
    o += piece->GetWidth() * 0.04f;
  }
  if (activebuild && starBadge) {
    match3fx::SetPos(*starBadge, counterOrigin.x - starBadge->GetWidth() / 1.3f, starSlot.y);
    starBadge->SetCenterAuto();
    // CreateCircle reads this slot, so the circles appear at the badge.
    starSlot.x = starBadge->spec.transform.m20;
    root->AddChild(starBadge, true);
  }
  root->ResortSprites();
}

void TBuild::MakeRays() {
  if (!rays.empty()) {
    for (Ray& ray : rays) root->AddChild(ray.outer, true);
    root->ResortSprites();
    return;
  }
  for (int k = 0; k < 3; ++k) {
    Ray ray;
    // With two sprites per ray Update can turn the outer one and scale the inner one separately.
    ray.outer = TSprite::Create(4);
    ray.inner = TSprite::Create(5, Image("images/builds/star"));
    const float iw = static_cast<float>(ray.inner->GetTextureWidth());
    const float ih = static_cast<float>(ray.inner->GetTextureHeight());
    ray.inner->spec.centerX = iw / 2;
    ray.inner->spec.centerY = ih / 2;
    ray.outer->AddChild(ray.inner);
    const int gx = bag->GetInt("pos_glow_" + std::to_string(k + 1) + "_x", 0);
    const int gy = bag->GetInt("pos_glow_" + std::to_string(k + 1) + "_y", 0);
    // Mirrored offsets count from the right edge: width 200, offset 30 and picture width 40 give
    // 150 instead of 50.
    ray.pos.x = mirror ? building->GetWidth() - gx - iw / 2 : gx + iw / 2;
    ray.pos.y = gy + ih / 2;
    ray.base = kRayBase;
    ray.amplitude = kRayAmplitude[k];
    match3fx::SetPos(*ray.outer, ray.pos);
    root->AddChild(ray.outer, true);
    rays.push_back(ray);
  }
  root->ResortSprites();
}

void TBuild::SetPos(Kivo::KivoVector2 p) {
  pos = p;
  float rx = p.x;
  // Only root is shifted; x below keeps the plain value, which is what Contains tests.
  if (mirror && builded) rx += building->GetWidth() / 1.5f;
  match3fx::SetPos(*root, rx, p.y);
  x = static_cast<int>(p.x);
  y = static_cast<int>(p.y);
  w = building->GetWidth();
  h = building->GetHeight();
}

// The far edges are outside: x 50, w 100, s 2 and root scale 1 take 100 up to, but not including,
// 300.
bool TBuild::Contains(int px, int py, float s) const {
  const float k = s * (root ? match3fx::ScaleX(*root) : 1.0f);
  const float left = x * s, top = y * s;
  return px >= left && py >= top && px < left + w * k && py < top + h * k;
}

void TBuild::SetStarAnimScale(bool bounce, int n) {
  MPTK::logMessage("TBuild::SetStarAnimScale");
  if (addstars <= 0 || allstars == stars) return;
  numberBounce = bounce;
  allstars += n;
  addstars -= n;
  if (activebuild) {
    SetupText();
    if (field) root->AddChild(field);
    root->AddChild(building);
  }
  bounceTime = 0;
  // This comes last because SetupText would take the new circle off root.
  CreateCircle();
}

void TBuild::CreateCircle() {
  MPTK::logMessage("TBuild::CreateCircle");
  Circle circle;
  circle.sprite = TSprite::Create(10, Image("images/map/animations/circle"));
  SetScale(*circle.sprite, 0.35f);
  circle.sprite->spec.alpha = 1;
  circle.sprite->spec.centerX = circle.sprite->GetTextureWidth() / 2.0f;
  circle.sprite->spec.centerY = circle.sprite->GetTextureHeight() / 2.0f;
  match3fx::SetPos(*circle.sprite, starSlot.x + circle.sprite->spec.centerX * 0.02f,
         starSlot.y + circle.sprite->spec.centerY * 0.11f);
  root->AddChild(circle.sprite);
  circles.push_back(circle);
}

int TBuild::Update(float dt) {
  if (pressState == 1) {
    // While held, the scale drops by 2 a second until it is under 0.92, about 0.04 s from 1.0.
    if (pressScale >= 0.92f) pressScale -= 2 * dt;
  } else if (pressState == 2) {
    // The release swings up to 1.08, down to 0.9, up to 1.04 and back to exactly 1.0, about 0.3 s
    // in all. It has to start at phase 1; at phase 0 the scale stays where it is.
    switch (bouncePhase) {
      case 1:
        pressScale += 1.6f * dt;
        if (pressScale >= 1.08f) bouncePhase = 2;
        break;
      case 2:
        pressScale -= 1.6f * dt;
        if (pressScale <= 0.9f) bouncePhase = 3;
        break;
      case 3:
        pressScale += 1.8f * dt;
        if (pressScale >= 1.04f) bouncePhase = 4;
        break;
      case 4:
        pressScale -= 1.8f * dt;
        if (pressScale <= 1.0f) {
          pressScale = 1.0f;
          bouncePhase = 0;
          pressState = 0;
        }
        break;
      default:
        break;
    }
  }
  if (building) SetScale(*building, mirror ? -pressScale : pressScale, pressScale);
  if (spines) spines->Update(dt);

  for (size_t i = 0; i < circles.size(); ++i) {
    Circle& c = circles[i];
    c.time += dt;
    // The circle grows from 0.35 to about 1.33 in a second; its alpha reaches 0 at about 0.91 s,
    // before it is removed.
    SetScale(*c.sprite, 0.35f + 0.975f * c.time);
    c.sprite->spec.alpha = std::max(0.0f, 1 - 1.1f * c.time);
    if (c.time > 1) {
      root->RemoveChild(c.sprite);
      circles.erase(circles.begin() + static_cast<long>(i));
      break;  // the rest move on next frame
    }
  }

  if (!builded && numberBounce) {
    // The bump lasts about 0.71 s. The sine peaks halfway, with the digits at their far positions
    // and scale 0.746, and is near 0 again at the end. The rays stand still meanwhile.
    bounceTime += 1.4f * dt;
    if (bounceTime < 1) {
      const float s = std::sin(kPi * bounceTime);
      for (Bump& b : bumps) {
        SetScale(*b.sprite, kDigitScale + 0.05f * s);
        b.sprite->spec.transform.m20 = b.from.x + s * (b.to.x - b.from.x);
      }
    } else {
      numberBounce = false;
      bounceTime = 0;
      if (activebuild) {
        SetupText();
        if (field) root->AddChild(field);
        root->AddChild(building);
      }
    }
  } else {
    // An opened chest gets here even with numberBounce set, so a running bump cannot hold back the
    // end of the opening.
    if (opening && openAnim && !openAnim->IsPlaying()) {
      opening = false;
      openFinished = true;
    }
    if (openFinished) {
      // Cleared before the call, so one opening is announced once.
      openFinished = false;
      if (Kivo::Scene* scene = Kivo::Scene::GetCurrent()) scene->PushNewBuildInfo();
    }
    if (!builded) {
      rayTimer += dt;
      for (Ray& ray : rays) {
        // The pulse repeats every second, while the ray makes half a turn.
        SetScale(*ray.inner, std::fabs(std::sin(kPi * rayTimer)) * ray.amplitude + ray.base);
        ray.angle += kPi * dt;
        match3fx::SetTurn(*ray.outer, ray.angle, 1, 1);
        match3fx::SetPos(*ray.outer, ray.pos);
      }
    }
  }
  return 1;
}

void TBuild::OpenBuild() {
  MPTK::logMessage("TBuild::OpenBuild");
  opening = true;
  // building leaves root but stays alive, since Update and SetPos still use it.
  root->RemoveChildren();
  building->SetTexture("");
  openAnim = TAnimSprite::Create(0, TAnimatedTexture::Create(
                                        "images/map/animations/chest_open.xml", true));
  match3fx::SetPos(*openAnim, static_cast<float>(Number(mLayout, "chest_open_x")),
                   static_cast<float>(Number(mLayout, "chest_open_y")));
  openAnim->Play("main");
  if (mirror) {
    SetScale(*openAnim, -1, 1);
    openAnim->spec.transform.m20 = static_cast<float>(Number(mLayout, "chest_open_mirror_x"));
  }
  root->AddChild(openAnim);
  builded = true;
  digits.clear();
  bumps.clear();
  field.reset();
  starBadge.reset();
  rays.clear();
  if (Kivo::Scene* scene = Kivo::Scene::GetCurrent()) scene->RemoveChestHalo(name);
  TSoundSystem::GetInstance()->PlaySound("open_build", false);
}

// activebuild is set before SetupText, which places the digits and the badge only for an active
// chest. The bag is not read.
void TBuild::SetupActiveBuild(TParams*) {
  MPTK::logMessage("TBuild::SetupActiveBuild");
  activebuild = true;
  building->SetTexture("building_close");
  MakeField();
  SetupText();
  root->AddChild(field, true);
  root->AddChild(building, true);
  root->ResortSprites();
}

// Only the digits go; field, badge and building stay. The bumps hold the same sprites, so both
// lists are cleared to release them.
void TBuild::UnloadTextures() {
  for (auto& piece : digits) root->RemoveChild(piece);
  digits.clear();
  bumps.clear();
}

// For an active, unopened chest SetupText refills the lists that UnloadTextures emptied. Other
// chests only have building put back on root.
void TBuild::RestoreTextures(TParams*) {
  if (activebuild && !builded) {
    MakeField();
    SetupText();
    root->AddChild(field, true);
  }
  root->AddChild(building, true);
  root->ResortSprites();
}
