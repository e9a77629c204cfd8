// What the developer tools ask of the board, the profile, the friends, the
// map scene and the map's windows. The owners sit above the shell, so each
// is a small interface; GetCheatServices() gives the ones installed (null
// where the owner is not built or not on screen: the tools skip it), tests
// install recording fakes.
#pragma once

#ifdef HALVEX_DEVELOPER_TOOLS

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class Widget;

// The level's board while one is shown.
class CheatBoard {
 public:
  virtual ~CheatBoard() = default;
  virtual void ShowCheatsPanel() = 0;
  virtual void Lose(bool timeOut, bool quiet) = 0;
  virtual void SwitchSlomo() = 0;
  // stars 1 to 3: that star's score threshold.
  virtual int GetStarScore(int stars) = 0;
  virtual int GetScore() = 0;
  virtual void SetScore(int score) = 0;
  virtual void PlayWinAnim() = 0;
  virtual void RestartLevel() = 0;
  // The score panel's count, animated or not.
  virtual void AddPanelScore(int score, bool animated) = 0;
  virtual void ShowPiecesLog() = 0;
  virtual void ShowDifficulty() = 0;
  virtual void ApplyDiff() = 0;
  virtual void RestartBotIsCheats() = 0;
  // The level HUD's coin label.
  virtual void UpdateCoinsText() = 0;
};

class CheatProfile {
 public:
  virtual ~CheatProfile() = default;
  virtual void AddCoins(int coins, bool fromStore) = 0;
  // Keeps the lives between 0 and the maximum.
  virtual void AddHearts(int hearts) = 0;
  virtual int GetHearts() = 0;
  virtual void SetTimer(int seconds) = 0;
  virtual void SetTutorialEvents(const Json::Value& events) = 0;
  virtual void SetTutorial(bool on, int step) = 0;
  // In memory only, never written to the profile file.
  virtual void SetIntegerValue(const std::string& key, int value) = 0;
  virtual int GetCurrentMatch3Level() = 0;
  virtual std::string GetFacebookId() = 0;
};

class CheatFriends {
 public:
  struct Friend {
    std::string id;
    bool fake = false;
  };
  virtual ~CheatFriends() = default;
  virtual void GenerateFakeFriends(int count, int a, int b, int c) = 0;
  virtual bool HasFriend(const std::string& id) = 0;
  virtual void SetTopPlace(const std::string& id, int place) = 0;
  virtual void SetOwnTopPlace(int place) = 0;
  virtual void SetOwnScore(int score) = 0;
  // The first entries of the pedestal ranking: friend id and score.
  virtual void SetPedestal(const std::vector<std::pair<std::string, int>>& first) = 0;
  virtual std::vector<Friend> GetFriends(bool playing) = 0;
};

// The map scene: its popup queue (itself the listener) and its HUD.
class CheatMap {
 public:
  virtual ~CheatMap() = default;
  virtual void QueuePopup(const KivoString& name, Widget* window) = 0;
  virtual bool HasUpperInterface() = 0;
  virtual void UpdateCoinsText() = 0;
  virtual TRect<int> GetWheelButtonRect() = 0;
};

// One made-up request of the inbox preview.
struct CheatRequest {
  Json::Value data;
  std::string requestId;
  std::string senderId;
};

struct CheatPrize {
  std::string type, name, icon;
  int count = 0;
};

// The map's windows, made by their owners.
class CheatWindows {
 public:
  virtual ~CheatWindows() = default;
  virtual Widget* MakeNotificationWindow(const std::vector<CheatRequest>& requests) = 0;
  virtual Widget* MakeDailyReward(bool fromCheats) = 0;
  virtual Widget* MakeAskWindow() = 0;
  virtual Widget* MakeOvertake(const std::string& friendId, int place) = 0;
  virtual Widget* MakeOutrun(const std::string& friendId) = 0;
  virtual Widget* MakePedestal() = 0;
  virtual Widget* MakeWheelOfFortune(bool free, TRect<int> from, bool fromLevel) = 0;
  virtual Widget* MakeStore() = 0;
  virtual Widget* MakeCastleOpenWindow(int castle, const std::vector<CheatPrize>& prizes, bool fromMap) = 0;
  virtual Widget* MakeRateItWindow() = 0;
  virtual Widget* MakeFBConnectWindow() = 0;
  virtual Widget* MakeInviteWindow(const std::vector<CheatFriends::Friend>& friends) = 0;
  virtual Widget* MakeHelpFriendsWindow(const std::vector<CheatFriends::Friend>& friends) = 0;
  virtual Widget* MakeCarriageInfo() = 0;
  virtual Widget* MakeShowAction(int kind, bool fromCheats) = 0;
};

// The platform's game services as far as the tools use them.
class CheatGameCenter {
 public:
  virtual ~CheatGameCenter() = default;
  virtual void LoadAchievements() = 0;
  virtual void ShowLeaderBoard(const std::string& id) = 0;
};

struct CheatServices {
  CheatBoard* board = nullptr;
  CheatProfile* profile = nullptr;
  CheatFriends* friends = nullptr;
  CheatMap* map = nullptr;
  CheatWindows* windows = nullptr;
  CheatGameCenter* games = nullptr;
};

CheatServices& GetCheatServices();
void SetCheatServices(const CheatServices& services);

}  // namespace Kivo

#endif
