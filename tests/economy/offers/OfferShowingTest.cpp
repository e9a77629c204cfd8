// The offer system on a real map scene: a ready offer window waits while
// the carriage moves, another window is queued or shown, or an event is
// queued; once the map is idle it is queued under "offerwindow" with event
// 18, which holds the map's event queue until the window closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/economy/offers/OfferSystem.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/profile/PlayerProfile.h"
#include "tests/map/events/SceneEventsTestSupport.h"
#include "tests/support/AppDataFolder.h"

namespace {

constexpr long long kNow = 1800000000;

std::string idOf(const OfferPtr& offer) { return offer ? offer->id : "-"; }

struct QuietWindow : Kivo::ClosingWindow {
  int CloseCode() override { return 0; }
};

class OfferShowingTest : public maptest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    appData_ = testsupport::useAppDataFolder(dir_.file("data"));
    ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", dir_.path()), 0);
    GamePlay::PlayerProfile::GetProfile()->LoadProfile(Json::Value());
    economy::Clocks c;
    c.serverSeconds = [] { return kNow; };
    c.country = [](std::string*) { return false; };
    economy::SetClocks(c);
    economy::OfferSystem::sMakeWindow = [this](const OfferPtr& offer) {
      made_.push_back(offer->id);
      return new QuietWindow;
    };
    std::filesystem::create_directories(appData_ + "action");
    ASSERT_TRUE(testsupport::writeFile(
        appData_ + "action/offers.xml",
        "<offers><o active=\"true\" id=\"once\" price=\"10\"><time duration=\"4000000000\"/>"
        "<item type=\"gold\" quantity=\"50\"/><trigger event=\"CheckOffer\"/></o></offers>"));
    MakeMap(1920, 2160, {500, 1500});
  }
  void TearDown() override {
    economy::OfferSystem::Shutdown();
    economy::OfferSystem::sMakeWindow = nullptr;
    economy::ResetClocks();
    GamePlay::PlayerProfile::Shutdown();
    SceneTest::TearDown();
    Kivo::SetAppDataFolderSource(nullptr);
  }

  std::string appData_;
  std::vector<std::string> made_;
};

TEST_F(OfferShowingTest, TheReadyWindowWaitsForAnIdleMapAndHoldsItsQueueUntilItCloses) {
  Kivo::Scene& scene = *scene_;
  economy::OfferSystem* offers = economy::OfferSystem::GetInstance();
  ::OfferSystem::Event(OSE_CHECK_OFFER);
  ASSERT_NE(offers->PendingOneTimeOffer(), nullptr);

  struct Busy {
    const char* what;
    std::function<void()> make, clear;
  };
  const Busy busy[] = {
      {"a carriage move", [&] { scene.mBusy = true; }, [&] { scene.mBusy = false; }},
      {"another window", [&] { scene.mShowing = true; }, [&] { scene.mShowing = false; }},
      {"a queued event", [&] { scene.AddEvent(Event(EVENT_CARRIAGE_MOVE, 3)); },
       [&] { scene.RemoveAllEvents(); }},
  };
  for (const Busy& b : busy) {
    SCOPED_TRACE(b.what);
    b.make();
    for (int i = 0; i < 3; ++i) offers->Update();
    EXPECT_TRUE(offers->ShowOneTimeWindow());
    EXPECT_TRUE(made_.empty());
    b.clear();
  }

  offers->Update();
  ASSERT_EQ(made_, std::vector<std::string>{"once"});
  EXPECT_FALSE(offers->ShowOneTimeWindow());
  EXPECT_EQ(offers->PendingOneTimeOffer(), nullptr);
  EXPECT_EQ(idOf(offers->LastShownOffer()), "once");
  EXPECT_EQ(GamePlay::PlayerProfile::GetProfile()->GetOfferStartTime("once"), unsigned(kNow));
  ASSERT_FALSE(Kivo::TInstances::GetTInst().mWindowPriority.empty());
  EXPECT_EQ(Kivo::TInstances::GetTInst().mWindowPriority.front().first, L"offerwindow");
  EXPECT_TRUE(Queued(EVENT_OFFER));
  EXPECT_FALSE(scene.IsWindowQueueIdle());

  // The map's frames run; the offer's event stays at the front of its queue.
  scene.AddEvent(Event(EVENT_CARRIAGE_MOVE, 7));
  for (int i = 0; i < 16; ++i) scene.UpdateF(0.125f);
  ASSERT_NE(scene.GetEvents().Front(), nullptr);
  EXPECT_EQ(scene.GetEvents().Front()->type, EVENT_OFFER);
  scene.OnPop(L"offerwindow", 0);
  EXPECT_FALSE(Queued(EVENT_OFFER));

  // Shown once: a later event chooses nothing (its delay is 0).
  ::OfferSystem::Event(OSE_CHECK_OFFER);
  EXPECT_EQ(offers->PendingOneTimeOffer(), nullptr);
  // Sent to the bank (-10: too few coins), the player comes back from it to
  // the last offer's window at once, with no event.
  scene.RemoveAllEvents();
  scene.OnPop(L"offerwindow", -10);
  EXPECT_EQ(made_.size(), 1u);
  scene.OnPop(L"bankWindow", 0);
  EXPECT_EQ(made_, (std::vector<std::string>{"once", "once"}));
  EXPECT_FALSE(Queued(EVENT_OFFER));
}

}  // namespace
