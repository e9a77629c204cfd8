// The level's effects manager as the board's rules reach it: numbered
// effects at a screen point, particles, the colour blast's lightning, goal
// flights and chain breaks. The manager's own pictures build on this; until
// then each request shows nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/graphics/KivoColor.h"

class TAtlasTexture;

class TFxManager {
 public:
  virtual ~TFxManager() = default;
  // 1 row, 2 column, 10 rock shatter, 12 hammer, 17 cover shatter, 19 shuffle.
  virtual void CreateFx(float x, float y, int kind);
  virtual void CreateParticle(std::wstring file, float x, float y, float duration);
  virtual void CreateMulticastFx(float x, float y, std::vector<Kivo::KivoVector2> targets,
                                 Kivo::KivoColor tint, bool flag);
  // A skull's butterfly to the skull panel; the flight's time.
  virtual float CreateButterflyFx(float x, float y, Kivo::KivoVector2 target, float delay);
  virtual void CreateSpriteFx(std::string frame, Kivo::KivoVector2 from, Kivo::KivoVector2 to,
                              float time, std::wstring path);
  virtual void CreateRemoveChainFx(Kivo::KivoVector2 at, int size, float time);
  // The pictures the floating numbers and the board effects use.
  std::shared_ptr<TAtlasTexture> mAtlas;
};
