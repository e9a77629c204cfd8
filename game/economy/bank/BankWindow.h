// The economy's coin bank behind Kivo::Bank: six bundles at the store's
// local prices, a purchase through the store flow, coins flying to the
// counter when it arrives, and the close with 10 once the coins the opener
// needed are there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/spine/SpineManagerAlt.h"

struct Bundle;

namespace Kivo {

class Button;
class TGoldPanel;
class Graphics;

// One sale file: its "type" ("sale" swaps bundles, "power" adds power-ups
// or boosters), the parsed content and its end in server seconds.
struct Bank::sAction {
  std::string type;
  Json::Value data;
  uint32_t time = 0;
};

// One entry of a sale file's "items".
struct Bank::item {
  std::string priceId;
  int coins = 0;
  int oldAmount = 0;
  std::string itemId;
  std::string itemType;  // "power_up" or "booster"
  int itemCount = 0;
  int buttonId = 0;
  int packCount = 0;
  KivoString percent;  // "-25%", empty without a percent
  std::map<std::string, int> pack;
};

// A power-up sale's bonus shown on its bundle.
struct BonusBadge {
  int buttonId = 0;
  SharedItemRef<KivoImage> image;
  int x = 0, y = 0, width = 0, height = 0;
  std::string label;  // "x3"; empty for a booster without a pack
};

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
  bool discountWanted = true;
  bool arrived = false;
  bool waitingForGoogle = false;
  int bonusButton = -1;  // the bundle whose bonus rises with its coins
  int popular = -1, best = -1;  // 0-based bundles of the two badges
  // Sale files by name ("bank_local_action", "bank_action", "bank_action_pu").
  std::map<std::string, std::unique_ptr<sAction>> actions;
  std::vector<item> saleItems, powerItems;
  std::vector<BonusBadge> badges;
  // A sale item's percent tag by its button, drawn by the window: a
  // button clips its own pictures to itself.
  struct DiscountTag {
    SharedItemRef<KivoImage> image;
    int x = 0, y = 0;
  };
  std::vector<DiscountTag> discountTags;
  KivoString countdown, caption;
  float fontScale = 0.8f, saleScale = 1.0f;
  TGoldPanel* goldPanel = nullptr;
  // The piles' glints "gold1" to "gold6" on a layer at the window's origin.
  std::shared_ptr<::TSprite> spineLayer;
  std::unique_ptr<TSpineManagerAlt> spine;
  SharedItemRef<KivoImage> plus, dragon, discount, mostPopular, bestValue, megaSale, erase;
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
  // A bought bonus's picture rising off its bundle.
  struct Rising {
    SharedItemRef<KivoImage> image;
    float x, y, age;
  };
  std::vector<Rising> rising;
  std::vector<std::string> sounds;  // what it played, for tests
};

// The sale countdown: days as "%d" and the day text, then h:mm:ss, mm:ss
// or ss as the remaining time needs.
KivoString BankCountdownText(long seconds, const KivoString& dayText);

// Reads the sale files into the window: expired ones are switched off (the
// local bank sale and the power-up sale lose their file), the bundles take
// the sale's products and coins, and the store's list is the six bundles.
void LoadBankSales(Bank::State& s);
// The sale's countdown for this frame: false once the sale has ended and
// the bank must close (after a running purchase or coin fly).
bool TickBankSale(Bank::State& s);
// A sale item's percent on the discount badge, turned, twice the badge's
// size; one picture per percent, kept by the image manager.
SharedItemRef<KivoImage> DiscountBadge(const Bank::State& s, const KivoString& percent);
// The sale parts of the window's picture.
void PaintBankSale(Bank::State& s, Graphics* g);
// What a buy press of bundle id adds to the purchase.
void AddSaleGoods(Bank::State& s, int id);

// A layout key of one bundle or sale item: "<key><index>" when the layout
// has it (bundles in a grid need an x each), else the key shared by all.
int BankSettingAt(const std::map<std::string, int>& layout, const std::string& key, int index);

// The bank sells the table's first six bundles, one a button.
constexpr int kBankBundles = 6;
std::vector<Bundle*> BankBundles();

// Seconds a flying coin takes to reach the counter.
constexpr float kBankCoinFlight = 2.0f;
// A bought bonus rises this far in this many seconds.
constexpr float kBankBonusRise = 3.0f;
constexpr float kBankBonusRiseHeight = 100.0f;

}  // namespace Kivo
