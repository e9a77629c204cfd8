// The messages window's own state and rows (the window class itself is the
// social contract's, so that the map can make it). Rows come in the order:
// developers' news, friends' news, then asks and gifts. Friend records are
// held shared, so a friend list replaced while the window is open never
// frees a row's friend.
#pragma once

#include <json/json.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/Notifications.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/scroll/Translaters.h"

class TSprite;

namespace Kivo {

class Button;
class ZX5Button;

// One row of the list.
struct NotificationRow {
  // The friend of `id`, none for an empty id.
  explicit NotificationRow(const std::string& id);
  // The text of the key; it also picks the icon, the answer and the headline.
  void SetText(const std::string& key, int value);
  void Init(const KivoString& text);

  social::FriendPtr who;
  std::string fid;
  bool checked = false;
  int tick = 0;
  SharedItemRef<KivoImage> background, frame, icon, tickImage, box, newsImage;
  KivoString text;
  KivoString headline;
  std::string response;
  std::string newsKind;
  std::string link;
  int checkX = 0, checkY = 0;
  Settings::Numbers layout;
  int number = 0;
  int kind = 0;  // 1 an ask or gift (checkable), 0 news
  std::shared_ptr<TSprite> carriage;
};

struct TNotificationWindow::State : ScrollArrows {
  explicit State(TNotificationWindow* window);
  ~State() override;
  void ShowUpArrow(bool shown) override;
  void ShowDownArrow(bool shown) override;
  float ArrowRowHeight() override;

  TNotificationWindow* window;
  Settings::Numbers layout;
  int baseX = 0, baseY = 0;
  SharedItemRef<KivoImage> background, box, tick, rowBackground, upImage, downImage;
  TRect<int> list{0, 0, 0, 0}, title{0, 0, 0, 0}, label{0, 0, 0, 0};
  KivoString titleText, labelText;
  float titleScale = 1;
  Button* close = nullptr;
  Button* checkAll = nullptr;
  Button* up = nullptr;
  Button* down = nullptr;
  std::unique_ptr<ZX5Button> accept;
  // The accept's two looks; the button shows the grey one while nothing is checked.
  SharedItemRef<KivoImage> acceptImage, acceptGrey;
  bool upShown = false, downShown = false;
  std::unique_ptr<NotificationTranslater> scroller;
  std::vector<std::unique_ptr<NotificationRow>> rows;
  int pressY = 0;
  bool pressed = false;
  bool allChecked = true;
  bool nothingChecked = false;
  bool waiting = false;
  bool flownOut = false;
  // Links a news row opens: https only.
  static bool IsOpenableLink(const std::string& link);
};

// The carriage of a friend's carriage news, the friend's face on its seat;
// own when the news is the player's.
std::shared_ptr<TSprite> MakeNewsCarriage(const FBFriend& who, bool own, int carriageLevel);

// Fills the window from Facebook app requests (the developer panel); true
// when the list is not empty.
bool InitNotificationWindow(TNotificationWindow* window, const std::list<social::TFacebook::sMessage>& requests);
// Answers the checked rows.
void SendNotificationResponses(TNotificationWindow* window);
// Recomputes the all-checked and nothing-checked flags.
void CheckNotificationTab(TNotificationWindow* window);

}  // namespace Kivo
