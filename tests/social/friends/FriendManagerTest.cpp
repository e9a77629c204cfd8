// The friend manager's records, progress, made-up friends, rankings and
// logout. Records are shared: a record someone still shows outlives a new
// page and a logout (the sanitizers' runs check the memory).
#include <gtest/gtest.h>

#include "halvex/core/MPTK.h"
#include "host/Clock.h"
#include "game/social/SocialJson.h"
#include "tests/social/facebook/SocialFixture.h"

namespace socialtest {
namespace {

using Kivo::FBFriend;
using Kivo::social::FriendPtr;

// Feeds the friend manager hand-made records and backend answers and reads back what it derives
// from them: levels, places, overtakes and retry times. Records come from Friend or Scored and go
// in through SetFbFriends, mostly by way of Complete; progress answers go straight to
// RefreshCallback. The tests that rank real friends call AppplyNewData before LoadLevelScores.
// Clocks are set by the tests, so waits and day counts are exact.
FriendPtr Friend(const std::string& id, bool installed, const std::string& gender = "male") {
  auto f = std::make_shared<FBFriend>();
  f->facebookId = id;
  f->installed = installed;
  f->gender = gender;
  return f;
}

class FriendTable : public SocialTest {
 protected:
  // A complete list of these friends.
  void Complete(const std::vector<FriendPtr>& list) {
    // The records go in while the list still counts as unfinished. The empty second page is then
    // the first one handled with the flag set, which lets the manager act on the whole list
    // without adding anyone.
    friends->SetFbFriends(list);
    friends->mFriendsListComplete = true;
    friends->SetFbFriends({});
  }
  // A friend with scores on the given levels, at the level after them.
  FriendPtr Scored(const std::string& id, std::map<int, int> scores, int place = 0) {
    FriendPtr f = Friend(id, true);
    f->scores = std::move(scores);
    // Reads f->scores because the parameter was moved from a line earlier. The map is ordered, so
    // the last key is the highest level: {1, 2} gives 3. An empty map has no last entry and gets
    // level 1.
    f->levelReached = f->scores.empty() ? 1 : f->scores.rbegin()->first + 1;
    f->place = place;
    return f;
  }
};

TEST_F(FriendTable, NoPlayingFriendMakesTheDataReadyAtOnceWithoutAQuery) {
  Complete({Friend("1", false), Friend("2", false)});
  // Neither friend has the game installed, so there is nobody whose progress must be asked for,
  // and both flags are set without waiting for an answer.
  EXPECT_TRUE(friends->mLoaded);
  EXPECT_TRUE(friends->mStuckCheckReady);
  EXPECT_EQ(friends->GetFriends(false).size(), 2u);
  EXPECT_TRUE(friends->GetFriends(true).empty());
  EXPECT_EQ(QueryManager::GetInstance()->PendingCount(), 0u);
  EXPECT_EQ(friends->RetryDelayMs(), 0);
}

// One row of backend data and the state expected from it. The reached level is the number of level
// entries plus one, or 0 without "Progress". The stuck level is either 0 or that same reached
// level.
struct ProgressCase {
  const char* what;
  int levels;       // level entries in "Progress"; -1: no "Progress"
  int daysSinceWin;  // -1: no "LastWinYear"
  int reached, stuck;
  bool notice;
};

class ProgressAnswers : public FriendTable, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressAnswers, GiveLevelAndStuckState) {
  const ProgressCase& c = GetParam();
  const long long now = 1800000000;
  // Pins the time so that the win date is an exact number of days back: three days give 1800000000
  // - 259200 = 1799740800.
  host::Clock::setWallTime(now);
  FriendPtr f = Friend("100000000000102", true);
  // The manager keeps this very record, so what the answer changes can be read through f
  // afterwards.
  friends->SetFbFriends({f});
  Json::Value record;
  record["objectId"] = "obj1";
  record["Facebook_ID"] = "100000000000102";
  record["CarriageLevel"] = 2;
  // Minus one leaves the key out altogether, which is not the same as an empty object.
  if (c.levels >= 0) {
    record["Progress"] = Json::Value(Json::objectValue);
    for (int n = 1; n <= c.levels; ++n) {
      Json::Value l(Json::arrayValue);
      l.append(n);
      l.append(3);
      l.append(1000 * n);
      // Each entry is keyed by the level number as text and holds the score in its third element:
      // level 12 is "12" with [12, 3, 12000].
      record["Progress"][std::to_string(n)] = l;
    }
  }
  if (c.daysSinceWin >= 0) record["LastWinYear"] = Json::UInt64(now - 86400LL * c.daysSinceWin);
  Json::Value answer;
  answer["result"]["result"].append(record);
  // This record belongs to nobody in the list. It must not disturb the others, yet its object id
  // is still collected below.
  answer["result"]["result"].append(Parse(R"({"objectId":"obj2","Facebook_ID":"stranger"})"));
  friends->RefreshCallback(1, Kivo::social::CompactJson(answer));
  EXPECT_EQ(f->levelReached, c.reached) << c.what;
  EXPECT_EQ(f->stuckLevel, c.stuck) << c.what;
  EXPECT_EQ(f->stuckNoticeAllowed, c.notice) << c.what;
  EXPECT_EQ(f->carriageLevel, 2);
  // Without the guard the row with -1 would index a level that does not exist; operator[] would
  // insert a zero and compare it with -1000.
  if (c.levels > 0) { EXPECT_EQ(f->scores[c.levels], 1000 * c.levels); }
  EXPECT_TRUE(friends->mLoaded);
  EXPECT_EQ(friends->mProgressObjectIds, (std::vector<std::string>{"obj1", "obj2"}));
  // The clock is static and outlives the fixture. The checks above are EXPECTs, so a failed one
  // still gets here; an ASSERT would return early and leave the pinned time to later tests.
  host::Clock::setWallTime(0);
}

// The limit lies between two and three days: a win two days ago is not stuck, one three days ago
// is. A missing win date counts as stuck but allows no notice.
INSTANTIATE_TEST_SUITE_P(Table, ProgressAnswers,
                         ::testing::Values(ProgressCase{"12 levels, won a day ago", 12, 1, 13, 0, false},
                                           ProgressCase{"12 levels, won three days ago", 12, 3, 13, 13, true},
                                           ProgressCase{"won two days ago", 4, 2, 5, 0, false},
                                           ProgressCase{"no win date", 4, -1, 5, 5, false},
                                           ProgressCase{"no progress", -1, -1, 0, 0, false}));

TEST_F(FriendTable, FakeFriendsScoreFromTheBaseWithoutATableAndAreMadeOnce) {
  EXPECT_EQ(friends->GetMaxFriendScore(0), nullptr);  // before any fake friend
  friends->MakeFakeFriends(4, 5000);
  std::vector<int> scores;
  for (FBFriend* f : friends->GetLevelFriends()) scores.push_back(f->levelScore);
  // The three scores are the base plus 2000, 3000 and 4000, and the carriage levels count up from
  // the first argument: 4, 5, 6.
  EXPECT_EQ(scores, (std::vector<int>{7000, 8000, 9000}));
  FBFriend* first = friends->GetFriendByFBId("fake_friend_1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->fake);
  EXPECT_EQ(first->carriageLevel, 4);
  EXPECT_EQ(friends->GetFriendByFBId("fake_friend_3")->carriageLevel, 6);
  friends->MakeFakeFriends(5, 100);
  EXPECT_EQ(friends->GetFriendByFBId("fake_friend_1"), first);  // re-scored, not made again
  EXPECT_EQ(first->levelScore, 2100);
  EXPECT_EQ(friends->GetLevelFriends().size(), 3u);
  // With base 100 the scores are 2100, 3100 and 4100. Only the last is above 3500, and none is
  // above 4200, which gives null.
  EXPECT_EQ(friends->GetMaxFriendScore(3500)->facebookId, "fake_friend_3");
  EXPECT_EQ(friends->GetMaxFriendScore(4200), nullptr);
}

TEST_F(FriendTable, TheLaterOfTwoEqualScoresIsBeatenAndHandedOutOnce) {
  Complete({Scored("a", {{3, 500}}, 2), Scored("b", {{3, 500}}, 3), Scored("c", {{3, 900}}, 1),
            Scored("z", {{3, 0}}, 4)});
  friends->AppplyNewData();
  friends->LoadLevelScores(3);
  ASSERT_EQ(friends->GetLevelFriends().size(), 4u);
  EXPECT_FALSE(friends->IOvertookfriend(400, 3, 0));  // no score below 400 but the zero
  // 800 passes a and b at 500 but not c at 900. Of the equal two the later one, b, is taken, and
  // the place reported is b's 3.
  EXPECT_TRUE(friends->IOvertookfriend(800, 3, 100));
  FBFriend* beaten = friends->GetBeatenFriend(false);
  ASSERT_NE(beaten, nullptr);
  EXPECT_EQ(beaten->facebookId, "b");
  EXPECT_EQ(beaten->overtakeLevel, 3);
  EXPECT_EQ(friends->GetPlaceForOvertake(), 3);
  // Passing true returns the friend and forgets it, so the next call gives null; passing false
  // above only looked.
  EXPECT_EQ(friends->GetBeatenFriend(true), beaten);
  EXPECT_EQ(friends->GetBeatenFriend(true), nullptr);
}

TEST_F(FriendTable, ABeatenFriendOutlivesANewPageAndALogout) {
  Complete({Scored("a", {{3, 500}}, 2)});
  friends->AppplyNewData();
  friends->LoadLevelScores(3);
  ASSERT_TRUE(friends->IOvertookfriend(800, 3, 0));
  FBFriend* beaten = friends->GetBeatenFriend(false);
  // The same friend comes again: the record shown takes the new data.
  FriendPtr again = Friend("a", true);
  again->firstName = L"Again";
  friends->SetFbFriends({again});
  // The same address shows that new data is copied into the held record instead of replacing it,
  // so raw pointers handed out earlier stay valid over a new page.
  EXPECT_EQ(friends->GetFriendByFBId("a"), beaten);
  EXPECT_EQ(beaten->firstName, L"Again");
  // After a logout the window still holds its share.
  FriendPtr kept = friends->Keep(beaten);
  // Keep must come first: the logout drops the manager's share, and a raw pointer would not hold
  // the record.
  friends->FBLogout();
  EXPECT_EQ(friends->GetFriendByFBId("a"), nullptr);
  EXPECT_EQ(kept->firstName, L"Again");
}

TEST_F(FriendTable, LogoutForgetsEveryRealAndInvitableFriendEvenWhenNonePlayed) {
  friends->MakeFakeFriends(2, 1000);
  Complete({Friend("1", false), Friend("2", false)});
  friends->SetInvitableFriends({Friend("AVinvite0001", false)});
  friends->FBLogout();
  std::vector<std::string> left;
  for (const auto& f : friends->GetFriends(false)) left.push_back(f.first);
  EXPECT_EQ(left, (std::vector<std::string>{"fake_friend_1", "fake_friend_2", "fake_friend_3"}));
  EXPECT_TRUE(friends->GetInvitableFriends().empty());
  EXPECT_FALSE(friends->mLoaded);
  EXPECT_FALSE(friends->mFriendsListComplete);
  // The made-up friends stay in the table but leave the level list, which MakeFakeFriends had
  // filled.
  EXPECT_TRUE(friends->GetLevelFriends().empty());
}

TEST_F(FriendTable, StuckFriendsNeedTheCheckAndReadyAndANotice) {
  FriendPtr stuck = Scored("s", {{1, 10}});
  stuck->stuckLevel = 2;
  stuck->stuckNoticeAllowed = true;
  // Differs from the first friend only in lacking the notice permission, so that alone keeps it
  // out of the result.
  FriendPtr quiet = Scored("q", {{1, 10}});
  quiet->stuckLevel = 2;
  Complete({stuck, quiet});
  friends->AppplyNewData();
  EXPECT_TRUE(friends->GetStuckedFriends().empty());  // the mailbox has not said yet
  friends->mStuckCheckReady = true;
  ASSERT_EQ(friends->GetStuckedFriends().size(), 1u);
  EXPECT_EQ(friends->GetStuckedFriends()[0]->facebookId, "s");
  friends->SetAvailableNotifForStuck("s", false);
  // An unknown id is passed over and adds no stuck friend.
  friends->SetAvailableNotifForStuck("nobody", true);
  EXPECT_TRUE(friends->GetStuckedFriends().empty());
}

TEST_F(FriendTable, AFailedProgressQueryIsAskedAgainAfterADoublingWaitUntilLogout) {
  long long now = 5000;
  friends->SetClock([&now] { return now; });
  Complete({Friend("1", true)});
  std::vector<long long> waits;
  // Unreadable text and each of these forms of "error" count as a failure and lengthen the same
  // wait. It doubles from 1000 ms; after 32000 the next step would be 64000 and is held at 60000.
  for (const char* answer : {"not json", R"({"error":true})", R"({"error":{"code":"1","description":"d"}})",
                             R"({"error":"timeout"})", R"({"error":true})", R"({"error":true})",
                             R"({"error":true})", R"({"error":true})"}) {
    friends->RefreshCallback(1, answer);
    waits.push_back(friends->RetryDelayMs());
  }
  EXPECT_EQ(waits, (std::vector<long long>{1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000}));
  EXPECT_EQ(friends->RetryAtMs(), now + 60000);
  // The retry is due at 5000 + 60000 = 65000. At 64999 Update leaves it alone, and at 65000 it
  // sends and clears the time.
  now += 59999;
  friends->Update();
  EXPECT_EQ(friends->RetryAtMs(), 5000 + 60000);  // not due yet
  now += 1;
  friends->Update();
  EXPECT_EQ(friends->RetryAtMs(), 0);  // sent again
  // An answer that works ends the back-off; one other "error" value is no error.
  friends->RefreshCallback(1, R"({"error":"other","result":{"result":[]}})");
  EXPECT_EQ(friends->RetryDelayMs(), 0);
  friends->RefreshCallback(1, R"({"error":true})");
  EXPECT_NE(friends->RetryAtMs(), 0);
  // Logging out with a retry planned cancels it and resets the wait.
  friends->FBLogout();
  EXPECT_EQ(friends->RetryAtMs(), 0);
  EXPECT_EQ(friends->RetryDelayMs(), 0);
}

TEST_F(FriendTable, TopPlacesOutrunAndTheLevelList) {
  Kivo::TInstances::GetTInst().mMyFriend = Kivo::MakeFriendRecord();
  Kivo::TInstances::GetTInst().mMyFriend->facebookId = "me";
  Complete({Scored("a", {{1, 10}, {2, 20}}), Scored("b", {{1, 30}})});
  friends->AppplyNewData();
  friends->SetTopPlace("a", 2, false);
  EXPECT_EQ(friends->GetFriendByFBId("a")->place, 2);
  profile->SetBoolValue("pedestal_available", true);
  // Reaching first place oneself uses up "pedestal_available": the key is removed and
  // "RunPedestal" is set in its stead.
  friends->SetTopPlace("me", 1, true);
  EXPECT_EQ(Kivo::TInstances::GetTInst().mMyFriend->place, 1);
  EXPECT_TRUE(profile->GetBoolValue("RunPedestal", false));
  EXPECT_FALSE(profile->HaveBoolValue("pedestal_available"));
  EXPECT_FALSE(friends->IOutrunFriend(7));
  EXPECT_TRUE(friends->IOutrunFriend(2));
  EXPECT_EQ(friends->GetOutrunedFriend(true)->facebookId, "b");
  EXPECT_EQ(friends->GetOutrunedFriend(true), nullptr);
  friends->LoadLevelScores(1);
  // The repeated id finds nothing the second time and must not take b with it.
  friends->RemoveFromFriendsForLevelByID({"a", "a"});
  ASSERT_EQ(friends->GetLevelFriends().size(), 1u);
  EXPECT_EQ(friends->GetLevelFriends()[0]->facebookId, "b");
  // True only if every listed friend has the flag, so an empty list passes, while an unknown id
  // counts as a friend without it.
  EXPECT_TRUE(friends->AreTheyHaveNewMessageSystem({}));
  EXPECT_FALSE(friends->AreTheyHaveNewMessageSystem({"a"}));
  friends->GetFriendByFBId("a")->newMessageSystem = true;
  EXPECT_TRUE(friends->AreTheyHaveNewMessageSystem({"a"}));
  EXPECT_FALSE(friends->AreTheyHaveNewMessageSystem({"a", "nobody"}));
}

}  // namespace
}  // namespace socialtest
