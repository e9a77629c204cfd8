// The social library as the shell reaches it: the Facebook client, the
// player's own record and the friends. The mailbox is still the shell's
// stand-in, so its calls go on to that.
#include "game/foundation/data/TInstances.h"
#include "game/shell/StandInParts.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/ranking/FriendsSlider.h"

namespace Kivo {

namespace {

class SocialClient : public SocialServices, public FacebookSession {
 public:
  static social::TFacebook* Facebook() { return social::TFacebook::GetInstance(); }
  static social::FriendManager* Friends() { return social::FriendManager::GetInstance(); }
  static FBFriend* Own() { return TInstances::GetTInst().mMyFriend.get(); }
  static SocialServices* Mailbox() { return SocialStandInServices(); }

  int GetLoginState() override { return Facebook()->GetLoginState(); }
  void Login() override { Facebook()->Login(); }
  void Logout() override { Facebook()->Logout(); }
  void SetReLogin(bool on) override { Facebook()->SetReLoginCheck(on); }
  SharedItemRef<KivoImage> GetFriendAvatar(const FBFriend* who) override {
    return who ? who->avatar.picture : SharedItemRef<KivoImage>();
  }
  // Only the slider that shows now: a window may outlive the one it was given.
  void RunCircle(FriendsSlider* slider) override {
    if (slider && Friends()->GetSlider() == slider) slider->RunCircle();
  }

  bool HasAccountInfo() override { return Own() && !Own()->facebookId.empty(); }
  void FacebookUpdate() override { Facebook()->update(); }
  void SetEventFromFacebook(const Json::Value& event) override { Facebook()->SetEventFromFacebook(event); }
  void CheckRequests(const std::string& id) override { Facebook()->CheckRequests(id); }
  void CheckLoginStatus() override { Facebook()->CheckLoginStatus(); }
  void FacebookLogout() override { Facebook()->Logout(); }
  void FacebookShutdown() override { social::TFacebook::ShutDown(); }
  bool HasOwnRecord() override { return Own() != nullptr; }
  void MakeOwnRecord(int level, int carriageLevel) override {
    TInstances& inst = TInstances::GetTInst();
    if (!inst.mMyFriend) inst.mMyFriend = MakeFriendRecord();
    inst.mMyFriend->levelReached = level;
    inst.mMyFriend->carriageLevel = carriageLevel;
  }
  void SetOwnAvatar(const std::string& name, SharedItemRef<KivoImage> image, const KivoString& displayName) override {
    FBFriend* own = Own();
    if (!own) return;
    own->avatar.picture = image;
    own->avatar.url = name;
    own->avatar.downloaded = true;
    own->firstName = displayName;
    own->name = displayName;
  }
  void ReleaseOwnAvatar() override {
    if (FBFriend* own = Own()) own->avatar.picture.Release();
  }
  void FriendRelease() override {
    if (social::FriendManager* friends = social::FriendManager::Existing()) friends->Release();
  }
  int GetPlayingFriendCount() override {
    int n = 0;
    for (const auto& f : Friends()->GetFriends(true)) n += !f.second->fake;
    return n;
  }
  int GetFriendCount() override {
    int n = 0;
    for (const auto& f : Friends()->GetFriends(false)) n += !f.second->fake;
    return n;
  }
  void NotificationsUpdate() override { Mailbox()->NotificationsUpdate(); }
  void NotificationsRefresh() override { Mailbox()->NotificationsRefresh(); }
  void NotificationsShutdown() override { Mailbox()->NotificationsShutdown(); }
  void NotificationsAcceptRequests(const std::vector<std::string>& ids) override {
    Mailbox()->NotificationsAcceptRequests(ids);
  }
  std::vector<DevNews> GetDevMail() override { return Mailbox()->GetDevMail(); }
  std::vector<FriendNews> GetFriendsNews() override { return Mailbox()->GetFriendsNews(); }
  bool GetFriendName(const std::string& id, KivoString* name) override {
    FBFriend* f = Friends()->GetFriendByFBId(id);
    if (!f) return false;
    if (name) *name = f->firstName;
    return true;
  }
};

SocialClient& Client() {
  static SocialClient client;
  return client;
}

}  // namespace

SocialServices* OwnSocialServices() { return &Client(); }
FacebookSession* OwnFacebookSession() { return &Client(); }

}  // namespace Kivo
