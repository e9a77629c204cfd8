// The help window's send over the desktop Facebook provider and the
// loopback backend: one moves request to the checked friends in id order,
// a friend listed twice once, and one "m_<stuck level>" reply in each of
// their mailboxes; the window flies out on the answer and the stuck check
// is cleared after its fly-out.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/profile/backend/QueryManager.h"
#include "game/social/SocialJson.h"
#include "game/social/mailbox/Notifications.h"
#include "tests/social/fbwindows/FriendListTestSupport.h"
#include "tests/social/fbwindows/RoadSupport.h"

namespace fbwindowstest {
namespace {

const char* const kMe = "100000000000101";
// Friends of the desktop provider's account.
const char* const kUlla = "100000000000102";  // his mailbox holds another's gift
const char* const kVeit = "100000000000103";  // no mailbox yet
const char* const kWanda = "100000000000104";  // unchecked

class HelpRoad : public Road<FriendListTest> {
 protected:
  void SetUp() override {
    FriendListTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(ConnectRig(kUlla));
  }
  void TearDown() override {
    queuetest::disconnectFromRig(Rig());
    FriendListTest::TearDown();
  }
  // The login through the desktop provider, the profile's answer the test's.
  void LogInThroughTheProvider(popuptest::Owner& owner) {
    forward_.loginState = 2;
    fb_->Login();
    ASSERT_TRUE(FramesUntil([&] { return fb_->AccountArrived() && fb_->FriendsArrived(); }, &owner))
        << bench_.log();
    Frames(6, &owner);
    fb_->ProfileCame();
    profile_->SetLoginStatus(true);
    forward_.facebookLogged = true;
    forward_.loginState = 0;
    ASSERT_TRUE(fb_->IsLogged());
  }
};

TEST_F(HelpRoad, SendRepliesWithEachFriendsStuckLevelOnceAndOneMovesRequest) {
  popuptest::Owner& owner = owner_;
  LogInThroughTheProvider(owner);
  ASSERT_NE(friends_->GetFriendByFBId(kWanda), nullptr);
  friends_->GetFriendByFBId(kUlla)->stuckLevel = 12;
  friends_->GetFriendByFBId(kVeit)->stuckLevel = 30;
  friends_->GetFriendByFBId(kWanda)->stuckLevel = 7;
  friends_->mStuckCheckReady = true;
  const size_t requestsBefore = Calls("FacebookSendRequest").size();
  owner.pops.clear();
  // Veit is listed twice; Wanda is unchecked.
  auto* w = OpenHelp(owner, {kVeit, kUlla, kWanda, kVeit});
  auto* s = static_cast<Kivo::friendlist::HelpState*>(Of(w));
  ASSERT_EQ(s->rows.size(), 4u);
  EXPECT_EQ(s->titleText, Text(L"IDS_HELP_U_FRIENDS_TITLE"));
  for (const auto& r : s->rows) EXPECT_EQ(r->response, "send_moves");
  TapRow(s, 2);
  Step(1.0f / 60, &owner);
  ASSERT_FALSE(s->rows[2]->checked);
  ASSERT_FALSE(s->nothingChecked);
  w->ButtonDepress(1);
  ASSERT_TRUE(s->waiting);
  w->ButtonDepress(1);

  ASSERT_TRUE(FramesUntil([&] { return w->GetFlyState() == Kivo::FlyingWindow::kFlyingOut; }, &owner))
      << bench_.log();
  std::vector<std::string> sent;
  for (const std::string& c : CallsAfter("FacebookSendRequest", requestsBefore)) {
    Json::Value r;
    if (Kivo::social::ParseJson(c, &r)) sent.push_back(r.get("Recipients", "").asString());
  }
  ASSERT_EQ(sent.size(), 1u) << "one request, the second press ignored while it waits";
  EXPECT_EQ(sent[0], std::string(kUlla) + "," + kVeit) << "each friend once, in id order";
  EXPECT_TRUE(friends_->mStuckCheckReady) << "cleared only after the fly-out";

  ASSERT_TRUE(FramesUntil([&] { return Saved().size() >= 2; }, &owner)) << Rig().calls();
  Steps(90, &owner);
  EXPECT_FALSE(friends_->mStuckCheckReady);
  EXPECT_EQ(std::count(owner.pops.begin(), owner.pops.end(), "stuckedFriendsWindow 0"), 1) << testing::PrintToString(owner.pops);
  const Json::Value saved = Saved();
  ASSERT_EQ(saved.size(), 2u) << saved;
  for (const Json::Value& o : saved) {
    SCOPED_TRACE(o.toStyledString());
    ASSERT_TRUE(o["list"][kMe].isArray());
    ASSERT_EQ(o["list"][kMe].size(), 1u);
    if (o["fb_id"].asString() == kUlla) {
      EXPECT_EQ(o["list"][kMe][0].asString(), "m_12");
      EXPECT_EQ(o["list"]["100000000000999"][0].asString(), "sl") << "another's gift stays";
    } else {
      EXPECT_EQ(o["fb_id"].asString(), kVeit);
      EXPECT_EQ(o["list"][kMe][0].asString(), "m_30");
    }
  }
}

TEST_F(HelpRoad, ARequestThatDidNotGoOutDropsTheRepliesAndStillCloses) {
  popuptest::Owner& owner = owner_;
  LogInThroughTheProvider(owner);
  friends_->GetFriendByFBId(kUlla)->stuckLevel = 12;
  // The provider's first dialog goes out as sent on a request of its own;
  // its next one is canceled.
  fb_->SendRequest("FACEBOOK_SEND_MOVES", {kVeit});
  ASSERT_TRUE(FramesUntil([&] { return !fb_->IsRequestInFlight(); }, &owner));
  profile_->RemoveBoolValue("RequestSended");
  const size_t writesBefore = Saved().size();
  owner.pops.clear();
  auto* w = OpenHelp(owner, {kUlla});
  w->ButtonDepress(1);
  Kivo::social::Notifications* box = Kivo::social::Notifications::GetInstance();
  ASSERT_EQ(box->pendingChanges.count(kUlla), 1u) << "the reply waits";
  ASSERT_TRUE(FramesUntil([&] { return w->GetFlyState() == Kivo::FlyingWindow::kFlyingOut; }, &owner))
      << bench_.log();
  // Time for a write to reach the backend, were one made.
  FramesUntil([] { return false; }, &owner, 240);
  EXPECT_TRUE(box->pendingChanges.empty());
  EXPECT_EQ(Saved().size(), writesBefore) << Rig().calls();
  EXPECT_EQ(std::count(owner.pops.begin(), owner.pops.end(), "stuckedFriendsWindow 0"), 1)
      << testing::PrintToString(owner.pops);
}

}  // namespace
}  // namespace fbwindowstest
