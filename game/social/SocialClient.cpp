// The social library as the shell reaches it: the Facebook client, the
// player's own record, the friends and the mailbox.
#include <algorithm>
#include <list>

#include "game/foundation/data/TInstances.h"
#include "game/shell/StandInParts.h"
#include "game/social/celebrate/CelebrationCheats.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/mailbox/Notifications.h"
#include "game/social/ranking/FriendsSlider.h"

namespace Kivo {

namespace {

// One object answers for both interfaces and keeps no state of its own: calls go to the Facebook,
// friends and mailbox singletons or to the player's record in TInstances.
class SocialClient : public SocialServices, public FacebookSession {
 public:
  static social::TFacebook* Facebook() { return social::TFacebook::GetInstance(); }
  static social::FriendManager* Friends() { return social::FriendManager::GetInstance(); }
  // Borrowed from TInstances, and null until a record has been made, so callers here test it
  // first.
  static FBFriend* Own() { return TInstances::GetTInst().mMyFriend.get(); }
  static social::Notifications* Mailbox() { return social::Notifications::GetInstance(); }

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

  // Stricter than HasOwnRecord: a record made by MakeOwnRecord alone may have no Facebook id yet,
  // and then this is false.
  bool HasAccountInfo() override { return Own() && !Own()->facebookId.empty(); }
  void FacebookUpdate() override { Facebook()->update(); }
  void SetEventFromFacebook(const Json::Value& event) override { Facebook()->SetEventFromFacebook(event); }
  void CheckRequests(const std::string& id) override { Facebook()->CheckRequests(id); }
  void CheckLoginStatus() override { Facebook()->CheckLoginStatus(); }
  // The same action as Logout, offered again because each interface has its own name for it.
  void FacebookLogout() override { Facebook()->Logout(); }
  void FacebookShutdown() override { social::TFacebook::ShutDown(); }
  bool HasOwnRecord() override { return Own() != nullptr; }
  void MakeOwnRecord(int level, int carriageLevel) override {
    TInstances& inst = TInstances::GetTInst();
    // An existing record is kept and only its two levels change, so an id, name or avatar already
    // in it survives a repeated call.
    if (!inst.mMyFriend) inst.mMyFriend = MakeFriendRecord();
    inst.mMyFriend->levelReached = level;
    inst.mMyFriend->carriageLevel = carriageLevel;
  }
  void SetOwnAvatar(const std::string& name, SharedItemRef<KivoImage> image, const KivoString& displayName) override {
    FBFriend* own = Own();
    // Without a record the avatar and name are dropped, so MakeOwnRecord has to come first.
    if (!own) return;
    own->avatar.picture = image;
    own->avatar.url = name;
    // The picture is handed in ready, so the record is marked as already downloaded.
    own->avatar.downloaded = true;
    own->firstName = displayName;
    own->name = displayName;
  }
  void ReleaseOwnAvatar() override {
    // Lets go of the picture only; the record and its names stay.
    if (FBFriend* own = Own()) own->avatar.picture.Release();
  }
  void FriendRelease() override {
    // Existing may give null, and then there is nothing to release; GetInstance is not used, so a
    // release does not ask for a new manager.
    if (social::FriendManager* friends = social::FriendManager::Existing()) friends->Release();
  }
  int GetPlayingFriendCount() override {
    int n = 0;
    // The negated flag adds 1 for a real friend and 0 for a fake one: three entries with one fake
    // count as 2.
    for (const auto& f : Friends()->GetFriends(true)) n += !f.second->fake;
    return n;
  }
  int GetFriendCount() override {
    int n = 0;
    for (const auto& f : Friends()->GetFriends(false)) n += !f.second->fake;
    return n;
  }
  void NotificationsUpdate() override { Mailbox()->Update(); }
  void NotificationsRefresh() override { Mailbox()->Refresh(); }
  void NotificationsShutdown() override { social::Notifications::Shutdown(); }
  void NotificationsAcceptRequests(const std::vector<std::string>& ids) override {
    // Turns ids back into full messages, in the order Facebook holds them. An id with no matching
    // request is passed over, and the mailbox is called even when the list ends up empty.
    std::list<social::TFacebook::sMessage> requests;
    for (const social::TFacebook::sMessage& m : Facebook()->GetRequests())
      if (std::find(ids.begin(), ids.end(), m.id) != ids.end()) requests.push_back(m);
    Mailbox()->AcceptToNewMessageSystem(requests);
  }
  std::vector<DevNews> GetDevMail() override {
    std::vector<DevNews> out;
    // The shell gets copies, with the image reduced to whether there is one, so it holds no
    // pointer into the mailbox.
    for (const auto& d : Mailbox()->GetDevMail()) out.push_back(DevNews{d.second.text, d.second.image.Get() != nullptr});
    return out;
  }
  std::vector<FriendNews> GetFriendsNews() override {
    std::vector<FriendNews> out;
    for (const auto& n : Mailbox()->friendsNews) out.push_back(FriendNews{n->fid, n->kind, n->value});
    return out;
  }
  bool GetFriendName(const std::string& id, KivoString* name) override {
    // An unknown id returns false and leaves the name untouched. A null name is allowed when the
    // caller only asks whether the friend exists.
    FBFriend* f = Friends()->GetFriendByFBId(id);
    if (!f) return false;
    if (name) *name = f->firstName;
    return true;
  }
};

// Built on the first call. The second static runs InstallSocialCheats exactly once, because the
// comma expression is evaluated only when that static is initialised; its value true has no other
// use.
SocialClient& Client() {
  static SocialClient client;
  // The developer panel's friends come with the social library.
  static const bool cheats = (InstallSocialCheats(), true);
  (void)cheats;
  return client;
}

}  // namespace

// Both functions return the same static object through different bases, so callers must not delete
// it.
SocialServices* OwnSocialServices() { return &Client(); }
FacebookSession* OwnFacebookSession() { return &Client(); }

}  // namespace Kivo
