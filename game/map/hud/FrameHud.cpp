// What the game reaches of the map HUD through the map frame: the analytics
// service's in-app messages, the coin panels' bank button and coin text.
#include "game/map/frame/SceneRoradu.h"
#include "game/map/hud/UpperInterface.h"
#include "game/map/scene/Scene.h"
#include "game/shell/windows/Button.h"

namespace Kivo {

UpperInterface* SceneRoradu::getUpperInterface() const {
  return mScene ? mScene->getUpperInterface() : nullptr;
}

bool SceneRoradu::InitSwrveAction(const char* text) {
  UpperInterface* hud = getUpperInterface();
  if (!hud || !text) return false;
  hud->InitSwrveAction(text);
  return true;
}

bool SceneRoradu::HasUpperInterface() { return getUpperInterface() != nullptr; }

void SceneRoradu::SetBankButtonVisible(bool on) {
  if (UpperInterface* hud = getUpperInterface())
    if (Button* bank = hud->GetButton(UpperInterface::kBank)) bank->SetVisible(on);
}

void SceneRoradu::UpdateCoinsText(bool pulse) {
  if (UpperInterface* hud = getUpperInterface()) hud->UpdateCoinsText(pulse);
}

}  // namespace Kivo
