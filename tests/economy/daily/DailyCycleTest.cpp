// The daily reward's cycle on real profile files: which day shows, the day
// after (a two-day cycle below the wheel's level), the record written, the
// due rule's gap, and a day settled in one save: a process killed at any
// step of it restarts with the coins and the next day together or with
// neither, and the wheel's day leaves a free spin owed until the next wheel
// spins it.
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

class DailySettleTest : public wheeltest::WheelTest {};

TEST_F(DailySettleTest, ADaySettledOnceSurvivesAKillAtAnyStepOfItsSave) {
  using Step = PlayerProfile::SaveStep;
  const std::list<int> rewards = {10, 20, 0};
  const long now = 1700000000;
  struct Case {
    const char* name;
    int day;
    Step step;
    bool settled;  // what the restart holds
  } cases[] = {
      {"day 1, text made", 1, Step::TextReady, false},   {"day 1, old file kept", 1, Step::LastCopyKept, false},
      {"day 1, new file in place", 1, Step::Written, true}, {"day 2, new file in place", 2, Step::Written, true},
      {"day 3, text made", 3, Step::TextReady, false},   {"day 3, new file in place", 3, Step::Written, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value doc = wheeltest::ProfileDocument(100, 2, 0);
    if (c.day > 1) doc["Progress"][1]["DailyReward"] = DailyRecord(now - 90000, c.day);
    Save(doc);
    wheeltest::RunKilled([&] {
      PlayerProfile p;
      p.LoadProfile(Json::Value());
      wheeltest::KillAtSave(c.step);
      dr::SettleDay(p, c.day, c.day == 1 ? 10 : c.day == 2 ? 20 : 0, rewards, 24, now);
    });
    for (int restart = 0; restart < 2; ++restart) {
      PlayerProfile p;
      p.LoadProfile(Json::Value());
      const Json::Value& r = p.GetDailyReward();
      const int coins = c.day == 1 ? 10 : c.day == 2 ? 20 : 0;
      EXPECT_EQ(p.GetCoins(), 100 + (c.settled ? coins : 0));
      EXPECT_EQ(dr::DayOf(r, false), c.settled ? dr::NextDay(c.day, 24, p.GetCurrentMatch3Level())
                                               : c.day);
      EXPECT_EQ(Kivo::WheelOfFortuneLogic::FreeSpinOwed(r), c.settled && c.day == 3);
      if (c.settled) {
        // Due again only once a day has passed.
        const long last = static_cast<long>(r["lastrun"].asInt64());
        EXPECT_EQ(last, now);
        EXPECT_FALSE(Kivo::SceneRoradu::IsDailyRewardDue(last, now + 86399));
        EXPECT_TRUE(Kivo::SceneRoradu::IsDailyRewardDue(last, now + 86400));
      }
      p.SaveProfile();
    }
  }
}

TEST_F(DailySettleTest, AnOwedFreeSpinIsGivenByTheNextWheelAndOnlyOnce) {
  Json::Value doc = wheeltest::ProfileDocument(100, 4, 2);
  Json::Value r = DailyRecord(1000, 1);
  r["owed_spin"] = 1;
  doc["Progress"][1]["DailyReward"] = r;
  Save(doc);
  {
    PlayerProfile p;
    p.LoadProfile(Json::Value());
    // Whichever button opened it, the next wheel is the free one.
    wheeltest::TestWheel w(false, &p);
    w.SetPrice(5);
    ASSERT_TRUE(w.ParseJsonText(wheeltest::Text(wheeltest::Data())));
    EXPECT_TRUE(w.IsFree());
    EXPECT_EQ(w.GetKind(), "free");
    w.SetTarget(0);  // 10 coins
    ASSERT_TRUE(w.StartSpin());
  }
  PlayerProfile p;
  p.LoadProfile(Json::Value());
  EXPECT_EQ(p.GetCoins(), 110);
  EXPECT_EQ(p.GetStepFreeRotateWheelOfFortune(), 3);
  EXPECT_EQ(p.GetStepBuyRotateWheelOfFortune(), 4);
  EXPECT_FALSE(Kivo::WheelOfFortuneLogic::FreeSpinOwed(p.GetDailyReward()));
  EXPECT_EQ(p.GetDailyReward()["currday"].asInt(), 1);
  wheeltest::TestWheel paid(false, &p);
  EXPECT_FALSE(paid.IsFree());
}

}  // namespace
