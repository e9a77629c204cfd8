// The new-carriage window's OK and share box against a recording Facebook:
// shared when logged in and ticked, a login first when not, closed without
// either when unticked; a login that brings another profile shares and
// writes the window's carriage level back; a login that never answers frees
// the button after 5 s; level 0 sends no analytics; the background is
// composed once and then read from the cache; a long unlock text shrinks
// to the layout's width; the friends get the new carriage as news.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/map/castles/MapCheats.h"
#include "game/map/windows/TCarriageInfo.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/dev/CheatServices.h"
#include "game/social/contract/Notifications.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace {

using Kivo::TCarriageInfo;

std::vector<std::string> gEvents;
int gLogins = 0;

void RecordSwrve(const std::string& name, const std::vector<std::string>&, const std::vector<std::string>&) {
  gEvents.push_back("swrve " + name);
}

void RecordUpsight(const std::string& name, const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&, const std::vector<std::string>&,
                   const std::vector<std::string>&) {
  gEvents.push_back("upsight " + name);
}

void RecordLogin() { ++gLogins; }

// The mailbox's own news as the window hands them over.
struct NewsRecorder : Notifications {
  struct News {
    std::string kind;
    long time;
    int value, value2;
  };
  std::vector<News> sent;
  void SendMyNews(const std::string& kind, long time, int value, int value2) override {
    sent.push_back({kind, time, value, value2});
  }
};

class CarriageInfoTest : public carriagetest::CarriageTest {
 protected:
  void SetUp() override {
    carriagetest::CarriageTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_window_art.py", dir_.path()), 0);
    ASSERT_TRUE(app_->LoadProperties());
    WinUpTo(4);
    gEvents.clear();
    gLogins = 0;
    carriagetest::Shares().clear();
    TCarriageInfo::sSwrveEvent = RecordSwrve;
    TCarriageInfo::sUpsightEvent = RecordUpsight;
    TCarriageInfo::sStartLogin = RecordLogin;
  }
  std::unique_ptr<TCarriageInfo> Open(int carriageLevel, bool loggedIn) {
    player_->SetCarriageLevel(carriageLevel, false);
    player_->SetLoginStatus(loggedIn);
    return std::make_unique<TCarriageInfo>();
  }
  static void Untick(TCarriageInfo& w) {
    const Kivo::TRect<int> a = w.GetShareArea();
    w.MouseDown(a.x + 1, a.y + 1, 1);
    w.MouseUp(a.x + 1, a.y + 1, 1);
  }
};

TEST_F(CarriageInfoTest, OkSharesWhenLoggedInAndTickedLogsInFirstWhenNotAndOnlyClosesWhenUnticked) {
  struct Case {
    const char* what;
    bool loggedIn, ticked;
    int shares, logins;
    bool closes;
  } cases[] = {
      {"logged in, ticked: shares and closes", true, true, 1, 0, true},
      {"logged in, unticked: closes", true, false, 0, 0, true},
      {"logged out, ticked: a login, the window stays", false, true, 0, 1, false},
      {"logged out, unticked: never logs in, closes", false, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    carriagetest::Shares().clear();
    gLogins = 0;
    auto w = Open(2, c.loggedIn);
    if (!c.ticked) Untick(*w);
    EXPECT_EQ(w->IsShareTicked(), c.ticked);
    w->ButtonDepress(0);
    EXPECT_EQ(static_cast<int>(carriagetest::Shares().size()), c.shares);
    EXPECT_EQ(gLogins, c.logins);
    EXPECT_EQ(w->GetFlyState() == Kivo::FlyingWindow::kFlyingOut, c.closes);
    EXPECT_EQ(w->IsBusy(), c.logins > 0);
    if (c.closes) { EXPECT_EQ(w->GetReturnCode(), 1); }
    if (c.shares) { EXPECT_EQ(carriagetest::Shares()[0], "5 FB.SHARE.CRYSTALS.NAME icon"); }
    // Once flying out, a second OK does nothing.
    if (c.closes) {
      w->ButtonDepress(0);
      EXPECT_EQ(static_cast<int>(carriagetest::Shares().size()), c.shares);
    }
  }
}

TEST_F(CarriageInfoTest, ALoginAnswerSharesOnlyWhenItBroughtAnotherProfileAndBusyEndsAfterFiveSeconds) {
  // The answer brought a profile of another carriage level: shared, the
  // window's level written back, closed with 1.
  auto w = Open(2, false);
  w->ButtonDepress(0);
  ASSERT_TRUE(w->IsBusy());
  w->ButtonDepress(0);  // busy: nothing
  EXPECT_EQ(gLogins, 1);
  player_->SetLoginStatus(true);
  player_->SetCarriageLevel(1, false);
  w->ApplyLoginAnswer();
  EXPECT_FALSE(w->IsBusy());
  EXPECT_EQ(carriagetest::Shares().size(), 1u);
  EXPECT_EQ(player_->GetCarriageLevel(), 2);
  EXPECT_EQ(w->GetReturnCode(), 1);

  // The same profile: no share, the code drops to 0; a second OK now shares.
  carriagetest::Shares().clear();
  auto v = Open(2, false);
  v->ButtonDepress(0);
  player_->SetLoginStatus(true);
  v->ApplyLoginAnswer();
  EXPECT_TRUE(carriagetest::Shares().empty());
  EXPECT_NE(v->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  v->ButtonDepress(0);
  EXPECT_EQ(carriagetest::Shares().size(), 1u);
  EXPECT_EQ(v->GetReturnCode(), 0);

  // A login that never answers frees the button after 5 s.
  auto u = Open(2, false);
  u->ButtonDepress(0);
  for (int i = 0; i < 159; ++i) u->UpdateF(0.03125f);
  EXPECT_TRUE(u->IsBusy());
  u->UpdateF(0.03125f);
  EXPECT_FALSE(u->IsBusy());
}

TEST_F(CarriageInfoTest, TheBackKeyClosesAndLevelZeroSendsNoAnalytics) {
  auto w = Open(0, true);
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(w->GetShareKind(), 3);
  w->KeyUp(98);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  gEvents.clear();
  auto v = Open(3, true);
  EXPECT_EQ(v->GetShareKind(), 6);
  ASSERT_EQ(gEvents.size(), 3u);
  EXPECT_EQ(gEvents[1], "upsight landau");
  EXPECT_EQ(gEvents[2], "upsight Levels");
  gEvents.clear();
  v->DoShare();
  ASSERT_EQ(gEvents.size(), 2u);
  EXPECT_EQ(gEvents[1], "upsight Casket_share_0");
}

TEST_F(CarriageInfoTest, OpeningTellsTheFriendsOfTheNewCarriageAtTheServersTime) {
  NewsRecorder news;
  Notifications::SetInstance(&news);
  const long before = ServerTime::GetTime();
  auto w = Open(3, true);
  const long after = ServerTime::GetTime();
  Notifications::SetInstance(nullptr);
  ASSERT_EQ(news.sent.size(), 1u);
  EXPECT_EQ(news.sent[0].kind, "carriage");
  EXPECT_EQ(news.sent[0].value, 3);
  EXPECT_EQ(news.sent[0].value2, 0);
  EXPECT_GE(news.sent[0].time, before);
  EXPECT_LE(news.sent[0].time, after);
}

TEST_F(CarriageInfoTest, TheBackgroundIsComposedOnceThenReadFromItsCache) {
  const std::string cache = Kivo::KivoStringToString(Kivo::GetAppDataFolder()) + "arts_window/carriageInfoWindow.png";
  std::filesystem::remove(cache);
  auto first = Open(1, true);
  // Composed now: the title plate's top at 4 stands above the frame's 40.
  EXPECT_EQ(first->GetTopOffset(), 4);
  EXPECT_TRUE(std::filesystem::exists(cache));
  ASSERT_NE(first->GetBackgroundSprite(), nullptr);
  EXPECT_EQ(first->GetBackgroundSprite()->GetTextureWidth(), 740);
  auto second = Open(1, true);
  EXPECT_EQ(second->GetTopOffset(), 0);
  EXPECT_EQ(second->GetBackgroundSprite()->GetTextureWidth(), 740);
  // The tablet's fireworks over the screen's middle.
  ASSERT_NE(second->GetFireworks(), nullptr);
  EXPECT_TRUE(second->GetFireworks()->IsActive());
}

TEST_F(CarriageInfoTest, ALongUnlockTextShrinksToTheLayoutsWidthAndAShortOneKeepsItsSize) {
  ASSERT_EQ(graphicstest::makeBitmapFont(asset("fonts")), 0);
  Kivo::KivoFont font(std::string("fonts/bitmap_sans_24.xml"));
  Kivo::FONT_ZEZOZ_IVU_75 = &font;
  // Texts come from the test's own table.
  app_->GetProperties()->SetString(L"UNLOCK_CARRIAGE_2", L"The wagon");
  app_->GetProperties()->SetString(L"UNLOCK_CARRIAGE_7", std::wstring(60, L'W'));
  auto shortOne = Open(1, true);
  EXPECT_FLOAT_EQ(shortOne->GetUnlockScale(), 1);
  auto longOne = Open(6, true);
  const int width = font.StringWidth(L"\u00B7 " + std::wstring(60, L'W'));
  ASSERT_GT(width, 380);
  EXPECT_FLOAT_EQ(longOne->GetUnlockScale(), 380.0f / width);
  Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
}

TEST_F(CarriageInfoTest, TheDeveloperPanelsNewChestEntryGetsTheRealWindow) {
  Kivo::SetCheatServices(Kivo::CheatServices{});
  Kivo::InstallMapCheats();
  ASSERT_NE(Kivo::GetCheatServices().windows, nullptr);
  player_->SetCarriageLevel(2, false);
  std::unique_ptr<Kivo::Widget> w(Kivo::GetCheatServices().windows->MakeCarriageInfo());
  auto* info = dynamic_cast<TCarriageInfo*>(w.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetCarriageLevel(), 2);
  Kivo::SetCheatServices(Kivo::CheatServices{});
}

}  // namespace
