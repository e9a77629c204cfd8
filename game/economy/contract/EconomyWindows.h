// The economy's windows and reports as the level reaches them: the coin
// bank, the buy-lives popup, the offer triggers and the own analytics of a
// level's end. The economy installs its own; in tests without it
// fakes answer (the windows close with a code a test sets) and the bases
// keep the triggers and reports in memory. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/economy/contract/BankListener.h"
#include "game/economy/contract/StoreKit.h"
#include "game/foundation/stage/StageListener.h"
#include "game/shell/panels/IPanelListener.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/WidgetQueue.h"

// Game events the offers and the purchase follow-ups listen to.
typedef int TriggerEvent;
enum : int {
  TE_LEVEL_START = 0,
  TE_LEVEL_WON = 1,
  TE_LEVEL_LOST = 2,
  TE_LEVEL_QUIT = 3,
  TE_MAP_ENTERED = 4,
  TE_NOT_ENOUGH_MONEY_SHOP = 5,
  TE_NOT_ENOUGH_MONEY_MOVES = 6,
  TE_NOT_ENOUGH_MONEY_LIVES = 7,
  TE_NOT_ENOUGH_MONEY_POWERUP = 8,
  TE_STORE_PURCHASE = 9,
};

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
  // A spin of the wheel of fortune.
  virtual void WheelSpin() { reports.push_back("wheel spin"); }
  // The map scene came up (sent once a run); a level's board was set up; a
  // real-money purchase brought coins.
  virtual void Login() { reports.push_back("login"); }
  virtual void LevelStart(int level) { reports.push_back("level start " + std::to_string(level)); }
  virtual void Purchase(int amount, const std::string& price, int level, const std::string& iapId,
                        const std::string& offerId) {
    reports.push_back("purchase " + std::to_string(amount) + " " + price + " " + std::to_string(level) + " " +
                      iapId + " " + offerId);
  }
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

class Button;

// A window of the economy's test fakes: on its first frame it pops itself from
// the centre stage with its class's sCloseCode; like every window it is
// deleted once it leaves the stage.
class ClosingWindow : public Widget {
 public:
  void UpdateF(float seconds) override;
  void RemovedFromManager(WidgetManager* manager) override;
  virtual int CloseCode() = 0;
  bool mClosed = false;
};

// The coin bank, queued as "bankWindow". Its window is the economy's; without
// the economy library, the test fake answers: it pops on its
// first frame with sCloseCode. Every operation forwards to a member the
// linked side defines, so either can stand behind the one class.
class Bank : public FlyingWindow,
             public VoruZuvuder::StageListener,
             public ButtonListener,
             public WidgetQueue,
             public IPanelListener,
             public StoreKitListener {
 public:
  // coinRect: where bought coins fly (screen); listener: told when coins
  // change; source: "scene" or "match3".
  Bank(TRect<int> coinRect, IBankListener* listener, bool flag, std::string source);
  ~Bank() override { Release(); }

  void RemovedFromManager(WidgetManager* manager) override { LeaveManager(manager); }
  void UpdateF(float seconds) override { Tick(seconds); }
  void KeyUp(int key) override { Key(key); }
  void MouseDown(int, int, int) override {}
  void MouseUp(int, int, int) override {}
  void DrawEmbeded(Graphics* g) override { Paint(g); }
  void OnFlyEnd(bool arrived) override { FlyEnd(arrived); }
  int GetReward(std::string) { return 0; }
  void PurchaseSuccessfull() override { Result(0); }
  void PurchaseCanceled() override { Result(1); }
  void PurchaseFailed() override { Result(2); }
  void OnPop(KivoString name, int code) override { Popped(name, code); }
  void ButtonDepress(int id) override { Press(id); }

  // The coins a purchase must reach: the bank then closes with 10.
  int mCoinsNeeded = 0;
  IBankListener* mListener = nullptr;
  // The level's power-up bar, told of power-ups a purchase brings; may be
  // null.
  IBankListener* mInventory = nullptr;
  std::string mSource;
  TRect<int> mCoinRect{0, 0, 0, 0};
  // The code the test fake closes with: 0, nothing bought; 10, the coins
  // needed were bought (its listener hears of the purchase first).
  static int sCloseCode;
  // The code it closes with (the test fake tells its listener of coins
  // first when it is 10).
  int CloseCode();
  // The economy window's own state; null for the test fake. A sale file the
  // window read, and one sale bundle or power-up bonus of it.
  struct State;
  struct sAction;
  struct item;
  State* mState = nullptr;
  // What tests of the economy's window read.
  bool PricesMissing() const;
  const std::vector<KivoString>& Labels() const;
  int CoinsToFly() const;
  size_t CoinsFlying() const;
  bool PurchaseRunning() const;
  Button* BuyButton(int index) const;

 private:
  void RefreshLabels();
  void ButtonsEnabled(bool on);
  bool CheckInet();
  void QueueWait();
  void FlyCoins(float seconds);
  void Release();
  void LeaveManager(WidgetManager* manager);
  void Tick(float seconds);
  void Key(int key);
  void Paint(Graphics* g);
  void FlyEnd(bool arrived);
  // 0 success, 1 cancel, 2 failure.
  void Result(int outcome);
  void Popped(const KivoString& name, int code);
  void Press(int id);
  bool mStandInClosed = false;
};

// The buy-lives popup, queued as "BuyLivesPopup". Its window is the
// economy's; without the economy library, the test fake pops
// on its first frame with sCloseCode, and its buy press spends coins for
// lives. Every operation forwards as the bank's do.
class BuyLivesPopup : public FlyingWindow,
                      public VoruZuvuder::StageListener,
                      public ButtonListener,
                      public IPanelListener,
                      public WidgetQueue {
 public:
  // stayOpen: a purchase leaves it open (code 0); source: "scene", "info"
  // or the level's "match3"; closeAfterBuying: otherwise a purchase closes
  // it with 5.
  BuyLivesPopup(bool stayOpen, std::string source, bool closeAfterBuying);
  ~BuyLivesPopup() override { Release(); }

  void UpdateF(float seconds) override { Tick(seconds); }
  void KeyUp(int key) override { Key(key); }
  void MouseDown(int, int, int) override {}
  void MouseUp(int, int, int) override {}
  void DrawEmbeded(Graphics* g) override { Paint(g); }
  void OnPop(KivoString, int) override {}
  // 0 buy, 1 ask friends, 2 close.
  void ButtonDepress(int id) override { Press(id); }
  void OpenBankPanel() override { BankAsked(); }

  int mLevel = 0;
  std::string mSource;
  // The code the test fake closes with: -5 bank, -10 bank for the lives'
  // price, -20 ask friends, 1 or more a life is there.
  static int sCloseCode;
  static constexpr int kLivesPrice = 90;
  struct State;
  State* mState = nullptr;
  // What tests of the economy's popup read.
  bool FullLook() const;
  Button* BuyButton() const;
  int WindowKind() const;

 private:
  void Release();
  void Tick(float seconds);
  void Key(int key);
  void Paint(Graphics* g);
  void Press(int id);
  void BankAsked();
  bool mStayOpen = false;
  bool mCloseAfterBuying = false;
  bool mStandInClosed = false;
};

// The booster shop, queued as "tstore". Its window is the economy's; without
// the economy library, the test fake pops on its first frame
// with sCloseCode. Every operation forwards to a member the linked side
// defines, as the bank's do.
class TStore : public FlyingWindow,
               public ButtonListener,
               public VoruZuvuder::StageListener,
               public IBankListener,
               public IPanelListener,
               public WidgetQueue {
 public:
  // buyUid: the booster bought by itself once the shop has flown in (when
  // above 0); tutorial: the shop's hint shows after the fly-in.
  explicit TStore(int buyUid = -1, bool tutorial = false);
  ~TStore() override { Release(); }

  void AddedToManager(WidgetManager* manager) override { EnterManager(manager); }
  void RemovedFromManager(WidgetManager* manager) override { LeaveManager(manager); }
  void UpdateF(float seconds) override { Tick(seconds); }
  void KeyUp(int key) override { Key(key); }
  void MouseDown(int, int, int) override {}
  void MouseUp(int, int) override { mDragging = false; }
  void MouseDrag(int, int) override { mDragging = true; }
  void DrawEmbeded(Graphics* g) override { Paint(g); }
  void OnFlyEnd(bool arrived) override { FlyEnd(arrived); }
  void ButtonDepress(int id) override { Press(id); }
  void OnPop(KivoString name, int code) override { Popped(name, code); }
  void UpdateCoinsText() override {}
  void OpenBankPanel() override { BankAsked(); }

  int mBuyUid = -1;
  bool mTutorial = false;
  bool mDragging = false;
  // The code the test fake closes with: -10 asks the bank for the booster's
  // price, anything else closes it.
  static int sCloseCode;
  // The economy window's own state; null for the test fake.
  struct State;
  State* mState = nullptr;

 private:
  void Release();
  void EnterManager(WidgetManager* manager);
  void LeaveManager(WidgetManager* manager);
  void Tick(float seconds);
  void Key(int key);
  void Paint(Graphics* g);
  void FlyEnd(bool arrived);
  void Press(int id);
  void Popped(const KivoString& name, int code);
  void BankAsked();
  bool mStandInClosed = false;
};

// The wheel of fortune is WheelWindows.h.

// The limited-time offer's countdown under the HUD's offer button: rect is
// where the days text goes. The economy's countdown when the library is
// linked; the test fake draws nothing.
class ShowOfferTime {
 public:
  explicit ShowOfferTime(TRect<int> rect);
  virtual ~ShowOfferTime();
  void SetEnabled(bool on) { mEnabled = on; }
  bool IsEnabled() const { return mEnabled; }
  virtual void Update(float dt);
  virtual void UpdateTime(unsigned long seconds);
  virtual void Draw(Graphics* g);
  TRect<int> mRect;
  bool mEnabled = false;
  // The economy's countdown state; null for the test fake.
  struct State;
  State* mState = nullptr;
};

}  // namespace Kivo
