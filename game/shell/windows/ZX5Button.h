// A light image button that is not a widget: its owner keeps it and calls its
// update, draw and mouse operations. It presses down to 0.8, springs back over
// 1.15, grows in and shrinks away, and can wobble.
#pragma once

#include <string>

#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"

namespace Kivo {

class Graphics;
class KivoFont;
class WidgetManager;

// The listener and the label font are plain pointers that the button uses but does not delete, so
// both must outlive their use here.
class ZX5Button {
 public:
  ZX5Button(int id, ButtonListener* listener, SharedItemRef<KivoImage> image);
  virtual ~ZX5Button();
  virtual void Draw(Graphics* g);
  virtual void DrawOverlay(Graphics* g);
  virtual bool OnMouseDown(int x, int y);
  virtual void MouseUp(int x, int y);
  virtual void Update(float step);
  virtual void AddedToManager(WidgetManager*) {}
  virtual void RemovedFromManager(WidgetManager*) {}

  void SetCoordinates(TPoint<int> c);
  void SetCoordinates(int x, int y, int raise);
  void SetClickZone(TRect<int> r) { mClickZone = r; }
  void Show();
  void Hide();
  void SetEnabled(bool enabled);
  // Expects 0 to 1 and does not clamp; the fraction is dropped, so 0.5 becomes 127.
  void SetAlpha(float a) { mAlpha = static_cast<int>(a * 255); }
  // Until this is called, drawing leaves the font at the scale it already has.
  void SetLabelScale(float s) {
    mLabelScale = s;
    mLabelScaleSet = true;
  }
  void SetTextShift(TPoint<int> shift) {
    mTextShiftX = shift.x;
    mTextShiftY = shift.y;
  }
  void RandomFactor();
  void ReleaseButton();
  void DrawScale(Graphics* g, float s);

  int mId;
  SharedItemRef<KivoImage> mImage;
  // The touch area, which is also the box DrawOverlay centres the label in before the text shift.
  TRect<int> mClickZone{0, 0, 0, 0};
  float mScale = 1;
  float mLabelScale = 1;
  // Asks Update to go back to scale 1 at once.
  bool mResetRequest = false;
  std::string mClickSound;
  int mCenterX = 0, mCenterY = 0;
  KivoMatrix3 mMatrix;
  bool mPressing = false, mReleasing = false;
  // 0 while growing to 1.15, 1 while settling back to 1.
  int mReleaseStep = 0;
  // True from a press inside the zone until its release; MouseUp does nothing without it.
  bool mArmed = false;
  ButtonListener* mListener;
  KivoString mLabel;
  KivoFont* mLabelFont = nullptr;
  KivoRavezTransform mTransform;
  bool mEnabled = true;
  bool mAppearing = false, mHiding = false;
  bool mVisible = true;
  // 0 is no effect; 1 wobbles in size and angle, 3 in size alone.
  int mEffectKind = 0;
  // In degrees. RandomFactor gives it a random start, so buttons side by side need not wobble in
  // step.
  float mEffectAngle = 0;
  float mEffectSin = 0;
  int mTextShiftX = 0, mTextShiftY = 0;
  int mAlpha = 255;
  bool mLabelScaleSet = false;

 private:
  void DrawImageAndLabel(Graphics* g, float x, float y, TRect<int> label);
};

}  // namespace Kivo
