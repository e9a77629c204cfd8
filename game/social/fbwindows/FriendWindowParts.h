// Small helpers the Facebook and inbox windows share: picture sizes that
// read 0 for a missing picture, texts by key, a picture drawn scaled.
#pragma once

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {

namespace fbparts {

inline int W(const SharedItemRef<KivoImage>& image) { return image ? image->GetWidth() : 0; }
inline int H(const SharedItemRef<KivoImage>& image) { return image ? image->GetHeight() : 0; }

inline KivoString Text(const wchar_t* key) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(key) : L"";
}

// A picture scaled about its centre, or from its top-left corner.
inline void DrawScaled(Graphics* g, KivoImage* img, float scale, float x, float y, bool centred) {
  if (!img) return;
  KivoMatrix3 m;
  m.m00 = scale;
  m.m11 = scale;
  if (centred)
    g->DrawImageMatrix(img, m, x, y);
  else
    g->DrawImageMatrix(img, m, x, y, KivoVector2{0, 0});
}

}  // namespace fbparts
}  // namespace Kivo
