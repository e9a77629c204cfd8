// The modal window shown while a Facebook login runs: it starts the login,
// turns a waiting circle and then shows one result (connected, with the
// first-login award when one is due; failed or cancelled; timed out; no
// connection) with an OK button that closes it. The bank opens it without a
// login, only to say there is no connection; the developer panel opens it as
// a preview that steps through its looks by touch.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;

namespace Kivo {

class Button;
class FriendsSlider;

class TWaitWindow : public FlyingWindow, public ButtonListener {
 public:
  TWaitWindow(bool fromLeft, bool startLogin);
  ~TWaitWindow() override;

  void UpdateF(float seconds) override;
  void KeyUp(int key) override;
  void MouseUp(int x, int y, int clickCount) override;
  void DrawEmbeded(Graphics* g) override;
  void ButtonDepress(int id) override;

  void Init();
  void FromCheats() { mPreview = true; }

  // Set by the owner right after construction: the no-connection result at once.
  bool mForceDisconnected = false;
  std::map<std::string, int> mLayout;
  std::shared_ptr<TSprite> mBackgroundSprite;
  std::shared_ptr<TSprite> mCircleSprite;
  KivoString mTitle;
  KivoString mDescription;
  TRect<int> mTitleRect{0, 0, 0, 0};
  TRect<int> mDescriptionRect{0, 0, 0, 0};
  bool mFinished = false;
  bool mLoginRequested = false;
  bool mStartLogin = false;
  bool mPreview = false;
  // 0 waiting, 1 show success, 2 success shown, 3 failure shown; -1 no preview.
  int mPreviewStep = 0;
  Button* mOkButton = nullptr;
  float mElapsed = 0;
  // Set by the ranking group that opens the window; not owned.
  FriendsSlider* mFriendsSlider = nullptr;
  // The circle's turn in radians.
  float mCircleAngle = 0;

 private:
  void ShowResult(const wchar_t* description);
  void FullDescriptionBox();
  void DropCircle();
  void TurnCircle();
  // The plate's top-left corner on the screen.
  float mPlateX = 0, mPlateY = 0;
  float mCircleX = 0, mCircleY = 0;
};

}  // namespace Kivo
