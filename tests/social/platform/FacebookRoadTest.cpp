// A login through the desktop provider as the game runs it: the login, the
// account, two friends pages, the invitable friends and two request pages,
// then the profile's answer completes it.
#include <gtest/gtest.h>

#include "tests/social/platform/PlatformFixture.h"

namespace socialtest {
namespace {

class FacebookRoad : public PlatformTest {};

TEST_F(FacebookRoad, ALoginFetchesEverythingAndCompletesWithTheProfilesAnswer) {
  LogIn();
  EXPECT_EQ(fb->GetLoginState(), 2);
  EXPECT_EQ(Calls("FacebookLogin"), (std::vector<std::string>{"[user_friends, public_profile] false"}));
  EXPECT_EQ(Calls("FacebookGetAccountInfo").size(), 1u);
  EXPECT_EQ(Calls("FacebookGetFriends").size(), 2u);
  ASSERT_EQ(Calls("FacebookGetAllRequests").size(), 2u);
  EXPECT_EQ(Calls("FacebookGetAllRequests")[1].rfind("me/apprequests", 0), 0u) << bench.log();
  EXPECT_EQ(Kivo::TInstances::GetTInst().mMyFriend->facebookId, "100000000000101");
  EXPECT_EQ(Kivo::TInstances::GetTInst().mMyFriend->firstName, L"Mira");
  EXPECT_EQ(friends->GetFriends(false).size(), 6u);
  EXPECT_EQ(friends->GetFriends(true).size(), 4u);
  EXPECT_EQ(friends->mTotalFriends, 6);
  EXPECT_EQ(friends->GetInvitableFriends().size(), 2u);
  // The profile's backend login started with the account.
  EXPECT_FALSE(profile->requests.empty());
  EXPECT_EQ(CountCalls("Notifications::Refresh"), 0);
  fb->ProfileCame();
  EXPECT_EQ(fb->GetLoginState(), 0);
  EXPECT_EQ(CountCalls("Notifications::Refresh"), 1);
  // Both request pages are in: the mailbox's share of the forms kept.
  std::vector<std::string> ids;
  for (const auto& m : fb->GetRequests()) ids.push_back(m.id.substr(0, 15));
  EXPECT_EQ(ids, (std::vector<std::string>{"700000000000001", "700000000000002", "700000000000003"}));
  // The turn request, the one without data, the one with bad data and the
  // one without an object are deleted on Facebook.
  EXPECT_EQ(Calls("FacebookDeleteRequest").size(), 4u) << bench.log();
}

TEST_F(FacebookRoad, ALoginAnswerAfterTheTimeOutsLogoutIsIgnored) {
  fb->Login();
  for (int i = 0; i < 3001; ++i) fb->update();
  EXPECT_EQ(fb->GetLoginState(), 1);
  Frames(3);  // the provider's yes comes now
  EXPECT_EQ(fb->GetLoginState(), 1);
  EXPECT_TRUE(Calls("FacebookGetAccountInfo").empty());
  EXPECT_EQ(Calls("FacebookLogout").size(), 1u);
}

}  // namespace
}  // namespace socialtest
