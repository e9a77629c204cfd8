// The daily reward window: the three days of the cycle with the current one
// open. Collect lets the glow fade in and the coins fly (days 1 and 2) or
// the wheel rise (day 3), then the window flies out. A coin day is settled
// in the profile in one save when its coins land. The wheel's day closes
// with -55 so that the map opens the free wheel, and the record moves on
// in that spin's save. A window that goes without its credit (to the bank
// through the coin panel's add-coins button before Collect, or a killed
// process) leaves the day to come back. The developer panel's preview shows
// day 1 and changes nothing.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/panels/IPanelListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;
class TSpriteFx;

namespace GamePlay {
class PlayerProfile;
}

namespace Kivo {

class Button;
class TGoldPanel;

class DailyReward : public FlyingWindow, public ButtonListener, public IPanelListener {
 public:
  enum { kCollect = 0 };
  enum Phase { kOpening = 0, kWaiting = 1, kGlow = 2, kFlight = 3, kClosing = 4 };

  explicit DailyReward(bool preview);
  ~DailyReward() override;

  void ButtonDepress(int id) override;
  virtual void CreateFly();
  void OpenBankPanel() override;
  void UpdateF(float dt) override;
  void DrawEmbeded(Graphics* g) override;
  void KeyUp(int key) override;
  void OnFlyEnd(bool arrived) override;
  void AddedToManager(WidgetManager* manager) override;
  void MouseDown(int, int, int) override {}
  void MouseUp(int, int, int) override {}
  using Widget::MouseUp;
  // The coin panel's add-coins button: before Collect the window closes
  // with -50 for the bank and leaves the cycle as it is.
  bool IsForBank() const { return mForBank; }

  // The profile the window settles (null: the game's).
  static GamePlay::PlayerProfile* sProfile;

  int GetDay() const { return mDay; }
  int GetPhase() const { return mPhase; }
  bool IsLocked() const { return mLocked; }
  bool IsSettled() const { return mSettled; }
  size_t GetFlyCount() const { return mFlies.size(); }
  Button* GetCollectButton() const { return mCollect; }
  TGoldPanel* GetGoldPanel() const { return mGoldPanel; }
  const KivoString& GetLockedMessage() const { return mMessage; }
  const TRect<int>& GetDescriptionRect() const { return mDescriptionRect; }
  const std::shared_ptr<::TSprite>& GetWheelPicture() const { return mWheel; }

 private:
  int Number(const std::string& key) const;
  GamePlay::PlayerProfile* Profile() const;
  void CreateTexture();
  void Settle();
  void Analytics();
  bool BankAllowed() const;
  void GatePanel();

  int mDay = 1;
  bool mPreview = false;
  int mPhase = kOpening;
  float mTimer = 30;
  std::map<std::string, int> mLayout;
  std::list<int> mRewards;
  int mWheelGate = 0;
  KivoString mTitle, mDescription, mMessage;
  TRect<int> mTitleRect, mDescriptionRect, mMessageRect, mAmountRect;
  float mTitleScale = 1, mMessageScale = 1;
  bool mLocked = false;
  std::shared_ptr<::TSprite> mRoot, mField, mWheel, mGlow, mWheelGlow, mDragon;
  SharedItemRef<KivoImage> mBackground, mCoin;
  KivoVector2 mFlyStart{0, 0};
  TRect<int> mDayRects[3];
  KivoString mDayTexts[3];
  std::vector<std::unique_ptr<TSpriteFx>> mFlies;
  Button* mCollect = nullptr;
  TGoldPanel* mGoldPanel = nullptr;
  bool mWheelFlight = false;
  float mWheelGlowClock = 0;
  // The coin day's credit and the cycle's step are in the profile.
  bool mSettled = false;
  // Closing for the bank: the same day comes back afterwards.
  bool mForBank = false;
};

}  // namespace Kivo
