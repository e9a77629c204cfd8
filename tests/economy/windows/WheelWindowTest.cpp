// The wheel window on the popup rig with real profile files: a paid wheel's
// free first spin, its price on the next, Close and the back key refused
// while the prize is owed to the screen, the coins credited before the
// wheel moves but shown once the last coin lands, the codes for the bank,
// the free wheel that must be spun and closes after, a spin started by
// itself, and a data file that does not read.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/windows/EconomyWindowTestSupport.h"

namespace {

using Kivo::TWheelOfFortune;
using popuptest::Owner;

class TestWindow : public TWheelOfFortune {
 public:
  using TWheelOfFortune::TWheelOfFortune;
  void SetTarget(int k) { mTarget = k; }
};

class WheelWindowTest : public economytest::EconomyWindowTest {
 protected:
  TestWindow* Show(Owner& owner, bool free, bool startAtOnce) {
    auto* w = new TestWindow(free, Kivo::TRect<int>(20, 20, 100, 40), startAtOnce);
    EXPECT_TRUE(owner.Push_to_queue(L"WheelOfFortune", w, &owner));
    Steps(40, &owner);
    return w;
  }
  // Stop after a second of free run, then frames until the prize shows.
  int SpinToThePrize(Owner& owner, TestWindow* w) {
    Steps(60, &owner);
    w->ButtonDepress(TWheelOfFortune::kStop);
    return StepUntil(owner, [&] { return w->IsShowingPrize(); });
  }
  static int CoinsInFile() { return Saved()["Device"][1]["Coins"].asInt(); }
  // The classic layout's sectors: 0 coins_1, 1 hammer, 6 coins_3.
};

TEST_F(WheelWindowTest, APaidWheelsFirstSpinIsFreeTheNextCostsThePriceAndPrizesShowOnceCollected) {
  GamePlay::PlayerProfile& p = UseProfile(wheeltest::ProfileDocument(100, 0, 0));
  Owner owner;
  TestWindow* w = Show(owner, false, false);
  ASSERT_TRUE(w->IsLoaded());
  EXPECT_TRUE(w->IsFirstPaidSpinFree());
  EXPECT_EQ(w->GetPrice(), 5);
  EXPECT_TRUE(w->GetButton(TWheelOfFortune::kClose)->IsVisible());
  EXPECT_FALSE(w->GetButton(TWheelOfFortune::kStop)->IsVisible());
  w->SetTarget(6);  // coins_3
  const int prize = w->GetSectors()[6].amount;
  ASSERT_EQ(w->GetSectors()[6].name, "coins_3");
  w->ButtonDepress(TWheelOfFortune::kSpin);
  ASSERT_TRUE(w->IsSpinning());
  // In the file before the wheel has moved; the panel shows it later.
  EXPECT_EQ(CoinsInFile(), 100 + prize);
  EXPECT_EQ(w->GetGoldPanel()->ShownCoins(), 100);
  EXPECT_TRUE(w->GetButton(TWheelOfFortune::kStop)->IsVisible());
  EXPECT_FALSE(w->GetButton(TWheelOfFortune::kSpin)->IsVisible());
  // Close, the back key and the coin panel's button are refused now.
  w->ButtonDepress(TWheelOfFortune::kClose);
  w->KeyUp(98);
  w->OpenBankPanel();
  EXPECT_FALSE(w->IsClosing());
  ASSERT_LT(SpinToThePrize(owner, w), 3000);
  EXPECT_EQ(w->GetCurrentSector(), 6);
  EXPECT_TRUE(w->GetButton(TWheelOfFortune::kCollect)->IsVisible());
  w->ButtonDepress(TWheelOfFortune::kClose);
  EXPECT_FALSE(w->IsClosing());
  w->ButtonDepress(TWheelOfFortune::kCollect);
  EXPECT_EQ(w->GetFlyCount(), 8u);
  // The coins show once the last of the eight has landed.
  int frames = 0;
  while (w->GetFlyCount() > 0 && frames < 600) {
    EXPECT_EQ(w->GetGoldPanel()->ShownCoins(), 100);
    Step(1.0f / 60, &owner);
    ++frames;
  }
  Steps(2, &owner);
  EXPECT_EQ(w->GetGoldPanel()->ShownCoins(), 100 + prize);
  EXPECT_FALSE(w->IsSpinLocked());
  EXPECT_FALSE(w->IsFirstPaidSpinFree());
  EXPECT_TRUE(w->GetButton(TWheelOfFortune::kSpin)->IsVisible());
  EXPECT_EQ(p.GetCoins(), 100 + prize);

  // The second spin takes the price: a hammer prize.
  w->SetTarget(1);
  const std::string& powerup = w->GetSectors()[1].name;
  ASSERT_EQ(powerup, "hammer");
  const int before = Saved()["Device"][1]["Powerups"][powerup][0].asInt();
  w->ButtonDepress(TWheelOfFortune::kSpin);
  EXPECT_EQ(CoinsInFile(), 95 + prize);
  EXPECT_EQ(Saved()["Device"][1]["Powerups"][powerup][0].asInt(), before + w->GetSectors()[1].amount);
  EXPECT_EQ(Saved()["Progress"][1]["WheelOfFortune"]["SBR"].asInt(), 2);
  ASSERT_LT(SpinToThePrize(owner, w), 3000);
  w->ButtonDepress(TWheelOfFortune::kCollect);
  // A power-up rises and fades: credited when 2k^2 reaches 2, after a second.
  StepUntil(owner, [&] { return !w->IsCollected(); }, 120);
  EXPECT_FALSE(w->IsSpinLocked());
  w->KeyUp(98);
  StepUntil(owner, [&] { return !owner.pops.empty(); });
  EXPECT_EQ(owner.pops, popuptest::Log{"WheelOfFortune 0"});
}

TEST_F(WheelWindowTest, TheBankIsAskedForWithMinus50WhenShortAndMinus100FromTheCoinPanel) {
  struct Case {
    const char* name;
    int coins;
    bool spin;  // else the coin panel's add-coins button
    int code;
  } cases[] = {{"short of the price", 4, true, -50}, {"the add-coins button", 400, false, -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseProfile(wheeltest::ProfileDocument(c.coins, 3, 0));
    Owner owner;
    TestWindow* w = Show(owner, false, false);
    if (c.spin)
      w->ButtonDepress(TWheelOfFortune::kSpin);
    else
      w->OpenBankPanel();
    EXPECT_FALSE(w->IsSpinning());
    StepUntil(owner, [&] { return !owner.pops.empty(); });
    EXPECT_EQ(owner.pops, popuptest::Log{"WheelOfFortune " + std::to_string(c.code)});
    const Json::Value saved = Saved();
    EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), c.coins);
    EXPECT_EQ(saved["Progress"][1]["WheelOfFortune"]["SBR"].asInt(), 3);
  }
}

TEST_F(WheelWindowTest, TheAddCoinsButtonDoesNothingMidSpinAndClosesTheIdleWheelWithMinus100) {
  UseProfile(wheeltest::ProfileDocument(400, 3, 0));
  Owner owner;
  TestWindow* w = Show(owner, false, false);
  w->SetTarget(1);  // hammer: no coins won
  w->ButtonDepress(TWheelOfFortune::kSpin);
  ASSERT_TRUE(w->IsSpinning());
  TapAddCoins(w->GetGoldPanel());
  Steps(30, &owner);
  EXPECT_FALSE(w->IsClosing());
  EXPECT_TRUE(owner.pops.empty());
  ASSERT_LT(SpinToThePrize(owner, w), 3000);
  w->ButtonDepress(TWheelOfFortune::kCollect);
  StepUntil(owner, [&] { return !w->IsCollected(); }, 120);
  // The un-dim turns the glow by the same step on every frame, whatever
  // the frame's length.
  ASSERT_TRUE(w->IsUndimming());
  for (float dt : {1.0f / 60, 1.0f / 30, 1.0f / 120}) {
    const float before = w->GetGlowAngle();
    Step(dt, &owner);
    EXPECT_NEAR(w->GetGlowAngle() - before, 1.66f / 1000 * 0.5f, 1e-6f) << dt;
  }
  StepUntil(owner, [&] { return !w->IsUndimming(); }, 200);
  TapAddCoins(w->GetGoldPanel());
  StepUntil(owner, [&] { return !owner.pops.empty(); }, 200);
  EXPECT_EQ(owner.pops, popuptest::Log{"WheelOfFortune -100"});
  const Json::Value saved = Saved();
  EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), 395);
  EXPECT_EQ(saved["Progress"][1]["WheelOfFortune"]["SBR"].asInt(), 4);
}

TEST_F(WheelWindowTest, TheFreeWheelMustBeSpunAndClosesAfterItsPrizeOneStartsByItself) {
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "started at once" : "spun by the player");
    UseProfile(wheeltest::ProfileDocument(100, 3, 1));
    Owner owner;
    TestWindow* w = Show(owner, true, atOnce);
    EXPECT_FALSE(w->GetButton(TWheelOfFortune::kClose)->IsVisible());
    EXPECT_EQ(w->GetKind(), "free");
    if (atOnce) {
      EXPECT_TRUE(w->IsSpinning());
      EXPECT_FALSE(w->GetButton(TWheelOfFortune::kSpin)->IsVisible());
    } else {
      w->KeyUp(98);
      w->ButtonDepress(TWheelOfFortune::kClose);
      EXPECT_FALSE(w->IsClosing());
      w->ButtonDepress(TWheelOfFortune::kSpin);
    }
    ASSERT_TRUE(w->IsSpinning());
    EXPECT_EQ(Saved()["Device"][1]["Coins"].asInt() >= 100, true);
    EXPECT_EQ(Saved()["Progress"][1]["WheelOfFortune"]["SFR"].asInt(), 2);
    ASSERT_LT(SpinToThePrize(owner, w), 3000);
    w->ButtonDepress(TWheelOfFortune::kCollect);
    StepUntil(owner, [&] { return !owner.pops.empty(); });
    EXPECT_EQ(owner.pops, popuptest::Log{"WheelOfFortune 0"});
  }
}

TEST_F(WheelWindowTest, DataTheWheelCannotSpinClosesTheWindowAtOnceAndChargesNothing) {
  const std::string path = dir_.file("properties/wheel_of_fortune.json");
  Json::Value made;
  {
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(testsupport::readFile(path));
    ASSERT_TRUE(Json::parseFromStream(builder, in, &made, &errors)) << errors;
  }
  struct Case {
    const char* name;
    std::function<void(Json::Value&)> spoil;  // null: not JSON
  } cases[] = {
      {"not JSON", nullptr},
      {"no paid wheel for the step", [](Json::Value& d) { d["wheels"]["buy"] = Json::Value(Json::arrayValue); }},
      {"nine sectors", [](Json::Value& d) { d["Data"]["classic"]["sectors"].resize(9); }},
      {"an empty item group", [](Json::Value& d) { d["items"][0]["items"] = Json::Value(Json::arrayValue); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value d = made;
    if (c.spoil) c.spoil(d);
    ASSERT_TRUE(testsupport::writeFile(path, c.spoil ? wheeltest::Text(d) : std::string("{ broken")));
    UseProfile(wheeltest::ProfileDocument(100, 3, 0));
    testsupport::LogCapture log;
    Owner owner;
    // The window is gone once it has closed: only what it left is read.
    Show(owner, false, true);
    StepUntil(owner, [&] { return !owner.pops.empty(); });
    EXPECT_EQ(owner.pops, popuptest::Log{"WheelOfFortune 0"});
    EXPECT_TRUE(log.contains(" TWheelOfFortune Reading wheel_of_fortune.json fail"));
    const Json::Value saved = Saved();
    EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), 100);
    EXPECT_EQ(saved["Progress"][1]["WheelOfFortune"]["SBR"].asInt(), 3);
  }
}

}  // namespace
