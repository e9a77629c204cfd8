// Test fake of Pedestal for binaries that link without the social library:
// it keeps the three friends (see CelebrationWindowFake.cpp).
#include "game/social/contract/MapSocialWindows.h"

namespace Kivo {

int Pedestal::sCloseCode = 0;

Pedestal::Pedestal() {}
void Pedestal::Init(FBFriend** ranked) {
  for (int i = 0; i < 3; ++i) mRanked[i] = ranked ? ranked[i] : nullptr;
}

}  // namespace Kivo
