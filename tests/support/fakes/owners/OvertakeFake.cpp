// Test fake of Overtake for binaries that link without the social library:
// it keeps the friend and the place (see CelebrationWindowFake.cpp).
#include "game/social/contract/MapSocialWindows.h"

namespace Kivo {

int Overtake::sCloseCode = 0;

Overtake::Overtake(FBFriend* beaten, int place) : mFriend(beaten), mPlace(place) {}

}  // namespace Kivo
