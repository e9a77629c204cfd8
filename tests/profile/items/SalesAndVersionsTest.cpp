// Sales by class with their defaults and mirrors, the switch-off of a sale
// whose file is gone (real files in an app-data folder), offers, triggers,
// the wheel, the daily reward and the versions.
#include <gtest/gtest.h>

#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "tests/profile/items/ItemsProfile.h"
#include "tests/support/TestSupport.h"

namespace {

using itemstest::ItemsProfile;
using itemstest::Norm;
using itemstest::Parse;

TEST(SalesTest, WithoutARecordEveryClassReadsItsDefaults) {
  ItemsProfile p;
  // The profile has no sale record yet, so these values come from the getters' own defaults.
  for (const char* cls : {"bank", "bank_pu", "store"}) {
    SCOPED_TRACE(cls);
    EXPECT_EQ(p.GetActionStartTime(cls), 0u);
    EXPECT_EQ(p.GetActionEndTime(cls), 0u);
    EXPECT_FALSE(p.GetActionActive(cls));
    // First launch is the one flag that defaults to true. The class "shop" further down reads
    // false instead, which tells a known class without a record from an unknown class.
    EXPECT_TRUE(p.GetActionFirstLaunch(cls));
    EXPECT_FALSE(p.GetActionPurchased(cls));
    EXPECT_EQ(p.GetLastAction(cls), "");
  }
  EXPECT_FALSE(p.GetActionFirstLaunch("shop")) << "another class reads false";
  EXPECT_EQ(p.GetActionId(), "");
  EXPECT_EQ(p.GetActionFinishLevel(), 1);
}

// Mixes writes to members a class has with writes it has to ignore, then compares the whole
// record, so a stray member fails the test as surely as a missing one.
TEST(SalesTest, SettersWriteTheClassesOwnMembersInRecordAndProgress) {
  ItemsProfile p;
  p.SetActionStartTime(100, "bank");
  p.SetActionEndTime(200, "bank_pu");
  p.SetActionActive(true, "store");
  p.SetActionFirstLaunch(false, "bank");
  // Were this write stored, a firstLaunch would show up under BankPU in the expected record, and
  // the getter would no longer give its default of true.
  p.SetActionFirstLaunch(false, "bank_pu");  // read only there
  p.SetActionPurchased(true, "store");
  p.SetActionPurchased(true, "bank_pu");  // no such member there
  p.SetActionType("discount", "bank");
  // Type and last sale are dropped for "bank_pu" too: its part of the expected record holds the
  // end time alone.
  p.SetActionType("discount", "bank_pu");
  p.SetLastAction("spring", "store");
  p.SetLastAction("spring", "bank_pu");
  p.SetActionActive(true, "shop");  // no such class
  p.SetActionId("sale_7");
  p.SetActionFinishLevel(12);
  // The bank's members lie at the top level, next to the id and the finish level, while "bank_pu"
  // and "store" each have an object of their own.
  const Json::Value want = Parse(R"({
      "startTime": 100, "firstLaunch": false, "type": "discount", "id": "sale_7",
      "finishLevel": 12,
      "BankPU": {"endTime": 200},
      "Store": {"active": true, "purchased": true, "last": "spring"}})");
  EXPECT_EQ(Norm(p.GetAction()), want);
  EXPECT_EQ(Norm(p.Progress()["Action"]), want);
  EXPECT_EQ(p.GetActionStartTime("bank"), 100u);
  EXPECT_EQ(p.GetActionEndTime("bank_pu"), 200u);
  EXPECT_TRUE(p.GetActionActive("store"));
  EXPECT_FALSE(p.GetActionFirstLaunch("bank"));
  EXPECT_TRUE(p.GetActionFirstLaunch("bank_pu"));
  EXPECT_TRUE(p.GetActionPurchased("store"));
  EXPECT_EQ(p.GetLastAction("store"), "spring");
  EXPECT_EQ(p.GetActionId(), "sale_7");
  EXPECT_EQ(p.GetActionFinishLevel(), 12);
}

// 1700000000 fits a signed 32-bit integer (at most 2147483647). 4000000000 does not, but still
// fits an unsigned one, so the getter has to accept both forms.
TEST(SalesTest, StoredTimesReadInEitherIntegerFormAndOtherFormsAsZero) {
  struct Case {
    const char* name;
    const char* record;
    const char* cls;
    unsigned start;
  } cases[] = {
      {"signed, as read back from the file", R"({"BankPU": {"startTime": 1700000000}})",
       "bank_pu", 1700000000u},
      {"unsigned above the signed range", R"({"Store": {"startTime": 4000000000}})", "store",
       4000000000u},
      {"text", R"({"Store": {"startTime": "soon"}})", "store", 0u},
      {"bank, signed", R"({"startTime": 5})", "bank", 5u},
      {"a part that is not an object", R"({"BankPU": 3})", "bank_pu", 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    // SetAction returns whether the record changed: true for the first write, false for the same
    // record again.
    EXPECT_TRUE(p.SetAction(Parse(c.record)));
    EXPECT_FALSE(p.SetAction(Parse(c.record)));
    EXPECT_EQ(p.GetActionStartTime(c.cls), c.start);
  }
}

TEST(SalesTest, AnEmptyClassIsLoggedAndChangesNothing) {
  testsupport::LogCapture log;
  ItemsProfile p;
  // This is the bank's own flag. An empty class that fell through to the bank would read true
  // below, and SetActionActive(false, "") would clear it.
  p.SetAction(Parse(R"({"active": true})"));
  EXPECT_EQ(p.GetActionEndTime(""), 0u);
  EXPECT_FALSE(p.GetActionActive(""));
  EXPECT_FALSE(p.GetActionFirstLaunch(""));
  EXPECT_FALSE(p.GetActionPurchased(""));
  EXPECT_EQ(p.GetLastAction(""), "");
  EXPECT_EQ(p.GetActionStartTime(""), 0u);
  p.SetActionEndTime(1, "");
  p.SetActionType("x", "");
  p.SetActionActive(false, "");
  p.SetActionFirstLaunch(false, "");
  p.SetActionPurchased(true, "");
  p.SetLastAction("x", "");
  p.SetActionStartTime(1, "");
  EXPECT_EQ(Norm(p.GetAction()), Parse(R"({"active": true})"));
  // Each accessor has to log under its own name, so a message carrying another method's name
  // leaves one of these unfound.
  for (const char* op :
       {"GetActionEndTime", "GetActionActive", "GetActionFirstLaunch", "GetActionPurchased",
        "GetLastAction", "GetActionStartTime", "SetActionEndTime", "SetActionType",
        "SetActionActive", "SetActionFirstLaunch", "SetActionPurchased", "SetLastAction",
        "SetActionStartTime"})
    EXPECT_TRUE(log.contains(std::string(op) + ": actionclass is empty")) << op;
}

TEST(SalesTest, ARunningSaleWhoseFileIsGoneStopsNow) {
  testsupport::TempDir dir;
  // The lambda refers to the local folder object, so the source is taken out at the end of the
  // test, while that object still exists.
  Kivo::SetAppDataFolderSource([&dir](bool) {
    return Kivo::AppDataFolderParts{Kivo::StringToKivoString(dir.path()), L"co", L"game"};
  });
  const std::string action = dir.path() + "/co/game/action/";
  ASSERT_EQ(testsupport::run("mkdir -p " + testsupport::shellQuote(action)), 0);
  ASSERT_TRUE(testsupport::writeFile(action + "store_local_action.xml", "{}"));
  // A near miss: the bank's sale looks for bank_local_action.xml, so this file must not keep it
  // running.
  ASSERT_TRUE(testsupport::writeFile(action + "bank_action.xml", "{}"));  // not the bank's
  testsupport::LogCapture log;
  ItemsProfile p;
  // The clock stands well before the stored end time of 1800000000, so a sale that stops here
  // stops for its missing file and not because it ran out.
  p.now = 1700000500;
  p.SetAction(Parse(R"({"active": true, "endTime": 1800000000,
                        "BankPU": {"active": true, "endTime": 1800000000},
                        "Store": {"active": true, "endTime": 1800000000}})"));
  p.CheckActionFileExists();
  // A stopped sale turns inactive and its end time moves to the current time. The store's file
  // exists, so its part stays as it was.
  const Json::Value want = Parse(R"({"active": false, "endTime": 1700000500,
                                     "BankPU": {"active": false, "endTime": 1700000500},
                                     "Store": {"active": true, "endTime": 1800000000}})");
  EXPECT_EQ(Norm(p.GetAction()), want);
  EXPECT_EQ(Norm(p.Progress()["Action"]), want);
  EXPECT_TRUE(log.contains("bank_local_action.xml not found"));
  EXPECT_TRUE(log.contains("bank_action_pu.xml not found"));
  EXPECT_FALSE(log.contains("store_local_action.xml not found"));
  // Stopped sales are left alone the next time.
  log.clear();
  // With the clock moved on, stopping a sale a second time would change its end time to
  // 1700000600, and the comparison would show it.
  p.now += 100;
  p.CheckActionFileExists();
  EXPECT_EQ(Norm(p.GetAction()), want);
  EXPECT_TRUE(log.lines().empty());
  // Once the file is gone the store stops too.
  ASSERT_EQ(std::remove((action + "store_local_action.xml").c_str()), 0);
  p.CheckActionFileExists();
  EXPECT_FALSE(p.GetActionActive("store"));
  // The end time is the clock at this check: 1700000500 + 100.
  EXPECT_EQ(p.GetActionEndTime("store"), 1700000600u);
  Kivo::SetAppDataFolderSource(nullptr);
}

TEST(OffersAndTriggersTest, StartTimesClearAndTriggersStampEveryWrite) {
  ItemsProfile p;
  p.SetCurrentOffer("starter");
  EXPECT_EQ(p.GetCurrentOffer(), "starter");
  // The current offer is kept in the progress part, the offers' start times in the device part.
  EXPECT_EQ(p.Progress()["OfferSystem"], Parse(R"({"CurrentOffer": "starter"})"));
  p.SetOfferStartTime("starter", 10);
  p.SetOfferStartTime("weekend", 20);
  EXPECT_EQ(p.GetOfferStartTime("weekend"), 20u);
  EXPECT_EQ(p.GetOfferStartTime("none"), 0u);
  EXPECT_EQ(Norm(p.Device()["OfferStartTime"]), Parse(R"({"starter": 10, "weekend": 20})"));
  p.ClearOfferStartTime();
  EXPECT_EQ(p.GetOfferStartTime("starter"), 0u);
  // Clearing leaves an empty object under the key.
  EXPECT_EQ(Norm(p.Device()["OfferStartTime"]), Json::Value(Json::objectValue));

  p.now = 1000;
  p.SetTriggerData("lose3", "shown", "yes");
  // Only the clock differs from the first write. The stamp of 1060 shows that writing an equal
  // value still renews lastUpdate.
  p.now = 1060;
  p.SetTriggerData("lose3", "shown", "yes");
  EXPECT_EQ(Norm(p.Progress()["TriggerData"]),
            Parse(R"({"lose3": {"shown": "yes", "lastUpdate": 1060}})"));
  EXPECT_EQ(p.GetTriggerData("lose3", "shown"), "yes");
  EXPECT_EQ(p.GetTriggerData("lose3", "other"), "");
  EXPECT_EQ(p.GetTriggerData("none", "shown"), "");
}

TEST(WheelRewardAndVersionsTest, ValuesMirrorAndTellTheirChanges) {
  ItemsProfile p;
  // The pair goes in as a JSON array and reads back as a std::pair. The two step counters are
  // stored beside it in the same object.
  p.SetIDBalanceWheelOfFortune(Parse("[3, 8]"));
  EXPECT_EQ(p.GetIDBalanceWheelOfFortune(), std::make_pair(3, 8));
  p.SetStepFreeRotateWheelOfFortune(2);
  p.SetStepBuyRotateWheelOfFortune(5);
  EXPECT_EQ(p.Progress()["WheelOfFortune"], Parse(R"({"ID": [3, 8], "SFR": 2, "SBR": 5})"));

  const Json::Value reward = Parse(R"({"day": 3, "taken": false})");
  // These setters return true only when the stored value changes, so the repeated call gives
  // false.
  EXPECT_TRUE(p.SetDailyReward(reward));
  EXPECT_FALSE(p.SetDailyReward(reward));
  EXPECT_EQ(p.Progress()["DailyReward"], reward);

  // 1.25 and 2.5 are exact in binary floating point, so plain equality is enough here.
  EXPECT_TRUE(p.SetUpdateVersion(1.25));
  EXPECT_FALSE(p.SetUpdateVersion(1.25));
  EXPECT_TRUE(p.SetNewsVersion(4));
  EXPECT_FALSE(p.SetNewsVersion(4));
  EXPECT_EQ(p.Device()["UpdateVersion"], 1.25);
  EXPECT_EQ(Norm(p.Device()["NewsVersion"]), 4);
  p.SetObjectVersion("offers", 2.5);
  EXPECT_EQ(p.GetObjectVersion("offers"), 2.5);
  // Reading a version that was never set also stores it as 0.0, which is why "action" appears in
  // the record compared next.
  EXPECT_EQ(p.GetObjectVersion("action"), 0.0);
  EXPECT_EQ(p.Device()["ObjectVersion"], Parse(R"({"offers": 2.5, "action": 0.0})"));
}

// The count has to be a number above 1: a missing count and 1 give false, and the text "2" is not
// converted.
TEST(WheelRewardAndVersionsTest, MoreThanOneDeviceMakesAMultideviceProfile) {
  struct Case {
    const char* stored;
    bool multi;
  } cases[] = {{"{}", false}, {R"({"MultideviceCount": 1})", false},
               {R"({"MultideviceCount": 2})", true}, {R"({"MultideviceCount": "2"})", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ItemsProfile p;
    p.Progress() = Parse(c.stored);
    EXPECT_EQ(p.IsMultidev(), c.multi);
  }
}

}  // namespace
