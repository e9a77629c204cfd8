// The prompt to install a new version. At level 1 the player may close it;
// at level 2 (critical) there is no close button and OK opens the store page
// while the prompt stays. The back key closes it at both levels.
#pragma once

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

namespace Kivo {

class Button;

class UpdateWindow : public FlyingWindow, public ButtonListener {
 public:
  explicit UpdateWindow(int level);
  ~UpdateWindow() override;

  void UpdateF(float seconds) override { FlyingWindow::UpdateF(seconds); }
  void KeyUp(int key) override;
  void Hide() override { FlyingWindow::Hide(); }
  void DrawEmbeded(Graphics* g) override;
  void ButtonDepress(int id) override;

  SharedItemRef<KivoImage> mBackground;
  int mBackgroundX = 0, mBackgroundY = 0;
  Button* mCloseButton = nullptr;
  Button* mOkButton = nullptr;
  KivoString mText;
  TRect<int> mTextRect{0, 0, 0, 0};
  bool mCritical = false;
};

// A picture button of the window kit: the image at (x, y), its own size.
Button* MakeImageButton(int id, ButtonListener* listener, const char* image, int x, int y);

}  // namespace Kivo
