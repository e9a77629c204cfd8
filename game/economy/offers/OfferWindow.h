// The popup that sells one offer: the pack, the discount, the price and, for
// a timed offer, the time left; a buy and a close button and the coin panel.
// A coin offer is paid at once from the coins; a real-money offer goes
// through the store purchase flow. A purchase ends in the reward animation
// (coins flying to the map HUD's counter, the gift box popping). Return code
// -10 asks the opener for the bank. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/economy/contract/StoreKit.h"
#include "game/economy/offers/Offer.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/IPanelListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;
class TTextSprite;
class TSpriteFx;
class WindowBuilder;

namespace Kivo {

class Button;
class KivoFont;
class TGoldPanel;

class OfferWindow : public FlyingWindow,
                    public ButtonListener,
                    public IPanelListener,
                    public StoreKitListener {
 public:
  enum { kClose = 0, kBuy = 1 };
  // Store details that have not come after this long end the attempt.
  static constexpr float kDetailsWait = 14.0f;

  explicit OfferWindow(Offer* offer);
  ~OfferWindow() override;

  void UpdateF(float dt) override;
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int clicks) override;
  void MouseUp(int x, int y, int clicks) override;
  void DrawEmbeded(Graphics* g) override;
  void OnFlyEnd(bool arrived) override;
  void ButtonDepress(int id) override;
  void OpenBankPanel() override;
  void PurchaseSuccessfull() override;
  void PurchaseCanceled() override;
  void PurchaseFailed() override;

  // The countdown's text for that many seconds left.
  void UpdateTime(unsigned seconds);

  // What tests read.
  const Offer& GetOffer() const { return mOffer; }
  bool IsStandard() const { return mStandard; }
  bool WaitingForDetails() const { return mWaitingDetails; }
  bool PurchaseRunning() const { return mPurchaseRunning; }
  bool Animating() const { return mAnimating; }
  size_t CoinsFlying() const { return mCoinFlies.size(); }
  const KivoString& TimeText() const { return mTimeText; }
  Button* BuyButton() const { return mBuy; }
  Button* CloseButton() const { return mClose; }
  TGoldPanel* GoldPanel() const { return mGoldPanel; }
  const std::shared_ptr<TSprite>& Root() const { return mRoot; }
  const std::vector<KivoString>& ItemLines() const { return mItemLines; }
  const KivoString& PriceText() const { return mPriceText; }
  // The text of an item line (empty for a type the window does not know).
  static KivoString ItemLine(const Offer::Item& item);

 private:
  void InitStandard();
  void InitOffer();
  void InitCustom();
  void StartAnimation();
  void Animate(float dt);
  void SendEvent(const std::string& name);
  void ButtonsEnabled(bool on);
  void GiveUpWaiting();
  void CreditCoinOffer();
  int Number(const std::string& key) const { return Settings::Number(mLayout, key); }
  std::shared_ptr<TTextSprite> MakeText(const KivoString& text, KivoFont* font, KivoColor colour);

  StoreKit* mStore = nullptr;
  TGoldPanel* mGoldPanel = nullptr;
  Button* mBuy = nullptr;
  Button* mClose = nullptr;
  Settings::Numbers mLayout;
  std::shared_ptr<TSprite> mRoot, mBackground, mListTop, mListMiddle, mListBottom, mBox;
  Offer mOffer;
  bool mStandard = true;
  long long mPurchaseStart = 0;
  bool mWaitingDetails = false;
  bool mPurchaseRunning = false;
  bool mHandling = false;
  bool mHasCoins = false;
  bool mAnimating = false;
  bool mCoinsFlying = false;
  bool mBoxAnimating = false;
  // The purchase this window saved in the profile, until the store is asked.
  bool mSavedPurchase = false;

  KivoString mTimePrefix, mDaysText, mTimeText;
  std::shared_ptr<TTextSprite> mTimeSprite;
  KivoColor mTimeColour;
  KivoFont* mTimeFont = nullptr;
  int mTimeX = 0, mTimeY = 0, mTimeW = 0, mTimeH = 0, mTimeLayer = 2;

  std::shared_ptr<TSprite> mBoxCopy;
  float mTs = 0, mTf = 0, mTfin = 0, mBs = 1;
  float mStartY = 0, mEndY = 0;
  int mBy = 0;
  float mElapsed = 0;

  std::vector<std::unique_ptr<TSpriteFx>> mCoinFlies;
  float mCoinsX = 0, mCoinsY = 0;
  int mCoinCount = 0;

  bool mCoinFlight = false, mBoxAnimation = false, mCountdown = false;

  std::unique_ptr<WindowBuilder> mBuilder;
  std::vector<KivoString> mItemLines;
  KivoString mPriceText;
};

}  // namespace Kivo
