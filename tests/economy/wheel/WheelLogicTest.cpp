// The wheel's rules on a ten-sector file: where it comes to rest whenever
// Stop is pressed, the free first paid spin, the scripted prizes and their
// balances, the booster sectors, the charge and its refusal, and the
// analytics of a spin.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/economy/wheel/WheelTestSupport.h"

namespace {

using Kivo::WheelOfFortuneLogic;
using wheeltest::Data;
using wheeltest::ProfileDocument;
using wheeltest::Steps;
using wheeltest::Text;

// One full turn in radians: the modulus for wrapping angle differences and the unit for counting
// whole turns.
constexpr float kTwoPi = 6.28318530717958647692f;

using wheeltest::TestWheel;

// Load hands a document straight to LoadProfile. The refused-charge test instead writes the file
// with Save and loads with a null value, because it compares the file's bytes before and after the
// spin.
class WheelLogicTest : public wheeltest::WheelTest {
 protected:
  void Load(GamePlay::PlayerProfile& p, const Json::Value& doc) { p.LoadProfile(doc); }
};

// Reads the first number stored for a powerup in entry 1 of "Device". A name that is absent reads
// as null, which asInt turns into 0, so tests that care about a gain compare with a count taken
// before the spin.
int Held(const GamePlay::PlayerProfile& p, const std::string& powerup) {
  return p.GetDocument()["Device"][1]["Powerups"][powerup][0].asInt();
}

// What every spin that took no coins and won coins reports last.
std::vector<std::string> CoinSpinTail(const std::string& prize, const std::string& ch, const std::string& ul,
                                      const std::string& type) {
  // The order matters, since callers compare the whole event list. The type argument tells which
  // wheel was spun, not whether coins were taken: the free first spin of a paid wheel still passes
  // "Payment" here, while a spin of the free wheel passes "Free".
  return {"U " + prize + "|" + ch + "|Wheel_of_fortune|Prize_All||",
          "U Levels_Payments|" + ch + "|Wheel_of_fortune|||" + ul,
          "U " + type + "|" + ch + "|Wheel_of_fortune|Type||",
          "S " + ch + ".Bank.Get Free Coins Get free coins=day_WoF_reward",
          "U day_WoF_reward|" + ch + "|Bank|Get_free_coins||"};
}

// The first list comes by value so it can be extended and returned, leaving the caller's list as
// it was.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// fmod keeps the sign of its argument, so a negative remainder gets one turn added. A wheel that
// moves from 6.2 to 0.1 gives -6.1, which becomes about 0.183, the real forward step across zero.
float Wrapped(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// The frame lengths of a run: steady 1/60 s, or irregular ones from 1 ms
// to a tenth of a second.
struct Frames {
  bool irregular;
  // Generator state, seeded by the caller and advanced only by irregular runs. The same seed
  // repeats the same frame lengths, so a failing case can be replayed.
  unsigned state;
  float Next() {
    if (!irregular) return 1.0f / 60;
    // Unsigned arithmetic wraps by definition, so the overflow here is well defined.
    state = state * 1103515245u + 12345u;
    // The shift drops the low bits, which repeat quickly in this kind of generator. The remainder
    // runs from 0 to 999: 0 gives 0.001 s and 999 gives 0.001 + 0.099 = 0.1 s.
    return 0.001f + 0.099f * static_cast<float>((state >> 8) % 1000u) / 999.0f;
  }
};

// Crosses 2 frame styles, 10 targets, 9 stop frames and 4 start angles, 720 wheels in all. They
// share one profile, so its free-spin count climbs through the run, while each wheel object is
// new.
TEST_F(WheelLogicTest, WheneverStopIsPressedTheWheelRestsInTheTargetSector) {
  GamePlay::PlayerProfile p;
  Load(p, ProfileDocument(100, 3, 3));
  for (bool irregular : {false, true})
  for (int k = 0; k < 10; ++k)
    for (int stopFrame : {0, 1, 2, 7, 19, 40, 61, 97, 150})
      for (float start : {0.0f, 2.0f, -1.0f, 6.2f}) {
        SCOPED_TRACE(testing::Message() << (irregular ? "irregular" : "1/60 s") << " target " << k
                                        << " stop " << stopFrame << " from " << start);
        // The seed leaves out the start angle, so the four starts of one target and stop frame see
        // identical frame lengths. Target 3 stopped at frame 40 gives 3000 + 400 + 7 = 3407.
        Frames frames{irregular, static_cast<unsigned>(k * 1000 + stopFrame * 10 + 7)};
        TestWheel w(true, &p);
        ASSERT_TRUE(w.ParseJsonText(Text(Data())));
        // Must follow ParseJsonText, which picks a target itself, and precede StartSpin, which
        // credits the target's prize at once.
        w.SetTarget(k);
        w.SetAngle(start);
        ASSERT_TRUE(w.StartSpin());
        const float s = w.GetSectorAngle();
        // With stopFrame 0 the loop does nothing, so Stop is pressed before the wheel has moved at
        // all.
        for (int f = 0; f < stopFrame; ++f) w.MoveWheel(frames.Next());
        EXPECT_LE(w.GetAngle(), kTwoPi);
        w.PressStop();
        ASSERT_TRUE(w.IsStopPressed());
        // At least half a turn at full speed before the braking.
        EXPECT_GT(w.GetBrakeAngle() - w.GetStartAngle(), 3.14159f);
        // Kept before the braking loop changes the angle; the whole-turns check after the loop
        // needs the place where Stop was pressed.
        const float fromStop = w.GetAngle();
        float last = w.GetAngle();
        int count = 0;
        // The cap turns a wheel that never rests into a failed IsSpinning check below instead of a
        // hung test.
        while (w.IsSpinning() && count < 100000) {
          const float dt = frames.Next();
          w.MoveWheel(dt);
          const float now = w.GetAngle();
          // Wrapping handles the jump at a full turn and also exposes reverse motion: a backward
          // step of 0.01 comes out as about 6.27, so one upper bound covers direction and speed.
          const float step = Wrapped(now - last);
          // Forward only, never faster than the start speed (the plan's
          // whole milliseconds may add one).
          EXPECT_LE(step, w.GetSpeed() * (dt + 0.0011f));
          last = now;
          const float a = w.GetAngle();
          // Run after every move, including the last, so GetCurrentSector below reports the sector
          // of the resting angle and not that of the frame before.
          w.CalcCurrentSector(&a);
          ++count;
        }
        // The plan starts where Stop found the wheel, a whole number of
        // turns back: the half turn is really turned.
        const float turns = (fromStop - w.GetStartAngle()) / kTwoPi;
        // A difference of 0, 1 or 2 turns all pass. A fractional one would mean the wheel jumped
        // when Stop was pressed; the tolerance only absorbs float rounding.
        EXPECT_NEAR(turns, std::round(turns), 1e-4f);
        ASSERT_FALSE(w.IsSpinning());
        EXPECT_FLOAT_EQ(w.GetAngle(), w.GetTargetAngle());
        EXPECT_EQ(w.GetCurrentSector(), k);
        // Sector k is measured from (k + 2) sector angles, so target 3 rests around 5s. The
        // allowed band runs from just above -s/2 up to s/4, which keeps the rest point inside the
        // sector and away from its upper edge.
        const float offset = w.GetTargetAngle() - (k + 2) * s;
        EXPECT_GT(offset, -s / 2);
        EXPECT_LE(offset, s / 4 + 1e-5f);
      }
}

// Starts from no spins of either kind. The wheel is built as a paid one, so it stays of kind "buy"
// and raises the paid counter even though its first spin costs nothing.
TEST_F(WheelLogicTest, APaidWheelsFirstSpinIsFreeAndTheNextOneTakesThePrice) {
  GamePlay::PlayerProfile p;
  Load(p, ProfileDocument(100, 0, 0));
  TestWheel w(false, &p);
  w.SetPrice(5);
  ASSERT_TRUE(w.ParseJsonText(Text(Data())));
  EXPECT_TRUE(w.IsFree());
  EXPECT_TRUE(w.IsFirstPaidSpinFree());
  EXPECT_EQ(w.GetKind(), "buy");
  w.SetTarget(0);  // coins_1, 10 coins
  ASSERT_TRUE(w.StartSpin());
  // The prize is credited by StartSpin, before any movement: 100 + 10, with the price of 5 not
  // taken. Only the shown balance waits for TakeTheWin.
  EXPECT_EQ(p.GetCoins(), 110);
  EXPECT_EQ(w.GetCoinsShown(), 100);  // the prize shows once collected
  EXPECT_EQ(p.GetStepBuyRotateWheelOfFortune(), 1);
  EXPECT_EQ(p.GetStepFreeRotateWheelOfFortune(), 0);
  // The expected strings come from the same helpers for the profile's current level, so the test
  // does not depend on which level the document holds.
  const std::string ch = Kivo::TInstances::GetTInst().GenerateSWRVEChapter(p.GetCurrentMatch3Level());
  const std::string ul = Kivo::TInstances::GetTInst().GenerateUpsightLevelValue(p.GetCurrentMatch3Level());
  const std::string lv = Kivo::TInstances::GetTInst().GenerateSWRVELevelValue(p.GetCurrentMatch3Level());
  const std::vector<std::string> first = {
      "stat",
      "U Free|" + ch + "|Wheel_of_fortune|Type||",
      "U coins_1|" + ch + "|Wheel_of_fortune|Prize_Payment||",
      "U Levels_Free|" + ch + "|Wheel_of_fortune|||" + ul,
      "S " + ch + ".Wheel of Fortune Prize Payment=coins_1;Type=Free;Prize All=coins_1;Levels Free=" + lv,
  };
  EXPECT_EQ(reports_.events, Joined(first, CoinSpinTail("coins_1", ch, ul, "Payment")));
  const int zero = 0;
  w.TakeTheWin(&zero);
  EXPECT_EQ(w.GetCoinsShown(), 110);

  // Emptied so that front() below is the first event of the second spin.
  reports_.events.clear();
  // Moves the wheel on to the profile's new paid count. The target is set after this call, because
  // preparing a spin chooses one again.
  w.PrepareNextSpin();
  EXPECT_FALSE(w.IsFree());
  EXPECT_FALSE(w.IsFirstPaidSpinFree());
  EXPECT_EQ(w.GetStep(), 1);
  w.SetTarget(1);  // hammer, 2: worth 2 x 20 coins at the price 5, x = 8
  const int hammers = Held(p, "hammer");
  ASSERT_TRUE(w.StartSpin());
  // 110 from the first spin minus the price of 5; a hammer prize adds no coins.
  EXPECT_EQ(p.GetCoins(), 105);
  EXPECT_EQ(Held(p, "hammer"), hammers + 2);
  EXPECT_EQ(reports_.events.front(), "P WoF gold 5 1");
  EXPECT_TRUE(reports_.Has("U hammer|" + ch + "|Wheel_of_fortune|Prize_Payment_Without_1_Step"));
  EXPECT_TRUE(reports_.Has("S " + ch + ".Wheel of Fortune.Number Number of Payment Wheel=#0001"));
  EXPECT_TRUE(reports_.Has("U Number of Payment Wheel|" + ch + "|Wheel_of_fortune|||1"));
  EXPECT_TRUE(reports_.Has("S " + ch + ".Wheel of Fortune.Open Open WoF. All=" + lv));
  // x = 8: the empty bucket, on the upper half's event.
  EXPECT_TRUE(reports_.Has("U |" + ch + "|Wheel_of_fortune|Coefficients Payments||1"));
  EXPECT_TRUE(reports_.Has("S " + ch + ".Wheel of Fortune:Coefficients Payments 4-7 =#0001"));
  // The free-coins events belong to a spin that took no coins and won some; this one was paid for
  // and won a powerup.
  EXPECT_FALSE(reports_.Has("S " + ch + ".Bank.Get Free Coins"));
  EXPECT_EQ(p.GetStepBuyRotateWheelOfFortune(), 2);
}

// Same coin tail as the free first spin of a paid wheel, but the events before it differ: the
// prize is filed under the daily reward and the free counter moves from 1 to 2 while the paid one
// stays at 3.
TEST_F(WheelLogicTest, AFreeSpinReportsTheDailyRewardsPrizeAndItsFreeCoins) {
  GamePlay::PlayerProfile p;
  Load(p, ProfileDocument(100, 3, 1));
  TestWheel w(true, &p);
  ASSERT_TRUE(w.ParseJsonText(Text(Data())));
  ASSERT_EQ(w.GetKind(), "free");
  w.SetTarget(2);  // coins_2
  ASSERT_TRUE(w.StartSpin());
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const int level = p.GetCurrentMatch3Level();
  const std::string ch = inst.GenerateSWRVEChapter(level), ul = inst.GenerateUpsightLevelValue(level),
                    lv = inst.GenerateSWRVELevelValue(level);
  const std::vector<std::string> expected = {
      "stat",
      "U coins_2|" + ch + "|Wheel_of_fortune|Prize_Daily_reward||",
      "U Daily_Reward|" + ch + "|Wheel_of_fortune|Type||",
      "U Levels_Daily_Reward|" + ch + "|Wheel_of_fortune|||" + ul,
      "S " + ch + ".Wheel of Fortune Prize Daily Reward=coins_2;Type=Daily Rewad;Levels Daily Reward=" + lv +
          ";Prize All=coins_2",
  };
  EXPECT_EQ(reports_.events, Joined(expected, CoinSpinTail("coins_2", ch, ul, "Free")));
  EXPECT_EQ(p.GetCoins(), 125);
  EXPECT_EQ(p.GetStepFreeRotateWheelOfFortune(), 2);
  EXPECT_EQ(p.GetStepBuyRotateWheelOfFortune(), 3);
}

// The limit is inclusive: 255 earlier paid spins still send the numbered events and 256 do not.
// With analytics off, the purchase event is the one that remains.
TEST_F(WheelLogicTest, PaidSpinNumberEventsStopAfter255EarlierSpinsAndNothingGoesOutWhileAnalyticsAreOff) {
  struct Case {
    int paidBefore;
    bool off;
    // Whether the paid-only events are expected. The four fragments are looked up separately, so
    // they must all appear or all be missing.
    bool number;
    size_t events;  // 0: any
  } cases[] = {{1, false, true, 0}, {255, false, true, 0}, {256, false, false, 0}, {900, false, false, 0},
               {3, true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paidBefore << (c.off ? " off" : ""));
    reports_.events.clear();
    reports_.analyticsOff = c.off;
    GamePlay::PlayerProfile p;
    Load(p, ProfileDocument(100, c.paidBefore, 0));
    TestWheel w(false, &p);
    w.SetPrice(5);
    ASSERT_TRUE(w.ParseJsonText(Text(Data())));
    ASSERT_TRUE(w.StartSpin());
    for (const char* paidOnly : {"Number of Payment Wheel", "Open WoF. All", "Open_WoF_All", "Coefficient"}) {
      bool seen = false;
      for (const std::string& e : reports_.events)
        if (e.find(paidOnly) != std::string::npos) seen = true;
      EXPECT_EQ(seen, c.number) << paidOnly;
    }
    if (c.events) { EXPECT_EQ(reports_.events, std::vector<std::string>{"P WoF gold 5 1"}); }
    // No target is set here, so the prize may be any sector's. The expected balance is 100 - 5 =
    // 95, plus the amount when coins were won: coins_2 with its 25 would give 120.
    const WheelOfFortuneLogic::SectorReward& won = w.GetSectors()[w.GetTarget()];
    EXPECT_EQ(p.GetCoins(), 95 + (won.kind == WheelOfFortuneLogic::kCoins ? won.amount : 0));
  }
  reports_.analyticsOff = false;
}

TEST_F(WheelLogicTest, PaidScriptedPrizesFollowBalanceZeroThenARandomOtherBalanceKeptInTheProfile) {
  Json::Value d = Data();
  d["FirstPrizesTwists"]["use_balance_buy"] = true;
  // Each pair is a step and an item id. Balance "0" has a different item on each step so its order
  // can be checked; "1" and "2" repeat one item, so the prize name alone tells which balance was
  // drawn.
  d["FirstPrizesTwists"]["buy"]["0"] = Steps({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}});
  d["FirstPrizesTwists"]["buy"]["1"] = Steps({{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}});
  d["FirstPrizesTwists"]["buy"]["2"] = Steps({{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}});
  for (unsigned long seed : {1UL, 2UL, 3UL, 99UL}) {
    SCOPED_TRACE(seed);
    reports_.Install(seed);
    GamePlay::PlayerProfile p;
    Load(p, ProfileDocument(1000, 0, 0));
    std::vector<std::string> prizes;
    std::vector<int> balances, stored;
    // Three windows of three or four spins: the balance id goes through the
    // profile from one to the next.
    for (int window = 0; window < 3; ++window) {
      TestWheel w(false, &p);
      w.SetPrice(5);
      ASSERT_TRUE(w.ParseJsonText(Text(d)));
      // Spins 0-2, 3-5 and 6-9. The balance changes at spin 5, the last of the second window, so
      // the third window can continue it only through the id kept in the profile.
      for (int spin = 0; spin < (window == 2 ? 4 : 3); ++spin) {
        ASSERT_TRUE(w.HasScriptedPrize());
        prizes.push_back(w.GetScriptedPrize().name);
        EXPECT_EQ(w.GetSectors()[w.GetTarget()].name, w.GetScriptedPrize().name);
        // Read before StartSpin and compared at the end with the id stored after it, so the
        // profile must hold the balance that the spin really used.
        balances.push_back(w.GetCurrentBalance());
        ASSERT_TRUE(w.StartSpin());
        stored.push_back(p.GetIDBalanceWheelOfFortune().second);
        w.PrepareNextSpin();
      }
    }
    ASSERT_EQ(prizes.size(), 10u);
    const std::vector<std::string> firstFive = {"coins_1", "hammer", "coins_2", "shuffle", "box"};
    EXPECT_EQ(std::vector<std::string>(prizes.begin(), prizes.begin() + 5), firstFive);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(balances[i], 0);
    EXPECT_NE(balances[5], 0);
    // The entries name steps 0 to 4, yet spins 5 to 9 must find them: steps are counted within the
    // period, not from the first spin ever.
    for (int i = 5; i < 10; ++i) {
      EXPECT_EQ(balances[i], balances[5]);
      EXPECT_EQ(prizes[i], balances[5] == 1 ? "vert_line" : "exchange");
    }
    EXPECT_EQ(stored, balances);
    EXPECT_EQ(p.GetStepBuyRotateWheelOfFortune(), 10);
  }
}

TEST_F(WheelLogicTest, ScriptedPrizesWithoutRotationAndRotationWithASingleBalance) {
  Json::Value d = Data();
  // Free, no rotation: step n is scripted when one of the first five
  // entries names it; the sixth entry is past "change_balance_after".
  d["FirstPrizesTwists"]["free"]["0"] = Steps({{2, 3}, {7, 4}, {2, 1}, {0, 99}, {4, 99}, {8, 2}});
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    GamePlay::PlayerProfile p;
    Load(p, ProfileDocument(100, 4, n));
    TestWheel w(true, &p);
    ASSERT_TRUE(w.ParseJsonText(Text(d)));
    EXPECT_EQ(w.GetKind(), "free");
    // Steps 0 and 4 name item 99, which does not exist, and step 8 sits in the sixth entry, so
    // none of them is scripted.
    EXPECT_EQ(w.HasScriptedPrize(), n == 2 || n == 7) << "an unknown item falls back to chance";
    // Step 2 is listed twice, with items 3 and 1; the earlier entry wins.
    if (n == 2) { EXPECT_EQ(w.GetScriptedPrize().name, "coins_2"); }
    if (n == 7) { EXPECT_EQ(w.GetScriptedPrize().name, "shuffle"); }
  }
  // Rotation on with only balance "0": a new period keeps it (no endless
  // redraw).
  Json::Value one = Data();
  one["FirstPrizesTwists"]["use_balance_buy"] = true;
  one["FirstPrizesTwists"]["buy"]["0"] = Steps({{0, 2}});
  GamePlay::PlayerProfile p;
  // Five paid spins complete one period, so this wheel stands at step 0 of the next, where a new
  // balance would be drawn. With "0" as the sole candidate it is used again, and its step 0 entry
  // applies.
  Load(p, ProfileDocument(100, 5, 0));
  TestWheel w(false, &p);
  ASSERT_TRUE(w.ParseJsonText(Text(one)));
  EXPECT_EQ(w.GetCurrentBalance(), 0);
  EXPECT_TRUE(w.HasScriptedPrize());
}

TEST_F(WheelLogicTest, AScriptedPrizeOnNoSectorTakesARandomSectorForTheWindowsLife) {
  Json::Value d = Data();
  // Item ids run one above the index, so items[10] is the item 11 scripted below for step 2, the
  // profile's paid count. Its amount of 3 lets the test tell it from the wheel's usual box.
  d["items"][10]["items"][0]["item_name"] = "box";
  d["items"][10]["items"][0]["amount"] = 3;
  d["Data"]["main"]["sectors"][4]["itemID"] = 2;  // no box on the wheel
  d["FirstPrizesTwists"]["buy"]["0"] = Steps({{2, 11}});
  GamePlay::PlayerProfile p;
  Load(p, ProfileDocument(100, 2, 0));
  TestWheel w(false, &p);
  w.SetPrice(5);
  ASSERT_TRUE(w.ParseJsonText(Text(d)));
  ASSERT_TRUE(w.HasScriptedPrize());
  const int k = w.GetTarget();
  EXPECT_EQ(w.GetSectors()[k].name, "box");
  EXPECT_EQ(w.GetSectors()[k].kind, WheelOfFortuneLogic::kBox);
  EXPECT_EQ(w.GetSectors()[k].amount, 3);
  std::map<std::string, int> before;
  // Counted before StartSpin, which grants the prize. A box raises each of these four powerups by
  // its amount, here 3.
  for (const char* n : {"hammer", "shuffle", "vert_line", "exchange"}) before[n] = Held(p, n);
  ASSERT_TRUE(w.StartSpin());
  for (const auto& b : before) EXPECT_EQ(Held(p, b.first), b.second + 3) << b.first;
  w.PrepareNextSpin();
  // The next step has no script, but the sector that was overwritten keeps the box instead of
  // going back to its item from the file.
  EXPECT_EQ(w.GetSectors()[k].name, "box");
}

TEST_F(WheelLogicTest, BoosterSectorsNeverRepeatTheBoosterBefore) {
  const std::string two =
      "<root><boosters><boost uid=\"1\" type=\"gems\" time=\"3600\" price=\"20\"/>"
      "<boost uid=\"2\" type=\"disco\" time=\"3600\" price=\"25\"/></boosters></root>";
  const std::string three =
      "<root><boosters><boost uid=\"1\" type=\"gems\" time=\"3600\" price=\"20\"/>"
      "<boost uid=\"2\" type=\"disco\" time=\"3600\" price=\"25\"/>"
      "<boost uid=\"4\" type=\"add_moves\" time=\"0\" price=\"25\"/></boosters></root>";
  for (const std::string& table : {two, three}) {
    Json::Value d = Data();
    // Alternates two item ids that both end as boosters, so every neighbouring pair is a chance
    // for a repeat. With the two-booster table the names can only alternate along the list.
    for (int i = 0; i < 10; ++i) d["Data"]["main"]["sectors"][i]["itemID"] = i % 2 ? 6 : 10;
    const std::string folder = folder_;
    testsupport::inChildInFolder({{"properties/boosters.xml", table}}, [&] {
      for (unsigned long seed = 1; seed < 20; ++seed) {
        reports_.Install(seed);
        GamePlay::PlayerProfile p;
        p.LoadProfile(ProfileDocument(100, 2, 0));
        TestWheel w(false, &p);
        ASSERT_TRUE(w.ParseJsonText(Text(d)));
        const auto& sectors = w.GetSectors();
        ASSERT_EQ(sectors.size(), 10u);
        std::set<std::string> seen;
        for (size_t i = 0; i < sectors.size(); ++i) {
          EXPECT_EQ(sectors[i].kind, WheelOfFortuneLogic::kBooster);
          // "talisman" is the item name that stands for the booster kind; each sector must carry
          // the name of a booster from the table instead.
          EXPECT_NE(sectors[i].name, "talisman");
          seen.insert(sectors[i].name);
          if (i) { EXPECT_NE(sectors[i].name, sectors[i - 1].name) << i; }
        }
        EXPECT_GE(seen.size(), 2u);
      }
    });
  }
}

TEST_F(WheelLogicTest, ASpinTheCoinsDoNotReachChargesCountsAndSavesNothing) {
  // Two paid spins are already counted, so the free first spin is gone and 3 coins must face the
  // price of 5.
  Save(ProfileDocument(3, 2, 0));
  const std::string before = testsupport::readFile(folder_ + "player.prf");
  GamePlay::PlayerProfile p;
  p.LoadProfile(Json::Value());
  // Read again after LoadProfile, so that anything loading itself writes is not blamed on the
  // spin.
  const std::string loaded = testsupport::readFile(folder_ + "player.prf");
  TestWheel w(false, &p);
  w.SetPrice(5);
  ASSERT_TRUE(w.ParseJsonText(Text(Data())));
  EXPECT_FALSE(w.StartSpin());
  EXPECT_TRUE(w.NotEnoughCoins());
  EXPECT_FALSE(w.IsSpinning());
  EXPECT_EQ(p.GetCoins(), 3);
  EXPECT_EQ(p.GetStepBuyRotateWheelOfFortune(), 2);
  EXPECT_EQ(testsupport::readFile(folder_ + "player.prf"), loaded);
  EXPECT_TRUE(reports_.events.empty());
  // Confirms that Save really put text in the file, without which the comparison of contents would
  // say little.
  EXPECT_FALSE(before.empty());
}

// Buckets are half a unit wide and take their lower edge: 0.49 stays in the first, 0.5 opens the
// second, and 3.99 falls to 3.5. Negative values join the first bucket; from 8 upwards the name is
// empty.
TEST_F(WheelLogicTest, ValueBucketsByHalfPrices) {
  const std::pair<float, const char*> cases[] = {
      {-1.0f, "Coefficient 0-0.4"}, {0.0f, "Coefficient 0-0.4"},   {0.49f, "Coefficient 0-0.4"},
      {0.5f, "Coefficient 0.5-0.9"}, {1.2f, "Coefficient 1-1.4"},  {3.99f, "Coefficient 3.5-3.9"},
      {4.0f, "Coefficient 4-4.4"},   {7.99f, "Coefficient 7.5-7.9"}, {8.0f, ""},
      {100.0f, ""}};
  for (const auto& c : cases) EXPECT_EQ(WheelOfFortuneLogic::GetSWRVECoeff(c.first), c.second) << c.first;
}

TEST_F(WheelLogicTest, KindsOfItemNamesAndDataFaults) {
  // 0 is a single powerup, 1 coins, 2 the box, 3 the booster item, and 4 any name not known, the
  // empty one included.
  const std::pair<const char*, int> kinds[] = {{"coins_1", 1}, {"coins_2", 1}, {"coins_3", 1}, {"hammer", 0},
                                               {"shuffle", 0}, {"vert_line", 0}, {"exchange", 0},
                                               {"box", 2},     {"talisman", 3}, {"gold", 4}, {"", 4}};
  for (const auto& k : kinds) EXPECT_EQ(WheelOfFortuneLogic::whichTypeOfItem(k.first), k.second) << k.first;

  struct Fault {
    const char* name;
    // Edits a fresh copy of the good data. A null function marks the case that feeds text which is
    // not JSON.
    std::function<void(Json::Value&)> spoil;
    bool loads;
    // Sectors held after the attempt, failed or not. An unknown item on sector 6 leaves the six
    // before it, while nine or eleven sectors are all read before their number is refused.
    size_t sectors;
  };
  const std::vector<Fault> faults = {
      {"not JSON", nullptr, false, 0},
      {"no wheel for the step", [](Json::Value& d) { d["wheels"]["free"][0]["begin"] = 50; }, false, 0},
      {"an unknown sector item", [](Json::Value& d) { d["Data"]["main"]["sectors"][6]["itemID"] = 77; }, false, 6},
      {"an empty item group", [](Json::Value& d) { d["items"][0]["items"] = Json::Value(Json::arrayValue); },
       false, 0},
      {"an empty item group on no sector",
       [](Json::Value& d) { d["items"][10]["items"] = Json::Value(Json::arrayValue); }, false, 10},
      {"nine sectors", [](Json::Value& d) { d["Data"]["main"]["sectors"].resize(9); }, false, 9},
      {"eleven sectors", [](Json::Value& d) { d["Data"]["main"]["sectors"].append(d["Data"]["main"]["sectors"][0]); },
       false, 11},
      {"flapper lists of two lengths", [](Json::Value& d) { d["ArrowData"]["arrow1"]["wheelangle"].append(0.1); },
       true, 10},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    testsupport::LogCapture log;
    GamePlay::PlayerProfile p;
    Load(p, ProfileDocument(100, 2, 0));
    TestWheel w(true, &p);
    Json::Value d = Data();
    if (f.spoil) f.spoil(d);
    EXPECT_EQ(w.ParseJsonText(f.spoil ? Text(d) : std::string("{ not json")), f.loads);
    EXPECT_EQ(w.GetSectors().size(), f.sectors);
    EXPECT_EQ(log.contains(" TWheelOfFortune Reading wheel_of_fortune.json fail"), !f.loads);
    // A wheel whose data failed to load must refuse to spin, even when its sector list is partly
    // or wholly filled.
    if (!f.loads) { EXPECT_FALSE(w.StartSpin()); }
    if (f.loads) {
      EXPECT_TRUE(log.contains(" TWheelOfFortune Reading wheel_of_fortune.json success"));
      EXPECT_LT(w.GetTarget(), static_cast<int>(f.sectors));
    }
  }
}

TEST_F(WheelLogicTest, ADrawLandsOnTheWalksSectorAndTheTotalItselfOnTheLastWeightedOne) {
  // The walk in its shuffled order: sector 4 (weight 2), 1 (0), 7 (3), 2 (0).
  const std::vector<std::pair<int, float>> walk = {{4, 2.0f}, {1, 0.0f}, {7, 3.0f}, {2, 0.0f}};
  const std::pair<float, int> cases[] = {{0.0f, 4}, {1.99f, 4}, {2.0f, 7}, {4.99f, 7}, {5.0f, 7}, {9.0f, 7}};
  // The weights lay out as 0 to 2 for sector 4 and 2 to 5 for sector 7, with each upper edge
  // belonging to the next. A draw of 5 or more goes to 7, not to sector 2, which ends the walk but
  // has no weight.
  for (const auto& c : cases) EXPECT_EQ(WheelOfFortuneLogic::DrawnSector(walk, c.first), c.second) << c.first;
  // With no weight anywhere there is no sector to land on, and -1 says so.
  EXPECT_EQ(WheelOfFortuneLogic::DrawnSector({{3, 0.0f}, {5, 0.0f}}, 0.0f), -1);
}

TEST_F(WheelLogicTest, TheFlapperFollowsThePegsUntilTheFirstSpinThenOnlyReturns) {
  // The test file's curve: wheel angles 0.6, 0.4, 0.2 give flapper angles
  // 0, 0.2, 0.4; at 0.5 into a sector the flapper stands at 0.1.
  GamePlay::PlayerProfile p;
  Load(p, ProfileDocument(100, 3, 3));
  TestWheel w(true, &p);
  ASSERT_TRUE(w.ParseJsonText(Text(Data())));
  const float s = w.GetSectorAngle();
  // The curve repeats in each sector, so only the part past 3s counts. 0.5 lies halfway between
  // 0.6 and 0.4, giving halfway between 0 and 0.2.
  w.SetAngle(3 * s + 0.5f);
  w.UpdateArrow(16.0f);
  EXPECT_NEAR(w.GetArrowAngle(), 0.1f, 1e-5f);
  w.SetAngle(3 * s + 0.3f);
  w.UpdateArrow(16.0f);
  EXPECT_NEAR(w.GetArrowAngle(), 0.3f, 1e-5f);
  // Past the last peg point: it springs back at its return speed.
  w.SetAngle(3 * s + 0.1f);
  w.UpdateArrow(16.0f);
  w.UpdateArrow(16.0f);
  // Two updates but one step of return: the first only ends the contact with the peg, the second
  // moves by 4.0 * 0.016 = 0.064, from 0.3 to 0.236. UpdateArrow takes milliseconds, the return
  // speed is per second.
  EXPECT_NEAR(w.GetArrowAngle(), 0.3f - 4.0f * 0.016f, 1e-4f);
  // Four steps of 0.064 already cover the remaining 0.236; the rest show that the flapper stops at
  // exactly 0 and does not swing past.
  for (int i = 0; i < 20; ++i) w.UpdateArrow(16.0f);
  EXPECT_EQ(w.GetArrowAngle(), 0.0f);
  // The first peg's knock.
  EXPECT_EQ(reports_.sounds, std::vector<std::string>{"spin_knock"});
  // Once the wheel has spun, the flapper takes the reverse branch, which
  // this curve never meets: it stays at rest.
  ASSERT_TRUE(w.StartSpin());
  EXPECT_TRUE(w.IsSpun());
  // 0.5 and 0.3 lifted the flapper before the spin, so a result of 0 here shows that the branch
  // changed and not that the angles miss the curve.
  for (float x : {0.5f, 0.3f, 0.55f}) {
    w.SetAngle(3 * s + x);
    w.UpdateArrow(16.0f);
    EXPECT_EQ(w.GetArrowAngle(), 0.0f) << x;
  }
}

}  // namespace
