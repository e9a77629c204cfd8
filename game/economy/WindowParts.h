// Small helpers the economy's windows share: picture sizes that read 0 for a
// missing picture, texts by key, and the player profile.
#pragma once

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/profile/PlayerProfile.h"

namespace Kivo {
namespace economyparts {

inline int W(const SharedItemRef<KivoImage>& image) { return image ? image->GetWidth() : 0; }
inline int H(const SharedItemRef<KivoImage>& image) { return image ? image->GetHeight() : 0; }

inline KivoString Text(const wchar_t* key) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(key) : L"";
}

inline GamePlay::PlayerProfile* Profile() { return GamePlay::PlayerProfile::GetProfile(); }

}  // namespace economyparts
}  // namespace Kivo
