// Test fake of Outrun for binaries that link without the social library: it
// keeps the friend (see CelebrationWindowFake.cpp).
#include "game/social/contract/MapSocialWindows.h"

namespace Kivo {

int Outrun::sCloseCode = 0;

Outrun::Outrun(FBFriend* outrun) : mFriend(outrun) {}

}  // namespace Kivo
