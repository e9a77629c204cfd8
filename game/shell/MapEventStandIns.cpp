// STAND-INS: the Facebook login state, the friend manager's map side and the
// social and economy windows the map's events open, until the social and
// economy code install their own (see LevelFriends.h, MapSocialWindows.h,
// MapEconomyWindows.h). Logged out, no friend data; each window pops itself
// on its first frame with the code its class was given.
#include <utility>

#include "game/economy/contract/MapEconomyWindows.h"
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
int ShowAction::sCloseCode = 0;

Overtake::Overtake(FBFriend* beaten, int place) : mFriend(beaten), mPlace(place) {}
void Pedestal::Init(FBFriend** ranked) {
  for (int i = 0; i < 3; ++i) mRanked[i] = ranked ? ranked[i] : nullptr;
}
Outrun::Outrun(FBFriend* outrun) : mFriend(outrun) {}
void HelpFriendsWindow::Init(std::vector<FBFriend*> friends) { mFriends = std::move(friends); }
InviteWindow2::InviteWindow2(std::map<std::string, FBFriend*> friends)
    : mFriends(std::move(friends)) {}
ShowAction::ShowAction(ShowActionType kind, bool flag) : mKind(kind) { (void)flag; }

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

// Replaced by the economy's daily reward.
__attribute__((weak)) Widget* CreateDailyReward(bool) { return new DailyRewardStandIn; }
// Replaced by the social library's windows.
__attribute__((weak)) Widget* CreateFBConnectWindow() { return new FBConnectStandIn; }
__attribute__((weak)) Widget* CreateAskWindow(bool*) { return new AskWindowStandIn; }

}  // namespace Kivo
