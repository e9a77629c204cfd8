// The Facebook client's stored answers: one per kind, the newest winning,
// one run a frame, lowest kind first, and the login that completes when the
// account, the last friends page and the profile's answer are in.
#include <gtest/gtest.h>

#include "tests/social/facebook/SocialFixture.h"

namespace socialtest {
namespace {

// Has the id that the login test later finds in mMyFriend. The answer alone never completes a
// login here, as the friends and the profile must come too.
const char* const kAccount =
    R"({"id":"100000000000101","first_name":"Mira","last_name":"Quell","gender":"female",
        "picture":{"data":{"is_silhouette":true,"url":""}}})";
// Two friends, of whom only Oskar plays, and a "next" address, so FriendsArrived stays false after
// it. The total of 3 counts both pages, two here and one in kPage2.
const char* const kPage1 =
    R"({"data":[{"id":"100000000000102","first_name":"Oskar","last_name":"Brindle","gender":"male",
                 "installed":true,"picture":{"data":{"is_silhouette":true}}},
                {"id":"100000000000106","first_name":"Bastian","last_name":"Oare","gender":"male",
                 "installed":false,"picture":{"data":{"is_silhouette":true}}}],
        "paging":{"next":"https://graph.example/v2/100000000000101/friends?fields=id&after=p1"},
        "summary":{"total_count":3}})";
// The empty "paging" object makes this the last page. Its single friend also tells which page was
// handled: a list of only Tilda means that kPage1 never ran.
const char* const kPage2 =
    R"({"data":[{"id":"100000000000103","first_name":"Tilda","last_name":"Marrow","gender":"female",
                 "installed":true,"picture":{"data":{"is_silhouette":true}}}],
        "paging":{}, "summary":{"total_count":3}})";

class FacebookAnswers : public SocialTest {
 protected:
  // Leaves the client in state 2 with the yes already consumed, so the next update is free for
  // another answer. A failed ASSERT here returns from this helper only, and the calling test goes
  // on.
  void LogIn() {
    fb->Login();
    ASSERT_EQ(fb->GetLoginState(), 2);
    Send("Login", R"({"loginAnswer":true})");
    fb->update();
  }
  // True asks for the friends who play, false for all of them: after both pages that is two ids
  // against three. The order is the one GetFriends iterates in.
  std::vector<std::string> FriendIds(bool playing) {
    std::vector<std::string> ids;
    for (const auto& f : friends->GetFriends(playing)) ids.push_back(f.first);
    return ids;
  }
};

// The three answers come in one by one, and the state stays 2 until the last of them, here the
// profile's.
TEST_F(FacebookAnswers, LoginCompletesOnceAccountLastPageAndProfileAreIn) {
  LogIn();
  EXPECT_EQ(fb->GetLoginState(), 2);
  EXPECT_TRUE(Kivo::TInstances::GetTInst().mFreshLogin);
  // Both answers are stored before a frame runs. They are of different kinds, so neither replaces
  // the other, and the account is handled first.
  Send("AccountInfo", kAccount);
  Send("FriendsInfo", kPage1);
  fb->update();  // the account: the profile's backend login starts
  EXPECT_TRUE(fb->AccountArrived());
  EXPECT_EQ(Kivo::TInstances::GetTInst().mMyFriend->facebookId, "100000000000101");
  // QuietProfile only records its requests, so no backend answer will follow by itself and the
  // test must call ProfileCame.
  EXPECT_FALSE(profile->requests.empty());
  fb->update();  // the first page
  EXPECT_FALSE(fb->FriendsArrived());
  EXPECT_EQ(friends->mTotalFriends, 3);
  Send("FriendsInfo", kPage2);
  fb->update();
  EXPECT_TRUE(fb->FriendsArrived());
  EXPECT_TRUE(friends->mFriendsListComplete);
  EXPECT_EQ(FriendIds(true), (std::vector<std::string>{"100000000000102", "100000000000103"}));
  EXPECT_EQ(FriendIds(false).size(), 3u);
  // Account and friends are in, yet without the profile's answer the login stays open and the
  // notifications are not refreshed.
  EXPECT_EQ(fb->GetLoginState(), 2);
  EXPECT_EQ(Count("Notifications::Refresh"), 0);
  // Completes the login within the call itself; no update is needed after it.
  fb->ProfileCame();
  EXPECT_EQ(fb->GetLoginState(), 0);
  EXPECT_TRUE(fb->IsLogged());
  EXPECT_EQ(Count("Notifications::Refresh"), 1);
  EXPECT_EQ(fb->GetMergeMode(), 3);
}

// The profile's answer comes before the friends here, so it is the friends page that completes the
// login.
TEST_F(FacebookAnswers, ProfileFirstThenAnEmptyPageCompletesWithoutPaging) {
  LogIn();
  Send("AccountInfo", kAccount);
  fb->update();
  fb->ProfileCame();
  EXPECT_EQ(fb->GetLoginState(), 2);
  // A page without friends ends the list even though it names a next address; waiting for that
  // page would leave the state at 2.
  Send("FriendsInfo", R"({"data":[],"paging":{"next":"https://x/me/friends?after=p9"}})");
  fb->update();
  EXPECT_EQ(fb->GetLoginState(), 0);
  EXPECT_EQ(Count("Notifications::Refresh"), 1);
  EXPECT_TRUE(friends->mLoaded);  // no playing friend: ready at once
  EXPECT_TRUE(friends->mStuckCheckReady);
}

// Five answers go in and three stay: the second friends page takes the first one's place, and the
// unknown name is not stored at all.
TEST_F(FacebookAnswers, StoredAnswersRunOneAFrameLowestKindFirstNewestWinning) {
  LogIn();
  // Two pages before a frame: only the second is handled.
  Send("FriendsInfo", kPage1);
  Send("FriendsInfo", kPage2);
  Send("AccountInfo", kAccount);
  Send("DeleteRequest", R"({"id":"1"})");
  Send("Nonsense", "{}");
  EXPECT_EQ(fb->PendingEventCount(), 3u);
  fb->update();
  EXPECT_TRUE(fb->AccountArrived());
  EXPECT_TRUE(fb->HasPendingEvent(Kivo::social::TFacebook::eFriendsInfo));
  fb->update();
  // Oskar and Bastian are absent because their page was overwritten before a frame could handle
  // it, not merged with the newer one.
  EXPECT_EQ(FriendIds(false), (std::vector<std::string>{"100000000000103"}));
  EXPECT_TRUE(fb->HasPendingEvent(Kivo::social::TFacebook::eDeleteRequest));
  fb->update();  // the delete answer is consumed without effect
  EXPECT_EQ(fb->PendingEventCount(), 0u);
}

// The account answer arrives first but waits a frame, since the order follows the kind and not the
// arrival.
TEST_F(FacebookAnswers, LoginAnswerRunsBeforeAPendingAccountAnswer) {
  fb->Login();
  Send("AccountInfo", kAccount);
  Send("Login", R"({"loginAnswer":true})");
  fb->update();
  EXPECT_FALSE(fb->AccountArrived());
  EXPECT_TRUE(fb->HasPendingEvent(Kivo::social::TFacebook::eAccountInfo));
  fb->update();
  EXPECT_TRUE(fb->AccountArrived());
}

// The fixture's focus check reads the focus member at each call, so setting it is enough to hold
// the answers back or let them run.
TEST_F(FacebookAnswers, AnswersWaitWhileFocusIsLost) {
  LogIn();
  focus = false;
  Send("AccountInfo", kAccount);
  // Frames without focus consume nothing: the one stored answer is still there after five of them.
  for (int i = 0; i < 5; ++i) fb->update();
  EXPECT_FALSE(fb->AccountArrived());
  EXPECT_EQ(fb->PendingEventCount(), 1u);
  // A login asked meanwhile waits as an event of its own.
  fb->Login();
  EXPECT_TRUE(fb->HasPendingEvent(Kivo::social::TFacebook::eLogin));
  focus = true;
  // The waiting login is taken before the older account answer, so the account needs the second
  // update.
  fb->update();
  EXPECT_EQ(fb->GetLoginState(), 2);
  fb->update();
  EXPECT_TRUE(fb->AccountArrived());
}

// One way for a login to go on or end. The states expected are 2, still waiting, and 1, logged
// out; 0 would need the account, friends and profile too.
struct EndCase {
  const char* what;
  const char* event;  // null: none
  const char* data;
  int frames;  // updates before the answer
  int state;   // the login state after it
};

// Each row runs as a test with a fixture of its own, so the frames waited in one row do not count
// towards the time-out of the next.
class LoginEnds : public FacebookAnswers, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LoginEnds, AsTheAnswerSays) {
  const EndCase& c = GetParam();
  // Calls Login directly, because LogIn would feed in a yes before the row's own answer.
  fb->Login();
  for (int i = 0; i < c.frames; ++i) fb->update();
  // The check must come before Send, which takes a std::string: building one from a null pointer
  // is undefined.
  if (c.event) {
    Send(c.event, c.data);
    fb->update();
  }
  if (std::string(c.event ? c.event : "") == "AccountInfo") fb->update();
  EXPECT_EQ(fb->GetLoginState(), c.state) << c.what;
}

// The rows with 3000 and 3001 frames pin the limit from both sides: after 3000 updates the login
// still waits, and one more logs out.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginEnds,
    ::testing::Values(EndCase{"a yes", "Login", R"({"loginAnswer":true})", 0, 2},
                      EndCase{"a no", "Login", R"({"loginAnswer":false})", 0, 1},
                      EndCase{"no answer in 3000 frames", nullptr, "", 3000, 2},
                      EndCase{"no answer in 3001 frames", nullptr, "", 3001, 1},
                      // The answer after the time-out's logout finds state 1.
                      EndCase{"a yes after the time-out", "Login", R"({"loginAnswer":true})", 3001, 1}),
    [](const ::testing::TestParamInfo<EndCase>& i) {
      // Test names may hold only letters, digits and underscores, and must differ within the
      // suite: "a yes" becomes "a_yes". The cast to unsigned char keeps isalnum defined for
      // negative char values.
      std::string n = i.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// An error in place of the account ends the login through a logout, which shuts the notifications
// down once. Without internet Login leaves the state at 1 and does not pass to 2.
TEST_F(FacebookAnswers, AnAccountErrorLogsOutAndOfflineLoginNeverAsks) {
  LogIn();
  Send("AccountInfo", R"({"error":true})");
  fb->update();
  EXPECT_EQ(fb->GetLoginState(), 1);
  EXPECT_EQ(Count("Notifications::Shutdown"), 1);
  Kivo::TInstances::GetTInst().mInternet = false;
  fb->Login();
  EXPECT_EQ(fb->GetLoginState(), 1);
}

// Each answer gets its own update, so the account, a friend and an invitable friend are really
// there for the logout to remove.
TEST_F(FacebookAnswers, LogoutForgetsTheAccountFriendsAndPendingAnswers) {
  LogIn();
  Send("AccountInfo", kAccount);
  fb->update();
  Send("FriendsInfo", kPage2);
  fb->update();
  Send("InvitableFriends", R"({"data":[{"id":"AVinvite0001","first_name":"Roald","last_name":"Penhallow",
                                        "picture":{"data":{"is_silhouette":false,"url":"https://x/a.jpg"}}}]})");
  fb->update();
  EXPECT_EQ(friends->GetInvitableFriends().size(), 1u);
  // Left without an update on purpose: the count of 0 after the logout then shows that a stored
  // answer was dropped, not handled.
  Send("Requests", R"({"owner":"me","data":[]})");
  fb->Logout();
  EXPECT_EQ(fb->GetLoginState(), 1);
  EXPECT_EQ(fb->PendingEventCount(), 0u);
  EXPECT_TRUE(Kivo::TInstances::GetTInst().mMyFriend->facebookId.empty());
  EXPECT_TRUE(friends->GetFriends(false).empty());
  EXPECT_TRUE(friends->GetInvitableFriends().empty());
  EXPECT_FALSE(profile->GetLoginStatus());
  // Logged out already, the own record is reset again all the same.
  Kivo::TInstances::GetTInst().mMyFriend->facebookId = "x";
  fb->Logout();
  EXPECT_TRUE(Kivo::TInstances::GetTInst().mMyFriend->facebookId.empty());
}

}  // namespace
}  // namespace socialtest
