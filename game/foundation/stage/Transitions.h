// The veils the stage puts over the whole screen while it changes screens.
// A fade darkens to its colour in steps of one every fifth update, calls its
// listener once at the midpoint (where the stage makes the change unseen),
// clears again and takes itself out of the widget manager, which deletes it
// at the end of that frame. Main thread only.
#pragma once

#include <memory>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/Widget.h"

class TSprite;

namespace Kivo {
class TGameTips;
}

namespace Transitions {

class TransitionListener {
 public:
  virtual ~TransitionListener() = default;
  // Called once, at the transition's midpoint.
  virtual void TransitionChange() {}
};

// Covers the application area, drawn with transparency; leaving the manager
// queues it for deletion.
class TransitionWidget : public Kivo::Widget {
 public:
  virtual void TransitionIn(int) {}
  virtual void TransitionOut(int) {}
  void AddedToManager(Kivo::WidgetManager* manager) override;
  void RemovedFromManager(Kivo::WidgetManager* manager) override;
};

class TransitionFade : public TransitionWidget {
 public:
  // 0: the loading-screen look, 1: the title look.
  enum eType { kLoadingLook = 0, kTitleLook = 1 };
  // When the listener hears of the midpoint: 0 and 1 at Init (0 then veils
  // and goes, 1 starts clear of the veil), 2 once the veil is whole.
  enum eState { kChangeThenVeil = 0, kChangeThenClear = 1, kChangeWhenVeiled = 2 };
  enum FadeState { kDarkening = 0, kClearing = 1, kFinished = 2 };

  TransitionFade(int step, Kivo::KivoColor colour, TransitionListener* listener);
  ~TransitionFade() override;

  // Loads the look and starts the fade.
  void Init(eType type, eState endMode);
  void TransitionIn(int value) override;
  void TransitionOut(int value) override;
  void UpdateF(float seconds) override;
  void Draw(Kivo::Graphics* g) override;

  // A listener going away before the midpoint detaches itself.
  void SetListener(TransitionListener* listener) { mListener = listener; }
  TransitionListener* GetListener() const { return mListener; }
  int GetFadeState() const { return mFadeState; }
  int GetAlpha() const { return mAlpha; }

 private:
  int mStep;
  Kivo::KivoColor mColour;
  TransitionListener* mListener;
  int mFadeState = kFinished;
  int mAlpha = 0;
  int mCarried = 0;
  int mType = kLoadingLook;
  int mEndMode = kChangeWhenVeiled;
  int mSteppedAt = 0;  // the update count of the last step taken
  std::shared_ptr<TSprite> mBackground;
  Kivo::SharedItemRef<Kivo::KivoImage> mSpinner;
  Kivo::SharedItemRef<Kivo::KivoImage> mTitle;
  int mLogoX = 0, mLogoY = 0, mTextY = 0;
  std::unique_ptr<Kivo::TGameTips> mTips;
  Kivo::SharedItemRef<Kivo::KivoImage> mTipImage;
  Kivo::TPoint<int> mTipPosition;
};

class TransitionRandomizer {
 public:
  // A new fade with these values, not started.
  static TransitionFade* GetRandomTransition(int step, Kivo::KivoColor colour,
                                             TransitionListener* listener);
};

}  // namespace Transitions
