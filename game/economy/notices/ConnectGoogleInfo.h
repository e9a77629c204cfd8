// The invitation to sign in with the Google account: a title, a
// description, OK and Close. OK starts the sign-in and closes with 0; Close,
// and the back key, close with 1 without it. The bank opens it on its first
// arrival while the account is not signed in.
#pragma once

#include <memory>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;

namespace Kivo {

class Button;

class ConnectGoogleInfo : public FlyingWindow, public ButtonListener {
 public:
  static constexpr int kBackKey = 98;
  enum { kOk = 0, kClose = 1 };

  ConnectGoogleInfo();
  ~ConnectGoogleInfo() override;

  void ButtonDepress(int id) override;
  void KeyUp(int key) override;
  void UpdateF(float seconds) override { FlyingWindow::UpdateF(seconds); }
  void DrawEmbeded(Graphics* g) override;

  const std::shared_ptr<::TSprite>& GetPicture() const { return mPicture; }
  const KivoString& GetTitle() const { return mTitle; }
  const KivoString& GetDescription() const { return mDescription; }
  const TRect<int>& GetTitleRect() const { return mTitleRect; }
  const TRect<int>& GetDescriptionRect() const { return mDescriptionRect; }
  Button* GetOkButton() const { return mOk; }
  Button* GetCloseButton() const { return mClose; }

 private:
  std::shared_ptr<::TSprite> mPicture;
  KivoString mTitle, mDescription;
  TRect<int> mTitleRect, mDescriptionRect;
  // The title's scale to fit its rectangle's width, and the description's
  // to fit its rectangle, found on the first draw.
  float mTitleFit = 0;
  float mDescriptionFit = 0;
  Button* mOk = nullptr;
  Button* mClose = nullptr;
};

}  // namespace Kivo
