// The offer window on the real centre stage of a headless GL surface with
// the player's profile, buying through the store flow from the desktop store
// in a real JVM: a coin offer paid from the coins or sent to the bank, a
// real-money offer waiting for its details and credited from the saved
// purchase, the give-up after 14 s, the countdown's texts and the HUD
// countdown's digits.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/offers/OfferLoader.h"
#include "game/economy/offers/OfferSystem.h"
#include "game/economy/offers/OfferTimeState.h"
#include "game/economy/offers/OfferWindow.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/bank/BankTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"

namespace banktest {
namespace {

// Both clocks start at this fixed second, so offer times written relative to it give exact
// countdown texts: a start 10 s earlier with a duration of 7200 leaves 7190 s, shown as 01:59:50.
constexpr long long kNow = 1800000000;

// Each test gets small generated pictures, layouts and texts in place of the shipped ones, two
// clocks it can move by hand, and a statistics sink that keeps the reports. Tests open a window
// with OpenOffer, press its buttons by ID and read the outcome from the profile, the store and
// owner.pops, where a closed window leaves its name and return code.
class OfferWindowTest : public EconomyWindowTest {
 protected:
  void SetUp() override {
    EconomyWindowTest::SetUp();
    Kivo::TInstances::GetTInst().mIsPhone = false;
    Kivo::TInstances::GetTInst().mIsRetina = false;
    Kivo::TInstances::GetTInst().mInternet = true;
    economy::Clocks c;
    // The clocks capture this and read the members on each call, so a test moves time just by
    // assigning server_ or wall_. It also means they must not outlive the fixture, which is why
    // TearDown resets them.
    c.serverSeconds = [this] { return server_; };
    c.wallSeconds = [this] { return wall_; };
    c.country = [](std::string*) { return false; };
    economy::SetClocks(c);
    ::StatsInterface::SetInstance(&stats_);
    // The font has to be on disk before the KivoFont below is constructed from its XML.
    ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
    graphicstest::initTextCharacters(L" 0123456789:.,!%$abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    // All three sizes borrow the one font that font_ owns. TearDown clears these globals before it
    // frees the font, so they never point at a dead object.
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = font_.get();

    picture("images/commons/buttons/btn_get", 100, 40, 0xFF20A040u);
    picture("images/commons/icons/coin", 16, 16, 0xFFFFD000u);
    picture("images/buy_lives/coin", 10, 10, 0xFFFFD000u);
    picture("images/offer/plate", 120, 90, 0xFF503070u);
    picture("images/offer/list_top", 100, 10, 0xFF806040u);
    picture("images/offer/list_middle", 100, 10, 0xFF706050u);
    picture("images/offer/list_bottom", 100, 10, 0xFF806040u);
    picture("images/offer/box", 40, 40, 0xFFC02020u);
    picture("art/close", 20, 20, 0xFFC02020u);
    // This gives the close button its picture under the name btn.close, and has to be written
    // before LoadCommon is called.
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root>
      <group name="common"><res name="btn.close" image="art/close"/></group></root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/window_offer.xml"), R"(
      <root fw="400" fh="300" bgx="0" bgy="0" w="400" h="300">
        <img file="images/offer/plate" x="0" y="0" im="1"/>
        <spr name="lbt" file="images/offer/list_top" x="0" y="0"/>
        <spr name="lbm" file="images/offer/list_middle" x="0" y="0"/>
        <spr name="lbb" file="images/offer/list_bottom" x="0" y="0"/>
        <spr name="box" file="images/offer/box" x="300" y="200"/>
      </root>)"));
    // The table makes disco a timed boost and hammer a plain item. The buying test depends on that
    // difference: the first must end up among the boosters, the second among the power-ups.
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/boosters.xml"), R"(<root><boosters>
      <boost uid="2" type="disco" time="3600" price="25"/>
      <item uid="3" type="hammer" price="15"/></boosters></root>)"));
    // Drops any booster table already in memory, so that one left by an earlier test cannot stand
    // in for the file just written.
    Kivo::DataManager::getInstance()->unloadBoosters();
    layout(R"(<OfferWindow><coins sx="100" sy="100"/><bg x="0" y="0"/>
      <anim ts="200" tf="300" tfin="200" bs="1500" by="40"/>
      <title_rect w="300" h="40" cx="200" y="10"/><sale_rect w="80" h="30" cx="50" cy="50" angle="0"/>
      <benefit_rect w="80" h="40" cx="350" cy="50" angle="-300"/>
      <btn_close x="370" y="5"/><btn_buy x="200" y="240"/>
      <price_rect x="120" y="200" w="200" h="30"/>
      <item_list x="200" y="130" ly="24" lw="150"/>
      <time_rect x="100" y="270" w="300" h="30"/><time_color r="255" g="255" b="0"/></OfferWindow>
      <TGoldPanel><sceneGoldPanel x="600" y="10"/></TGoldPanel>
      <OfferButtonTimer><color r="255" g="255" b="255" a="255"/><pos x="0" y="0"/>
        <colon x1="30" x2="70"/><digits h1="10" h2="20" m1="50" m2="60" s1="90" s2="100"/></OfferButtonTimer>)");
    // The spaces inside these strings are part of the result, because the window joins them with
    // the values: "Price " and 500 give "Price 500", and "Ends in ", 1, " days " and the clock
    // give "Ends in 1 days 02:00:00".
    texts(R"(<String id="IDS_OFFER_TITLE">Offer</String><String id="IDS_OFFER_SALE">Sale</String>
      <String id="IDS_OFFER_PRICE">Price </String><String id="IDS_OFFER_END">Ends in </String>
      <String id="IDS_OFFER_END_2"> days </String><String id="IDS_OFFER_HAMMER">Hammer x</String>
      <String id="IDS_BOOSTER_NAME_4">Disco x</String><String id="WAIT_FB_DISCONNECT">No answer</String>)");
  }
  // Teardown goes from user to used: the offer system shuts down while the clocks and the
  // statistics sink are still in place, and the base class finishes while the font still exists.
  void TearDown() override {
    economy::OfferSystem::Shutdown();
    ::StatsInterface::SetInstance(nullptr);
    economy::ResetClocks();
    EconomyWindowTest::TearDown();
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
    font_.reset();
  }

  // A coin offer keeps the default type, currency and times of Offer. It pays back 200 gold, so a
  // purchase changes the coins by 200 minus the price.
  static Offer CoinOffer(int price) {
    Offer o;
    o.id = "coins_once";
    o.price = price;
    o.benefit = 30;
    o.items = {{"gold", 200}, {"hammer", 2}, {"disco", 1}};
    return o;
  }
  // A timed real-money offer that began 10 s before kNow and so has 3590 s left. With gold set,
  // 100 coins go in front of the hammers; without it the offer holds no coins, which decides
  // whether a purchase is reported to the statistics.
  static Offer RealOffer(const std::string& iap, bool gold) {
    Offer o;
    o.id = "timed_real";
    o.type = Offer::kTimed;
    o.currency = Offer::kReal;
    o.iapId = iap;
    o.usdPrice = "2.99";
    o.localPrice = L"2,99";
    o.start = unsigned(kNow - 10);
    o.duration = 3600;
    o.items = {{"hammer", 3}};
    if (gold) o.items.insert(o.items.begin(), Offer::Item{"gold", 100});
    return o;
  }
  // The window is handed the address of this by-value copy, which ends with the call, so it must
  // not keep the pointer. The helper returns once the fly-in is over and the window is idle. It
  // uses EXPECT because ASSERT cannot be used in a function that returns a value.
  Kivo::OfferWindow* OpenOffer(Offer offer) {
    auto* window = new Kivo::OfferWindow(&offer);
    Open(L"offerwindow", window);
    EXPECT_TRUE(FramesUntil([&] { return window->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
    return window;
  }
  // Moves the wall clock on by one second and runs one frame. The server clock stays still, so
  // waiting for the store this way does not run down a timed offer.
  void Tick() {
    ++wall_;
    Frame();
  }
  // A power-up the profile has no entry for counts as 0, so tests can compare before and after
  // without caring whether the player ever owned one.
  int Powerup(const std::string& name) {
    auto it = profile->GetPowerups().find(name);
    return it == profile->GetPowerups().end() ? 0 : it->second.count;
  }
  bool HasBooster(const std::string& name) { return profile->GetBoosters().count(name) > 0; }
  // The downloaded offers file holding these offer elements.
  static void WriteOffers(const std::string& offers) {
    // The folder name is joined to "action" without a separator, so it has to end in one.
    const std::string appData = Kivo::KivoStringToString(Kivo::GetAppDataFolder());
    std::filesystem::create_directories(appData + "action");
    ASSERT_TRUE(testsupport::writeFile(appData + "action/offers.xml", "<offers>" + offers + "</offers>"));
  }
  // The six digits the HUD countdown's sprites show.
  static std::string Digits(const Kivo::ShowOfferTime::State& s) {
    // Each sprite's texture is compared by identity with the ten digit textures. A sprite that
    // shows none of them adds nothing, so a missing digit makes the string shorter than six and
    // the comparison fails.
    std::string digits;
    for (const auto& sprite : s.digitSprites)
      for (int d = 0; d < 10; ++d)
        if (sprite->texture.Get() == s.digits[d].Get()) digits += char('0' + d);
    return digits;
  }
  // How many pixels of the HUD countdown's drawing are not clear.
  int InkOf(Kivo::ShowOfferTime& countdown) {
    // The image starts clear, so any pixel with some alpha was drawn by the countdown. A result of
    // 0 means it drew nothing at all.
    const gltest::Image img = drawn(160, 60, [&](Kivo::Graphics* g) { countdown.Draw(g); });
    int ink = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) ink += img.at(x, y).a > 0;
    return ink;
  }

  ::StatsInterface stats_;
  // Two separate clocks: the server's decides how much of an offer is left, the wall clock how
  // long the window waits for the store's details.
  long long server_ = kNow, wall_ = kNow;
  std::unique_ptr<Kivo::KivoFont> font_;
};

TEST_F(OfferWindowTest, ACoinOfferBuysWithExactlyItsPriceAndOneCoinLessGoesToTheBank) {
  struct Case {
    int coins;
    bool bought;
  };
  // The price is 500: exactly enough, one short, and more than enough. The last round also shows
  // that buying still works after a refused attempt.
  for (const Case& c : {Case{500, true}, Case{499, false}, Case{800, true}}) {
    SCOPED_TRACE(c.coins);
    owner.pops.clear();
    profile->SetCoins(c.coins);
    // Rounds share one profile, so hammers are compared with the count before this purchase, and
    // disco is removed so that finding it later proves this round granted it.
    const int hammers = Powerup("hammer");
    profile->RemoveBooster("disco");
    Kivo::OfferWindow* window = OpenOffer(CoinOffer(500));
    // Gold is listed as a bare number, the other items as their text followed by the quantity.
    EXPECT_EQ(window->ItemLines(), (std::vector<Kivo::KivoString>{L"200", L"Hammer x2", L"Disco x1"}));
    EXPECT_EQ(window->PriceText(), L"Price 500");
    window->ButtonDepress(Kivo::OfferWindow::kBuy);
    if (c.bought) {
      // The price goes out and the offer's gold comes in: 500 - 500 + 200 leaves 200, and 800 -
      // 500 + 200 leaves 500.
      EXPECT_EQ(profile->GetCoins(), c.coins - 500 + 200);
      EXPECT_EQ(Powerup("hammer"), hammers + 2) << "a table item is a power-up";
      EXPECT_TRUE(HasBooster("disco")) << "a timed booster is a booster";
      EXPECT_EQ(Powerup("disco"), 0);
      EXPECT_TRUE(window->Animating());
      EXPECT_EQ(window->CoinsFlying(), 5u);
      // The flying coins have to finish first; only then does an empty pop list show that the
      // window stays open by itself.
      ASSERT_TRUE(FramesUntil([&] { return !window->Animating(); }));
      EXPECT_TRUE(owner.pops.empty()) << "the player closes it";
      window->ButtonDepress(Kivo::OfferWindow::kClose);
      ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
      EXPECT_EQ(owner.pops.back(), "offerwindow 0");
    } else {
      ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
      // Return code -10 is what sends the player to the bank. The window leaves without a further
      // press, and the checks below make sure the refused purchase took and granted nothing.
      EXPECT_EQ(owner.pops.back(), "offerwindow -10");
      EXPECT_EQ(profile->GetCoins(), c.coins);
      EXPECT_EQ(Powerup("hammer"), hammers);
      EXPECT_FALSE(HasBooster("disco"));
    }
  }
}

TEST_F(OfferWindowTest, ARealMoneyOfferWaitsForDetailsBuysAndReportsOnlyWithCoins) {
  // Both rounds use the same profile, so every amount is checked against the value read at the
  // start of the round.
  for (bool gold : {true, false}) {
    SCOPED_TRACE(gold ? "with coins" : "without coins");
    stats_.reports.clear();
    const int coinsBefore = profile->GetCoins();
    const int hammers = Powerup("hammer");
    const int purchases = profile->GetPurchaseCount();
    Kivo::OfferWindow* window = OpenOffer(RealOffer(storetest::Bundle(2), gold));
    EXPECT_EQ(window->PriceText(), L"Price 2,99");
    window->ButtonDepress(Kivo::OfferWindow::kBuy);
    EXPECT_TRUE(window->WaitingForDetails());
    EXPECT_EQ(profile->GetPurchaseBundle(), storetest::Bundle(2)) << "saved before the store is asked";
    EXPECT_EQ(store->mListener, window);
    // The purchase has two stages: first the wait for the product's details, then the charge
    // itself. PurchaseRunning must still hold when the first stage ends, and drops only once the
    // result is in.
    ASSERT_TRUE(FramesUntil([&] { return !window->WaitingForDetails(); }));
    EXPECT_TRUE(window->PurchaseRunning());
    EXPECT_EQ(store->mPriceUSD, "2.99");
    ASSERT_TRUE(FramesUntil([&] { return !window->PurchaseRunning(); }));
    EXPECT_EQ(profile->GetCoins(), coinsBefore + (gold ? 100 : 0));
    EXPECT_EQ(Powerup("hammer"), hammers + 3);
    EXPECT_EQ(profile->GetPurchaseCount(), purchases + 1);
    // The saved bundle is cleared once credited; left behind, it would still name a purchase to
    // restore.
    EXPECT_EQ(profile->GetPurchaseBundle(), "");
    if (gold) {
      ASSERT_EQ(stats_.reports.size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // 100 coins, then the dollar price rather than the local one.
      EXPECT_EQ(stats_.reports[0].rfind("purchase 100 2.99 ", 0), 0u) << stats_.reports[0];
      EXPECT_NE(stats_.reports[0].find(storetest::Bundle(2) + " timed_real"), std::string::npos);
    } else {
      EXPECT_TRUE(stats_.reports.empty());
    }
    owner.pops.clear();
    window->ButtonDepress(Kivo::OfferWindow::kClose);
    ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  }
}

TEST_F(OfferWindowTest, DetailsThatNeverComeGiveUpAt14SecondsAndALaterResultReachesNoWindow) {
  const std::string unknown = "offer.pack.unknown";
  Kivo::OfferWindow* window = OpenOffer(RealOffer(unknown, true));
  const int coins = profile->GetCoins();
  window->ButtonDepress(Kivo::OfferWindow::kBuy);
  ASSERT_TRUE(window->WaitingForDetails());
  // The window gives up only when more than 14 s have passed: after 14 ticks it still waits, and
  // the 15th ends it.
  for (int s = 0; s < 14; ++s) Tick();
  EXPECT_TRUE(window->WaitingForDetails()) << "14 s: still waiting";
  Tick();
  EXPECT_FALSE(window->WaitingForDetails());
  EXPECT_FALSE(window->PurchaseRunning());
  EXPECT_EQ(store->mListener, nullptr);
  EXPECT_EQ(profile->GetPurchaseBundle(), "") << "no request went out: nothing left to restore";
  // The button is checked one frame after the give-up, which gives the window a chance to enable
  // it again.
  Frame();
  EXPECT_FALSE(window->BuyButton()->IsDisabled());

  // Pressed again and closed while waiting: the window goes, and with it its
  // claim on the store.
  window->ButtonDepress(Kivo::OfferWindow::kBuy);
  ASSERT_TRUE(window->WaitingForDetails());
  EXPECT_EQ(store->mListener, window);
  owner.pops.clear();
  window->Hide();
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  Frame();
  EXPECT_EQ(store->mListener, nullptr);
  EXPECT_EQ(profile->GetPurchaseBundle(), "");
  // The platform reports a finished charge later: nothing is credited and no
  // window is called.
  auto* flow = static_cast<Kivo::StoreKitFlow*>(store);
  // At this point the saved bundle is empty and the store has no listener, so a finished charge
  // finds neither a purchase to credit nor a window to tell.
  flow->Handler()->onRequestFinished("IAP_FINISH", unknown);
  Frame();
  EXPECT_EQ(profile->GetCoins(), coins);
}

TEST_F(OfferWindowTest, TheWindowCountsDownAndFliesOutAtTheEnd) {
  Offer timed = RealOffer(storetest::Bundle(2), true);
  timed.start = unsigned(kNow - 100);
  // 100 s have already passed at kNow, which leaves 26 hours: one day and 02:00:00.
  timed.duration = 100 + 26 * 3600;
  Kivo::OfferWindow* window = OpenOffer(timed);
  EXPECT_EQ(window->TimeText(), L"Ends in 1 days 02:00:00");
  struct Case {
    unsigned left;
    const wchar_t* text;
  };
  // UpdateTime is called directly here, so the clock plays no part. Days appear only from one full
  // day on, and at 100 days they drop out of the text again: 100 * 86400 + 1 shows just the
  // remaining 00:00:01.
  const Case cases[] = {{26 * 3600, L"Ends in 1 days 02:00:00"},
                        {5 * 3600, L"Ends in 05:00:00"},
                        {3599, L"Ends in 00:59:59"},
                        {0, L"Ends in 00:00:00"},
                        {12 * 86400 + 61, L"Ends in 12 days 00:01:01"},
                        {100 * 86400 + 1, L"Ends in 00:00:01"}};
  for (const Case& c : cases) {
    window->UpdateTime(c.left);
    EXPECT_EQ(window->TimeText(), c.text) << c.left;
  }
  owner.pops.clear();
  // One second before the end the window must still stand; at End() itself it leaves on its own,
  // with return code 0.
  server_ = timed.End() - 1;
  Frame();
  EXPECT_EQ(window->TimeText(), L"Ends in 00:00:01");
  EXPECT_NE(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  server_ = timed.End();
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  EXPECT_EQ(owner.pops.back(), "offerwindow 0");
}

TEST_F(OfferWindowTest, TheBackKeyClosesUnlessItFliesOut) {
  Kivo::OfferWindow* window = OpenOffer(CoinOffer(10));
  owner.pops.clear();
  window->KeyUp(98);
  EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  // The code is set while the window is already flying out. The second back key and the bank
  // request must then both be ignored: had the request been accepted, the pop would carry -10
  // instead of 7.
  window->SetReturnCode(7);
  window->KeyUp(98);
  window->OpenBankPanel();
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  EXPECT_EQ(owner.pops.back(), "offerwindow 7");
}

TEST_F(OfferWindowTest, TheCoinPanelsAddButtonGoesToTheBankOnlyWhileNoPurchaseRuns) {
  // The store does not sell this pack, so the purchase stays in its waiting stage until the window
  // gives up, which leaves time to press the other buttons.
  Kivo::OfferWindow* window = OpenOffer(RealOffer("offer.pack.unknown", true));
  window->ButtonDepress(Kivo::OfferWindow::kBuy);
  ASSERT_TRUE(window->PurchaseRunning());
  owner.pops.clear();
  window->OpenBankPanel();
  // A frame has to pass before the state is read, or a fly-out that starts late would go
  // unnoticed.
  Tick();
  EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
  // The close button waits too while the store is busy.
  window->ButtonDepress(Kivo::OfferWindow::kClose);
  Tick();
  EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
  // Each poll adds a wall-clock second, so the 14 s limit is passed within a few polls. After that
  // the same bank request goes through.
  ASSERT_TRUE(FramesUntil([&] {
    ++wall_;
    return !window->PurchaseRunning();
  }, 30));
  window->OpenBankPanel();
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  EXPECT_EQ(owner.pops.back(), "offerwindow -10");
}

TEST_F(OfferWindowTest, TheSampleLayoutAndTheSampleCustomWindowBuild) {
  ASSERT_EQ(testsupport::runContentScript("make_offer_art.py", dir_.path()), 0);
  ShippedTextsAndLayouts();
  Kivo::OfferWindow* window = OpenOffer(CoinOffer(150));
  const std::shared_ptr<TSprite> root = window->Root();
  ASSERT_EQ(root->GetChildCount(), 1u);
  const std::shared_ptr<TSprite> plate = root->GetAllChildren().front();
  // The size comes from the generated art, not from the 120 by 90 plate of the fixture, so it
  // shows that the sample layout was loaded.
  EXPECT_EQ(plate->GetTextureWidth(), 760);
  EXPECT_EQ(plate->GetTextureHeight(), 560);
  // Centred on the screen.
  EXPECT_FLOAT_EQ(plate->spec.transform.m20, (kW - 760) / 2);
  EXPECT_FLOAT_EQ(plate->spec.transform.m21, (kH - 560) / 2);
  EXPECT_EQ(window->ItemLines()[1], L"Hammer x2");
  // The sample texts have replaced the fixture's own, so the prefix is now "Only " instead of
  // "Price ".
  EXPECT_EQ(window->PriceText(), L"Only 150");
  owner.pops.clear();
  window->ButtonDepress(Kivo::OfferWindow::kClose);
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));

  // The sample custom window with its picture downloaded, at the tablet's
  // resolution.
  const std::string backend = testsupport::sourceDir() + "/content/backend";
  const std::string appData = Kivo::KivoStringToString(Kivo::GetAppDataFolder());
  // With -c, Python's argv[1] is the first argument after the script: here the backend folder,
  // from which sample_offers is imported, and argv[2] the app data folder, where the window file
  // and its picture are written as if downloaded.
  const std::string script =
      "import sys; sys.path.insert(0, sys.argv[1]); import sample_offers as s, os\n"
      "os.makedirs(sys.argv[2] + 'offers/images', exist_ok=True)\n"
      "open(sys.argv[2] + 'offers/summer_pack.xml', 'w').write(s.window_file())\n"
      "open(sys.argv[2] + 'offers/images/summer_pack_art.png', 'wb').write(s.picture())\n";
  ASSERT_EQ(testsupport::run(testsupport::python() + " -c " + testsupport::shellQuote(script) + " " +
                             testsupport::shellQuote(backend) + " " + testsupport::shellQuote(appData)),
            0);
  Offer custom = CoinOffer(300);
  // The name has to match the file written above, offers/summer_pack.xml, without its extension.
  custom.window = "summer_pack";
  custom.type = Offer::kTimed;
  custom.start = unsigned(kNow - 10);
  custom.duration = 7200;
  Kivo::OfferWindow* built = OpenOffer(custom);
  EXPECT_FALSE(built->IsStandard());
  ASSERT_NE(built->BuyButton(), nullptr);
  ASSERT_NE(built->CloseButton(), nullptr);
  EXPECT_EQ(built->BuyButton()->GetID(), Kivo::OfferWindow::kBuy);
  EXPECT_EQ(built->CloseButton()->GetID(), Kivo::OfferWindow::kClose);
  EXPECT_EQ(built->TimeText(), L"01:59:50") << "a custom timer has no prefix";
  bool art = false;
  // The picture is recognised by its width among the root's direct children.
  for (const auto& child : built->Root()->GetAllChildren())
    art = art || child->GetTextureWidth() == 760;
  EXPECT_TRUE(art) << "the downloaded picture is drawn";
  owner.pops.clear();
  built->ButtonDepress(Kivo::OfferWindow::kClose);
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
}

TEST_F(OfferWindowTest, TheHudCountdownShowsDigitsOrDays) {
  Kivo::ShowOfferTime countdown(Kivo::TRect<int>(0, 100, 120, 24));
  EXPECT_FALSE(countdown.IsEnabled()) << "no offer runs";
  Kivo::ShowOfferTime::State& s = *countdown.mState;
  struct Case {
    unsigned long seconds;
    bool days;
    const char* digits;
    const wchar_t* daysText;
  };
  // The cases share one countdown and their order matters. 90061 s is a day plus 01:01:01, yet the
  // digits keep 235959 from the case before, since days mode leaves them alone. The switch lies at
  // 86400 s.
  const Case cases[] = {
      {3599, false, "005959", L""},
      {0, false, "000000", L""},
      {86399, false, "235959", L""},
      {90061, true, "235959", L"1 days"},  // the digits stay while the days show
      {86400 * 3, true, "235959", L"3 days"},
      {86400 * 13 + 5, true, "235959", L"13 days"},  // one space, none after
      {86399, false, "235959", L""},  // back under a day: the digits again
      {36000, false, "100000", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    countdown.UpdateTime(c.seconds);
    EXPECT_EQ(s.daysMode, c.days);
    EXPECT_EQ(Digits(s), c.digits);
    if (c.days) {
      EXPECT_EQ(s.daysText->text, c.daysText);
    }
  }
  // Without a running offer the frame disables it and nothing is drawn.
  countdown.SetEnabled(true);
  countdown.Update(0.1f);
  EXPECT_FALSE(countdown.IsEnabled());
  EXPECT_EQ(InkOf(countdown), 0);
}

TEST_F(OfferWindowTest, TheHudCountdownFollowsTheRunningOfferAndGoesWithIt) {
  // A timed coin offer with a day and an hour left: ready at once.
  const long long start = kNow - 100, end = kNow + 86400 + 3600;
  // The duration comes to 90100 s, 100 of them already over. Being paid in coins, the offer needs
  // no answer from the store, so a single Update after the event makes it ready.
  WriteOffers("<o active=\"true\" type=\"timed\" id=\"hud\" price=\"10\"><time start=\"" +
              std::to_string(start) + "\" duration=\"" + std::to_string(end - start) +
              "\"/><trigger event=\"CheckOffer\"/></o>");
  economy::OfferSystem* offers = economy::OfferSystem::GetInstance();
  ::OfferSystem::Event(OSE_CHECK_OFFER);
  offers->Update();
  ASSERT_TRUE(offers->HaveLimitedTimeOffer());

  Kivo::ShowOfferTime countdown(Kivo::TRect<int>(0, 30, 120, 24));
  EXPECT_TRUE(countdown.IsEnabled()) << "an offer runs as the HUD is built";
  Kivo::ShowOfferTime::State& s = *countdown.mState;
  struct Case {
    long long now;
    bool days;
    const char* digits;
  };
  // The last one lies past the end, before the map's frame has dropped the
  // offer: 0, never a count wrapped round to thousands of days.
  const Case cases[] = {{kNow, true, ""},
                        {end - 86399, false, "235959"},
                        {end - 3599, false, "005959"},
                        {end, false, "000000"},
                        {end + 5, false, "000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    server_ = c.now;
    countdown.Update(0.1f);
    EXPECT_TRUE(countdown.IsEnabled());
    EXPECT_EQ(s.daysMode, c.days);
    if (c.days) {
      // The pointer is asserted before it is followed, so a missing text ends the test instead of
      // crashing it.
      ASSERT_TRUE(s.daysText);
      EXPECT_EQ(s.daysText->text, L"1 days");
    } else {
      EXPECT_EQ(Digits(s), c.digits);
    }
    EXPECT_GT(InkOf(countdown), 0);
  }
  // The map's next frame ends the offer, and the countdown goes with it.
  offers->Update();
  EXPECT_FALSE(offers->HaveLimitedTimeOffer());
  countdown.Update(0.1f);
  EXPECT_FALSE(countdown.IsEnabled());
  EXPECT_EQ(InkOf(countdown), 0);
}

TEST_F(OfferWindowTest, ATimedOfferWaitsForTheStoresDetailsAndComesBackAfterARestart) {
  // The desktop store shows the even packs in euros (a sign beyond ASCII).
  WriteOffers("<o active=\"true\" type=\"timed\" currency=\"real\" iap_id=\"coins.pack.2\" "
              "id=\"timed_real\"><time start=\"" + std::to_string(kNow - 100) +
              "\" duration=\"3600\"/><item type=\"gold\" quantity=\"100\"/>"
              "<trigger event=\"CheckOffer\"/></o>");
  economy::OfferSystem* offers = economy::OfferSystem::GetInstance();
  ::OfferSystem::Event(OSE_CHECK_OFFER);
  offers->Update();
  EXPECT_FALSE(offers->HaveLimitedTimeOffer()) << "the store has not answered yet";
  // The profile already names the offer while the store is still silent, and that entry is what
  // brings it back after the restart below.
  EXPECT_EQ(profile->GetCurrentOffer(), "timed_real");
  ASSERT_TRUE(FramesUntil([&] {
    offers->Update();
    return offers->HaveLimitedTimeOffer();
  }));
  EXPECT_EQ(offers->GetLimitedTimeOffer()->localPrice, L"2,99 \u20ac");
  EXPECT_EQ(offers->GetLimitedTimeOffer()->usdPrice, "2.99");

  // The next launch finds it in the profile and shows the store's price.
  economy::OfferSystem::Shutdown();
  offers = economy::OfferSystem::GetInstance();
  ASSERT_NE(offers->CurrentTimedOffer(), nullptr);
  ASSERT_TRUE(FramesUntil([&] {
    offers->Update();
    return offers->HaveLimitedTimeOffer();
  }));
  Kivo::OfferWindow* window = OpenOffer(*offers->GetLimitedTimeOffer());
  EXPECT_EQ(window->PriceText(), L"Price 2,99 \u20ac");
  owner.pops.clear();
  window->ButtonDepress(Kivo::OfferWindow::kClose);
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));

  // The loader alone: dollars for an odd pack; a product the store does not
  // sell never makes its offer ready.
  struct Case {
    const char* iap;
    bool ready;
    const wchar_t* local;
  };
  for (const Case& c : {Case{"coins.pack.1", true, L"$0.99"}, Case{"offer.pack.unknown", false, L""}}) {
    SCOPED_TRACE(c.iap);
    auto offer = std::make_shared<Offer>(RealOffer(c.iap, true));
    // RealOffer fills in a local price of its own; it has to go, or the unknown pack would appear
    // to have received one.
    offer->localPrice.clear();
    OfferLoader loader;
    loader.LoadOffer(offer);
    EXPECT_FALSE(loader.isLoaded());
    // A fixed number of frames, because the unknown pack never becomes ready and waiting for it
    // would have no end.
    for (int i = 0; i < 30; ++i) {
      Frame();
      loader.Update();
    }
    EXPECT_EQ(loader.isLoaded(), c.ready);
    EXPECT_EQ(offer->localPrice, c.local);
  }
}

TEST_F(OfferWindowTest, OpeningPressesAndPurchasesAreReportedAndOnlyTheFirstFivePurchasesAreCounted) {
  const std::string swrve = "SwrveSendEventPayload Chapters 1-5.Bank.";
  const std::string upsight = "UpsightSendEventPayload ";
  // What one report of the window sends, for a player of that kind.
  auto sent = [&](const std::string& name, const std::string& payers, const std::string& type,
                  const std::string& id) {
    const std::string place = "|Chapters 1-5|Bank|Buy_Offer_" + id + "|";
    std::vector<std::string> lines;
    std::string pairs;
    // A real-money purchase adds two payload lines in front and two more pairs inside the Swrve
    // line; the other reports consist of the four lines below alone.
    if (name == "Buy_offer") {
      lines = {upsight + payers + place + "|1 {}", upsight + "level" + place + "|1 {}"};
      pairs = payers + "=#0001,level=#0001,";
    }
    const std::vector<std::string> always = {
        upsight + payers + place + "|1 {}",
        swrve + "Buy_Offer_" + id + " {" + pairs + "status=" + name + ",type=" + type + "," + payers + "=#0001}",
        upsight + name + place + "| {}", upsight + type + "_" + place + "| {}"};
    lines.insert(lines.end(), always.begin(), always.end());
    return lines;
  };
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::string non = "levels_non_payers", paying = "levels_payers";
  const std::string coins = "coins_once", timed = "timed_real";
  // The order of the reports is part of the expectation: a coin purchase is reported before the
  // click that caused it, a real-money one after the click, once the store is done. Only the first
  // purchase here carries the extra "1st" lines; the sixth is past the five that are counted.
  const struct Case {
    const char* what;
    bool real;
    int earlierPurchases;
    std::vector<std::string> lines;
  } cases[] = {
      {"a coin offer", false, 0,
       join({sent("Open_window", non, "OTO", coins), sent("Buy_gold_offer", non, "OTO", coins),
             sent("Click_button", non, "OTO", coins)})},
      {"the first purchase", true, 0,
       join({sent("Open_window", non, "LTO", timed), sent("Click_button", non, "LTO", timed),
             sent("Buy_offer", non, "LTO", timed),
             {swrve + "1st Buy Offer {1st Buy Offer=#0001}",
              upsight + "1st_Buy_offer|Chapters 1-5|Bank|1st_Buy_offer|0|1 {}"}})},
      {"the sixth purchase", true, 5,
       join({sent("Open_window", paying, "LTO", timed), sent("Click_button", paying, "LTO", timed),
             sent("Buy_offer", paying, "LTO", timed)})},
  };
  const std::string logFile = dir_.file("device/desktop_services.log");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Purchases add up over the cases. The second leaves the count at 1, so the third adds four to
    // reach 5, and its own purchase becomes the sixth.
    for (int i = profile->GetPurchaseCount(); i < c.earlierPurchases; ++i) profile->AddPurchase();
    profile->SetCoins(1000);
    // The log's length is taken before the window opens, so that the Open_window report falls
    // inside the part compared and the previous cases stay out of it.
    const size_t from = testsupport::readFile(logFile).size();
    Kivo::OfferWindow* window = OpenOffer(c.real ? RealOffer(storetest::Bundle(2), true) : CoinOffer(500));
    window->ButtonDepress(Kivo::OfferWindow::kBuy);
    ASSERT_TRUE(FramesUntil([&] { return !window->PurchaseRunning(); }));
    EXPECT_EQ(BankReports(testsupport::readFile(logFile), from), c.lines);
    owner.pops.clear();
    window->ButtonDepress(Kivo::OfferWindow::kClose);
    ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  }
}

}  // namespace
}  // namespace banktest
