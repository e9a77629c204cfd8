// The economy's windows the map's events open: the sale announcement (the
// rating prompt is RateItWindow.h, the daily reward and the wheel
// WheelWindows.h). The economy defines them; without it, test fakes are plain windows
// that pop themselves on their first frame with their class's sCloseCode
// (set by a test).
#pragma once

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/RateItWindow.h"
#include "game/economy/contract/WheelWindows.h"

namespace Kivo {

// The sale a window announces: the bank's, the store's, or none.
enum ShowActionType { saBank = 0, saStore = 1, saNone = 2 };

// The announcement of a running sale, queued as "show_action". Its window is
// the economy's; without the economy library, the test fake
// pops on its first frame with sCloseCode. The operations forward as the
// bank's do.
class ShowAction : public FlyingWindow,
                   public VoruZuvuder::StageListener,
                   public ButtonListener,
                   public IPanelListener,
                   public WidgetQueue {
 public:
  // preview: the developer panel's, counting down from a fixed stamp.
  ShowAction(ShowActionType kind, bool preview);
  ~ShowAction() override { Release(); }

  void RemovedFromManager(WidgetManager* manager) override { LeaveManager(manager); }
  void KeyUp(int key) override { Key(key); }
  void MouseDown(int, int, int) override {}
  void MouseUp(int, int, int) override {}
  void UpdateF(float seconds) override { Tick(seconds); }
  void DrawEmbeded(Graphics* g) override { Paint(g); }
  void OnPop(KivoString, int) override { mShowing = false; }
  void ButtonDepress(int id) override { Press(id); }

  ShowActionType mKind = saNone;
  // The code the test fake closes with: -5 the bank sale was taken up, -10
  // the store sale.
  static int sCloseCode;
  struct State;
  State* mState = nullptr;

 private:
  void Release();
  void LeaveManager(WidgetManager* manager);
  void Key(int key);
  void Tick(float seconds);
  void Paint(Graphics* g);
  void Press(int id);
  bool mStandInClosed = false;
};

}  // namespace Kivo
