// The heads-up display of a running level: the coins with the bank "+",
// the options button with its pause menu (sound, music, exit), the pause
// overlay, and the goal panels in up to four goal slots. The board owns it,
// ticks it, hands it touches, draws it early (Draw) and late (DrawFade),
// and fades it in.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/economy/contract/BankListener.h"
#include "game/match3/board/Match3Types.h"

class TBackPanel;
class TMatch3ResourcesPanel;
class TBotPanel;
class TSkullPanel;
class TSprite;
class TMyText;
class TMatch3DropPanel;
class TMatch3DiamondPanel;
class TIcePanel;
class TMatch3Puzzle;

namespace Kivo {

class ZX5Button;
class Graphics;

class TMatch3Interface : public Widget, public ButtonListener, public IBankListener {
 public:
  enum { kOptions = 0, kMusic = 1, kSound = 2, kExit = 3, kBank = 4, kCheat = 5 };
  static constexpr int kBackKey = 98;

  // The board whose goals list, exit, bank and pre-win the HUD reaches;
  // null while the HUD stands alone.
  explicit TMatch3Interface(TMatch3Puzzle* board = nullptr);
  ~TMatch3Interface() override;
  TMatch3Interface(const TMatch3Interface&) = delete;
  TMatch3Interface& operator=(const TMatch3Interface&) = delete;

  void UpdateF(float dt) override;
  virtual void UpdateFrac(float f);
  void Draw(Graphics* g) override;
  void DrawFade(Graphics* g);
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  void ButtonDepress(int id) override;
  void UpdateCoinsText() override;

  // show: draw and present the paused screen at once.
  void SetPause(bool show);
  void Refresh(bool force);
  void SetAlpha(float a);
  virtual void SetGameTimerMode(bool on) { mGameTimerMode = on; }
  // Goal set-up by the board's level loading, in its order.
  virtual void AddPanel(int kind, int count, bool flag);
  virtual void AddDropItem(int kind, int target, SharedItemRef<KivoImage> image, int startNum,
                           int moves, bool wait, int startMoves, int maxNum);
  virtual void AddResource(KivoString name, int count, SharedItemRef<KivoImage> image, int extra);
  virtual void AddBot(std::string name, int count, SharedItemRef<KivoImage> image);
  KivoVector2 FlyDest() const;
  TRect<int> GetCrystalTextRect() const { return mCrystalRect; }
  std::shared_ptr<TSprite> GetSprite();

  // The goal panels the board counts into; null while the level has none.
  TBackPanel* GetBackPanel() const { return mBackPanel.get(); }
  TMatch3ResourcesPanel* GetResourcesPanel() const { return mResourcesPanel.get(); }
  TBotPanel* GetBotPanel() const { return mBotPanel.get(); }
  TSkullPanel* GetSkullPanel() const { return mSkullPanel.get(); }
  TMatch3DropPanel* GetDropPanel() const { return mDropPanel.get(); }
  TMatch3DiamondPanel* GetDiamondPanel() const { return mDiamondPanel.get(); }
  TIcePanel* GetIcePanel() const { return mIcePanel.get(); }

  KivoVector2 GetSlot(int i) const { return mSlots[i]; }
  int GetNextSlot() const { return mNextSlot; }
  int GetShownCoins() const { return mShownCoins; }
  float GetCoinScale() const;
  int GetOverlayAlpha() const { return mOverlayAlpha; }
  float GetOverlayOffset() const { return mOverlayOffset; }
  bool IsGameTimerMode() const { return mGameTimerMode; }
  ZX5Button* GetButton(int id) const;
  void SetBoard(TMatch3Puzzle* board) { mBoard = board; }

  // The level is paused. The input-closed flag: the exit was pressed and
  // the HUD takes no touches until the confirmation is declined.
  bool mPaused = false;
  bool mExitConfirmShown = false;
  bool mPauseMenu = false;

 protected:
  KivoVector2 mSlots[4];
  int mNextSlot = 0;

 private:
  int Layout(const std::string& key) const;
  void PlaceButtons();
  void DrawPausedFrame();

  TMatch3Puzzle* mBoard = nullptr;
  std::map<std::string, int> mLayout;
  std::unique_ptr<ZX5Button> mOptions, mSound, mMusic, mBank, mExit, mCheat;
  int mOverlayAlpha = 255;
  float mOverlayOffset = 0;
  bool mGameTimerMode = false;
  SharedItemRef<KivoImage> mCrystalIcon, mTargetFrame;
  int mCrystalX = 0, mCrystalY = 0;
  TRect<int> mCrystalRect;
  TRect<int> mBankRect;
  KivoString mCoinText;
  std::shared_ptr<TMyText> mCoinSprite;
  int mShownCoins = 0;
  float mCoinTimer = 0;
  bool mCoinBump = false;
  float mCoinBumpTime = 0;
  int mAlpha = 255;
  std::unique_ptr<TSkullPanel> mSkullPanel;
  std::unique_ptr<TBackPanel> mBackPanel;
  std::unique_ptr<TMatch3DiamondPanel> mDiamondPanel;
  std::unique_ptr<TMatch3DropPanel> mDropPanel;
  std::unique_ptr<TMatch3ResourcesPanel> mResourcesPanel;
  std::unique_ptr<TBotPanel> mBotPanel;
  std::unique_ptr<TIcePanel> mIcePanel;
  int mSkullX = 0, mSkullY = 0;
};

}  // namespace Kivo
