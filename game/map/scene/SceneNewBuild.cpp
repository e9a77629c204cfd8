#include "KivoRavez/app/KivoAppBase.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/TCarriageInfo.h"

namespace Kivo {

void Scene::PushNewBuildInfo() {
  // One new-carriage window at a time: an earlier one that the scene itself
  // still shows goes first. One still waiting in the queue stays, and the
  // queue refuses the copy.
  Widget* earlier = mNewBuildWindow;
  if (earlier && HasWidget(earlier)) {
    RemoveWidget(earlier);
    if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(earlier);
    earlier = nullptr;
  }
  mNewBuildPending = false;
  EventHud::SetCoinUpdate(*this, true);
  auto* window = new TCarriageInfo();
  mNewBuildWindow = Push_to_queue(L"newBuildInfo", window, this) ? window : earlier;
}

}  // namespace Kivo
