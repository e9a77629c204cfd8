// What the map's events and window results ask of the map HUD: its coin
// label, its buttons and their rectangles, the store it opens and its
// open-window marks. One place for those calls, so the HUD's own class is
// reached from one file. Main thread only.
#pragma once

#include "KivoRavez/geometry/TRect.h"

namespace Kivo {

class IBankListener;
class Scene;

namespace EventHud {

// The HUD's open-window marks.
enum Mark { kBankMark, kStoreMark, kAwardMark, kOfferMark, kMessagesMark, kBuyMark, kWheelMark };

void SetMark(Scene& scene, Mark mark, bool on);
void SetCoinUpdate(Scene& scene, bool on);
void UpdateCoinsText(Scene& scene);
void ReleaseButtons(Scene& scene);
void OpenStore(Scene& scene, bool flag, int tab, bool force);
void ShowStoreButton(Scene& scene, bool show);
void ShowCarriageBtn(Scene& scene, bool show);
void ShowWheelOfFortuneButton(Scene& scene, bool show, bool hint);
// The wheel, carriages and messages buttons, hidden while a castle
// tutorial shows.
void SetTutorialButtonsVisible(Scene& scene, bool visible);
// The HUD's first button shows again after a shop window closed.
void ShowFirstButton(Scene& scene);
// True when the carriages button should be hinted.
bool CheckCarriageBtn(Scene& scene);
TRect<int> CarriageButtonRect(Scene& scene);
TRect<int> WheelButtonRect(Scene& scene);
// Where bought coins fly: the coins' rectangle.
TRect<int> CrystRect(Scene& scene);
// The bank window's listener (null without a HUD).
IBankListener* BankListener(Scene& scene);
// A login rebuilt the map: the HUD is made again; the messages button is
// refreshed.
void Recreate(Scene& scene);

}  // namespace EventHud
}  // namespace Kivo
