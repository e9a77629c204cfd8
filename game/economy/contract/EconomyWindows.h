// The economy's windows and reports as the level reaches them: the coin
// bank, the buy-lives popup, the offer triggers and the own analytics of a
// level's end. The economy installs its own; until then the shell's
// stand-ins answer (the windows close with a code a test sets, the triggers
// and reports are kept in memory). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/economy/contract/BankListener.h"

// Game events the offers listen to: 2 a level was lost, 6 too few coins
// for extra moves, 8 too few coins for a power-up.
typedef int TriggerEvent;

class TriggerSystem {
 public:
  virtual ~TriggerSystem() = default;
  static TriggerSystem* GetInstance();
  static void SetInstance(TriggerSystem* triggers);
  virtual void Event(TriggerEvent event) { events.push_back(event); }
  std::vector<TriggerEvent> events;
};

class StatsInterface {
 public:
  virtual ~StatsInterface() = default;
  static StatsInterface* GetInstance();
  static void SetInstance(StatsInterface* stats);
  static void SetPlayersGamesInfo(int result) { GetInstance()->PlayersGamesInfo(result); }
  static std::string GetLastGameStatus(int which) { return GetInstance()->LastGameStatus(which); }
  static void LevelWinLoseAndExit(int level, std::string result, std::string a, std::string b) {
    GetInstance()->LevelEnd(level, result, a, b);
  }
  virtual void PlayersGamesInfo(int result) { reports.push_back("games " + std::to_string(result)); }
  virtual std::string LastGameStatus(int) { return std::string(); }
  virtual void LevelEnd(int level, const std::string& result, const std::string&,
                        const std::string&) {
    reports.push_back("level " + std::to_string(level) + " " + result);
  }
  // The Facebook account arrived; the Facebook friends who play came.
  virtual void Profile() { reports.push_back("profile"); }
  virtual void Friends(int count) { reports.push_back("friends " + std::to_string(count)); }
  // The reporter's life: set up at start, its queue sent, saved when focus
  // goes, saved and ended at shut-down.
  virtual void Initialization(bool /*developer*/) {}
  virtual void Sync() {}
  virtual void OnFocusLost() {}
  virtual void End() {}
  std::vector<std::string> reports;
};

// The own analytics of the social library once it is linked, else null.
StatsInterface* OwnStatsInterface();

namespace Kivo {

// A window of the stand-in economy: on its first frame it pops itself from
// the centre stage with its class's sCloseCode; like every window it is
// deleted once it leaves the stage.
class ClosingWindow : public Widget {
 public:
  void UpdateF(float seconds) override;
  void RemovedFromManager(WidgetManager* manager) override;
  virtual int CloseCode() = 0;
  bool mClosed = false;
};

class Bank : public ClosingWindow {
 public:
  Bank(TRect<int> coinRect, IBankListener* listener, bool, std::string source);
  // The coins a purchase must reach: the bank then closes with 10.
  int mCoinsNeeded = 0;
  IBankListener* mListener = nullptr;
  // The level's power-up bar, told of power-ups a purchase brings; may be
  // null.
  IBankListener* mInventory = nullptr;
  std::string mSource;
  // The code the next bank closes with: 0, nothing bought; 10, the coins
  // needed were bought (its listener hears of the purchase first).
  static int sCloseCode;
  int CloseCode() override;
};

class BuyLivesPopup : public ClosingWindow {
 public:
  BuyLivesPopup(bool, std::string source, bool);
  // Buys a full set of lives for coins, or closes with -10 when short.
  void ButtonDepress(int id);
  int mLevel = 0;
  std::string mSource;
  // The code the next popup closes with: -5 bank, -10 bank for the lives'
  // price, -20 ask friends, 1 or more a life is there.
  static int sCloseCode;
  static constexpr int kLivesPrice = 90;
  int CloseCode() override { return sCloseCode; }
};

// The booster shop: tab (when above 0) is the page it opens on.
class TStore : public ClosingWindow {
 public:
  TStore(int tab, bool flag);
  int mTab = -1;
  bool mFlag = false;
  // The code the next shop closes with: -10 asks the bank for the booster's
  // price, anything else closes it.
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

// The wheel of fortune; free for a free spin, flyTarget where won coins fly.
class TWheelOfFortune : public ClosingWindow {
 public:
  TWheelOfFortune(bool free, TRect<int> flyTarget, bool flag);
  bool mFree = false;
  TRect<int> mFlyTarget;
  bool mFlag = false;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

// The limited-time offer's countdown under the HUD's offer button.
class ShowOfferTime {
 public:
  explicit ShowOfferTime(TRect<int> rect) : mRect(rect) {}
  virtual ~ShowOfferTime() = default;
  void SetEnabled(bool on) { mEnabled = on; }
  bool IsEnabled() const { return mEnabled; }
  virtual void Update(float dt);
  virtual void Draw(Graphics* g);
  TRect<int> mRect;
  bool mEnabled = false;
};

}  // namespace Kivo
