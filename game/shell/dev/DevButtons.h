// What the developer windows share: their own light buttons, kept in a
// vector and fed by hand, and the close button at the top right corner.
#pragma once

#ifdef HALVEX_DEVELOPER_TOOLS

#include <vector>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/shell/contract/ZX5Button.h"

namespace Kivo {

class Widget;

namespace dev {

SharedItemRef<KivoImage> Picture(const char* name);
// The common "btn.close" texture as button id 0, centred inside the top
// right corner of the screen.
ZX5Button* MakeCloseButton(ButtonListener* listener);
void UpdateButtons(const std::vector<ZX5Button*>& buttons, float seconds);
void PressButtons(const std::vector<ZX5Button*>& buttons, int x, int y);
void ReleaseButtons(const std::vector<ZX5Button*>& buttons, int x, int y);
void FitToScreen(Widget* widget);
// Unlinks the children (they hand themselves to the deferred deletion when
// they leave the manager) and hands the widget over too.
void DeleteLater(Widget* widget);

}  // namespace dev
}  // namespace Kivo

#endif
