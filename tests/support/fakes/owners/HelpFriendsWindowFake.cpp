// Test fake of HelpFriendsWindow for binaries that link without the social
// library: it keeps the stuck friends (see CelebrationWindowFake.cpp).
#include <utility>

#include "game/social/contract/MapSocialWindows.h"

namespace Kivo {

int HelpFriendsWindow::sCloseCode = 0;

HelpFriendsWindow::HelpFriendsWindow() {}
void HelpFriendsWindow::Init(std::vector<FBFriend*> friends) { mFriends = std::move(friends); }
void HelpFriendsWindow::Wheel(float) {}

}  // namespace Kivo
