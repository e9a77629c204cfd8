// The base of the game's popup windows: flies in from a side along a path
// with a small overshoot, darkens the screen behind itself, carries a return
// code and removes itself at the end of its fly-out. A window is deleted
// (at the end of the frame) once it leaves the widget tree for good.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/Widget.h"

class TSprite;

namespace Kivo {

class Graphics;
class KivoFont;

class FlyingWindow : public Widget {
 public:
  FlyingWindow();
  ~FlyingWindow() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;

  virtual void SetFading(bool fading) { mFading = fading; }
  virtual void Hide() { mFlyState = kFlyingOut; }
  virtual void DrawEmbeded(Graphics*) {}
  // A speed of 0 or below is refused: the path is undefined for it.
  virtual void SetFlySpeed(int speed);
  virtual void Initialization(bool fromLeft);
  virtual void SetRect(TRect<int> rect);
  virtual void SetRect(int x, int y, int w, int h) { SetRect(TRect<int>(x, y, w, h)); }
  virtual void Add(bool) { mAddedToParent = true; }
  virtual void SetFullScreen();
  virtual void ApplyLoginAnswer() {}
  virtual void ApplyChanges() {}
  virtual void CorrectClipRect(int margin) { mClipMargin = margin; }
  virtual void OnFlyEnd(bool arrived) { (void)arrived; }
  virtual float TitleCentering(TRect<int> rect, KivoString title);
  // Text centred in rect, in font at scale (then back to 1); nothing
  // without a font.
  static void DrawCentredText(Graphics* g, KivoFont* font, const TRect<int>& rect,
                              const KivoString& text, float scale);
  // The same, word-wrapped, at *fit: 0 until the first draw works it out
  // (1, or less so that the text's height fits the rectangle's).
  static void DrawFittedText(Graphics* g, KivoFont* font, const TRect<int>& rect,
                             const KivoString& text, float* fit);

  void SetReturnCode(int code) { mReturnCode = code; }
  int GetReturnCode() const { return mReturnCode; }
  int GetFlyState() const { return mFlyState; }
  float GetFlyPos() const { return mFlyPos; }
  int GetFadeAlpha() const { return mFadeAlpha; }

  enum { kIdle = 0, kFlyingOut = 1, kFlyingIn = 2 };

 protected:
  // The x of the window at the current fly position.
  int FlyX() const;

  int mClipMargin = 0;
  float mFlyPos = 0;
  float mFlySpeed = 0;
  TRect<int> mRestRect{0, 0, 0, 0};
  int mFlyState = kFlyingIn;
  bool mFromLeft = true;
  bool mFading = true;
  bool mAddedToParent = false;
  float mFlyQuad = 0;
  float mFlyLin = 0;
  int mFadeAlpha = 0;
  int mReturnCode = 0;

 private:
  void InitializeBase(bool fromLeft);
};

// How a window's background picture is composed from its layout and cached.
struct WindowBackground {
  std::string cacheFile;    // under "arts_window/", ending in ".png"
  std::string layout;       // under "properties/"; with ".xml" used as is
  std::string pictureName;  // a %d in it is filled with a fresh number
  bool sizeForm = false;    // children give sizex/sizey, else scalex
  // The root gives bgw/bgh: the fill covers them whole and the borders
  // reach one pixel further out (else fw/fh, filled one pixel short).
  bool bgForm = false;
  bool reuse = false;       // an already registered picture is kept
  int spriteLayer = -1;     // 0 and up: the picture goes to a background sprite
  std::string logLine = "window.xml load error: %s";
  // When set, only children of that element name are drawn (others carry
  // other data), and layout is a packaged path given without "properties/".
  std::string drawnChild;
  bool layoutIsPath = false;
  // A child with "im" 1 names an image of the image manager, not a common
  // texture.
  bool imageFlag = false;
  // The common textures of the bottom ("1") and side ("2") borders are
  // borderPrefix + "1" + borderSuffix and the same with "2".
  std::string borderPrefix = "window.border_";
  std::string borderSuffix;
};

// The background picture: loaded from the cache file when one loads, else
// composed from the layout, then saved to the cache (atomically, so a crash
// never leaves a truncated picture behind). Empty when nothing could be made.
// With a sprite layer and a sprite to fill, it also makes the window's
// background sprite of that layer with the picture as its texture (a sprite
// without one when nothing could be made).
SharedItemRef<KivoImage> CreateWindowBackground(const WindowBackground& spec,
                                                std::shared_ptr<::TSprite>* sprite = nullptr);

}  // namespace Kivo
