// Recording fakes of what the developer tools reach: every call lands in one
// log, in order, so a case reads as the calls its button makes.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/dev/CheatServices.h"

namespace cheattest {

using Calls = std::vector<std::string>;

// Stands in for the services behind the developer panel, keeping just enough state for its
// decisions to play out. Calls that change something or open a window write a line to the shared
// log, while plain queries answer silently from the public fields, which a test sets beforehand.
// Window makers log and return an empty widget; handing that to the map's popup queue logs a
// second line and stores the widget. Tests therefore read a button's effect as an ordered list of
// strings, plus the few values left in the fields.
struct Fakes : Kivo::CheatBoard,
               Kivo::CheatProfile,
               Kivo::CheatFriends,
               Kivo::CheatWindows,
               Kivo::CheatGameCenter {
  Calls calls;
  // Board
  int score = 0, stars[3] = {1000, 2000, 3000};
  // Profile
  int coins = 0, hearts = 0, maxHearts = 5, level = 1;
  // Friends: how many fake friends can be made at all.
  int fakeRoom = 3;
  // Ids that HasFriend knows. GetFriends reads the separate list below, so an entry put only there
  // is listed and yet not found by HasFriend.
  std::vector<std::string> friends;
  std::vector<Friend> playing;
  bool upperInterface = false;
  // Owns the popups the panel queued, oldest first; a test that shows one elsewhere must release
  // it from here.
  std::vector<std::unique_ptr<Kivo::Widget>> queued;

  // The map scene, apart so its coin label tells from the board's.
  struct Map : Kivo::CheatMap {
    // Points back to the enclosing object, whose log and queue this map shares, so a Fakes has to
    // stay where it was built.
    Fakes* f;
    explicit Map(Fakes* owner) : f(owner) {}
    // Takes ownership of the widget, and logs the popup's name but not its type.
    void QueuePopup(const Kivo::KivoString& name, Kivo::Widget* w) override {
      f->log("QueuePopup " + Kivo::KivoStringToString(name));
      f->queued.emplace_back(w);
    }
    bool HasUpperInterface() override { return f->upperInterface; }
    void UpdateCoinsText() override { f->log("map UpdateCoinsText"); }
    Kivo::TRect<int> GetWheelButtonRect() override { return Kivo::TRect<int>(10, 20, 30, 40); }
  } map{this};

  // The table holds raw pointers into this object, which must outlive whatever uses them.
  Kivo::CheatServices services() {
    return Kivo::CheatServices{this, this, this, &map, this, this};
  }
  void log(const std::string& s) { calls.push_back(s); }
  // Logs at creation, so a popup reads as a "Make ..." line followed by its "QueuePopup ..." line.
  // The caller owns the returned widget until it is queued.
  Kivo::Widget* window(const std::string& what) {
    log("Make " + what);
    return new Kivo::Widget;
  }

  void ShowCheatsPanel() override { log("ShowCheatsPanel"); }
  void Lose(bool a, bool b) override { log("Lose " + std::to_string(a) + std::to_string(b)); }
  void SwitchSlomo() override { log("SwitchSlomo"); }
  // Star counts start at 1: asking for 2 reads stars[1], 2000 by default. Only 1 to 3 are valid.
  int GetStarScore(int n) override { return stars[n - 1]; }
  int GetScore() override { return score; }
  void SetScore(int s) override {
    score = s;
    log("SetScore " + std::to_string(s));
  }
  // Puts the current score in the line, which proves that the score was set before the win
  // animation began.
  void PlayWinAnim() override { log("PlayWinAnim score " + std::to_string(score)); }
  void RestartLevel() override { log("RestartLevel"); }
  void AddPanelScore(int s, bool animated) override {
    log("AddPanelScore " + std::to_string(s) + " " + std::to_string(animated));
  }
  void ShowPiecesLog() override { log("ShowPiecesLog"); }
  void ShowDifficulty() override { log("ShowDifficulty"); }
  void ApplyDiff() override { log("ApplyDiff"); }
  void RestartBotIsCheats() override { log("RestartBotIsCheats"); }
  void UpdateCoinsText() override { log("board UpdateCoinsText"); }

  // The balance stops at zero but the log keeps the amount asked for: 300 coins and -1000 leave 0
  // and log "AddCoins -1000 0".
  void AddCoins(int c, bool store) override {
    coins = std::max(0, coins + c);
    log("AddCoins " + std::to_string(c) + " " + std::to_string(store));
  }
  // Clamps to between 0 and maxHearts, so -1 with no hearts left still logs the call and leaves 0.
  void AddHearts(int h) override {
    hearts = std::min(maxHearts, std::max(0, hearts + h));
    log("AddHearts " + std::to_string(h));
  }
  int GetHearts() override { return hearts; }
  void SetTimer(int s) override { log("SetTimer " + std::to_string(s)); }
  void SetTutorialEvents(const Json::Value& v) override {
    log(std::string("SetTutorialEvents ") + (v.isNull() ? "null" : "value"));
  }
  void SetTutorial(bool on, int step) override {
    log("SetTutorial " + std::to_string(on) + " " + std::to_string(step));
  }
  void SetIntegerValue(const std::string& k, int v) override {
    log("SetIntegerValue " + k + " " + std::to_string(v));
  }
  int GetCurrentMatch3Level() override { return level; }
  std::string GetFacebookId() override { return "me"; }

  // Logs the number asked for, then makes at most three friends, or fewer if fakeRoom is lower: 10
  // with a room of 1 makes only fake_friend_1. Ids already present are skipped, so repeated calls
  // add no duplicates.
  void GenerateFakeFriends(int n, int, int, int) override {
    log("GenerateFakeFriends " + std::to_string(n));
    for (int i = 1; i <= std::min({n, 3, fakeRoom}); ++i) {
      const std::string id = "fake_friend_" + std::to_string(i);
      if (!HasFriend(id)) {
        friends.push_back(id);
        playing.push_back(Friend{id, true});
      }
    }
  }
  bool HasFriend(const std::string& id) override {
    return std::find(friends.begin(), friends.end(), id) != friends.end();
  }
  void SetTopPlace(const std::string& id, int p) override { log("SetTopPlace " + id + " " + std::to_string(p)); }
  void SetOwnTopPlace(int p) override { log("SetOwnTopPlace " + std::to_string(p)); }
  void SetOwnScore(int s) override { log("SetOwnScore " + std::to_string(s)); }
  void SetPedestal(const std::vector<std::pair<std::string, int>>& first) override {
    std::string s = "SetPedestal";
    for (const auto& f : first) s += " " + f.first + "=" + std::to_string(f.second);
    log(s);
  }
  // Ignores the flag and returns the full list, leaving any filtering to the panel, where the
  // tests can see it.
  std::vector<Friend> GetFriends(bool) override { return playing; }


  // Keeps the whole list for inspection, since the log line gives only its size; each call
  // replaces the previous list.
  Kivo::Widget* MakeNotificationWindow(const std::vector<Kivo::CheatRequest>& r) override {
    requests = r;
    return window("NotificationWindow " + std::to_string(r.size()));
  }
  Kivo::Widget* MakeDailyReward(bool c) override { return window("DailyReward " + std::to_string(c)); }
  Kivo::Widget* MakeAskWindow() override { return window("AskWindow2"); }
  Kivo::Widget* MakeOvertake(const std::string& id, int p) override {
    return window("Overtake " + id + " " + std::to_string(p));
  }
  Kivo::Widget* MakeOutrun(const std::string& id) override { return window("Outrun " + id); }
  Kivo::Widget* MakePedestal() override { return window("Pedestal"); }
  Kivo::Widget* MakeWheelOfFortune(bool f, Kivo::TRect<int> r, bool l) override {
    return window("TWheelOfFortune " + std::to_string(f) + " " + std::to_string(r.x) + "," +
                  std::to_string(r.y) + "," + std::to_string(r.width) + "," + std::to_string(r.height) +
                  " " + std::to_string(l));
  }
  Kivo::Widget* MakeStore() override { return window("TStore"); }
  // Flattens each prize to type:name:count:icon, so one string comparison covers their order and
  // contents.
  Kivo::Widget* MakeCastleOpenWindow(int c, const std::vector<Kivo::CheatPrize>& prizes, bool m) override {
    std::string s = "TCastleOpenWindow " + std::to_string(c);
    for (const auto& p : prizes) s += " " + p.type + ":" + p.name + ":" + std::to_string(p.count) + ":" + p.icon;
    return window(s + " " + std::to_string(m));
  }
  Kivo::Widget* MakeRateItWindow() override { return window("RateItWindow"); }
  Kivo::Widget* MakeFBConnectWindow() override { return window("FBConnectWindow"); }
  Kivo::Widget* MakeInviteWindow(const std::vector<Friend>& f) override {
    return window("InviteWindow2 " + std::to_string(f.size()));
  }
  // Logs the ids rather than a count, to show which friends the panel picked.
  Kivo::Widget* MakeHelpFriendsWindow(const std::vector<Friend>& f) override {
    std::string s = "HelpFriendsWindow";
    for (const auto& x : f) s += " " + x.id;
    return window(s);
  }
  Kivo::Widget* MakeCarriageInfo() override { return window("TCarriageInfo"); }
  Kivo::Widget* MakeShowAction(int k, bool c) override {
    return window("ShowAction " + std::to_string(k) + " " + std::to_string(c));
  }
  void LoadAchievements() override { log("LoadAchievements"); }
  void ShowLeaderBoard(const std::string& id) override { log("ShowLeaderBoard " + id); }

  std::vector<Kivo::CheatRequest> requests;
};

}  // namespace cheattest
