// What the social library keeps behind a celebration window: each window's
// state derives from CelebrationWindow::State, and the window's operations
// forward to it. The helpers the windows share live here too: texts, layout
// numbers, the title, a request's answer, the analytics of a share and the
// login that a share waits for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/MapSocialWindows.h"

class TTextSprite;

namespace Kivo {

class Button;
class FBFriend;

struct CelebrationWindow::State {
  virtual ~State() = default;
  virtual void Tick(float dt) = 0;
  virtual void Key(int key) = 0;
  virtual void Down(int, int, int) {}
  virtual void Up(int, int, int) {}
  virtual void Drag(int, int) {}
  virtual void Paint(Graphics* g) = 0;
  virtual void LoginAnswered() {}
  virtual void FlyEnd(bool arrived) = 0;
  virtual void Press(int id) = 0;
};

namespace celebrate {

constexpr int kBackKey = 98;

std::wstring Text(const std::string& key);
int Number(const Settings::Numbers& layout, const char* key);
SharedItemRef<KivoImage> Picture(const std::string& name);
int Width(const SharedItemRef<KivoImage>& picture);
int Height(const SharedItemRef<KivoImage>& picture);
// The friend's avatar picture, or its gender's silhouette.
SharedItemRef<KivoImage> AvatarOf(const FBFriend* who);
// size / the picture's extent, 1 for a picture without one.
float ScaleTo(int size, int extent);
// The friend's avatar is asked for when it is not there and the friend is
// real.
void AskForAvatar(const FBFriend* who);
// A share of the record while the friend manager knows it.
std::shared_ptr<FBFriend> Hold(FBFriend* who);
bool Phone();
bool BigScreen();
// The share's two events, unless the analytics are off: the Swrve event
// "<chapter>.Facebook.Facebook Share" with key=level value and the Upsight
// event name.
void ReportShare(const std::string& key, const std::string& upsightName, int level);
// The game's current level.
int CurrentLevel();
// Pushes the login's wait window ("WaitForLogin"); the map frame hears its
// answer and hands it to the scene's share window.
void PushLoginWait();

// The answer to the window's request, once the profile holds it
// ("RequestSended"): a request that went writes what the mailbox holds and
// flies the window out; either way the request is over and the flag gone.
void TakeRequestAnswer(FlyingWindow* window, bool* requestSent);
// The image scaled by scale about anchor (in the image's pixels), that
// point drawn at (x, y).
void DrawScaled(Graphics* g, const SharedItemRef<KivoImage>& image, float scale, float x, float y, KivoVector2 anchor);
// The title in its box with the big font at the given scale.
void PaintTitle(Graphics* g, const TRect<int>& box, const std::wstring& title, float scale);

// Frees a button the window still holds. A button the window let go when
// it left the widget manager has queued its own deletion then.
void DropButton(FlyingWindow* window, Button*& button);

// The login a share waits for: OK pushes the wait window and is then
// ignored for two seconds or until the login's answer.
struct LoginGate {
  bool locked = false;
  float timer = 0.0f;
  void Lock();
  void Tick(float dt);
};

// The share check box with its label: checked at first, flipped by a tap in
// its zone, the label bouncing after a release; drawn under the OK button.
struct ShareBox {
  // okTop: the OK button's top if the plate were centred on the screen.
  void Build(int okWidth, int okHeight, float okTop, float phoneGap);
  void Tick(float dt);
  void Down(int x, int y);
  void Up(int x, int y);
  void Drag(int x, int y);
  void Paint(Graphics* g);
  bool Inside(int x, int y) const;

  SharedItemRef<KivoImage> box, tick;
  std::shared_ptr<TTextSprite> label;
  TRect<int> zone{0, 0, 0, 0};
  float x0 = 0.0f, y0 = 0.0f;
  float baseScale = 1.0f, ratio = 1.0f;
  bool checked = true, pressed = false, bouncePending = false;
  int phase = -1;
  int tickAnimation = 30;
};

// A window whose OK shares while its share box is checked, logging in first
// when needed: OK is ignored while the login waits or the window flies out.
struct SharingState : CelebrationWindow::State {
  explicit SharingState(FlyingWindow* window) : shown(window) {}
  void Down(int x, int y, int) override { share.Down(x, y); }
  void Up(int x, int y, int) override { share.Up(x, y); }
  void Drag(int x, int y) override { share.Drag(x, y); }
  void Press(int id) override;
  void LoginAnswered() override;
  virtual void DoShare() = 0;
  // Just before a share that waited for the login.
  virtual void LoggedInToShare() {}

  FlyingWindow* shown;
  ShareBox share;
  LoginGate login;
};

}  // namespace celebrate
}  // namespace Kivo
