// Castle records over the fixture's castle and map tables, with the seeded
// framework generator: castle 1 holds stage 2 (levels 4-7, two bad and two
// good bots), castle 2 stage 3 (levels 8-12, one bad and three good bots).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/DataManager.h"
#include "tests/profile/progress/ProgressFixture.h"

namespace {

using progresstest::DocProfile;
using progresstest::Parse;

// Records for levels 1 to last: the next level to play is last + 1.
void Won(DocProfile& p, int last) {
  for (int l = 1; l <= last; ++l) p.SaveLevel(l, 1, 1000);
}

std::vector<int> Levels(const Json::Value& entry) {
  std::vector<int> out;
  for (const Json::Value& l : entry[3]) out.push_back(l.asInt());
  return out;
}

// The castle's bots as the walk meets them: the state, the count and the
// levels the record lists after each win.
struct Step {
  int state, count;
  std::vector<int> levels;
};

std::vector<Step> WalkCastleOne(DocProfile& p) {
  std::vector<Step> steps;
  auto record = [&] {
    const GamePlay::TProfile::sCastleSave* c = p.GetCastles().at(1);
    steps.push_back({c->state, c->count, c->levels});
  };
  EXPECT_NE(p.SaveCastle(4), nullptr);
  record();
  for (int guard = 0; guard < 8 && p.GetBotState(1) != 2; ++guard) {
    const std::vector<int> waiting = p.GetCastles().at(1)->levels;
    if (waiting.empty()) break;
    p.SaveCastle(waiting.front());
    record();
  }
  return steps;
}

TEST(ProfileCastlesTest, ACastleGoesFromBadBotsToGoodBotsToFinishedOnDrawnLevels) {
  progresstest::WithTables(progresstest::kTables, [] {
    Kivo::SRand(7);
    DocProfile p;
    Won(p, 3);
    EXPECT_EQ(p.SaveCastle(2), nullptr);  // stage 1 has no castle
    const std::vector<Step> steps = WalkCastleOne(p);
    ASSERT_EQ(steps.size(), 5u);
    // A first bad bot, the second, both good bots, one good bot left, done.
    const int states[] = {0, 0, 1, 1, 2};
    const int counts[] = {0, 1, 0, 1, 0};
    const size_t sizes[] = {1, 1, 2, 1, 0};
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(steps[i].state, states[i]);
      EXPECT_EQ(steps[i].count, counts[i]);
      ASSERT_EQ(steps[i].levels.size(), sizes[i]);
      for (int l : steps[i].levels) {
        EXPECT_GE(l, 4);
        EXPECT_LT(l, 7);  // never the stage's last level
      }
    }
    EXPECT_NE(steps[0].levels[0], 4);  // not the level just won
    EXPECT_NE(steps[1].levels[0], steps[0].levels[0]);
    EXPECT_NE(steps[2].levels[0], steps[2].levels[1]);
    EXPECT_EQ(std::count(steps[2].levels.begin(), steps[2].levels.end(), steps[1].levels[0]), 0);
    EXPECT_EQ(p.P()["Castles"]["1"], Parse("[1, 0, 2]"));
    EXPECT_EQ(p.GetSavedCastles(), std::vector<int>{1});
    p.SaveCastle(5);
    p.SaveCastle(6);
    EXPECT_EQ(p.GetSavedCastles(), std::vector<int>{1});
    EXPECT_EQ(p.P()["Castles"]["1"], Parse("[1, 0, 2]"));

    // The same seed draws the same levels again.
    for (Kivo::sCastle* c : Kivo::DataManager::getInstance()->getCastles()) {
      for (Bot* b : c->badBots) b->level = 0;
      for (Bot* b : c->goodBots) b->level = 0;
    }
    Kivo::SRand(7);
    DocProfile again;
    Won(again, 3);
    const std::vector<Step> repeat = WalkCastleOne(again);
    ASSERT_EQ(repeat.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(repeat[i].levels, steps[i].levels) << i;
  });
}

TEST(ProfileCastlesTest, BotCountsFollowTheRecordsState) {
  progresstest::WithTables(progresstest::kTables, [] {
    DocProfile p;
    Won(p, 7);  // next level 8: castle 2's stage
    p.SetCastles(Parse(R"({"1": [1, 1, 1, [5]], "2": [2, 0, 0, [9]]})"));
    EXPECT_EQ(p.GetBotState(1), 1);
    EXPECT_EQ(p.GetBotsCount(1, 1), 1);
    EXPECT_EQ(p.GetBotsCount(1, 0), 2);  // all its bad bots are beaten
    EXPECT_EQ(p.GetBotsCount(1, 2), 0);
    EXPECT_EQ(p.GetBotsCount(2, 0), 0);
    EXPECT_EQ(p.GetBotsCount(3, 0), 0);
    EXPECT_EQ(p.GetBotState(3), 0);
  });
}

TEST(ProfileCastlesTest, RebuildingTheCastlesFromTheDocument) {
  struct Case {
    const char* what;
    int won;  // the next level to play is won + 1
    const char* castles;
    const char* expected;  // the rewritten "Castles"; the levels checked below
    std::vector<int> finished;
  } cases[] = {
      {"next level in stage 1: nothing, the document as loaded", 2, R"({"1": [1, 0, 0, [5]]})",
       R"({"1": [1, 0, 0, [5]]})", {}},
      {"saved levels in the stage are kept", 7, R"({"1": [1, 0, 2], "2": [2, 0, 0, [9]]})",
       R"({"1": [1, 0, 2], "2": [2, 0, 0, [9]]})", {1}},
      {"the current castle not stored yet: only the ones before", 7, R"({"1": [1, 1, 0, [6]]})",
       R"({"1": [1, 1, 0, [6]]})", {}},
      {"an unknown state is dropped", 7, R"({"1": [1, 0, 2], "2": [2, 0, 5, [9]]})", R"({"1": [1, 0, 2]})",
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    progresstest::WithTables(progresstest::kTables, [&c] {
      DocProfile p;
      Won(p, c.won);
      p.P()["Castles"] = Parse(c.castles);
      p.SetCastles(Parse(c.castles));
      EXPECT_EQ(p.P()["Castles"], Parse(c.expected));
      EXPECT_EQ(p.GetSavedCastles(), c.finished);
    });
  }
}

TEST(ProfileCastlesTest, GoodBotsTakeSavedLevelsOnceAndDrawTheRest) {
  struct Case {
    const char* what;
    const char* castle2;
    std::vector<int> kept;  // levels that must come back in these places
    size_t bots;
  } cases[] = {
      {"two saved levels", "[2, 1, 1, [9, 11]]", {9, 11}, 2},
      {"a repeated saved level is drawn again", "[2, 1, 1, [10, 10]]", {10}, 2},
      {"saved levels outside the stage are drawn", "[2, 0, 1, [3, 99]]", {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    progresstest::WithTables(progresstest::kTables, [&c] {
      Kivo::SRand(7);
      DocProfile p;
      Won(p, 7);
      p.SetCastles(Parse(std::string(R"({"1": [1, 0, 2], "2": )") + c.castle2 + "}"));
      const std::vector<int> levels = Levels(p.P()["Castles"]["2"]);
      ASSERT_EQ(levels.size(), c.bots);
      EXPECT_EQ(p.GetCastles().at(2)->levels, levels);
      for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(levels[i], c.kept[i]);
      EXPECT_EQ(std::set<int>(levels.begin(), levels.end()).size(), levels.size());
      for (int l : levels) {
        EXPECT_GE(l, 8);
        EXPECT_LT(l, 12);
      }
    });
  }
}

TEST(ProfileCastlesTest, AnEarlierCastleMissingFromTheDocumentStartsOnItsFirstBadBot) {
  progresstest::WithTables(progresstest::kTables, [] {
    Kivo::SRand(7);
    DocProfile p;
    Won(p, 7);
    p.SetCastles(Parse(R"({"2": [2, 0, 0, [9]]})"));
    const Json::Value& one = p.P()["Castles"]["1"];
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[1], 0);
    EXPECT_EQ(one[2], 0);
    ASSERT_EQ(one[3].size(), 1u);
    EXPECT_GE(one[3][0].asInt(), 4);
    EXPECT_LT(one[3][0].asInt(), 7);
    EXPECT_EQ(Kivo::DataManager::getInstance()->getCastleByID(1)->badBots[0]->level, one[3][0].asInt());
  });
}

}  // namespace
