// The overlay shown while a screen rebuilds its textures after the game comes
// back from the background: the loading logo and a spinner, opaque until
// FadeIn, then fading away and taking itself out of the widget manager,
// which deletes it at the end of that frame.
//
// Its times are frames, one per update, whatever the update's step: the
// stage's 75 and 50 are 1.25 s and 0.83 s at 60 frames a second.
#pragma once

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/Widget.h"

namespace Kivo {

class RestoreWidget : public Widget {
 public:
  enum State { kFadingAway = 0, kSteady = 2 };

  RestoreWidget();
  ~RestoreWidget() override;

  void Init(int duration, float maximumAlpha, bool spinner);
  void Show(float fadeTime);
  // Starts fading away; the fade time lengthens the duration.
  void FadeIn();
  // Takes the widget out of its manager (which deletes it).
  void Hide();

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;

  // *slot is cleared when this widget is deleted while *slot still names it.
  void SetOwnerSlot(RestoreWidget** slot) { mOwnerSlot = slot; }
  float GetAlpha() const { return mAlpha; }
  int GetState() const { return mState; }
  float GetElapsed() const { return mElapsed; }
  float GetDuration() const { return mDuration; }

 private:
  float mDuration = 0;
  float mElapsed = 0;
  float mFadeTime = 0;
  float mMaximumAlpha = 1.0f;
  float mAlpha = 0;
  int mState = kSteady;
  float mTotalTime = 0;
  bool mSpinner = false;
  SharedItemRef<KivoImage> mLogo;
  SharedItemRef<KivoImage> mSpinnerImage;
  float mTextY = 0;
  RestoreWidget** mOwnerSlot = nullptr;
};

}  // namespace Kivo
