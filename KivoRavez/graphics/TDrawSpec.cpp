/*
 * Builds a sprite's draw state and joins it to a parent's; opacities multiply, so 0.5 under 0.5
 * gives 0.25.
 */
#include "KivoRavez/graphics/TDrawSpec.h"

namespace Kivo {

TDrawSpec::TDrawSpec(const KivoVector2& position, float a, float scale) : alpha(a) {
  if (scale != 1.0f) transform.Scale(scale, scale);
  transform.m20 = position.x;
  transform.m21 = position.y;
  transform.m22 = 1.0f;
}

TDrawSpec TDrawSpec::GetRelative(const TDrawSpec& parent) const {
  TDrawSpec out(*this);
  out.transform = transform * parent.transform;
  out.alpha = alpha * parent.alpha;
  return out;
}

}  // namespace Kivo
