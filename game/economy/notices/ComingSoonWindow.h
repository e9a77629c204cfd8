// The notice that the next chapters are still being made: a plate with one
// text and an OK button. Any of its buttons, or the back key, flies it out;
// it always closes with 0. The map queues it when the end-of-map cloud is
// tapped.
#pragma once

#include <memory>

#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;
class TTextSprite;

namespace Kivo {

class Button;

class ComingSoonWindow : public FlyingWindow, public ButtonListener {
 public:
  static constexpr int kBackKey = 98;
  enum { kOk = 0 };

  ComingSoonWindow();
  ~ComingSoonWindow() override;

  void ButtonDepress(int id) override;
  void KeyUp(int key) override;
  void UpdateF(float seconds) override { FlyingWindow::UpdateF(seconds); }
  void DrawEmbeded(Graphics* g) override;

  const std::shared_ptr<::TSprite>& GetRoot() const { return mRoot; }
  const std::shared_ptr<::TSprite>& GetPicture() const { return mPicture; }
  const std::shared_ptr<::TTextSprite>& GetText() const { return mText; }
  Button* GetOkButton() const { return mOk; }
  int GetWindowX() const { return mWindowX; }
  int GetWindowY() const { return mWindowY; }

 private:
  std::shared_ptr<::TSprite> mRoot;
  std::shared_ptr<::TSprite> mPicture;
  std::shared_ptr<::TTextSprite> mText;
  Button* mOk = nullptr;
  int mWindowX = 0, mWindowY = 0;
};

}  // namespace Kivo
