// The booster shop: its pages, the info bubble, buying, the bank round trip
// and the store sale's look, on the real centre stage of a headless GL
// surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/economy/widgets/StoreInfo.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/shop/ShopTestSupport.h"

namespace {

using Kivo::StoreViewer;
using Kivo::TStore;

// Drives an open shop through mouse events, direct button ids and clock steps, then checks the
// viewer's state, the profile, the recorded reports and the drawn pixels. An offer's ids derive
// from its uid: uid + 100 buys it and uid + 200 opens its info bubble. Table rows share one
// profile and one owner, so a row sets its own coins where they matter, hides its shop and steps
// until it has flown out before the next one opens. Closing reaches the owner as a pop with a
// code: 0 for a plain close, -10 for the way to the bank.
class BoosterShopTest : public shoptest::ShopTest {
 protected:
  // A press inside the viewer at a point of no button, drags by dx in
  // steps, and the release.
  void Swipe(int dx, int steps) {
    const int x = kViewerX + 150, y = kViewerY + 40;
    app_->GetWidgetManager()->MouseDown(x, y, 1);
    // Multiplying before dividing makes the last drag land exactly on x + dx, where the button is
    // released: 40 in 4 steps gives 10, 20, 30, 40.
    for (int i = 1; i <= steps; ++i) app_->GetWidgetManager()->MouseDrag(x + dx * i / steps, y);
    app_->GetWidgetManager()->MouseUp(x + dx, y, 1);
  }
  int Count(const std::vector<std::string>& list, const std::string& what) {
    return int(std::count(list.begin(), list.end(), what));
  }
};

// The four-offer table lists uids 7, 6, 9, 8 across both element names and must come out as 6, 7,
// 8, 9. Four offers fill one page, so the last page is 0; a fifth makes it 1.
TEST_F(BoosterShopTest, OffersSortByUidIntoPagesOfFour) {
  struct Case {
    const char* what;
    std::string table;
    size_t offers;
    int lastPage;
  } cases[] = {
      {"five offers", shoptest::kFiveBoosters, 5, 1},
      {"four offers", R"(<root><boosters>
        <boost uid="7" type="gems" image_path="images/boosters/gems" price="20" time="60"/>
        <boost uid="6" type="disco" image_path="images/boosters/disco" price="20" time="60"/>
        <item uid="9" type="box" image_path="images/boosters/box" price="40"/>
        <item uid="8" type="hammer" image_path="images/boosters/hammer" price="15"/>
      </boosters></root>)",
       4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is set before the shop opens, because the viewer's offers are expected to come
    // from it.
    Boosters(c.table);
    TStore* shop = OpenShop();
    StoreViewer* viewer = Viewer(shop);
    const auto& items = viewer->Items();
    ASSERT_EQ(items.size(), c.offers);
    EXPECT_EQ(viewer->LastPage(), c.lastPage);
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) {
        EXPECT_LT(items[i - 1].uid, items[i].uid);
      }
      EXPECT_EQ(items[i].slot, int(i % 4));
      // A page is two spacings wide. Offer 4 has 4 / 4 = 1 page before it, so with column 0 it
      // stands at 2 * kSpacing.
      EXPECT_EQ(items[i].x, kSpacing * items[i].column + int(i / 4) * 2 * kSpacing);
      EXPECT_EQ(items[i].y, 170 * items[i].row);
      EXPECT_EQ(items[i].buyId, items[i].uid + 100);
      // every booster has its small skeleton from the art script
      EXPECT_NE(items[i].animation, nullptr);
    }
    if (c.offers == 5) {
      EXPECT_EQ(items[4].slot, 0);
      EXPECT_EQ(items[4].x, 2 * kSpacing);
    }
    // Lets this shop fly out before the next row opens its own.
    shop->Hide();
    Steps(30, &owner);
  }
}

// The threshold is strict: a drag of exactly half a spacing falls back, one pixel more turns the
// page. The target offset is negative because later pages lie to the right, so page 1 rests at -2
// * kSpacing.
TEST_F(BoosterShopTest, ASwipeTurnsOnePageOnlyPastHalfASpacing) {
  struct Case {
    const char* what;
    int dx, steps;
    int page;
    int turns;  // page-turn sounds
  } cases[] = {
      {"exactly half a spacing", -kSpacing / 2, 1, 0, 0},
      {"one pixel more", -kSpacing / 2 - 1, 1, 1, 1},
      {"the first page dragged right", 40, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds.clear();
    TStore* shop = OpenShop();
    StoreViewer* viewer = Viewer(shop);
    Swipe(c.dx, c.steps);
    EXPECT_EQ(viewer->Page(), c.page);
    EXPECT_EQ(viewer->TargetOffset(), -c.page * 2 * kSpacing);
    EXPECT_EQ(Count(sounds, "list_scroll_sound"), c.turns);
    // The release sets just the target; the offers glide there over the following steps.
    Steps(90, &owner);
    EXPECT_EQ(viewer->Offset(), viewer->TargetOffset());
    shop->Hide();
    Steps(30, &owner);
  }
  // Rightwards on the first page the finger moves the offers by half once
  // they have left their place.
  TStore* shop = OpenShop();
  StoreViewer* viewer = Viewer(shop);
  const int x = kViewerX + 150, y = kViewerY + 40;
  app_->GetWidgetManager()->MouseDown(x, y, 1);
  // The first 10 pixels move the offers fully from their place, and each later 10 move them by 5:
  // a drag of 40 gives 10 + 30 / 2 = 25.
  const int path[] = {10, 20, 30, 40};
  const int offsets[] = {10, 15, 20, 25};
  for (int i = 0; i < 4; ++i) {
    app_->GetWidgetManager()->MouseDrag(x + path[i], y);
    EXPECT_EQ(viewer->Offset(), offsets[i]);
  }
  // Page 0 has nothing before it, so the release sends the offers back to 0.
  app_->GetWidgetManager()->MouseUp(x + 40, y, 1);
  EXPECT_EQ(viewer->TargetOffset(), 0);
  Steps(60, &owner);
  EXPECT_EQ(viewer->Offset(), 0);
}

TEST_F(BoosterShopTest, TheWheelTurnsPagesWithinRange) {
  TStore* shop = OpenShop();
  StoreViewer* viewer = Viewer(shop);
  // The sound counts run on through the steps. A wheel move past either end keeps the page and
  // adds no sound: the second -1 stays on page 1 with the count still 1.
  struct Step {
    float delta;
    int page;
    int sounds;
  } steps[] = {{1, 0, 0}, {-1, 1, 1}, {-1, 1, 1}, {1, 0, 2}};
  for (const Step& s : steps) {
    viewer->MouseWheel(s.delta);
    EXPECT_EQ(viewer->Page(), s.page);
    EXPECT_EQ(Count(sounds, "list_scroll_sound"), s.sounds);
  }
}

// The finger may drift 10 pixels between press and release; at 11 the tap no longer counts.
TEST_F(BoosterShopTest, ATapAtRestOnAnOfferOpensItsBubbleOnce) {
  struct Case {
    const char* what;
    int moved;
    bool opens;
  } cases[] = {{"a still tap", 0, true}, {"within the tolerance", 10, true}, {"beyond it", 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStore* shop = OpenShop();
    auto* state = Kivo::ShopParts::Of(shop);
    const int x = kViewerX + 60, y = kViewerY + 40;  // the gems offer's picture
    app_->GetWidgetManager()->MouseDown(x, y, 1);
    app_->GetWidgetManager()->MouseUp(x, y + c.moved, 1);
    EXPECT_EQ(state->infoOpen, c.opens);
    if (c.opens) {
      Kivo::StoreInfo* first = state->info;
      ASSERT_NE(first, nullptr);
      // a timed booster's description carries its minutes
      EXPECT_EQ(Offer(shop, 1).description, L"Gems fall for 60 min");
      Steps(20, &owner);
      // Asks for the same bubble again while it is open; the pointer must stay the same, so no
      // second bubble replaces the first.
      Viewer(shop)->ItemButtonDepress(1 + 200);
      EXPECT_EQ(state->info, first);
      // Quit() starts the closing. The open flag and the pointer are checked after the steps that
      // let it finish.
      first->Quit();
      Steps(20, &owner);
      EXPECT_FALSE(state->infoOpen);
      EXPECT_EQ(state->info, nullptr);
    }
    shop->Hide();
    Steps(30, &owner);
  }
}

TEST_F(BoosterShopTest, ATapOnTheSecondPageOpensTheOfferDrawnThere) {
  TStore* shop = OpenShop();
  StoreViewer* viewer = Viewer(shop);
  viewer->MouseWheel(-1);
  // The page must be at rest first, since taps are meant for offers that no longer move.
  Steps(90, &owner);
  ASSERT_EQ(viewer->Offset(), -2 * kSpacing);
  // Frames drawn on the second page, then a tap where its first offer (the
  // counted booster) shows.
  Screen();
  Screen();
  // The same screen point shows the gems offer on page 0, so a hit here has to follow the scrolled
  // position.
  const int x = kViewerX + 60, y = kViewerY + 40;
  app_->GetWidgetManager()->MouseDown(x, y, 1);
  app_->GetWidgetManager()->MouseUp(x, y, 1);
  EXPECT_TRUE(Kivo::ShopParts::Of(shop)->infoOpen);
}

TEST_F(BoosterShopTest, ABuyChargesCreditsAndReportsTheFirstBuyOnce) {
  // Adding the difference sets the balance to exactly 100, whatever the profile held.
  profile->AddCoins(100 - profile->GetCoins(), false);
  TStore* shop = OpenShop();
  StoreViewer* viewer = Viewer(shop);
  ASSERT_FALSE(profile->IsShopper());
  // Gems cost 20, so 100 becomes 80. The booster's time is stored as its end, kStart plus 3600
  // seconds, not as a duration.
  viewer->ButtonDepress(1 + 100);
  EXPECT_EQ(profile->GetCoins(), 80);
  EXPECT_EQ(profile->GetBoosterTime("gems"), int(kStart + 3600));
  EXPECT_TRUE(profile->IsShopper());
  EXPECT_EQ(profile->GetStorePayday(), unsigned(kStart));
  EXPECT_TRUE(profile->GetActionPurchased("store"));
  EXPECT_TRUE(viewer->Animating());
  EXPECT_EQ(Count(sounds, "match3.drop5"), 1);
  EXPECT_EQ(purchases, std::vector<std::string>{"gems gold 20"});
  // A buy during the animation or the fade-in is ignored, so the second one waits for both to end.
  AnimationsEnd();
  EXPECT_FALSE(viewer->Animating());
  EXPECT_FALSE(viewer->FadingIn());
  viewer->ButtonDepress(2 + 100);
  EXPECT_EQ(profile->GetCoins(), 55);
  int firstBuys = 0;
  // Adds 1 for each report that contains the text. Two buys must leave the count at 1, as the
  // first-buy report belongs to the player's first purchase, not to the first of each booster.
  for (const std::string& e : swrve) firstBuys += e.find(".Shop First Buy") != std::string::npos;
  EXPECT_EQ(firstBuys, 1);
  EXPECT_EQ(Count(upsight, "gems|shop|First_Buy"), 1);
  EXPECT_EQ(Count(upsight, "disco|shop|First_Buy"), 0);
  EXPECT_EQ(Count(upsight, "disco|shop|top items"), 1);
  // the purchase is in the saved profile
  GamePlay::PlayerProfile::Shutdown();
  // Shutdown() ends the instance the fixture's pointer referred to, so the pointer is fetched
  // again before use. The 55 coins are 100 - 20 - 25.
  profile = GamePlay::PlayerProfile::GetProfile();
  profile->LoadProfile(Json::Value());
  EXPECT_EQ(profile->GetCoins(), 55);
  EXPECT_TRUE(profile->GetActionPurchased("store"));
}

TEST_F(BoosterShopTest, TheShopReportsItsOpeningWithTheCoinsAndABuyWithTheLevel) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const int level = profile->GetCurrentMatch3Level();
  // The expected texts use the game's own generators for the player's level, so the test holds
  // whatever level the profile starts at.
  const std::string ch = inst.GenerateSWRVEChapter(level);
  const std::string lv = inst.GenerateSWRVELevelValue(level);
  const std::string ul = inst.GenerateUpsightLevelValue(level);
  auto has = [](const std::vector<std::string>& list, const std::string& what) {
    return std::find(list.begin(), list.end(), what) != list.end();
  };
  // Tens are cut off, not rounded: 9 coins report 0 and 125 report 12.
  struct Case {
    int coins;
    const char* tenths;  // the coins sent in tens
  } cases[] = {{0, "0"}, {9, "0"}, {125, "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    swrveFull.clear();
    upsightFull.clear();
    profile->AddCoins(c.coins - profile->GetCoins(), false);
    TStore* shop = OpenShop();
    EXPECT_TRUE(has(swrveFull, ch + ".Shop Open Open Shop=" + lv));
    EXPECT_TRUE(has(swrveFull, ch + ".Shop Players Coins Coins=" + std::to_string(c.coins)));
    EXPECT_TRUE(has(upsightFull, "Open_shop|" + ch + "|shop|levels||" + ul));
    EXPECT_TRUE(has(upsightFull, "Shop_Players_Coins|" + ch + "|shop|levels||" + c.tenths));
    // The two poor rows only check the opening. They buy nothing, which keeps the first buy for
    // the row with 125 coins.
    if (c.coins < 100) {
      shop->Hide();
      Steps(30, &owner);
      continue;
    }
    // Drops the opening's reports, because the lists below are compared whole and in order.
    swrveFull.clear();
    upsightFull.clear();
    Viewer(shop)->ButtonDepress(1 + 100);
    EXPECT_EQ(swrveFull, (std::vector<std::string>{ch + ".Shop Top Items=gems Levels=" + lv,
                                                    ch + ".Shop First Buy Levels=" + lv + " Items=gems"}));
    EXPECT_EQ(upsightFull, (std::vector<std::string>{"gems|shop|top items|||", "Levels|shop|levels|||" + ul,
                                                     "levelsshop|First_Buy|||" + ul + "|",
                                                     "gems|shop|First_Buy|||"}));
    AnimationsEnd();
    shop->Hide();
    Steps(30, &owner);
  }
  // The developer switch keeps every report but the item purchase back.
  inst.mAnalyticsOff = true;
  swrveFull.clear();
  upsightFull.clear();
  purchases.clear();
  TStore* shop = OpenShop();
  // The last row left 125 - 20 = 105 coins, enough for the 25 this costs.
  Viewer(shop)->ButtonDepress(2 + 100);
  // Reset before the checks, as the instance is shared beyond this test.
  inst.mAnalyticsOff = false;
  EXPECT_TRUE(swrveFull.empty());
  EXPECT_TRUE(upsightFull.empty());
  EXPECT_EQ(purchases, std::vector<std::string>{"disco gold 25"});
}

// The item with uid 3 is a case of its own: the viewer animates, yet no coins are taken and
// nothing is credited. The box takes 40 and adds one to each of four power-ups; add_moves takes 30
// and runs 1800 seconds.
TEST_F(BoosterShopTest, WhatABuyCreditsByKind) {
  struct Case {
    const char* what;
    int uid;
    int coinsAfter;
    int powerupsAdded;
    const char* timed;
  } cases[] = {
      {"the box: one of each power-up", 4, 60, 1, nullptr},
      {"another item: nothing, though it animates", 3, 100, 0, nullptr},
      {"a counted-time booster", 5, 70, 0, "add_moves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile->AddCoins(100 - profile->GetCoins(), false);
    // The power-ups' kinds 1 to 4: hammer, shuffle, vert_line, exchange.
    int before[5];
    // Index 0 stays unused so that the index equals the power-up's kind. The comparison is
    // relative because earlier rows may have added some.
    for (int i = 1; i <= 4; ++i) before[i] = profile->GetPowerup(i);
    TStore* shop = OpenShop();
    Viewer(shop)->ButtonDepress(c.uid + 100);
    EXPECT_TRUE(Viewer(shop)->Animating());
    EXPECT_EQ(profile->GetCoins(), c.coinsAfter);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(profile->GetPowerup(i), before[i] + c.powerupsAdded) << i;
    if (c.timed) {
      EXPECT_EQ(profile->GetBoosterTime(c.timed), int(kStart + 1800));
    }
    AnimationsEnd();
    shop->Hide();
    Steps(30, &owner);
  }
}

TEST_F(BoosterShopTest, ARunningTimedBoosterShowsItsTimeUntilItEnds) {
  // Hours are not padded, minutes and seconds are: 3909 is 3600 + 5 * 60 + 9, shown as 1:05:09. A
  // negative time gives the error text instead of a clock.
  EXPECT_EQ(StoreViewer::ShowTime(3909), L"1:05:09");
  EXPECT_EQ(StoreViewer::ShowTime(36000), L"10:00:00");
  EXPECT_EQ(StoreViewer::ShowTime(59), L"0:00:59");
  EXPECT_EQ(StoreViewer::ShowTime(-1), L"error!");

  profile->AddCoins(100 - profile->GetCoins(), false);
  profile->AddBooster("gems", 3909, 0);
  TStore* shop = OpenShop();
  // Refers to the viewer's own offer, so later changes to its button are visible through it while
  // the shop stays open.
  const auto& gems = Offer(shop, 1);
  EXPECT_FALSE(gems.buy->mVisible);
  {
    // The time's white text stands where the buy button was, none of it
    // over the booster's picture above (the info button's "i" aside).
    const gltest::Image screen = Screen();
    auto whites = [&](int left, int top, int w, int h) {
      return gltest::countIn(screen, left, top, w, h,
                             [](gltest::RGBA p) { return p.r > 230 && p.g > 230 && p.b > 230; });
    };
    // Both areas are needed: the upper one must hold no near-white pixel and the lower one more
    // than 20, which pins the text to the button's place.
    EXPECT_EQ(whites(kViewerX + 6, kViewerY + 10, 194, 86), 0);
    EXPECT_GT(whites(kViewerX + 20, kViewerY + 100, 230, 40), 20);
  }
  // a second buy of the running booster takes nothing
  Viewer(shop)->BuyItem(gems);
  EXPECT_EQ(profile->GetCoins(), 100);
  // The end itself already counts as over: at kStart + 3909 the booster is gone. A frame is drawn
  // before the button is expected back.
  SetNow(kStart + 3909);
  Screen();
  EXPECT_TRUE(gems.buy->mVisible);
  EXPECT_FALSE(profile->IsBooster("gems"));
}

TEST_F(BoosterShopTest, PressesDuringTheAnimationOrTheFadeInBuyNothing) {
  profile->AddCoins(100 - profile->GetCoins(), false);
  TStore* shop = OpenShop();
  StoreViewer* viewer = Viewer(shop);
  viewer->ButtonDepress(4 + 100);
  ASSERT_EQ(profile->GetCoins(), 60);
  viewer->ButtonDepress(2 + 100);
  EXPECT_EQ(profile->GetCoins(), 60);
  // 185 steps lead past the animation but not past the fade-in, so the next press meets the second
  // of the two locks.
  Steps(3 * 60 + 5, &owner);
  ASSERT_FALSE(viewer->Animating());
  ASSERT_TRUE(viewer->FadingIn());
  viewer->ButtonDepress(2 + 100);
  EXPECT_EQ(profile->GetCoins(), 60);
  EXPECT_FALSE(profile->IsBooster("disco"));
  // the close button's id never reaches the offers
  viewer->ButtonDepress(2);
  EXPECT_EQ(shop->GetFlyState(), Kivo::FlyingWindow::kIdle);
}

TEST_F(BoosterShopTest, DuringAStoreSaleOffersSellAtTheSalePrice) {
  StoreSale(kStart + 5000);
  profile->AddCoins(100 - profile->GetCoins(), false);
  TStore* shop = OpenShop();
  // Gems fall from 20 to 12 and the box from 40 to 30, each with a label. Offers outside the sale
  // keep their price and have label 0.
  struct Case {
    int uid;
    int price;
    int label;
  } cases[] = {{1, 12, 1}, {4, 30, 2}, {2, 25, 0}, {3, 15, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    EXPECT_EQ(StoreViewer::PriceOf(Offer(shop, c.uid)), c.price);
    EXPECT_EQ(Offer(shop, c.uid).label, c.label);
  }
  // The price charged must be the one shown: 100 - 12 = 88.
  Viewer(shop)->ButtonDepress(1 + 100);
  EXPECT_EQ(profile->GetCoins(), 88);
  // the countdown runs to the sale's end, then the sale is no longer shown
  Steps(1, &owner);
  // 5000 seconds are 3600 + 23 * 60 + 20, hence 1:23:20.
  EXPECT_EQ(Kivo::ShopParts::Of(shop)->countdown, L"1:23:20");
  // One second past the end; the step after it lets the shop notice that the sale is over.
  SetNow(kStart + 5001);
  Steps(1, &owner);
  EXPECT_FALSE(Kivo::ShopParts::Of(shop)->sale);
  // the sale's prices go with the shop
  shop->Hide();
  Steps(30, &owner);
  // A closed window is deleted later, from the application's list. Once that has run, the lookup
  // gives -1, meaning no sale price for gems.
  app_->ProcessSafeDeleteList();
  EXPECT_EQ(Kivo::Stocks::getPriceBoosterStoreStock("gems"), -1);
}

TEST_F(BoosterShopTest, ShortOfCoinsTheShopClosesTowardsTheBank) {
  profile->AddCoins(10 - profile->GetCoins(), false);
  TStore* shop = OpenShop();
  Viewer(shop)->ButtonDepress(2 + 100);
  // With 10 coins against a price of 25 nothing is charged. Price and uid are stored in the
  // profile instead, for the bank and the reopened shop to read.
  EXPECT_EQ(profile->GetIntegerValue("TStoreBoosterCost", 0), 25);
  EXPECT_EQ(profile->GetIntegerValue("TStoreBoosterUID", 0), 2);
  EXPECT_EQ(profile->GetCoins(), 10);
  EXPECT_EQ(triggers.events, std::vector<TriggerEvent>{TE_NOT_ENOUGH_MONEY_SHOP});
  EXPECT_EQ(shop->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  // The pop with -10 reaches the owner after the fly-out, not at the press.
  Steps(40, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"tstore -10"});
}

TEST_F(BoosterShopTest, ShortOfCoinsTheGamesTriggerSystemRaisesTheShopsOffer) {
  // The trigger file has to be in place before Create(); the count of 1 confirms that its entry
  // was read.
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/triggers.xml"),
                                     R"(<triggers><t type="NotEnoughMoneyShop" reload_time="3600"/></triggers>)"));
  economy::TriggerSystem::Create();
  ASSERT_EQ(economy::TriggerSystem::Get()->Count(), 1u);
  OfferSystem::GetInstance()->told.clear();
  profile->AddCoins(10 - profile->GetCoins(), false);
  TStore* shop = OpenShop();
  Viewer(shop)->ButtonDepress(2 + 100);
  // A copy, because the list is cleared below before it is compared.
  const std::vector<std::string> told = OfferSystem::GetInstance()->told;
  // the trigger rests after it fired
  EXPECT_EQ(profile->GetTriggerData("NotEnoughMoneyShop", "reload"), std::to_string(kStart));
  // With the game's own trigger system in place, the fixture's recorder must receive nothing.
  EXPECT_TRUE(triggers.events.empty());
  Steps(40, &owner);
  economy::TriggerSystem::Shutdown();
  OfferSystem::GetInstance()->told.clear();
  EXPECT_EQ(told, std::vector<std::string>{"event 6"});
  EXPECT_EQ(owner.pops, std::vector<std::string>{"tstore -10"});
}

TEST_F(BoosterShopTest, TheReopenedShopBuysTheRememberedBoosterOnlyWhileTheCoinsCoverIt) {
  // A remembered price of 25 leaves 5 of 30 coins, while 20 coins buy nothing. A buyUid of -1
  // ignores the remembered booster even though 30 coins would cover it.
  struct Case {
    const char* what;
    int coins;
    int buyUid;
    int coinsAfter;
    bool bought;
  } cases[] = {
      {"the bank brought the price", 30, 2, 5, true},
      {"the coins were spent meanwhile", 20, 2, 20, false},
      {"the map's plain reopening", 30, -1, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile->AddCoins(c.coins - profile->GetCoins(), false);
    profile->SetIntegerValue("TStoreBoosterCost", 25);
    profile->SetIntegerValue("TStoreBoosterUID", 2);
    // Later rows still carry the end time bought in the first, so "not bought" means unchanged,
    // not zero.
    const int before = profile->GetBoosterTime("disco");
    auto* shop = new TStore(c.buyUid, false);
    owner.Push_to_queue(L"tstore", shop, &owner);
    Steps(10, &owner);
    // nothing before the fly-in's end
    EXPECT_EQ(profile->GetCoins(), c.coins);
    // 10 + 15 steps complete the fly-in, and the buy happens at its end.
    Steps(15, &owner);
    EXPECT_EQ(profile->GetCoins(), c.coinsAfter);
    EXPECT_EQ(profile->GetBoosterTime("disco"), c.bought ? int(now_ + 3600) : before);
    EXPECT_EQ(Viewer(shop)->Animating(), c.bought);
    EXPECT_EQ(shop->GetFlyState(), Kivo::FlyingWindow::kIdle);
    // The remembered uid is cleared after an attempt even when the coins fell short, so a later
    // reopening does not try it again.
    if (c.buyUid > 0) {
      EXPECT_EQ(profile->GetIntegerValue("TStoreBoosterUID", -1), -1);
    }
    AnimationsEnd();
    shop->Hide();
    Steps(30, &owner);
    // 4000 seconds outlast the 3600 of the disco booster, so the next row does not find it
    // running.
    SetNow(now_ + 4000);
  }
}

TEST_F(BoosterShopTest, AShopOrSaleWindowDroppedBeforeItShowsFreesWhatItHolds) {
  // The map drops a queued window when it is not shown (a test without a
  // scene, a cleared queue): its panel and buttons go with it.
  auto* shop = new TStore(-1, false);
  // Neither window is pushed to the owner, so the test deletes both itself.
  EXPECT_TRUE(shop->HasWidget(Kivo::ShopParts::Of(shop)->close));
  delete shop;
  delete new Kivo::ShowAction(Kivo::saStore, false);
}

TEST_F(BoosterShopTest, TheBackKeyAndTheCloseButtonCloseWithZero) {
  for (int how = 0; how < 2; ++how) {
    owner.pops.clear();
    TStore* shop = OpenShop();
    if (how == 0)
      shop->KeyUp(98);
    else
      shop->ButtonDepress(2);
    EXPECT_EQ(shop->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    // The shop is already flying out with code 0, and this request must not turn the pop into -10.
    shop->OpenBankPanel();  // too late to ask for the bank
    Steps(40, &owner);
    EXPECT_EQ(owner.pops, std::vector<std::string>{"tstore 0"});
  }
}

TEST_F(BoosterShopTest, TheShopDuringAStoreSaleShowsTheStrikeThroughAndTheBadge) {
  // The row without a sale comes first, as nothing in the loop ends a sale once it is set.
  struct Case {
    const char* what;
    bool sale;
  } cases[] = {{"no sale", false}, {"a store sale", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sale) StoreSale(kStart + 100000);
    TStore* shop = OpenShop();
    const gltest::Image screen = Screen();
    // The strike-through's red bar (230, 20, 30) lies over the old prices,
    // in the gems and box offers only.
    auto reds = [&](int left, int top, int w, int h) {
      return gltest::countIn(screen, left, top, w, h,
                             [](gltest::RGBA p) { return p.r > 200 && p.g < 50 && p.b < 50; });
    };
    // The two areas lie side by side, each one spacing wide, over the price lines of neighbouring
    // offers. Disco is not on sale and must stay free of red in both rows.
    const int gems = reds(kViewerX, kViewerY + 50, kSpacing, 60);
    const int disco = reds(kViewerX + kSpacing, kViewerY + 50, kSpacing, 60);
    EXPECT_EQ(gems > 20, c.sale) << gems;
    EXPECT_EQ(disco, 0);
    // The sale badge (220, 30, 60) at the plate's corner.
    const gltest::RGBA badge = screen.at(kLeft - 40 + 10, kTop - 30 + 40);
    // Compares with the row's flag, so the badge colour must also be absent without a sale.
    EXPECT_EQ(badge.r == 220 && badge.g == 30 && badge.b == 60, c.sale)
        << int(badge.r) << "," << int(badge.g) << "," << int(badge.b);
    shop->Hide();
    Steps(30, &owner);
  }
}

TEST_F(BoosterShopTest, TheGamesLayoutKeepsEachOffersLabelClearOfItsButtonsAndPicture) {
  StoreSale(kStart + 100000);
  ShippedTextsAndLayouts();
  TStore* shop = OpenShop();
  const Kivo::SharedItemRef<Kivo::KivoImage> label = StageArt::SharedImage("images/bank/most_popular");
  ASSERT_TRUE(label);
  // Drawn at 0.85 of its size, centred on its place.
  const int lw = int(label->GetWidth() * 0.85f), lh = int(label->GetHeight() * 0.85f);
  // Two rectangles are apart when a gap separates them on either axis. Touching edges count as
  // apart: one from 0 with width 40 and one starting at 40 pass.
  auto apart = [](const Kivo::TRect<int>& a, const Kivo::TRect<int>& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  for (const auto& d : Viewer(shop)->Items()) {
    SCOPED_TRACE(d.uid);
    // The label's place is its centre in the viewer's coordinates. Subtracting the offer's origin
    // and half the size gives a rectangle in the same local terms as infoRect and buyRect.
    const Kivo::TRect<int> place(d.labelX - d.x - lw / 2, d.labelY - d.y - lh / 2, lw, lh);
    EXPECT_TRUE(apart(place, d.infoRect));
    EXPECT_TRUE(apart(place, d.buyRect));
    // the booster's picture, a ball of 40 around its animation point
    EXPECT_TRUE(apart(place, Kivo::TRect<int>(d.animX - d.x - 20, d.animY - d.y - 20, 40, 40)));
  }
}

}  // namespace

namespace {

// Opens the shop with and without the tutorial flag and follows the hint's life from the fly-in to
// the info button.
class ShopHintTest : public shoptest::ShopTest {};

TEST_F(ShopHintTest, TheStoreHintShowsOnceAfterTheFlyInAndGoesWithTheInfoButton) {
  // The order matters: the second row marks the tutorial event as passed in the shared profile,
  // and that is why the third shows no hint.
  struct Case {
    const char* what;
    bool tutorial;
    bool hint;
  } cases[] = {{"opened plainly", false, false}, {"opened by the store's tutorial", true, true},
               {"the tutorial's second time", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* shop = new Kivo::TStore(-1, c.tutorial);
    owner.Push_to_queue(L"tstore", shop, &owner);
    // The hint is expected after the fly-in, which these 25 steps complete.
    Steps(25, &owner);
    Kivo::StoreViewer* viewer = Viewer(shop);
    EXPECT_EQ(viewer->Hint() != nullptr, c.hint);
    EXPECT_EQ(profile->IsTutorialEventPassed("showStoreButton"), c.tutorial);
    if (c.hint) {
      // Kept from before the press, because Hint() returns null afterwards and the shop must still
      // be asked about this very widget.
      Kivo::Widget* hint = viewer->Hint();
      EXPECT_TRUE(shop->HasWidget(hint));
      viewer->ItemButtonDepress(1 + 200);
      EXPECT_EQ(viewer->Hint(), nullptr);
      // gone from the shop, not only forgotten
      EXPECT_FALSE(shop->HasWidget(hint));
      EXPECT_TRUE(Kivo::ShopParts::Of(shop)->infoOpen);
    }
    // Draws a frame after the hint has been removed, so the shop is also drawn without it.
    Screen();
    shop->Hide();
    Steps(30, &owner);
  }
}

}  // namespace
