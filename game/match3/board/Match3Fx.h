// Short-lived board pictures: TMatch3Fx, one effect of a fixed kind (flights,
// diagonal line blasts, bomb fades, explosion flash, ice shatter, power-up
// animations), and TDestroyFx, the burst where a piece is destroyed. Their
// owners call Update with the frame's seconds and delete them when it
// answers 0. Random draws of effects come from the framework's Kivo::Rand,
// never from the board's own generator.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

class TSprite;
class TBatchSprite;
class TAnimSprite;
class TAtlasTexture;
namespace Kivo {
class Graphics;
}

class TMatch3Fx {
 public:
  TMatch3Fx();
  ~TMatch3Fx();
  TMatch3Fx(const TMatch3Fx&) = delete;
  TMatch3Fx& operator=(const TMatch3Fx&) = delete;

  void CreateFlySprite(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 from,
                       Kivo::KivoVector2 to, float duration, std::wstring path);
  void CreateCrossBombFx(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2* points);
  void CreateFirstDiagonalFx(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 at,
                             Kivo::TPoint<int> cell);
  void CreateSecondDiagonalFx(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 at,
                              Kivo::TPoint<int> cell);
  void CreateExplode(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 at);
  void CreateDestroyingIce(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 at);
  void CreateRombBombFx(Kivo::KivoVector2 at, std::string animation, float scale);
  void CreateLinePUFx(std::string animation, Kivo::KivoVector2 at);
  void CreateHummerFx(std::string animation, Kivo::KivoVector2 at);

  // 0 when finished, 1 otherwise.
  int Update(float seconds);
  void Draw(Kivo::Graphics* g);
  void SwitchSlowMo(bool on);

  std::shared_ptr<TSprite> mSprite;
  float mTime = 0;
  int mKind = 0;
  float mSpeed = 0;
  Kivo::KivoVector2 mPos;
  Kivo::KivoVector2 mStart, mEnd;
  float mDuration = 0;
  int mPath = 0;
  float mHeading = 0;
  int mImageW = 0, mImageH = 0;
  float mAmplitude = 0;
  float mSpin = 0;
  // A path-3 flight starts with its swing growing and dips downwards.
  bool mSwingUp = true;
  int mLane = 0;
  std::shared_ptr<TAnimSprite> mAnimSprite;
  std::shared_ptr<TAnimSprite> mHammerSprite;

 private:
  void CreateDiagonal(Kivo::SharedItemRef<Kivo::KivoImage> image, Kivo::KivoVector2 at,
                      Kivo::TPoint<int> cell, float turn, int kind);
  void MoveBy(TSprite& sprite, float dx, float dy);
};

class TDestroyFx {
 public:
  TDestroyFx() = default;
  ~TDestroyFx();
  TDestroyFx(const TDestroyFx&) = delete;
  TDestroyFx& operator=(const TDestroyFx&) = delete;

  void Init(std::shared_ptr<TAtlasTexture> atlas, std::string frame, Kivo::KivoVector2 at);
  int Update(float seconds);

  std::shared_ptr<TBatchSprite> mSprite;
  std::shared_ptr<TSprite> mRoot;
  std::shared_ptr<TBatchSprite> mSparks[4];
  Kivo::KivoVector2 mPos;
  Kivo::KivoVector2 mSparkOffsets[4];
  float mTime = 0;
  float mSparkAngles[4] = {};
  float mSparkReach[4] = {};
  float mScaleFactor = 0;
};
