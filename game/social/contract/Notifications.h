// The mailbox as the map HUD reaches it: the player's mail, and the window
// that shows it. The social library installs its own; until then the
// base has no mail, so the messages window finds nothing to
// show. Main thread only.
#pragma once

#include <json/json.h>

#include <list>
#include <string>

#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class Notifications {
 public:
  virtual ~Notifications() = default;
  static Notifications* GetInstance();
  // Null puts the base back.
  static void SetInstance(Notifications* notifications);
  // The mailbox document, null when there is none.
  virtual Json::Value GetMyMail() { return mMail; }
  // Queues one of the player's own news ("build", "carriage" or "level")
  // for the friends to read; the base keeps none.
  virtual void SendMyNews(const std::string& /*kind*/, long /*time*/, int /*value*/, int /*value2*/) {}
  Json::Value mMail;
};

namespace Kivo {

// The messages window, queued as "Messages_Window": developer news, friends'
// news, and friends' asks and gifts with check boxes; accept answers every
// checked row. Init is false when the mail holds nothing to show; the window
// is then discarded unshown. The window is the social library's; without it a
// test fake pops on its first frame with sCloseCode. Every
// operation forwards to a member the linked side defines.
class TNotificationWindow : public FlyingWindow, public ButtonListener {
 public:
  TNotificationWindow();
  ~TNotificationWindow() override { Release(); }
  bool Init(const Json::Value& mail);
  // A Facebook app request as the developer panel makes them up.
  struct Request {
    std::string id;
    std::string sender;
    Json::Value data;
  };
  // Fills the window from app requests instead of the mailbox; true when
  // the list is not empty, even if no row came of it.
  bool Init(const std::list<Request>& requests);

  void RemovedFromManager(WidgetManager* manager) override { LeaveManager(manager); }
  void UpdateF(float seconds) override { Tick(seconds); }
  void KeyUp(int key) override { Key(key); }
  void MouseDown(int x, int y, int count) override { Down(x, y, count); }
  void MouseUp(int x, int y) override { Up(x, y); }
  void MouseDrag(int x, int y) override { Drag(x, y); }
  void MouseWheel(float delta) override { Wheel(delta); }
  void DrawEmbeded(Graphics* g) override { Paint(g); }
  void OnFlyEnd(bool arrived) override { FlyEnd(arrived); }
  void ButtonDepress(int id) override { Press(id); }

  // The code the test fake closes with on its first frame.
  static int sCloseCode;
  int CloseCode() { return sCloseCode; }
  Json::Value mMail;
  // The social window's own state; null for the test fake.
  struct State;
  State* mState = nullptr;

 private:
  void Release();
  void LeaveManager(WidgetManager* manager);
  void Tick(float seconds);
  void Key(int key);
  void Down(int x, int y, int count);
  void Up(int x, int y);
  void Drag(int x, int y);
  void Wheel(float delta);
  void Paint(Graphics* g);
  void FlyEnd(bool arrived);
  void Press(int id);
  bool mStandInClosed = false;
};

}  // namespace Kivo
