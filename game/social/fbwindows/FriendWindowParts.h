// Small helpers the Facebook windows share: picture sizes that read 0 for a
// missing picture, and texts by key.
#pragma once

#include "KivoRavez/app/KivoAppBase.h"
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

}  // namespace fbparts
}  // namespace Kivo
