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

// Moves each flying sprite on by dt; one that has arrived calls `arrived`
// and goes.
template <class Flies, class Arrived>
void MoveFlies(Flies& flies, float dt, Arrived arrived) {
  for (auto it = flies.begin(); it != flies.end();) {
    if ((*it)->Update(dt) == 0) {
      arrived();
      it = flies.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace economyparts
}  // namespace Kivo
