// Fakes of the game shell's services for tests of the layers below it: no
// layout numbers, no tips and text
// pictures that are never drawn.
#include "game/shell/contract/ShellServices.h"

#include "KivoRavez/widgets/ButtonListener.h"

namespace Kivo {

KivoFont* FONT_ZEZOZ_IVU_70 = nullptr;

Settings* Settings::getInstance() {
  static Settings settings;
  return &settings;
}

bool Settings::ExtractInterfaceSettings(std::wstring, std::map<std::string, int>&) { return true; }
void Settings::Reload() {}

TGameTips::TGameTips() {}
TGameTips::~TGameTips() {}
SharedItemRef<KivoImage> TGameTips::GetTips() { return SharedItemRef<KivoImage>(); }
TPoint<int> TGameTips::GetTipsPosition() { return TPoint<int>(); }
bool TGameTips::Update() { return false; }

}  // namespace Kivo

Kivo::SharedItemRef<Kivo::KivoImage> GetTextTexture(std::wstring, std::wstring, Kivo::TRect<int>,
                                                    Kivo::KivoColor, Kivo::KivoFont*, int, int) {
  return Kivo::SharedItemRef<Kivo::KivoImage>();
}
