// The map screen's head-up display: the coins and lives panels with the
// life timer, the options fold-out (sound, music, exit and, in cheat mode,
// the developer panel and the server-time switch), and the bank, store,
// limited-offer, messages, carriages, wheel and back-to-player buttons with
// the windows they open. It is a widget kept out of the widget tree: the
// map scene owns it and calls its update, draw and touch operations itself,
// and it draws its own buttons. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/economy/contract/BankListener.h"
#include "game/economy/contract/StoreKit.h"
#include "game/foundation/stage/StageListener.h"

class TMyText;

namespace Kivo {

class Bubble;
class Button;
class Graphics;
class Scene;
class ShowOfferTime;
class ZX5Button;

class UpperInterface : public Widget,
                       public ButtonListener,
                       public IBankListener,
                       public StoreKitListener {
 public:
  enum ButtonId {
    kOptions = 0,
    kSound = 1,
    kMusic = 2,
    kBank = 3,
    kExit = 4,
    kCarriages = 5,
    kCheats = 6,
    kMessages = 7,
    kBackToPlayer = 9,
    kStore = 10,
    kWheel = 11,
    kOffer = 12,
    kServerTime = 14,
  };
  // An in-app purchase waits this long for its product details.
  static constexpr float kPurchaseWait = 14.0f;

  explicit UpperInterface(Scene* scene);
  ~UpperInterface() override;
  UpperInterface(const UpperInterface&) = delete;
  UpperInterface& operator=(const UpperInterface&) = delete;

  // Widget: the per-frame work.
  void UpdateF(float dt) override;

  // Added after the widget's own.
  void ButtonDepress(int id) override;
  void PurchaseSuccessfull() override {}
  void PurchaseCanceled() override {}
  void PurchaseFailed() override {}
  // The bank's answer: the counter shows the coins and pulses.
  void UpdateCoinsText() override { UpdateCoinsText(true); }

  // True when the HUD takes the touch.
  bool OnMouseDown(int x, int y);
  void OnMouseUp(int x, int y);
  // True when a HUD button holds the touch, so the map does not move.
  bool OnMouseDrag(int x, int y);
  void UpdateFrac(float x);
  void DrawEmbeded(Graphics* g);

  // The counter shows the profile's coins; pulse also bumps it.
  void UpdateCoinsText(bool pulse);
  // Kept for the scene; the HUD does not read it.
  void SetCoinUpdate(bool on) { mCoinUpdate = on; }
  bool GetCoinUpdate() const { return mCoinUpdate; }
  void OpenBank(bool flag);
  void OpenStore(bool flag, int tab, bool force);
  void ShowStoreButton(bool show);
  void ShowMessagesButton(bool show, int count);
  void ShowWheelOfFortuneButton(bool show, bool appear);
  void SetupWheelFortuneButton();
  void ShowCarriageBtn(bool show);
  void SetCarrBtnVisible(bool show);
  // True when exactly one building is built: the button hides until the
  // scene's hint reveals it.
  bool CheckCarriageBtn();
  // The coins' rectangle: where coins won elsewhere fly to.
  TRect<int> GetCrystRect() const { return mCoinsRect; }
  // The coins panel's picture rectangle, or all zeros without the picture.
  TRect<int> GetCoinsPanelRect() const;
  void ReleaseButtons();
  // An in-app message of the analytics service.
  void InitSwrveAction(const std::string& text);

  // The window marks: set when the HUD opens the window, cleared by the
  // scene when it closes.
  bool mWheelOpen = false, mStoreOpen = false, mAwardOpen = false, mOfferOpen = false,
       mMessagesOpen = false, mBuyLivesOpen = false, mBankOpen = false;
  bool AnyWindowOpen() const {
    return mWheelOpen || mStoreOpen || mAwardOpen || mOfferOpen || mMessagesOpen ||
           mBuyLivesOpen || mBankOpen;
  }
  // Set while the messages window is up: no speech bubble then.
  bool mMessagesWindowUp = false;

  // What the HUD's windows close to: it clears what their opening left set
  // (the window's mark, the scene's busy flag and its queue's showing
  // flag), lets the map animate again, and hands the close on to the
  // scene's own window results.
  class WindowResults : public VoruZuvuder::StageListener {
   public:
    explicit WindowResults(UpperInterface* hud) : mHud(hud) {}
    void OnPop(KivoString name, int code) override;

   private:
    UpperInterface* mHud;
  };
  VoruZuvuder::StageListener* GetWindowListener() { return &mWindowResults; }
  // Clears the mark of the HUD's window of that name.
  void WindowClosed(const KivoString& name);

  // The carriage collection window, made by its owner; until one is set
  // the carriages button opens nothing (logged).
  static void SetAwardWindowMaker(std::function<Widget*()> maker);
  // The castle prize coins the castle-bot tracker holds back from the
  // counter until the castle window shows them; none until one is set.
  static void SetHeldBackCoins(std::function<int()> source);

  // What tests and the scene read.
  Button* GetButton(int id) const;
  ZX5Button* GetStandAlone(int id) const;
  bool IsFoldOutShown() const { return mFoldOut; }
  bool IsStoreButtonShown() const { return mStoreShown; }
  bool IsMessagesButtonShown() const { return mMessagesShown; }
  bool IsCarriageButtonShown() const { return mCarriageShown; }
  bool IsWheelButtonShown() const { return mWheelShown; }
  bool IsOfferButtonShown() const { return mOfferShown; }
  int GetShownCoins() const { return mShownCoins; }
  float GetCoinScale() const;
  float GetGlowAngle() const { return mGlowAngle; }
  TRect<int> GetLivesRect() const { return mLivesRect; }
  TRect<int> GetLivesTextRect() const { return mLivesTextRect; }
  const std::map<std::string, int>& GetLayout() const { return mLayout; }
  Bubble* GetBubble() const { return mBubble; }
  bool IsPurchasePending() const { return mPendingPurchase; }
  const std::string& GetPendingBundle() const { return mPendingBundle; }
  const std::string& GetPendingCost() const { return mPendingCost; }
  // The life timer's text for t seconds ("1:05"); empty for t <= 0.
  static std::string TimerText(int seconds);
  // The messages badge's text scale for a count.
  static float BadgeScale(int count) { return count < 100 ? 0.6f : 0.4f; }
  bool IsWalkingOff() const { return mPigeonLeaveRequest || mPigeonLeaving; }

 private:
  int Layout(const std::string& key) const;
  bool Idle(bool bank, bool wheel, bool store, bool award, bool offer, bool messages,
            bool buyLives) const;
  bool IdleAll() const { return Idle(true, true, true, true, true, true, true); }
  void BuildElements();
  void PlaceOptions();
  void SetFoldOut(bool shown);
  void UpdateBubble();
  void UpdatePigeon();
  void UpdatePendingPurchase(float dt);
  void UpdateSaleLabels();
  void RemoveBubble();
  bool CheatMode() const;
  std::vector<ZX5Button*> StandAlone() const;
  // The HUD's own widget buttons in the order a touch tries them.
  std::vector<Button*> TouchOrder() const;
  static bool HitButton(Button& b, int x, int y);
  static void DrawButton(Graphics* g, Button& b);
  void SaleLabel(Button& b, const std::string& labelName, const char* image, int anchorX,
                 int* id, bool active);
  bool StartPurchase(const std::string& bundle, bool powerUps, const Json::Value& message);

  Scene* mScene;
  std::map<std::string, int> mLayout;
  StoreKit* mStore;
  std::shared_ptr<TMyText> mCoinText;
  int mShownCoins = 0;
  bool mCoinPulse = false;
  float mCoinPhase = 0;
  float mGlowAngle = 0;
  static constexpr float kGlowStep = 0.4f;
  TRect<int> mCoinsRect, mLivesRect, mLivesTextRect;
  SharedItemRef<KivoImage> mCoinsPanel, mLivesPanel, mTimerImage, mWheelGlow;
  int mCoinsX = 0, mCoinsY = 0, mLivesX = 0, mLivesY = 0, mTimerX = 0, mTimerY = 0;
  TRect<int> mTimerTextRect;
  Bubble* mBubble = nullptr;
  unsigned mLastBubbleTime = 0;
  bool mPigeonLeaveRequest = false, mPigeonLeaving = false;
  bool mCarriageShown = false, mStoreShown = false, mMessagesShown = false,
       mWheelShown = false, mOfferShown = false;
  bool mPendingPurchase = false;
  float mPendingTime = 0;
  bool mDetailsAsked = false;
  std::string mPendingBundle, mPendingCost;
  int mBankLabelId = -1, mStoreTicketId = -1;  // -1: no label
  std::vector<int> mBadgeIds;
  bool mFoldOut = false;
  bool mCoinUpdate = false;
  std::unique_ptr<ZX5Button> mOptions, mSound, mMusic, mExit, mCheats, mServerSwitch,
      mBackToPlayer;
  std::unique_ptr<Button> mBank, mStoreButton, mOfferButton, mMessages, mCarriages, mWheel;
  std::unique_ptr<ShowOfferTime> mOfferTime;
  WindowResults mWindowResults{this};
};

}  // namespace Kivo
