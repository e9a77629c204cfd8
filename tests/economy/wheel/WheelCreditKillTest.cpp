// A spin's charge, count and prize reach the saved profile together: a
// process killed at any step of the spin's save, or later while the wheel
// turns or shows the prize, restarts with all of them or none, and nothing
// grants the prize again.
#include <gtest/gtest.h>

#include <string>

#include "tests/economy/wheel/WheelTestSupport.h"

namespace {

using GamePlay::PlayerProfile;
using Kivo::WheelOfFortuneLogic;

using wheeltest::TestWheel;

enum class Moment { SaveTextReady, SaveLastCopyKept, SaveWritten, WhileTurning, PrizeShown, Collected };

class WheelCreditKillTest : public wheeltest::WheelTest {
 protected:
  struct Held {
    int coins, paidSpins, freeSpins, hammers;
  };
  static Held Restart() {
    PlayerProfile p;
    p.LoadProfile(Json::Value());
    return {p.GetCoins(), p.GetStepBuyRotateWheelOfFortune(), p.GetStepFreeRotateWheelOfFortune(),
            p.GetDocument()["Device"][1]["Powerups"]["hammer"][0].asInt()};
  }
};

TEST_F(WheelCreditKillTest, AKilledSpinRestartsWithChargeCountAndPrizeTogetherOrNone) {
  struct Case {
    const char* name;
    Moment at;
    bool free;
    int target;  // 2: coins_2 (25 coins), 1: hammer x2
    Held after;
  } cases[] = {
      {"paid, save text made", Moment::SaveTextReady, false, 2, {100, 2, 0, 0}},
      {"paid, old file kept", Moment::SaveLastCopyKept, false, 2, {100, 2, 0, 0}},
      {"paid, new file in place", Moment::SaveWritten, false, 2, {120, 3, 0, 0}},
      {"paid, while turning", Moment::WhileTurning, false, 2, {120, 3, 0, 0}},
      {"paid, prize shown", Moment::PrizeShown, false, 1, {95, 3, 0, 2}},
      {"paid, collected", Moment::Collected, false, 1, {95, 3, 0, 2}},
      {"free, save text made", Moment::SaveTextReady, true, 1, {100, 2, 0, 0}},
      {"free, prize shown", Moment::PrizeShown, true, 2, {125, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(wheeltest::ProfileDocument(100, 2, 0));
    wheeltest::RunKilled([&] {
      PlayerProfile p;
      p.LoadProfile(Json::Value());
      TestWheel w(c.free, &p);
      w.SetPrice(5);
      if (!w.ParseJsonText(wheeltest::Text(wheeltest::Data()))) _exit(4);
      w.SetTarget(c.target);
      switch (c.at) {
        case Moment::SaveTextReady: wheeltest::KillAtSave(PlayerProfile::SaveStep::TextReady); break;
        case Moment::SaveLastCopyKept: wheeltest::KillAtSave(PlayerProfile::SaveStep::LastCopyKept); break;
        case Moment::SaveWritten: wheeltest::KillAtSave(PlayerProfile::SaveStep::Written); break;
        default: break;
      }
      if (!w.StartSpin()) _exit(5);
      for (int f = 0; f < 30; ++f) w.MoveWheel(1.0f / 60);
      if (c.at == Moment::WhileTurning) ::raise(SIGKILL);
      w.PressStop();
      while (w.IsSpinning()) w.MoveWheel(1.0f / 60);
      if (c.at == Moment::PrizeShown) ::raise(SIGKILL);
      const int k = w.GetTarget();
      w.TakeTheWin(&k);
      w.PrepareNextSpin();
    });
    const Held first = Restart();
    EXPECT_EQ(first.coins, c.after.coins);
    EXPECT_EQ(first.paidSpins, c.after.paidSpins);
    EXPECT_EQ(first.freeSpins, c.after.freeSpins);
    EXPECT_EQ(first.hammers, c.after.hammers);
    // Another wheel opened after the restart grants nothing by itself, and
    // further restarts keep the same.
    {
      PlayerProfile p;
      p.LoadProfile(Json::Value());
      TestWheel again(false, &p);
      again.SetPrice(5);
      ASSERT_TRUE(again.ParseJsonText(wheeltest::Text(wheeltest::Data())));
      p.SaveProfile();
    }
    const Held second = Restart();
    EXPECT_EQ(second.coins, first.coins);
    EXPECT_EQ(second.hammers, first.hammers);
  }
}

}  // namespace
