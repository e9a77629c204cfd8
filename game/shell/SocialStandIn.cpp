// STAND-IN: the mailbox and the player's own record as the shell reaches
// them, until the social library registers its own. The Facebook client and
// the friends answer from the social library (without it, from the
// logged-out defaults of SocialServices and FacebookSession).
#include "game/shell/StandInParts.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

class SocialStandIn : public SocialServices, public FacebookSession {
 public:
  void Login() override { MPTK::logMessage("No Facebook client in this build: the login fails"); }
  // The player's own record.
  bool HasOwnRecord() override { return mOwn; }
  void MakeOwnRecord(int, int) override { mOwn = true; }
  void SetOwnAvatar(const std::string&, SharedItemRef<KivoImage> image,
                    const KivoString&) override {
    mAvatar = image;
  }
  void ReleaseOwnAvatar() override { mAvatar.Release(); }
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
