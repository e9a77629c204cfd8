// What the effects do to their sprites' draw states, in one place: the
// position row of the transform, its 2x2 part as a scale or a turned
// scale, and the neutral spec each effect draws its root with.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"

namespace match3fx {

constexpr float kPi = 3.14159265f;
// The empty picture the flights and bursts hang their children on.
constexpr const char* kPointImage = "images/match3/fx/point";

inline void SetPos(TSprite& s, float x, float y) {
  s.spec.transform.m20 = x;
  s.spec.transform.m21 = y;
}
inline void SetPos(TSprite& s, Kivo::KivoVector2 p) { SetPos(s, p.x, p.y); }
inline Kivo::KivoVector2 Pos(const TSprite& s) {
  return Kivo::KivoVector2(s.spec.transform.m20, s.spec.transform.m21);
}
// The 2x2 part becomes the rotation by angle scaled by sx, sy.
inline void SetTurn(TSprite& s, float angle, float sx, float sy) {
  const float c = std::cos(angle), n = std::sin(angle);
  s.spec.transform.m00 = c * sx;
  s.spec.transform.m01 = n * sx;
  s.spec.transform.m10 = -n * sy;
  s.spec.transform.m11 = c * sy;
}
inline void SetScale(TSprite& s, float sx, float sy) { SetTurn(s, 0, sx, sy); }
inline void SetScale(TSprite& s, float k) { SetScale(s, k, k); }
inline float ScaleX(const TSprite& s) {
  return std::hypot(s.spec.transform.m00, s.spec.transform.m01);
}

// Offset (0, 0), alpha 1, identity transform, white, mode 0.
inline const Kivo::TDrawSpec& NeutralSpec() {
  static const Kivo::TDrawSpec spec;
  return spec;
}
inline void DrawRoot(Kivo::Graphics* g, const std::shared_ptr<TSprite>& root) {
  if (root) root->Draw(g, NeutralSpec(), -1);
}

// A batch sprite of the atlas's frame at p, its pivot centred, optionally
// additive; a missing atlas gives a sprite that shows nothing.
inline std::shared_ptr<TBatchSprite> Frame(const std::shared_ptr<TAtlasTexture>& atlas,
                                           const std::string& frame, int layer,
                                           Kivo::KivoVector2 p, bool additive) {
  auto s = atlas ? TBatchSprite::Create(layer, atlas, frame) : TBatchSprite::Create(layer);
  s->SetCenterAuto();
  SetPos(*s, p);
  if (additive) s->spec.drawMode = 1;
  return s;
}

inline float Len(Kivo::KivoVector2 d) { return std::hypot(d.x, d.y); }

}  // namespace match3fx
