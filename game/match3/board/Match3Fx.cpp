/*
 * Sets up and plays one-shot effects. A Create method of TMatch3Fx dresses mSprite and sets mKind,
 * and Update picks the motion by that number, driven by the time summed in mTime. Draw paints the
 * whole sprite tree. TDestroyFx stands apart: Init builds a picture and four sparks under mRoot,
 * and its Update moves them on a faster clock of its own.
 */
#include "game/match3/board/Match3Fx.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"

namespace {
constexpr float kPi = 3.14159265f;

void SetPosition(TSprite& s, float x, float y) {
  s.spec.transform.m20 = x;
  s.spec.transform.m21 = y;
}

void SetScale(TSprite& s, float f) {
  s.spec.transform.m00 = f;
  s.spec.transform.m11 = f;
}

// Without a loaded image the centre stays as it was.
void SetImageCentre(TSprite& s) {
  if (Kivo::KivoImage* img = s.texture.Get()) {
    s.spec.centerX = img->GetWidth() * 0.5f;
    s.spec.centerY = img->GetHeight() * 0.5f;
  }
}
}  // namespace

TMatch3Fx::TMatch3Fx() : mSprite(TSprite::Create(0)) {}

TMatch3Fx::~TMatch3Fx() = default;

void TMatch3Fx::CreateFlySprite(Kivo::SharedItemRef<Kivo::KivoImage> image,
                                Kivo::KivoVector2 from, Kivo::KivoVector2 to, float duration,
                                std::wstring path) {
  mSprite->SetTexture(image);
  SetPosition(*mSprite, from.x, from.y);
  mPos = mStart = from;
  mEnd = to;
  mDuration = duration;
  mTime = 0;
  mKind = 7;
  // The sideways swing is an eighth of the application's width, or none without an application.
  const float a = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() * 0.125f : 0.0f;
  mAmplitude = a;
  if (path == L"circle2") {
    // Taking off half the range lets the spin go either way.
    mSpin = Kivo::Rand(4 * kPi) - 2 * kPi;
    // With a = 100, a draw of 75 gives 150 - 100 = 50, and a draw of 25 gives -50.
    mAmplitude = 2 * a * Kivo::Rand(100) * 0.01f - a;
    mPath = 2;
  } else if (path == L"circle3") {
    mPath = 3;
  }
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // acos yields 0 to pi, so the sign has to come from dy. A flight from (0, 0) to (30, 40) has
  // length 50 and heading -acos(0.6), about -0.93. A flight of no length keeps heading 0 instead
  // of dividing by zero.
  mHeading = len > 0 ? std::acos(dx / len) : 0.0f;
  if (dy > 0) mHeading = -mHeading;
}

// points must hold five entries: the middle first, then the four arms, which are turned by 0, 90,
// 180 and 270 degrees.
void TMatch3Fx::CreateCrossBombFx(Kivo::SharedItemRef<Kivo::KivoImage> image,
                                  Kivo::KivoVector2* points) {
  SetPosition(*mSprite, points[0].x, points[0].y);
  for (int i = 0; i < 4; ++i) {
    auto arm = TSprite::Create(1, image);
    arm->spec.transform.Rotate(i * kPi / 2);
    SetPosition(*arm, points[i + 1].x, points[i + 1].y);
    mSprite->AddChild(arm);
  }
  mKind = 8;
  mTime = 0;
  // Hidden until the first Update, which sets the alpha from the clock.
  mSprite->spec.alpha = 0;
}

// Two sprites of the same image, both clipped to nothing at first: one at the left edge with no
// width, the other starting at the right edge. Update opens them towards the opposite edges.
void TMatch3Fx::CreateDiagonal(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 at,
                               Kivo::TPoint<int> cell, float turn, int kind) {
  mImageW = image.Get() ? image.Get()->GetWidth() : 0;
  mImageH = image.Get() ? image.Get()->GetHeight() : 0;
  SetPosition(*mSprite, at.x, at.y);
  for (int i = 0; i < 2; ++i) {
    auto half = TSprite::Create(1, image);
    half->spec.transform.Rotate(turn);
    SetPosition(*half, static_cast<float>(mImageH), cell.x * 0.5f);
    half->spec.clipRect = i == 0 ? Kivo::TRect<int>(0, 0, 0, mImageH)
                                 : Kivo::TRect<int>(mImageW, 0, mImageW, mImageH);
    half->spec.useClipRect = true;
    mSprite->AddChild(half, true);
  }
  mKind = kind;
}

void TMatch3Fx::CreateFirstDiagonalFx(Kivo::SharedItemRef<Kivo::KivoImage> image,
                                      Kivo::KivoVector2 at, Kivo::TPoint<int> cell) {
  // A turn of 45 degrees; kind 5 or 6 tells Update along which diagonal to slide the halves.
  CreateDiagonal(image, at, cell, 0.7853982f, 5);
}

void TMatch3Fx::CreateSecondDiagonalFx(Kivo::SharedItemRef<Kivo::KivoImage> image,
                                       Kivo::KivoVector2 at, Kivo::TPoint<int> cell) {
  CreateDiagonal(image, at, cell, -0.7853982f, 6);
}

void TMatch3Fx::CreateExplode(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 at) {
  mSprite->SetTexture(image);
  SetImageCentre(*mSprite);
  SetScale(*mSprite, 0);
  SetPosition(*mSprite, at.x, at.y);
  mKind = 10;
}

void TMatch3Fx::CreateDestroyingIce(Kivo::SharedItemRef<Kivo::KivoImage> image,
                                    Kivo::KivoVector2 at) {
  mSprite->SetTexture(image);
  SetImageCentre(*mSprite);
  // The given point is the picture's upper left corner, so a 64 pixel image at (100, 100) has its
  // centre put at (132, 132).
  SetPosition(*mSprite, at.x + mSprite->spec.centerX, at.y + mSprite->spec.centerY);
  mKind = 13;
  mTime = 0;
}

void TMatch3Fx::CreateRombBombFx(Kivo::KivoVector2 at, std::string animation, float scale) {
  auto anim = TAnimSprite::Create(1, animation, true);
  SetScale(*anim, scale);
  anim->Play("main");
  mSprite->AddChild(anim);
  SetPosition(*mSprite, at.x, at.y);
  mKind = 9;
  mTime = 0;
}

void TMatch3Fx::CreateLinePUFx(std::string animation, Kivo::KivoVector2 at) {
  SetPosition(*mSprite, at.x, at.y);
  mAnimSprite = TAnimSprite::Create(0, animation, false);
  mAnimSprite->Play("main");
  mSprite->AddChild(mAnimSprite);
  const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
  // A factor of 4 halves the sprite and a factor of 2 leaves it at scale 1; a factor of 0 would
  // divide by zero, so the scale is left alone.
  if (f != 0) SetScale(*mSprite, 2 / f);
  mKind = 14;
}

void TMatch3Fx::CreateHummerFx(std::string animation, Kivo::KivoVector2 at) {
  SetPosition(*mSprite, at.x, at.y);
  mHammerSprite = TAnimSprite::Create(0, animation, true);
  mHammerSprite->Play("main");
  mSprite->AddChild(mHammerSprite);
  mKind = 15;
}

void TMatch3Fx::MoveBy(TSprite& sprite, float dx, float dy) {
  sprite.spec.transform.m20 += dx;
  sprite.spec.transform.m21 += dy;
}

// A kind with no case of its own answers 1 on every call, so it does not end by itself.
int TMatch3Fx::Update(float seconds) {
  mTime += seconds;
  const float t = mTime;
  switch (mKind) {
    case 5:
    case 6: {
      mSpeed += seconds * 10000;
      if (t > 1) {
        mTime = 0;
        return 0;
      }
      // The speed grows by 10000 a second. A first frame of 0.025 s gives speed 250 and e = 6
      // after truncation; f is then about 4.24 on each axis, which is 6 pixels along the diagonal.
      const int e = static_cast<int>(seconds * mSpeed);
      const float f = e * 0.70710677f;
      auto halves = mSprite->GetAllChildren();
      if (halves.size() < 2) return 1;
      TSprite& a = *halves.front();
      TSprite& b = *halves.back();
      MoveBy(a, -f, mKind == 5 ? -f : f);
      a.spec.clipRect.width += e;
      b.spec.clipRect.x -= e;
      // The second half stays put while its clip opens leftwards; once the clip reaches the edge
      // it slides the opposite way to the first.
      if (b.spec.clipRect.x <= 0) {
        b.spec.clipRect.x = 0;
        MoveBy(b, f, mKind == 5 ? f : -f);
      }
      return 1;
    }
    case 7: {
      // With the square root below, path 2 moves at an even speed and the others start fast and
      // slow down. For a duration of 4, path 2 ends after 2 s, while the others end after 4 s and
      // are halfway after 1 s.
      const float p = mPath == 2 ? t * t / mDuration : t / mDuration;
      if (p >= 1) {
        mTime = 0;
        SetPosition(*mSprite, mEnd.x, mEnd.y);
        return 0;
      }
      const float q = std::sqrt(p);
      mPos = Kivo::KivoVector2(mStart.x + q * (mEnd.x - mStart.x), mStart.y + q * (mEnd.y - mStart.y));
      if (mPath == 2) {
        // The sine is zero at both ends, so the curve still meets start and end. The offset below
        // is at right angles to the line of flight.
        const float s = std::sin(q * 3.14159f) * mAmplitude;
        mSprite->spec.transform.Rotate(seconds * mSpin);
        SetImageCentre(*mSprite);
        // Written after Rotate, so whatever the turn does to the offset is replaced.
        SetPosition(*mSprite, mPos.x + s * std::sin(mHeading), mPos.y + s * std::cos(mHeading));
      } else if (mPath == 3) {
        // The swing runs between about -150 and 150 at 200 a second, so one sweep takes roughly
        // 1.5 s.
        if (mSwingUp) {
          mAmplitude += seconds * 200;
          if (mAmplitude > 150) mSwingUp = false;
        } else {
          mAmplitude -= seconds * 200;
          if (mAmplitude < -150) mSwingUp = true;
        }
        const float m = std::sin(q * kPi);
        const float w = m * mAmplitude;
        // At q = 0.5 the pull back equals the distance covered, so before the swing is added x is
        // back at the start. Lanes 0 and 2 bow 256 pixels to opposite sides; other lanes add no
        // bow.
        const float x = mPos.x - 0.5f * (mEnd.x - mStart.x) * m + w * std::cos(mHeading);
        float y = mPos.y + w * std::sin(mHeading);
        if (mLane == 0) y += 256 * m;
        else if (mLane == 2) y -= 256 * m;
        SetPosition(*mSprite, x, y);
      }
      return 1;
    }
    case 8:
    case 9:
      if (t > 0.4f) return 0;
      mSprite->spec.alpha = 1 - t / 0.4f;
      return 1;
    case 10:
      if (t > 0.5f) return 0;
      // Full alpha holds for the first sixth of a second, then falls to 0 at 0.5 s, when the scale
      // has reached 2.
      mSprite->spec.alpha = std::min(1.0f, 1.5f - 3 * t);
      SetScale(*mSprite, 4 * t);
      return 1;
    case 13: {
      const float a = 1 - t / 0.3f;
      if (t > 0.3f) {
        mSprite->spec.alpha = 0;
        return 0;
      }
      SetScale(*mSprite, a);
      mSprite->spec.alpha = a;
      return 1;
    }
    case 14:
      if (t > 1) {
        mTime = 0;
        return 0;
      }
      return 1;
    case 15:
      // The hammer stays solid for 0.45 s and its alpha reaches 0 at 0.85 s.
      if (t > 0.45f && mHammerSprite) mHammerSprite->spec.alpha = 1 - (t - 0.45f) / 0.4f;
      if (t > 1.2f) {
        mTime = 0;
        return 0;
      }
      return 1;
    default:
      return 1;
  }
}

void TMatch3Fx::Draw(Kivo::Graphics* g) {
  if (mKind == 10) g->SetDrawMode(1);
  mSprite->Draw(g, Kivo::TDrawSpec(), -1);
  // Put back so that later drawing is not affected.
  if (mKind == 10) g->SetDrawMode(0);
}

// Acts on effects made by CreateLinePUFx; the rest have no mAnimSprite.
void TMatch3Fx::SwitchSlowMo(bool on) {
  if (mAnimSprite) mAnimSprite->slowMotion = on;
}

TDestroyFx::~TDestroyFx() = default;

void TDestroyFx::Init(std::shared_ptr<TAtlasTexture> atlas, std::string frame,
                      Kivo::KivoVector2 at) {
  mRoot = TSprite::Create(2);
  mPos = at;
  mSprite = TBatchSprite::Create(2, atlas, frame);
  // With scale and alpha at 0 the picture does not show before the first Update.
  SetScale(*mSprite, 0);
  SetPosition(*mRoot, at.x, at.y);
  mSprite->SetCenterAuto();
  mSprite->spec.alpha = 0;
  mScaleFactor = Kivo::TInstances::GetTInst().GetFactorMap(true);
  // The spark angles come from the framework's generator: re-seeding the
  // board's own from the clock here would make its refills clock-dependent.
  for (int i = 0; i < 4; ++i) {
    mSparks[i] = TBatchSprite::Create(1, atlas, "destroy");
    mSparks[i]->spec.color = Kivo::KivoColor(64, 143, 255, 255);
    mSparks[i]->SetCenterAuto();
    mSparkAngles[i] = static_cast<float>(Kivo::Rand(360)) * 3.14159f / 180;
    // Each spark gets its own reach of at least 0.7; a draw of 15 gives 0.85.
    mSparkReach[i] = (Kivo::Rand(30) + 70) * 0.01f;
    mRoot->AddChild(mSparks[i], true);
  }
  mRoot->AddChild(mSprite, true);
  mRoot->ResortSprites();
}

int TDestroyFx::Update(float seconds) {
  // The clock runs one and a half times as fast, so the burst lasts about two thirds of a second.
  const float t = mTime + seconds * 1.5f;
  mTime = t;
  if (t > 1) return 0;
  // s goes from 0 to 1 and back, so the sparks fly out and return while a turns them through half
  // a circle.
  const float s = std::sin(t * 3.14159f);
  const float a = t * 3.14159f;
  if (mSprite) {
    SetScale(*mSprite, 1.5f * t);
    mSprite->spec.alpha = 1.5f * s;
  }
  const float factor = mScaleFactor != 0 ? mScaleFactor : 1.0f;
  for (int i = 0; i < 4; ++i) {
    // Halfway through, with factor 2 and reach 0.8, a spark is 34 * 0.8 = 27.2 pixels out.
    const float r = (68 / factor) * mSparkReach[i] * s;
    mSparkOffsets[i] = Kivo::KivoVector2(r * std::cos(a + mSparkAngles[i]), r * std::sin(a + mSparkAngles[i]));
    if (!mSparks[i]) continue;
    Kivo::KivoTransform2D m;
    m.m00 = std::cos(a);
    m.m01 = std::sin(a);
    m.m02 = 0;
    m.m10 = -std::sin(a);
    m.m11 = std::cos(a);
    m.m12 = 0;
    m.m20 = m.m21 = 0;
    m.m22 = 1;
    m.Scale(s * mSparkReach[i], s * mSparkReach[i]);
    // Set after Scale, so the offset itself is not scaled. The matrix is built anew on each call,
    // so nothing adds up from frame to frame.
    m.m20 = mSparkOffsets[i].x;
    m.m21 = mSparkOffsets[i].y;
    mSparks[i]->spec.transform = m;
  }
  return 1;
}
