/*
 * Follows a sale from the question sent to the server, through the download and the rewriting of
 * its time members, to the file under action/ and the receiver that is told of it. One test calls
 * RewriteSaleTimes directly; the others go through GetAction and let settle() finish the work.
 * Profile, receivers and files outlive a single round of a table, so the loops put back what they
 * compare before the next case.
 */
#include <chrono>
#include <thread>

#include "game/economy/contract/SaleReceivers.h"
#include "game/profile/backend/QueryManager.h"
#include "tests/profile/cloud/CloudFixture.h"

namespace cloudtest {
namespace {

using testsupport::fileExists;
using testsupport::readFile;

class SaleFilesTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    // Both receivers are emptied because the sale class decides which one is told: "offers" goes
    // to OfferSystem, the bank and store classes go to Stocks.
    Kivo::Stocks::GetInstance()->told.clear();
    OfferSystem::GetInstance()->told.clear();
  }

  // A sale as the people who run the game publish it; "" bytes: no file.
  void publish(const std::string& filename, const std::string& bytes, double version = 1,
               const std::string& stored = "sale.xml") {
    Json::Value r;
    r["filename"] = filename;
    // Without this member the row can still be found but gives no address to download from.
    if (!bytes.empty()) r["file"] = fileMember(stored, bytes);
    r["version"] = version;
    r["platform"] = "all";
    r["segment"] = "all";
    r["app_version"] = "1.5.4";
    r["action_active"] = true;
    // The row is active and ends an hour after kStart, so it also meets the question that asks by
    // activity and end time instead of by file name.
    r["end_time"] = static_cast<Json::Int64>(kStart + 3600);
    ASSERT_FALSE(rig().seed("action", list(r)).isNull()) << rig().why();
  }

  static std::vector<std::string> told() { return Kivo::Stocks::GetInstance()->told; }
  static std::vector<std::string> offersTold() { return OfferSystem::GetInstance()->told; }
};

TEST_F(SaleFilesTest, TimeMembersAreSetForThisPlayer) {
  // The expected texts are built from this one reading, so the server clock must not move while
  // the table runs.
  const long long now = serverNow();
  const std::string n = std::to_string(now);
  struct Case {
    const char* label;
    std::string saleClass;
    std::string text;
    // Prepares the profile once it has been cleared; nullptr leaves the sale off.
    std::function<void(GamePlay::PlayerProfile*)> before;
    std::string expected;
    std::map<std::string, long long> profileTimes;  // "bank end" -> value
  };
  // Builds a step that switches a sale on with a given end. The lambda keeps only the pointer cls,
  // so it must be given a literal or other text that outlives the table.
  auto active = [](const char* cls, long long end) {
    return [cls, end](GamePlay::PlayerProfile* p) {
      p->SetActionActive(true, cls);
      p->SetActionEndTime(static_cast<long>(end), cls);
    };
  };
  // For bank_local with the sale off, end_time becomes now + 172800, two days, whatever stood
  // there; with the sale on, the profile's end wins. For store_local, time is a duration: 3600
  // gives now + 3600. A duration of -now gives 0 in the text, while the profile gets now + 86400,
  // one day; 1e30 is cut to 1000000000000000 before it is added. Power-up times of 0 become now
  // and now + 86400, while set ones stay. Members that are missing, not numbers or only quoted
  // inside a text change nothing.
  const std::vector<Case> cases = {
      {"bank, ten zeros, sale off", "bank_local", R"({"id": 4, "end_time": 0000000000, "a": 1})",
       nullptr, R"({"id": 4, "end_time": )" + std::to_string(now + 172800) + R"(, "a": 1})",
       {{"bank end", now + 172800}}},
      {"bank, sale on: its end stays", "bank_local", R"({"end_time": 1500000000})",
       active("bank", now + 500), R"({"end_time": )" + std::to_string(now + 500) + "}",
       {{"bank end", now + 500}}},
      {"bank, twelve digits", "bank_local", R"({"end_time": 123456789012, "b": 2})", nullptr,
       R"({"end_time": )" + std::to_string(now + 172800) + R"(, "b": 2})",
       {{"bank end", now + 172800}}},
      {"store, 3600, sale off", "store_local", R"({"time": 3600, "x": "time"})", nullptr,
       R"({"time": )" + std::to_string(now + 3600) + R"(, "x": "time"})",
       {{"store end", now + 3600}}},
      {"store, a duration that ends before the epoch", "store_local",
       R"({"time": -)" + n + "}", nullptr, R"({"time": 0})", {{"store end", now + 86400}}},
      {"store, a duration past any clock", "store_local", R"({"time": 1e30})", nullptr,
       R"({"time": )" + std::to_string(now + 1000000000000000LL) + "}", {}},
      {"store, sale on", "store_local", R"({"time": 60})", active("store", now + 99),
       R"({"time": )" + std::to_string(now + 99) + "}", {{"store end", now + 99}}},
      {"power-ups, both zero", "bank_global_pu", R"({"starttime": 0, "pack": 1, "endtime":0})",
       nullptr,
       R"({"starttime": )" + n + R"(, "pack": 1, "endtime":)" + std::to_string(now + 86400) + "}",
       {{"bank_pu start", now}, {"bank_pu end", now + 86400}}},
      {"power-ups, both set", "bank_global_pu", R"({"starttime": 1700000000, "endtime": 1700003600})",
       nullptr, R"({"starttime": 1700000000, "endtime": 1700003600})",
       {{"bank_pu start", 1700000000}, {"bank_pu end", 1700003600}}},
      {"no time member", "bank_local", R"({"a": 1})", nullptr, R"({"a": 1})", {{"bank end", 0}}},
      {"a time that is no number", "store_local", R"({"time": "soon", "end_time": 5})", nullptr,
       R"({"time": "soon", "end_time": 5})", {{"store end", 0}}},
      {"a name inside a text is no member", "bank_local", R"({"note": "\"end_time\": 1", "c": 2})",
       nullptr, R"({"note": "\"end_time\": 1", "c": 2})", {{"bank end", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The profile is shut down and loaded empty so that no case inherits a sale from the one
    // before. profile() is called afresh each time, since a pointer kept from before Shutdown must
    // not be used.
    GamePlay::PlayerProfile::Shutdown();
    profile()->LoadProfile(Json::Value());
    // The profile's names differ from the sale classes: bank_local is kept as bank, store_local as
    // store and bank_global_pu as bank_pu.
    for (const char* cls : {"bank", "store", "bank_pu"}) {
      profile()->SetActionActive(false, cls);
      profile()->SetActionStartTime(0, cls);
      profile()->SetActionEndTime(0, cls);
    }
    if (c.before) c.before(profile());
    const std::string out = cloud()->RewriteSaleTimes(c.text, c.saleClass);
    // The whole text is compared, blanks included: "endtime":0 has no blank after the colon and
    // must get none. Only the digits may change, which parsing and writing the JSON anew would not
    // ensure.
    EXPECT_EQ(out, c.expected);
    bool ok = false;
    // The input may break JSON's rule against leading zeros, as 0000000000 does, but the result
    // has to parse.
    testsupport::parseJson(out, &ok);
    EXPECT_TRUE(ok) << out;
    for (const auto& t : c.profileTimes) {
      // The key is split at its first blank: "bank_pu start" gives the class bank_pu and selects
      // the start time. A case with an empty map checks the text alone.
      const std::string cls = t.first.substr(0, t.first.find(' '));
      const bool start = t.first.find("start") != std::string::npos;
      EXPECT_EQ(static_cast<long long>(start ? profile()->GetActionStartTime(cls)
                                             : profile()->GetActionEndTime(cls)),
                t.second)
          << t.first;
    }
  }
}

TEST_F(SaleFilesTest, ASaleFileArrivesRewrittenAndIsHandedOver) {
  publish("local_1", R"({"bank": [1, 2], "end_time": 0000000000})");
  cloud()->GetAction("local_1", "bank_local", false);
  ASSERT_TRUE(settle());
  const std::string stored = readFile(appData() + "action/bank_local_action.xml");
  // The sale is off in the profile, so the ten zeros become the server time plus two days, and the
  // rest of the text stays as published.
  EXPECT_EQ(stored, R"({"bank": [1, 2], "end_time": )" + std::to_string(serverNow() + 172800) + "}");
  EXPECT_EQ(told(), (std::vector<std::string>{"bank bank_local", "bank open"}));
  EXPECT_TRUE(log.contains("CloudData: XML file for action coming"));
  EXPECT_EQ(cloud()->WorkState(), 0);
  // The question named this file for a player who never paid.
  const Json::Value asked = firstCall("getObjects")["settings"];
  EXPECT_EQ(asked["ClassName"].asString(), "action");
  // FastWriter puts no blanks between items and ends with a line feed, so this comparison fixes
  // the order of the constraints as well as their content.
  EXPECT_EQ(Json::FastWriter().write(asked["constraint"]),
            "[[\"filename\",\"equalTo\",\"local_1\"],[\"platform\",\"containedIn\",[\"Android\","
            "\"all\"]],[\"segment\",\"containedIn\",[\"nonPaying\",\"all\"]],[\"app_version\","
            "\"equalTo\",\"1.5.4\"]]\n");

  // Each class to its own file and its own receiver; a text that is no JSON
  // is kept but handed to nobody.
  struct Case {
    const char* fileName;
    const char* saleClass;
    const char* bytes;
    const char* file;
    // What Stocks and OfferSystem must have been told; two empty lists mean that nobody was.
    std::vector<std::string> stocks, offers;
  };
  const Case cases[] = {
      {"store_local_1", "store_local", R"({"time": 60})", "action/store_local_action.xml",
       {"store"}, {}},
      {"action_powerup", "bank_global_pu", R"({"starttime": 5, "endtime": 6})",
       "action/bank_action_pu.xml", {"bank bank_global_pu"}, {}},
      {"offers", "offers", R"({"offers": []})", "action/offers.xml", {}, {"event 1"}},
      {"store_local_2", "store_local", "not json {", "action/store_local_action.xml", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saleClass);
    ASSERT_TRUE(rig().reset());
    // Without these two lines the lists would still hold the names from the rounds before.
    Kivo::Stocks::GetInstance()->told.clear();
    OfferSystem::GetInstance()->told.clear();
    publish(c.fileName, c.bytes);
    cloud()->GetAction(c.fileName, c.saleClass, false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(fileExists(appData() + c.file));
    EXPECT_EQ(told(), c.stocks);
    EXPECT_EQ(offersTold(), c.offers);
  }
  // Both store cases write to the same path, so the existence check in the loop could be met by
  // the earlier file. The content shows that the later text replaced it unchanged.
  EXPECT_EQ(readFile(appData() + "action/store_local_action.xml"), "not json {");
}

TEST_F(SaleFilesTest, AVersionedSaleDownloadsOnlyWhenNewer) {
  struct Case {
    double stored, published;
    bool downloads;
  };
  // Newer, equal and older: only the first may download. The numbers are exact in binary, so the
  // equal case really is equal.
  const Case cases[] = {{1.0, 1.25, true}, {1.0, 1.0, false}, {1.25, 1.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " against " + std::to_string(c.published));
    ASSERT_TRUE(rig().reset());
    // A file left by the first case would look like a download in the two that must not have one.
    std::remove((appData() + "action/bank_action.xml").c_str());
    profile()->SetObjectVersion("bank_global", c.stored);
    profile()->RemoveBoolValue("action_bank_loaded");
    publish("bank_action", R"({"bank": 1})", c.published);
    // The last argument asks for the version check, which adds a fifth constraint to the question.
    cloud()->GetAction("bank_action", "bank_global", true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fileExists(appData() + "action/bank_action.xml"), c.downloads);
    // The profile takes over the published version only along with the file: 1.0 becomes 1.25 in
    // the first case and stays as stored in the others.
    EXPECT_DOUBLE_EQ(profile()->GetObjectVersion("bank_global"),
                     c.downloads ? c.published : c.stored);
    EXPECT_EQ(profile()->GetBoolValue("action_bank_loaded", false), c.downloads);
    const Json::Value asked = firstCall("getObjects")["settings"]["constraint"];
    // Index 4 comes after the four constraints for file name, platform, segment and app version;
    // it holds the field, the operator and the version kept in the profile.
    EXPECT_EQ(asked[4][1].asString(), "greaterThan");
    EXPECT_DOUBLE_EQ(asked[4][2].asDouble(), c.stored);
  }
}

TEST_F(SaleFilesTest, ASaleThatBringsNoFileLetsTheOthersRun) {
  // Without an address: nothing runs, the store sale stops, and offers are
  // not held back.
  profile()->SetActionActive(true, "store");
  publish("store_local_1", "");
  cloud()->GetAction("store_local_1", "store_local", false);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(log.contains("CloudData: ERROR! action file url is empty!!!"));
  EXPECT_TRUE(log.contains("CloudData: store_local_action STOP!"));
  EXPECT_FALSE(profile()->GetActionActive("store"));
  EXPECT_EQ(cloud()->WorkState(), 0);

  // A failed and a stalled download each give way to the next in line.
  struct Case {
    const char* label;
    Json::Value fault;
    bool stalls;
  };
  // The fault is meant for the first download only, so the second sale can show that the line
  // moves on. The stall has no answer to react to and ends only by time-out.
  const Case cases[] = {
      {"an HTTP error", parse(R"({"kind":"status","status":500,"reason":"Gone"})"), false},
      {"a stall", parse(R"({"kind":"hold"})"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(rig().reset());
    std::remove((appData() + "action/bank_local_action.xml").c_str());
    std::remove((appData() + "action/store_local_action.xml").c_str());
    Kivo::Stocks::GetInstance()->told.clear();
    publish("local_1", R"({"end_time": 1})", 1, "first.xml");
    publish("store_local_1", R"({"time": 1})", 1, "second.xml");
    ASSERT_TRUE(rig().fault("files", c.fault));
    // Only the answers: the first download is not looked at yet, so the
    // second waits behind it.
    CloudData* cd = cloud();
    // The sale without an address above stays pending.
    const size_t left = cd->PendingSales();
    // Handles answers through CheckQueue without calling Update, so a download that has already
    // failed keeps its place. It returns once the count is back at left, which is why it is called
    // after each request. The 20000 rounds of at least 1 ms bound the wait, so a lost answer ends
    // in a failed check below and not in a hang.
    auto answers = [cd, left] {
      for (int i = 0; i < 20000 && cd->PendingSales() != left; ++i) {
        QueryManager::GetInstance()->CheckQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    cloud()->GetAction("local_1", "bank_local", false);
    answers();
    cloud()->GetAction("store_local_1", "store_local", false);
    answers();
    // Confirms the set-up before any time passes: one sale holds the running place and exactly one
    // waits behind it.
    ASSERT_TRUE(cd->SaleRunning());
    ASSERT_EQ(cd->QueuedSales(), 1u);
    if (c.stalls) {
      // At 20 s the second sale must still be waiting; the further 1.5 s carries the first one
      // past its time-out.
      advance(20);
      for (int i = 0; i < 10; ++i) cloud()->Update();
      EXPECT_EQ(cloud()->QueuedSales(), 1u) << "still waiting at 20 s";
      advance(1.5);
    }
    ASSERT_TRUE(settle());
    EXPECT_FALSE(fileExists(appData() + "action/bank_local_action.xml"));
    // The published time of 1 is a duration of one second, so the file holds the server time plus
    // one. The clock is read here, after the stall, and not before it.
    EXPECT_EQ(readFile(appData() + "action/store_local_action.xml"),
              R"({"time": )" + std::to_string(serverNow() + 1) + "}");
    // Only the store sale is told; the failed bank sale must not reach its receiver.
    EXPECT_EQ(told(), std::vector<std::string>{"store"});
    EXPECT_EQ(cloud()->WorkState(), 0);
  }
}

TEST_F(SaleFilesTest, AQuestionWithoutAFileNameDownloadsNothing) {
  publish("bank_action", R"({"bank": 1})");
  cloud()->GetAction("", "bank_global", false);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(fileExists(appData() + "action/bank_action.xml"));
  const Json::Value asked = firstCall("getObjects")["settings"]["constraint"];
  // With no name to ask for, the question starts with activity and end time. The row published
  // above meets both, so the missing file shows that such an answer starts no download.
  EXPECT_EQ(Json::FastWriter().write(asked[0]), "[\"action_active\",\"equalTo\",true]\n");
  EXPECT_EQ(Json::FastWriter().write(asked[1]),
            "[\"end_time\",\"greaterThan\"," + std::to_string(kStart) + "]\n");
  EXPECT_EQ(cloud()->WorkState(), 0);
}

}  // namespace
}  // namespace cloudtest
