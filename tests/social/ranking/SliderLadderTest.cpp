// The friends slider after a won level over the real friend manager's
// records: the trim of long ladders, made-up friends making way, ties and
// friends without a score, the crowns, and the overtake, outrun and
// first-place flags the map's celebrations read.
#include <algorithm>
#include <string>
#include <vector>

#include "game/match3/ui/PuzzleWinWindow.h"
#include "tests/social/ranking/RankingFixture.h"

namespace rankingtest {
namespace {

using Group = Kivo::social::TopScoresGroup;
using Row = Kivo::FriendsSlider::sFriend;

// The player's current level: won levels 1 to 8 leave no score on it.
constexpr int kLevel = 9;
const char* const kOwnId = "100000000000101";

class SliderLadder : public RankingTest {
 protected:
  void SetUp() override {
    RankingTest::SetUp();
    Reached(9);
    Own()->facebookId = kOwnId;
    Own()->firstName = L"Mira";
  }
  Kivo::FBFriend* Own() {
    auto& own = Kivo::TInstances::GetTInst().mMyFriend;
    if (!own) own = Kivo::MakeFriendRecord();
    return own.get();
  }
  // Playing friends "f01", "f02"... with these scores on the level (0: none)
  // and the level reached; logged in, so no made-up friends are added.
  void Friends(const std::vector<int>& scores, int reached = kLevel + 2) {
    // A fresh manager: no friend of an earlier case stays.
    Kivo::social::FriendManager::Destroy();
    friends_ = Kivo::social::FriendManager::GetInstance();
    std::vector<Kivo::social::FriendPtr> list;
    for (size_t i = 0; i < scores.size(); ++i) {
      auto f = std::make_shared<Kivo::FBFriend>();
      char id[8];
      std::snprintf(id, sizeof id, "f%02d", static_cast<int>(i + 1));
      f->facebookId = id;
      f->firstName = Kivo::StringToKivoString(id);
      f->installed = true;
      f->levelReached = reached;
      f->scores[kLevel] = scores[i];
      list.push_back(f);
    }
    friends_->SetFbFriends(list);
    friends_->mLoaded = true;
    profile_->SetLoginStatus(true);
    // The level's start window loaded the scores before the level was played.
    friends_->LoadLevelScores(kLevel);
  }
  // The player's best before this win, as the start window left it.
  void PreviousBest(int score) {
    if (score > 0) profile_->SaveLevel(kLevel, 1, score);
    Own()->levelScore = score;
  }
  std::unique_ptr<Group> Win(int score) {
    auto g = std::make_unique<Group>();
    g->SetWin(kLevel, score, 1000, 2000, 3000, 1);
    return g;
  }
  static std::vector<int> Places(const Group& g) { return g.slider->Places(); }
  static const Row* RowOf(const Group& g, const std::string& id) {
    for (const Row* r : g.slider->Rows())
      if (r->friend_ && r->friend_->facebookId == id) return r;
    return nullptr;
  }
};

TEST_F(SliderLadder, ALongLadderShowsTheTopThreeAndThePlayersNeighbours) {
  struct Case {
    int score;
    std::vector<int> shown;
    int me;
  };
  // Nine friends from 10000 down to 2000 in steps of 1000.
  const Case cases[] = {
      {3500, {1, 2, 3, 7, 8, 9}, 8},   // 8th of 10
      {1000, {1, 2, 3, 8, 9, 10}, 10}, // 10th of 10
      {7500, {1, 2, 3, 4, 5, 6}, 4},   // 4th of 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Friends({10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000});
    PreviousBest(0);
    auto g = Win(c.score);
    EXPECT_EQ(Places(*g), c.shown);
    EXPECT_EQ(g->slider->GetMyPlace(), c.me);
    profile_->SetProgress(Json::Value(Json::arrayValue));
    Reached(9);
  }
}

TEST_F(SliderLadder, MadeUpFriendsMakeWayOnlyInALadderOfMoreThanSix) {
  // Six friends, two made-up ones and the player: nine rows, both made-up
  // rows go and the places close up.
  Friends({9000, 8000, 7000, 6000, 5000, 4000});
  friends_->MakeFakeFriends(kLevel, 3000);
  friends_->RemoveFromFriendsForLevelByID({"fake_friend_3"});
  PreviousBest(0);
  auto g = Win(2500);
  EXPECT_EQ(g->slider->droppedFakes, (std::vector<std::string>{"fake_friend_1", "fake_friend_2"}));
  for (const Row* r : g->slider->Rows()) EXPECT_FALSE(r->friend_->fake);
  EXPECT_EQ(g->slider->GetMyPlace(), 7);
  EXPECT_EQ(Places(*g), (std::vector<int>{1, 2, 3, 5, 6, 7}));
  // The friend manager forgets them for the level.
  for (Kivo::FBFriend* f : friends_->GetLevelFriends()) EXPECT_FALSE(f->fake);

  // Six friends and the player, none made up: the rule takes none.
  Friends({9000, 8000, 7000, 6000, 5000, 4000});
  auto h = Win(9500);
  EXPECT_TRUE(h->slider->droppedFakes.empty());
  EXPECT_EQ(Places(*h), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(SliderLadder, TiesScorelessFriendsAndCrowns) {
  Friends({5000, 0, 3000});
  PreviousBest(0);
  auto g = Win(3000);
  // The player, pushed after the friends, ranks above the equal friend; the
  // friend without a score has no row.
  EXPECT_EQ(RowOf(*g, "f02"), nullptr);
  ASSERT_NE(RowOf(*g, "f03"), nullptr);
  EXPECT_EQ(g->slider->GetMyPlace(), 2);
  EXPECT_EQ(RowOf(*g, "f03")->place, 3);
  // Crowns for the first three, the third place kept for the pedestal (the
  // second is the player's own), the first-place mark set.
  for (const Row* r : g->slider->Rows()) EXPECT_EQ(r->crown.Get() != nullptr, r->place <= 3) << r->place;
  EXPECT_EQ(friends_->mTopThree[2], RowOf(*g, "f03")->friend_);
  EXPECT_TRUE(profile_->GetBoolValue("pedestal_available", false));
  // A friend of the same score inserted later ranks above the player.
  auto late = std::make_shared<Kivo::FBFriend>();
  late->facebookId = "late";
  late->levelScore = 3000;
  g->slider->PushInList(late.get());
  EXPECT_EQ(g->slider->GetMyPlace(), 3);
  EXPECT_EQ(RowOf(*g, "late")->place, 2);
}

TEST_F(SliderLadder, AWinRecordsTheOvertakeTheOutrunAndTheFirstPlace) {
  struct Case {
    const char* what;
    std::vector<int> scores;
    int reached;  // the friends' level reached
    int before, score;
    bool overtake;
    const char* beaten;
    bool outrun, pedestal;
  };
  const Case cases[] = {
      // Two friends tie at 3000 between the old best and the new score: the
      // later one is the beaten friend.
      {"overtake, tie to the later", {3000, 3000, 6000}, kLevel + 2, 2500, 4000, true, "f02", false, false},
      {"no friend passed", {3000, 6000}, kLevel + 2, 2500, 2800, false, "", false, false},
      // A first win over a friend stuck on the level outruns the friend.
      {"first win", {3000}, kLevel, 0, 2000, false, "", true, false},
      {"a later win", {1800, 5000}, kLevel, 1500, 2000, true, "f01", false, false},
      // First place with a beaten best raises the pedestal; first place
      // below the old best does not.
      {"first place", {3000}, kLevel + 2, 2500, 5000, true, "f01", false, true},
      {"first place, best not beaten", {3000}, kLevel + 2, 6000, 5000, false, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* flag : {"Overtake", "Outrun", "RunPedestal", "pedestal_available"})
      profile_->RemoveBoolValue(flag);
    profile_->SetProgress(Json::Value(Json::arrayValue));
    Reached(9);
    Friends(c.scores, c.reached);
    PreviousBest(c.before);
    auto g = Win(c.score);
    EXPECT_EQ(profile_->GetBoolValue("Overtake", false), c.overtake);
    Kivo::FBFriend* beaten = friends_->GetBeatenFriend(false);
    EXPECT_EQ(beaten ? beaten->facebookId : std::string(), c.beaten);
    EXPECT_EQ(profile_->GetBoolValue("Outrun", false), c.outrun);
    if (c.outrun) {
      ASSERT_NE(friends_->GetOutrunedFriend(false), nullptr);
      EXPECT_EQ(friends_->GetOutrunedFriend(false)->facebookId, "f01");
    }
    EXPECT_EQ(profile_->GetBoolValue("RunPedestal", false), c.pedestal);
  }
}

}  // namespace
}  // namespace rankingtest
