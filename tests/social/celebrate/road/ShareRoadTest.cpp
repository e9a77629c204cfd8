// What the celebration windows send through the desktop Facebook provider:
// the outrun friend is told once however often tell is pressed, the
// overtaken friend hears of it after a login through the wait window, and
// the first place is posted with the picture the backend's "Images" gives
// and the level the window was opened for; a request that went writes what
// the mailbox holds, one that did not leaves it unwritten.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "game/shell/Client.h"
#include "game/social/celebrate/OutrunState.h"
#include "game/social/celebrate/OvertakeState.h"
#include "game/social/mailbox/Notifications.h"
#include "halvex/display/MDisplay.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/social/celebrate/CelebrationFixture.h"
#include "tests/social/platform/ProviderCalls.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace celebratetest {
namespace {

// One rig serves the whole file, so SetUp empties it and seeds it again; without that, rows and
// calls left by one test would show up in the next.
testsupport::BackendRig& Rig() { return testsupport::BackendRig::shared(); }

// Takes the place of a plain recorder among the neighbours: a Facebook event that comes in goes
// straight on to the TFacebook singleton, the same object the windows share through.
struct Forwarder : shelltest::Recorder {
  void SetEventFromFacebook(const Json::Value& e) override {
    Kivo::social::TFacebook::GetInstance()->SetEventFromFacebook(e);
  }
};

// Runs the windows against the provider, the backend rig and the query queue together. Nothing
// moves by itself here: a test presses a button, then turns frames with Until until the log, the
// profile or the window shows the answer.
class ShareRoadTest : public CelebrationTest {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(bench.makeContent());
    ASSERT_TRUE(bench.start());
    CelebrationTest::SetUp();
    Kivo::SetNeighbours(forward.neighbours());
    MDisplay::getZURFaceBookCallBack() = &Kivo::Client::FaceBook_message;
    fb = Kivo::social::TFacebook::GetInstance();
    // The focus and internet checks answer yes by themselves, so a run does not depend on the
    // desktop's focus or the machine's network.
    fb->SetFocusCheck([] { return true; });
    ASSERT_TRUE(Rig().running()) << Rig().why();
    ASSERT_TRUE(Rig().reset()) << Rig().why();
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(Rig());
    // The one "Images" row the pedestal's post needs: its url has to come back as the post's
    // picture.
    Json::Value images(Json::arrayValue);
    Json::Value first;
    first["name"] = "first_place";
    first["icon"]["url"] = "https://pictures.example/first_place.png";
    images.append(first);
    ASSERT_FALSE(Rig().seed("Images", images).isNull()) << Rig().why();
    // The switch lives in a global instance and one test turns it on, so each test starts from
    // off.
    Kivo::TInstances::GetTInst().mAnalyticsOff = false;
  }
  void TearDown() override {
    // TearDown runs even when an ASSERT ended SetUp early. If that was at the bench, fb is still
    // null and the queue was never connected to the rig.
    if (fb) queuetest::disconnectFromRig(Rig());
    Kivo::social::Notifications::Shutdown();
    MDisplay::getZURFaceBookCallBack() = nullptr;
    CelebrationTest::TearDown();
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
  }
  // One turn of everything a share passes through: the backend queue, the provider's bench, then
  // TFacebook.
  bool Frame() {
    QueryManager::GetInstance()->CheckQueue();
    const bool ok = bench.frame();
    fb->update();
    return ok;
  }
  // Checks before the first frame, so a condition already met costs none. With the default limit
  // it gives up after 4000 frames of at least 1 ms sleep each, four seconds or more. The return
  // asks done() once more, so a condition with a side effect runs one extra time after it first
  // holds.
  bool Until(const std::function<bool()>& done, int limit = 4000) {
    for (int i = 0; i < limit && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Reads the bench's log as it stands, from the test's start on. Calls pile up, so a test with
  // several shares compares counts or takes the last one.
  std::vector<std::string> Calls(const std::string& name) const {
    return socialtest::ProviderCalls(bench.log(), name);
  }
  // Logs in through the provider, as the wait window would; the profile's
  // answer is the test's.
  void LogIn() {
    fb->Login();
    ASSERT_TRUE(Until([&] { return fb->FriendsArrived() && fb->AccountArrived(); }));
    for (int i = 0; i < 6; ++i) Frame();
    profile_->SetLoginStatus(true);
  }

  testsupport::DesktopBench bench;
  Forwarder forward;
  Kivo::social::TFacebook* fb = nullptr;
};

TEST_F(ShareRoadTest, TellTwiceSendsOneOutrunRequestAndOnePairOfEvents) {
  LogIn();
  Kivo::FBFriend* pal = Kivo::social::FriendManager::GetInstance()->GetFriends(true).begin()->second;
  pal->levelReached = 7;
  Kivo::Outrun window(pal);
  FlyIn(&window);
  window.ButtonDepress(1);
  window.ButtonDepress(1);
  // Waits for the answer before counting, which gives a second request, had the second press sent
  // one, its frames to reach the log.
  ASSERT_TRUE(Until([&] { return profile_->HaveBoolValue("RequestSended") || window.GetFlyState() != 0; }));
  const std::vector<std::string> sent = Calls("FacebookSendRequest");
  ASSERT_EQ(sent.size(), 1u) << bench.log();
  const Json::Value request = socialtest::Parse(sent[0]);
  EXPECT_EQ(request["Recipients"].asString(), pal->facebookId);
  EXPECT_EQ(request["Method"].asString(), "turn");
  const std::vector<std::string> swrve = Calls("SwrveSendEventPayload");
  ASSERT_EQ(swrve.size(), 1u) << bench.log();
  EXPECT_NE(swrve[0].find(".Facebook.Facebook Share"), std::string::npos) << swrve[0];
  EXPECT_NE(swrve[0].find("OutrunFriendlevel"), std::string::npos) << swrve[0];
  int upsight = 0;
  // rfind with position 0 can match only at the very start, so this counts the events with that
  // prefix and passes over others in the log.
  for (const std::string& e : Calls("UpsightSendEventPayload"))
    upsight += e.rfind("OutrunFriend_level|", 0) == 0;
  EXPECT_EQ(upsight, 1) << bench.log();
  window.UpdateF(0.02f);
}

TEST_F(ShareRoadTest, WithTheAnalyticsOffTheSharesGoWithoutTheirEvents) {
  LogIn();
  Kivo::TInstances::GetTInst().mAnalyticsOff = true;
  std::vector<Kivo::FBFriend*> pals;
  for (const auto& f : Kivo::social::FriendManager::GetInstance()->GetFriends(true)) pals.push_back(f.second);
  ASSERT_GE(pals.size(), 2u);
  me()->levelScore = 900;
  struct Share {
    const char* what;
    std::function<Kivo::CelebrationWindow*()> make;
    int button;
    const char* call;  // the provider call the share makes
  } shares[] = {
      {"outrun", [&] { return new Kivo::Outrun(pals[0]); }, 1, "FacebookSendRequest"},
      {"overtake", [&] { return new Kivo::Overtake(pals[1], 2); }, 0, "FacebookSendRequest"},
      {"pedestal",
       [&] {
         auto* w = new Kivo::Pedestal;
         Kivo::FBFriend* ranked[3] = {me(), pals[0], pals[1]};
         w->Init(ranked);
         return w;
       },
       0, "FacebookPublishWithGraph"},
  };
  for (const Share& c : shares) {
    SCOPED_TRACE(c.what);
    // The outrun and overtake shares make the same provider call, so a non-empty log proves
    // nothing for the second. The count must grow: from 0 to 1 for outrun, then from 1 to 2 for
    // overtake.
    const size_t before = Calls(c.call).size();
    std::unique_ptr<Kivo::CelebrationWindow> window(c.make());
    FlyIn(window.get());
    window->ButtonDepress(c.button);
    ASSERT_TRUE(Until([&] { return Calls(c.call).size() > before; })) << bench.log();
  }
  // Other events may well be in the log; only those of a share must be missing.
  for (const std::string& e : Calls("SwrveSendEventPayload"))
    EXPECT_EQ(e.find("Facebook Share"), std::string::npos) << e;
  for (const std::string& e : Calls("UpsightSendEventPayload"))
    EXPECT_EQ(e.find("Facebook_share"), std::string::npos) << e;
}

TEST_F(ShareRoadTest, OvertakeSharesAfterTheLoginItWaitedFor) {
  Kivo::Overtake* window = nullptr;
  {
    // Logged out: OK pushes the wait window and sends nothing.
    Kivo::FBFriend* beaten = Friend("100000000000102");
    beaten->overtakeLevel = 5;
    window = new Kivo::Overtake(beaten, 3);
    FlyIn(window);
    window->ButtonDepress(0);
    EXPECT_EQ(WaitWindows(), 1);
    EXPECT_TRUE(Calls("FacebookSendRequest").empty());
  }
  LogIn();
  // Called by hand in the wait window's place, once the profile says logged in; otherwise the
  // window would stay open and send nothing.
  window->ApplyLoginAnswer();
  ASSERT_TRUE(Until([&] { return !Calls("FacebookSendRequest").empty(); })) << bench.log();
  const Json::Value request = socialtest::Parse(Calls("FacebookSendRequest").back());
  EXPECT_EQ(request["Method"].asString(), "turn");
  EXPECT_EQ(request["Recipients"].asString(), "100000000000102");
  EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  delete window;
}

TEST_F(ShareRoadTest, ThePedestalPostsTheFirstPlaceWithTheKeptLevel) {
  profile_->SetIntegerValue("LastLevel", 12);
  me()->levelScore = 900;
  // Fake friends are not asked for their avatars, so no avatar download for them runs beside the
  // post.
  Kivo::FBFriend* ranked[3] = {me(), Friend("21", 0, true), Friend("22", 0, true)};
  Kivo::Pedestal window;
  window.Init(ranked);
  FlyIn(&window);
  window.ButtonDepress(0);
  EXPECT_EQ(WaitWindows(), 1);
  window.ButtonDepress(0);
  EXPECT_EQ(WaitWindows(), 1) << "OK waits for the login";
  // Stands for a login that brings another profile. The post must still say 12, the level at the
  // window's creation, and not 2.
  profile_->SetIntegerValue("LastLevel", 2);
  LogIn();
  window.ApplyLoginAnswer();
  ASSERT_TRUE(Until([&] { return !Calls("FacebookPublishWithGraph").empty(); })) << bench.log();
  const Json::Value post = socialtest::Parse(Calls("FacebookPublishWithGraph").back());
  EXPECT_EQ(post["picture"].asString(), "https://pictures.example/first_place.png");
  EXPECT_EQ(post["name"].asString(), "first on 12");
  EXPECT_EQ(Calls("FacebookPublishWithGraph").size(), 1u);
}

TEST_F(ShareRoadTest, ARequestThatWentWritesWhatTheMailboxHolds) {
  LogIn();
  std::vector<Kivo::FBFriend*> pals;
  for (const auto& f : Kivo::social::FriendManager::GetInstance()->GetFriends(true)) pals.push_back(f.second);
  const std::string own = me()->facebookId;
  Kivo::social::Notifications* mailbox = Kivo::social::Notifications::GetInstance();
  // The provider's dialogs answer sent, canceled and error in turn.
  struct Case {
    const char* name;
    bool overtake, went;
  } cases[] = {
      {"outrun, sent", false, true},
      {"overtake, canceled", true, false},
      {"outrun, error", false, false},
      {"overtake, sent", true, true},
  };
  // Each case takes a friend of its own. The rig's calls are kept across the cases, so a row
  // written for an earlier case would otherwise pass for a later one's.
  ASSERT_GE(pals.size(), std::size(cases));
  // At rest means all three: the mailbox out of state 1, no write under way and no query left in
  // the queue.
  const auto settled = [&] {
    return mailbox->state != 1 && !mailbox->writing && QueryManager::GetInstance()->PendingCount() == 0;
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Kivo::FBFriend* pal = pals[i];
    pal->levelReached = 7;
    pal->overtakeLevel = 5;
    // A life for the friend waits in the mailbox for a request's answer.
    mailbox->MakeResponses({{pal->facebookId, Kivo::social::Notifications::sendLife}});
    mailbox->Send();
    ASSERT_TRUE(Until(settled));
    std::unique_ptr<Kivo::CelebrationWindow> window;
    // Points into the window's own state, so it holds only while this case's window lives.
    bool* sent = nullptr;
    if (c.overtake) {
      window.reset(new Kivo::Overtake(pal, 2));
      sent = &StateOf<Kivo::celebrate::OvertakeState>(*window).requestSent;
    } else {
      window.reset(new Kivo::Outrun(pal));
      sent = &StateOf<Kivo::celebrate::OutrunState>(*window).requestSent;
    }
    FlyIn(window.get());
    window->ButtonDepress(c.overtake ? 0 : 1);
    ASSERT_TRUE(*sent);
    // The press raises requestSent and the window's UpdateF lowers it once the answer is in, be it
    // sent, canceled or error. The condition therefore has to update the window itself; Frame does
    // not.
    ASSERT_TRUE(Until([&] {
      window->UpdateF(0.02f);
      return !*sent;
    }));
    ASSERT_TRUE(Until(settled));
    Json::Value written;
    // Looks through all saves for the friend's row and takes what stands under the player's id.
    // With no such row "written" stays null, which is what the canceled and error cases expect.
    for (const Json::Value& call : Rig().calls())
      if (call.get("function", "") == "saveObjects" && call["body"]["settings"].get("ClassName", "") == "Notifications")
        for (const Json::Value& o : call["body"]["data"])
          if (o.get("fb_id", "") == pal->facebookId) written = o["list"][own];
    EXPECT_EQ(written, c.went ? socialtest::Parse(R"(["sl"])") : Json::Value()) << Rig().calls();
    // The overtake window flies out with its share; the outrun one on a sent
    // request only.
    if (!c.overtake) {
      EXPECT_EQ(window->GetFlyState() == Kivo::FlyingWindow::kFlyingOut, c.went);
    }
    EXPECT_EQ(mailbox->pendingChanges.empty(), c.went);
    // After a canceled or failed request the life is still pending. Dropped here, it cannot be
    // written along with the next case's.
    mailbox->DropPendingChanges();
  }
}

}  // namespace
}  // namespace celebratetest
