// Two small widgets of the booster shop. StoreInfo is the description
// bubble over an item: a framed text with a close button that fades in and
// out in a quarter of a second each way and is closed by its button or by a
// release anywhere outside it; the shop removes it once mFinished is set.
// StoreWidget is the full-screen overlay of a purchase: the shop's sprite
// and the bought item at an animated position, passing touches on to
// another widget.
#pragma once

#include <memory>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"

class TSprite;

namespace Kivo {

class Button;

class StoreInfo : public Widget, public ButtonListener {
 public:
  StoreInfo();
  ~StoreInfo() override;

  // position: the bubble's centre on the screen.
  void Init(KivoVector2 position, KivoString text);
  // Starts the fade-out once the bubble is fully shown; ignored before.
  void Quit();

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float dt) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void ButtonDepress(int id) override;

  // Set once the fade-out has ended: the owner removes the bubble.
  bool mFinished = false;

  // What the owner and tests read.
  const TRect<int>& GetTextRect() const { return mTextRect; }
  float GetTextScale() const { return mTextScale; }
  int GetAlpha() const { return mAlpha; }
  bool IsShown() const { return mShown; }
  bool IsClosing() const { return mClosing; }
  Button* GetCloseButton() const { return mCloseButton; }
  const std::shared_ptr<TSprite>& GetParentSprite() const { return mParent; }

 private:
  std::shared_ptr<TSprite> mParent;
  std::shared_ptr<TSprite> mBackground;
  TRect<int> mTextRect;
  KivoString mText;
  float mTextScale = 0;  // 0 until the first draw measures it
  Button* mCloseButton = nullptr;
  float mT = 0;
  int mAlpha = 255;
  const float mPi = 3.14159265f;
  bool mClosing = false;
  bool mShown = false;
};

class StoreWidget : public Widget, public ButtonListener {
 public:
  StoreWidget();
  ~StoreWidget() override;

  void SetRect(TRect<int> rect);
  // Where the animated sprite is drawn.
  void SetPosAnim(TPoint<int> point);

  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y, int count) override;
  void MouseDrag(int x, int y) override;
  void Update() override;

  std::shared_ptr<TSprite> mBackground;
  std::shared_ptr<TSprite> mAnimated;
  // Touches go on to it, moved by the rectangle's corner; may stay empty.
  std::shared_ptr<Widget> mTouchTarget;
  TRect<int> mRect{0, 0, 0, 0};
  TPoint<int> mPosAnim{0, 0};
};

}  // namespace Kivo
