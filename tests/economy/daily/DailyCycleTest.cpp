// The daily reward's cycle on real profile files: which day shows, the day
// after (a two-day cycle below the wheel's level), the record written, the
// due rule's gap, and a day moved on in one save with its gift: a process
// killed at any step of it restarts with the gift and the next day together
// or with neither. The wheel's day moves on with the free spin's save only.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "game/economy/daily/DailyRewardCycle.h"
#include "game/map/frame/SceneRoradu.h"
#include "tests/economy/wheel/WheelTestSupport.h"

namespace {

using GamePlay::PlayerProfile;
namespace dr = Kivo::dailyreward;

using wheeltest::DailyRecord;

TEST(DailyCycleTest, TheDayShownAndTheDayAfter) {
  struct Shown {
    const char* name;
    Json::Value record;
    bool preview;
    int day;
  } shown[] = {
      {"no record", Json::Value(), false, 1},
      {"day 2 recorded", DailyRecord(1000, 2), false, 2},
      {"day 3 recorded", DailyRecord(1000, 3), false, 3},
      {"no last run", DailyRecord(0, 3), false, 1},
      {"a preview", DailyRecord(1000, 3), true, 1},
      {"day 0", DailyRecord(1000, 0), false, 1},
      {"day 7", DailyRecord(1000, 7), false, 1},
  };
  for (const Shown& s : shown) EXPECT_EQ(dr::DayOf(s.record, s.preview), s.day) << s.name;

  struct Next {
    int day, gate, level, next;
  } nexts[] = {{1, 24, 30, 2}, {2, 24, 30, 3}, {3, 24, 30, 1},
               {1, 24, 10, 2}, {2, 24, 24, 1}, {2, 24, 25, 3}, {2, 24, 10, 1}};
  for (const Next& n : nexts)
    EXPECT_EQ(dr::NextDay(n.day, n.gate, n.level), n.next) << n.day << " " << n.gate << " " << n.level;

  const std::list<int> rewards = {10, 20, 0, -1};
  const Json::Value cycle = dr::Advanced(DailyRecord(5, 2), 1, rewards, 777);
  EXPECT_EQ(cycle["currday"].asInt(), 1);
  EXPECT_EQ(cycle["lastrun"].asInt64(), 777);
  EXPECT_EQ(cycle["reward_1"].asInt(), 10);
  EXPECT_EQ(cycle["reward_2"].asInt(), 20);
  EXPECT_EQ(cycle["reward_3"].asString(), "WheelOfFortune");
  EXPECT_EQ(cycle["reward_4"].asString(), "WheelOfFortune");
  const Json::Value mid = dr::Advanced(Json::Value(), 2, rewards, 9);
  EXPECT_FALSE(mid.isMember("reward_1"));
  EXPECT_EQ(mid["currday"].asInt(), 2);
}

class DailySettleTest : public wheeltest::WheelTest {
 protected:
  void SetUp() override {
    wheeltest::WheelTest::SetUp();
    dr::ServerClock() = [] { return kNow; };
  }
  void TearDown() override {
    dr::ServerClock() = nullptr;
    wheeltest::WheelTest::TearDown();
  }
  static constexpr long kNow = 1700000000;
};

// A coin day's credit, or the free spin that takes the wheel's day, killed
// at each step of its one save: the restart holds the day's gift and the
// next day together, or neither and the same day again.
TEST_F(DailySettleTest, ADayMovesOnOnlyWithItsGiftAndSurvivesAKillAtAnyStepOfTheSave) {
  using Step = PlayerProfile::SaveStep;
  const std::list<int> rewards = {10, 20, 0};
  struct Case {
    const char* name;
    int day;
    Step step;
    bool settled;  // what the restart holds
  } cases[] = {
      {"day 1, text made", 1, Step::TextReady, false},
      {"day 1, old file kept", 1, Step::LastCopyKept, false},
      {"day 1, new file in place", 1, Step::Written, true},
      {"day 2, new file in place", 2, Step::Written, true},
      {"day 3's free spin, text made", 3, Step::TextReady, false},
      {"day 3's free spin, old file kept", 3, Step::LastCopyKept, false},
      {"day 3's free spin, new file in place", 3, Step::Written, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value doc = wheeltest::ProfileDocument(100, 2, 0);
    if (c.day > 1) doc["Progress"][1]["DailyReward"] = DailyRecord(kNow - 90000, c.day);
    Save(doc);
    wheeltest::RunKilled([&] {
      PlayerProfile p;
      p.LoadProfile(Json::Value());
      wheeltest::KillAtSave(c.step);
      if (c.day < 3) {
        dr::SettleDay(p, c.day, c.day == 1 ? 10 : 20, rewards, 24, kNow);
        return;
      }
      wheeltest::TestWheel w(true, &p);
      if (!w.ParseJsonText(wheeltest::Text(wheeltest::Data()))) _exit(4);
      w.SetTarget(0);  // 10 coins
      w.StartSpin();
    });
    for (int restart = 0; restart < 2; ++restart) {
      PlayerProfile p;
      p.LoadProfile(Json::Value());
      const Json::Value& r = p.GetDailyReward();
      const int coins = c.day == 2 ? 20 : 10;
      EXPECT_EQ(p.GetCoins(), 100 + (c.settled ? coins : 0));
      EXPECT_EQ(p.GetStepFreeRotateWheelOfFortune(), c.settled && c.day == 3 ? 1 : 0);
      EXPECT_EQ(dr::DayOf(r, false), c.settled ? dr::NextDay(c.day, 24, p.GetCurrentMatch3Level())
                                               : c.day);
      if (c.settled) {
        // Due again only once a day has passed.
        const long last = static_cast<long>(r["lastrun"].asInt64());
        EXPECT_EQ(last, kNow);
        EXPECT_FALSE(Kivo::SceneRoradu::IsDailyRewardDue(last, kNow + 86399));
        EXPECT_TRUE(Kivo::SceneRoradu::IsDailyRewardDue(last, kNow + 86400));
      } else if (c.day > 1) {
        EXPECT_TRUE(Kivo::SceneRoradu::IsDailyRewardDue(static_cast<long>(r["lastrun"].asInt64()), kNow));
      }
      p.SaveProfile();
    }
  }
}

TEST_F(DailySettleTest, OnlyAFreeSpinTakesTheWheelsDayAndOnlyWhileItIsDue) {
  struct Case {
    const char* name;
    bool free;
    int paidBefore;
    Json::Value record;
    bool taken;
  } cases[] = {
      {"the free wheel on a due day 3", true, 4, DailyRecord(kNow - 86401, 3), true},
      {"a paid spin", false, 4, DailyRecord(kNow - 86401, 3), false},
      {"a paid wheel's free first spin", false, 0, DailyRecord(kNow - 86401, 3), false},
      {"day 3 not due yet", true, 4, DailyRecord(kNow - 86399, 3), false},
      {"day 2", true, 4, DailyRecord(kNow - 86401, 2), false},
      {"no record", true, 4, Json::Value(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value doc = wheeltest::ProfileDocument(100, c.paidBefore, 2);
    if (!c.record.isNull()) doc["Progress"][1]["DailyReward"] = c.record;
    Save(doc);
    {
      PlayerProfile p;
      p.LoadProfile(Json::Value());
      wheeltest::TestWheel w(c.free, &p);
      w.SetPrice(5);
      ASSERT_TRUE(w.ParseJsonText(wheeltest::Text(wheeltest::Data())));
      ASSERT_TRUE(w.StartSpin());
    }
    PlayerProfile p;
    p.LoadProfile(Json::Value());
    const Json::Value& r = p.GetDailyReward();
    EXPECT_EQ(p.GetStepFreeRotateWheelOfFortune(), c.free ? 3 : 2);
    if (c.taken) {
      EXPECT_EQ(r["currday"].asInt(), 1);
      EXPECT_EQ(r["lastrun"].asInt64(), kNow);
    } else if (c.record.isNull()) {
      EXPECT_TRUE(r.empty()) << wheeltest::Text(r);
    } else {
      EXPECT_EQ(r, c.record);
    }
  }
}

}  // namespace
