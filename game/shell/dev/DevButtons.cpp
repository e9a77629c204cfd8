/*
 * Creates the developer windows' buttons, passes time and mouse events to them, and sizes and
 * disposes of the windows themselves.
 */
#include "game/shell/dev/DevButtons.h"

#include "game/foundation/stage/StageArt.h"

#ifdef HALVEX_DEVELOPER_TOOLS

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/resources/TResourceManager.h"

namespace Kivo {
namespace dev {

SharedItemRef<KivoImage> Picture(const char* name) { return StageArt::SharedImage(name); }

ZX5Button* MakeCloseButton(ButtonListener* listener) {
  SharedItemRef<KivoImage> close = TResourceManager::GetInstance()->GetCommonTexture("btn.close");
  auto* button = new ZX5Button(0, listener, close);
  // A missing texture counts as size zero, which puts the button's centre exactly on the screen's
  // corner.
  const int w = close ? close->GetWidth() : 0, h = close ? close->GetHeight() : 0;
  button->SetCoordinates(gKivoAppBase->GetWidth() - w / 2, h / 2, 0);
  return button;
}

// A listener called from within these loops must not add or remove buttons, as that would
// invalidate the iteration.
void UpdateButtons(const std::vector<ZX5Button*>& buttons, float seconds) {
  for (ZX5Button* b : buttons) b->Update(seconds);
}

void PressButtons(const std::vector<ZX5Button*>& buttons, int x, int y) {
  // Every button receives the point; the loop does not stop at a first hit.
  for (ZX5Button* b : buttons) b->OnMouseDown(x, y);
}

void ReleaseButtons(const std::vector<ZX5Button*>& buttons, int x, int y) {
  for (ZX5Button* b : buttons) b->MouseUp(x, y);
}

void FitToScreen(Widget* widget) { widget->Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight()); }

void DeleteLater(Widget* widget) {
  widget->RemoveAllWidgets(false);
  gKivoAppBase->SafeDeleteWidget(widget);
}

}  // namespace dev
}  // namespace Kivo

#endif
