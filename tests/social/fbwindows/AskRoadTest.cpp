// The ask window's road over the desktop Facebook provider and the loopback
// backend: the login through the wait window builds the lists once the
// friend data is in (the friends who play in both tabs, the invitable in
// the second, never fakes); send asks the checked friends of the shown tab
// (an id checked twice goes twice), writes "al" once into each known
// friend's mailbox after what stands there, closes on a sent request and
// stays usable on a failed one; in a level the login sets the board's flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/profile/backend/QueryManager.h"
#include "game/social/SocialJson.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/fbwindows/AskWindow2.h"
#include "game/social/mailbox/Notifications.h"
#include "tests/social/fbwindows/FBWindowsTestSupport.h"
#include "tests/social/fbwindows/RoadSupport.h"

namespace fbwindowstest {
namespace {

using Kivo::AskWindow2;

const char* const kMe = "100000000000101";
const char* const kOskar = "100000000000102";  // plays; his mailbox holds a gift from another
const char* const kTilda = "100000000000103";  // plays; no mailbox yet

class AskRoad : public Road<FBWindowsTest> {
 protected:
  void SetUp() override {
    FBWindowsTest::SetUp();
    AskWindowOnTheRig();
    ASSERT_NO_FATAL_FAILURE(ConnectRig(kOskar));
  }
  void TearDown() override {
    queuetest::disconnectFromRig(Rig());
    // A write still under way must not hold the next test's mailbox.
    Kivo::social::Notifications::Shutdown();
    FBWindowsTest::TearDown();
  }
  std::vector<std::string> Recipients() {
    std::vector<std::string> out;
    for (const std::string& sent : Calls("FacebookSendRequest")) {
      Json::Value r;
      if (Kivo::social::ParseJson(sent, &r) && r.get("Method", "") == "askfor")
        out.push_back(r.get("Recipients", "").asString());
    }
    return out;
  }
};

TEST_F(AskRoad, TheLoginBuildsTheListsAndSendAsksTheCheckedWithTheirMailboxes) {
  popuptest::Owner& owner = owner_;
  owner.pops.clear();
  auto* w = Show(owner, Kivo::kAskWindowMapName, dynamic_cast<AskWindow2*>(Kivo::CreateAskWindow(nullptr)));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->PlayingRows().empty());
  LogInThroughTheWindow(w, &owner);
  EXPECT_FALSE(w->LoginButton()->IsVisible());
  // The content's six friends, four playing; its two invitable friends.
  EXPECT_EQ(w->PlayingRows().size(), 4u);
  EXPECT_EQ(w->AllRows().size(), 8u);
  for (const auto* r : w->AllRows()) EXPECT_EQ(r->id.find("fake"), std::string::npos);
  std::vector<std::string> playing;
  for (const auto* r : w->PlayingRows()) playing.push_back(r->id);
  for (const std::string& id : playing) {
    EXPECT_EQ(std::count_if(w->AllRows().begin(), w->AllRows().end(), [&](const auto* r) { return r->id == id; }), 1)
        << id << " in both tabs";
  }

  // Tab 0 with all but Oskar and Tilda unchecked.
  for (const auto* r : w->PlayingRows()) r->button->SetChecked(r->id == kOskar || r->id == kTilda);
  w->List()->ButtonDepress(0);
  ASSERT_FALSE(w->NothingChecked());
  Frame(&owner);
  ASSERT_TRUE(w->SendActive());
  w->ButtonDepress(AskWindow2::kSend);
  ASSERT_TRUE(w->RequestSent());
  ASSERT_TRUE(FramesUntil([&] { return !w->RequestSent(); }, &owner));
  std::vector<std::string> sent = Recipients();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0] == std::string(kOskar) + "," + kTilda || sent[0] == std::string(kTilda) + "," + kOskar)
      << sent[0];
  // The provider's first dialog answers "sent": the window flies out.
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  ASSERT_TRUE(FramesUntil([&] { return Saved().size() >= 2; }, &owner)) << Rig().calls();
  Steps(90, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"asMDisplay 0"});
  Json::Value saved = Saved();
  ASSERT_EQ(saved.size(), 2u) << saved;
  for (const Json::Value& o : saved) {
    SCOPED_TRACE(o.toStyledString());
    ASSERT_TRUE(o["list"][kMe].isArray());
    EXPECT_EQ(o["list"][kMe].size(), 1u);
    EXPECT_EQ(o["list"][kMe][0].asString(), "al");
    if (o["fb_id"].asString() == kOskar) {
      EXPECT_FALSE(o.get("objectId", "").asString().empty()) << "his own object, written again";
      EXPECT_EQ(o["list"]["100000000000999"][0].asString(), "sl") << "another's gift stays";
    } else {
      EXPECT_EQ(o["fb_id"].asString(), kTilda);
      EXPECT_FALSE(o.isMember("objectId"));
    }
  }
}

TEST_F(AskRoad, AFailedRequestLeavesItUsableAndAnIdCheckedTwiceGoesTwiceButIsWrittenOnce) {
  bool levelLogin = false;
  popuptest::Owner& owner = owner_;
  owner.pops.clear();
  auto* w = Show(owner, Kivo::kAskWindowLevelName, dynamic_cast<AskWindow2*>(Kivo::CreateAskWindow(&levelLogin)));
  ASSERT_NE(w, nullptr);
  LogInThroughTheWindow(w, &owner);
  EXPECT_TRUE(levelLogin) << "in a level the login sets the board's flag";

  // The first dialog goes out as sent on a window of its own.
  Kivo::social::TFacebook::GetInstance()->SendRequest("FB.ASK.LIVE.DESCRIPTION", {kOskar});
  ASSERT_TRUE(FramesUntil([&] { return !fb_->IsRequestInFlight(); }, &owner));
  profile_->RemoveBoolValue("RequestSended");

  // Tab 1 with Oskar also among the invitable: his two rows checked.
  std::vector<Kivo::social::FriendPtr> invitable;
  for (const auto& f : friends_->GetInvitableFriends()) invitable.push_back(friends_->Keep(f.second));
  auto twin = std::make_shared<Kivo::FBFriend>();
  twin->facebookId = kOskar;
  twin->firstName = L"Oskar";
  invitable.push_back(twin);
  friends_->SetInvitableFriends(invitable);
  w->KeyUp(98);
  Frames(90, &owner);
  bool reopened = false;
  popuptest::Owner& second = secondOwner_;
  auto* again = Show(second, Kivo::kAskWindowLevelName, dynamic_cast<AskWindow2*>(Kivo::CreateAskWindow(&reopened)));
  ASSERT_NE(again, nullptr);
  const Kivo::TRect<int> tab = again->SecondTabZone();
  Click(tab.x + tab.width / 2, tab.y + tab.height / 2);
  ASSERT_EQ(again->CurrentTab(), AskWindow2::kAll);
  for (const auto* r : again->AllRows()) r->button->SetChecked(r->id == kOskar);
  again->List()->ButtonDepress(0);
  std::vector<std::string> checked = again->List()->GetFbId();
  ASSERT_EQ(checked, (std::vector<std::string>{kOskar, kOskar}));
  const size_t writesBefore = Saved().size();

  // The provider's next two dialogs: canceled, then an error.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Frame(&second);
    again->ButtonDepress(AskWindow2::kSend);
    ASSERT_TRUE(again->RequestSent());
    ASSERT_TRUE(FramesUntil([&] { return !again->RequestSent(); }, &second));
    EXPECT_EQ(again->GetFlyState(), Kivo::FlyingWindow::kIdle);
  }
  std::vector<std::string> sent = Recipients();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1], std::string(kOskar) + "," + kOskar);
  EXPECT_EQ(sent[2], std::string(kOskar) + "," + kOskar);
  // A send made while the mailbox still reads for the one before joins its
  // write; either way each send leaves one entry, whatever the rows.
  const auto lastOskar = [&] {
    const Json::Value saved = Saved();
    for (Json::ArrayIndex i = saved.size(); i > static_cast<Json::ArrayIndex>(writesBefore); --i)
      if (saved[i - 1]["fb_id"].asString() == kOskar) return saved[i - 1];
    return Json::Value();
  };
  ASSERT_TRUE(FramesUntil([&] { return lastOskar()["list"][kMe].size() >= 2; }, &second)) << Saved();
  Steps(30, &second);
  const Json::Value saved = Saved();
  ASSERT_GT(saved.size(), writesBefore);
  for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(writesBefore); i < saved.size(); ++i) {
    SCOPED_TRACE(saved[i].toStyledString());
    EXPECT_EQ(saved[i]["fb_id"].asString(), kOskar);
    const Json::Value& mine = saved[i]["list"][kMe];
    EXPECT_TRUE(mine == socialtest::Parse(R"(["al"])") || mine == socialtest::Parse(R"(["al", "al"])"));
    EXPECT_EQ(saved[i]["list"]["100000000000999"], socialtest::Parse(R"(["sl"])")) << "another's gift stays";
  }
  EXPECT_EQ(lastOskar()["list"][kMe], socialtest::Parse(R"(["al", "al"])")) << "two sends, two entries";
  again->KeyUp(98);
  Steps(90, &second);
  EXPECT_FALSE(reopened) << "already logged in: nothing to set";
}

}  // namespace
}  // namespace fbwindowstest
