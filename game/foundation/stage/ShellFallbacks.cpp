// The layout numbers and loading tips the overlays ask of the game shell,
// until the shell's own are linked: weak definitions, which the shell's
// replace. Without them every layout number reads 0 and there is no tip.
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

__attribute__((weak)) Settings* Settings::getInstance() {
  static Settings settings;
  return &settings;
}

__attribute__((weak)) void Settings::ExtractInterfaceSettings(std::wstring,
                                                              std::map<std::string, int>&) {}

__attribute__((weak)) void Settings::Reload() {}

__attribute__((weak)) TGameTips::TGameTips() {}
__attribute__((weak)) TGameTips::~TGameTips() {}
__attribute__((weak)) SharedItemRef<KivoImage> TGameTips::GetTips() {
  return SharedItemRef<KivoImage>();
}
__attribute__((weak)) TPoint<int> TGameTips::GetTipsPosition() { return TPoint<int>(); }
__attribute__((weak)) bool TGameTips::Update() { return false; }

}  // namespace Kivo
