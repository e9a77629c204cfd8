// The economy's buy-lives popup behind Kivo::BuyLivesPopup: lives refilled
// for coins, friends asked, or the bank asked for, each answered to the
// opener by the popup's return code.
#pragma once

#include <map>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {

class Button;
class TGoldPanel;

struct BuyLivesPopup::State {
  int kind = 0;  // 0 "scene" (Map), 1 "info" (Level Info), 2 any other (Lose Window)
  int price = 0;
  bool fullLook = false;
  bool bought = false;
  std::map<std::string, int> layout;
  int posX = 0, posY = 0;
  KivoString title, noLives;
  TRect<int> titleRect{0, 0, 0, 0};
  float titleScale = 1, noLivesScale = 0.75f;
  SharedItemRef<KivoImage> background, heart, buyImage, coin, heartButton, facebook, closeImage;
  Button* buy = nullptr;
  Button* ask = nullptr;
  Button* close = nullptr;
  // The coins beside the popup; its add-coins button asks for the bank.
  TGoldPanel* goldPanel = nullptr;
};

// The window kind's name in the analytics.
const char* BuyLivesWindowName(int kind);

}  // namespace Kivo
