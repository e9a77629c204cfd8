// The developer panel: a darkened full-screen grid of buttons that change
// the game state or open any window of the game with made-up data. The level
// variant lives over the board, the map variant on the map's popup queue.
// Built only with the developer tools, and acts only while the developer
// flag is on.
#pragma once

#ifdef HALVEX_DEVELOPER_TOOLS

#include <random>
#include <vector>

#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/dev/CheatServices.h"

namespace Kivo {

class Button;

class CheatsPanel : public Widget, public ButtonListener {
 public:
  // seed: the made-up requests' numbers.
  explicit CheatsPanel(bool inMap, unsigned seed = std::random_device{}());
  ~CheatsPanel() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void ButtonDepress(int id) override;

  std::vector<ZX5Button*> buttons;
  bool inMap;
  Button* askFriendsButton = nullptr;

 private:
  void Close();
  void Queue(const wchar_t* name, Widget* window);
  std::vector<CheatRequest> MakeRequests();

  std::mt19937 mRandom;
};

// While the developer flag is on: the level variant over the board widget,
// or the map variant queued on the map as "cheatspanel". False otherwise.
bool OpenLevelCheatsPanel(Widget* board);
bool QueueMapCheatsPanel();

}  // namespace Kivo

#endif
