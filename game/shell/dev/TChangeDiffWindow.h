// The developer's difficulty choice, 1 to 5 from right to left: stored in the
// profile's in-memory "diff" and, over a board, applied to it at once.
#pragma once

#ifdef HALVEX_DEVELOPER_TOOLS

#include <vector>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/contract/ZX5Button.h"

namespace Kivo {

class TChangeDiffWindow : public Widget, public ButtonListener {
 public:
  explicit TChangeDiffWindow(bool inMap);
  ~TChangeDiffWindow() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void ButtonDepress(int id) override;

  std::vector<ZX5Button*> buttons;
  SharedItemRef<KivoImage> background;
  bool inMap;
};

}  // namespace Kivo

#endif
