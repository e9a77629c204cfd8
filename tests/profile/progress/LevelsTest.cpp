// Level results: what a replay does to the record, the document and the
// map's star gain; applying stored levels; the next level; the developer
// unlock.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/map/contract/Carriages.h"
#include "game/shell/RoraduManager.h"
#include "tests/profile/progress/ProgressFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using progresstest::DocProfile;
using progresstest::Parse;

struct Record {
  int stars, score;
  bool flag;
};

// The record and its document entry are checked apart because their flags can differ. An unflagged
// record that takes a mixed result stays unflagged while its entry is written with true: 3 stars
// and 1000 points replaced by 1 star and 1500 points gives flag false but "[7,1,1500,true]". A
// flagged record would have kept the best of each, 3 stars and 1500 points.
TEST(ProfileLevelsTest, SaveLevelMergesWhileFlaggedAndReplacesOtherwise) {
  struct Case {
    const char* what;
    std::optional<Record> before;
    std::optional<int> pendingStars;  // "addstar" from an earlier result
    int stars, score;
    int returned;
    Record after;
    const char* entry;
    // An empty addStar means the key must be absent. An empty addStarLevel means the same only if
    // addStar is empty too; with a gain still pending, the level is not checked.
    std::optional<int> addStar, addStarLevel;
  } cases[] = {
      {"first result", {}, {}, 2, 900, 1, {2, 900, false}, "[7,2,900,false]", 2, 7},
      {"first result after another level's gain", {}, 3, 0, 100, 1, {0, 100, false}, "[7,0,100,false]", 0, 7},
      {"better on both turns the flag off", Record{2, 1000, true}, {}, 3, 2000, 1, {3, 2000, false},
       "[7,3,2000,false]", 1, 7},
      {"a gain adds to one not yet shown", Record{2, 1000, true}, 2, 3, 2000, 1, {3, 2000, false},
       "[7,3,2000,false]", 3, 7},
      {"worse on both is refused", Record{2, 1000, true}, {}, 1, 500, 0, {2, 1000, true},
       "[7,2,1000,true]", 0, 0},
      {"fewer stars, higher score keeps the best of each", Record{2, 1000, true}, {}, 1, 1500, 1,
       {2, 1500, true}, "[7,2,1500,true]", {}, {}},
      {"no gain leaves a gain still to show", Record{2, 1000, true}, 2, 2, 800, 1, {2, 1000, true},
       "[7,2,1000,true]", 2, {}},
      {"unflagged takes fewer stars too", Record{3, 1000, false}, {}, 1, 1500, 1, {1, 1500, false},
       "[7,1,1500,true]", {}, {}},
      {"unflagged refuses worse on both", Record{3, 1000, false}, {}, 2, 900, 0, {3, 1000, false},
       "[7,3,1000,false]", {}, {}},
      {"unflagged takes a lower score with more stars", Record{2, 1000, false}, {}, 3, 800, 1,
       {3, 800, false}, "[7,3,800,true]", 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocProfile p;
    // The earlier result goes in through SetProgress, since SaveLevel alone would leave a first
    // result unflagged.
    if (c.before) {
      Json::Value levels;
      levels["l7"] = Parse("[7," + std::to_string(c.before->stars) + "," + std::to_string(c.before->score) +
                           "," + (c.before->flag ? "true" : "false") + "]");
      p.SetProgress(levels);
    }
    // A gain left by level 3, so that a change of owner to level 7 shows. With 2 pending, going
    // from 2 to 3 stars adds 1 and gives 3 for level 7; a first result instead overwrites the
    // pending number, even with 0.
    if (c.pendingStars) {
      p.ints["addstar"] = *c.pendingStars;
      p.ints["addstar_lvl"] = 3;
    }
    EXPECT_EQ(p.SaveLevel(7, c.stars, c.score), c.returned);
    const GamePlay::TProfile::SM3Level* r = p.GetMatch3Level(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->level, 7);
    EXPECT_EQ(r->stars, c.after.stars);
    EXPECT_EQ(r->score, c.after.score);
    EXPECT_EQ(r->flag, c.after.flag);
    EXPECT_EQ(p.P()["Progress"]["l7"], Parse(c.entry));
    // The count comes first because reading a missing key through [] would insert it as 0, and
    // absent and 0 are different outcomes here.
    EXPECT_EQ(p.ints.count("addstar") ? std::optional<int>(p.ints["addstar"]) : std::nullopt, c.addStar);
    if (c.addStarLevel) {
      EXPECT_EQ(p.ints["addstar_lvl"], *c.addStarLevel);
    } else if (!c.addStar) {
      EXPECT_EQ(p.ints.count("addstar_lvl"), 0u);
    }
  }
}

// Of the five stored members three become records: 12, 4 and 5. "l12" lacks its fourth element, so
// it loads flagged and its entry is completed with true. "lx" has no number in its name and is
// refused with a logged error, and the string under "l8" gives no record.
TEST(ProfileLevelsTest, StoredLevelsLoadCompletedAndResetFlagsLetsFewerStarsIn) {
  testsupport::LogCapture log;
  DocProfile p;
  p.SetProgress(Parse(R"({"l12": [12, 3, 5000], "l4": [4, 1, 1200, false], "lx": [9, 1, 1, true],
                          "l3": [5, 2, 2500, true], "l8": "junk"})"));
  EXPECT_TRUE(log.contains("ERROR: TProfile::SetProgress() - cann't parse level name"));
  EXPECT_EQ(p.P()["Progress"]["l12"], Parse("[12, 3, 5000, true]"));
  ASSERT_NE(p.GetMatch3Level(12), nullptr);
  EXPECT_TRUE(p.GetMatch3Level(12)->flag);
  EXPECT_FALSE(p.GetMatch3Level(4)->flag);
  // Stored under its own level, not its key.
  EXPECT_EQ(p.GetMatch3Level(3), nullptr);
  ASSERT_NE(p.GetMatch3Level(5), nullptr);
  EXPECT_EQ(p.GetScoreOnLevel(5), 2500);
  EXPECT_EQ(p.GetScoreOnLevel(6), 0);
  EXPECT_EQ(p.GetLevels().size(), 3u);

  // Emptied so that the next check can only be met by what ResetFlags logs itself; loading has
  // already logged the same words.
  log.clear();
  p.ResetFlags();
  EXPECT_TRUE(log.contains("cann't parse level name"));
  EXPECT_FALSE(p.GetMatch3Level(12)->flag);
  EXPECT_EQ(p.P()["Progress"]["l12"], Parse("[12, 3, 5000, false]"));
  // "l3" names level 3, which has no record of its own.
  EXPECT_EQ(p.P()["Progress"]["l3"], Parse("[5, 2, 2500, true]"));
  EXPECT_TRUE(p.GetMatch3Level(5)->flag);

  // With the flag off, the higher score is enough for the new result to replace the old one, so 3
  // stars drop to 1. Had the flag still been set, the 3 stars would have stayed.
  EXPECT_EQ(p.SaveLevel(12, 1, 5200), 1);
  EXPECT_EQ(p.GetMatch3Level(12)->stars, 1);
  EXPECT_EQ(p.P()["Progress"]["l12"], Parse("[12, 1, 5200, true]"));
}

// The map table has 30 levels but 40 get records, so the uncapped next level is 41 and the capped
// one 30. Asking again after the frame is gone shows that the cap is applied on reading and not
// stored.
TEST(ProfileLevelsTest, TheNextLevelIsCappedToTheMapOnlyWhileTheMapFrameExists) {
  std::string levels;
  for (int l = 1; l <= 30; ++l) levels += "<l name='" + std::to_string(l) + "'/>";
  progresstest::WithTables(
      {{"properties/map_new.xml", "<root><chapters><c name='1'><levels><s name='1'>" + levels +
                                      "</s></levels></c></chapters></root>"}},
      [] {
        DocProfile p;
        EXPECT_EQ(p.GetCurrentMatch3Level(), 1);
        for (int l = 1; l <= 40; ++l) p.SaveLevel(l, 1, 100);
        EXPECT_EQ(p.GetCurrentMatch3Level(), 41);
        Kivo::SceneRoradu frame;
        Kivo::RoraduManager::GetInstance()->SetSceneRoradu(&frame);
        EXPECT_EQ(p.GetCurrentMatch3Level(), 30);
        // The manager holds a pointer to a local object, so it is cleared before that object goes
        // out of scope.
        Kivo::RoraduManager::GetInstance()->SetSceneRoradu(nullptr);
        EXPECT_EQ(p.GetCurrentMatch3Level(), 41);
      });
}

// Limit 0 takes the table's 12 levels and so gives 11 records; limit 6 gives 5. Modes 2 and 3 give
// level 5 that many stars and the matching star limit as its score, 3000 or 6000. Mode 7 adds no
// records, yet the save and the reload still happen. A level5Stars of -1 skips the checks on level
// 5.
TEST(ProfileLevelsTest, UnlockAllLevelsRecordsUpToOneBelowTheCountAndReloads) {
  struct Case {
    int limit, mode;
    size_t records;
    int level5Stars, level5Score;
  } cases[] = {
      {0, 2, 11, 2, 3000}, {0, 3, 11, 3, 6000}, {6, 0, 5, 0, 0}, {0, 7, 3, -1, -1},
      {2, 1, 3, -1, -1},  // fewer than the records: nothing happens at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.mode));
    progresstest::WithTables(progresstest::kTables, [&c] {
      DocProfile p;
      for (int l = 1; l <= 3; ++l) p.SaveLevel(l, 1, 1500);
      // Switched on at step 4 so that the checks below can see the unlock turn the tutorial off
      // and set its step back to 0.
      p.SetTutorial(true, 4);
      p.UnlockAllLevels(c.limit, c.mode);
      EXPECT_EQ(p.GetLevels().size(), c.records);
      const bool ran = !(c.limit == 2);
      EXPECT_EQ(p.saves, ran ? 1 : 0);
      if (!ran) return;
      EXPECT_EQ(p.GetMatch3Level(12), nullptr);
      EXPECT_FALSE(p.IsTutorialOn());
      EXPECT_EQ(p.GetTutorialStep(), 0);
      // The three results saved above left a star gain behind; the unlock has to remove both keys,
      // or the map would still have a gain to show.
      EXPECT_EQ(p.ints.count("addstar") + p.ints.count("addstar_lvl"), 0u);
      ASSERT_EQ(p.loads.size(), 1u);
      // The reload applies the saved document: new first results stay
      // unflagged.
      EXPECT_EQ(p.loads[0]["Progress"][1]["Progress"].size(), c.records);
      if (c.level5Stars < 0) return;
      ASSERT_NE(p.GetMatch3Level(5), nullptr);
      EXPECT_EQ(p.GetMatch3Level(5)->stars, c.level5Stars);
      EXPECT_EQ(p.GetMatch3Level(5)->score, c.level5Score);
      EXPECT_FALSE(p.GetMatch3Level(5)->flag);
    });
  }
}

}  // namespace
