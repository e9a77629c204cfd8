// STAND-IN: the Facebook client, the friend manager and the mailbox as the
// shell reaches them, until the social library registers its own. Without
// a Facebook client a login fails at once: the state stays logged out.
#include "game/shell/StandInParts.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

class SocialStandIn : public SocialServices, public FacebookSession {
 public:
  // The Facebook client: logged out, every answer dropped.
  int GetLoginState() override { return 1; }
  void Login() override { MPTK::logMessage("No Facebook client in this build: the login fails"); }
  void Logout() override {}
  void SetReLogin(bool) override {}
  SharedItemRef<KivoImage> GetFriendAvatar(const FBFriend*) override {
    return SharedItemRef<KivoImage>();
  }
  void RunCircle(FriendsSlider*) override {}
  bool HasAccountInfo() override { return false; }
  void FacebookUpdate() override {}
  void SetEventFromFacebook(const Json::Value&) override {}
  void CheckRequests(const std::string&) override {}
  void CheckLoginStatus() override {}
  void FacebookLogout() override {}
  void FacebookShutdown() override {}
  // The friend manager: only the player's own record.
  bool HasOwnRecord() override { return mOwn; }
  void MakeOwnRecord(int, int) override { mOwn = true; }
  void SetOwnAvatar(const std::string&, SharedItemRef<KivoImage> image,
                    const KivoString&) override {
    mAvatar = image;
  }
  void ReleaseOwnAvatar() override { mAvatar.Release(); }
  void FriendRelease() override {}
  int GetPlayingFriendCount() override { return 0; }
  int GetFriendCount() override { return 0; }
  // The mailbox: no mail, no news.
  void NotificationsUpdate() override {}
  void NotificationsRefresh() override {}
  void NotificationsShutdown() override {}

 private:
  bool mOwn = false;
  SharedItemRef<KivoImage> mAvatar;
};

SocialStandIn& Social() {
  static SocialStandIn social;
  return social;
}

}  // namespace

SocialServices* SocialStandInServices() { return &Social(); }
FacebookSession* SocialStandInSession() { return &Social(); }

}  // namespace Kivo
