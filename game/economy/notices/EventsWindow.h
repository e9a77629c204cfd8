// The window of the map HUD's events button: the ask-friends window's framed
// background, centred, with a close button. The constructor builds nothing;
// Init builds it and answers false when there is no background picture, and
// then the window is not opened. Close flies it out with 0; the back key is
// not its own.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;

namespace Kivo {

class Button;

class EventsWindow : public FlyingWindow, public ButtonListener {
 public:
  enum { kClose = 0 };

  EventsWindow() = default;
  ~EventsWindow() override;

  bool Init();
  void ButtonDepress(int id) override;
  void UpdateF(float seconds) override { FlyingWindow::UpdateF(seconds); }
  void DrawEmbeded(Graphics* g) override;

  // The background shared with the ask-friends window: read from its cache
  // file when there is one, else composed from "properties/AskFriends" and
  // saved there.
  static SharedItemRef<KivoImage> getBackgroundTexture();

  const std::shared_ptr<::TSprite>& GetRoot() const { return mRoot; }
  const SharedItemRef<KivoImage>& GetBackground() const { return mBackground; }
  Button* GetCloseButton() const { return mClose; }

 private:
  std::map<std::string, int> mLayout;
  SharedItemRef<KivoImage> mBackground;
  std::shared_ptr<::TSprite> mRoot;
  Button* mClose = nullptr;
};

}  // namespace Kivo
