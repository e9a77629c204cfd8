// The slider's ladder rules on plain numbers: the trim to the player's
// neighbourhood with and without made-up friends, where a score goes, the
// place digits and their scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/social/ranking/SliderRules.h"

namespace {

using Kivo::ranking::Rung;

// A ladder of n rungs, the player at place me (0: none), made-up friends at
// the given places.
std::vector<Rung> Ladder(int n, int me, std::vector<int> fakes = {}) {
  std::vector<Rung> rungs;
  int fake = 0;
  for (int p = 1; p <= n; ++p) {
    Rung r;
    r.place = p;
    r.isMe = p == me;
    r.id = "friend_" + std::to_string(p);
    for (int f : fakes)
      if (f == p) r.id = "fake_friend_" + std::to_string(++fake);
    rungs.push_back(r);
  }
  return rungs;
}

std::vector<int> Shown(const Kivo::ranking::Trim& t) {
  std::vector<int> out;
  for (size_t i = 0; i < t.keep.size(); ++i)
    if (t.keep[i]) out.push_back(t.places[i]);
  return out;
}

TEST(SliderRules, TheTrimShowsTheTopThreeAndThePlayersNeighbours) {
  struct Case {
    const char* what;
    int rows, me;
    std::vector<int> fakes;
    std::vector<int> shown;
    size_t dropped;
  };
  const Case cases[] = {
      {"8th of 10", 10, 8, {}, {1, 2, 3, 7, 8, 9}, 0},
      {"10th of 10", 10, 10, {}, {1, 2, 3, 8, 9, 10}, 0},
      {"4th of 10", 10, 4, {}, {1, 2, 3, 4, 5, 6}, 0},
      {"6th of 10", 10, 6, {}, {1, 2, 3, 5, 6, 7}, 0},
      {"no player row", 8, 0, {}, {1, 2, 3, 4, 5, 6}, 0},
      // Both made-up rows go and the places close up: the player, last of
      // the 7 left, sees 1-3 and 5-7.
      {"9 rows, two made up", 9, 9, {2, 5}, {1, 2, 3, 5, 6, 7}, 2},
      {"7 rows, none made up", 7, 2, {}, {1, 2, 3, 4, 5, 6}, 0},
      // Only one above six rows: the first made-up friend goes, the rest stay.
      {"7 rows, two made up", 7, 7, {1, 3}, {1, 2, 3, 4, 5, 6}, 1},
      {"6 rows keep their made-up friends", 6, 1, {2, 3, 4}, {1, 2, 3, 4, 5, 6}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Kivo::ranking::Trim t = Kivo::ranking::TrimLadder(Ladder(c.rows, c.me, c.fakes), 6);
    EXPECT_EQ(Shown(t), c.shown);
    EXPECT_EQ(t.droppedFakes.size(), c.dropped);
  }
}

TEST(SliderRules, TheTrimKeepsThePlayersOwnPlaceAfterMadeUpFriendsGo) {
  // The player is 9th behind two made-up friends: 7th once they go, and last.
  const Kivo::ranking::Trim t = Kivo::ranking::TrimLadder(Ladder(9, 9, {2, 5}), 6);
  ASSERT_TRUE(t.keep[8]);
  EXPECT_EQ(t.places[8], 7);
  EXPECT_EQ(t.droppedFakes, (std::vector<std::string>{"fake_friend_1", "fake_friend_2"}));
}

TEST(SliderRules, AScoreGoesBeforeTheFirstItReachesSoAnEqualLaterOneRanksAbove) {
  struct Case {
    std::vector<int> ladder;
    int score;
    size_t at;
  };
  const Case cases[] = {
      {{}, 5, 0},           {{900, 500, 100}, 950, 0}, {{900, 500, 100}, 500, 1},
      {{900, 500, 100}, 499, 2}, {{900, 500, 100}, 50, 3}, {{500, 500}, 500, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Kivo::ranking::InsertAt(c.ladder, c.score), c.at) << c.score;
}

TEST(SliderRules, OneSortOrdersTheLadderAsInsertingOneAfterTheOther) {
  // Index order by sequential insertion, each score before the first it
  // reaches.
  const auto inserted = [](const std::vector<int>& scores) {
    std::vector<int> ladder;
    std::vector<size_t> order;
    for (size_t i = 0; i < scores.size(); ++i) {
      const size_t at = Kivo::ranking::InsertAt(ladder, scores[i]);
      ladder.insert(ladder.begin() + at, scores[i]);
      order.insert(order.begin() + at, i);
    }
    return order;
  };
  std::vector<std::vector<int>> cases = {
      {}, {5}, {500, 500, 500}, {100, 900, 500}, {300, 300, 700, 300, 700, 100}, {1, 2, 3, 4}, {4, 3, 2, 1},
  };
  // A long scattered ladder with many ties, as friends come from the backend.
  std::vector<int> many;
  for (int i = 0; i < 500; ++i) many.push_back((i * 7919) % 37 * 100);
  cases.push_back(many);
  for (const std::vector<int>& c : cases) {
    SCOPED_TRACE(c.size());
    EXPECT_EQ(Kivo::ranking::LadderOrder(c), inserted(c));
  }
  EXPECT_EQ(Kivo::ranking::LadderOrder({300, 300, 700}), (std::vector<size_t>{2, 1, 0}));
}

TEST(SliderRules, PlaceDigitsComeMostSignificantFirstAndThreeDigitsAreSmaller) {
  EXPECT_EQ(Kivo::ranking::PlaceDigits(0), (std::vector<int>{0}));
  EXPECT_EQ(Kivo::ranking::PlaceDigits(7), (std::vector<int>{7}));
  EXPECT_EQ(Kivo::ranking::PlaceDigits(40), (std::vector<int>{4, 0}));
  EXPECT_EQ(Kivo::ranking::PlaceDigits(123), (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(Kivo::ranking::DigitScale(1.0f, 99), 1.0f);
  EXPECT_FLOAT_EQ(Kivo::ranking::DigitScale(1.0f, 123), 0.65f);
  EXPECT_FLOAT_EQ(Kivo::ranking::DigitScale(0.8f, 100), 0.8f * 0.65f);
}

}  // namespace
