// The friends' progress from the loopback backend's "Progress" records of
// our sample content, under a fixed clock: levels, carriages and who is
// stuck; a failed answer is asked again once its wait has passed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/Clock.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/social/facebook/SocialFixture.h"

namespace socialtest {
namespace {

testsupport::BackendRig& Rig() { return testsupport::BackendRig::shared(); }

// The content's day: its friends last won 0, 1, 2 and 3 days before it.
constexpr long long kDay = 1767225600;

class FriendProgress : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    ASSERT_TRUE(Rig().running()) << Rig().why();
    ASSERT_TRUE(Rig().reset()) << Rig().why();
    // One hour past the content's day, so the friends' last wins are between 1 hour and 3 days and
    // 1 hour old. Who counts as stuck depends on this clock, so it is fixed before the answers
    // come.
    host::Clock::setWallTime(kDay + 3600);
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(Rig());
    const std::string file = dir.file("records.json");
    ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::sourceDir() +
                               "/content/scripts/make_social_content.py --records " + file),
              0);
    ASSERT_FALSE(Rig().seed("Progress", Parse(testsupport::readFile(file))["Progress"]).isNull()) << Rig().why();
    // The waits between retries are measured on this clock, in milliseconds. It stands still until
    // a test raises now, so a retry cannot fall due by itself.
    friends->SetClock([this] { return now; });
  }
  void TearDown() override {
    queuetest::disconnectFromRig(Rig());
    SocialTest::TearDown();
  }
  // The second SetFbFriends is the first call made with the list marked complete. Its empty list
  // removes nobody: the tests find all four friends by id afterwards.
  void Friends() {
    std::vector<Kivo::social::FriendPtr> list;
    for (const char* id : {"100000000000102", "100000000000103", "100000000000104", "100000000000105"}) {
      auto f = std::make_shared<Kivo::FBFriend>();
      f->facebookId = id;
      f->installed = true;
      list.push_back(f);
    }
    friends->SetFbFriends(list);
    friends->mFriendsListComplete = true;
    friends->SetFbFriends({});
  }
  // Both the query queue and TFacebook must be driven here, as nothing else runs them during a
  // test. It gives up after 20000 rounds of at least a millisecond each.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      QueryManager::GetInstance()->CheckQueue();
      fb->update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  long long now = 1000;
};

TEST_F(FriendProgress, LevelsCarriagesAndStuckFriendsComeFromTheBackend) {
  Friends();
  ASSERT_TRUE(Until([&] { return friends->mLoaded; }));
  struct Want {
    const char* id;
    int reached, carriage, stuck;
    bool notice;
  };
  for (const Want& w : {Want{"100000000000102", 13, 1, 0, false}, Want{"100000000000103", 8, 0, 0, false},
                        Want{"100000000000104", 22, 2, 0, false}, Want{"100000000000105", 4, 0, 4, true}}) {
    Kivo::FBFriend* f = friends->GetFriendByFBId(w.id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->levelReached, w.reached) << w.id;
    EXPECT_EQ(f->carriageLevel, w.carriage) << w.id;
    EXPECT_EQ(f->stuckLevel, w.stuck) << w.id;
    EXPECT_EQ(f->stuckNoticeAllowed, w.notice) << w.id;
  }
  EXPECT_EQ(friends->mProgressObjectIds.size(), 4u);
  EXPECT_EQ(friends->CheckCarriages().size(), 4u);
}

TEST_F(FriendProgress, AFailedAnswerIsAskedAgainAfterItsWait) {
  // Two answers in a row fail, so the wait is 1000 ms after the first and doubles to 2000 ms after
  // the second. The third request succeeds, with now at 4000.
  ASSERT_TRUE(Rig().fault("getObjects", Parse(R"({"kind":"error","form":"object"})"), 2));
  Friends();
  ASSERT_TRUE(Until([&] { return friends->RetryDelayMs() == 1000; }));
  // Time does not move during these updates, so the wait of 1000 ms cannot pass and no query may
  // be queued.
  for (int i = 0; i < 50; ++i) fb->update();
  EXPECT_EQ(QueryManager::GetInstance()->PendingCount(), 0u);  // not asked again yet
  now += 1000;
  ASSERT_TRUE(Until([&] { return friends->RetryDelayMs() == 2000; }));
  now += 2000;
  ASSERT_TRUE(Until([&] { return friends->mLoaded; }));
  // A good answer sets the wait back to 0.
  EXPECT_EQ(friends->RetryDelayMs(), 0);
  EXPECT_EQ(friends->GetFriendByFBId("100000000000105")->levelReached, 4);
}

}  // namespace
}  // namespace socialtest
