// The shell's layout numbers and tips as the overlays' tests set them.
#include "tests/foundation/stage/ShellFakes.h"

namespace stagetest {
std::map<std::wstring, std::map<std::string, int>> gPanels;
int gTipsMade = 0;
}  // namespace stagetest

namespace Kivo {

Settings* Settings::getInstance() {
  static Settings settings;
  return &settings;
}

// insert() never overwrites, so a key the caller already put in out keeps its value. An unknown
// panel adds nothing and still returns true.
bool Settings::ExtractInterfaceSettings(std::wstring panel, std::map<std::string, int>& out) {
  auto it = stagetest::gPanels.find(panel);
  if (it != stagetest::gPanels.end()) out.insert(it->second.begin(), it->second.end());
  return true;
}

void Settings::Reload() {}

// The constructor and destructor balance, so the count is back at 0 once every tips object is
// gone.
TGameTips::TGameTips() { ++stagetest::gTipsMade; }
TGameTips::~TGameTips() { --stagetest::gTipsMade; }
SharedItemRef<KivoImage> TGameTips::GetTips() { return SharedItemRef<KivoImage>(); }
TPoint<int> TGameTips::GetTipsPosition() { return TPoint<int>(); }
bool TGameTips::Update() { return false; }

}  // namespace Kivo
