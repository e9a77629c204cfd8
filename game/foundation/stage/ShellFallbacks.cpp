// The loading tips the overlays ask of the game shell. The shell defines
// them; these weak ones serve a static link where the shell's archive comes
// before the foundation's and nothing in the shell pulled its tips in: no
// tip is shown. The game itself always gets the shell's.
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

__attribute__((weak)) TGameTips::TGameTips() {}
__attribute__((weak)) TGameTips::~TGameTips() {}
__attribute__((weak)) SharedItemRef<KivoImage> TGameTips::GetTips() {
  return SharedItemRef<KivoImage>();
}
__attribute__((weak)) TPoint<int> TGameTips::GetTipsPosition() { return TPoint<int>(); }
__attribute__((weak)) bool TGameTips::Update() { return false; }

}  // namespace Kivo
