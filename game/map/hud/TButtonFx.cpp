/*
 * Plays a timed hint in which a large copy of a button grows in mid-screen, flies to the button's
 * place and lets the dimming fade. One of the two Init forms prepares the run; both go through
 * StartCommon and Calculate, which set the path and the glow. Update then steps the state machine
 * and writes position, scale and alpha into the copy, and Draw paints the dimming first and the
 * sprite tree over it.
 */
#include "game/map/hud/TButtonFx.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"

namespace Kivo {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kGlowFile = "images/map/animations/button.json";

int AppWidth() { return gKivoAppBase ? gKivoAppBase->GetWidth() : 0; }
int AppHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

void Place(TSprite& sprite, KivoVector2 at, float scale, float alpha) {
  auto& t = sprite.spec.transform;
  t.m00 = scale;
  t.m11 = scale;
  t.m01 = 0;
  t.m10 = 0;
  t.m20 = at.x;
  t.m21 = at.y;
  sprite.spec.alpha = alpha;
}

}  // namespace

TButtonFx::TButtonFx() : mRoot(TSprite::Create(0)) {}

TButtonFx::~TButtonFx() = default;

void TButtonFx::StartCommon() {
  mSpines = std::make_unique<TSpineManagerAlt>();
  mStart = KivoVector2(AppWidth() / 2.0f, AppHeight() / 2.0f);
  mCurrent = mStart;
}

void TButtonFx::Init(std::string spineFile, KivoVector2 centre, KivoVector2 offset, bool keepDim) {
  StartCommon();
  mEnd = KivoVector2(centre.x + offset.x, centre.y + offset.y);
  mSpines->Init(mRoot, 0);
  mSpines->AddAnim("anim", spineFile, centre, 1, false, false, 1.0f);
  mSpines->PlayAnim("anim", "animation", false);
  // Paused so that the skeleton stays still while the copy grows; Update resumes it on entering
  // kHold.
  mSpines->PauseAnim("anim", true);
  if (TSpineAnim* anim = mSpines->GetAnim("anim"))
    if (anim->sprite) Place(*anim->sprite, centre, 0, 0);
  mMode = 0;
  mSizeFactor = 1.0f;
  // Calculate reads mEnd and mSizeFactor, so both have to be set before it.
  Calculate();
  mKeepDim = keepDim;
}

void TButtonFx::Init(SharedItemRef<KivoImage> picture, KivoVector2, KivoVector2 target,
                     float sizeFactor) {
  StartCommon();
  mEnd = target;
  mPicture = TSprite::Create(10, picture);
  mPicture->SetCenterAuto();
  Place(*mPicture, mStart, 0, 0);
  // The picture turns about its middle: the copy lands with its middle on
  // the button's.
  mEnd.x += mPicture->spec.centerX;
  mEnd.y += mPicture->spec.centerY;
  mMode = 1;
  mRoot->AddChild(mPicture);
  mSpines->Init(mRoot, -1);
  mSizeFactor = sizeFactor;
  Calculate();
}

// The path is a quadratic curve: from (400, 300) to (700, 300) the distance is 300, so the control
// point is (550, 450) and the copy passes through y 375 halfway.
void TButtonFx::Calculate() {
  const float dx = mEnd.x - mStart.x, dy = mEnd.y - mStart.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Below the middle of the path: the copy dips before it lands.
  mControl = KivoVector2((mStart.x + mEnd.x) / 2, (mStart.y + mEnd.y) / 2 + d / 2);
  mSpines->AddAnim("fx", kGlowFile, mStart, -1, false, false, 1.0f);
  mGlowAnim = mSizeFactor > 1.5f ? "animation2" : "animation";
  mSpines->PlayAnimLoop("fx", mGlowAnim);
  mRoot->ResortSprites();
}

// With small steps the wait lasts a third of a second, growing 0.4, holding 1.6, flying two thirds
// and fading 0.5. A change of state resets mTime and drops the overshoot, so one call moves on by
// at most one state, however large dt is.
int TButtonFx::Update(float dt) {
  switch (mState) {
    case kWait:
      mTime += 3 * dt;
      if (mTime > 1) {
        mTime = 0;
        mState = kGrow;
      }
      break;
    case kGrow:
      mTime += 2.5f * dt;
      if (mTime <= 1) {
        // Overshoots before it settles: 2.2 at mTime 0.75, about 1.9 at 1, then 2 for the hold.
        mScale = 2.2f * std::sin(kPi * mTime / 1.5f);
        mAlpha = mTime;
      } else {
        mState = kHold;
        mTime = 0;
        mAlpha = 1;
        mScale = 2;
        if (mMode == 0 && mSpines) {
          mSpines->PauseAnim("anim", false);
          mSpines->PlayAnim("anim", "animation", false);
        }
      }
      break;
    case kHold:
      mTime += 0.625f * dt;
      if (mTime > 1) {
        mState = kFly;
        mTime = 0;
      }
      break;
    case kFly:
      mTime += 1.5f * dt;
      if (mTime <= 1) {
        // Eases the copy in and out along the curve, while its scale shrinks linearly with mTime
        // from 2 to 1.
        const float s = mTime * mTime * (3 - 2 * mTime);
        const float u = 1 - s;
        mCurrent.x = u * u * mStart.x + 2 * u * s * mControl.x + s * s * mEnd.x;
        mCurrent.y = u * u * mStart.y + 2 * u * s * mControl.y + s * s * mEnd.y;
        mScale = 2 - mTime;
      } else {
        mState = kFade;
        mTime = 0;
        mScale = 1;
        mCurrent = mEnd;
      }
      break;
    case kFade:
      mTime += 2 * dt;
      if (mTime <= 1) {
        // Halfway through the fade the dimming is 64 of its starting 128.
        if (!mKeepDim) mDimAlpha = static_cast<int>((1 - mTime) * 128);
      } else {
        mState = kDone;
        mTime = 0;
        mAlpha = 0;
        return 0;
      }
      break;
    default: break;
  }
  if (mSpines) mSpines->Update(dt);
  ApplyToCopy();
  return 1;
}

void TButtonFx::ApplyToCopy() {
  if (mMode == 1) {
    if (mPicture) Place(*mPicture, mCurrent, mScale, mAlpha);
    return;
  }
  TSpineAnim* anim = mSpines ? mSpines->GetAnim("anim") : nullptr;
  if (anim && anim->sprite) Place(*anim->sprite, mCurrent, mScale, mAlpha);
}

void TButtonFx::Draw(Graphics* g) {
  if (mState == kWait || !g) return;
  g->SetColorizeImages(true);
  g->SetColor(KivoColor(0, 0, 0, mDimAlpha));
  g->FillRect(0, 0, AppWidth(), AppHeight());
  g->SetColorizeImages(false);
  g->SetColor(KivoColor::White);
  mRoot->Draw(g, TDrawSpec(), -1);
  g->ClearTransforms();
}

}  // namespace Kivo
