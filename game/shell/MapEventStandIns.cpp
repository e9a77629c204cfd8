// STAND-INS: the Facebook login state, the friend manager's map side and the
// social and economy windows the map's events open, until the social and
// economy code install their own (see LevelFriends.h, MapSocialWindows.h,
// MapEconomyWindows.h). Logged out, no friend data; each window pops itself
// on its first frame with the code its class was given.
#include <utility>

#include "game/economy/contract/MapEconomyWindows.h"
#include "game/economy/contract/WindowImage.h"
#include "game/shell/StandInPop.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/MapSocialWindows.h"

namespace Kivo {

namespace {
TFacebook* gFacebook = nullptr;
FriendManager* gFriends = nullptr;
}  // namespace

TFacebook* TFacebook::GetInstance() {
  static TFacebook standIn;
  return gFacebook ? gFacebook : &standIn;
}
void TFacebook::SetInstance(TFacebook* facebook) { gFacebook = facebook; }

FriendManager* FriendManager::GetInstance() {
  static FriendManager standIn;
  return gFriends ? gFriends : &standIn;
}
void FriendManager::SetInstance(FriendManager* friends) { gFriends = friends; }

int Overtake::sCloseCode = 0;
int Pedestal::sCloseCode = 0;
int Outrun::sCloseCode = 0;
int HelpFriendsWindow::sCloseCode = 0;
int InviteWindow2::sCloseCode = 0;

// The celebration windows' stand-ins; the social library's definitions
// replace every one.
__attribute__((weak)) Overtake::Overtake(FBFriend* beaten, int place) : mFriend(beaten), mPlace(place) {}
__attribute__((weak)) Pedestal::Pedestal() {}
__attribute__((weak)) void Pedestal::Init(FBFriend** ranked) {
  for (int i = 0; i < 3; ++i) mRanked[i] = ranked ? ranked[i] : nullptr;
}
__attribute__((weak)) Outrun::Outrun(FBFriend* outrun) : mFriend(outrun) {}
__attribute__((weak)) void CelebrationWindow::Release() {}
__attribute__((weak)) void CelebrationWindow::Tick(float) {
  PopStandInOnce(mStandInClosed, [this] { return CloseCode(); });
}
__attribute__((weak)) void CelebrationWindow::Key(int) {}
__attribute__((weak)) void CelebrationWindow::Down(int, int, int) {}
__attribute__((weak)) void CelebrationWindow::Up(int, int, int) {}
__attribute__((weak)) void CelebrationWindow::Drag(int, int) {}
__attribute__((weak)) void CelebrationWindow::Paint(Graphics*) {}
__attribute__((weak)) void CelebrationWindow::LoginAnswered() {}
__attribute__((weak)) void CelebrationWindow::FlyEnd(bool) {}
__attribute__((weak)) void CelebrationWindow::Press(int) {}
__attribute__((weak)) HelpFriendsWindow::HelpFriendsWindow() {}
__attribute__((weak)) void HelpFriendsWindow::Init(std::vector<FBFriend*> friends) { mFriends = std::move(friends); }
__attribute__((weak)) void HelpFriendsWindow::Wheel(float) {}
__attribute__((weak)) InviteWindow2::InviteWindow2(std::map<std::string, FBFriend*> friends)
    : mFriends(std::move(friends)) {}
__attribute__((weak)) void InviteWindow2::Wheel(float) {}

namespace {
class DailyRewardStandIn : public ClosingWindow {
 public:
  int CloseCode() override { return 0; }
};
class FBConnectStandIn : public ClosingWindow {
 public:
  int CloseCode() override { return 0; }
};
class AskWindowStandIn : public ClosingWindow {
 public:
  int CloseCode() override { return -1; }
};
}  // namespace

// Replaced by the economy's window builder.
__attribute__((weak)) std::shared_ptr<::TSprite> CreateWindowImage(const std::string&, const std::string&) {
  return nullptr;
}

// Replaced by the economy's daily reward.
__attribute__((weak)) Widget* CreateDailyReward(bool) { return new DailyRewardStandIn; }
// Replaced by the social library's windows.
__attribute__((weak)) Widget* CreateFBConnectWindow() { return new FBConnectStandIn; }
__attribute__((weak)) Widget* CreateAskWindow(bool*) { return new AskWindowStandIn; }

}  // namespace Kivo
