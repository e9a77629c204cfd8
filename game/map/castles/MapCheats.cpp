/*
 * Connects the developer panel to the map by filling two service slots, one for the scene and one
 * for window making. The scene side looks up the current scene on each call and keeps no pointer
 * to it. The window side turns the panel's plain data into the map's own types and hands back new
 * windows, or null where one cannot be made. A window made there can then go back through
 * QueuePopup, which passes it to the scene's queue. In builds without the developer tools the
 * installer is an empty function.
 */
#include "game/map/castles/MapCheats.h"

#ifdef HALVEX_DEVELOPER_TOOLS

#include <list>
#include <map>
#include <string>
#include <vector>

#include "game/economy/contract/MapEconomyWindows.h"
#include "game/economy/contract/RateItWindow.h"
#include "game/economy/contract/WheelWindows.h"
#include "game/map/castles/TCastleOpenWindow.h"
#include "game/map/contract/CastlePrize.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/TCarriageInfo.h"
#include "game/shell/dev/CheatServices.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/contract/Notifications.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// The scene shown when the panel asks; the panel may outlive a scene.
class SceneCheatMap : public CheatMap {
 public:
  // Takes the window over: with no scene to queue it on, it is deleted here, so the caller must
  // not use it after the call.
  void QueuePopup(const KivoString& name, Widget* window) override {
    Scene* scene = Scene::GetCurrent();
    if (!scene) {
      delete window;
      return;
    }
    scene->Push_to_queue(name, window, scene);
  }
  bool HasUpperInterface() override {
    Scene* scene = Scene::GetCurrent();
    return scene && scene->getUpperInterface();
  }
  void UpdateCoinsText() override {
    if (Scene* scene = Scene::GetCurrent()) EventHud::UpdateCoinsText(*scene);
  }
  TRect<int> GetWheelButtonRect() override {
    Scene* scene = Scene::GetCurrent();
    // An empty rectangle stands for no scene, so the caller needs no null case.
    return scene ? EventHud::WheelButtonRect(*scene) : TRect<int>(0, 0, 0, 0);
  }
};

// Holds no state of its own, so one shared object serves the whole panel. The windows it returns
// are plain new objects that belong to the caller.
class MapCheatWindows : public CheatWindows {
 public:
  Widget* MakeCastleOpenWindow(int castle, const std::vector<CheatPrize>& prizes,
                               bool fromMap) override {
    std::vector<CastlePrize> shown;
    for (const CheatPrize& p : prizes) {
      CastlePrize prize;
      prize.type = p.type;
      prize.name = p.name;
      prize.num = p.count;
      prize.image = p.icon;
      shown.push_back(prize);
    }
    return new TCastleOpenWindow(castle, shown, fromMap);
  }
  Widget* MakeNotificationWindow(const std::vector<CheatRequest>& requests) override {
    std::list<TNotificationWindow::Request> shown;
    for (const CheatRequest& r : requests) shown.push_back({r.requestId, r.senderId, r.data});
    auto* window = new TNotificationWindow;
    // A window whose Init refuses the requests is deleted before null goes back, so the caller has
    // nothing to free.
    if (window->Init(shown)) return window;
    delete window;
    return None("notifs");
  }
  Widget* MakeDailyReward(bool preview) override { return CreateDailyReward(preview); }
  Widget* MakeAskWindow() override { return CreateAskWindow(nullptr); }
  Widget* MakeOvertake(const std::string& id, int place) override {
    FBFriend* who = FriendManager::GetInstance()->FindFriend(id);
    // The window needs a real friend record; an id the friend manager does not know ends in a log
    // line and null.
    return who ? new Overtake(who, place) : None("overtake");
  }
  Widget* MakeOutrun(const std::string& id) override {
    FBFriend* who = FriendManager::GetInstance()->FindFriend(id);
    return who ? new Outrun(who) : None("outrun");
  }
  Widget* MakePedestal() override {
    Pedestal* window = new Pedestal;
    window->Init(FriendManager::GetInstance()->mTopThree);
    return window;
  }
  Widget* MakeWheelOfFortune(bool free, TRect<int> from, bool startAtOnce) override {
    return CreateWheelOfFortune(free, from, startAtOnce);
  }
  Widget* MakeStore() override { return new TStore(-1, false); }
  Widget* MakeRateItWindow() override { return CreateRateItWindow(); }
  Widget* MakeFBConnectWindow() override { return CreateFBConnectWindow(); }
  Widget* MakeInviteWindow(const std::vector<CheatFriends::Friend>& friends) override {
    // Keyed by id, so a friend listed twice appears once. Unknown ids are dropped, and the window
    // is made even when none is left.
    std::map<std::string, FBFriend*> known;
    for (const CheatFriends::Friend& f : friends)
      if (FBFriend* who = FriendManager::GetInstance()->FindFriend(f.id)) known[f.id] = who;
    return new InviteWindow2(known);
  }
  Widget* MakeHelpFriendsWindow(const std::vector<CheatFriends::Friend>& friends) override {
    // Unlike the invite map, this keeps the panel's order and its duplicates.
    std::vector<FBFriend*> known;
    for (const CheatFriends::Friend& f : friends)
      if (FBFriend* who = FriendManager::GetInstance()->FindFriend(f.id)) known.push_back(who);
    HelpFriendsWindow* window = new HelpFriendsWindow;
    window->Init(known);
    return window;
  }
  Widget* MakeCarriageInfo() override { return new TCarriageInfo(); }
  Widget* MakeShowAction(int kind, bool preview) override {
    return new ShowAction(kind == 0 ? saBank : saStore, preview);
  }

 private:
  // Shared way out for a window that cannot be made: it logs the name and gives null, typed as
  // Widget so it fits the conditional returns above.
  static Widget* None(const char* window) {
    MPTK::logMessage("cheats: the map makes no %s window", window);
    return nullptr;
  }
};

}  // namespace

// The two objects are function statics because the services keep their addresses after this
// returns. The current set is read, its empty slots filled and the whole set written back, so
// other services survive and a second call changes nothing.
void InstallMapCheats() {
  static SceneCheatMap map;
  static MapCheatWindows windows;
  CheatServices services = GetCheatServices();
  if (!services.map) services.map = &map;
  if (!services.windows) services.windows = &windows;
  SetCheatServices(services);
}

}  // namespace Kivo

#else

namespace Kivo {

void InstallMapCheats() {}

}  // namespace Kivo

#endif
