// What a visit to the map queues after a level, from the profile's
// hand-over values, the friends and the map's own state: the types and
// priorities in queue order.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/DataManager.h"
#include "game/social/contract/LevelFriends.h"
#include "tests/map/events/SceneEventsTestSupport.h"

namespace Kivo {
// The friends are only pointed at here.
class FBFriend {};
}  // namespace Kivo

namespace {

using Queue = std::vector<std::pair<int, int>>;  // (type, priority)

// Friend data as the social side would give it.
struct FakeFriends : Kivo::FriendManager {
  // With clear set, the friend is handed out once and forgotten, so the next call gives null.
  // Without it the same friend can be read again.
  Kivo::FBFriend* GetBeatenFriend(bool clear) override {
    Kivo::FBFriend* f = beaten;
    if (clear) beaten = nullptr;
    return f;
  }
  int GetPlaceForOvertake() override { return place; }
  // Works as for the beaten friend: clear empties the field after its value was taken, so the
  // caller still gets the friend.
  Kivo::FBFriend* GetOutrunedFriend(bool clear) override {
    Kivo::FBFriend* f = outrun;
    if (clear) outrun = nullptr;
    return f;
  }
  std::vector<Kivo::FBFriend*> GetStuckedFriends() override { return stuck; }
  std::map<std::string, Kivo::FBFriend*> GetInvitableFriends() override { return invitable; }
  Kivo::FBFriend* beaten = nullptr;
  Kivo::FBFriend* outrun = nullptr;
  int place = 0;
  std::vector<Kivo::FBFriend*> stuck;
  std::map<std::string, Kivo::FBFriend*> invitable;
};

struct FakeFacebook : Kivo::TFacebook {
  bool IsLogged() override { return logged; }
  bool logged = false;
};

class EventGenerationTest : public maptest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The singletons point at members of this fixture. TearDown has to set them back to null, or
    // they would outlive the fakes they point at.
    Kivo::FriendManager::SetInstance(&friends_);
    Kivo::TFacebook::SetInstance(&facebook_);
    // These flags live in a global instance and would carry over from an earlier test. A recheck
    // left on would queue invites as soon as a case has invitable friends.
    Kivo::TInstances::GetTInst().mRecheckMap = false;
    Kivo::TInstances::GetTInst().mPuzzleChecked = false;
    // Fixes the limits the cases count with: the pedestal needs a LastLevel of at least 1, and the
    // Facebook offer is due on levels 8 and 22 but not on 9.
    Kivo::DataManager::getInstance()->mFirstPlaceStartLevel = 1;
    Kivo::DataManager::getInstance()->mFacebookConnectLevels = {8, 22};
  }
  void TearDown() override {
    Kivo::FriendManager::SetInstance(nullptr);
    Kivo::TFacebook::SetInstance(nullptr);
    // The id is kept by the global app object, not by the profile. The offer test writes "1234"
    // there, and that would suppress the offer in a later test.
    if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->SetLastFbId(L"");
    SceneTest::TearDown();
  }
  // Copies the queue front to back without changing it. As a vector, the copy lets one comparison
  // check types, priorities, order and the absence of extra events.
  Queue Queued() const {
    Queue out;
    for (const auto& e : scene_->GetEvents().Records()) out.emplace_back(e->type, e->priority);
    return out;
  }

 public:
  // The cases' set-ups reach these.
  using SceneTest::profile_;
  using SceneTest::scene_;
  FakeFriends friends_;
  FakeFacebook facebook_;
  // Only their addresses matter: they stand for two different friends and hold no data.
  Kivo::FBFriend a_, b_;
};

// Each case starts from an empty profile, fresh friend data and a new map, then applies its own
// set-up and runs CheckEvents once. The carriage's move at 14 turns up even when no flag is set,
// so most lists contain it. The cases without it show what replaces or blocks it: a bad bot's
// jump, a level rise, another chapter.
TEST_F(EventGenerationTest, FlagsInTypesAndPrioritiesOut) {
  struct Case {
    const char* what;
    // Takes the fixture as an argument because the lambdas capture nothing. That is why the
    // members it needs are made public above.
    std::function<void(EventGenerationTest&)> setUp;
    Queue queued;
  } cases[] = {
      {"a plain visit: the carriage's move", [](EventGenerationTest&) {},
       {{EVENT_CARRIAGE_MOVE, 14}}},
      {"a level won with stars: stars, the drive, then the exit",
       [](EventGenerationTest& t) {
         t.profile_.SetIntegerValue("addstar_lvl", 1);
         t.profile_.SetBoolValue("win_exit", true);
         t.profile_.SetBoolValue("CarriageMove", true);
       },
       {{EVENT_ADD_STARS, 4}, {EVENT_CARRIAGE_MOVE, 14}, {EVENT_WIN_EXIT, 20}}},
      {"a bad bot's jump carries the move",
       [](EventGenerationTest& t) { t.scene_->AddEvent(Event(EVENT_BAD_BOT_JUMP, 11)); },
       {{EVENT_BAD_BOT_WITH_MOVE, 11}}},
      {"a carriage level rise zooms and does not drive",
       [](EventGenerationTest& t) { t.scene_->mCarriageLevelUpPending = true; },
       {{EVENT_CARRIAGE_ZOOM, 7}}},
      {"another chapter, going home: the drive, then the switch",
       [](EventGenerationTest& t) {
         // The visible chapter differs from the player's, which by itself queues nothing, as the
         // case after this one shows. Going home is what adds the drive and, one priority later,
         // the switch.
         t.scene_->mPlayerChapter = 2;
         t.scene_->mVisibleChapter = 1;
         t.scene_->mGoHome = true;
       },
       {{EVENT_CARRIAGE_MOVE, 14}, {EVENT_CHAPTER_SWITCH, 15}}},
      {"another chapter, not going home: nothing", [](EventGenerationTest& t) {
         t.scene_->mPlayerChapter = 2;
         t.scene_->mVisibleChapter = 1;
       },
       {}},
      {"the pedestal before the first place's level: none",
       [](EventGenerationTest& t) {
         // LastLevel 0 is below the first place's start level of 1, so the flag alone does not
         // bring the pedestal. The next case raises LastLevel to 1 and gets it at priority 2.
         t.profile_.SetBoolValue("RunPedestal", true);
         t.profile_.SetIntegerValue("LastLevel", 0);
       },
       {{EVENT_CARRIAGE_MOVE, 14}}},
      {"the pedestal from the first place's level on",
       [](EventGenerationTest& t) {
         t.profile_.SetBoolValue("RunPedestal", true);
         t.profile_.SetIntegerValue("LastLevel", 1);
       },
       {{EVENT_PEDESTAL, 2}, {EVENT_CARRIAGE_MOVE, 14}}},
      {"a beaten friend with a place, an outrun one",
       [](EventGenerationTest& t) {
         // The overtake takes three things together: the flag, a beaten friend and a place. The
         // outrun friend is independent of it and sorts behind, 3 after 1.
         t.profile_.SetBoolValue("Overtake", true);
         t.profile_.SetBoolValue("Outrun", true);
         t.friends_.beaten = &t.a_;
         t.friends_.place = 2;
         t.friends_.outrun = &t.b_;
       },
       {{EVENT_OVERTAKE, 1}, {EVENT_OUTRUN, 3}, {EVENT_CARRIAGE_MOVE, 14}}},
      {"a beaten friend without the flag: none",
       [](EventGenerationTest& t) {
         t.friends_.beaten = &t.a_;
         t.friends_.place = 2;
       },
       {{EVENT_CARRIAGE_MOVE, 14}}},
      {"stuck friends once friend data is in and no request runs",
       [](EventGenerationTest& t) {
         // Both conditions are needed: the data has arrived and no request is running. The next
         // case differs in mRequest alone and gets no event.
         t.friends_.mLoaded = true;
         t.friends_.stuck = {&t.a_};
       },
       {{EVENT_STUCK_FRIENDS, 1}, {EVENT_CARRIAGE_MOVE, 14}}},
      {"stuck friends while a request runs: none",
       [](EventGenerationTest& t) {
         t.friends_.mLoaded = true;
         t.friends_.mRequest = true;
         t.friends_.stuck = {&t.a_};
       },
       {{EVENT_CARRIAGE_MOVE, 14}}},
      {"invitable friends on a fresh start",
       [](EventGenerationTest& t) {
         // Set on the global instance, so resetting the friends and the profile does not undo it.
         // The loop below clears it before every case.
         Kivo::TInstances::GetTInst().mRecheckMap = true;
         t.friends_.invitable = {{"1", &t.a_}};
       },
       {{EVENT_INVITES, 1}, {EVENT_CARRIAGE_MOVE, 14}}},
      {"the rating prompt while no rating event was counted",
       [](EventGenerationTest& t) { t.profile_.SetBoolValue("showRateIt", true); },
       {{EVENT_RATE_IT, 2}, {EVENT_CARRIAGE_MOVE, 14}}},
      {"the rating prompt after a counted one: none",
       [](EventGenerationTest& t) {
         t.profile_.SetBoolValue("showRateIt", true);
         t.profile_.SetIntegerValue("rateEventsCount", 1);
       },
       {{EVENT_CARRIAGE_MOVE, 14}}},
      {"the store's hint", [](EventGenerationTest& t) {
         t.profile_.SetBoolValue("ShowStoreButtonFx", true);
       },
       {{EVENT_BUTTON_HINT, 1}, {EVENT_CARRIAGE_MOVE, 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    // Assigns into the existing object, so the address given to the singleton in SetUp stays valid
    // while all friend data returns to its defaults.
    friends_ = FakeFriends();
    Kivo::TInstances::GetTInst().mRecheckMap = false;
    // Has to come before the set-up: some cases write to the scene's fields or add an event to its
    // queue, and both must be in place when CheckEvents runs.
    MakeMap(1920, 2160, {500, 1500});
    c.setUp(*this);
    scene_->CheckEvents();
    EXPECT_EQ(Queued(), c.queued);
  }
}

// All the flags are set for a single visit, so one CheckEvents call must use up every one of them,
// including those whose event loses out to another.
TEST_F(EventGenerationTest, OneShotFlagsGoAsTheyAreRead) {
  profile_.SetBoolValue("Overtake", true);
  profile_.SetBoolValue("RunPedestal", true);
  profile_.SetBoolValue("Outrun", true);
  profile_.SetBoolValue("ShowStoreButtonFx", true);
  profile_.SetBoolValue("ShowWheelButtonFx", true);
  profile_.SetBoolValue("showRateIt", true);
  MakeMap(1920, 2160, {500, 1500});
  scene_->CheckEvents();
  for (const char* key : {"Overtake", "RunPedestal", "Outrun", "ShowStoreButtonFx", "ShowWheelButtonFx"})
    EXPECT_FALSE(profile_.GetBoolValue(key, false)) << key;
  // The rating flag stays until its window has been shown.
  EXPECT_TRUE(profile_.GetBoolValue("showRateIt", false));
  // Store and wheel flags were both set. The first button hint in the queue is the store's, so the
  // store is ahead of the wheel.
  const sEvent* store = scene_->GetEvents().Find(EVENT_BUTTON_HINT);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->strings.at("type"), "store");
}

TEST_F(EventGenerationTest, TheFacebookOfferComesOnItsLevelsOnlyAndNeverAfterALogin) {
  struct Case {
    const char* what;
    int level;
    bool logged;
    const wchar_t* lastId;
    bool offered;
  } cases[] = {
      {"level 8", 8, false, L"", true},
      {"level 22", 22, false, L"", true},
      {"level 9", 9, false, L"", false},
      {"logged in", 8, true, L"", false},
      {"a Facebook id was used once", 8, false, L"1234", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    MakeMap(1920, 2160, {500, 1500});
    MakeMarker();
    facebook_.logged = c.logged;
    Kivo::gKivoAppBase->SetLastFbId(c.lastId);
    scene_->mCurrentLevel = c.level;
    profile_.SetBoolValue("win_exit", true);
    scene_->CheckEvents();
    const sEvent* offer = scene_->GetEvents().Find(EVENT_FACEBOOK_OFFER);
    EXPECT_EQ(offer != nullptr, c.offered);
    // 17 puts the offer between the carriage's move at 14 and the level exit at 20.
    if (offer) { EXPECT_EQ(offer->priority, 17); }
  }
}

// Follow is off when the played level is the one just before the current level: 3 + 1 = 4. With 2
// played and 4 current it was a replay, and follow is on.
TEST_F(EventGenerationTest, TheStarFollowFlagFollowsThePlayedLevelWithoutCastleEvents) {
  struct Case {
    const char* what;
    int played, current;
    bool follow;
  } cases[] = {
      {"the next level was won", 3, 4, false},
      {"a replay", 2, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    profile_.SetIntegerValue("PlayedLevel", c.played);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mCurrentLevel = c.current;
    scene_->SetPlayedLevel(c.played);
    scene_->CheckEvents();
    EXPECT_EQ(scene_->GetStarFollow(), c.follow);
  }
}

// The queue owns the records it is given, so the same pointer queued twice would be deleted twice.
// DropSharedRecords takes out both entries, not just the second, and leaves the unrelated outrun
// event alone.
TEST_F(EventGenerationTest, ARecordHandedTwiceIsDeletedOnce) {
  MakeMap(1920, 2160, {500, 1500});
  sEvent* twice = Event(EVENT_RATE_IT, 2);
  scene_->AddEvent(twice);
  scene_->AddEvent(twice);
  scene_->AddEvent(Event(EVENT_OUTRUN, 3));
  scene_->GetEvents().DropSharedRecords();
  EXPECT_EQ(Queued(), (Queue{{EVENT_OUTRUN, 3}}));
}

// Level 999 is in no chapter, so it stands for a current level that is not on the visible map.
// Going home still gives the zoom there; without it the return to the chapter is queued instead.
TEST_F(EventGenerationTest, TheCarriageEventZoomsOnThePlayersChapterElseReturnsToIt) {
  struct Case {
    const char* what;
    int currentLevel;  // chapter 1 holds the first levels
    bool goHome;
    Queue queued;
  } cases[] = {
      // The camera goes to the carriage first.
      {"on the current level's chapter", 2, false, {{EVENT_CAMERA_MOVE, 6}, {EVENT_CARRIAGE_ZOOM, 7}}},
      {"another chapter, going home", 999, true, {{EVENT_CAMERA_MOVE, 6}, {EVENT_CARRIAGE_ZOOM, 7}}},
      {"another chapter", 999, false, {{EVENT_CHAPTER_RETURN, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mVisibleChapter = 1;
    scene_->mCurrentLevel = c.currentLevel;
    scene_->mGoHome = c.goHome;
    // Queued beforehand to see which branch keeps it. The return branch must drop it although both
    // have priority 20.
    scene_->AddEvent(Event(EVENT_WIN_EXIT, 20));
    scene_->CheckCarriageEvent();
    Queue queued = Queued();
    // The level exit stays only beside the zoom.
    Queue expected = c.queued;
    // The exit is appended at the end because 20 sorts behind the camera's 6 and the zoom's 7.
    if (c.queued.back().first == EVENT_CARRIAGE_ZOOM) expected.emplace_back(EVENT_WIN_EXIT, 20);
    EXPECT_EQ(queued, expected);
    // The flag is used up in every case, so a later check does not go home again by itself.
    EXPECT_FALSE(scene_->mGoHome);
  }
}

}  // namespace
