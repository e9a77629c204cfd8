// What the data tables ask of layers above that are not linked into the game
// yet: weak definitions, replaced by the owners' own as soon as their
// libraries are linked. Without a profile a dropped update has no version to
// forget; without the shell's layout settings every layout number reads 0,
// as for a panel the settings file lacks.
#include "game/profile/contract/ProfileUpdates.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

__attribute__((weak)) bool SetProfileUpdateVersion(double version) {
  MPTK::logMessage("No player profile: update version %g not stored", version);
  return false;
}

__attribute__((weak)) bool SaveProfile() {
  MPTK::logMessage("No player profile to save");
  return false;
}

}  // namespace GamePlay

namespace Kivo {

__attribute__((weak)) Settings* Settings::getInstance() {
  static Settings settings;
  return &settings;
}

__attribute__((weak)) bool Settings::ExtractInterfaceSettings(std::wstring,
                                                              std::map<std::string, int>&) {
  return true;
}

__attribute__((weak)) void Settings::Reload() {}

// No title font until the shell loads its fonts.
__attribute__((weak)) KivoFont* FONT_ZEZOZ_IVU_70 = nullptr;

}  // namespace Kivo
