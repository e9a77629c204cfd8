/*
 * Runs a picture button as a small state machine around one number, mScale. Mouse calls and Show
 * or Hide set flags; Update turns those flags into scale changes, and the draw methods read the
 * result. Update must therefore keep running for a press to bounce or a hidden button to vanish. A
 * wobble, when mEffectKind asks for one, is added to mScale at drawing time while the button is at
 * rest.
 */
#include "game/shell/windows/ZX5Button.h"

#include <cmath>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/MTRand.h"
#include "game/shell/Neighbours.h"

namespace Kivo {

namespace {
constexpr float kPi = 3.1415927f;
// Below this the button is too small to see, and the draw transform would
// divide by about zero.
constexpr float kSmallest = 1e-3f;
}  // namespace

ZX5Button::ZX5Button(int id, ButtonListener* listener, SharedItemRef<KivoImage> image)
    : mId(id), mImage(image), mListener(listener) {}

ZX5Button::~ZX5Button() = default;

void ZX5Button::SetCoordinates(TPoint<int> c) {
  mCenterX = c.x;
  mCenterY = c.y;
  // Without a picture, a zone given through SetClickZone stays as it is.
  if (!mImage) return;
  const int w = mImage->GetWidth(), h = mImage->GetHeight();
  mClickZone = TRect<int>(c.x - w / 2, c.y - h / 2, w, h);
}

// The raise lifts the touch area, and with it the label in DrawOverlay, but not the picture: y
// 100, height 40 and raise 10 give a zone top of 100 - 20 - 10 = 70.
void ZX5Button::SetCoordinates(int x, int y, int raise) {
  mCenterX = x;
  mCenterY = y;
  const int w = mImage ? mImage->GetWidth() : 0, h = mImage ? mImage->GetHeight() : 0;
  mClickZone = TRect<int>(x - w / 2, y - h / 2 - raise, w, h);
}

void ZX5Button::Show() {
  mVisible = true;
  mHiding = false;
  mAppearing = true;
}

void ZX5Button::Hide() {
  mAppearing = false;
  mHiding = true;
}

// Presses depend on mEnabled, not on visibility, so this is the call that stops input as well as
// starting the shrinking.
void ZX5Button::SetEnabled(bool enabled) {
  mEnabled = enabled;
  if (enabled)
    Show();
  else
    Hide();
}

void ZX5Button::RandomFactor() { mEffectAngle = Rand(360.0f); }

// Disarming drops the click, since a later MouseUp returns at once. The reset request then takes
// the scale straight to 1 without the bounce.
void ZX5Button::ReleaseButton() {
  mReleasing = true;
  mArmed = false;
  mResetRequest = true;
}

bool ZX5Button::OnMouseDown(int x, int y) {
  if (!mEnabled || !mClickZone.Contains(x, y)) return false;
  if (mListener) mListener->ButtonPress(mId);
  mArmed = true;
  mPressing = true;
  return true;
}

void ZX5Button::MouseUp(int x, int y) {
  if (!mEnabled || !mArmed) return;
  mReleasing = true;
  if (FoundationExtras* f = GetNeighbours().foundation)
    f->PlaySound(mClickSound.empty() ? "coolbutton" : mClickSound, false);
  // A release outside the zone plays the sound but is no click. mArmed is written after the call,
  // so the listener must not delete this button inside ButtonDepress.
  if (mClickZone.Contains(x, y) && mListener) mListener->ButtonDepress(mId);
  mArmed = false;
}

void ZX5Button::Update(float step) {
  if (mEffectKind == 1 || mEffectKind == 3) {
    const float rate = mEffectKind == 1 ? 0.3f : 3.0f;
    // Kind 1 wraps at 720 because DrawScale takes the sine of half the angle, which needs two full
    // turns to repeat.
    const float wrap = mEffectKind == 1 ? 720.0f : 360.0f;
    mEffectAngle += rate * 1.666f * step;
    mEffectSin = std::sin(mEffectAngle * kPi / 180);
    if (mEffectAngle >= wrap) mEffectAngle = 0;
  }
  const bool still = !mAppearing && !mHiding;
  // The press is finished before any release, so a quick tap still dips fully: with a step of 0.02
  // the scale goes 1, 0.94, 0.88, 0.82 and is then held at 0.8.
  if (mPressing && still) {
    if (mScale > 0.8f) mScale -= 3 * step;
    if (mScale <= 0.8f) {
      mScale = 0.8f;
      mPressing = false;
    }
  } else if (mResetRequest) {
    mScale = 1;
    mResetRequest = mReleasing = false;
    mReleaseStep = 0;
  } else if (mReleasing && still) {
    if (mReleaseStep == 0) {
      if (mScale < 1.15f) mScale += 12 * step;
      if (mScale >= 1.15f) {
        mScale = 1.15f;
        mReleaseStep = 1;
      }
    } else {
      if (mScale > 1) mScale -= 3 * step;
      if (mScale <= 1) {
        mScale = 1;
        mReleaseStep = 0;
        mReleasing = false;
      }
    }
  }
  if (mAppearing) {
    if (mScale < 1) mScale += 6 * step;
    if (mScale >= 1) {
      mScale = 1;
      mAppearing = false;
    }
  }
  if (mHiding) {
    if (mScale > 0) mScale -= 6 * step;
    if (mScale <= 0) {
      mScale = 0;
      mHiding = false;
      mVisible = false;
    }
  }
  mMatrix.LoadIdentity();
}

void ZX5Button::Draw(Graphics* g) {
  if (mVisible) DrawOverlay(g);
}

void ZX5Button::DrawImageAndLabel(Graphics* g, float x, float y, TRect<int> label) {
  g->SetTransform(mTransform);
  g->SetColorizeImages(true);
  g->SetColor(KivoColor(255, 255, 255, mAlpha));
  if (mImage) g->DrawImageMatrix(mImage, mMatrix, x, y);
  g->SetColorizeImages(false);
  if (!mLabel.empty() && mLabelFont) {
    g->SetFont(mLabelFont);
    if (mLabelScaleSet) mLabelFont->SetScale(mLabelScale);
    g->DrawCenteredWord(label, mLabel, -1, 0, 0);
    // The font is held by pointer and may serve other texts, so its scale goes back to 1.
    mLabelFont->SetScale(1);
  }
}

void ZX5Button::DrawOverlay(Graphics* g) {
  if (!mVisible) return;
  // A press and its bounce take the plain path below, which pauses the wobble.
  if (mEffectKind != 0 && !mPressing && !mReleasing && !mArmed) {
    if (mEffectKind > 3) return;
    DrawScale(g, mScale + mEffectSin / (mEffectKind == 2 ? 20.0f : 40.0f));
    return;
  }
  if (mScale <= kSmallest) return;
  mTransform = KivoRavezTransform();
  mTransform.Scale(mScale, mScale);
  // At full size k is 0 and nothing shifts; at 0.8 it is 0.2 / 0.8 = 0.25.
  const float k = (1 - mScale) / mScale;
  mTransform.Translate(-k * mCenterX, -k * mCenterY);
  DrawImageAndLabel(g, static_cast<float>(mCenterX), static_cast<float>(mCenterY),
                    TRect<int>(mClickZone.x + mTextShiftX, mClickZone.y + mTextShiftY,
                               mClickZone.width, mClickZone.height));
  mTransform = KivoRavezTransform();
  g->SetTransform(mTransform);
}

void ZX5Button::DrawScale(Graphics* g, float s) {
  if (s <= kSmallest) return;
  mTransform = KivoRavezTransform();
  mTransform.Scale(s, s);
  mTransform.Translate(-mCenterX / s, -mCenterY / s);
  // With mScale at 1 the turn stays within 1/40 radian either way: at an angle of 270 the sine is
  // 1 and the turn is -0.025.
  if (mEffectKind == 1)
    mTransform.RotateRad(1 - (std::sin((mEffectAngle * kPi / 180 - 1.5707964f) * 0.5f) / 40 + mScale));
  DrawImageAndLabel(g, 0, 0,
                    TRect<int>(-mClickZone.width / 2, -mClickZone.height / 2, mClickZone.width,
                               mClickZone.height));
  g->ClearTransforms();
}

}  // namespace Kivo
