/*
 * Shows a centred background picture with a close button, built in two steps. CreateEventsWindow
 * makes the object and calls Init, and hands the window out only if Init found a picture. The root
 * sprite carries the background alone; the button is a separate widget placed from the root's
 * corner.
 */
#include "game/economy/notices/EventsWindow.h"

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/economy/contract/NoticeWindows.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/WindowParts.h"

namespace Kivo {

EventsWindow::~EventsWindow() { RemoveAllWidgets(true, false); }

SharedItemRef<KivoImage> EventsWindow::getBackgroundTexture() {
  return windowparts::AskFriendsBackground();
}

bool EventsWindow::Init() {
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"EventsWindow"));
  auto number = [this](const char* key) { return Settings::Number(mLayout, key); };
  mBackground = getBackgroundTexture();
  mRoot = ::TSprite::Create(0, mBackground);
  // Leaving here keeps the button from being made, so mClose is still null after a failed Init.
  if (!mBackground || mBackground->GetWidth() <= 0) return false;
  // The division is on whole numbers, so the picture lands on a whole pixel: (1000 - 601) / 2
  // gives 199.
  mRoot->spec.transform.m20 =
      static_cast<float>((StageArt::AppWidth() - mBackground->GetWidth()) / 2);
  mRoot->spec.transform.m21 =
      static_cast<float>((StageArt::AppHeight() - mBackground->GetHeight()) / 2);

  SharedItemRef<KivoImage> cross = StageArt::CommonTexture("btn.close");
  mClose = new Button(kClose, this);
  mClose->SetRect(static_cast<int>(mRoot->spec.transform.m20) + number("close_x"),
                  static_cast<int>(mRoot->spec.transform.m21) + number("close_y"),
                  windowparts::W(cross), windowparts::H(cross));
  mClose->SetImage(cross, 0, 0, KivoVector2{0, 0});
  // The click zone has its own numbers, so the area that takes a press can differ from the
  // picture's.
  mClose->SetClickZone(number("close_click_x"), number("close_click_y"), number("close_click_w"),
                       number("close_click_h"));
  AddWidget(mClose);
  return true;
}

void EventsWindow::ButtonDepress(int id) {
  if (id == kClose) Hide();
}

void EventsWindow::DrawEmbeded(Graphics* g) {
  if (mRoot) mRoot->Draw(g, TDrawSpec(), -1);
}

// Returns null when the window cannot be built, so the caller has to test the result.
FlyingWindow* CreateEventsWindow() {
  auto* window = new EventsWindow;
  if (window->Init()) return window;
  delete window;
  return nullptr;
}

}  // namespace Kivo
