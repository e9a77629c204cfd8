// The loading tips the overlays ask of the game shell, until the shell's own
// are linked: weak definitions, which the shell's replace. Without them
// there is no tip. (The layout settings' fallback sits with the data tables.)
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
