// The skull butterflies. TButterflyFx carries a destroyed skull from its
// cell to the skull goal panel: it swells, flies a swinging, swaying path,
// vanishes at the target and ends one second later once its trail died
// out. TButterflyFx2 carries a skull to a piece sprite, follows the sprite
// while it moves and shrinks away when it disappears. Both flap through
// four frames of "fxatlas" at 20 frames a second.
#pragma once

#include <memory>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "game/match3/ui/FxManager.h"

class TSprite;
class TBatchSprite;
class TAtlasTexture;
class TMyPyro;

class TButterflyBase : public TFx {
 public:
  void Draw(Kivo::Graphics* g) override;

  std::shared_ptr<TSprite> root;
  std::shared_ptr<TBatchSprite> frames[4];
  Kivo::KivoVector2 current, target, start;
  Kivo::KivoVector2 swayOffset;
  float duration = 0;
  std::shared_ptr<TMyPyro> trail;
  float trailEnd = 0;
  bool killed = false;
  int phase = 0;
  int frame = 0;
  float frameTimer = 0;

 protected:
  // The root at from with its frames (the first shown) and its trail.
  void Make(const std::shared_ptr<TAtlasTexture>& atlas, Kivo::KivoVector2 from, float duration,
            bool resortTrail);
  void Flap(float dt);
  void StopTrail();
  void ReleaseTrail();
};

class TButterflyFx : public TButterflyBase {
 public:
  // duration + 0.25.
  float Init(std::shared_ptr<TAtlasTexture> atlas, Kivo::KivoVector2 from, Kivo::KivoVector2 to,
             float duration, Kivo::TPoint<int> cellSize);
  int Update(float dt) override;

  float sway = 0;
  bool swayUp = false;
  int drift = 0;
  float angle = 0;
  bool rotate = false;
  Kivo::TPoint<int> cellSize;
};

class TButterflyFx2 : public TButterflyBase {
 public:
  TButterflyFx2() { elapsed = 0.26f; }
  // duration + 0.25. The elapsed time is the flight's progress.
  float Init(std::shared_ptr<TAtlasTexture> atlas, Kivo::KivoVector2 from,
             std::shared_ptr<TSprite> targetSprite, Kivo::KivoVector2 offset, float duration,
             bool startGrown);
  int Update(float dt) override;

  std::shared_ptr<TSprite> targetSprite;
  Kivo::KivoVector2 offset;
  bool startGrown = false;

 private:
  void PlaceOnArc();
};
