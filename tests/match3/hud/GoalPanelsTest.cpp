// The goal panels' counting: the fly times the board reads before it counts
// an item, counts that fall at once while the shown numbers wait for their
// flights, one landing per queue and frame, the done tick's rules, the goals
// list's progress, the drops' rebirth and the almost-done sums.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/ui/GoalPanels.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Vec = Kivo::KivoVector2;

// n flights already queued, then the time the next one is given.
struct DelayCase {
  const char* panel;
  std::function<float(int queued)> next;
  std::vector<float> want;  // for 0, 1, ... queued
};

TEST(GoalPanelsTest, FlyTimesGrowWithTheFlightsUnderWay) {
  const DelayCase cases[] = {
      {"covers",
       [](int n) {
         TBackPanel p;
         p.Init(20, Vec(), Vec());
         for (int i = 0; i < n; ++i) p.Decrease(p.GetDelay());
         return p.GetDelay();
       },
       {0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 0.8f, 0.8f}},
      {"ice",
       [](int n) {
         TIcePanel p;
         p.Init(20, Vec());
         for (int i = 0; i < n; ++i) p.Decrease(p.GetDelay());
         return p.GetDelay();
       },
       {0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 0.8f, 0.8f}},
      {"skulls",
       [](int n) {
         TSkullPanel p;
         p.Init(20, Vec(), Vec());
         for (int i = 0; i < n; ++i) p.Decrease(p.GetDelay());
         return p.GetDelay();
       },
       {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f}},
      {"diamonds",
       [](int n) {
         TMatch3DiamondPanel p;
         p.Init(0, Vec());
         p.SetCount(20);
         for (int i = 0; i < n; ++i) p.Decrease(p.GetDelay());
         return p.GetDelay();
       },
       {0.75f, 0.82f, 0.89f, 0.96f, 1.03f, 1.10f, 1.17f, 1.24f}},
      {"drops",
       [](int n) {
         TMatch3DropPanel p;
         p.AddItem(2, 20, {}, 0, Vec(), 3, false, 0, 0);
         for (int i = 0; i < n; ++i) p.Destroy(2, p.GetDelay(2));
         return p.GetDelay(2);
       },
       {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f}},
      {"resources",
       [](int n) {
         TMatch3ResourcesPanel p;
         p.AddResource(L"3", 20, {}, Vec(), 0);
         for (int i = 0; i < n; ++i) p.Add(L"3", 1, p.GetDelay(L"3"));
         return p.GetDelay(L"3");
       },
       {0.75f, 0.85f, 0.95f, 1.05f, 1.15f, 1.25f, 0.8f, 0.8f}},
      {"bots",
       [](int n) {
         TBotPanel p;
         p.AddBot("eater", 20, {}, Vec());
         for (int i = 0; i < n; ++i) p.Decrease("eater", p.GetDelay("eater"));
         return p.GetDelay("eater");
       },
       {0.75f, 1.05f, 1.35f, 1.65f, 1.95f, 2.25f, 2.55f, 2.85f}},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.panel);
    for (size_t n = 0; n < c.want.size(); ++n) EXPECT_NEAR(c.next(static_cast<int>(n)), c.want[n], 1e-5) << n;
  }
  // Kinds the panels do not hold.
  TMatch3DropPanel drops;
  TMatch3ResourcesPanel resources;
  TBotPanel bots;
  EXPECT_FLOAT_EQ(drops.GetDelay(1), 1.0f);
  EXPECT_FLOAT_EQ(resources.GetDelay(L"9"), 0.75f);
  EXPECT_FLOAT_EQ(bots.GetDelay("nobody"), 0.75f);
  EXPECT_FALSE(drops.IsDropExist(1, nullptr));
  EXPECT_FALSE(resources.IsPieceExist(L"9", nullptr));
  EXPECT_EQ(bots.GetCurrentNum("nobody"), 0);
}

TEST(GoalPanelsTest, CountsFallAtOnceAndEachQueueLandsOneArrivalAFrame) {
  match3test::SoundRecorder sounds;
  TBackPanel back;
  back.Init(3, Vec(100, 50), Vec());
  // Two flights due in the same frame.
  back.Decrease(0.1f);
  back.Decrease(0.1f);
  EXPECT_EQ(back.GetRemaining(), 1);
  EXPECT_EQ(back.GetShown(), 3);
  back.Update(0.05f);
  EXPECT_EQ(back.GetShown(), 3);
  back.Update(0.2f);
  EXPECT_EQ(back.GetShown(), 2);
  EXPECT_EQ(back.GetNumber(), "2");
  // The second was not advanced in the frame the first landed.
  ASSERT_EQ(back.GetQueued(), 1);
  EXPECT_NEAR(back.GetQueue().Delays().front(), 0.05f, 1e-6);
  back.Update(0.01f);
  EXPECT_EQ(back.GetShown(), 2);
  back.Update(0.05f);
  EXPECT_EQ(back.GetShown(), 1);
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"match3.target", "match3.target"}));
  // The landing bumps the number.
  back.Update(1.0f / 16);
  EXPECT_GT(back.GetBumpScale(), 1.1f);
}

// A two-item goal: the first flight is long, the second short. The covered
// cells' panel shows its tick at the first landing after its count reached
// 0; the others only when their shown number reaches 0.
TEST(GoalPanelsTest, TheDoneTickFollowsEachPanelsRule) {
  struct Panel {
    const char* name;
    std::function<void()> init, decrease;
    std::function<void(float)> update;
    std::function<bool()> done, win;
    std::function<int()> shown;
  };
  TBackPanel back;
  TSkullPanel skull;
  TIcePanel ice;
  TMatch3DiamondPanel diamond;
  float next = 1.0f;
  Panel panels[] = {
      {"covers", [&] { back.Init(2, Vec(), Vec()); }, [&] { back.Decrease(next); },
       [&](float dt) { back.Update(dt); }, [&] { return back.IsDone(); }, [&] { return back.CheckWin(); },
       [&] { return back.GetShown(); }},
      {"skulls", [&] { skull.Init(2, Vec(), Vec()); }, [&] { skull.Decrease(next); },
       [&](float dt) { skull.Update(dt); }, [&] { return skull.IsDone(); }, [&] { return skull.GetRemaining() == 0; },
       [&] { return skull.GetShown(); }},
      {"ice", [&] { ice.Init(2, Vec()); }, [&] { ice.Decrease(next); }, [&](float dt) { ice.Update(dt); },
       [&] { return ice.IsDone(); }, [&] { return ice.CheckWin(); }, [&] { return ice.GetShown(); }},
      {"diamonds", [&] { diamond.Init(0, Vec()), diamond.SetCount(2); }, [&] { diamond.Decrease(next); },
       [&](float dt) { diamond.Update(dt); }, [&] { return diamond.IsDone(); },
       [&] { return diamond.CheckWin(); }, [&] { return diamond.GetShown(); }},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    p.init();
    next = 4.0f;
    p.decrease();
    next = 0.2f;
    p.decrease();
    EXPECT_TRUE(p.win()) << "complete while both fly";
    p.update(0.5f);  // the short flight lands first
    EXPECT_EQ(p.shown(), 1);
    EXPECT_EQ(p.done(), std::string(p.name) == "covers");
    if (p.done()) {
      EXPECT_EQ(back.GetNumber(), "");
    }
    for (int i = 0; i < 4; ++i) p.update(1.0f);
    EXPECT_EQ(p.shown(), 0);
    EXPECT_TRUE(p.done());
  }
  EXPECT_TRUE(back.GetTick() && back.GetTick()->GetParent() == back.GetRoot().get());
  // The ice and diamond ticks are drawn by their panels, at the slot.
  EXPECT_EQ(ice.GetTick()->GetParent(), nullptr);
}

TEST(GoalPanelsTest, AGoalOfNoItemsIsMetAtOnceWithoutATick) {
  TBackPanel back;
  back.Init(0, Vec(), Vec());
  TIcePanel ice;
  ice.Init(0, Vec());
  TMatch3DiamondPanel diamond;
  diamond.Init(0, Vec());
  diamond.SetCount(0);
  EXPECT_TRUE(back.CheckWin());
  EXPECT_TRUE(ice.CheckWin());
  EXPECT_TRUE(diamond.CheckWin());
  EXPECT_FALSE(back.IsBackExist(nullptr));
  EXPECT_FALSE(ice.IsIceExist(nullptr));
  for (int i = 0; i < 10; ++i) back.Update(0.1f), ice.Update(0.1f), diamond.Update(0.1f);
  EXPECT_FALSE(back.IsDone());
  EXPECT_FALSE(ice.IsDone());
  EXPECT_FALSE(diamond.IsDone());
  EXPECT_EQ(back.GetNumber(), "0");
  // A complete skull, ice or diamond panel counts nothing more.
  ice.Decrease(0.5f);
  diamond.Decrease(0.5f);
  EXPECT_EQ(ice.GetPending(), 0);
  EXPECT_EQ(diamond.GetPending(), 0);
}

TEST(GoalPanelsTest, ADiamondLandsOnceItsElapsedTimeReachesTheRootOfItsFlight) {
  TMatch3DiamondPanel diamond;
  diamond.Init(0, Vec());
  diamond.SetCount(2);
  diamond.Decrease(0.75f);
  int frames = 0;
  while (diamond.GetShown() == 2 && frames < 200) {
    diamond.Update(0.01f);
    ++frames;
  }
  // sqrt(0.75) = 0.866
  EXPECT_EQ(frames, 87);
}

TEST(GoalPanelsTest, BotKindsCountByNameAndASecondAddOfANameReturnsFalse) {
  std::vector<sTaskStart> goals(2);
  goals[0].kind = Kivo::COND_BOT, goals[0].label = "eater", goals[0].count = 3;
  goals[1].kind = Kivo::COND_BOT, goals[1].label = "guard", goals[1].count = 1;
  TBotPanel bots;
  bots.SetGoals(&goals);
  EXPECT_TRUE(bots.AddBot("eater", 2, {}, Vec(10, 0)));
  EXPECT_TRUE(bots.AddBot("guard", 1, {}, Vec(20, 0)));
  EXPECT_FALSE(bots.AddBot("eater", 1, {}, Vec(30, 0)));
  EXPECT_EQ(bots.GetBots().size(), 2u);
  EXPECT_EQ(bots.GetCurrentNum("eater"), 3);
  EXPECT_EQ(bots.GetBotPos("guard").x, 20);
  for (int i = 0; i < 5; ++i) bots.Decrease("eater", 0.1f);
  // The goal record never passes its target; the kind stops at 0.
  EXPECT_EQ(goals[0].zero, 3);
  EXPECT_EQ(bots.GetCurrentNum("eater"), 0);
  EXPECT_FALSE(bots.CheckWin());
  bots.Decrease("guard", 0.1f);
  EXPECT_TRUE(bots.CheckWin());
  for (int i = 0; i < 4; ++i) bots.Update(0.2f);
  EXPECT_TRUE(bots.GetBots()[0]->tick->IsVisible());
  EXPECT_FALSE(bots.GetBots()[0]->text->IsVisible());
}

TEST(GoalPanelsTest, EveryCountedItemAdvancesItsGoalRecords) {
  std::vector<sTaskStart> goals(4);
  goals[0].kind = Kivo::COND_BACK, goals[0].count = 5;
  goals[1].kind = Kivo::COND_DROPS, goals[1].label = "2", goals[1].count = 1;
  goals[2].kind = Kivo::COND_RESOURCES, goals[2].label = "4", goals[2].count = 1;
  goals[3].kind = Kivo::COND_ICE, goals[3].count = 5;
  TBackPanel back;
  back.SetGoals(&goals);
  back.Init(5, Vec(), Vec());
  TMatch3DropPanel drops;
  drops.SetGoals(&goals);
  drops.AddItem(2, 1, {}, 0, Vec(), 1, false, 0, 0);
  TMatch3ResourcesPanel resources;
  resources.SetGoals(&goals);
  resources.AddResource(L"4", 1, {}, Vec(), 0);
  back.Decrease(1);
  drops.Destroy(2, 1);
  drops.Destroy(2, 1);
  resources.Add(L"4", 1, 1);
  resources.Add(L"4", 1, 1);
  std::vector<int> progress;
  for (const sTaskStart& t : goals) progress.push_back(t.zero);
  // Drops count past their target; a resource record stops at its target.
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_FALSE(resources.IsFly(L"4"));
  EXPECT_EQ(resources.GetResources()[0]->collected, 2);
}

TEST(GoalPanelsTest, DropsAreRebornByTheirCooldowns) {
  struct Case {
    const char* name;
    bool wait;
    int onBoard;  // drops of the kind on the board during the moves
    std::vector<int> reborn;  // CheckReborn after each of five moves
  } cases[] = {
      // Start cooldown 2, interval 2, target 2.
      {"counting on", false, 0, {0, 2, 0, 2, 0}},
      {"waiting while the target is on the board", true, 2, {0, 0, 0, 0, 0}},
      {"waiting, but the board holds fewer", true, 1, {0, 2, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMatch3DropPanel drops;
    drops.AddItem(2, 2, {}, 0, Vec(), 2, c.wait, 2, 0);
    drops.AddActive(2, c.onBoard);
    std::vector<int> got;
    for (int move = 0; move < 5; ++move) {
      drops.MovesAdd();
      const int kind = drops.CheckReborn();
      got.push_back(kind);
      // A reborn drop that would exceed the target stays off the board.
      if (kind) drops.AddActive(kind, 1), drops.AddActive(kind, -1);
    }
    EXPECT_EQ(got, c.reborn);
  }
  // A waiting kind counts on from where it stood once a bot took one off.
  TMatch3DropPanel held;
  held.AddItem(1, 1, {}, 0, Vec(), 3, true, 2, 0);
  held.AddActive(1, 1);
  held.MovesAdd();
  held.MovesAdd();
  EXPECT_EQ(held.GetDrop(1)->cooldown, 2);
  held.AddActive(1, -1);
  held.MovesAdd();
  EXPECT_EQ(held.GetDrop(1)->cooldown, 1);
  // Two kinds due: the one added first, then the other at the next piece.
  TMatch3DropPanel two;
  two.AddItem(3, 5, {}, 0, Vec(), 4, false, 0, 0);
  two.AddItem(1, 5, {}, 0, Vec(), 4, false, 0, 0);
  EXPECT_EQ(two.CheckReborn(), 3);
  EXPECT_EQ(two.CheckReborn(), 1);
  EXPECT_EQ(two.CheckReborn(), 0);
  // maxnum 0 sets no limit; a limit holds the kind back.
  EXPECT_EQ(two.GetDrop(3)->maxActive, 9999999);
  TMatch3DropPanel limited;
  limited.AddItem(1, 9, {}, 0, Vec(), 0, false, 0, 1);
  limited.AddActive(1, 1);
  EXPECT_EQ(limited.CheckReborn(), 0);
  // A fourth kind is refused.
  two.AddItem(2, 5, {}, 0, Vec(), 4, false, 0, 0);
  two.AddItem(4, 5, {}, 0, Vec(), 4, false, 0, 0);
  EXPECT_EQ(two.GetKindCount(), 3);
}

TEST(GoalPanelsTest, AlmostDoneSumsOverEveryKind) {
  struct Case {
    const char* name;
    std::vector<int> targets, collected;
    bool dropsAlmost, dropsWin, resourcesAlmost, resourcesWin;
  } cases[] = {
      {"5 and 5, 8 collected", {5, 5}, {5, 3}, true, false, false, false},
      // A resource collected past its target makes up for another.
      {"surplus of one kind", {5, 5}, {7, 3}, true, true, true, false},
      {"20 and 10, 28 collected", {20, 10}, {19, 9}, true, false, true, false},
      {"one missing in all", {2, 2}, {2, 1}, true, false, true, false},
      {"all in", {2, 2}, {2, 2}, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMatch3DropPanel drops;
    TMatch3ResourcesPanel resources;
    for (size_t i = 0; i < c.targets.size(); ++i) {
      const int kind = static_cast<int>(i) + 1;
      const std::wstring name = std::to_wstring(kind);
      drops.AddItem(kind, c.targets[i], {}, 0, Vec(), 1, false, 0, 0);
      resources.AddResource(name, c.targets[i], {}, Vec(), 0);
      for (int n = 0; n < c.collected[i]; ++n) drops.Destroy(kind, 1), resources.Add(name, 1, 1);
    }
    EXPECT_EQ(drops.GetAlmost(), c.dropsAlmost);
    EXPECT_EQ(drops.CheckWin(), c.dropsWin);
    EXPECT_EQ(resources.GetAlmost(), c.resourcesAlmost);
    EXPECT_EQ(resources.CheckWin(), c.resourcesWin);
    int got = 0, target = 0;
    EXPECT_TRUE(drops.GetResourceData(1, &got, &target));
    EXPECT_EQ(got, c.collected[1]);
    EXPECT_FALSE(resources.GetResourceData(2, &got, &target));
  }
}

TEST(GoalPanelsTest, ALandingThatReachesTheTargetShowsTheTickInTheSameFrame) {
  match3test::SoundRecorder sounds;
  TMatch3DropPanel drops;
  drops.AddItem(1, 1, {}, 0, Vec(), 1, false, 0, 0);
  TMatch3ResourcesPanel resources;
  resources.AddResource(L"0", 1, {}, Vec(), 0);
  drops.Destroy(1, 0.1f);
  resources.Add(L"0", 1, 0.1f);
  drops.Update(0.2f);
  resources.Update(0.2f);
  EXPECT_EQ(drops.GetDrop(1)->tick->spec.alpha, 1.0f);
  EXPECT_EQ(drops.GetDrop(1)->number, "");
  const auto& r = *resources.GetResources()[0];
  EXPECT_EQ(r.tick->spec.alpha, 1.0f);
  EXPECT_NE(r.tick->GetParent(), nullptr);
  EXPECT_FALSE(r.text->IsVisible());
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"match3.arrive1", "match3.target"}));
}

}  // namespace
