// The level interface as the board's intake reaches it: the timer mode and
// the goal panels with their items. The level interface's own screen builds
// on this; until then its panels show nothing.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

class TBackPanel;
class TMatch3ResourcesPanel;
class TBotPanel;
class TSkullPanel;
class TSprite;
class TMatch3DropPanel;
class TMatch3DiamondPanel;
class TIcePanel;

namespace Kivo {

class TMatch3Interface {
 public:
  TMatch3Interface();
  virtual ~TMatch3Interface();
  TMatch3Interface(const TMatch3Interface&) = delete;
  TMatch3Interface& operator=(const TMatch3Interface&) = delete;
  virtual void SetGameTimerMode(bool on);
  // A goal panel of a kind (the goal's condition value) holding up to max items.
  virtual void AddPanel(int kind, int max, bool flag);
  virtual void AddResource(const std::string& type, int num,
                           Kivo::SharedItemRef<Kivo::KivoImage> icon, int amount);
  virtual void AddDropItem(int type, int num, const std::string& icon, int startNum, int moves,
                           bool wait, int startMoves, int maxNum);
  virtual void AddBot(const std::string& name, int target, const std::string& icon);
  // The goal panels the destruction pass counts into; null while the level
  // shows none.
  virtual TBackPanel* GetBackPanel() { return nullptr; }
  virtual TMatch3ResourcesPanel* GetResourcesPanel() { return nullptr; }
  virtual TBotPanel* GetBotPanel() { return nullptr; }
  virtual TSkullPanel* GetSkullPanel() { return nullptr; }
  // The HUD takes a board touch first; the back key opens its pause menu.
  virtual void MouseDown(int, int, int) {}
  virtual void MouseUp(int, int) {}
  virtual void KeyUp(int) {}
  // The level is paused; the exit confirmation is up.
  bool mPaused = false;
  bool mExitConfirmShown = false;

  // The drops', the diamonds' and the ice's panels, once their goal's panel
  // is added; null before.
  TMatch3DropPanel* GetDropPanel() const { return mDropPanel.get(); }
  TMatch3DiamondPanel* GetDiamondPanel() const { return mDiamondPanel.get(); }
  TIcePanel* GetIcePanel() const { return mIcePanel.get(); }

  // A new container whose children show the coin icon where the level's
  // layout puts it; the board renders them under itself. Empty until the
  // interface shows a coin icon.
  virtual std::shared_ptr<TSprite> GetSprite();

 private:
  std::unique_ptr<TMatch3DropPanel> mDropPanel;
  std::unique_ptr<TMatch3DiamondPanel> mDiamondPanel;
  std::unique_ptr<TIcePanel> mIcePanel;
};

}  // namespace Kivo
