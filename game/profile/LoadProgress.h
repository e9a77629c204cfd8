// The question a first launch asks when the backend already holds progress
// for this device: load it, or keep the new device's progress. After a
// load it turns into a confirmation with one OK button.
#pragma once

#include <string>

#include <json/json.h>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

namespace GamePlay {
class PlayerProfile;
}

namespace Kivo {

class Button;

class LoadProgress : public FlyingWindow, public ButtonListener {
 public:
  enum { kYes = 0, kNo = 1, kOk = 1, kClose = 2 };

  // The server profile has "Device" and "Progress" sections. The answers go
  // to the given profile (the game's own when null).
  explicit LoadProgress(const Json::Value& serverProfile, GamePlay::PlayerProfile* profile = nullptr);
  ~LoadProgress() override;

  void UpdateF(float seconds) override { FlyingWindow::UpdateF(seconds); }
  void KeyUp(int key) override;
  void Hide() override;
  void DrawEmbeded(Graphics* g) override;
  void ButtonDepress(int id) override;

  Json::Value mServerProfile;
  SharedItemRef<KivoImage> mBackground;
  int mBackgroundX = 0, mBackgroundY = 0;
  Button* mYesButton = nullptr;
  Button* mNoButton = nullptr;
  Button* mOkButton = nullptr;
  TRect<int> mTextRect{0, 0, 0, 0};
  KivoString mText;
  std::string mServerDeviceId;

 private:
  GamePlay::PlayerProfile* Profile() const;
  GamePlay::PlayerProfile* mProfile;
};

}  // namespace Kivo
