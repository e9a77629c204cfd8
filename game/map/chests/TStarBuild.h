// One won star flying from its level badge to the active chests: it
// appears, flies with a wobble and a tail, lands (each active chest takes
// it, with the star's arrival sound) and vanishes.
#pragma once

#include <memory>

#include "KivoRavez/geometry/KivoTransform2D.h"
#include "KivoRavez/geometry/KivoVector.h"
#include "game/match3/ui/FxManager.h"

class TBatchSprite;
class TMyPyro;

class TStarBuild : public TFx {
 public:
  enum State { kFly = 0, kArrive = 1, kVanish = 2, kAppear = 3, kDone = 4 };

  TStarBuild() = default;
  ~TStarBuild() override;
  void Init(std::shared_ptr<TBatchSprite> star, Kivo::KivoVector2 from, Kivo::KivoVector2 to,
            float flightTime, float scale, bool unused, int index);
  // 0 once, when the star has vanished; 1 otherwise.
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  int GetState() const { return mState; }
  float GetScale() const { return mScale; }
  int GetIndex() const { return mIndex; }
  // Where the star is on its way (without its wobble).
  Kivo::KivoVector2 GetPosition() const { return mCurrent; }
  const std::shared_ptr<TBatchSprite>& GetStar() const { return mStar; }

 private:
  void RemoveTail();

  std::shared_ptr<TBatchSprite> mStar;
  std::shared_ptr<TMyPyro> mTail;
  Kivo::KivoVector2 mFrom, mTo, mCurrent;
  float mFlightTime = 1, mScale = 0, mBaseScale = 0, mTime = 0;
  int mIndex = 0;
  int mState = kDone;
  Kivo::KivoTransform2D mSaved;
};
