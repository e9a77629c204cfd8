// The pigeon's speech bubble over the map on the application's stepped
// clock: it comes only while the pigeon shows, once the pigeon timer has
// passed since the last one, with news to tell and the event queue empty,
// and never while the messages window is up; a tapped bubble goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map/hud/UpperInterface.h"
#include "game/shell/Neighbours.h"
#include "game/shell/panels/Bubble.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

using Kivo::UpperInterface;

// The stand-in social side with one developer news item.
struct News : Kivo::SocialServices {
  explicit News(Kivo::SocialServices* base) : base(base) {}
  std::vector<DevNews> GetDevMail() override { return {DevNews{"new levels", true}}; }
  int GetLoginState() override { return base->GetLoginState(); }
  bool HasAccountInfo() override { return base->HasAccountInfo(); }
  void FacebookUpdate() override {}
  void SetEventFromFacebook(const Json::Value&) override {}
  void CheckRequests(const std::string&) override {}
  void CheckLoginStatus() override {}
  void FacebookLogout() override {}
  void FacebookShutdown() override {}
  bool HasOwnRecord() override { return base->HasOwnRecord(); }
  void MakeOwnRecord(int, int) override {}
  void SetOwnAvatar(const std::string&, Kivo::SharedItemRef<Kivo::KivoImage>,
                    const Kivo::KivoString&) override {}
  void ReleaseOwnAvatar() override {}
  void FriendRelease() override {}
  int GetPlayingFriendCount() override { return 0; }
  int GetFriendCount() override { return 0; }
  void NotificationsUpdate() override {}
  void NotificationsRefresh() override {}
  void NotificationsShutdown() override {}
  Kivo::SocialServices* base;
};

class HudBubbleTest : public maptest::HudTest {
 protected:
  void SetUp() override {
    maptest::HudTest::SetUp();
    saved_neighbours_ = Kivo::GetNeighbours();
    news_ = std::make_unique<News>(saved_neighbours_.social);
    Kivo::Neighbours n = saved_neighbours_;
    n.social = news_.get();
    Kivo::SetNeighbours(n);
    app_->steppedClock = 1000;
  }
  void TearDown() override {
    hud_.reset();
    Kivo::SetNeighbours(saved_neighbours_);
    maptest::HudTest::TearDown();
  }
  // Seconds on the application clock, the HUD's frame after each step.
  void Wait(UpperInterface& hud, float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) {
      *app_->steppedClock += 500;
      hud.UpdateF(0.5f);
    }
  }
  Kivo::Neighbours saved_neighbours_;
  std::unique_ptr<News> news_;
};

TEST_F(HudBubbleTest, ABubbleComesAfterThePigeonTimerWithNewsAndAnIdleQueueOnly) {
  UpperInterface& hud = Hud();
  Wait(hud, 12);
  EXPECT_EQ(hud.GetBubble(), nullptr) << "no pigeon, no bubble";
  hud.ShowMessagesButton(true, 2);
  Wait(hud, 10.5f);
  EXPECT_EQ(hud.GetBubble(), nullptr) << "within the pigeon's 11 s";
  scene_->AddEvent(Event(EVENT_CAMERA_MOVE, 5));
  Wait(hud, 2);
  EXPECT_EQ(hud.GetBubble(), nullptr) << "an event waits";
  scene_->RemoveAllEvents();
  Wait(hud, 0.5f);
  ASSERT_NE(hud.GetBubble(), nullptr);
  EXPECT_TRUE(scene_->HasWidget(hud.GetBubble()));
  // A tapped bubble goes, and the timer starts again from then.
  hud.GetBubble()->clicked = true;
  Wait(hud, 0.5f);
  EXPECT_EQ(hud.GetBubble(), nullptr);
  Wait(hud, 10.5f);
  EXPECT_EQ(hud.GetBubble(), nullptr);
  Wait(hud, 1);
  EXPECT_NE(hud.GetBubble(), nullptr);
}

TEST_F(HudBubbleTest, NoBubbleWhileTheMessagesWindowIsUp) {
  UpperInterface& hud = Hud();
  hud.ShowMessagesButton(true, 1);
  hud.mMessagesWindowUp = true;
  Wait(hud, 30);
  EXPECT_EQ(hud.GetBubble(), nullptr);
  hud.mMessagesWindowUp = false;
  Wait(hud, 0.5f);
  EXPECT_NE(hud.GetBubble(), nullptr);
}

}  // namespace
