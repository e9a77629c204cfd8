// The bank's sales over the sale files of the app-data folder and the real
// sales: a bank sale's bundles, prices, badges and countdown, its end
// closing the bank once a running purchase is over, ended sales switched
// off (their files deleted), a power-up sale's bonuses bought with a
// bundle, and files that do not parse leaving a plain bank.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/economy/bank/BankWindow.h"
#include "game/economy/sales/Stocks.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/bank/BankTestSupport.h"

namespace banktest {
namespace {

struct Inventory : Kivo::IBankListener {
  int refreshed = 0;
  void UpdateCoinsText() override {}
  void UpdatePUCount() override { ++refreshed; }
};

class BankSaleTest : public BankTest {
 protected:
  // The real sales decide, as in the game.
  void SetUp() override {
    BankTest::SetUp();
    economy::Stocks::getInstance();
  }
  void TearDown() override {
    economy::Stocks::Shutdown();
    BankTest::TearDown();
  }
  std::string AppFile(const std::string& name) {
    return Kivo::KivoStringToString(Kivo::gAppDataFolder) + name;
  }
  void WriteSale(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(AppFile(name)).parent_path());
    ASSERT_TRUE(testsupport::writeFile(AppFile(name), text));
  }
  // A bank sale of two bundles: the first also brings two hammers.
  std::string BankSale(long long end) {
    return "{\"type\": \"sale\", \"time\": " + std::to_string(end) + R"(, "segment": {}, "items": [
      {"price_id": "coins.sale.1", "gold_count": 70, "old_price": 35, "button_id": 0, "percent": 50,
       "best": true, "item_id": "hammer", "item_count": 2, "type": "power_up"},
      {"price_id": "coins.sale.2", "gold_count": 200, "old_price": 100, "button_id": 1, "percent": 25,
       "popular": true}]})";
  }
  void StartBankSale(long long end) {
    profile->SetActionActive(true, "bank");
    profile->SetActionEndTime(long(end), "bank");
    profile->SetLastAction("local_2", "bank");
    WriteSale("action/bank_local_action.xml", BankSale(end));
  }
  // No sale file but those asked for: a bank sale, and a power-up sale of
  // three hammers on bundle 3.
  void StartSales(bool bankSale, bool powerSale) {
    std::filesystem::remove_all(AppFile("action"));
    profile->SetActionActive(false, "bank");
    profile->SetActionActive(false, "bank_pu");
    if (bankSale) StartBankSale(serverNow + 1000);
    if (!powerSale) return;
    profile->SetActionActive(true, "bank_pu");
    profile->SetActionStartTime(long(serverNow - 10), "bank_pu");
    profile->SetActionEndTime(long(serverNow + 1000), "bank_pu");
    WriteSale("action/bank_action_pu.xml",
              "{\"type\": \"power\", \"time\": " + std::to_string(serverNow + 1000) +
                  ", \"items\": [{\"item_id\": \"hammer\", \"type\": \"power_up\", "
                  "\"item_count\": 3, \"button_id\": 2}], \"segment\": {}}");
  }
  Kivo::Bank* OpenWithPrices() {
    Kivo::Bank* bank = OpenBank();
    EXPECT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
    return bank;
  }
  std::vector<std::string> BundleIds() {
    std::vector<std::string> ids;
    for (const Bundle* b : Kivo::DataManager::getInstance()->getBundles()) ids.push_back(b->bundleId);
    return ids;
  }
};

TEST_F(BankSaleTest, ABankSaleSellsItsBundlesWithBadgesAndACountdown) {
  StartBankSale(serverNow + 86400 + 3661);
  Inventory inventory;
  Kivo::Bank* bank = OpenWithPrices();
  bank->mInventory = &inventory;
  const Kivo::Bank::State& s = *bank->mState;
  EXPECT_TRUE(s.bankSale);
  EXPECT_EQ(BundleIds(), (std::vector<std::string>{"coins.sale.1", "coins.sale.2", "coins.pack.3",
                                                   "coins.pack.4", "coins.pack.5", "coins.pack.6"}));
  const std::vector<Kivo::KivoString> prices = {L"$1.49", L"3,49 €", L"$4.99",
                                                L"9,99 €", L"$19.99", L"49,99 €"};
  EXPECT_EQ(bank->Labels(), prices);
  EXPECT_EQ(Kivo::DataManager::getInstance()->getBundles()[0]->amount, 70);
  // The sale's own badges, and its coin texts moved up for the old amounts.
  EXPECT_EQ(s.best, 0);
  EXPECT_EQ(s.popular, 1);
  EXPECT_EQ(s.rewardRects[0].y, 100 + 200 - 12);
  ASSERT_EQ(s.saleItems.size(), 2u);
  EXPECT_EQ(s.saleItems[0].percent, L"-50%");
  EXPECT_EQ(s.countdown, L"1d 1:01:01");
  serverNow += 3600;
  Frame();
  EXPECT_EQ(s.countdown, L"1d 00:01:01");

  // The first bundle brings the sale's coins and hammers.
  const int coinsBefore = profile->GetCoins();
  const int hammersBefore = profile->GetPowerup(1);
  Press(bank, 1);
  EXPECT_EQ(profile->GetPurchaseBundle(), "coins.sale.1");
  EXPECT_EQ(profile->GetPurchaseCoinsCount(), 70);
  EXPECT_EQ(profile->GetPurchasePowerup()["hammer"], 2);
  ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
  EXPECT_EQ(profile->GetCoins(), coinsBefore + 70);
  EXPECT_EQ(profile->GetPowerup(1), hammersBefore + 2);
  EXPECT_EQ(inventory.refreshed, 1);
  const std::string log = testsupport::readFile(dir_.file("device/desktop_services.log"));
  EXPECT_NE(log.find(".Bank.Buy Offer {Offer type=local_2}"), std::string::npos) << log;
  Close(bank);
  EXPECT_EQ(BundleIds()[0], "coins.pack.1") << "the sale's products were the bank's only";
}

TEST_F(BankSaleTest, ThePopularAndBestBadgesStandOnTheirBundles) {
  picture("images/bank/most_popular", 12, 12, 0xFF00C000u);
  picture("images/bank/best_value", 12, 12, 0xFF0000C0u);
  const struct Case {
    const char* what;
    bool sale;
    int popular, best;  // 0-based bundles
  } cases[] = {{"the table's bundles", false, 2, 5}, {"a bank sale's", true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sale) StartBankSale(serverNow + 1000);
    Kivo::Bank* bank = OpenWithPrices();
    Rest(bank);
    const gltest::Image screen = Screen();
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      // The badges' column at the origin (20, 100) plus their layout places.
      const gltest::RGBA popular = screen.at(20 + 2 + 2, 100 + 100 + 20 * k + 2);
      const gltest::RGBA best = screen.at(20 + 403 + 2, 100 + 100 + 20 * k + 2);
      EXPECT_EQ(popular.g == 0xC0 && popular.r == 0, k == c.popular);
      EXPECT_EQ(best.b == 0xC0 && best.r == 0, k == c.best);
    }
    Close(bank);
  }
}

TEST_F(BankSaleTest, ALayoutMayGiveABundlesBadgeAnXOfItsOwn) {
  picture("images/bank/most_popular", 12, 12, 0xFF00C000u);
  picture("images/bank/best_value", 12, 12, 0xFF0000C0u);
  // Bundles in a grid: bundle 2's popular badge and bundle 5's best badge
  // stand in columns of their own.
  std::string panels = testsupport::readFile(dir_.file("properties/panels_settings.xml"));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"<popular x=\"2\"", "<popular x=\"2\" x2=\"300\""},
                                 {"<best x=\"403\"", "<best x=\"403\" x5=\"500\""}}) {
    const size_t at = panels.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    panels.replace(at, from.size(), to);
  }
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/panels_settings.xml"), panels));
  Kivo::Settings::ExtractInterfaceSettings_all();
  auto is = [](const gltest::RGBA& p, uint32_t argb) {
    return p.r == ((argb >> 16) & 0xFF) && p.g == ((argb >> 8) & 0xFF) && p.b == (argb & 0xFF);
  };

  Kivo::Bank* bank = OpenWithPrices();
  Rest(bank);
  gltest::Image screen = Screen();
  // At the origin (20, 100).
  EXPECT_TRUE(is(screen.at(20 + 300 + 2, 100 + 100 + 20 * 2 + 2), 0xFF00C000u));
  EXPECT_FALSE(is(screen.at(20 + 2 + 2, 100 + 100 + 20 * 2 + 2), 0xFF00C000u)) << "not in the shared column";
  EXPECT_TRUE(is(screen.at(20 + 500 + 2, 100 + 100 + 20 * 5 + 2), 0xFF0000C0u));
  Close(bank);

  StartBankSale(serverNow + 1000);
  bank = OpenWithPrices();
  Rest(bank);
  screen = Screen();
  // The sale's popular bundle 1 has no x of its own: the shared column.
  EXPECT_TRUE(is(screen.at(20 + 2 + 2, 100 + 100 + 20 * 1 + 2), 0xFF00C000u));
  Close(bank);
}

TEST_F(BankSaleTest, EachSaleItemsStrikeLiesOverItsOwnBundlesOldAmount) {
  picture("images/bank/erase", 50, 4, 0xFF800000u);
  // The bundles' reward rectangles at the origin (20, 100): x 10 + 120 k,
  // 100 x 30, at 200 less the sale's 12; the old amounts 26 below that.
  const int oldTop = 100 + 200 - 12 + 26, oldHeight = 30;
  auto oldLeft = [](int k) { return 20 + 10 + 120 * k; };
  auto strike = [](const gltest::RGBA& p) { return p.r == 0x80 && p.g == 0 && p.b == 0; };
  // The old amount's blue and its edges blended with the plate.
  auto oldText = [](const gltest::RGBA& p) { return p.b > p.r + 40 && p.g < p.b; };
  const struct Case {
    const char* what;
    std::string items;
    std::vector<int> struck;  // 0-based bundles
  } cases[] = {
      {"the first two bundles",
       R"({"price_id": "coins.sale.1", "gold_count": 70, "old_price": 35, "button_id": 0},
          {"price_id": "coins.sale.2", "gold_count": 200, "old_price": 100, "button_id": 1})",
       {0, 1}},
      {"bundles 4 and 6, a wide old amount first",
       R"({"gold_count": 3000, "old_price": 1500, "button_id": 3},
          {"gold_count": 9000, "old_price": 4, "button_id": 5})",
       {3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(AppFile("action"));
    profile->SetActionActive(true, "bank");
    profile->SetActionEndTime(long(serverNow + 1000), "bank");
    WriteSale("action/bank_local_action.xml", "{\"type\": \"sale\", \"time\": " +
                                                  std::to_string(serverNow + 1000) + ", \"items\": [" +
                                                  c.items + "]}");
    Kivo::Bank* bank = OpenWithPrices();
    Rest(bank);
    const gltest::Image screen = Screen();
    int inside = 0;
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      const bool struck = std::count(c.struck.begin(), c.struck.end(), k) > 0;
      const int n = gltest::countIn(screen, oldLeft(k), oldTop, 100, oldHeight, strike);
      inside += n;
      EXPECT_EQ(n > 0, struck);
      if (!struck) continue;
      // Across the old amount's text: as wide as it and more, centred on it.
      auto within = [&](int x, int y) {
        return x >= oldLeft(k) && x < oldLeft(k) + 100 && y >= oldTop && y < oldTop + oldHeight;
      };
      int textL = 1 << 30, textR = -1, textT = 1 << 30, textB = -1, lineL = 1 << 30, lineR = -1, lineT = 1 << 30,
          lineB = -1;
      for (int y = oldTop - 10; y < oldTop + oldHeight + 10; ++y)
        for (int x = oldLeft(k) - 10; x < oldLeft(k) + 110; ++x) {
          const gltest::RGBA p = screen.at(x, y);
          if (oldText(p)) {
            textL = std::min(textL, x), textR = std::max(textR, x), textT = std::min(textT, y),
            textB = std::max(textB, y);
          }
          if (strike(p) && within(x, y)) {
            lineL = std::min(lineL, x), lineR = std::max(lineR, x), lineT = std::min(lineT, y),
            lineB = std::max(lineB, y);
          }
        }
      ASSERT_GE(textR, 0) << "the old amount is drawn";
      EXPECT_LT(lineL, textL);
      EXPECT_GT(lineR, textR);
      EXPECT_NEAR(lineL + lineR, textL + textR, 4);
      EXPECT_GT(lineT, textT);
      EXPECT_LT(lineB, textB);
      EXPECT_NEAR(lineT + lineB, textT + textB, 8);
    }
    // Nowhere else.
    EXPECT_EQ(gltest::countIn(screen, 0, 0, screen.width, screen.height, strike), inside);
    Close(bank);
  }
}

TEST_F(BankSaleTest, ASaleDrawsItsBadgeStrikesAndDiscountsAndAPowerUpSaleItsBonuses) {
  picture("images/bank/mega_sale", 40, 20, 0xFFFF0080u);
  picture("images/bank/erase", 50, 4, 0xFF800000u);
  picture("images/bank/discount", 30, 30, 0xFFED048Du);
  picture("images/bank/plus", 8, 8, 0xFF00FF00u);
  picture("images/bank/hammer", 20, 24, 0xFF4040FFu);
  struct Spot {
    const char* what;
    int x, y;
    uint32_t argb;
  };
  // At the origin (20, 100): the sale badge centred at (380, 120) on a
  // phone's 0.85, a strike per sale item, the discount above bundle 1's
  // button, and a power-up sale's hammer on bundle 3 with its plus.
  const Spot spots[] = {
      {"sale badge", 20 + 380, 100 + 120, 0xFFFF0080u},
      // Across the old amounts of bundles 1 and 2, the middles of their
      // figures (the rig's small font stands high in its 30-high line).
      {"first strike", 20 + 10 + 50, 100 + 188 + 26 + 8, 0xFF800000u},
      {"second strike", 20 + 130 + 50, 100 + 188 + 26 + 8, 0xFF800000u},
      // The badge, turned about its middle, 20 below the top of its picture,
      // whole above its button.
      {"discount", 30 + 50 + 15, 400 - 50 + 20 + 15, 0xFFED048Du},
      // Turned, its corner is not where an upright badge's would be.
      {"upright corner", 30 + 50 + 28, 400 - 50 + 20 + 28, 0xFFED048Du},
      {"bonus", 20 + 40 + 10 + 4, 100 + 253 + 8 + 12, 0xFF4040FFu},
      {"plus", 20 + 40 + 10 - 6 + 2, 100 + 253 + 8 + 2 + 2, 0xFF00FF00u},
  };
  const struct Case {
    const char* what;
    bool bankSale, powerSale;
    std::vector<const char*> shown;
  } cases[] = {
      {"no sale", false, false, {}},
      {"a bank sale", true, false, {"sale badge", "first strike", "second strike", "discount"}},
      {"a power-up sale", false, true, {"bonus", "plus"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartSales(c.bankSale, c.powerSale);
    Kivo::Bank* bank = OpenWithPrices();
    Rest(bank);
    const gltest::Image screen = Screen();
    for (const Spot& spot : spots) {
      const gltest::RGBA p = screen.at(spot.x, spot.y);
      const bool drawn = p.r == ((spot.argb >> 16) & 0xFF) && p.g == ((spot.argb >> 8) & 0xFF) &&
                         p.b == (spot.argb & 0xFF);
      bool wanted = false;
      for (const char* name : c.shown) wanted = wanted || std::string(name) == spot.what;
      EXPECT_EQ(drawn, wanted) << spot.what;
    }
    Close(bank);
  }
}

TEST_F(BankSaleTest, TheSaleCountdownIsDrawnInItsColourOnItsLine) {
  // The caption and countdown's line: 40 high at "timer_y" (60) of the origin.
  auto countdownPixels = [](const gltest::Image& screen) {
    int n = 0;
    for (int y = 100 + 60; y < 100 + 100; ++y)
      for (int x = 20; x < 780; ++x) {
        const gltest::RGBA p = screen.at(x, y);
        // The small text's edges blend with the plate.
        n += p.r >= 155 && p.r <= 180 && p.g <= 40 && p.b >= 65 && p.b <= 95;
      }
    return n;
  };
  for (bool sale : {false, true}) {
    SCOPED_TRACE(sale);
    StartSales(sale, false);
    Kivo::Bank* bank = OpenWithPrices();
    Rest(bank);
    EXPECT_EQ(countdownPixels(Screen()) > 20, sale);
    Close(bank);
  }
}

TEST_F(BankSaleTest, TheSaleEndingClosesTheBankOnceARunningPurchaseIsOver) {
  StartBankSale(serverNow + 5);
  Kivo::Bank* bank = OpenWithPrices();
  Press(bank, 2);  // the desktop store holds the sale's second product
  ASSERT_TRUE(bank->PurchaseRunning());
  serverNow += 10;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(owner.pops.empty()) << "the purchase is still under way";
  EXPECT_TRUE(profile->GetActionActive("bank"));

  static_cast<Kivo::StoreKitFlow*>(store)->Handler()->onRequestFinished("IAP_CANCEL", "coins.sale.2");
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }, 200));
  EXPECT_EQ(owner.pops, (popuptest::Log{"bankWindow 0"}));
  EXPECT_FALSE(profile->GetActionActive("bank"));
  EXPECT_EQ(profile->GetActionFinishLevel(), profile->GetCurrentMatch3Level());
  EXPECT_FALSE(profile->GetBoolValue("price", true));

  // The next bank sells the packs again, and none of the sale's prices.
  Kivo::Bank* again = OpenBank();
  EXPECT_FALSE(again->mState->bankSale);
  EXPECT_EQ(BundleIds()[0], "coins.pack.1");
  ASSERT_TRUE(FramesUntil([&] { return !again->PricesMissing(); }));
  EXPECT_EQ(again->Labels()[0], L"$0.99");
}

TEST_F(BankSaleTest, EndedSalesAreSwitchedOffAndTheirFilesDeleted) {
  const struct Case {
    const char* what;
    const char* file;
    const char* saleClass;
    long long profileEnd;  // the sale record's end; the file's has passed
    bool runs;             // the file stays, the class and its bonus too
  } cases[] = {
      // An end equal to now has passed.
      {"the local bank sale", "action/bank_local_action.xml", "bank", serverNow, false},
      {"the power-up sale", "action/bank_action_pu.xml", "bank_pu", serverNow, false},
      // The sales decide from the record: one that still runs keeps its file.
      {"a power-up sale the record still runs", "action/bank_action_pu.xml", "bank_pu",
       serverNow + 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner.pops.clear();
    profile->SetActionActive(true, c.saleClass);
    profile->SetActionStartTime(long(serverNow - 100), c.saleClass);
    profile->SetActionEndTime(long(c.profileEnd), c.saleClass);
    if (std::string(c.saleClass) == "bank") {
      WriteSale(c.file, BankSale(serverNow));
    } else {
      WriteSale(c.file, "{\"type\": \"power\", \"starttime\": " + std::to_string(serverNow - 100) +
                            ", \"time\": " + std::to_string(serverNow) +
                            ", \"items\": [{\"item_id\": \"hammer\", \"type\": \"power_up\", "
                            "\"item_count\": 3, \"button_id\": 2}], \"segment\": {}}");
    }
    Kivo::Bank* bank = OpenWithPrices();
    EXPECT_EQ(testsupport::fileExists(AppFile(c.file)), c.runs);
    EXPECT_EQ(profile->GetActionActive(c.saleClass), c.runs);
    EXPECT_FALSE(bank->mState->bankSale);
    EXPECT_EQ(bank->mState->powerSale, c.runs);
    EXPECT_EQ(bank->mState->badges.size(), c.runs ? 1u : 0u);
    EXPECT_EQ(BundleIds()[0], "coins.pack.1");
    EXPECT_EQ(bank->Labels()[0], L"$0.99");
    Close(bank);
  }
}

TEST_F(BankSaleTest, APowerUpSaleShowsItsBonusesAndAddsThemToThePurchase) {
  profile->SetActionActive(true, "bank_pu");
  profile->SetActionStartTime(long(serverNow - 10), "bank_pu");
  profile->SetActionEndTime(long(serverNow + 1000), "bank_pu");
  WriteSale("action/bank_action_pu.xml",
            "{\"type\": \"power\", \"starttime\": " + std::to_string(serverNow - 10) +
                ", \"time\": " + std::to_string(serverNow + 1000) +
                ", \"item_id_pack\": \"pack\", \"pack\": [{\"item\": \"hammer\", \"item_count\": 1},"
                " {\"item\": \"shuffle\", \"item_count\": 2}], \"items\": ["
                "{\"item_id\": \"hammer\", \"type\": \"power_up\", \"item_count\": 3, \"button_id\": 2},"
                "{\"item_id\": \"magnet\", \"type\": \"booster\", \"item_count\": 1, \"button_id\": 4},"
                "{\"item_id\": \"stray\", \"type\": \"power_up\", \"item_count\": 1, \"button_id\": 9},"
                "{\"type\": \"power_up\", \"button_id\": 5, \"pack_count\": 2}], \"segment\": {}}");
  Inventory inventory;
  testsupport::LogCapture log;
  Kivo::Bank* bank = OpenWithPrices();
  bank->mInventory = &inventory;
  const Kivo::Bank::State& s = *bank->mState;
  EXPECT_TRUE(s.powerSale);
  EXPECT_FALSE(s.bankSale);
  EXPECT_FALSE(s.discountWanted);
  EXPECT_EQ(BundleIds()[2], "coins.pack.3") << "a bonus keeps its bundle";
  // A button the bank does not have gets nothing.
  ASSERT_EQ(s.badges.size(), 3u);
  const struct {
    int button, x, y, w, h;
    const char* label;
  } badges[] = {
      {2, 20 + 40 + 10, 100 + 253 + 8, 20, 24, "x3"},  // centred in the 40 x 40 slot
      {4, 20 + 40 + 2, 100 + 255 + 5, 36, 30, ""},     // a booster shows no count
      {5, 20 + 40, 100 + 256, 20, 24, "x2"},           // a pack, at the slot's corner
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.badges[i].buttonId, badges[i].button);
    EXPECT_EQ(s.badges[i].x, badges[i].x);
    EXPECT_EQ(s.badges[i].y, badges[i].y);
    EXPECT_EQ(s.badges[i].width, badges[i].w);
    EXPECT_EQ(s.badges[i].height, badges[i].h);
    EXPECT_EQ(s.badges[i].label, badges[i].label);
  }

  // The pack on the last bundle: each of its entries times the pack count.
  const int hammers = profile->GetPowerup(1);
  Press(bank, 6);
  const std::map<std::string, int> saved = profile->GetPurchasePowerup();
  EXPECT_EQ(saved, (std::map<std::string, int>{{"hammer", 2}, {"shuffle", 4}}));
  ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
  EXPECT_EQ(profile->GetPowerup(1), hammers + 2);
  EXPECT_EQ(inventory.refreshed, 1);
  Frame();
  EXPECT_TRUE(log.contains("CREATE FX: 5"));
  EXPECT_FALSE(s.rising.empty()) << "the bonus rises with the coins";
}

TEST_F(BankSaleTest, TheLevelsPowerUpBarHearsOfPurchasesWhileASaleCanBringPowerUps) {
  const struct Case {
    const char* what;
    bool bankSale, powerSale;
    int told;
  } cases[] = {
      {"a plain bank", false, false, 0},
      {"a bank sale's bundle with hammers", true, false, 1},
      {"a power-up sale", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartSales(c.bankSale, c.powerSale);
    Inventory inventory;
    Kivo::Bank* bank = OpenWithPrices();
    bank->mInventory = &inventory;
    Press(bank, 1);
    ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
    EXPECT_EQ(inventory.refreshed, c.told);
    Close(bank);
  }
}

TEST_F(BankSaleTest, SaleFilesThatDoNotHoldASaleLeaveAPlainBank) {
  const struct Case {
    const char* what;
    const char* text;
    bool logged;
  } cases[] = {
      {"no JSON", "{\"type\": \"sale\", \"time\": ", true},
      {"an array", "[1, 2, 3]", false},
      {"a sale of no kind", "{\"type\": \"bargain\", \"time\": 4000000000}", false},
      {"items that are no objects", "{\"type\": \"sale\", \"time\": 4000000000, \"items\": [1, \"x\"]}",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture log;
    profile->SetActionActive(true, "bank");
    profile->SetActionEndTime(long(serverNow + 1000), "bank");
    WriteSale("action/bank_local_action.xml", c.text);
    Kivo::Bank* bank = OpenWithPrices();
    EXPECT_EQ(log.contains("EventsLog: Bank Action: Cannot parse"), c.logged);
    EXPECT_EQ(BundleIds()[0], "coins.pack.1");
    EXPECT_EQ(bank->Labels()[0], L"$0.99");
    Close(bank);
  }
}

}  // namespace
}  // namespace banktest
