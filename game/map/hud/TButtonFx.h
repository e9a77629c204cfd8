// The hint that draws the eye to a HUD button: the screen dims, a large copy
// of the button grows in the screen's middle with a glow behind it, holds,
// flies along a curve down to the button's place and shrinks to its size,
// and the dimming fades. The map scene runs it and deletes it once Update
// answers 0. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

class TSprite;

namespace Kivo {

class Graphics;
class TSpineManagerAlt;

class TButtonFx {
 public:
  enum State { kWait = -1, kGrow = 0, kHold = 1, kFly = 2, kFade = 3, kDone = 4 };

  TButtonFx();
  ~TButtonFx();
  TButtonFx(const TButtonFx&) = delete;
  TButtonFx& operator=(const TButtonFx&) = delete;

  // A skeleton button: its object "anim" from spineFile flies to
  // centre + offset; keepDim holds the dimming until the end.
  void Init(std::string spineFile, KivoVector2 centre, KivoVector2 offset, bool keepDim);
  // A picture button flying to target (the picture's centre lands there);
  // a size factor above 1.5 takes the larger glow. The first vector is not
  // used.
  void Init(SharedItemRef<KivoImage> picture, KivoVector2 unused, KivoVector2 target,
            float sizeFactor);
  // 0 once, in the step in which the dimming has faded; 1 otherwise.
  int Update(float dt);
  void Draw(Graphics* g);

  int GetMode() const { return mMode; }
  int GetState() const { return mState; }
  float GetTime() const { return mTime; }
  float GetScale() const { return mScale; }
  float GetAlpha() const { return mAlpha; }
  int GetDimAlpha() const { return mDimAlpha; }
  KivoVector2 GetPosition() const { return mCurrent; }
  KivoVector2 GetStart() const { return mStart; }
  KivoVector2 GetEnd() const { return mEnd; }
  KivoVector2 GetControl() const { return mControl; }
  // The glow's looping animation ("animation" or "animation2").
  const std::string& GetGlowAnimation() const { return mGlowAnim; }
  TSpineManagerAlt* GetSpines() const { return mSpines.get(); }
  const std::shared_ptr<TSprite>& GetRoot() const { return mRoot; }

 private:
  void StartCommon();
  void Calculate();
  void ApplyToCopy();

  int mMode = 0;
  std::shared_ptr<TSprite> mRoot;
  std::shared_ptr<TSprite> mPicture;
  std::unique_ptr<TSpineManagerAlt> mSpines;
  int mState = kWait;
  float mTime = 0;
  float mScale = 0, mAlpha = 0;
  float mSizeFactor = 1.0f;
  KivoVector2 mCurrent, mStart, mEnd, mControl;
  int mDimAlpha = 128;
  bool mKeepDim = false;
  std::string mGlowAnim;
};

}  // namespace Kivo
