// The daily reward window on the popup rig with real profile files: the day
// shown, its frame-counted phases, Collect after the opening frames, the
// coins landing and credited once with the next day, the wheel's day closing
// with -55 and moving on with the free wheel's spin, the preview leaving the
// profile alone, the locked wheel day.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/daily/DailyRewardCycle.h"
#include "game/economy/wheel/WheelOfFortuneLogic.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/panels/TGoldPanel.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/windows/EconomyWindowTestSupport.h"

namespace {

using Kivo::DailyReward;
using popuptest::Owner;

class DailyRewardWindowTest : public economytest::EconomyWindowTest {
 protected:
  DailyReward* Show(Owner& owner, bool preview) {
    auto* w = new DailyReward(preview);
    EXPECT_TRUE(owner.Push_to_queue(L"DailyReward", w, &owner));
    Steps(40, &owner);
    EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
    return w;
  }
};

TEST_F(DailyRewardWindowTest, EachDayCreditsOnceAndMovesTheCycleOn) {
  struct Case {
    const char* name;
    int day;        // the record's day (0: no record)
    bool preview;
    int code;       // the window's close code
    int coins;      // credited
    int nextDay;    // the record's day afterwards (0: unchanged)
  } cases[] = {
      {"first window ever", 0, false, 0, 10, 2},
      {"day 2", 2, false, 0, 20, 3},
      {"the wheel's day: unchanged until the free spin", 3, false, -55, 0, 0},
      {"the preview", 2, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value doc = wheeltest::ProfileDocument(100, 3, 0);
    if (c.day) doc["Progress"][1]["DailyReward"] = wheeltest::DailyRecord(now_ - 90000, c.day);
    GamePlay::PlayerProfile& p = UseProfile(doc);
    const Json::Value before = p.GetDailyReward();
    Owner owner;
    DailyReward* w = Show(owner, c.preview);
    EXPECT_EQ(w->GetDay(), c.preview || !c.day ? 1 : c.day);
    EXPECT_FALSE(w->IsLocked());  // level 31 is past the wheel's 22
    // The back key does nothing while the window opens.
    EXPECT_EQ(w->GetPhase(), DailyReward::kWaiting);
    w->KeyUp(98);
    EXPECT_EQ(w->GetPhase(), DailyReward::kGlow);
    EXPECT_EQ(p.GetCoins(), 100);
    size_t flies = 0;
    StepUntil(owner, [&] {
      flies = std::max(flies, w->GetFlyCount());
      return w->GetPhase() == DailyReward::kClosing;
    });
    EXPECT_EQ(flies, c.day == 3 && !c.preview ? 0u : 5u);
    EXPECT_EQ(p.GetCoins(), 100 + c.coins);
    StepUntil(owner, [&] { return !owner.pops.empty(); });
    ASSERT_EQ(owner.pops, popuptest::Log{"DailyReward " + std::to_string(c.code)});
    Steps(2, &owner);  // the window is deleted
    const Json::Value saved = Saved();
    const Json::Value& r = saved["Progress"][1]["DailyReward"];
    EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), 100 + c.coins);
    if (c.nextDay) {
      EXPECT_EQ(r["currday"].asInt(), c.nextDay);
      EXPECT_EQ(r["lastrun"].asInt64(), now_);
    } else {
      EXPECT_EQ(r, before);
    }
    const std::string ch = Kivo::TInstances::GetTInst().GenerateSWRVEChapter(31);
    const std::string day = std::to_string(c.preview ? 1 : c.day ? c.day : 1);
    const std::vector<std::string> coinDay = {
        "S " + ch + ".Bank.Get Free Coins Get free coins=day_" + day + "_reward",
        "U day_" + day + "_reward|" + ch + "|Bank|Get_free_coins||",
        "S " + ch + ".Bank.DailyReward Day " + day + " levels level=#0031",
        "U DR_Day_" + day + "_levels|" + ch + "|Bank|Get_free_coins|0|31",
    };
    EXPECT_EQ(reports_.events, c.coins > 0 ? coinDay : std::vector<std::string>{});
    reports_.events.clear();
  }
}

TEST_F(DailyRewardWindowTest, TheWheelsDayOpensAFreeWheelWhoseSpinMovesTheCycleOnInItsSave) {
  Json::Value doc = wheeltest::ProfileDocument(100, 3, 4);
  doc["Progress"][1]["DailyReward"] = wheeltest::DailyRecord(now_ - 90000, 3);
  GamePlay::PlayerProfile& p = UseProfile(doc);
  Owner owner;
  DailyReward* daily = Show(owner, false);
  ASSERT_EQ(daily->GetDay(), 3);
  daily->ButtonDepress(DailyReward::kCollect);
  StepUntil(owner, [&] { return !owner.pops.empty(); });
  ASSERT_EQ(owner.pops, popuptest::Log{"DailyReward -55"});
  Steps(2, &owner);
  // Gone, and the record still on day 3: a restart here shows it again.
  EXPECT_EQ(Kivo::dailyreward::DayOf(Saved()["Progress"][1]["DailyReward"], false), 3);
  // The map's answer to -55.
  auto* wheel = new Kivo::TWheelOfFortune(true, Kivo::TRect<int>(20, 20, 100, 40), false);
  ASSERT_TRUE(owner.Push_to_queue(L"WheelOfFortune", wheel, &owner));
  Steps(40, &owner);
  ASSERT_EQ(wheel->GetKind(), "free");
  wheel->ButtonDepress(Kivo::TWheelOfFortune::kSpin);
  ASSERT_TRUE(wheel->IsSpinning());
  const Json::Value saved = Saved();
  const Json::Value& r = saved["Progress"][1]["DailyReward"];
  EXPECT_EQ(r["currday"].asInt(), 1);
  EXPECT_EQ(r["lastrun"].asInt64(), now_);
  EXPECT_EQ(r["reward_1"].asInt(), 10);
  EXPECT_EQ(saved["Progress"][1]["WheelOfFortune"]["SFR"].asInt(), 5);
  EXPECT_EQ(p.GetStepFreeRotateWheelOfFortune(), 5);
  // The wheel is still up: clear the stage while its listener lives.
  stage_->CleanUp();
}

TEST_F(DailyRewardWindowTest, ThePhasesCountFramesTheBackKeyWaitsForTheOpeningCollectDoesNot) {
  for (bool collectEarly : {false, true}) {
    SCOPED_TRACE(collectEarly ? "Collect while opening" : "the back key while opening");
    Json::Value doc = wheeltest::ProfileDocument(100, 3, 0);
    doc["Progress"][1]["DailyReward"] = wheeltest::DailyRecord(now_ - 90000, 2);
    UseProfile(doc);
    Owner owner;
    auto* w = new DailyReward(false);
    ASSERT_TRUE(owner.Push_to_queue(L"DailyReward", w, &owner));
    // The opening lasts 30 frames whatever their length.
    int frames = 0;
    while (w->GetPhase() == DailyReward::kOpening && frames < 100) {
      if (frames == 10 && collectEarly) w->ButtonDepress(DailyReward::kCollect);
      if (!collectEarly) {
        w->KeyUp(98);
        EXPECT_EQ(w->GetPhase(), DailyReward::kOpening) << frames;
      }
      Step(frames % 2 ? 1.0f / 30 : 1.0f / 120, &owner);
      ++frames;
    }
    if (collectEarly) {
      EXPECT_EQ(frames, 11);
      EXPECT_EQ(w->GetPhase(), DailyReward::kGlow);
    } else {
      EXPECT_EQ(frames, 30);
      EXPECT_EQ(w->GetPhase(), DailyReward::kWaiting);
      w->KeyUp(98);
      EXPECT_EQ(w->GetPhase(), DailyReward::kGlow);
    }
    StepUntil(owner, [&] { return w->GetPhase() == DailyReward::kClosing; });
    // Then 50 frames before the window flies out.
    frames = 0;
    while (w->GetFlyState() != Kivo::FlyingWindow::kFlyingOut && frames < 200) {
      Step(frames % 2 ? 1.0f / 30 : 1.0f / 120, &owner);
      ++frames;
    }
    EXPECT_EQ(frames, 50);
    StepUntil(owner, [&] { return !owner.pops.empty(); });
    EXPECT_EQ(owner.pops, popuptest::Log{"DailyReward 0"});
    Steps(2, &owner);
    EXPECT_EQ(Saved()["Device"][1]["Coins"].asInt(), 120);
  }
}

TEST_F(DailyRewardWindowTest, BelowTheWheelsLevelItsDayIsLockedAndTheCycleHasTwoDays) {
  Json::Value doc = wheeltest::ProfileDocument(100, 0, 0);
  // Levels 1-10 only: the wheel opens after level 22.
  for (int l = 11; l <= 30; ++l) doc["Progress"][1]["Progress"].removeMember("l" + std::to_string(l));
  doc["Progress"][1]["DailyReward"] = wheeltest::DailyRecord(now_ - 90000, 2);
  UseProfile(doc);
  Owner owner;
  DailyReward* w = Show(owner, false);
  EXPECT_TRUE(w->IsLocked());
  EXPECT_NE(w->GetLockedMessage().find(L"23"), std::wstring::npos);
  ASSERT_NE(w->GetWheelPicture(), nullptr);
  EXPECT_FLOAT_EQ(w->GetWheelPicture()->spec.alpha, 0.4f);
  w->ButtonDepress(DailyReward::kCollect);
  StepUntil(owner, [&] { return !owner.pops.empty(); });
  Steps(2, &owner);
  const Json::Value r = Saved()["Progress"][1]["DailyReward"];
  EXPECT_EQ(r["currday"].asInt(), 1);
  EXPECT_EQ(r["reward_1"].asInt(), 10);
  EXPECT_EQ(r["reward_2"].asInt(), 20);
}

TEST_F(DailyRewardWindowTest, TheAddCoinsButtonGoesToTheBankBeforeCollectAndTheSameDayComesBack) {
  struct Case {
    const char* name;
    bool preview;
    bool collectFirst;
    const char* pop;  // the close code seen by the map
    int coins;        // credited
    int nextDay;      // the record's day afterwards
  } cases[] = {
      {"before Collect: the bank, nothing credited or advanced", false, false, "DailyReward -50", 0, 2},
      {"after Collect: ignored, the day is credited", false, true, "DailyReward 0", 20, 3},
      {"the preview: ignored", true, false, "DailyReward 0", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value doc = wheeltest::ProfileDocument(100, 3, 0);
    doc["Progress"][1]["DailyReward"] = wheeltest::DailyRecord(now_ - 90000, 2);
    GamePlay::PlayerProfile& p = UseProfile(doc);
    const Json::Value before = p.GetDailyReward();
    Owner owner;
    DailyReward* w = Show(owner, c.preview);
    if (c.collectFirst) w->ButtonDepress(DailyReward::kCollect);
    Step(1.0f / 60, &owner);
    TapAddCoins(w->GetGoldPanel());
    // The button's press plays out before it reports.
    bool forBank = false;
    for (int i = 0; i < 30 && owner.pops.empty() && !forBank; ++i) {
      Step(1.0f / 60, &owner);
      forBank = w->IsForBank();
    }
    EXPECT_EQ(forBank, !c.preview && !c.collectFirst);
    if (forBank) {
      // Collect cannot start a credit on a window that is leaving.
      w->ButtonDepress(DailyReward::kCollect);
      EXPECT_EQ(w->GetPhase(), DailyReward::kWaiting);
    } else if (!c.collectFirst) {
      w->ButtonDepress(DailyReward::kCollect);
    }
    StepUntil(owner, [&] { return !owner.pops.empty(); });
    ASSERT_EQ(owner.pops, popuptest::Log{c.pop});
    Steps(2, &owner);  // the window is deleted
    const Json::Value saved = Saved();
    EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), 100 + c.coins);
    const Json::Value& r = saved["Progress"][1]["DailyReward"];
    if (c.preview || !c.collectFirst) {
      EXPECT_EQ(r, before);
    } else {
      EXPECT_EQ(r["currday"].asInt(), c.nextDay);
    }
    // The window the map opens after the bank shows the same day.
    if (!c.preview && !c.collectFirst) { EXPECT_EQ(Kivo::dailyreward::DayOf(r, false), 2); }
  }
}

}  // namespace
namespace {

// The window's own drawing on a 1334 x 750 screen, read back.
TEST_F(DailyRewardWindowTest, TheDescriptionStandsClearOfTheTitleRibbonAndTheDayLabels) {
  ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
  graphicstest::initTextCharacters(L" 0123456789.,!abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Kivo::KivoFont font(std::string("fonts/bitmap_sans_24.xml"));
  Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = Kivo::FONT_ZEZOZ_IVU_56 = &font;
  UseProfile(wheeltest::ProfileDocument(100, 3, 0));
  Owner owner;
  DailyReward* w = Show(owner, false);
  constexpr int kW = 1334, kH = 750;
  Kivo::KivoImage screen;
  screen.Create(kW, kH);
  ASSERT_TRUE(screen.GetRavezImage()->makeRenderTarget(kW, kH, true, false, false));
  screen.GetRavezImage()->clearRenderTarget();
  {
    Kivo::Graphics g(&screen);
    g.ClearClipRect();
    w->DrawEmbeded(&g);
    Kivo::Graphics::Finalize();
  }
  const std::string shot = dir_.file("daily");
  ASSERT_TRUE(screen.saveTexture(Kivo::StringToKivoString(shot)));
  const gltest::Image got = gltest::decodePNG(shot + ".png");
  Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = Kivo::FONT_ZEZOZ_IVU_56 = nullptr;

  // The ribbon's red and gold down the window's middle column.
  const int middle = w->GetDescriptionRect().x + w->GetDescriptionRect().width / 2;
  int ribbonBottom = -1;
  for (int y = 60; y < 260; ++y) {
    const gltest::RGBA p = got.at(middle, y);
    if (p.a == 255 && p.r > 140 && p.g >= 30 && p.b < 110) ribbonBottom = y;
  }
  ASSERT_GT(ribbonBottom, 0);
  // Rows with the description's and the day labels' ink, in runs.
  auto inked = [&](int y) {
    for (int x = 240; x < 1000; ++x) {
      const gltest::RGBA p = got.at(x, y);
      if (p.r > 120 && p.g < 70 && p.b > 40 && p.b < p.r) return true;
    }
    return false;
  };
  std::vector<std::pair<int, int>> runs;
  for (int y = ribbonBottom + 1; y < 260; ++y) {
    if (!inked(y)) continue;
    if (!runs.empty() && runs.back().second == y - 1) {
      runs.back().second = y;
    } else {
      runs.emplace_back(y, y);
    }
  }
  ASSERT_GE(runs.size(), 2u) << "the description and the day labels";
  const int descriptionTop = runs[0].first, descriptionBottom = runs[0].second, labelsTop = runs[1].first;
  EXPECT_GE(descriptionTop - ribbonBottom, 8) << ribbonBottom << " " << descriptionTop;
  EXPECT_GE(labelsTop - descriptionBottom, 6) << descriptionBottom << " " << labelsTop;
  // The window is still up: clear the stage while its listener lives.
  stage_->CleanUp();
}

}  // namespace
