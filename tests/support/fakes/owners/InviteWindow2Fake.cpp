// Test fake of InviteWindow2 for binaries that link without the social
// library: it keeps the friends offered (see CelebrationWindowFake.cpp).
#include <utility>

#include "game/social/contract/MapSocialWindows.h"

namespace Kivo {

int InviteWindow2::sCloseCode = 0;

InviteWindow2::InviteWindow2(std::map<std::string, FBFriend*> friends) : mFriends(std::move(friends)) {}
void InviteWindow2::Wheel(float) {}

}  // namespace Kivo
