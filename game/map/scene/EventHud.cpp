// The map HUD's side of the events and window results; a scene without a
// HUD (tests that build the scene by hand) answers with nothing.
#include "game/map/scene/EventHud.h"

#include "game/map/hud/UpperInterface.h"
#include "game/map/scene/Scene.h"
#include "game/shell/windows/Button.h"

namespace Kivo {
namespace EventHud {

namespace {

// Asked of the scene on every call, so nothing here holds on to a HUD that Recreate has replaced.
UpperInterface* Hud(Scene& scene) { return scene.getUpperInterface(); }

TRect<int> ButtonRect(Scene& scene, int id) {
  UpperInterface* hud = Hud(scene);
  // A missing HUD and a missing button give the same empty rectangle, so callers cannot tell them
  // apart.
  Button* b = hud ? hud->GetButton(id) : nullptr;
  return b ? b->GetRect() : TRect<int>();
}

}  // namespace

void SetMark(Scene& scene, Mark mark, bool on) {
  UpperInterface* hud = Hud(scene);
  if (!hud) return;
  // Each mark has its own flag, so several can be on at once and clearing one leaves the others. A
  // new Mark needs a case here, or setting it does nothing.
  switch (mark) {
    case kBankMark: hud->mBankOpen = on; break;
    case kStoreMark: hud->mStoreOpen = on; break;
    case kAwardMark: hud->mAwardOpen = on; break;
    case kOfferMark: hud->mOfferOpen = on; break;
    case kMessagesMark: hud->mMessagesOpen = on; break;
    case kBuyMark: hud->mBuyLivesOpen = on; break;
    case kWheelMark: hud->mWheelOpen = on; break;
  }
}

// Without a HUD the request is dropped, not kept for a later one; the calls below behave the same
// way.
void SetCoinUpdate(Scene& scene, bool on) {
  if (UpperInterface* hud = Hud(scene)) hud->SetCoinUpdate(on);
}
void UpdateCoinsText(Scene& scene) {
  if (UpperInterface* hud = Hud(scene)) hud->UpdateCoinsText(false);
}
void ReleaseButtons(Scene& scene) {
  if (UpperInterface* hud = Hud(scene)) hud->ReleaseButtons();
}
void OpenStore(Scene& scene, bool flag, int tab, bool force) {
  if (UpperInterface* hud = Hud(scene)) hud->OpenStore(flag, tab, force);
}
void ShowStoreButton(Scene& scene, bool show) {
  if (UpperInterface* hud = Hud(scene)) hud->ShowStoreButton(show);
}
void ShowCarriageBtn(Scene& scene, bool show) {
  if (UpperInterface* hud = Hud(scene)) hud->ShowCarriageBtn(show);
}
void ShowWheelOfFortuneButton(Scene& scene, bool show, bool hint) {
  if (UpperInterface* hud = Hud(scene)) hud->ShowWheelOfFortuneButton(show, hint);
}
void SetTutorialButtonsVisible(Scene& scene, bool visible) {
  UpperInterface* hud = Hud(scene);
  if (!hud) return;
  // Each button is checked separately, so a missing one does not keep the others from changing.
  for (int id : {UpperInterface::kWheel, UpperInterface::kCarriages, UpperInterface::kMessages})
    if (Button* b = hud->GetButton(id)) b->SetVisible(visible);
}
void ShowFirstButton(Scene&) {
  // The HUD keeps its buttons shown while a shop window is up, so there is
  // nothing to bring back.
}
bool CheckCarriageBtn(Scene& scene) {
  UpperInterface* hud = Hud(scene);
  // The HUD is asked only if it exists; otherwise there is no hint.
  return hud && hud->CheckCarriageBtn();
}
TRect<int> CarriageButtonRect(Scene& scene) { return ButtonRect(scene, UpperInterface::kCarriages); }
TRect<int> WheelButtonRect(Scene& scene) { return ButtonRect(scene, UpperInterface::kWheel); }
TRect<int> CrystRect(Scene& scene) {
  UpperInterface* hud = Hud(scene);
  return hud ? hud->GetCrystRect() : TRect<int>();
}
// The conversion to the listener base needs the full UpperInterface class, and it keeps null as
// null.
IBankListener* BankListener(Scene& scene) { return Hud(scene); }
// A listener or rectangle obtained earlier belongs to the previous HUD and has to be fetched
// again.
void Recreate(Scene& scene) { scene.InitHud(true); }

}  // namespace EventHud
}  // namespace Kivo
