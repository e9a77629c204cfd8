// Small helpers the economy's windows share: the window kit's picture sizes
// and texts by key, the player profile, and flying sprites moved on.
#pragma once

#include "game/profile/PlayerProfile.h"
#include "game/shell/windows/WindowParts.h"

namespace Kivo {
namespace economyparts {

using windowparts::H;
using windowparts::Text;
using windowparts::W;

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
