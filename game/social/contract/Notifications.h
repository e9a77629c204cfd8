// The mailbox as the map HUD reaches it: the player's mail, and the window
// that shows it. The social library installs its own; until then the
// shell's stand-in has no mail, so the messages window finds nothing to
// show. Main thread only.
#pragma once

#include <json/json.h>

#include "game/economy/contract/EconomyWindows.h"

class Notifications {
 public:
  virtual ~Notifications() = default;
  static Notifications* GetInstance();
  // Null puts the stand-in back.
  static void SetInstance(Notifications* notifications);
  // The mailbox document, null when there is none.
  virtual Json::Value GetMyMail() { return mMail; }
  Json::Value mMail;
};

namespace Kivo {

// The messages window. Init is false when the mail holds nothing to show;
// the window is then discarded unshown.
class TNotificationWindow : public ClosingWindow {
 public:
  bool Init(const Json::Value& mail);
  // The code the next window closes with on its first frame.
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
  Json::Value mMail;
};

}  // namespace Kivo
