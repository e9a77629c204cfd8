// The end-of-map cloud's window: a tap on the cloud queues the coming-soon
// notice, one at a time; the window results clear the mark when it closes.
#include "game/economy/contract/NoticeWindows.h"
#include "game/map/scene/Scene.h"
#include "game/shell/windows/FlyingWindow.h"

namespace Kivo {

void Scene::OpenComingSoonWindow() {
  if (mComingSoonWindow) return;
  FlyingWindow* window = CreateComingSoonWindow();
  if (!window) return;
  // A window the queue turns away never closes to us, so only a queued one
  // holds the mark.
  mComingSoonWindow = Push_to_queue(L"ComingSoonWindow", window, this);
}

}  // namespace Kivo
