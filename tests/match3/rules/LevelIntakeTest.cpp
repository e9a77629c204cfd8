// The level record's intake: records read by the data tables' own parser,
// a recording level interface and the fake profile.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/match3/rules/FakeBoardProfile.h"
#include "tests/support/TestSupport.h"

namespace {

using match3test::gProfile;

class RecordingInterface : public Kivo::TMatch3Interface {
 public:
  void SetGameTimerMode(bool on) override { calls.push_back(on ? "timer on" : "timer off"); }
  void AddPanel(int kind, int max, bool) override {
    calls.push_back("panel " + std::to_string(kind) + " " + std::to_string(max));
  }
  void AddResource(const std::string& type, int num, Kivo::SharedItemRef<Kivo::KivoImage>,
                   int amount) override {
    calls.push_back("resource " + type + " " + std::to_string(num) + " " + std::to_string(amount));
  }
  void AddDropItem(int type, int num, const std::string& icon, int, int, bool, int,
                   int) override {
    calls.push_back("drop " + std::to_string(type) + " " + std::to_string(num) + " " + icon);
  }
  std::vector<std::string> calls;
};

struct Intake {
  // The puzzle data around one level record.
  explicit Intake(const std::string& levelXml, int number = 5) : board(number, 0, 0, false) {
    data.pieces = {{"0", "blue", "", ""},   {"1", "green", "", ""}, {"2", "brown", "", ""},
                   {"3", "yellow", "", ""}, {"4", "grey", "", ""},  {"5", "red", "", ""},
                   {"bomb_0", "blue", "", "bomb"}, {"odd", "red", "", "sparkle"}};
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(levelXml.c_str()));
    Level* level = Kivo::parseLevel(doc.first_child());
    data.levels[level->number] = level;
    board.mInterface = &ui;
    board.mLayout = new std::map<std::string, int>{
        {"cell_w", 64}, {"cell_h", 64}, {"alt_shift_x", 10}, {"alt_shift_y", 20}};
    board.LoadXML(&data);
  }
  ~Intake() { board.mInterface = nullptr; }
  PuzzleData data;
  RecordingInterface ui;
  TMatch3Puzzle board;
};

class LevelIntakeTest : public testing::Test {
 protected:
  void SetUp() override { gProfile = match3test::FakeProfile(); }
};

TEST_F(LevelIntakeTest, ARecordWithOnlyItsNameGetsTheDefaults) {
  testsupport::LogCapture log;
  Intake in("<level name='5'/>");
  EXPECT_EQ(in.board.mMoves, 9999999);
  EXPECT_EQ(in.board.mTimerSeconds, 120);
  EXPECT_EQ(in.board.mBonusScore, 100);
  EXPECT_EQ(in.board.mMode, 0);  // no mode word plays against the timer
  EXPECT_TRUE(in.board.mTimerOwned);
  EXPECT_EQ(in.ui.calls, std::vector<std::string>{"timer on"});
  EXPECT_EQ(in.board.mTypeCount, 0);
  EXPECT_EQ(in.board.mCellW, 64);
  // Every entry joins the table; an unknown special is logged and kept plain.
  ASSERT_EQ(in.board.mPieceTypes.size(), 8u);
  EXPECT_EQ(in.board.mPieceTypes[6].special, SPECIAL_BOMB);
  EXPECT_EQ(in.board.mPieceTypes[7].special, SPECIAL_NONE);
  EXPECT_EQ(in.board.mPieceTypes[7].index, 7);
  EXPECT_TRUE(log.contains("SPECIAL NOT FOUND!"));
}

TEST_F(LevelIntakeTest, ANumberWithoutARecordLeavesTheBoardEmpty) {
  testsupport::LogCapture log;
  Intake in("<level name='5' type='moves' moves='20' w='7' h='6'/>", 6);
  EXPECT_TRUE(log.contains("LEVEL 6 HAS NO RECORD"));
  EXPECT_EQ(in.board.mMoves, 0);
  EXPECT_EQ(in.board.mWidth, 0);
  EXPECT_TRUE(in.ui.calls.empty());
}

TEST_F(LevelIntakeTest, GoalWords) {
  const std::string extras =
      "<resources><r type='1' num='12' amount='300'/><r type='4' num='8'/></resources>"
      "<drops maxnum='3'><d type='1' num='2'/><d type='2' num='4'/><d type='0' num='1'/></drops>"
      "<bots><b name='a' type='fly'/><b name='b' type='fly'/><b name='c' type='walk'/></bots>";
  struct Case {
    std::string words;
    std::vector<int> goals;
    int textKind;
    int total;
    std::vector<std::string> calls;
  } cases[] = {
      {"win_condition='back'", {0}, 6, 1, {}},
      {"win_condition='resources'", {1}, 9, 2,
       {"panel 1 10", "resource 1 12 300", "resource 4 8 100"}},
      {"win_condition='score'", {2}, 3, 0, {}},
      {"win_condition='bot'", {3}, 2, 2, {"panel 3 0"}},
      {"win_condition='skull'", {4}, 8, 1, {}},
      {"win_condition='drops'", {5}, 4, 3,
       {"panel 5 3", "drop 1 2 images/match3/drops1_icon", "drop 2 4 images/match3/drops2_icon"}},
      {"win_condition='diamond'", {6}, 5, 1, {"panel 6 0"}},
      {"win_condition='ice'", {7}, 7, 1, {"panel 7 0"}},
      {"win_condition='ice' win_condition1='nothing' win_condition2='score'", {7, 2}, 3, 1,
       {"panel 7 0"}},
      {"win_condition1='bot' win_condition3='back'", {3, 0}, 6, 3, {"panel 3 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Intake in("<level name='5' type='moves' " + c.words + ">" + extras + "</level>");
    std::vector<int> goals(in.board.mGoals.begin(), in.board.mGoals.end());
    EXPECT_EQ(goals, c.goals);
    EXPECT_EQ(in.board.mTargetTextKind, c.textKind);
    EXPECT_EQ(in.board.mGoalTotal, c.total);
    EXPECT_EQ(in.ui.calls, c.calls);
  }
  // Resource weights go to the colour of their piece type; start icons follow.
  Intake res("<level name='5' type='moves' win_condition='resources'>" + extras + "</level>");
  EXPECT_EQ(res.board.mColorWeights[COLOR_GREEN], 300);
  EXPECT_EQ(res.board.mColorWeights[COLOR_GREY], 100);
  EXPECT_TRUE(res.board.mHasColorWeights);
  ASSERT_EQ(res.board.mStartTasks.size(), 2u);
  EXPECT_EQ(res.board.mStartTasks[0].label, "1");
  EXPECT_EQ(res.board.mStartTasks[0].count, 12);
  EXPECT_EQ(res.board.mStartTasks[0].kind, 1);
}

TEST_F(LevelIntakeTest, BoosterMoves) {
  struct Case {
    const char* what;
    bool running;
    int count;
    int bonus;
    int boosterMoves;
    std::vector<std::string> listed, used;
  } cases[] = {
      {"a running add_moves", true, 0, 0, 3, {"add_moves"}, {}},
      {"add_moves by count", false, 2, 0, 3, {}, {"add_moves"}},
      {"add_moves spent", false, 0, 0, 0, {}, {}},
      {"a level bonus with a running add_moves", true, 1, 4, 7, {"add_moves"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gProfile = match3test::FakeProfile();
    gProfile.boosters["add_moves"] = {c.running, c.count};
    if (c.bonus) gProfile.bonuses[5] = c.bonus;
    Intake in("<level name='5' type='moves' moves='20'/>");
    EXPECT_EQ(in.board.mBoosterMoves, c.boosterMoves);
    EXPECT_EQ(in.board.mMoves, 20);
    EXPECT_EQ(in.board.mTotalStartMoves, 20 + c.boosterMoves);
    EXPECT_EQ(in.board.mUsedBoosters, c.listed);
    EXPECT_EQ(gProfile.used, c.used);
    EXPECT_EQ(in.board.mBoosterMovesText, c.boosterMoves ? "+" + std::to_string(c.boosterMoves) : "");
    EXPECT_EQ(gProfile.removedBonuses, std::vector<int>{5});
  }
  // A timed level's bonus leaves the profile and is not added.
  gProfile = match3test::FakeProfile();
  gProfile.bonuses[5] = 4;
  Intake timed("<level name='5' type='timer' timer='90'/>");
  EXPECT_TRUE(timed.board.mLevelBonus);
  EXPECT_EQ(timed.board.mBoosterMoves, 0);
  EXPECT_TRUE(gProfile.bonuses.empty());
  EXPECT_EQ(timed.board.mTimerSeconds, 90);
}

TEST_F(LevelIntakeTest, SizeTypesAndOriginWithoutAMap) {
  Intake in("<level name='5' type='moves' w='7' h='6' diff='3' helper='2' random='1'"
            " pieces_array='0,2,5' comix_end='end1' star1='10' star2='20' star3='30'/>");
  EXPECT_EQ(in.board.mWidth, 7);
  EXPECT_EQ(in.board.mHeight, 6);
  EXPECT_FLOAT_EQ(in.board.mOriginX, 10 + 64 * 2 / 2);
  EXPECT_FLOAT_EQ(in.board.mOriginY, 20 + 64 * 3 / 2);
  EXPECT_EQ(in.board.mTypeCount, 3);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(in.board.mTypeEnabled[i], i == 0 || i == 2 || i == 5) << i;
  EXPECT_EQ(in.board.mDifficulty, 3);
  EXPECT_EQ(in.board.mHelperLosses, 2);
  EXPECT_TRUE(in.board.mRandomLevel);
  EXPECT_EQ(in.board.mEndComic, "end1");
  EXPECT_EQ(in.board.mStar3Score, 30);
  EXPECT_EQ(in.board.mMovesNumberText, L"9999999");
  for (int i = 0; i < kBoardCells; ++i) EXPECT_FALSE(in.board.mFreeMap[i]);
}

TEST_F(LevelIntakeTest, SampleLevelsReadThroughTheTablesParser) {
  pugi::xml_document doc;
  const std::string path = testsupport::sourceDir() + "/content/assets/properties/match3_puzzle.xml";
  ASSERT_TRUE(doc.load_file(path.c_str()));
  std::map<int, std::string> levels;
  for (pugi::xml_node level : doc.child("root").child("levels").children("level")) {
    std::ostringstream xml;
    level.print(xml);
    levels[level.attribute("name").as_int()] = xml.str();
  }
  ASSERT_GE(levels.size(), 7u);
  Intake five(levels[5], 5);
  EXPECT_EQ(five.board.mMode, 1);
  EXPECT_EQ(five.board.mMoves, 24);
  EXPECT_EQ(five.board.mHelperLosses, 3);
  EXPECT_TRUE(five.board.mForcedColors);
  EXPECT_EQ(five.board.mGoalTotal, 4);  // two resources, a diamond, ice
  EXPECT_TRUE(five.board.mHasDiamondGoal);
  EXPECT_EQ(five.board.mTutorialColors, (std::vector<eColor>{COLOR_BLUE, COLOR_BLUE, COLOR_GREEN}));
  Intake six(levels[6], 6);
  EXPECT_EQ(six.board.mMode, 0);
  EXPECT_EQ(six.board.mTimerSeconds, 75);
  EXPECT_EQ(six.board.mDifficulty, 3);
  EXPECT_EQ(six.board.mSkullTarget, 6);
  Intake seven(levels[7], 7);
  EXPECT_EQ(seven.board.mGoalTotal, 2 + 2);  // two drops, two bot types
  EXPECT_TRUE(seven.board.mBotButterflies);
  EXPECT_EQ(seven.board.mStartMoves, 35);
}

}  // namespace
