/*
 * Fills the map with its scenery: Spine and frame animations, still pictures, covers, sound zones
 * and drifting clouds, most of it read from the loader's object groups. CreateAnimations also
 * makes the two Spine managers, so the star, level and glow effects do nothing before it has run.
 * Click looks for a tapped object among the animation records and marks it as clicked; Update
 * clears the mark when the animation is over, and until then further taps on it are turned down.
 * Update also moves the clouds with the camera.
 */
#include "game/map/decor/MapDecorations.h"

#include <cstdlib>
#include <list>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/chests/TBuild.h"
#include "game/map/loader/TMXLoader.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/ui/FxSprites.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// The loader hands out each group as a new list of its own records.
using Group = std::unique_ptr<std::list<sProps*>>;

float Factor(bool windowFlag) { return TInstances::GetTInst().GetFactorMap(windowFlag); }

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

// The first existing candidate along the search paths, or empty.
std::string FindImage(const std::string& path) {
  KivoString name = StringToKivoString(path);
  std::vector<KivoString> candidates;
  LoadSearchPaths(&candidates, &name, eFileTypeImage);
  for (const KivoString& c : candidates)
    if (FileExists(c)) return KivoStringToString(c);
  return std::string();
}

// Pictures and covers: the same placing, under different parents.
void CreatePictures(std::list<sProps*>* objects, const std::shared_ptr<TSprite>& parent,
                    const char* missingLog) {
  if (!objects || !parent) return;
  const float f = Factor(true);
  for (const sProps* o : *objects) {
    if (o->name.empty()) continue;
    const std::string path = o->GetString("path");
    // A missing file is logged and skipped here, so no sprite without a picture is made for it.
    if (FindImage(path).empty()) {
      MPTK::logMessage(missingLog, path.c_str());
      continue;
    }
    SharedItemRef<KivoImage> image;
    if (gKivoAppBase && gKivoAppBase->GetImageManager())
      image = gKivoAppBase->GetImageManager()->GetSharedImage(path, "");
    auto sprite = TSprite::Create(1, image);
    // The scale is text from the map; text that is no number gives 0 and so a picture of no size.
    const float k = static_cast<float>(std::atof(o->GetString("scale").c_str())) / f;
    float x = o->x / f;
    float sx = 1;
    if (o->GetString("mirror") == "1") {
      sx = -1;
      // Mirroring turns the picture over its left edge, so it is shifted right by its drawn width
      // to fill the same place. x 200, f 2 and scale 1 give k 0.5 and x 100; a texture 100 wide
      // then moves to 150 and reaches back to 100.
      x += sprite->GetTextureWidth() * k;
    }
    match3fx::SetPos(*sprite, x, o->y / f);
    match3fx::SetScale(*sprite, sx * k, k);
    parent->AddChild(sprite);
  }
}

}  // namespace

int TMapAnimation::ModeOf(const std::string& type) {
  if (type == "loop_active") return kLoopActive;
  if (type == "active") return kActive;
  // Other types, an empty one included, give no tap mode.
  return kNone;
}

MapDecorations::MapDecorations() = default;

MapDecorations::~MapDecorations() { Clear(); }

void MapDecorations::Clear() {
  // Cloud sprites hang under the map root, which would keep showing them after the records are
  // gone.
  for (TDriftingCloud& c : mClouds)
    if (c.sprite && c.sprite->GetParent()) c.sprite->GetParent()->RemoveChild(c.sprite);
  mClouds.clear();
  // The scene was built on a bare pointer to the manager, so it goes first.
  mAmbientScene.reset();
  mAmbients.reset();
  mAnimations.clear();
  mFrameAnimations.clear();
  mFront.reset();
  mBack.reset();
  mFrontSprite.reset();
  mBackSprite.reset();
}

void MapDecorations::CreateAnimations(const TMXLoader& loader,
                                      const std::shared_ptr<TSprite>& mapRoot) {
  mAnimations.clear();
  mFrameAnimations.clear();
  mFrontSprite = TSprite::Create(0);
  mBackSprite = TSprite::Create(0);
  mFront = std::make_unique<TSpineManagerAlt>();
  mBack = std::make_unique<TSpineManagerAlt>();
  mFront->Init(mFrontSprite, 10);
  mBack->Init(mBackSprite, 10);
  const float f = Factor(false);
  Group objects(loader.GetAnimList());
  for (const sProps* o : *objects) {
    if (o->name.empty()) continue;
    TMapAnimation a;
    a.name = o->name;
    a.x = o->x;
    a.y = o->y;
    a.w = o->w;
    a.h = o->h;
    a.mode = TMapAnimation::ModeOf(o->GetString("type"));
    a.sound = o->GetString("sound");
    std::string file = o->GetString("file");
    if (file.empty()) file = o->name;
    const std::string layer = o->GetString("layer");
    const bool mirrored = o->GetString("mirror") == "1";
    a.frameAnim = o->GetString("ani") == "1";
    const float dx = static_cast<float>(std::atoi(o->GetString("x").c_str()));
    const float dy = static_cast<float>(std::atoi(o->GetString("y").c_str()));
    // The x and y properties shift the animation from the middle of its object, divided by the
    // factor: x 100, width 50, shift 20 and factor 2 give 125 + 10 = 135. The tap rectangle is not
    // shifted.
    a.centerX = o->x + o->w / 2.0f + dx / f;
    a.centerY = o->y + o->h / 2.0f + dy / f;
    file = "images/map/spine/" + file + ".json";
    const KivoVector2 centre(a.centerX, a.centerY);

    if (a.frameAnim) {
      if (!mapRoot) continue;
      auto sprite = TAnimSprite::Create(5, file, true);
      match3fx::SetPos(*sprite, centre);
      sprite->Play("DoAnim");
      mapRoot->AddChild(sprite);
      // Inside this block f hides the scale factor of the same name.
      TMapFrameAnimation f;
      f.name = a.name;
      f.x = a.x;
      f.y = a.y;
      f.w = a.w;
      f.h = a.h;
      f.mode = a.mode;
      f.sound = a.sound;
      f.sprite = sprite;
      mFrameAnimations.push_back(std::move(f));
      continue;
    }
    MPTK::logMessage("ADDING ANIM: %s, with layer: %s, from: %s", a.name.c_str(),
                     layer.empty() ? "no layer" : layer.c_str(), file.c_str());
    // Layer "1" alone goes to the back manager; other values, or none, go to the front.
    TSpineManagerAlt& manager = layer == "1" ? *mBack : *mFront;
    manager.AddAnim(a.name, file, centre, 0, mirrored, false, 1.0f);
    TSpineAnim* anim = manager.GetAnim(a.name);
    // An animation the manager cannot hand back gets no record, so taps never look for it.
    if (!anim) continue;
    a.animNames = anim->GetAnimList();
    std::vector<std::string> idles;
    for (int i = 1; i <= 3; ++i) {
      const std::string idle = "idle" + std::to_string(i);
      if (Holds(a.animNames, idle)) idles.push_back(idle);
      // Click picks a number from 1 to clickCount, so a file's numbered clicks have to start at 1
      // without gaps: click1 and click3 alone would count 2 and could ask for click2.
      if (Holds(a.animNames, "click" + std::to_string(i))) ++a.clickCount;
    }
    manager.SetIdledAnim(a.name, "idle", idles);
    manager.PlayIdledAnim(a.name);
    mAnimations.push_back(std::move(a));
  }
  mFront->MixAll(0.2f);
  mBack->MixAll(0.2f);
}

void MapDecorations::CreateImages(const TMXLoader& loader, const std::shared_ptr<TSprite>& mapRoot) {
  Group objects(loader.GetImageList());
  CreatePictures(objects.get(), mapRoot, "CREATEIMAGES: IMAGE FILE NOT FOUND: %s");
}

void MapDecorations::CreateCovers(const TMXLoader& loader,
                                  const std::shared_ptr<TSprite>& coverLayer) {
  Group objects(loader.GetCoversList());
  CreatePictures(objects.get(), coverLayer, "CREATEIMAGES: COVER FILE NOT FOUND: %s");
}

}  // namespace Kivo

namespace Kivo {

void MapDecorations::CreateAmbients(const TMXLoader& loader, float mapScale) {
  Group objects(loader.GetAmbientList());
  // A map without sound zones makes no managers here; CheckAmbients and Update test for that.
  if (!objects || objects->empty()) return;
  mAmbients = std::make_unique<TAmbientManager>();
  mAmbientScene = std::make_unique<TAmbientScene>(mAmbients.get());
  mAmbientScene->SetScale(mapScale);
  const float f = Factor(false);
  std::vector<std::string> loaded;
  for (const sProps* o : *objects) {
    const std::string ambient = o->GetString("ambient");
    if (o->name.empty() || ambient.empty()) continue;
    auto* zone = new sAmbient;
    zone->name = ambient;
    // x 300 with factor 2 and map scale 1.5 becomes 225; fractions are cut off.
    zone->x = static_cast<int32_t>(o->x / f * mapScale);
    zone->y = static_cast<int32_t>(o->y / f * mapScale);
    // Added before the duplicate test, since each zone needs its own place even when it shares a
    // stream.
    mAmbientScene->AddAmbients(zone);
    // Zones sharing an ambient share its one stream: loading it again would
    // play it twice over.
    if (Holds(loaded, ambient)) continue;
    loaded.push_back(ambient);
    mAmbients->LoadAmbientINI(ambient);
    mAmbients->InitAmbient(ambient);
    mAmbients->PreLoadAmbient(ambient);
  }
}

void MapDecorations::CheckAmbients(int top, int bottom) {
  if (mAmbientScene) mAmbientScene->CheckAmbients(top, bottom);
}

// The returned pointer aims into mClouds and is dead once the clouds are cleared, so callers must
// not keep it longer. value sets how strongly the cloud follows the camera in Update.
TDriftingCloud* MapDecorations::CreateCloud(KivoVector2 position, const std::string& picture,
                                            float value, float alpha, bool flipped,
                                            const std::shared_ptr<TSprite>& mapRoot) {
  SharedItemRef<KivoImage> image;
  if (gKivoAppBase && gKivoAppBase->GetImageManager())
    image = gKivoAppBase->GetImageManager()->GetSharedImage(picture, "");
  TDriftingCloud c;
  c.base = position;
  c.value = value;
  c.flipped = flipped;
  c.sprite = TSprite::Create(100, image);
  c.w = c.sprite->GetTextureWidth();
  c.h = c.sprite->GetTextureHeight();
  c.sprite->spec.alpha = alpha;
  // In map space under the map root, which adds the camera and the scale.
  match3fx::SetPos(*c.sprite, c.base.x, c.base.y + c.offset);
  if (flipped) match3fx::SetTurn(*c.sprite, match3fx::kPi, 1, 1);
  if (mapRoot) mapRoot->AddChild(c.sprite);
  mClouds.push_back(std::move(c));
  return &mClouds.back();
}

void MapDecorations::AddStarsAnim(KivoVector2 at) {
  if (mFront)
    mFront->AddAnim("add_stars_anim", "images/map/spine/add_stars_anim.json", at, 10, false,
                    false, 2.0f);
}

// Forgets the clouds and the animation records while the Spine managers and the sound zones stay,
// so Spine animations keep running but no longer answer taps.
void MapDecorations::ClearCloudsAndAnimations() {
  for (TDriftingCloud& c : mClouds)
    if (c.sprite && c.sprite->GetParent()) c.sprite->GetParent()->RemoveChild(c.sprite);
  mClouds.clear();
  mAnimations.clear();
  mFrameAnimations.clear();
}

void MapDecorations::ShowLevelFx() {
  if (mFront) mFront->PlayAnim("piece_anim", "animation", false);
}

void MapDecorations::ShowCurrentLevelFx(bool carriageMoving) {
  if (mFront && !carriageMoving) mFront->PlayAnimLoop("glow_point", "animation");
}

namespace {

// The object's rectangle on screen, the map root at camera with scale.
template <typename Object>
bool Covers(const Object& o, int x, int y, KivoVector2 camera, float scale) {
  // Left and top edges count as inside, right and bottom do not, so neighbours that just touch do
  // not both take a tap. An object at x 100, width 50, with scale 2 and camera -40 covers 160 up
  // to, but not including, 260.
  const float left = o.x * scale + camera.x, top = o.y * scale + camera.y;
  return x >= left && y >= top && x < left + o.w * scale && y < top + o.h * scale;
}

}  // namespace

// The first Spine object under the point that reacts to taps decides the result alone: if it is
// still busy or cannot play, the answer is false and nothing behind it is tried. Frame animations
// get their turn only when no such object is hit.
bool MapDecorations::Click(int x, int y, KivoVector2 camera, float scale,
                           TAnimManager* animations) {
  for (TMapAnimation& a : mAnimations) {
    if (!a.ReactsToTaps()) continue;
    if (!Covers(a, x, y, camera, scale)) continue;
    // Records are Spine objects only: frame animations make none.
    if (a.clicked) return false;
    // A record does not say which layer it went to, so the front manager is asked first and the
    // back one is the fallback.
    TSpineManagerAlt* manager = mFront && mFront->GetAnim(a.name) ? mFront.get() : mBack.get();
    TSpineAnim* anim = manager ? manager->GetAnim(a.name) : nullptr;
    std::string click;
    if (Holds(a.animNames, "click"))
      click = "click";
    else if (a.clickCount > 0)
      click = "click" + std::to_string(MapRandom().RandomInRange(1, a.clickCount));
    if (!anim || click.empty() || !anim->PlayAnimAndRunIdle(click)) return false;
    a.clicked = true;
    if (!a.sound.empty()) TSoundSystem::GetInstance()->PlaySound(a.sound, false);
    return true;
  }
  return ClickFrameAnimation(x, y, camera, scale, animations);
}

bool MapDecorations::ClickFrameAnimation(int x, int y, KivoVector2 camera, float scale,
                                         TAnimManager* animations) {
  for (TMapFrameAnimation& f : mFrameAnimations) {
    if (f.mode == TMapAnimation::kNone || !Covers(f, x, y, camera, scale)) continue;
    // An animation of that name in the passed manager is played in place of the object's own
    // sprite; clicked is then left alone, so repeated taps are not held back here.
    if (TAnim* anim = animations ? animations->GetAnim(f.name) : nullptr) {
      anim->RunAnimOnce("click");
    } else {
      // A click plays to its end before the next tap counts.
      if (f.clicked || !f.sprite || !f.sprite->functions.count("click")) return false;
      f.sprite->Play("click");
      f.clicked = true;
    }
    if (!f.sound.empty()) TSoundSystem::GetInstance()->PlaySound(f.sound, false);
    return true;
  }
  return false;
}

void MapDecorations::Update(float dt, float cameraY) {
  if (mFront) mFront->Update(dt);
  if (mBack) mBack->Update(dt);
  // A click is over once its animation has handed back to the idles.
  for (TMapAnimation& a : mAnimations) {
    if (!a.clicked) continue;
    TSpineAnim* anim = mFront ? mFront->GetAnim(a.name) : nullptr;
    if (!anim && mBack) anim = mBack->GetAnim(a.name);
    // Cleared as well when the animation is gone, so the record cannot stay blocked.
    if (!anim || !anim->runIdleAfter) a.clicked = false;
  }
  // A frame animation's click over, it idles again.
  for (TMapFrameAnimation& f : mFrameAnimations) {
    if (!f.clicked || (f.sprite && f.sprite->IsPlaying())) continue;
    f.clicked = false;
    if (f.sprite) f.sprite->Play("DoAnim");
  }
  if (mAmbients) mAmbients->Update();
  for (TDriftingCloud& c : mClouds) {
    // Camera -500 and value 2 give an offset of -100. It is worked out afresh from the camera each
    // frame, so no error adds up over time.
    c.offset = cameraY * c.value / 10.0f;
    if (!c.sprite) continue;
    c.sprite->spec.transform.m21 = c.base.y + c.offset;
    // Upright at the map's own scale; a flipped cloud stays turned over.
    const float k = c.flipped ? -1.0f : 1.0f;
    c.sprite->spec.transform.m00 = k;
    // Minus one on both axes is a half turn, the same as the turn by pi in CreateCloud.
    c.sprite->spec.transform.m11 = k;
  }
}

}  // namespace Kivo
