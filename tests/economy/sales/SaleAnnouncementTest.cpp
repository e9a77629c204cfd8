// The real sales beside the map scene the frame makes as the game does: a
// bank sale file that fits the player switches the sale on and queues the
// map's announcement, at the scene's set-up or when the file arrives later;
// one whose segment refuses queues none, and no later bank sale of the run
// is announced.
#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <string>

#include "game/economy/sales/Stocks.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "tests/map/scene/MapSceneTestSupport.h"
#include "tests/support/AppDataFolder.h"

namespace {

constexpr long long kNow = 1800000000;

class SaleAnnouncementTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    appData_ = testsupport::useAppDataFolder(dir_.file("data"));
    ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", dir_.path()), 0);
    player()->LoadProfile(Json::Value());
    // The scene and the sales read the one saved profile.
    GamePlay::TProfile::SetProfile(player());
    economy::Clocks c;
    c.serverSeconds = [] { return kNow; };
    c.country = [](std::string*) { return false; };
    economy::SetClocks(c);
    std::filesystem::create_directories(appData_ + "action");
    economy::Stocks::getInstance();
  }
  void TearDown() override {
    DropScene();
    economy::Stocks::Shutdown();
    economy::ResetClocks();
    GamePlay::TProfile::SetProfile(&profile_);
    GamePlay::PlayerProfile::Shutdown();
    MapSceneTest::TearDown();
    Kivo::SetAppDataFolderSource(nullptr);
  }

  static GamePlay::PlayerProfile* player() { return GamePlay::PlayerProfile::GetProfile(); }
  static economy::Stocks* stocks() { return economy::Stocks::getInstance(); }

  // A local bank sale of ten minutes, asked for by the bank rotation.
  void WriteBankSale(const std::string& segment) {
    player()->SetActionEndTime(static_cast<long>(kNow + 600), "bank");
    player()->SetLastAction("local_1", "bank");
    ASSERT_TRUE(testsupport::writeFile(appData_ + economy::Stocks::kBankFile, BankSale(segment)));
  }
  static std::string BankSale(const std::string& segment) {
    return "{\"type\": \"sale\", \"time\": " + std::to_string(kNow + 600) +
           ", \"segment\": " + segment + "}";
  }
  // The frame makes its scene and shows it, as on the way to the map.
  Kivo::Scene& MakeScene() {
    Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
    frame->PreloadMap(false);
    frame->ChangeState(Kivo::SceneRoradu::SCENE_PLAY);
    EXPECT_NE(frame->GetScene(), nullptr);
    return *frame->GetScene();
  }
  void DropScene() {
    Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
    Kivo::Scene* s = frame->GetScene();
    if (!s) return;
    ClearCentreStage();
    // The windows still waiting in its queue are the test's to free.
    for (auto& w : s->mQueue) delete w.widget;
    s->mQueue.clear();
    frame->DropSceneReference();
    delete s;
  }
  static int Announcements(const Kivo::Scene& s) {
    int n = 0;
    for (const auto& e : s.GetEvents().Records()) n += e->type == EVENT_BANK_SALE;
    return n;
  }

  std::string appData_;
};

TEST_F(SaleAnnouncementTest, AFittingBankSaleIsAnnouncedByTheMapItsSegmentRefusingNoneOfTheRun) {
  const struct Case {
    const char* what;
    const char* segment;
    bool active;
  } cases[] = {
      {"a sale for everybody", "{}", true},
      {"a sale the player's level fits", R"({"min_level": 1, "max_level": 40})", true},
      {"a sale for players from level 90", R"({"min_level": 90})", false},
      {"a sale for another country", R"({"country": "DE"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DropScene();
    economy::Stocks::Shutdown();  // a new run
    player()->SetActionActive(false, "bank");
    WriteBankSale(c.segment);
    Kivo::Scene& s = MakeScene();
    EXPECT_EQ(player()->GetActionActive("bank"), c.active);
    EXPECT_EQ(stocks()->showBankActionWindow, c.active);
    EXPECT_EQ(Announcements(s), c.active ? 1 : 0);
  }

  // Refused at the set-up: a fitting bank sale arriving later in the same
  // run runs, unannounced.
  DropScene();
  player()->SetActionActive(false, "bank");
  Kivo::Scene& s = MakeScene();
  s.RemoveAllEvents();
  Json::Value sale;
  ASSERT_TRUE(Json::Reader().parse(BankSale("{}"), sale));
  Kivo::Stocks::checkBankStocksCondition(sale, "bank_local");
  EXPECT_TRUE(player()->GetActionActive("bank"));
  EXPECT_FALSE(stocks()->showBankActionWindow);
  EXPECT_EQ(Announcements(s), 0);
}

TEST_F(SaleAnnouncementTest, ABankSaleArrivingOnTheMapIsAnnouncedOnceItRuns) {
  Kivo::Scene& s = MakeScene();
  s.RemoveAllEvents();
  player()->SetLastAction("local_2", "bank");
  Json::Value sale;
  ASSERT_TRUE(Json::Reader().parse(BankSale("{}"), sale));
  Kivo::Stocks::checkBankStocksCondition(sale, "bank_local");
  EXPECT_TRUE(player()->GetActionActive("bank"));
  EXPECT_EQ(Announcements(s), 1);
  // A running bank sale is not switched on, nor announced, again.
  Kivo::Stocks::checkBankStocksCondition(sale, "bank_local");
  EXPECT_EQ(Announcements(s), 1);
  // The power-up sale has no announcement.
  player()->SetActionStartTime(static_cast<long>(kNow - 10), "bank_pu");
  player()->SetActionEndTime(static_cast<long>(kNow + 10), "bank_pu");
  Kivo::Stocks::checkBankStocksCondition(Json::Value(Json::objectValue), "bank_global_pu");
  EXPECT_TRUE(player()->GetActionActive("bank_pu"));
  EXPECT_EQ(Announcements(s), 1);

  // The queued announcement shows the bank's sale window on the map.
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  for (int i = 0; i < 20 && !stage->IsActorExist(L"show_action"); ++i) s.UpdateF(0.125f);
  ASSERT_TRUE(stage->IsActorExist(L"show_action"));
  Kivo::ShowAction* shown = nullptr;
  for (const auto& actor : stage->GetActors())
    if (auto* w = dynamic_cast<Kivo::ShowAction*>(actor.GetActorWidget())) shown = w;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mKind, Kivo::saBank);
}

}  // namespace
