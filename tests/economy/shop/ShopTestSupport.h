// The booster shop and the sale window on the shell's popup rig (the real
// centre stage of a headless GL surface) with the content script's shop art,
// a boosters table and layout of the test's own, the start profile as the
// game's profile in a fresh app-data folder, the server clock pinned, and
// the analytics and sounds recorded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/MapEconomyWindows.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/sales/Stocks.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/shop/ShopWindow.h"
#include "game/economy/shop/StoreViewer.h"
#include "game/economy/triggers/TriggerSystem.h"
#include "game/foundation/data/DataManager.h"
#include "game/profile/PlayerProfile.h"
#include "host/Clock.h"
#include "host/FileUtils.h"
#include "tests/economy/EconomyWindowTest.h"
#include "tests/support/AppDataFolder.h"

namespace shoptest {

// Five offers of both kinds: two timed boosters, the box, another item and a
// counted booster, listed out of uid order.
inline const char* kFiveBoosters = R"(<root><boosters>
  <item uid="4" type="box" image_path="images/boosters/box" name_string_id="N_BOX" ev_name="box" info_string_id="I_BOX" price="40"/>
  <boost uid="1" type="gems" image_path="images/boosters/gems" name_string_id="N_GEMS" ev_name="gems" info_string_id="I_GEMS" time="3600" price="20"/>
  <boost uid="2" type="disco" image_path="images/boosters/disco" name_string_id="N_DISCO" ev_name="disco" info_string_id="I_DISCO" time="3600" price="25"/>
  <item uid="3" type="hammer" image_path="images/boosters/hammer" name_string_id="N_HAMMER" ev_name="hammer" info_string_id="I_HAMMER" price="15"/>
  <boost uid="5" type="add_moves" image_path="images/boosters/add_moves" name_string_id="N_MOVES" ev_name="add_moves" info_string_id="I_MOVES" time="1800" price="30"/>
</boosters></root>)";

class ShopTest : public economytest::EconomyWindowTest {
 protected:
  static constexpr long long kStart = 1800000000;
  // The shop's plate is 600 x 440 on the 800 x 600 screen: its corner.
  static constexpr int kLeft = 100, kTop = 80;
  // The viewer's corner on the screen.
  static constexpr int kViewerX = kLeft + 30, kViewerY = kTop + 90;
  static constexpr int kSpacing = 270;

  void SetUp() override {
    economytest::EconomyWindowTest::SetUp();
    // A phone: two offer widths a page.
    Kivo::TInstances::GetTInst().mIsPhone = true;
    ASSERT_EQ(testsupport::runContentScript("make_shop_art.py", dir_.path()), 0);
    ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", dir_.path()), 0);
    // The 600 x 440 window plate and the sale window's button.
    ASSERT_EQ(testsupport::runContentScript("make_end_window_art.py", dir_.path()), 0);
    picture("art/close", 40, 40, 0xFFFF0000u);
    picture("art/side", 8, 40, 0xFF804020u);
    picture("images/commons/buttons/btn_get", 100, 40, 0xFF20A040u);
    picture("images/commons/icons/coin", 30, 30, 0xFFFFD000u);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root><group name="common">
      <res name="window.standart" image="images/commons/windows/window_standart"/>
      <res name="btn.close" image="art/close"/>
      <res name="window.border_1" image="art/side"/>
      <res name="window.border_2" image="art/side"/>
    </group></root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    std::string perOffer;
    for (int i = 0; i < 8; ++i) {
      const std::string n = std::to_string(i);
      perOffer += "<buy_button" + n + R"( x="20" y="100" click_x="0" click_y="0" click_w="100" click_h="40"/>)" +
                  "<info_button" + n + R"( x="210" y="8" click_w="40" click_h="40"/>)" + "<booster_anim" + n +
                  R"( x="70" y="60"/>)";
    }
    layout(R"(<TStore><title x="90" y="10" w="420" h="60"/><sale x="-40" y="-30"/>
      <closeBtn x="548" y="-12" click_x="0" click_y="0" click_w="40" click_h="40"/>
      <store_viewer_rect x="30" y="90" w="540" h="340"/><timer y="-30" y2="-60"/>
      <start_pos x="0" y="0"/><iconD x="270" y="170"/><frame_image_pos x="0" y="0"/>
      <field x="6" y="4" w="258" h="162"/><label x="200" y="24"/>
      <clickZoneBooster x="20" y="10" w="120" h="80"/><info_button_click x="0" y="0" w="40" h="40"/>
      <timer_rect x="6" y1="60" y2="60" w="258" h="36"/>
      <booster_timer x="20" y="100" w="230" h="40"/>)" +
           perOffer + R"(</TStore>
      <TGoldPanel><sceneGoldPanel x="10" y="10"/></TGoldPanel>
      <ShowAction><pos y="50"/><ribbon x="150" y="-30"/><exitBtn x="636" y="-8"/>
      <showBtn y0="410" y1="420" txt_y="14"/><WindowTitle x="150" y="-20" w="400" h="60"/>
      <timer y_0="350" y2_0="310" y_1="340" y2_1="300"/><TextRect x="60" y="90" w="380" h="180"/>
      <offerArt x="460" y="100"/><rays y="200"/><dragon1 x="40" y="120"/><percent1 x="500" y="90"/>
      <curtains y="60"/></ShowAction>)");
    texts(R"(<String id="IDS_SHOP_TITLE">Shop</String><String id="IDS_SHOW_ACTION_DAY">d </String>
      <String id="I_GEMS">Gems fall</String><String id="IDS_BOOSTERS_TIME">for </String>
      <String id="IDS_BOOSTERS_TIME_2"> min</String><String id="I_BOX">One of each</String>)");
    Boosters(kFiveBoosters);

    host::FileUtils::getInstance()->setAssetRoot(dir_.path() + "/");
    const std::string data = testsupport::useAppDataFolder(dir_.file("data"));
    Kivo::gAppDataFolder = Kivo::StringToKivoString(data);
    appData_ = data;
    SetNow(kStart);
    economy::Clocks c;
    c.serverSeconds = [this] { return now_; };
    c.wallSeconds = [this] { return now_; };
    c.appMilliseconds = [] { return 0u; };
    economy::SetClocks(c);
    profile = GamePlay::PlayerProfile::GetProfile();
    profile->LoadProfile(Json::Value());
    TriggerSystem::SetInstance(&triggers);
    // The economy's own sales, fresh for each test.
    ASSERT_EQ(Kivo::Stocks::GetInstance(), economy::Stocks::getInstance());

    economy::TriggerReports reports;
    reports.swrvePayload = [this](const std::string& name, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values) {
      swrve.push_back(name);
      std::string full = name;
      for (size_t i = 0; i < keys.size() && i < values.size(); ++i) full += " " + keys[i] + "=" + values[i];
      swrveFull.push_back(full);
    };
    reports.upsightPayload = [this](const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& d, const std::string& e, const std::string& f) {
      upsight.push_back(a + "|" + b + "|" + c);
      upsightFull.push_back(a + "|" + b + "|" + c + "|" + d + "|" + e + "|" + f);
    };
    economy::SetTriggerReports(reports);
    Kivo::StoreViewer::Services& out = Kivo::StoreViewer::GetServices();
    out.purchaseItem = [this](const std::string& item, const std::string& currency, int cost, int) {
      purchases.push_back(item + " " + currency + " " + std::to_string(cost));
    };
    out.playSound = [this](const std::string& name) { sounds.push_back(name); };
  }

  void TearDown() override {
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    Kivo::StoreViewer::GetServices() = Kivo::StoreViewer::DefaultServices();
    economy::SetTriggerReports(economy::TriggerReports());
    TriggerSystem::SetInstance(nullptr);
    economy::Stocks::Shutdown();
    GamePlay::PlayerProfile::Shutdown();
    Kivo::DataManager::Shutdown();
    economy::ResetClocks();
    host::Clock::setWallTime(0);
    Kivo::SetAppDataFolderSource(nullptr);
    economytest::EconomyWindowTest::TearDown();
  }

  void Boosters(const std::string& table) {
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/boosters.xml"), table));
    Kivo::DataManager::getInstance()->unloadBoosters();
  }
  void SetNow(long long now) {
    now_ = now;
    host::Clock::setWallTime(now);
  }
  // A store sale running until `end`: gems at 12 (most popular), box at 30
  // (best value); the other offers keep their prices.
  void StoreSale(long long end) {
    std::filesystem::create_directories(appData_ + "action");
    ASSERT_TRUE(testsupport::writeFile(appData_ + "action/store_local_action.xml",
                                       R"({"type": "sale", "time": 172800, "items": [
        {"boost_type": "gems", "price": 12, "old_price": 20, "percent": 40, "popular": true, "best": false},
        {"boost_type": "box", "price": 30, "old_price": 40, "percent": 25, "popular": false, "best": true}]})"));
    profile->SetActionActive(true, "store");
    profile->SetActionEndTime(long(end), "store");
  }

  // A shop queued and flown in (the fly-in lasts 21 frames of 1/60 s).
  Kivo::TStore* OpenShop(int buyUid = -1) {
    auto* shop = new Kivo::TStore(buyUid, false);
    owner.Push_to_queue(L"tstore", shop, &owner);
    Steps(25, &owner);
    return shop;
  }
  static Kivo::StoreViewer* Viewer(Kivo::TStore* shop) { return Kivo::ShopParts::Of(shop)->viewer; }
  static const Kivo::StoreViewer::ItemData& Offer(Kivo::TStore* shop, int uid) {
    for (const auto& d : Viewer(shop)->Items())
      if (d.uid == uid) return d;
    static Kivo::StoreViewer::ItemData none;
    return none;
  }
  // The buy animation and the fade-in after it run their course.
  void AnimationsEnd() { Steps(4 * 60 + 10, &owner); }

  popuptest::Owner owner;
  TriggerSystem triggers;
  GamePlay::PlayerProfile* profile = nullptr;
  std::string appData_;
  long long now_ = kStart;
  std::vector<std::string> swrve, upsight, purchases, sounds;
  // The reports with all their values: "name key=value ..." and the six
  // strings joined by "|".
  std::vector<std::string> swrveFull, upsightFull;
};

}  // namespace shoptest
