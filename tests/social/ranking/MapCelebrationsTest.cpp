// From a won level to the map's celebrations: the friends slider of a first
// win that passes two friends stuck on the level, takes first place and
// beats the old best raises "Overtake", "RunPedestal" and "Outrun"; the map
// scene's visit turns them into its events, and each event opens the real
// window with the friends the slider recorded, one after the other.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/map/scene/Scene.h"
#include "game/social/celebrate/CelebrationState.h"
#include "game/social/contract/MapSocialWindows.h"
#include "tests/social/ranking/RankingFixture.h"

namespace rankingtest {
namespace {

constexpr int kLevel = 9;

class MapCelebrations : public RankingTest {
 protected:
  void SetUp() override {
    RankingTest::SetUp();
    Reached(kLevel);
    auto& own = Kivo::TInstances::GetTInst().mMyFriend;
    if (!own) own = Kivo::MakeFriendRecord();
    own->facebookId = "100000000000101";
    own->firstName = L"Mira";
    Kivo::DataManager::getInstance()->mFirstPlaceStartLevel = 1;
  }
  void TearDown() override {
    scene_.reset();
    RankingTest::TearDown();
  }
  // Two playing friends who reached the level and stopped there.
  void StuckFriends() {
    std::vector<Kivo::social::FriendPtr> list;
    for (const char* id : {"f01", "f02"}) {
      auto f = std::make_shared<Kivo::FBFriend>();
      f->facebookId = id;
      f->firstName = Kivo::StringToKivoString(id);
      f->installed = true;
      f->levelReached = kLevel;
      f->scores[kLevel] = id[2] == '1' ? 3000 : 2000;
      list.push_back(f);
    }
    friends_->SetFbFriends(list);
    friends_->mLoaded = true;
    profile_->SetLoginStatus(true);
    friends_->LoadLevelScores(kLevel);
  }
  // One frame of the map and of the stage.
  void Frame() {
    scene_->UpdateF(1.0f / 60);
    Step(1.0f / 60, &owner_);
  }
  Kivo::Widget* Shown(const std::wstring& name) {
    for (const auto& actor : stage_->GetActors())
      if (actor.GetActorName() == name) return actor.GetActorWidget();
    return nullptr;
  }
  template <typename Done>
  bool FramesUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
  std::unique_ptr<Kivo::Scene> scene_;
};

TEST_F(MapCelebrations, AWinsFlagsOpenTheOvertakeThePedestalAndTheOutrunOnTheMap) {
  StuckFriends();
  {
    Kivo::social::TopScoresGroup group;
    group.SetWin(kLevel, 5000, 1000, 2000, 3000, 3);
    ASSERT_EQ(group.slider->GetMyPlace(), 1);
  }
  for (const char* flag : {"Overtake", "RunPedestal", "Outrun"}) EXPECT_TRUE(profile_->GetBoolValue(flag, false)) << flag;
  Kivo::FBFriend* first = friends_->GetFriendByFBId("f01");
  Kivo::FBFriend* second = friends_->GetFriendByFBId("f02");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Kivo::FBFriend* outrun = friends_->GetOutrunedFriend(false);
  ASSERT_NE(outrun, nullptr);
  profile_->SetIntegerValue("LastLevel", kLevel);

  scene_ = std::make_unique<Kivo::Scene>();
  scene_->CheckEvents();
  for (const char* flag : {"Overtake", "RunPedestal", "Outrun"}) EXPECT_FALSE(profile_->HaveBoolValue(flag)) << flag;

  struct Opened {
    const wchar_t* name;
    std::function<void(Kivo::Widget*)> check;
  } opened[] = {
      {L"overtakeWindow",
       [&](Kivo::Widget* w) {
         auto* window = dynamic_cast<Kivo::Overtake*>(w);
         ASSERT_NE(window, nullptr);
         EXPECT_EQ(window->mFriend, first) << "the best friend passed";
         EXPECT_EQ(window->mPlace, 2);
       }},
      {L"Pedestal",
       [&](Kivo::Widget* w) {
         auto* window = dynamic_cast<Kivo::Pedestal*>(w);
         ASSERT_NE(window, nullptr);
         EXPECT_EQ(window->mRanked[1], first);
         EXPECT_EQ(window->mRanked[2], second);
       }},
      {L"outrunWindow",
       [&](Kivo::Widget* w) {
         auto* window = dynamic_cast<Kivo::Outrun*>(w);
         ASSERT_NE(window, nullptr);
         EXPECT_EQ(window->mFriend, outrun);
       }},
  };
  for (const Opened& o : opened) {
    SCOPED_TRACE(Kivo::KivoStringToString(o.name));
    ASSERT_TRUE(FramesUntil([&] { return Shown(o.name) != nullptr; }));
    auto* window = dynamic_cast<Kivo::CelebrationWindow*>(Shown(o.name));
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->mState, nullptr) << "the social window, not a stand-in";
    o.check(window);
    EXPECT_TRUE(FramesUntil([&] { return window->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
    // Back closes each without sharing (the pedestal takes it after a second).
    ASSERT_TRUE(FramesUntil([&] {
      window->KeyUp(Kivo::celebrate::kBackKey);
      return window->GetFlyState() == Kivo::FlyingWindow::kFlyingOut;
    }));
    EXPECT_TRUE(FramesUntil([&] { return Shown(o.name) == nullptr; }));
  }
  EXPECT_EQ(friends_->GetOutrunedFriend(false), nullptr) << "the outrun event took its friend";
  EXPECT_EQ(friends_->GetBeatenFriend(false), nullptr);
}

}  // namespace
}  // namespace rankingtest
