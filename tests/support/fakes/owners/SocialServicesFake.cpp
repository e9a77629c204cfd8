// Test fake of the social library's services for binaries that link without
// it: Facebook stays logged out, the player's own record and avatar are kept
// in memory, and there is no mail or news.
#include "game/shell/StandInParts.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

class SocialFake : public SocialServices, public FacebookSession {
 public:
  void Login() override { MPTK::logMessage("No Facebook client in this build: the login fails"); }
  bool HasOwnRecord() override { return mOwn; }
  void MakeOwnRecord(int, int) override { mOwn = true; }
  void SetOwnAvatar(const std::string&, SharedItemRef<KivoImage> image, const KivoString&) override {
    mAvatar = image;
  }
  void ReleaseOwnAvatar() override { mAvatar.Release(); }
  void NotificationsUpdate() override {}
  void NotificationsRefresh() override {}
  void NotificationsShutdown() override {}

 private:
  bool mOwn = false;
  SharedItemRef<KivoImage> mAvatar;
};

SocialFake& Social() {
  static SocialFake social;
  return social;
}

}  // namespace

SocialServices* OwnSocialServices() { return &Social(); }
FacebookSession* OwnFacebookSession() { return &Social(); }

}  // namespace Kivo
