// Asks the player to rate the game: a full-screen widget that dims the
// screen and shows a picture with a title, a text, a close button and a
// rate button. The rate button opens the store page of the text "GP_LINK";
// either button fades the window out, and the faded-out window pops itself
// from the centre stage with code 0.
#pragma once

#include <memory>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/contract/ShellServices.h"

class TSprite;

namespace Kivo {

class Button;

class RateItWindow : public Widget, public ButtonListener {
 public:
  enum { kCloseId = 1, kRateId = 2 };

  RateItWindow();
  ~RateItWindow() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float dt) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void ButtonDepress(int id) override;
  // Starts the fade-out once fully shown; ignored before.
  void Quit();

  // What tests read.
  int GetLeft() const { return mLeft; }
  int GetTop() const { return mTop; }
  int GetAlpha() const { return mAlpha; }
  int GetDim() const { return mDim; }
  bool IsShown() const { return mShown; }
  bool IsQuitting() const { return mQuitting; }
  bool IsClosed() const { return mClosed; }
  const TRect<int>& GetTitleRect() const { return mTitleRect; }
  const TRect<int>& GetBodyRect() const { return mBodyRect; }
  const KivoString& GetTitle() const { return mTitle; }
  const KivoString& GetBody() const { return mBody; }
  Button* GetButton(int id) const { return id == kCloseId ? mCloseButton : id == kRateId ? mRateButton : nullptr; }

  // Links the rate button opens: https and store addresses only.
  static bool IsStoreLink(const KivoString& link);

 private:
  Button* MakeButton(int id, const char* image, const char* prefix);
  void Fade(float t);

  std::shared_ptr<TSprite> mBackground;
  int mLeft = 0;
  int mTop = 0;
  Settings::Numbers mLayout;
  KivoString mTitle;
  KivoString mBody;
  TRect<int> mTitleRect;
  TRect<int> mBodyRect;
  Button* mCloseButton = nullptr;
  Button* mRateButton = nullptr;
  bool mShown = false;
  bool mClosed = false;
  bool mQuitting = false;
  int mAlpha = 0;
  int mDim = 0;
  float mT = 0;
};

}  // namespace Kivo
