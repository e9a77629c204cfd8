// The map scene's part in the sales and offers: the A/B switch that ends a
// local bank sale, the set-up's sale check and launch reports, and the
// offers' frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/EconomyTables.h"
#include "halvex/core/MPTK.h"
#include "host/Clock.h"
#include "tests/map/hud/HudTestSupport.h"
#include "tests/support/AppDataFolder.h"

namespace maptest {
namespace {

// Overrides only the per-frame call and counts it; the rest of the base's behaviour, such as the
// told list read below, stays in use.
struct CountingOffers : OfferSystem {
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

// The two tables differ in their number of bundles, so a count of 1 or 2 tells which of them is
// loaded.
const char* kBankOne = "<root><bank><b bundle_id=\"one\" amount=\"10\"/></bank></root>";
const char* kBankTwo =
    "<root><bank><b bundle_id=\"one\" amount=\"10\"/><b bundle_id=\"two\" amount=\"20\"/></bank>"
    "</root>";

class SceneSalesTest : public HudTest {
 protected:
  // The base set-up runs first, as dir_ is used right after it. The two fakes are installed last,
  // so nothing the base does reaches them.
  void SetUp() override {
    HudTest::SetUp();
    // One pinned second: the sale's end and the reports' pause compare to it.
    host::Clock::setWallTime(1800000000);
    appData_ = testsupport::useAppDataFolder(dir_.file("data"));
    Kivo::Stocks::SetInstance(&stocks_);
    OfferSystem::SetInstance(&offers_);
  }
  // The fakes are members of the fixture, so the global pointers to them are cleared before it is
  // destroyed.
  void TearDown() override {
    OfferSystem::SetInstance(nullptr);
    Kivo::Stocks::SetInstance(nullptr);
    // The switch test leaves a lambda here that holds references to its own locals; it must be
    // replaced before anything asks again.
    Kivo::Scene::sAnalyticsResource = [](const std::string&, const std::string&) {
      return std::string();
    };
    Kivo::DataManager::getInstance()->unloadStoreData();
    Kivo::SetAppDataFolderSource(nullptr);
    host::Clock::setWallTime(0);
    HudTest::TearDown();
  }
  std::string appData_;
  Kivo::Stocks stocks_;
  CountingOffers offers_;
};

TEST_F(SceneSalesTest, TheLocalSalesSwitchEndsOnlyARunningLocalBankSale) {
  // "off" is the switch expected after set-up, "ended" whether the sale is expected to be closed.
  // The second row has off true but ended false: the switch goes on, yet a sale named
  // bank_global_1 runs on.
  struct Case {
    const char* setting;
    bool active;
    const char* last;
    bool off, ended;
  };
  // Only the exact text "true" turns the switch on; an empty answer and "TRUE" both leave it off.
  const Case cases[] = {
      {"true", true, "bank_local_3", true, true},   {"true", true, "bank_global_1", true, false},
      {"true", false, "bank_local_3", true, false}, {"false", true, "bank_local_3", false, false},
      {"", true, "bank_local_3", false, false},     {"TRUE", true, "bank_local_3", false, false},
  };
  // The names are joined without a separator, so the folder string has to end in one.
  const std::string saleFile = appData_ + "action/bank_local_action.xml";
  std::filesystem::create_directories(appData_ + "action");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.last + (c.active ? " active" : " inactive"));
    std::string asked;
    Kivo::Scene::sAnalyticsResource = [&](const std::string& resource, const std::string& key) {
      asked = resource + "/" + key;
      return std::string(c.setting);
    };
    saved_.SetActionActive(c.active, "bank");
    saved_.SetLastAction(c.last, "bank");
    saved_.SetActionEndTime(5000, "bank");
    ASSERT_TRUE(testsupport::writeFile(saleFile, "{\"type\":\"sale\"}"));
    WriteAsset("properties/bank.xml", kBankOne);
    // Drops the table the previous row left loaded; the count below then reads the one-bundle file
    // and keeps it in memory.
    Kivo::DataManager::getInstance()->unloadStoreData();
    ASSERT_EQ(Kivo::DataManager::getInstance()->getBundles().size(), 1u);
    // The next table differs, so a reload shows.
    WriteAsset("properties/bank.xml", kBankTwo);
    // Starts at the opposite of the expected value, so set-up has to write the switch in each row.
    stocks_.localActionGlobalOff = !c.off;

    MakeMap(1920, 2160, Kivo::KivoVector2(500, 1500));

    EXPECT_EQ(asked, "LocalActionGlobalOff/settings");
    EXPECT_EQ(stocks_.localActionGlobalOff, c.off);
    EXPECT_EQ(saved_.GetActionActive("bank"), c.active && !c.ended);
    EXPECT_EQ(testsupport::fileExists(saleFile), !c.ended);
    // Two bundles mean the table was read again after the sale ended; one means the loaded table
    // was left alone.
    EXPECT_EQ(Kivo::DataManager::getInstance()->getBundles().size(), c.ended ? 2u : 1u);
    const long end = static_cast<long>(saved_.GetActionEndTime("bank"));
    // An ended sale gets the second before the pinned time, 1799999999, while an untouched one
    // keeps its 5000.
    EXPECT_EQ(end, c.ended ? 1800000000 - 1 : 5000);
  }
}

TEST_F(SceneSalesTest, SetUpChecksStoreThenBankAndRaisesTheOfferEventOncePerPause) {
  scene_->CheckSalesAtInit();
  // The whole list is compared, so a swapped order or an extra call fails too.
  EXPECT_EQ(stocks_.told, (std::vector<std::string>{"check store", "check bank"}));

  // The shipped settings' pause, whatever it is; a report older than it
  // counts as not made.
  const long pause = Kivo::DataManager::getInstance()->getTimePauseActionEvents();
  const int now = static_cast<int>(MPTK::unixTime());
  // "at" is the stored report time, used only when "set" is true. With a pause of 100 the last row
  // stores now - 110, ten seconds beyond it.
  struct Case {
    const char* label;
    bool set;
    int at;
    bool raised;
  };
  const Case cases[] = {
      {"never reported", false, 0, true},
      {"reported now", true, now, false},
      {"reported past the pause", true, static_cast<int>(now - pause - 10), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The fake outlives the row, so an event from the row before would otherwise be counted again.
    offers_.told.clear();
    if (c.set)
      saved_.SetIntegerValue("OneTimeOffer", c.at);
    else
      saved_.RemoveIntegerValue("OneTimeOffer");
    scene_->ReportSceneLaunch();
    EXPECT_EQ(offers_.told,
              c.raised ? std::vector<std::string>{"event 2"} : std::vector<std::string>{});
  }
}

TEST_F(SceneSalesTest, EveryMapFrameRunsTheOffersOnce) {
  // The count starts from zero because the fake is installed after the base set-up; three frames
  // must give exactly three updates.
  for (int i = 0; i < 3; ++i) scene_->UpdateF(1.0f / 60.0f);
  EXPECT_EQ(offers_.updates, 3);
}

}  // namespace
}  // namespace maptest
