/*
 * Builds and animates the badge sprites of the level path. Init places a badge, hangs its earned
 * stars and number on it as children, and hides the stars still to be revealed before AimStars
 * hands their flight to the scene. Child positions count from the badge's middle, so offsets
 * measured from its corner lose half the frame size first. Update then drives the prize label at
 * once, but the star reveal only after AddStars. Presses are tested against mRect, which Init
 * computes once.
 */
#include "game/map/path/TMapPoint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/chests/TBuild.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/contract/ShellServices.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPressedScale = 0.7f;

// Layout lengths are divided by this value, so an offset of 36 becomes 18 at a factor of 2.
float Factor() { return Kivo::TInstances::GetTInst().GetFactorMap(true); }

// The badge's pivot in its middle, its top-left corner at topLeft once
// scaled; returns the scaled box.
Kivo::TRect<int> PlaceBadge(TBatchSprite& sprite, Kivo::KivoVector2 topLeft) {
  // A frame 100 wide with topLeft.x at 10 gets its pivot at about 85.2 and a box 150 wide. Only
  // the box is scaled here; the caller still has to set kScale on the sprite.
  const float w = static_cast<float>(sprite.GetWidth()), h = static_cast<float>(sprite.GetHeight());
  const float s = TMapPoint::kScale;
  sprite.spec.centerX = w / 2;
  sprite.spec.centerY = h / 2;
  const float px = topLeft.x + w * s / 2, py = topLeft.y + h * s / 2;
  match3fx::SetPos(sprite, px, py);
  return Kivo::TRect<int>(static_cast<int>(px - w / 2 * s), static_cast<int>(py - h / 2 * s),
                          static_cast<int>(w * s), static_cast<int>(h * s));
}

// The level's digits under the badge's middle, at most the three-digit shift.
void AddDigits(TBatchSprite& badge, const std::shared_ptr<TAtlasTexture>& atlas, int level) {
  const float f = Factor();
  const float halfW = badge.GetWidth() / 2.0f, halfH = badge.GetHeight() / 2.0f;
  const std::string digits = std::to_string(level);
  std::vector<std::shared_ptr<TBatchSprite>> made;
  float a = 0;
  for (char d : digits) {
    // Each character picks its own atlas frame, so level 12 needs "number_1" and "number_2".
    auto digit = TBatchSprite::Create(2, atlas, std::string("number_") + d);
    digit->spec.centerX = digit->spec.centerY = 0;
    match3fx::SetScale(*digit, 0.5f);
    match3fx::SetPos(*digit, 58 / f + a - halfW, 88 / f - halfH);
    a += digit->GetWidth() * 0.5f + 2 / f;
    badge.AddChild(digit);
    made.push_back(digit);
  }
  // One digit stays put. With f = 1 and digits 20 wide, each adds 12 to a: two digits give 24 and
  // move left by 6, three give 36 and move left by 15.
  float shift = 0;
  if (made.size() == 2) shift = a * 0.25f;
  if (made.size() >= 3) shift = a * 0.25f + 6 / f;
  for (auto& digit : made) digit->spec.transform.m20 -= shift;
}

}  // namespace

// Before C++17 a static constexpr array indexed at run time needs this definition outside the
// class, or the program does not link.
constexpr float TMapPoint::kStarScale[3];

TMapPoint::~TMapPoint() {
  // The badge is shared through GetSprite and can outlive the point, so its stars, digits, wings
  // and label are detached here. It is null if Init never ran.
  if (mSprite) mSprite->RemoveChildren();
}

void TMapPoint::Init(std::shared_ptr<TAtlasTexture> atlas, std::string frame, int level,
                     Kivo::KivoVector2 topLeft, int score, bool active, Kivo::KivoVector2 pathPos,
                     int stars, int starsToAdd, Kivo::KivoVector2* starOffsets) {
  const float f = Factor();
  mAtlas = atlas;
  mSprite = TBatchSprite::Create(0, atlas, frame);
  mLevel = level;
  mScore = score;
  mActive = active;
  mPathPos = pathPos;
  mStars = stars;
  mStarsToAdd = starsToAdd;
  const Kivo::Settings::Numbers& layout = Kivo::Settings::ExtractInterfaceSettings(L"TMapPoint");
  auto margin = layout.find("click_dx");
  mClickMargin = margin == layout.end() ? 0 : margin->second;

  mRect = PlaceBadge(*mSprite, topLeft);
  const float halfW = mSprite->GetWidth() / 2.0f, halfH = mSprite->GetHeight() / 2.0f;

  const Kivo::KivoVector2 offsets[3] = {{36 / f, 41 / f}, {68 / f, 49 / f}, {103 / f, 41 / f}};
  for (int i = 0; i < 3; ++i)
    if (starOffsets) starOffsets[i] = offsets[i];

  // Only earned stars get a sprite. The other slots stay null, which ScaleStar skips.
  for (int i = 0; i < stars && i < 3; ++i) {
    auto star = TBatchSprite::Create(i == 1 ? 2 : 1, atlas, "star");
    star->SetCenterAuto();
    match3fx::SetPos(*star, offsets[i].x - halfW, offsets[i].y - halfH);
    match3fx::SetScale(*star, kStarScale[i]);
    mSprite->AddChild(star);
    mStarSprites[i] = star;
    const Kivo::KivoVector2 at = match3fx::Pos(*mSprite);
    mStarWorld[i] = Kivo::KivoVector2(at.x + offsets[i].x - halfW, at.y + offsets[i].y - halfH);
  }
  // Stars still to be revealed wait unseen, then fly to the stage's chest.
  for (int i = 0; i < starsToAdd && i < 3; ++i) ScaleStar(i, 0);
  // Must follow the star loop, because the flight starts from the mStarWorld places filled there.
  if (starsToAdd > 0) AimStars();

  AddDigits(*mSprite, atlas, level);
  mSprite->ResortSprites();
  mSprite->name = L"map_point_" + std::to_wstring(level);
  match3fx::SetScale(*mSprite, kScale);
}

void TMapPoint::AimStars() {
  Kivo::Scene* scene = Kivo::Scene::GetCurrent();
  TBuildManager* manager = scene ? scene->GetBuildManager() : nullptr;
  const int stage = Kivo::DataManager::getInstance()->getStageByLevel(mLevel);
  // Leaving here keeps mStarTargetKind at 0, the value that lets Update animate the chests
  // directly.
  if (!manager || stage == 0) return;
  const int n = std::min(mStarsToAdd, 3);
  const auto& builds = manager->GetBuilds();
  for (size_t b = 0; b < builds.size(); ++b) {
    const TBuild& chest = *builds[b];
    if (!chest.activebuild || chest.stage != stage) continue;
    const bool pending = chest.startsEmpty || !scene->GetNewBuildName().empty();
    if (pending) mStarTargetKind = 4;
    const Kivo::KivoVector2 slot(chest.pos.x + chest.starSlot.x, chest.pos.y + chest.starSlot.y);
    for (int i = 0; i < n; ++i) mStarTargets[i] = slot;
    // Stars past this chest's need fly on to the stage's next chest. A chest
    // already over its need sends every new star on, never more.
    const int overflow = mStarsToAdd + (chest.allstars - chest.stars);
    if (b + 1 < builds.size() && builds[b + 1]->stage == chest.stage && overflow > 0) {
      const TBuild& next = *builds[b + 1];
      for (int k = 0; k < overflow && k < n; ++k) {
        // Stars are sent on from the highest index down. With n = 3 the middle one has k = j = 1,
        // so its offset is zero, while the outer two are shifted by half their distance.
        const int j = n - 1 - k;
        mStarTargets[j] =
            Kivo::KivoVector2(next.pos.x + chest.starSlot.x + (mStarWorld[k].x - mStarWorld[j].x) / 2,
                              next.pos.y + chest.starSlot.y + (mStarWorld[k].y - mStarWorld[j].y) / 2);
      }
    }
    scene->SetPosAndSpriteStars(mStarWorld, mStarTargets, 0, n, pending);
  }
}

void TMapPoint::ScaleStar(int i, float k) {
  if (i >= 0 && i < 3 && mStarSprites[i]) match3fx::SetScale(*mStarSprites[i], k);
}

int TMapPoint::Update(float dt) {
  // Runs before the reveal's early return, so a label also moves on a point without new stars.
  if (mPrizeVisible && mPrize) {
    mPrizeTime += dt;
    mPrize->spec.transform.m21 -= mRiseSpeed;
    // Opaque for the first second, then a quarter sine: alpha is about 0.29 at 1.5 and 0 at 2.
    // Past 2 the sine would fall and the label reappear, so it is hidden there.
    if (mPrizeTime > 1) mPrize->spec.alpha = 1 - std::sin((mPrizeTime - 1) * kPi / 2);
    if (mPrizeTime > 2) {
      mPrize->spec.alpha = 0;
      mPrize->SetVisible(false);
      mPrizeTime = 0;
      mPrizeVisible = false;
    }
  }
  // Returning 1 when nothing is left means 0 is reported in just the one call that finishes the
  // reveal.
  if (mStarsToAdd <= 0 || !mAdding) return 1;
  mPhase += 2 * dt;
  // The phase reaches 1 in half a second. The pulse peaks at 1.2 near phase 0.725 and is back to
  // about 0.99 at phase 1, so the final scale set below causes no visible jump.
  mPulse = 1.2f * std::sin(mPhase * kPi / 1.45f);
  if (mPhase > 0.5f && !mSoundPlayed) {
    mSoundPlayed = true;
    TSoundSystem::GetInstance()->PlaySound("add_star", false);
  }
  if (mPhase <= 1) {
    // The count doubles as an index, revealing from the highest star down: with 2 left, star 1
    // grows first, then star 0.
    const int i = mStarsToAdd - 1;
    if (i < 3) ScaleStar(i, mPulse * kStarScale[i]);
    return 1;
  }
  --mStarsToAdd;
  mPhase = 0;
  mPulse = 1;
  mSoundPlayed = false;
  // Without a flight the star goes straight to the chests about to open.
  if (mStarTargetKind == 0) {
    Kivo::Scene* scene = Kivo::Scene::GetCurrent();
    TBuildManager* manager = scene ? scene->GetBuildManager() : nullptr;
    if (manager && !scene->GetNewBuildName().empty())
      for (const auto& b : manager->GetBuilds())
        if (b->activebuild) b->SetStarAnimScale(true, 1);
  }
  if (mStarsToAdd == 0) {
    mAdding = false;
    ScaleStar(0, kStarScale[0]);
    return 0;
  }
  // After the decrement the count is the index of the star just shown, which now gets its exact
  // resting scale.
  if (mStarsToAdd < 3) ScaleStar(mStarsToAdd, kStarScale[mStarsToAdd]);
  return 1;
}

bool TMapPoint::InBox(int x, int y, float scale) const {
  int bx = static_cast<int>(mRect.x * scale), by = static_cast<int>(mRect.y * scale);
  const int bw = static_cast<int>(mRect.width * scale);
  int bh = static_cast<int>(mRect.height * scale);
  // The top moves up and the height grows by the same margin, so the bottom edge stays: a margin
  // of 20 turns 100..150 into 80..150.
  if (Kivo::TInstances::GetTInst().mIsPhone) {
    by -= mClickMargin;
    bh += mClickMargin;
  }
  return x >= bx && x < bx + bw && y >= by && y < by + bh;
}

bool TMapPoint::MouseDown(int x, int y, float scale) {
  if (mPressed) {
    ResetScale();
    mPressed = false;
    return false;
  }
  if (!InBox(x, y, scale)) return false;
  // An inactive badge still returns true below, which stops the path manager from offering the
  // press to later points.
  if (mActive) {
    mPressed = true;
    match3fx::SetScale(*mSprite, kScale * kPressedScale);
  }
  return true;
}

bool TMapPoint::MouseUp(int x, int y, float scale) {
  // The badge is restored wherever the release lands; the result depends on the hit test alone.
  if (mPressed) {
    ResetScale();
    mPressed = false;
  }
  return InBox(x, y, scale);
}

void TMapPoint::ResetScale() {
  if (mSprite) match3fx::SetScale(*mSprite, kScale);
}

void TMapPoint::CreateWings(Kivo::KivoVector2* positions) {
  // Wings are made once per point, and only after Init. The caller's array must hold two
  // positions.
  if (mWings || !mSprite) return;
  mWings = true;
  const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  for (int i = 1; i <= 2; ++i) {
    Kivo::SharedItemRef<Kivo::KivoImage> image;
    if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager())
      image = Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(
          "images/map/wing_" + std::to_string(i), "");
    auto wing = TSprite::Create(-1, image);
    // Full size only on a Retina device that is not a phone; elsewhere the wings are halved.
    if (!(inst.mIsRetina && !inst.mIsPhone)) match3fx::SetScale(*wing, 0.5f);
    match3fx::SetPos(*wing, positions[i - 1].x - mSprite->spec.centerX,
                     positions[i - 1].y - mSprite->spec.centerY);
    mSprite->AddChild(wing);
    mWingSprites[i - 1] = wing;
  }
}

void TMapPoint::ShowPrize(int amount) {
  const float f = Factor();
  mPrizeVisible = true;
  mPrizeTime = 0;
  mRiseSpeed = 1.5f / f;
  const int gap = static_cast<int>(5 / f);
  // A repeated call replaces the running label, and the new sprite starts without the old one's
  // fade. Init must have run, since mSprite is used unchecked.
  if (mPrize) mSprite->RemoveChild(mPrize);
  mPrize = TBatchSprite::Create(2);
  auto plus = TBatchSprite::Create(1, mAtlas, "plus");
  // The whole amount is one frame name, unlike the level's digits: 5 asks for "number_5".
  auto number = TBatchSprite::Create(1, mAtlas, "number_" + std::to_string(amount));
  auto arrow = TBatchSprite::Create(1, mAtlas, "arrow_prize");
  // With f = 1 and a plus 20 wide, a number 30 wide and an arrow 40 wide, the parts sit at 0, 15
  // and 35. The total is 55, so the label starts 27.5 left of the middle.
  const int x1 = static_cast<int>(plus->GetWidth() * 0.5f + gap);
  const int x2 = static_cast<int>(x1 + number->GetWidth() * 0.5f + gap);
  const float total = x2 + arrow->GetWidth() * 0.5f;
  const float xs[3] = {0, static_cast<float>(x1), static_cast<float>(x2)};
  int i = 0;
  for (auto& part : {plus, number, arrow}) {
    match3fx::SetScale(*part, 0.5f);
    match3fx::SetPos(*part, xs[i++], 0);
    mPrize->AddChild(part);
  }
  match3fx::SetPos(*mPrize, -total / 2, -mSprite->spec.centerY / 2);
  mSprite->AddChild(mPrize, true);
}

void TMapFakePoint::Init(std::shared_ptr<TAtlasTexture> atlas, std::shared_ptr<TSprite>, int level,
                         Kivo::KivoVector2 topLeft) {
  // Shares PlaceBadge and AddDigits with the real points, so box and number land just as on a real
  // badge.
  mSprite = TBatchSprite::Create(0, atlas, "point_disactive");
  mRect = PlaceBadge(*mSprite, topLeft);
  AddDigits(*mSprite, atlas, level);
  mSprite->ResortSprites();
  match3fx::SetScale(*mSprite, TMapPoint::kScale);
}
