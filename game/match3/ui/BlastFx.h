// The board's big blasts. TLineFx: beams shoot out of a line special's cell
// along its row, its column or both while a flash turns on the cell and
// every destroyed cell glows (0.727 s). TMultiCastFx: a flash at a colour
// bomb and a bolt of lightning to each target, ending in an impact flash
// (1.3 s at most). Every sprite of both is a batch sprite of the manager's
// two atlases.
#pragma once

#include <memory>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/Tint.h"
#include "game/match3/ui/FxManager.h"

class TBatchSprite;
class TAtlasTexture;

class TLineFx : public TFx {
 public:
  struct sBeam {
    std::shared_ptr<TBatchSprite> sprite;
    float x = 0, y = 0;
    float progress = 0;
    float scale = 1;
    float speed = 0;
    bool star = false;
    bool positive = false;
    bool horizontal = false;
  };
  static constexpr float kLife = 8.0f / 11.0f;

  void Init(eFXType kind, Kivo::KivoVector2 cellOrigin, Kivo::TPoint<int> cellSize,
            std::shared_ptr<TAtlasTexture> fxAtlas, std::shared_ptr<TAtlasTexture> starsAtlas,
            std::vector<Kivo::KivoVector2> glowPoints, std::vector<Kivo::Tint> tints);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  float baseSpeed = 0;
  std::shared_ptr<TBatchSprite> flash;
  std::shared_ptr<TBatchSprite> container;
  float flashAngle = 0;
  float cx = 0, cy = 0;
  std::vector<Kivo::KivoVector2> glowPoints;
  std::vector<std::shared_ptr<TBatchSprite>> glows, starLights;
  std::vector<std::unique_ptr<sBeam>> beams;
  std::shared_ptr<TAtlasTexture> fxAtlas, starsAtlas;
  int cellW = 0, cellH = 0;
  float cellMean = 0;
  Kivo::Tint tint;
  bool horizontal = false, vertical = false;

 private:
  void MakeBeams(bool horizontalSet);
  void UpdateGlow(float dt);
  void UpdateBeams(float dt);
};

class TMultiCastFx : public TFx {
 public:
  struct sParticle {
    std::shared_ptr<TBatchSprite> sprite;
    float x = 0, y = 0;
    Kivo::KivoVector2 p1, c, p0;
    float progress = 0;
    float scale = 0;
    bool odd = false;
  };
  struct sBeam {
    std::vector<std::shared_ptr<TBatchSprite>> impact;
    std::vector<std::unique_ptr<sParticle>> particles;
    Kivo::KivoVector2 start, end, start2;
    float progress = 0;
    float fade = 0;
    bool below = false;
    bool growing = true;
    bool impactOn = false;
    float duration = 0;
  };
  static constexpr int kParticles = 30;
  static constexpr float kLife = 1.3f;

  TMultiCastFx() = default;
  void Init(std::shared_ptr<TAtlasTexture> fxAtlas, std::shared_ptr<TAtlasTexture> starsAtlas,
            Kivo::KivoVector2 origin, std::vector<Kivo::KivoVector2> targets,
            Kivo::TPoint<int> cellSize, Kivo::Tint tint, bool direct);
  int Update(float dt) override;
  void Draw(Kivo::Graphics* g) override;

  float flashProgress = 0;
  Kivo::KivoVector2 origin;
  std::shared_ptr<TAtlasTexture> fxAtlas, starsAtlas;
  std::vector<std::unique_ptr<sBeam>> bolts;
  float flashAngle = 0;
  std::shared_ptr<TBatchSprite> rainbow, starLight, glow;
  Kivo::Tint tint;
  bool flashOn = true;
  bool direct = false;
  float factor = 1;

 private:
  void UpdateFlash(float dt);
  void UpdateBolt(sBeam& bolt, float dt);
  void Grow(sBeam& bolt);
};
