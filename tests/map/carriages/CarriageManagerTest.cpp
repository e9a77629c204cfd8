// The carriages of chapter 1 (levels 1 to 12 on the content script's map):
// the player's carriage on the next level or before it with its move
// pending, the friends' carriages placed by their level's rule for 1 to 6
// friends (their lone carriage included, which would divide by zero), the
// retries while no friend data came, the rebuild that waits for every
// carriage to stand, and the taps that select, spread, name and close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace {

using Kivo::Carriage;
using Kivo::KivoVector2;

constexpr int kNext = 3;  // levels 1 and 2 won

class CarriageManagerTest : public carriagetest::CarriageTest {
 protected:
  void SetUp() override {
    carriagetest::CarriageTest::SetUp();
    WinUpTo(kNext);
    player_->SetLoginStatus(true);
  }
  KivoVector2 Centre(int level) {
    const Kivo::TRect<int> r = path_->GetLevelRect(level);
    return KivoVector2(static_cast<float>(r.x + r.width / 2), static_cast<float>(r.y + r.height / 2));
  }
  std::vector<Carriage*> At(int level) {
    std::vector<Carriage*> out;
    auto it = manager_->GetFriends().find(level);
    if (it != manager_->GetFriends().end())
      for (const auto& c : it->second) out.push_back(c.get());
    return out;
  }
  // Friends "a", "b", ... on one level (the friend data is ordered by id).
  void FriendsOn(int level, int n) {
    for (int i = 0; i < n; ++i) Friend(std::string(1, static_cast<char>('a' + i)), level);
  }
  Kivo::TCarriageManager& Build(bool movePending) {
    Path(kNext);
    player_->SetBoolValue("CarriageMove", movePending);
    Kivo::TCarriageManager& m = Manager();
    m.SetPathManager(path_.get());
    return m;
  }
  static float Width(const Carriage& c) { return static_cast<float>(c.GetRect().width); }
  void Settle() {
    for (int i = 0; i < 600; ++i) manager_->Update(1 / 32.0f);
  }
  static void Tap(Kivo::TCarriageManager& m, Carriage& c) {
    const KivoVector2 p = c.GetPosition();
    m.MouseDown(static_cast<int>(p.x), static_cast<int>(p.y));
    m.MouseUp(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(CarriageManagerTest, ThePlayersCarriageStandsOnTheNextLevelOrWaitsBeforeItToDriveThere) {
  struct Case {
    const char* what;
    bool move, chapterChange;
    int standsOn;
  } cases[] = {
      {"no move: on the next level", false, false, kNext},
      {"a won level to drive from: on the level before", true, false, kNext - 1},
      {"after a chapter change: on the level before's path point", true, true, kNext - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_->SetBoolValue("ChangeChapterEvent", c.chapterChange);
    Kivo::TCarriageManager& m = Build(c.move);
    Carriage& p = *m.GetPlayerCarriage();
    const KivoVector2 at = c.chapterChange ? path_->GetPath(c.standsOn) : Centre(c.standsOn);
    EXPECT_FLOAT_EQ(p.GetPosition().x, at.x);
    EXPECT_FLOAT_EQ(p.GetPosition().y, at.y - p.GetLift());
    EXPECT_EQ(m.IsMovePending(), c.move);
    EXPECT_EQ(p.HasCurve(), c.move && !c.chapterChange);
    EXPECT_FALSE(player_->GetBoolValue("ChangeChapterEvent", false) && c.move);
    if (!c.move) continue;
    EXPECT_FLOAT_EQ(m.GetPendingDestination().x, Centre(kNext).x);
    m.StartMove();
    EXPECT_TRUE(p.IsMoving());
    EXPECT_FLOAT_EQ(m.GetPendingDestination().x, 0);
    // Only one start per pending point.
    p.StopMove();
    m.StartMove();
    EXPECT_FALSE(p.IsMoving());
  }
}

TEST_F(CarriageManagerTest, FriendsStandByTheirLevelsRuleForOneToSixFriends) {
  enum Where { kPlayerLevel, kLevelBefore, kOther };
  struct Case {
    const char* what;
    Where where;
    bool move;
  } cases[] = {
      {"on the player's level, a move pending", kPlayerLevel, true},
      {"on the player's level", kPlayerLevel, false},
      {"on the level before, a move pending", kLevelBefore, true},
      {"on the level before", kLevelBefore, false},
      {"on another level", kOther, false},
  };
  for (const Case& c : cases) {
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE(std::string(c.what) + ", friends: " + std::to_string(n));
      carriagetest::Friends().clear();
      const int level = c.where == kPlayerLevel ? kNext : (c.where == kLevelBefore ? kNext - 1 : 1);
      FriendsOn(level, n);
      Kivo::TCarriageManager& m = Build(c.move);
      const std::vector<Carriage*> cs = At(level);
      ASSERT_EQ(static_cast<int>(cs.size()), n);
      const float p = Width(*m.GetPlayerCarriage());
      const float w = Width(*cs[0]);
      const KivoVector2 ctr = Centre(level);
      const bool group = n >= 2 || level == kNext;
      EXPECT_EQ(m.GetGroupLevels(), group ? std::vector<int>{level} : std::vector<int>{});
      float k = n < 6 ? 0.2f : 1.0f / n;
      const bool withPlayer = c.move && (level == kNext || level == kNext - 1);
      if (withPlayer && n > 4) k = 1.0f / (n + 1);  // the player makes the row one longer
      const float row = n * w * k;
      std::vector<float> from(n), to(n, NAN);
      float playerX = NAN;
      for (int i = 0; i < n; ++i) {
        if (!group) {
          // A lone friend beside the arriving or leaving player.
          if (c.move && level == kNext - 1) {
            from[i] = ctr.x - 0.1f * (p + w);
            to[i] = ctr.x;
            playerX = ctr.x + 0.1f * (p + w);
          } else {
            from[i] = ctr.x;
          }
        } else if (level == kNext && c.move) {
          const float w1 = row + k * p;
          const float w2 = n > 4 ? row / k / n : row;
          from[i] = n > 1 ? ctr.x - w2 / 2 + i * w2 / (n - 1) : ctr.x - w2 / 2;
          to[i] = ctr.x - w1 / 2 + i * w1 / n;
        } else if (level == kNext) {
          const float w1 = row + 0.2f * p;
          from[i] = ctr.x - w1 / 2 + i * w1 / n;
          playerX = ctr.x + w1 / 2;
        } else if (level == kNext - 1 && c.move) {
          const float w1 = row + k * p;
          const float w2 = n > 4 ? row / k / n : row;
          from[i] = ctr.x - w1 / 2 + i * w1 / n;
          to[i] = ctr.x - w2 / 2 + i * w2 / (n - 1);
          playerX = ctr.x + w1 / 2;
        } else {
          from[i] = ctr.x - row / 2 + i * row / (n - 1);
        }
      }
      for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const KivoVector2 at = cs[i]->GetPosition();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_FLOAT_EQ(at.y, ctr.y - cs[i]->GetLift());
        if (std::isnan(to[i])) {
          EXPECT_FALSE(cs[i]->IsMoving());
          EXPECT_NEAR(at.x, from[i], 1e-3);
        } else if (std::fabs(to[i] - from[i]) < 1e-3) {
          // Already where it has to go: the move ends at once.
          EXPECT_NEAR(at.x, from[i], 1e-3);
          EXPECT_FALSE(cs[i]->IsMoving());
        } else {
          EXPECT_NEAR(at.x, from[i], 1e-3);
          ASSERT_TRUE(cs[i]->IsMoving());
          EXPECT_NEAR(cs[i]->GetDestination().x, to[i], 1e-3);
        }
      }
      if (!std::isnan(playerX)) { EXPECT_NEAR(m.GetPlayerCarriage()->GetPosition().x, playerX, 1e-3); }
      if (level == kNext && c.move) {
        // The player arrives at the row's right end.
        EXPECT_NEAR(m.GetPendingDestination().x, ctr.x + (row + k * p) / 2, 1e-3);
      }
    }
  }
}

TEST_F(CarriageManagerTest, WithoutALoginOrFriendDataOnlyThePlayerDrivesAndFriendsAreTriedEvery51Updates) {
  FriendsOn(1, 2);
  player_->SetLoginStatus(false);
  Kivo::TCarriageManager& m = Build(false);
  EXPECT_TRUE(m.GetFriends().empty());
  // Logged in, but the friend data comes late.
  player_->SetLoginStatus(true);
  std::map<std::string, Kivo::FBFriend*> later = carriagetest::Friends();
  carriagetest::Friends().clear();
  for (int i = 0; i < 51; ++i) m.Update(0.01f);
  EXPECT_FALSE(m.AreFriendsLoaded());
  carriagetest::Friends() = later;
  for (int i = 0; i < 50; ++i) m.Update(0.01f);
  EXPECT_TRUE(m.GetFriends().empty());
  m.Update(0.01f);  // the 102nd update asks again
  EXPECT_TRUE(m.AreFriendsLoaded());
  EXPECT_EQ(At(1).size(), 2u);
  // A friend beyond the chapter, or a made-up one, gets no carriage.
  carriagetest::Friends().clear();
  Friend("far", 40);
  Friend("fake", 2)->fake = true;
  m.Refresh();
  EXPECT_TRUE(m.GetFriends().empty());
  EXPECT_FALSE(m.AreFriendsLoaded());
}

TEST_F(CarriageManagerTest, ARebuildWaitsUntilEveryCarriageStands) {
  FriendsOn(kNext - 1, 1);
  Kivo::TCarriageManager& m = Build(true);
  ASSERT_TRUE(At(kNext - 1)[0]->IsMoving());
  carriagetest::Friends().clear();
  Friend("z", 1);
  m.Refresh();
  EXPECT_TRUE(m.IsRefreshPending());
  EXPECT_EQ(At(kNext - 1).size(), 1u);
  Settle();
  EXPECT_FALSE(m.IsRefreshPending());
  EXPECT_TRUE(At(kNext - 1).empty());
  EXPECT_EQ(At(1).size(), 1u);
}

TEST_F(CarriageManagerTest, APressSelectsAGroupTheReleaseSpreadsItATapNamesOneAndAnEmptyTapCloses) {
  FriendsOn(1, 3);
  Kivo::TCarriageManager& m = Build(false);
  std::vector<Carriage*> cs = At(1);
  const float packed = cs[2]->GetPosition().x - cs[0]->GetPosition().x;
  Carriage& front = *cs[2];
  KivoVector2 p = front.GetPosition();
  m.MouseDown(static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_TRUE(m.IsGroupSelected());
  EXPECT_EQ(m.GetOpenGroupLevel(), 1);
  EXPECT_EQ(m.GetSelected(), &front);  // the last one hit
  m.MouseUp(static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_TRUE(m.IsGroupSpread());
  // The outer two drive out fast; the middle one stands where it goes.
  for (Carriage* c : cs) EXPECT_EQ(c->IsMoving() && c->IsFast(), c != cs[1]);
  EXPECT_FALSE(cs[1]->IsFast());
  EXPECT_FALSE(front.IsNameVisible());
  Settle();
  const float spread = cs[2]->GetPosition().x - cs[0]->GetPosition().x;
  EXPECT_GT(spread, packed * 2);
  for (Carriage* c : cs) EXPECT_FALSE(c->IsFast());
  // Spread, a tap names the carriage under it.
  Tap(m, *cs[0]);
  EXPECT_EQ(m.GetSelected(), cs[0]);
  EXPECT_TRUE(cs[0]->IsNameVisible());
  EXPECT_TRUE(m.IsGroupSpread());
  // A tap on the empty map closes the group and forgets the choice.
  m.MouseDown(5, 5);
  m.MouseUp(5, 5);
  EXPECT_FALSE(m.IsGroupSelected());
  EXPECT_FALSE(m.IsGroupSpread());
  EXPECT_EQ(m.GetOpenGroupLevel(), 0);
  EXPECT_EQ(m.GetSelected(), nullptr);
  Settle();
  EXPECT_NEAR(cs[2]->GetPosition().x - cs[0]->GetPosition().x, packed, 1.0f);
}

TEST_F(CarriageManagerTest, ALoneCarriageShowsItsNameOnATapAndATapElsewhereHidesIt) {
  FriendsOn(1, 1);
  Kivo::TCarriageManager& m = Build(false);
  Carriage& lone = *At(1)[0];
  Tap(m, lone);
  EXPECT_EQ(m.GetSelected(), &lone);
  EXPECT_TRUE(lone.IsNameVisible());
  EXPECT_FALSE(m.IsGroupSelected());
  // The player's own carriage answers a tap the same way.
  Tap(m, *m.GetPlayerCarriage());
  EXPECT_EQ(m.GetSelected(), m.GetPlayerCarriage());
  EXPECT_FALSE(lone.IsNameWanted());
  m.SetZeroToClick();
  EXPECT_EQ(m.GetSelected(), nullptr);
}

}  // namespace
