// The coin counter of popup windows: a plate, the player's coins and an
// add-coins button that asks the owner for the bank. Layout 1 looks like the
// map's HUD and does not fade; layout 2 (match-3) fades with its window.
#pragma once

#include <memory>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/IPanelListener.h"

class TSprite;
class TMyText;

namespace Kivo {

class Button;
class Graphics;

class TGoldPanel : public Widget, public ButtonListener, public IPanelListener {
 public:
  enum eGUI { GUI_SCENE = 1, GUI_MATCH3 = 2 };

  TGoldPanel(IPanelListener* listener, eGUI gui);
  ~TGoldPanel() override;

  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;
  void Resize(const TRect<int>& r) override { Widget::Resize(r); }
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void ButtonDepress(int id) override;

  void SetPos(TPoint<int> p);
  void UpdatePanelCoinsText();
  void UpdatePanelCoinsTextWithOffset(int offset);
  void Refresh(bool);

  int ShownCoins() const { return shownCoins; }
  const KivoString& CoinString() const { return coinString; }
  bool IsPulsing() const { return pulsing; }
  float PulsePhase() const { return pulsePhase; }
  Button* AddButton() const { return addButton; }
  TMyText* CoinText() const { return coinText.get(); }

  // The owner window's fade, 0 to 166, copied in every frame.
  float fade = 0;

 private:
  void Show(int coins, bool pulse);
  bool InButton(int x, int y);

  Settings::Numbers layout;
  std::shared_ptr<TSprite> crystalIcon;
  std::shared_ptr<TSprite> background;
  int shownCoins = 0;
  Button* addButton = nullptr;
  TRect<int> bankRect;
  std::shared_ptr<TMyText> coinText;
  KivoString coinString;
  IPanelListener* listener = nullptr;
  eGUI gui;
  bool pulsing = false;
  float pulsePhase = 0;
  unsigned int lastClock = 0;
  int posX = 0, posY = 0;
  SharedItemRef<KivoImage> backgroundImage;
};

}  // namespace Kivo
