// The window a freed castle shows once its last good bot is home: the built
// castle on a field with turning glow rays, its prizes on a shelf, a coin
// panel, fireworks, a collect button and a share box (ticked at first).
// The prizes are in the profile already; collecting fades them, brings the
// coin displays up to date and closes the window, sharing the castle first
// (after a login when needed) while the box is ticked. The map queues it as
// "CastleOpenWindow".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/map/contract/CastlePrize.h"
#include "game/shell/panels/IPanelListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;
class TMyPyro;
class TTextSprite;

namespace Kivo {

class Button;
class TGoldPanel;

// What the window asks of the game around it; each member may be replaced
// (tests record them). The defaults say which owner answers.
struct CastleOpenServices {
  std::function<bool()> loginStatus;
  // Runs the login in the wait window ("WaitForLogin", the map frame
  // listening); the window kit calls ApplyLoginAnswer when it answered.
  std::function<void()> startLogin;
  std::function<void(const std::string& shareName)> share;
  std::function<void(int castleId)> sendNews;
  // The map HUD shows the player's coins again.
  std::function<void()> refreshHudCoins;
};
CastleOpenServices& GetCastleOpenServices();

class TCastleOpenWindow : public FlyingWindow, public ButtonListener, public IPanelListener {
 public:
  enum { kCollect = 0 };

  TCastleOpenWindow(int castleId, std::vector<CastlePrize> prizes, bool alternative);
  ~TCastleOpenWindow() override;
  // The coin panel is the window's own: emptying the window with deletion
  // frees it once, and the destructor then finds it gone.
  void RemoveAllWidgets(bool deleteThem = false, bool recursive = false) override;

  void ButtonDepress(int id) override;
  void GivePrizes() { mCollecting = true; }
  void DoShare();
  void ApplyLoginAnswer() override;
  void OnFlyEnd(bool arrived) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y, int count) override;
  using Widget::MouseUp;
  void UpdateF(float dt) override;
  void DrawEmbeded(Graphics* g) override;
  void createTexture();

  // A booster's time as the prize label shows it: [days text] [h:]mm:ss,
  // shorter times without their leading parts ("45", "02:05", "1:02:05").
  static KivoString BoosterTimeLabel(int seconds);
  // The login the shown window started has answered (the map frame hears
  // "WaitForLogin" pop).
  static void LoginAnswered();

  // What the window shows and holds, for its owner and tests.
  const std::vector<std::shared_ptr<::TSprite>>& GetPrizeSprites() const { return mPrizeSprites; }
  const std::vector<KivoString>& GetPrizeLabels() const { return mPrizeLabels; }
  int GetGoldIndex() const { return mGoldIndex; }
  const std::shared_ptr<::TSprite>& GetShelf() const { return mShelf; }
  const std::string& GetShareName() const { return mShareName; }
  bool IsSharing() const { return mShare; }
  bool IsWaiting() const { return mWaiting; }
  bool IsCollecting() const { return mCollecting; }
  bool IsLoginPending() const { return mLoginPending; }
  const TRect<int>& GetShareArea() const { return mShareArea; }
  TGoldPanel* GetGoldPanel() const { return mGoldPanel; }
  Button* GetCollectButton() const { return mCollectButton; }
  const KivoString& GetTitle() const { return mTitle; }
  const KivoString& GetDescription() const { return mDescription; }
  float GetTickValue() const { return mTickValue; }
  // Made at the first frame.
  const std::shared_ptr<TMyPyro>& GetFireworks() const { return mFireworks; }

 private:
  int Number(const char* key) const;
  void PlacePrizes();
  void BuildShareRow(int buttonHeight, int buttonWidth);
  void UpdateTick();
  void UpdateShareFeedback(float dt, float d);
  void UpdateCollecting(float d);

  std::shared_ptr<::TSprite> mShareRow, mCheckBox, mTick;
  std::shared_ptr<TTextSprite> mShareText;
  float mShareTextScale = 1;
  bool mPressed = false;
  int mPressPhase = 0;
  TRect<int> mShareArea;
  SharedItemRef<KivoImage> mWindowPicture;
  std::shared_ptr<::TSprite> mWindowSprite;
  std::shared_ptr<::TSprite> mGlowRays;
  std::shared_ptr<TMyPyro> mFireworks;
  std::map<std::string, int> mLayout;
  bool mAlternative = false;
  bool mFirstFrame = true, mWaiting = false, mShare = false, mCollecting = false;
  bool mCoinsRefreshed = false;
  KivoString mTitle, mDescription;
  TRect<int> mTitleRect, mDescriptionRect;
  float mTitleScale = 1, mDescriptionFit = 0;
  std::vector<CastlePrize> mPrizes;
  std::vector<std::shared_ptr<::TSprite>> mPrizeSprites;
  std::vector<KivoString> mPrizeLabels;
  int mGoldIndex = -1;
  std::string mShareName;
  float mWaitingTimer = 0, mTickValue = 0, mCollectTimer = 0;
  bool mLoginPending = false;
  TGoldPanel* mGoldPanel = nullptr;
  Button* mCollectButton = nullptr;
  std::shared_ptr<::TSprite> mShelf, mField;
  int mWindowX = 0, mWindowY = 0;
};

}  // namespace Kivo
