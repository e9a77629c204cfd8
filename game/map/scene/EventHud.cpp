// STAND-IN until the map HUD is on the scene: no HUD, so every call does
// nothing and every rectangle is empty.
#include "game/map/scene/EventHud.h"

namespace Kivo {
namespace EventHud {

void SetMark(Scene&, Mark, bool) {}
void SetCoinUpdate(Scene&, bool) {}
void UpdateCoinsText(Scene&) {}
void ReleaseButtons(Scene&) {}
void OpenStore(Scene&, bool, int, bool) {}
void ShowStoreButton(Scene&, bool) {}
void ShowCarriageBtn(Scene&, bool) {}
void ShowWheelOfFortuneButton(Scene&, bool, bool) {}
void SetTutorialButtonsVisible(Scene&, bool) {}
void ShowFirstButton(Scene&) {}
bool CheckCarriageBtn(Scene&) { return false; }
TRect<int> CarriageButtonRect(Scene&) { return TRect<int>(); }
TRect<int> WheelButtonRect(Scene&) { return TRect<int>(); }
TRect<int> CrystRect(Scene&) { return TRect<int>(); }
IBankListener* BankListener(Scene&) { return nullptr; }
void Recreate(Scene&) {}

}  // namespace EventHud
}  // namespace Kivo
