// The wheel of fortune window: the wheel with its prizes, the flapper, the
// Spin, Stop, Collect and Close buttons, the prize shown over the dimmed
// wheel and the coins flying to the coin target. The rules (prize, motion,
// credit) are WheelOfFortuneLogic's: the prize is in the saved profile
// before the wheel moves, so collecting only shows it. The map queues it as
// "WheelOfFortune"; it closes with -50 (a spin the coins did not reach),
// -100 (the coin panel's add-coins button) or 0.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/economy/wheel/WheelOfFortuneLogic.h"
#include "game/shell/panels/IPanelListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;
class TBatchSprite;
class TAtlasTexture;
class TSpriteFx;

namespace Kivo {

class Button;
class TGoldPanel;

class TWheelOfFortune : public FlyingWindow,
                        public ButtonListener,
                        public IPanelListener,
                        public WheelOfFortuneLogic {
 public:
  enum { kClose = 0, kSpin = 1, kStop = 2, kCollect = 3 };

  TWheelOfFortune(bool free, TRect<int> coinTarget, bool startAtOnce);
  ~TWheelOfFortune() override;

  void UpdateF(float dt) override;
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y, int count) override;
  using Widget::MouseUp;
  void MouseDrag(int x, int y) override;
  void DrawEmbeded(Graphics* g) override;
  void OnFlyEnd(bool arrived) override;
  void ButtonDepress(int id) override;
  void OpenBankPanel() override;

  // The profile the window charges and credits (null: the game's).
  static GamePlay::PlayerProfile* sProfile;

  bool IsBusy() const { return mBusy; }
  bool IsSpinLocked() const { return mSpinLock; }
  bool IsClosing() const { return mClosing; }
  bool IsShowingPrize() const { return mShowingPrize; }
  bool IsCollected() const { return mCollected; }
  bool IsUndimming() const { return mUndimming; }
  float GetGlowAngle() const { return mGlowAngle; }
  size_t GetFlyCount() const { return mFlies.size(); }
  Button* GetButton(int id) const;
  TGoldPanel* GetGoldPanel() const { return mGoldPanel; }
  const std::shared_ptr<TBatchSprite>& GetPrizeSprite() const { return mPrize; }
  const std::shared_ptr<TBatchSprite>& GetWheelSprite() const { return mWheelSprite; }

 protected:
  void RefreshCoinPanel() override;
  void RefreshHudCoins() override;

 private:
  int Number(const std::string& key) const;
  void createTexture();
  void CreateImages();
  void AddButton();
  void LabelSpinButton(float fit);
  void SpinNow();
  void SetWinSprites(int sector);
  void UpdateDisplay(float dt);
  void UpdateCollect(float dt);
  void UpdateUndim(float dt, float ms);
  void Collect();
  void ResetWheel();
  void TintWheel(float level);
  void GatePanel();

  bool mStartAtOnce = false;
  TRect<int> mCoinTarget;
  std::map<std::string, int> mLayout;
  int mItemSize = 0, mItemDistance = 0;
  KivoString mTitle;
  TRect<int> mTitleRect;
  float mTitleScale = 1;
  TGoldPanel* mGoldPanel = nullptr;
  Button* mButtons[4] = {nullptr, nullptr, nullptr, nullptr};
  std::shared_ptr<::TSprite> mRoot;
  std::shared_ptr<TBatchSprite> mWheelSprite, mArrowSprite, mDragon, mWinField, mGlow, mLight, mPrize;
  std::shared_ptr<TAtlasTexture> mAtlas;
  SharedItemRef<KivoImage> mBackground, mCoin;
  TDrawSpec mWinFieldStart;
  std::vector<std::unique_ptr<TSpriteFx>> mFlies;
  int mFliesToLaunch = 0;
  bool mBusy = false, mSpinLock = false, mClosing = false, mShowingPrize = false;
  bool mCollected = false, mUndimming = false;
  float mDisplayClock = 0, mCollectClock = 0, mGlowAngle = 0, mPrizeScale = 0;
  int mShownSector = 0;
  float mRootX = 0, mRootY = 0;
};

}  // namespace Kivo
