// The economy's coin bank behind Kivo::Bank: six bundles at the store's
// local prices, a purchase through the store flow, coins flying to the
// counter when it arrives, and the close with 10 once the coins the opener
// needed are there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {

class Button;

struct Bank::State {
  std::map<std::string, int> layout;
  int originX = 0, originY = 0, shift = 0;
  StoreKit* store = nullptr;
  int recheckSeconds = 30;
  bool pricesMissing = true;
  bool modal = false;
  bool purchaseRunning = false;
  bool coinFlyRunning = false;
  bool bankSale = false, powerSale = false;
  int coinsToFly = 0;
  int pressed = -1;  // 0-based bundle of the last buy press
  float openSeconds = 0, sincePress = 0;
  float shine[6] = {0, 0, 0, 0, 0, 0};
  int shinePlays[6] = {0, 0, 0, 0, 0, 0};
  SharedItemRef<KivoImage> background, coin, buyImage;
  SharedItemRef<KivoImage> piles[6];
  TRect<int> pileRects[6];
  TRect<int> rewardRects[6];
  TRect<int> titleRect{0, 0, 0, 0};
  float titleScale = 1;
  KivoString title, dayText;
  std::vector<KivoString> labels = std::vector<KivoString>(6);
  std::vector<Button*> buy;
  Button* close = nullptr;
  struct FlyingCoin {
    float fromX, fromY, toX, toY, age;
  };
  std::vector<FlyingCoin> flying;
  std::vector<std::string> sounds;  // what it played, for tests
};

// The sale countdown: days as "%d" and the day text, then h:mm:ss, mm:ss
// or ss as the remaining time needs.
KivoString BankCountdownText(long seconds, const KivoString& dayText);

// Seconds a flying coin takes to reach the counter.
constexpr float kBankCoinFlight = 2.0f;

}  // namespace Kivo
