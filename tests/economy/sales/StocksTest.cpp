// The sales over the game's own profile and cloud client, under a server
// clock the test sets: activation by level and segment, expiry, and the
// sale files asked of the loopback backend by the store, bank and power-up
// rotations.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/sales/Stocks.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "tests/profile/cloud/CloudFixture.h"

namespace {

// Each test drives the sales by moving now_ and by setting the profile's action fields, then reads
// the result from the profile or from the requests logged by the backend.
class StocksTest : public cloudtest::CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    economy::Clocks c;
    // The clock reads now_ on each call, so a test moves time just by changing it. It captures
    // this fixture and must be reset before the fixture goes.
    c.serverSeconds = [this] { return now_; };
    // Returning false means that no country is known, and the string is left untouched.
    c.country = [](std::string*) { return false; };
    economy::SetClocks(c);
    std::filesystem::create_directories(appData() + "action");
    // The game's own sale settings (levels and pauses unlike the defaults).
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("assets") + "/properties/settings.xml",
        testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/settings.xml")));
    data()->loadSettings();
    // Fails early if the game's settings were not the ones loaded; the levels and timers below are
    // read from them.
    ASSERT_EQ(data()->getLocalActionStartLevel(), 21);
  }
  // The sales are shut down first, as they use the clock and the profile. This also drops what
  // they keep for a run, such as the announcement flag and the request stamp, so the next test
  // starts a new run.
  void TearDown() override {
    economy::Stocks::Shutdown();
    economy::ResetClocks();
    CloudTest::TearDown();
  }

  static economy::Stocks* stocks() { return economy::Stocks::getInstance(); }
  static Kivo::DataManager* data() { return Kivo::DataManager::getInstance(); }
  // Saves every level below next with three stars' worth of arguments left constant, so that next
  // becomes the level to play: reachLevel(21) saves 1 to 20, and reachLevel(1) saves nothing. It
  // can raise the progress but not lower it.
  static void reachLevel(int next) {
    for (int l = 1; l < next; ++l) GamePlay::PlayerProfile::GetProfile()->SaveLevel(l, 3, 1000);
  }

  // The sale files asked of the backend since the last call, in order.
  std::vector<std::string> asked() {
    // Requests still under way are waited for first; otherwise they would be missing here and turn
    // up in a later call.
    EXPECT_TRUE(settle());
    std::vector<std::string> names;
    const std::vector<Json::Value> all = calls("getObjects");
    // The log holds each request since the backend started, so reading goes on from where the last
    // call stopped.
    for (size_t i = seen_; i < all.size(); ++i) {
      // A constraint is a list whose first element is the field and whose third is the value; the
      // one on "filename" names the sale file.
      for (const Json::Value& c : all[i]["settings"]["constraint"])
        if (c.isArray() && c[0].asString() == "filename") names.push_back(c[2].asString());
    }
    seen_ = all.size();
    return names;
  }
  using Names = std::vector<std::string>;

  void writeSale(const char* name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFile(appData() + name, text));
  }
  // Starts a case over: a fresh backend log and profile state.
  void again() {
    // The data folder is deleted between the two, when the old fixture no longer uses it and the
    // new one has not read it yet. now_ is not put back, so a case that depends on the time must
    // set it or count from it.
    TearDown();
    std::filesystem::remove_all(appData());
    SetUp();
    seen_ = 0;
  }

  long long now_ = kStart;
  // Index of the first logged request that asked() has not yet returned. It must go back to 0 with
  // a fresh log, or the first requests would be skipped.
  size_t seen_ = 0;
};

TEST_F(StocksTest, TheStoreRotationAsksForTheNextFile) {
  struct Case {
    const char* last;
    Names expected;
    const char* lastAfter;
  };
  // The store alternates between 1 and 2, and 0 or an empty name leads to 1. Another single digit
  // is asked for again as it is, while a two-digit number or a foreign prefix asks for nothing and
  // leaves the stored name alone.
  const Case cases[] = {
      {"store_local_0", {"store_local_1"}, "store_local_1"},
      {"store_local_1", {"store_local_2"}, "store_local_2"},
      {"store_local_2", {"store_local_1"}, "store_local_1"},
      {"store_local_5", {"store_local_5"}, "store_local_5"},
      {"", {"store_local_1"}, "store_local_1"},
      {"store_local_12", {}, "store_local_12"},
      {"bank_local_1", {}, "bank_local_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    again();
    profile()->SetActionFirstLaunch(false, "store");
    // The last sale ended ten seconds ago and there is no sale file to give a pause, so the store
    // is due for its next one.
    profile()->SetActionEndTime(static_cast<long>(now_ - 10), "store");
    profile()->SetLastAction(c.last, "store");
    stocks()->checkStoreStock();
    EXPECT_EQ(asked(), c.expected);
    EXPECT_EQ(profile()->GetLastAction("store"), c.lastAfter);
  }
}

TEST_F(StocksTest, TheStoreWaitsItsTimeoutAndItsOpeningLevel) {
  // With the end 50 s back and a timeout of 100 the store still waits and keeps the file, which
  // holds the timeout. Once now_ has moved 50 further the pause is over: the old file is deleted
  // and the next one asked for.
  profile()->SetActionFirstLaunch(false, "store");
  profile()->SetLastAction("store_local_1", "store");
  profile()->SetActionEndTime(static_cast<long>(now_ - 50), "store");
  writeSale(economy::Stocks::kStoreFile, R"({"type": "sale", "time": 0, "timeout": 100})");
  stocks()->checkStoreStock();
  EXPECT_EQ(asked(), Names{}) << "50 s of a 100 s pause";
  EXPECT_TRUE(Kivo::FileExists(appData() + economy::Stocks::kStoreFile));
  now_ += 50;
  stocks()->checkStoreStock();
  EXPECT_EQ(asked(), Names{"store_local_2"});
  EXPECT_FALSE(Kivo::FileExists(appData() + economy::Stocks::kStoreFile));

  // The first store sale: only from the opening level, once per check.
  again();
  const int open = data()->GetShowLvlButtonStore();
  // This leaves open - 1 as the level to play, one short of the opening level. Saving that level
  // below is what opens the store.
  reachLevel(open - 1);
  stocks()->checkStoreStock();
  EXPECT_EQ(asked(), Names{});
  profile()->SaveLevel(open - 1, 3, 1000);
  stocks()->checkStoreStock();
  stocks()->checkStoreStock();
  // Asking does not end the first launch, so each check asks for the first file again until one
  // has been loaded.
  EXPECT_EQ(asked(), (Names{"store_local_1", "store_local_1"}));
  EXPECT_TRUE(profile()->GetActionFirstLaunch("store"));
  writeSale(economy::Stocks::kStoreFile, R"({"type": "sale"})");
  stocks()->checkStoreStock();
  EXPECT_FALSE(profile()->GetActionFirstLaunch("store")) << "a loaded file ends the first launch";
}

TEST_F(StocksTest, TheBankRotationStaysOnThree) {
  struct Case {
    const char* last;
    const char* expected;
  };
  // The number goes up to 3 and then stays. A higher number such as 7 is kept as well, and a name
  // without the local_ prefix starts again at 1.
  const Case cases[] = {{"local_0", "local_1"}, {"local_1", "local_2"}, {"local_2", "local_3"},
                        {"local_3", "local_3"}, {"local_7", "local_7"}, {"offer_9", "local_1"},
                        {"", "local_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    again();
    // One level above the start level, because at the start level itself the bank asks for
    // nothing.
    reachLevel(data()->getLocalActionStartLevel() + 1);
    profile()->SetActionFirstLaunch(false, "bank");
    // The timer has to be exceeded, not just reached, hence the extra second.
    profile()->SetActionEndTime(static_cast<long>(now_ - data()->getLocalActionTimer() - 1), "bank");
    profile()->SetLastAction(c.last, "bank");
    stocks()->checkBankStocks();
    EXPECT_EQ(asked(), Names{c.expected});
    EXPECT_EQ(profile()->GetLastAction("bank"), c.expected);
  }
}

TEST_F(StocksTest, TheBankWaitsItsTimerOrItsInterval) {
  struct Case {
    const char* label;
    long long endBeforeNow;  // negative: the end lies ahead
    // Levels gained since the last sale finished; this decides the matter when the sale's end
    // still lies ahead.
    int levelsPastFinish;
    int levelOverStart;
    bool firstLaunch;
    Names expected;
  };
  const long long timer = data()->getLocalActionTimer();
  const int interval = data()->getLocalActionInterval();
  // Both limits are exclusive: a wait equal to the timer, or a gain equal to the interval, still
  // asks for nothing. Past the timer the rotation moves on from local_1 to local_2, but past the
  // interval local_1 is asked for again.
  const Case cases[] = {
      {"at the timer", timer, 0, 1, false, {}},
      {"one second past", timer + 1, 0, 1, false, {"local_2"}},
      {"end ahead, within the interval", -100, interval, 1, false, {}},
      {"end ahead, past the interval", -100, interval + 1, 1, false, {"local_1"}},
      {"first launch at the start level", 0, 0, 0, true, {}},
      {"first launch above it", 0, 0, 1, true, {"local_1"}},
      {"no first launch at the start level", timer + 1, 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    again();
    const int level = data()->getLocalActionStartLevel() + c.levelOverStart;
    reachLevel(level);
    // The finish level is counted back from the level reached, so the difference the bank sees is
    // exactly levelsPastFinish.
    profile()->SetActionFinishLevel(level - c.levelsPastFinish);
    profile()->SetActionFirstLaunch(c.firstLaunch, "bank");
    // A negative value puts the end in the future: -100 gives now_ + 100.
    profile()->SetActionEndTime(static_cast<long>(now_ - c.endBeforeNow), "bank");
    profile()->SetLastAction("local_1", "bank");
    stocks()->checkBankStocks();
    EXPECT_EQ(asked(), c.expected);
  }
}

TEST_F(StocksTest, TheSwitchOffChangesNothing) {
  // Everything here would start a bank request and the power-up sale, so the switch alone can hold
  // them back.
  reachLevel(data()->getLocalActionStartLevel() + 5);
  profile()->SetActionFirstLaunch(true, "bank");
  profile()->SetActionStartTime(static_cast<long>(now_ - 10), "bank_pu");
  profile()->SetActionEndTime(static_cast<long>(now_ + 10), "bank_pu");
  writeSale(economy::Stocks::kBankPUFile, R"({"type": "power"})");
  stocks()->localActionGlobalOff = true;
  // Comparing the whole action record as text catches a change in any of its fields, not just in
  // those the test knows of.
  const std::string before = Json::FastWriter().write(profile()->GetAction());
  stocks()->checkBankStocks();
  EXPECT_EQ(asked(), Names{});
  EXPECT_EQ(Json::FastWriter().write(profile()->GetAction()), before);
  // The same state with the switch released now asks for the bank file and starts the power-up
  // sale, which shows that the first check was stopped by nothing else.
  stocks()->localActionGlobalOff = false;
  stocks()->checkBankStocks();
  EXPECT_EQ(asked(), Names{"local_1"});
  EXPECT_TRUE(profile()->GetActionActive("bank_pu")) << "its window holds now";
}

TEST_F(StocksTest, ThePowerUpSaleIsAskedForOnceInFiveMinutes) {
  const struct Case {
    const char* what;
    // The two later starts lie 100 s before a 32-bit limit, so adding 299 crosses it. A stamp kept
    // in 32 bits would wrap there and spoil the pause.
    long long start;
  } cases[] = {
      {"today", kStart},
      {"across the signed 32-bit end in 2038", (1LL << 31) - 100},
      {"across the unsigned 32-bit end", (1LL << 32) - 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    again();
    now_ = c.start;
    stocks()->checkBankStockPU();
    // The first call asks and notes the time; at 299 s the second is still inside the pause, so
    // the two calls give one request.
    now_ += 299;
    stocks()->checkBankStockPU();
    EXPECT_EQ(asked(), Names{"action_powerup"});
    // At exactly 300 s the pause is over. That check uses itself up on clearing the stamp, and the
    // request goes out with the next one, here from the focus event.
    now_ += 1;
    stocks()->checkBankStockPU();
    EXPECT_EQ(asked(), Names{}) << "the call after the pause only clears the stamp";
    stocks()->checkStockGotFocus();
    EXPECT_EQ(asked(), Names{"action_powerup"});
  }
}

TEST_F(StocksTest, SalesExpireAtTheirEnd) {
  struct Case {
    long long endAfterNow;
    bool running;
  };
  // The end is exclusive: a sale ending one second ahead still runs, while one ending right now is
  // already over.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.endAfterNow);
    for (const char* cls : {"store", "bank", "bank_pu"}) {
      profile()->SetActionActive(true, cls);
      profile()->SetActionEndTime(static_cast<long>(now_ + c.endAfterNow), cls);
      EXPECT_EQ(Kivo::Stocks::validateTimeStock(cls), c.running) << cls;
    }
    // validateTimeStock answers whether the time still holds; these three act on it, each clearing
    // the active flag of its own class.
    stocks()->validateStoreActiveStock();
    Kivo::Stocks::validateBankActiveStock();
    Kivo::Stocks::validateBankPUActiveStock();
    for (const char* cls : {"store", "bank", "bank_pu"})
      EXPECT_EQ(profile()->GetActionActive(cls), c.running) << cls;
  }
  testsupport::LogCapture log;
  // An empty class name counts as not running and is logged. The capture has to be in place before
  // the call.
  EXPECT_FALSE(stocks()->validateTimeStock(""));
  EXPECT_TRUE(log.contains("Stocks::validateTimeStock(): actionclass is empty!"));
}

TEST_F(StocksTest, ASaleFileActivatesItsClassForItsSegment) {
  const int storeStart = data()->getLocalActionBankStartLevel();
  struct Case {
    const char* label;
    int level;
    std::string file;
    bool active;
  };
  const Case cases[] = {
      {"store below its level", storeStart - 1, R"({"type":"sale"})", false},
      {"store at its level", storeStart, R"({"type":"sale"})", true},
      {"store, segment refuses", storeStart, R"({"type":"sale","segment":{"payer":"payer"}})", false},
      {"store, file broken", storeStart, R"({"type":"sale",)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    again();
    reachLevel(c.level);
    // The end is well ahead, so that the level, the segment or the file is what decides a case.
    profile()->SetActionEndTime(static_cast<long>(now_ + 600), "store");
    writeSale(economy::Stocks::kStoreFile, c.file);
    stocks()->checkStoreStock();
    EXPECT_EQ(profile()->GetActionActive("store"), c.active);
  }

  // The bank sale: a refusing segment also ends its announcement for the run.
  again();
  // No level has been reached since again(), yet the second file below does start the sale. A bank
  // file that is already there is thus judged without the start level, and the first is refused
  // because of its min_level of 90.
  profile()->SetActionEndTime(static_cast<long>(now_ + 600), "bank");
  writeSale(economy::Stocks::kBankFile, R"({"type":"sale","segment":{"min_level":90}})");
  stocks()->checkBankStocks();
  EXPECT_FALSE(profile()->GetActionActive("bank"));
  EXPECT_FALSE(stocks()->showBankActionWindow);
  // A refused file still counts as loaded and ends the first launch.
  EXPECT_FALSE(profile()->GetActionFirstLaunch("bank"));
  writeSale(economy::Stocks::kBankFile, R"({"type":"sale"})");
  stocks()->checkBankStocks();
  EXPECT_TRUE(profile()->GetActionActive("bank"));
  EXPECT_FALSE(stocks()->showBankActionWindow) << "never set back in the run";

  // The power-up sale only inside its start and end.
  for (long long shift : {-20LL, 0LL, 20LL}) {
    SCOPED_TRACE(shift);
    profile()->SetActionActive(false, "bank_pu");
    // The window runs from ten seconds before to ten after the shifted time: -20 gives one that
    // closed ten seconds ago, 0 one around now, and 20 one that opens in ten seconds.
    profile()->SetActionStartTime(static_cast<long>(now_ + shift - 10), "bank_pu");
    profile()->SetActionEndTime(static_cast<long>(now_ + shift + 10), "bank_pu");
    Kivo::Stocks::checkBankStocksCondition(Json::Value(Json::objectValue), "bank_global_pu");
    EXPECT_EQ(profile()->GetActionActive("bank_pu"), shift == 0);
  }
  // The window left from the loop still lies ahead and the sale is null, so neither would start
  // the sale; the check must not switch a running one off either.
  profile()->SetActionActive(true, "bank_pu");
  Kivo::Stocks::checkBankStocksCondition(Json::Value(), "bank_global_pu");
  EXPECT_TRUE(profile()->GetActionActive("bank_pu")) << "an active sale is left alone";
}

TEST_F(StocksTest, ASaleFileThatHoldsNoSaleObjectLeavesItsClassInactive) {
  const struct Case {
    const char* file;
    const char* saleClass;
  } cases[] = {{economy::Stocks::kStoreFile, "store"},
               {economy::Stocks::kBankFile, "bank"},
               {economy::Stocks::kBankPUFile, "bank_pu"}};
  for (const Case& c : cases) {
    // The texts are a cut-off object, an empty file, bytes that are not JSON, and two valid JSON
    // values that are not objects. Each must end in the same parse message.
    for (const char* text :
         {R"({"type": "sale", "time": )", "", "\x01\xff not json", "[1, 2, 3]", "7"}) {
      SCOPED_TRACE(std::string(c.saleClass) + " " + text);
      again();
      // Everything else would switch the sale on.
      reachLevel(data()->getLocalActionBankStartLevel() + 1);
      profile()->SetActionStartTime(static_cast<long>(now_ - 10), c.saleClass);
      profile()->SetActionEndTime(static_cast<long>(now_ + 600), c.saleClass);
      writeSale(c.file, text);
      testsupport::LogCapture log;
      // Both checks run whichever class is under test; between them they read the store, bank and
      // power-up files.
      stocks()->checkStoreStock();
      stocks()->checkBankStocks();
      EXPECT_FALSE(profile()->GetActionActive(c.saleClass));
      EXPECT_TRUE(log.contains("EventsLog: Stocks::ReadFile(): Cannot parse!"));
      // The names do not matter here. The call lets the requests these checks sent finish before
      // again() tears the fixture down.
      asked();
    }
  }
}

TEST_F(StocksTest, ADownloadedValueThatIsNoObjectSwitchesNoSaleOn) {
  reachLevel(data()->getLocalActionBankStartLevel() + 1);
  Json::Value list(Json::arrayValue);
  list.append(Json::Value("sale"));
  // The values go straight to the condition functions, past the file reading, so these must refuse
  // a null, a list, a number and a string by themselves.
  for (const Json::Value& sale : {Json::Value(), list, Json::Value(7), Json::Value("sale")}) {
    SCOPED_TRACE(Json::FastWriter().write(sale));
    profile()->SetActionActive(false, "store");
    profile()->SetActionActive(false, "bank");
    profile()->SetActionActive(false, "bank_pu");
    // The power-up window holds now, so its times cannot be what keeps that sale off.
    profile()->SetActionStartTime(static_cast<long>(now_ - 10), "bank_pu");
    profile()->SetActionEndTime(static_cast<long>(now_ + 10), "bank_pu");
    Kivo::Stocks::checkStoreStockCondition(sale);
    Kivo::Stocks::checkBankStocksCondition(sale, "bank_local");
    Kivo::Stocks::checkBankStocksCondition(sale, "bank_global_pu");
    for (const char* cls : {"store", "bank", "bank_pu"})
      EXPECT_FALSE(profile()->GetActionActive(cls)) << cls;
  }
}

TEST_F(StocksTest, TheBoosterShopReadsPricesOnlyOfARunningSale) {
  writeSale(economy::Stocks::kStoreFile,
            R"({"type":"sale","timeout":60,"items":[)"
            R"({"boost_type":"hammer","price":30,"percent":25,"popular":true},)"
            R"({"boost_type":"shuffle","price":40,"best":true},)"
            R"({"boost_type":"hammer","price":99},)"
            R"({"boost_type":"disco","price":15}]})");
  struct Case {
    const char* label;
    bool active;
    std::string type;
    // Booster type to price and label. A price of -1 means no sale price; label 1 comes from
    // "popular", 2 from "best" and 0 from neither.
    std::map<std::string, std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {"a running sale", true, "sale",
       {{"hammer", {30, 1}}, {"shuffle", {40, 2}}, {"disco", {15, 0}}, {"exchange", {-1, 0}}}},
      {"not running", false, "sale", {{"hammer", {-1, 0}}}},
      {"another type", true, "discount", {{"hammer", {-1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = testsupport::readFile(appData() + economy::Stocks::kStoreFile);
    // Six characters are the word sale with its quotes. The change stays in the file for what
    // follows, so the case with another type has to be the last.
    if (c.type != "sale") text.replace(text.find("\"sale\""), 6, "\"" + c.type + "\"");
    writeSale(economy::Stocks::kStoreFile, text);
    profile()->SetActionActive(c.active, "store");
    ASSERT_TRUE(Kivo::Stocks::loadStoreData(economy::Stocks::kStoreFile));
    for (const auto& e : c.expected) {
      EXPECT_EQ(Kivo::Stocks::getPriceBoosterStoreStock(e.first), e.second.first) << e.first;
      EXPECT_EQ(Kivo::Stocks::getLabelTypeStoreStock(e.first), e.second.second) << e.first;
    }
    // Loading copies the file's type into the profile under "Store", whether or not the sale is
    // running.
    EXPECT_EQ(profile()->GetAction()["Store"]["type"].asString(), c.type);
    Kivo::Stocks::unloadStoreData();
    EXPECT_EQ(Kivo::Stocks::getPriceBoosterStoreStock("hammer"), -1) << "unloaded";
  }
  ASSERT_TRUE(stocks()->loadStoreData(economy::Stocks::kStoreFile));
  // The file still has the type "discount" from the last case: the stock is filled all the same,
  // and it is the price lookup that refuses the type.
  EXPECT_EQ(stocks()->getStoreStock()->timeout, 60);
  EXPECT_EQ(stocks()->getStoreStock()->items.at("hammer")->percent, L"-25%");

  // Entries that are no booster's object are kept empty, never read.
  writeSale(economy::Stocks::kStoreFile,
            R"({"type":"sale","items":[7,"hammer",null,[1],{"boost_type":"gems","price":12}]})");
  profile()->SetActionActive(true, "store");
  ASSERT_TRUE(stocks()->loadStoreData(economy::Stocks::kStoreFile));
  // The four entries that are not objects share the empty key and so make one item; gems is the
  // second.
  ASSERT_EQ(stocks()->getStoreStock()->items.size(), 2u);
  EXPECT_EQ(stocks()->getStoreStock()->items.at("")->price, 0);
  EXPECT_EQ(stocks()->getStoreStock()->items.at("")->percent, L"");
  EXPECT_EQ(stocks()->getPriceBoosterStoreStock("gems"), 12);
  // The bare string "hammer" in the list does not count as an entry for that booster.
  EXPECT_EQ(stocks()->getPriceBoosterStoreStock("hammer"), -1);

  testsupport::LogCapture log;
  writeSale(economy::Stocks::kStoreFile, "{\"type\": ");
  // A broken file, a missing file and an empty path each return false with a message of their own.
  EXPECT_FALSE(stocks()->loadStoreData(economy::Stocks::kStoreFile));
  EXPECT_FALSE(stocks()->loadStoreData("action/none.xml"));
  EXPECT_FALSE(stocks()->loadStoreData(""));
  EXPECT_TRUE(log.contains("ERROR! Stocks::LoadXML: Cannot parse "));
  EXPECT_TRUE(log.contains("ERROR! Stocks::LoadXML: NOT FOUND FILE! "));
  EXPECT_TRUE(log.contains("ERROR! Stocks::LoadXML: NO PATH LOAD XML! "));
  EXPECT_TRUE(Kivo::Stocks::GetInstance() == stocks()) << "the game's sales are these";
}

}  // namespace

namespace {

// The sample backend's sale files, downloaded by the cloud client, switch
// the store and bank sales on.
TEST_F(StocksTest, TheSampleSalesArriveAndRun) {
  const std::string out = dir_.file("seed");
  ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::sourceDir() +
                             "/content/backend/make_sample_update.py --out " + out),
            0);
  Json::Value seed = cloudtest::parse(testsupport::readFile(out + "/seed.json"));
  for (const Json::Value& c : seed["classes"]) {
    // The seed may hold other classes, but the sales need just the "action" records.
    if (c["className"].asString() == "action") {
      ASSERT_FALSE(rig().seed("action", c["records"]).isNull()) << rig().why();
    }
  }

  // The version the sample records are published for.
  Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
  // The sales read the clock the download writes its times by, as in the game.
  economy::Clocks clocks;
  // The fixture's now_ would not match the times in the downloaded files, so the sales would be
  // judged against the wrong moment.
  clocks.serverSeconds = [] { return cloudtest::serverNow(); };
  clocks.country = [](std::string*) { return false; };
  economy::SetClocks(clocks);
  reachLevel(data()->getLocalActionBankStartLevel());
  stocks()->checkStoreStock();
  stocks()->checkBankStocks();
  Names names = asked();
  // The two requests may be logged in either order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"local_1", "store_local_1"}));
  // asked() has waited for the downloads, so the sales have been judged by now; checked earlier,
  // the flags could still be off.
  EXPECT_TRUE(profile()->GetActionActive("store"));
  EXPECT_TRUE(profile()->GetActionActive("bank"));
  // 172800 seconds are two days (2 x 86400), counted from the server's present time.
  EXPECT_EQ(profile()->GetActionEndTime("bank"), static_cast<unsigned>(cloudtest::serverNow() + 172800));
  ASSERT_TRUE(Kivo::Stocks::loadStoreData(economy::Stocks::kStoreFile));
  EXPECT_EQ(Kivo::Stocks::getPriceBoosterStoreStock("hammer"), 60);
  EXPECT_EQ(Kivo::Stocks::getLabelTypeStoreStock("shuffle"), 2);
  Kivo::Stocks::unloadStoreData();

  // The power-up sale asked for on focus runs from its arrival for a day.
  stocks()->checkStockGotFocus();
  EXPECT_EQ(asked(), Names{"action_powerup"});
  EXPECT_TRUE(profile()->GetActionActive("bank_pu"));
  const long long arrived = profile()->GetActionStartTime("bank_pu");
  // The clock runs on between the arrival and this check, so a few seconds' difference is allowed.
  // The end is compared exactly, because it is counted from the stored start.
  EXPECT_LE(std::llabs(arrived - cloudtest::serverNow()), 5);
  EXPECT_EQ(profile()->GetActionEndTime("bank_pu"), static_cast<unsigned>(arrived + 86400));
  // The saved file must carry the same start and end as the profile, so both describe one window
  // of 86400 seconds.
  const Json::Value power =
      economy::Stocks::ReadFile(Kivo::StringToKivoString(appData() + economy::Stocks::kBankPUFile));
  EXPECT_EQ(power["type"].asString(), "power");
  EXPECT_EQ(power["starttime"].asInt64(), arrived);
  EXPECT_EQ(power["time"].asInt64(), arrived + 86400);
}

}  // namespace
