// The Facebook offer to a player who is not logged in: a title, a connect
// button with three bots bouncing on it, a dragon and the Facebook icon
// between turning rays. Connect closes it with 10 (the opener then starts
// the login); close and the back key close it with its code left alone.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;

namespace Kivo {

class Button;

class FBConnectWindow : public FlyingWindow, public ButtonListener {
 public:
  enum { kConnect = 0, kClose = 1 };
  static constexpr int kLoginCode = 10;

  FBConnectWindow();
  ~FBConnectWindow() override;

  void AddedToManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void KeyUp(int key) override;
  void DrawEmbeded(Graphics* g) override;
  void CreateTexture();
  void ButtonDepress(int id) override;

  // What tests read.
  bool IsClosing() const { return mClosing; }
  Button* ConnectButton() const { return mConnect; }
  Button* CloseButton() const { return mClose; }
  const SharedItemRef<KivoImage>& Background() const { return mBackground; }
  TSprite* Bot(int i) const { return i == 0 ? mBot1.get() : i == 1 ? mBot2.get() : mBot3.get(); }
  TSprite* Rays() const { return mRays.get(); }
  TSprite* Decoration() const { return mDecoration.get(); }
  int BotStage() const { return mBotStage; }
  int WindowX() const { return mX; }
  int WindowY() const { return mY; }

 private:
  void BotsJump(float dt);

  int mX = 0, mY = 0;
  bool mClosing = false;
  float mTitleScale = 1;
  Button* mClose = nullptr;
  Button* mConnect = nullptr;
  TRect<int> mTitleRect{0, 0, 0, 0};
  KivoString mTitle;
  std::map<std::string, int> mLayout;
  SharedItemRef<KivoImage> mBackground;
  SharedItemRef<KivoImage> mDragon;
  float mDragonX = 0, mDragonY = 0;
  std::shared_ptr<TSprite> mRays, mIcon, mDecoration, mRoot, mBot1, mBot2, mBot3;
  float mClock1 = 0, mClock2 = 0, mClock3 = 0;
  int32_t mBotStage = 0;
  bool mShown = false;
};

}  // namespace Kivo
