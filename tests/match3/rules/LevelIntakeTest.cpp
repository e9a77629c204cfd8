// The level record's intake: records read by the data tables' own parser,
// a recording level interface and the fake profile.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/Match3Timer.h"
#include "tests/foundation/sound/SoundTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/match3/rules/FakeBoardProfile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/TmxText.h"

namespace {

using match3test::gProfile;

// Stands in for the level's user interface. The overrides turn their calls into short text lines
// in one vector, so a test can compare which calls were made, with which numbers and in which
// order, in a single expectation. Pictures and several other arguments are left out of the text,
// so a change to those would not show up here.
class RecordingInterface : public Kivo::TMatch3Interface {
 public:
  void SetGameTimerMode(bool on) override { calls.push_back(on ? "timer on" : "timer off"); }
  // The one override that also forwards to the base class. The base has to build its real panels,
  // because a later test reads the drop and diamond panels' preloaded cells back through
  // GetDropPanel and GetDiamondPanel. The flag is passed on but not written down.
  void AddPanel(int kind, int max, bool flag) override {
    calls.push_back("panel " + std::to_string(kind) + " " + std::to_string(max));
    TMatch3Interface::AddPanel(kind, max, flag);
  }
  // The line holds type, number and amount in that order: type 1 with num 12 and amount 300
  // becomes "resource 1 12 300". The base class is not called, so no picture is needed for the
  // test.
  void AddResource(Kivo::KivoString type, int num, Kivo::SharedItemRef<Kivo::KivoImage>,
                   int amount) override {
    calls.push_back("resource " + Kivo::KivoStringToString(type) + " " + std::to_string(num) + " " +
                    std::to_string(amount));
  }
  // Writes down only the type and the number; the picture and the remaining arguments are unnamed
  // and dropped.
  void AddDropItem(int type, int num, Kivo::SharedItemRef<Kivo::KivoImage>, int, int, bool, int,
                   int) override {
    calls.push_back("drop " + std::to_string(type) + " " + std::to_string(num));
  }
  void AddBot(std::string name, int target, Kivo::SharedItemRef<Kivo::KivoImage>) override {
    calls.push_back("bot " + name + " " + std::to_string(target));
  }
  std::vector<std::string> calls;
};

// Runs one intake in its constructor: it builds a small piece table, parses the record, gives the
// board what it needs beforehand and then calls LoadXML. When the constructor returns, the board
// can be examined straight away. The profile is not part of it, so a test must fill gProfile
// before making an Intake.
struct Intake {
  // The puzzle data around one level record.
  // before runs on the board just ahead of the intake, as set-up would.
  explicit Intake(const std::string& levelXml, int number = 5,
                  const std::function<void(TMatch3Puzzle&)>& before = {})
      : board(number, 0, 0, false) {
    // The position in this list becomes the piece type's index, and here the first six names equal
    // their positions, so pieces_array='0,2,5' selects entries 0, 2 and 5. Entry 6 carries a known
    // special word and entry 7 an unknown one, which gives the defaults test both outcomes.
    data.pieces = {{"0", "blue", "", ""},   {"1", "green", "", ""}, {"2", "brown", "", ""},
                   {"3", "yellow", "", ""}, {"4", "grey", "", ""},  {"5", "red", "", ""},
                   {"bomb_0", "blue", "", "bomb"}, {"odd", "red", "", "sparkle"}};
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(levelXml.c_str()));
    Level* level = Kivo::parseLevel(doc.first_child());
    // The record is filed under the number from its own name attribute, not under the number the
    // board was made with. Passing a different number to the constructor therefore gives a board
    // whose record cannot be found.
    data.levels[level->number] = level;
    board.mInterface = &ui;
    // The origin test depends on these figures: the cell size scales the centring, and the two
    // shifts are added to it. Changing them here means changing the expected origins there.
    board.mLayout = new std::map<std::string, int>{
        {"cell_w", 64}, {"cell_h", 64}, {"alt_shift_x", 10}, {"alt_shift_y", 20}};
    // The moves counter's texts as set-up makes them, here without a font.
    board.mMovesText = TMyText::Create(10, std::string("0"), nullptr);
    board.mBoosterMovesTextSprite = TMyText::Create(10, std::string("0"), nullptr);
    board.mMovesBox = Kivo::TRect<int>(0, 0, 200, 80);
    // The hook comes after the layout, texts and box exist and before LoadXML, so it can both
    // replace what was set above and add sprites, managers or an inventory that the intake will
    // look at.
    if (before) before(board);
    board.LoadXML(&data);
  }
  // What a test hands the board stays the test's.
  ~Intake() {
    // A destructor's body runs before the members are destroyed, so the board's own destructor
    // already finds these pointers null. They refer to the ui member or to locals of a test, none
    // of which the board may treat as its own.
    board.mInterface = nullptr;
    board.mFxManager = nullptr;
    board.mInventory = nullptr;
    board.mBotManager = nullptr;
    board.mBotManager2 = nullptr;
  }
  PuzzleData data;
  RecordingInterface ui;
  // Declared last so that it is destroyed first, while the puzzle data it was loaded from and the
  // recording interface still exist.
  TMatch3Puzzle board;
};

class LevelIntakeTest : public testing::Test {
 protected:
  // The profile is a global, so each test starts by replacing it with a fresh one. Tests that run
  // several cases in one process and alter the profile must do the same inside their loop.
  void SetUp() override { gProfile = match3test::FakeProfile(); }
};

// Pins the value taken for each absent attribute. With no type the level runs against the timer
// for 120 seconds, and with no moves it gets 9999999 of them. The missing pieces_array leaves the
// type count at 0, although all eight table entries are still copied to the board.
TEST_F(LevelIntakeTest, ARecordWithOnlyItsNameGetsTheDefaults) {
  testsupport::LogCapture log;
  Intake in("<level name='5'/>");
  EXPECT_EQ(in.board.mMoves, 9999999);
  ASSERT_NE(in.board.mTimer, nullptr);
  EXPECT_EQ(in.board.mTimer->GetInitialSeconds(), 120);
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

// The data holds level 5 while the board asks for level 6. The lookup failure must be logged and
// end the intake early: even the default of 9999999 moves is not applied, the record's 7 by 6 size
// is ignored and the interface gets no call.
TEST_F(LevelIntakeTest, ANumberWithoutARecordLeavesTheBoardEmpty) {
  testsupport::LogCapture log;
  Intake in("<level name='5' type='moves' moves='20' w='7' h='6'/>", 6);
  EXPECT_TRUE(log.contains("LEVEL 6 HAS NO RECORD"));
  EXPECT_EQ(in.board.mMoves, 0);
  EXPECT_EQ(in.board.mWidth, 0);
  EXPECT_TRUE(in.ui.calls.empty());
}

// Every case carries the same resources, drops and bots, so the goal words alone decide which
// panels and icons appear. A level may list drops and bots without making them goals, and then the
// interface must hear nothing of them.
TEST_F(LevelIntakeTest, GoalWords) {
  const std::string extras =
      "<resources><r type='1' num='12' amount='300'/><r type='4' num='8'/></resources>"
      "<drops maxnum='3'><d type='1' num='2'/><d type='2' num='4'/><d type='0' num='1'/></drops>"
      "<bots><b name='a' type='fly'/><b name='b' type='fly'/><b name='c' type='walk'/></bots>";
  // The goals are the numbers expected in mGoals, in the order of the win_condition attributes.
  // With several goals the totals add up and the last goal decides the text kind: 'bot' then
  // 'back' gives 2 + 1 = 3 and kind 6, the kind 'back' has alone. Bots count by type, so two
  // flyers and one walker make 2, though all three are announced. An unknown word or a gap in the
  // numbering is passed over.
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
      {"win_condition='bot'", {3}, 2, 2, {"panel 3 0", "bot a 1", "bot b 1", "bot c 1"}},
      {"win_condition='skull'", {4}, 8, 1, {}},
      {"win_condition='drops'", {5}, 4, 3,
       {"panel 5 3", "drop 1 2", "drop 2 4"}},
      {"win_condition='diamond'", {6}, 5, 1, {"panel 6 0"}},
      {"win_condition='ice'", {7}, 7, 1, {"panel 7 0"}},
      {"win_condition='ice' win_condition1='nothing' win_condition2='score'", {7, 2}, 3, 1,
       {"panel 7 0"}},
      {"win_condition1='bot' win_condition3='back'", {3, 0}, 6, 3,
       {"panel 3 0", "bot a 1", "bot b 1", "bot c 1"}},
  };
  // Each case gets a new board and a new recorder, so no call from one goal word can appear in the
  // next. A drop of type 0 is listed in the record but makes no drop call, and a bot without a
  // target is announced with 1.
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
  // The resource type is an index into the piece table: type 1 is the green entry and type 4 the
  // grey one. The weight is the amount attribute, and 100 where the record gives none, as for type
  // 4.
  EXPECT_EQ(res.board.mColorWeights[COLOR_GREEN], 300);
  EXPECT_EQ(res.board.mColorWeights[COLOR_GREY], 100);
  EXPECT_TRUE(res.board.mHasColorWeights);
  // One start task is made per resource. Its label is the type as text, its count the number to
  // collect, and its kind the goal number, 1 for resources as in the table above.
  ASSERT_EQ(res.board.mStartTasks.size(), 2u);
  EXPECT_EQ(res.board.mStartTasks[0].label, "1");
  EXPECT_EQ(res.board.mStartTasks[0].count, 12);
  EXPECT_EQ(res.board.mStartTasks[0].kind, 1);
}

// Extra moves come from two sources that add up: the add_moves booster, worth 3, and a bonus
// stored in the profile for this level. With a bonus of 4 and a running booster the board gets 4 +
// 3 = 7, so 27 moves to start with when the record gives 20.
TEST_F(LevelIntakeTest, BoosterMoves) {
  // The last two fields tell the two ways of having the booster apart. A running one is listed on
  // the board and nothing is used up, even when a count is left as well. One held by count is used
  // from the profile and is not listed on the board.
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
    // The used boosters and removed bonuses gather in the profile, so without a fresh one the
    // expectations for the second case would also see the first case's entries.
    gProfile = match3test::FakeProfile();
    gProfile.boosters["add_moves"] = {c.running, c.count};
    // Written only when there is a bonus, so the cases with 0 have no entry for level 5 at all
    // rather than an entry worth nothing.
    if (c.bonus) gProfile.bonuses[5] = c.bonus;
    Intake in("<level name='5' type='moves' moves='20'/>");
    EXPECT_EQ(in.board.mBoosterMoves, c.boosterMoves);
    // The record's moves and the extra ones are kept apart: mMoves stays at 20 whatever the
    // boosters add, and only mTotalStartMoves holds the sum.
    EXPECT_EQ(in.board.mMoves, 20);
    EXPECT_EQ(in.board.mTotalStartMoves, 20 + c.boosterMoves);
    EXPECT_EQ(in.board.mUsedBoosters, c.listed);
    EXPECT_EQ(gProfile.used, c.used);
    // Without extra moves the sprite keeps the "0" that Intake gave it and the moves text keeps
    // justification 0, while the board's own string is empty. With extra moves both read "+3" or
    // "+7", and the moves text changes to justification 1.
    EXPECT_EQ(in.board.mBoosterMovesTextSprite->text,
              c.boosterMoves ? L"+" + std::to_wstring(c.boosterMoves) : L"0");
    EXPECT_EQ(in.board.mMovesText->justification, c.boosterMoves ? 1 : 0);
    EXPECT_EQ(in.board.mBoosterMovesText, c.boosterMoves ? "+" + std::to_string(c.boosterMoves) : "");
    // The removal is requested on every one of these loads, including those where the profile
    // holds no bonus for level 5.
    EXPECT_EQ(gProfile.removedBonuses, std::vector<int>{5});
  }
  // A timed level's bonus leaves the profile and is not added.
  gProfile = match3test::FakeProfile();
  gProfile.bonuses[5] = 4;
  Intake timed("<level name='5' type='timer' timer='90'/>");
  // The flag still records that a bonus was there, although a timed level turns it into no moves.
  EXPECT_TRUE(timed.board.mLevelBonus);
  EXPECT_EQ(timed.board.mBoosterMoves, 0);
  EXPECT_TRUE(gProfile.bonuses.empty());
  ASSERT_NE(timed.board.mTimer, nullptr);
  EXPECT_EQ(timed.board.mTimer->GetInitialSeconds(), 90);
}

// Covers the attributes that fill the board when no map file is named. Width, height and the
// enabled types then come from the record alone.
TEST_F(LevelIntakeTest, SizeTypesAndOriginWithoutAMap) {
  Intake in("<level name='5' type='moves' w='7' h='6' diff='3' helper='2' random='1'"
            " pieces_array='0,2,5' comix_end='end1' star1='10' star2='20' star3='30'/>");
  EXPECT_EQ(in.board.mWidth, 7);
  EXPECT_EQ(in.board.mHeight, 6);
  // A 7 by 6 board falls two columns and three rows short of nine, and half of that gap is put
  // before it. With 64 wide cells this gives 10 + 64 = 74 across and 20 + 96 = 116 down, where 10
  // and 20 are the layout's shifts.
  EXPECT_FLOAT_EQ(in.board.mOriginX, 10 + 64 * 2 / 2);
  EXPECT_FLOAT_EQ(in.board.mOriginY, 20 + 64 * 3 / 2);
  EXPECT_EQ(in.board.mTypeCount, 3);
  // The loop runs over all eight table entries, so it also checks that the two special pieces stay
  // disabled when the list does not name them.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(in.board.mTypeEnabled[i], i == 0 || i == 2 || i == 5) << i;
  EXPECT_EQ(in.board.mDifficulty, 3);
  EXPECT_EQ(in.board.mHelperLosses, 2);
  EXPECT_TRUE(in.board.mRandomLevel);
  EXPECT_EQ(in.board.mEndComic, "end1");
  EXPECT_EQ(in.board.mStar3Score, 30);
  // The record has no moves attribute, so the default number is what reaches both the text object
  // and the board's string.
  EXPECT_EQ(in.board.mMovesText->text, L"9999999");
  EXPECT_EQ(in.board.mMovesNumberText, L"9999999");
  // No map was read, so no cell may be marked free, not even inside the 7 by 6 area.
  for (int i = 0; i < kBoardCells; ++i) EXPECT_FALSE(in.board.mFreeMap[i]);
}

// Ties the intake to the shipped sample table. The figures below repeat what levels 5, 6, 7, 9 and
// 10 of that file say, so an edit to those levels has to be followed here.
TEST_F(LevelIntakeTest, SampleLevelsReadThroughTheTablesParser) {
  pugi::xml_document doc;
  const std::string path = testsupport::sourceDir() + "/content/assets/properties/match3_puzzle.xml";
  ASSERT_TRUE(doc.load_file(path.c_str()));
  std::map<int, std::string> levels;
  // Each level node is printed back to text, because Intake parses a record from a string of its
  // own. The map is keyed by the numeric name, so the order of levels in the file does not matter.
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
  ASSERT_NE(six.board.mTimer, nullptr);
  EXPECT_EQ(six.board.mTimer->GetInitialSeconds(), 75);
  EXPECT_EQ(six.board.mDifficulty, 3);
  EXPECT_EQ(six.board.mSkullTarget, 6);
  Intake seven(levels[7], 7);
  EXPECT_EQ(seven.board.mGoalTotal, 2 + 2);  // two drops, two bot types
  EXPECT_TRUE(seven.board.mBotButterflies);
  EXPECT_EQ(seven.board.mStartMoves, 35);
  Intake nine(levels[9], 9);
  // The board's bots are pointers, so their types are copied into a list of strings that can be
  // compared at once, order included.
  std::vector<std::string> kinds;
  for (const sBot* b : nine.board.mBots) kinds.push_back(b->type);
  EXPECT_EQ(kinds, (std::vector<std::string>{"harmless", "drops", "butterfly", "freeze", "special",
                                             "flower"}));
  EXPECT_TRUE(nine.board.mHasBots);
  Intake ten(levels[10], 10);
  // Bots that stand beside the board are not kept in mBots, so the flag is what shows that this
  // level has some.
  EXPECT_TRUE(ten.board.mBots.empty());
  EXPECT_TRUE(ten.board.mHasSideBots);
}

// Runs the body in its own process in a working folder holding the files.
void InFolder(const std::map<std::string, std::string>& files, const std::function<void()>& body) {
  testsupport::TempDir dir;
  for (const auto& [name, text] : files) {
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file(name.substr(0, name.rfind('/')))));
    ASSERT_TRUE(testsupport::writeFile(dir.file(name), text));
  }
  testsupport::inChild([&] {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    body();
  });
}

// Level 5 belongs to stage 3 in the map table. A castle saved in the profile adds moves when its
// stage is that one, and then only its first 'moves' prize counts, so castle 1 gives 4 and not 4 +
// 9.
TEST_F(LevelIntakeTest, CastleMovesPrizesCountOncePerCastle) {
  const std::map<std::string, std::string> tables = {
      {"properties/map_new.xml",
       "<root><chapters><c name='1'><levels><s name='3'><l name='5'/></s>"
       "<s name='4'><l name='9'/></s></levels></c></chapters></root>"},
      {"properties/castles.xml",
       "<castles><group name='1'>"
       "<castle id='1' stage='3'><prizes><p type='moves' num='4'/><p type='gold' num='50'/>"
       "<p type='moves' num='9'/></prizes></castle>"
       "<castle id='2' stage='3'><prizes><p type='moves' num='2'/></prizes></castle>"
       "<castle id='3' stage='4'><prizes><p type='moves' num='50'/></prizes></castle>"
       "<castle id='4' stage='3'><prizes><p type='gold' num='7'/></prizes></castle>"
       "</group></castles>"}};
  // In the last case castle 4 has only gold, castle 2 gives 2, castle 3 belongs to stage 4, castle
  // 1 gives 4 and 99 is not in the table, which makes 6. The ids are deliberately out of order, as
  // the sum must not depend on it.
  struct Case {
    std::vector<int> saved;
    int boosterMoves;
  } cases[] = {
      {{}, 0},
      {{1}, 4},  // a castle's second moves prize adds nothing
      {{1, 2}, 6},
      {{3, 4}, 0},  // another stage's castle, a castle without moves
      {{4, 2, 3, 1, 99}, 6},
  };
  for (const Case& c : cases) {
    InFolder(tables, [&c] {
      // Set within the child process, so every case starts from the untouched profile that SetUp
      // made.
      gProfile.castles = c.saved;
      Intake in("<level name='5' type='moves' moves='20'/>");
      EXPECT_EQ(in.board.mBoosterMoves, c.boosterMoves) << testing::PrintToString(c.saved);
      EXPECT_EQ(in.board.mTotalStartMoves, 20 + c.boosterMoves);
    });
  }
}

// The mode decides between two displays: a moves level shows the moves sprite and the cover and
// has no timer, a timed level hides both and owns a timer that starts full.
TEST_F(LevelIntakeTest, TheModeShowsItsSpritesAndMakesTheTimer) {
  struct Case {
    const char* level;
    bool moves, cover, timer;
  } cases[] = {
      {"<level name='5' type='moves' moves='20'/>", true, true, false},
      {"<level name='5' type='timer' timer='75'/>", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Intake in(c.level, 5, [](TMatch3Puzzle& b) {
      // The sprites must exist before the intake runs, hence the hook. The moves sprite begins
      // hidden, so finding it visible afterwards proves that the intake showed it.
      b.mMovesSprite = TSprite::Create(25);
      b.mMovesSprite->SetVisible(false);
      b.mRedCoverSprite = TSprite::Create(19);
    });
    EXPECT_EQ(in.board.mMovesSprite->IsVisible(), c.moves);
    EXPECT_EQ(in.board.mRedCoverSprite->IsVisible(), c.cover);
    ASSERT_EQ(in.board.mTimer != nullptr, c.timer);
    EXPECT_EQ(in.board.mTimerOwned, c.timer);
    if (c.timer) {
      EXPECT_EQ(in.board.mTimer->GetInitialSeconds(), 75);
      EXPECT_FLOAT_EQ(in.board.mTimer->GetRemaining(), 75.f);
    }
  }
}

// The items must come out in the order of the level's list, not the bank's. A power-up the bank
// does not know, here the magnet, is left out, and one without a buy_count, here the shuffle, gets
// 1.
TEST_F(LevelIntakeTest, PowerUpsJoinTheInventoryAtTheTablesPrices) {
  InFolder({{"properties/bank.xml",
             "<root><items><item name='hammer' price='15' buy_count='3'/>"
             "<item name='vert_line' price='10' buy_count='2'/><item name='shuffle' price='12'/>"
             "<item name='exchange' price='20' buy_count='4'/></items></root>"},
            {"properties/res.xml",
             "<root><group name='level'><res name='hammer_pu' image='images/hammer.xml' ani='1'/>"
             "<res name='multi' image='images/multi.xml' ani='1' background='5'/></group></root>"}},
           [] {
             TResourceManager* resources = TResourceManager::GetInstance();
             // The inventory and the effects manager are declared ahead of the Intake, so they
             // outlive the board, which only borrows them.
             TMatch3Inventory inventory;
             TFxManager fx;
             // Loaded once the board is made: making it clears the resources.
             Intake in("<level name='5' type='moves'><powerups><p name='shuffle'/><p name='magnet'/>"
                       "<p name='hammer'/><p name='exchange'/><p name='vert_line'/></powerups></level>",
                       5, [&](TMatch3Puzzle& b) {
                         resources->LoadXml("level", false);
                         b.mInventory = &inventory;
                         b.mFxManager = &fx;
                       });
             std::vector<std::vector<std::string>> items;
             for (const auto& item : inventory.Items())
               items.push_back({TMatch3Item::ConvertTypeToStr(item->mKind), std::to_string(item->mPrice),
                                std::to_string(item->mBuyCount)});
             EXPECT_EQ(items, (std::vector<std::vector<std::string>>{{"shuffle", "12", "1"},
                                                                    {"hammer", "15", "3"},
                                                                    {"exchange", "20", "4"},
                                                                    {"vert_line", "10", "2"}}));
             // The hammer's animation plays for its blow's effect type.
             EXPECT_NE(fx.GetAnim(FX_HAMMER), nullptr);
             EXPECT_EQ(fx.GetAnim(FX_HAMMER), resources->GetAnimTexture(std::string("hammer_pu")));
             // The vertical line power-up joined the inventory, but the resource table holds no
             // animation besides hammer_pu and multi, so this effect type must stay without one.
             EXPECT_EQ(fx.GetAnim(FX_POWERUP_COLUMN), nullptr);
             // The exchange's picture is loaded already: its batch has nothing left.
             resources->BeginBackgroundLoading(5, 0);
             // Of the two resources only multi carries background='5', so a result of 0 for this
             // batch means that the intake has already fetched it.
             EXPECT_EQ(resources->Update(1), 0);
           });
}

// Records into a log owned by the test instead of one of its own. The piece bots' recorder gets
// the same log, so the calls to the two managers appear in one sequence and their relative order
// can be checked.
struct RecordingSideBots : TBotManager {
  explicit RecordingSideBots(std::vector<std::string>* log) : calls(log) {}
  void Init(Kivo::TPoint<int> cell, std::shared_ptr<TSprite> parent) override {
    calls->push_back("side init " + std::to_string(cell.x) + "x" + std::to_string(cell.y) +
                     (parent ? " board" : ""));
  }
  // The two flags are written without a space between them. In "side bot guard 8,1 boost 3 2 4 10
  // -1" the numbers 3, 2 and 4 are lives, speed and timer, "10" means a fast start with attacks
  // allowed, and -1 is the colour when the record names none.
  void AddBot(const std::string& name, Kivo::TPoint<int> cell, const std::string& type, int lives,
              int speed, int timer, bool fastStart, bool noAttack, int colour) override {
    calls->push_back("side bot " + name + " " + std::to_string(cell.x) + "," + std::to_string(cell.y) +
                     " " + type + " " + std::to_string(lives) + " " + std::to_string(speed) + " " +
                     std::to_string(timer) + " " + std::to_string(fastStart) +
                     std::to_string(noAttack) + " " + std::to_string(colour));
  }
  std::vector<std::string>* calls;
};

// Counterpart for the bots that sit on pieces. The parent sprite is not recorded, and the last two
// digits are the factory and onstart flags, so "10" stands for factory='1' with no onstart.
struct RecordingPieceBots : TBotManager2 {
  explicit RecordingPieceBots(std::vector<std::string>* log) : calls(log) {}
  void Init(Kivo::TPoint<int> cell, std::shared_ptr<TSprite>, bool factory, bool onstart) override {
    calls->push_back("piece init " + std::to_string(cell.x) + "x" + std::to_string(cell.y) + " " +
                     std::to_string(factory) + std::to_string(onstart));
  }
  // Besides recording, this has to return a path, since the intake asks for one when it shows a
  // bot as a goal. The path is built from the bot's type, not its name.
  std::string GetIconPath(const std::string& type) override {
    calls->push_back("icon " + type);
    return "images/match3/bots/" + type + "_icon";
  }
  std::vector<std::string>* calls;
};

// The record mixes both sorts of bot: the two eaters ride on pieces and end up in mBots, while the
// guard of type 'boost' is handed to the side manager. It runs with and without the bot goal,
// because the bots must be set up either way and only their icons depend on the goal.
TEST_F(LevelIntakeTest, BotsAreRecordedAndShownOnTheGoalPanel) {
  const std::string bots =
      "<bots factory='1'>"
      "<b name='eater' type='fly' piece='1' x='2' y='3' lives='4' bflynum='2' color='3' moves='5'"
      " teleport='1' noswap='1' butx='6' buty='7' target='2' harmless='1'/>"
      "<b name='guard' type='boost' lives='3' speed='2' timer='4' faststart='1' x='8' y='1'/>"
      "<b name='eater' type='fly' piece='1' target='3'/>"
      "</bots>";
  for (bool goal : {true, false}) {
    SCOPED_TRACE(goal ? "a bot goal" : "no bot goal");
    std::vector<std::string> calls;
    RecordingSideBots side(&calls);
    RecordingPieceBots riding(&calls);
    Intake in(std::string("<level name='5' type='moves'") + (goal ? " win_condition='bot'" : "") +
                  ">" + bots + "</level>",
              5, [&](TMatch3Puzzle& b) {
                b.mBoardSprite = TSprite::Create(2);
                b.mBotManager = &side;
                b.mBotManager2 = &riding;
              });
    std::vector<std::string> expected = {"side init 64x64 board", "piece init 64x64 10",
                                         "side bot guard 8,1 boost 3 2 4 10 -1"};
    // Both managers are initialised first, then the bots are taken in record order. The first
    // eater asks for its icon at index 2, ahead of the guard, whose own icon follows its AddBot
    // call. The second eater asks for none, as its name already has one.
    if (goal) {
      expected.insert(expected.begin() + 2, "icon fly");
      expected.push_back("icon boost");
    }
    EXPECT_EQ(calls, expected);
    ASSERT_EQ(in.board.mBots.size(), 2u);
    const sBot& first = *in.board.mBots[0];
    EXPECT_EQ(first.name, "eater");
    EXPECT_EQ(first.x, 2);
    EXPECT_EQ(first.lives, 4);
    EXPECT_EQ(first.bflynum, 2);
    EXPECT_EQ(first.color, 3);
    EXPECT_EQ(first.moves, 5);
    EXPECT_TRUE(first.teleport);
    EXPECT_TRUE(first.noSwap);
    // The first eater gives x and y, so its place is fixed; the second gives neither and is placed
    // at random.
    EXPECT_FALSE(first.randomPosition);
    EXPECT_FALSE(first.global);
    EXPECT_EQ(first.butterflyCell, Kivo::TPoint<int>(6, 7));
    EXPECT_TRUE(in.board.mBots[1]->randomPosition);
    EXPECT_TRUE(in.board.mHasBots);
    EXPECT_TRUE(in.board.mHasSideBots);
    EXPECT_TRUE(in.board.mBotFactoryMode);
    EXPECT_TRUE(in.board.mBotButterflies);
    // One start icon a bot name, counting every bot of it.
    std::vector<std::string> shown;
    // The recorder also holds the panel call, so only lines that begin with "bot " are kept.
    // Searching backwards from position 0 is a test for that prefix.
    for (const std::string& call : in.ui.calls) {
      if (call.rfind("bot ", 0) == 0) shown.push_back(call);
    }
    if (!goal) {
      EXPECT_TRUE(shown.empty());
      EXPECT_TRUE(in.board.mStartTasks.empty());
      continue;
    }
    // The guard stands beside the board and is counted all the same.
    EXPECT_EQ(shown, (std::vector<std::string>{"bot eater 2", "bot guard 1", "bot eater 3"}));
    ASSERT_EQ(in.board.mStartTasks.size(), 2u);
    EXPECT_EQ(in.board.mStartTasks[0].label, "eater");
    // The two eaters have targets 2 and 3 and share one task, which makes 5. The kind is 3, the
    // goal number of 'bot'.
    EXPECT_EQ(in.board.mStartTasks[0].count, 5);
    EXPECT_EQ(in.board.mStartTasks[0].kind, 3);
  }
}

// Both records are skull levels with a target of 6 and get the same start task. The
// butterfly_factory attribute alone decides whether a manager is made.
TEST_F(LevelIntakeTest, ASkullLevelWithFactoriesMakesTheButterflyManager) {
  struct Case {
    const char* attrs;
    bool manager;
  } cases[] = {{"skullnum='6' butterfly_factory='3'", true}, {"skullnum='6'", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attrs);
    // The manager hangs its root under the board sprite, so that sprite has to be in place before
    // the record is read.
    Intake in(std::string("<level name='5' type='moves' win_condition='skull' ") + c.attrs + "/>", 5,
              [](TMatch3Puzzle& b) { b.mBoardSprite = TSprite::Create(2); });
    EXPECT_EQ(in.board.mHasFactories, c.manager);
    ASSERT_EQ(in.board.mButterflyManager != nullptr, c.manager);
    ASSERT_EQ(in.board.mStartTasks.size(), 1u);
    EXPECT_EQ(in.board.mStartTasks[0].count, 6);
    EXPECT_EQ(in.board.mStartTasks[0].kind, 4);
    // There is no manager to look into in the second case, so the remaining checks would follow a
    // null pointer.
    if (!c.manager) continue;
    EXPECT_EQ(in.board.mButterflyManager->mSkullTarget, 6);
    EXPECT_EQ(in.board.mButterflyManager->mButterflies, 3);
    EXPECT_EQ(in.board.mButterflyManager->mRoot->GetParent(), in.board.mBoardSprite.get());
  }
}

// Built on the sound fixture, which supplies the sample, asset and app helpers. It does not
// inherit SetUp from LevelIntakeTest, so the test has to reset the profile itself.
class LevelAmbientTest : public soundtest::SoundTest {};

TEST_F(LevelAmbientTest, TheLevelsAmbientPlaysWhileTheBoardLives) {
  sample("audio/ambients/owl.wav");
  asset("audio/environmental/night", "[owl]\nvolume=0.5\npause=0.01\ndelay=0.01\n");
  inChild([](soundtest::SoundApp& app) {
    gProfile = match3test::FakeProfile();
    {
      // A level without the attribute must make no ambient at all. The braces end this board
      // before the next one is made.
      Intake quiet("<level name='5' type='moves'/>");
      EXPECT_EQ(quiet.board.mAmbient, nullptr);
    }
    {
      Intake in("<level name='5' type='moves' ambient='night'/>");
      ASSERT_NE(in.board.mAmbient, nullptr);
      ASSERT_EQ(in.board.mAmbient->GetList().size(), 1u);
      TAmbientStream* stream = in.board.mAmbient->GetList()[0];
      EXPECT_EQ(stream->GetName(), "night");
      // The pause and delay in the asset are very short, so ten updates with the clock moved on by
      // 13 each time, 130 in total, are enough for the owl sample to start.
      for (int i = 0; i < 10; ++i) {
        app.clock += 13;
        in.board.mAmbient->Update();
      }
      ASSERT_EQ(stream->GetElements().size(), 1u);
      EXPECT_TRUE(app.sm().IsSamplePlaying(stream->GetElements().front()->GetSampleId()));
    }
    // Checked after the closing brace has destroyed the board, which must also take down the
    // ambient system it had created.
    EXPECT_EQ(TAmbientSystem::Get(), nullptr) << "the board's manager went with it";
  });
}

// The step table and the map are joined by number: tmx_id='1' takes the layers ending in 1 and
// tmx_id='2' those ending in 2, while uid becomes the step's id. Step 7 thus gets the arrow from
// Arrow1 and step 8 the hand from Hand2.
TEST_F(LevelIntakeTest, TheMapsTutorialStepsGoToTheTutorialManager) {
  const std::string map = match3test::MakeTmx(
      2, 2, {{'f', "field01"}, {'b', "b2"}, {'<', "tutorial_left"}},
      {{"Fon", {"ff", "ff"}}, {"Tutorial1", {"..", ".."}}, {"Arrow1", {"<.", ".."}},
       {"Tutorial2", {"..", ".."}}, {"Hand2", {"..", ".b"}}});
  const std::string level =
      "<level name='5' type='moves' file='t.tmx'><TutorialSteps>"
      "<s tmx_id='1' uid='7' text_id='T7'/><s tmx_id='2' uid='8' button_ok='1'/>"
      "</TutorialSteps></level>";
  // The profile's step is compared with the level's range of 7 to 8. Up to 8 the tutorial runs and
  // 7 is stored as the current step; 9 lies past the end, so it stays inactive, the step is kept
  // and nothing is stored.
  struct Case {
    int profileStep;
    bool active;
    int current;
    std::vector<int> stored;
  } cases[] = {
      {2, true, 7, {7}},
      {7, true, 7, {7}},
      {8, true, 7, {7}},  // an interrupted tutorial starts over at the level's first step
      {9, false, 9, {}},
  };
  for (const Case& c : cases) {
    InFolder({{"levels/t.tmx", map}}, [&] {
      // Points the application data folder at a path that does not exist, so that the map is taken
      // from the temporary working folder and not from files on the machine.
      Kivo::SetAppDataFolderSource([](bool) {
        return Kivo::AppDataFolderParts{L"/nonexistent", L"co", L"game"};
      });
      gProfile.tutorialStep = c.profileStep;
      Intake in(level);
      SCOPED_TRACE(c.profileStep);
      // The tutorial manager is a single shared object. Each case has a process of its own, so
      // steps added by one case are not there in the next.
      const Kivo::TutorialManager* tutorial = Kivo::TutorialManager::getInstance();
      EXPECT_EQ(in.board.mLevelTutorialSteps, (std::vector<int>{7, 8}));
      EXPECT_EQ(in.board.mFirstTutorialStep, 7);
      EXPECT_EQ(in.board.mLastTutorialStep, 8);
      EXPECT_EQ(in.board.mTutorialActive, c.active);
      EXPECT_EQ(in.board.mTutorialStep, c.current);
      EXPECT_EQ(tutorial->GetCurrentStep(), c.current);
      EXPECT_EQ(gProfile.storedTutorialSteps, c.stored);
      ASSERT_EQ(in.board.mTutorialSteps, tutorial->GetSteps());
      ASSERT_EQ(in.board.mTutorialSteps.size(), 2u);
      const Kivo::TutorialManager::tutorial_step& second = *in.board.mTutorialSteps[1];
      EXPECT_EQ(second.id, 8);
      // The layer is the tmx_id, 2, and not the uid, 8. The two differ on purpose here so that a
      // mix-up would be noticed.
      EXPECT_EQ(second.layer, 2);
      EXPECT_EQ(second.level, 5);
      EXPECT_EQ(second.creator, "AddTutorialWindow");
      EXPECT_EQ(second.kind, "window");
      EXPECT_EQ(second.window.picture, "images/tutorial/w_tutorial");
      EXPECT_TRUE(second.button);
      EXPECT_EQ(second.hand.anim, "touch_left");
      EXPECT_EQ(second.hand.onBoard, 1);
      EXPECT_EQ(second.arrow, nullptr);
      const Kivo::TutorialManager::tutorial_step& first = *in.board.mTutorialSteps[0];
      ASSERT_NE(first.arrow, nullptr);
      EXPECT_EQ(first.arrow->dir, 1);  // "left"
      EXPECT_EQ(first.arrow->inCells, 1);
      Kivo::SetAppDataFolderSource(nullptr);
    });
  }
}

// The application as the counter's font needs it: an image manager for the
// font's glyph page.
struct FontApp : Kivo::KivoAppBase {
  FontApp() { mImageManager = new Kivo::ImageManager; }
};

// The extra moves come from a level bonus, so "20" and "+3" have to share a box 200 wide. The
// expected split is worked out from the real glyph widths, which is why a font is built first.
TEST_F(LevelIntakeTest, BoosterMovesStandBesideTheMovesCentredAsAPair) {
  testsupport::TempDir dir;
  ASSERT_EQ(graphicstest::makeBitmapFont(dir.file("fonts")), 0);
  testsupport::inChild([&] {
    host::FileUtils::getInstance()->setAssetRoot(dir.path() + "/");
    FontApp app;
    Kivo::KivoFont font(std::string("fonts/bitmap_sans_24.xml"));
    // If the glyphs measured nothing, the split would be 100 for every text and the checks below
    // would say little.
    ASSERT_GT(font.StringWidth(L"20"), 0);
    struct Case {
      int bonus;
      const char* moves;
      const char* plus;
    } cases[] = {{3, "20", "+3"}, {12, "20", "+12"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.plus);
      gProfile = match3test::FakeProfile();
      gProfile.bonuses[5] = c.bonus;
      Intake in("<level name='5' type='moves' moves='20'/>", 5, [&](TMatch3Puzzle& b) {
        // Both texts borrow the one font, which is declared before the board and outlives it. The
        // two layout offsets shift the texts apart: -4 for the moves, 6 for the extra ones.
        b.mMovesText->font = b.mBoosterMovesTextSprite->font = &font;
        (*b.mLayout)["movestxt_x1"] = -4;
        (*b.mLayout)["movestxt_x2"] = 6;
      });
      const int wm = font.StringWidth(Kivo::StringToKivoString(c.moves));
      const int wp = font.StringWidth(Kivo::StringToKivoString(c.plus));
      // Half the space left over goes before the pair, and the first text's width is added to find
      // where they meet. With widths of 20 and 30, for example, the split is (200 - 50) / 2 + 20 =
      // 95, so the two areas are 95 and 105 wide and fill the box together.
      const int split = (200 - (wm + wp)) / 2 + wm;
      const TMyText& moves = *in.board.mMovesText;
      const TMyText& plus = *in.board.mBoosterMovesTextSprite;
      EXPECT_EQ(moves.text, Kivo::StringToKivoString(c.moves));
      EXPECT_EQ(plus.text, Kivo::StringToKivoString(c.plus));
      EXPECT_EQ(moves.justification, 1);
      EXPECT_TRUE(plus.IsVisible());
      EXPECT_EQ(moves.rect, Kivo::TRect<int>(-4, 0, split, 80));
      EXPECT_EQ(plus.rect, Kivo::TRect<int>(split + 6, 0, 200 - split, 80));
    }
  });
}

// The sample board maps under levels of their own, through the data manager
// and the map reader as a level would load them.
TEST_F(LevelIntakeTest, SampleBoardMapsGiveTheirTables) {
  testsupport::TempDir dir;
  ASSERT_EQ(testsupport::runContentScript("make_level_maps.py", dir.path()), 0);
  testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("properties")));
  // A table written for this test, with levels that differ in how they treat the map's colours:
  // forced_colors and random keep the record's own list, while level 11 has neither and takes its
  // types from the map.
  ASSERT_TRUE(testsupport::writeFile(dir.file("properties/match3_puzzle.xml"), R"(<root>
  <pieces>
    <piece name="blue" color="blue"/><piece name="green" color="green"/>
    <piece name="brown" color="brown"/><piece name="yellow" color="yellow"/>
    <piece name="grey" color="grey"/><piece name="red" color="red"/>
    <piece name="line_v" special="4v"/><piece name="bomb" special="bomb"/>
  </pieces>
  <levels>
    <level name="8" type="moves" file="board_plain.tmx" forced_colors="1"
           pieces_array="blue,green,brown,yellow,grey,red" win_condition="score"/>
    <level name="9" type="moves" file="board_holes.tmx" forced_colors="1"
           pieces_array="blue,green,brown,yellow,red" win_condition="back"/>
    <level name="10" type="moves" file="board_random.tmx" random="1"
           pieces_array="blue,green,brown,yellow,grey" win_condition="drops" win_condition1="diamond">
      <drops maxnum="2"><drop type="1" num="2"/><drop type="2" num="2"/></drops>
    </level>
    <level name="12" type="moves" file="board_factories.tmx" win_condition="skull"
           skullnum="2" butterfly_factory="3"/>
    <level name="11" type="moves" file="board_tutorial.tmx" win_condition="score">
      <TutorialSteps pieces="blue,green,yellow">
        <step tmx_id="3" uid="3" point_destroy_x="4" point_destroy_y="2" window_pos_x="2"
              window_pos_y="5" text_id="TUTORIAL_FIRST_SWAP" isSwap="1"/>
        <step tmx_id="4" uid="4" window_pos_x="1" window_pos_y="1" button_ok="1"/>
      </TutorialSteps>
    </level>
    <level name="13" type="moves" file="board_tutorial.tmx" win_condition="score"/>
  </levels>
</root>)"));
  testsupport::inChild([&] {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    Kivo::SetAppDataFolderSource([](bool) {
      return Kivo::AppDataFolderParts{L"/nonexistent", L"co", L"game"};
    });
    testsupport::LogCapture log;
    // Unlike Intake, this calls LoadXML without data, so the board fetches the table and map
    // itself from the working folder, which must be set first. The interface pointer is cleared
    // before the board is returned, because the recorder belongs to the caller.
    auto load = [](int level, RecordingInterface* ui) {
      auto board = std::make_unique<TMatch3Puzzle>(level, 0, 0, false);
      board->mInterface = ui;
      board->mLayout = new std::map<std::string, int>{{"cell_w", 64}, {"cell_h", 64}};
      board->LoadXML();
      board->mInterface = nullptr;
      return board;
    };
    auto at = [](int x, int y) { return CellIndex(x, y); };
    RecordingInterface ui;
    {
      auto b = load(8, &ui);
      EXPECT_EQ(b->mWidth, 9);
      EXPECT_EQ(b->mHeight, 9);
      for (int x = 0; x < 9; ++x) {
        EXPECT_TRUE(b->mSpawnMap[at(x, 0)]);
        for (int y = 0; y < 9; ++y) EXPECT_EQ(b->mCellKindMap[at(x, y)], 2);
      }
      EXPECT_EQ(b->mTypeCount, 6);  // forced: the record's six
    }
    {
      auto b = load(9, &ui);
      EXPECT_EQ(b->mWidth, 7);
      EXPECT_EQ(b->mHeight, 6);
      EXPECT_EQ(b->mCellKindMap[at(2, 2)], 1);
      EXPECT_EQ(b->mCellKindMap[at(6, 3)], 0);
      EXPECT_EQ(b->mCoverMap[at(1, 1)], 1);
      EXPECT_EQ(b->mCoverMap[at(3, 1)], 2);
      EXPECT_EQ(b->mCoverMap[at(1, 4)], 2);
      EXPECT_TRUE(b->mRockMap[at(0, 0)] && b->mRockMap[at(6, 0)] && b->mRockMap[at(1, 4)]);
      EXPECT_TRUE(b->mMushroomMap[at(4, 3)]);
      EXPECT_TRUE(b->mHasMushrooms);
      EXPECT_EQ(b->mChainCountMap[at(3, 1)], 2);
      EXPECT_EQ(b->mChainCountMap[at(4, 4)], 3);
      EXPECT_EQ(b->mSkullCells, (std::list<Kivo::TPoint<int>>{{1, 1}}));
      EXPECT_EQ(b->mTypeCount, 5);
      // The teleports are built by this separate call from the tables just read. Each leads down
      // its own column past a gap: the one at 6,2 comes out at 6,5, beyond the cell at 6,3 that
      // was checked above to be of kind 0.
      b->CreateTeleportPoints();
      std::vector<std::vector<int>> teleports;
      for (const sTeleport& t : b->mTeleports) teleports.push_back({t.entryX, t.entryY, t.exitX, t.exitY});
      EXPECT_EQ(teleports, (std::vector<std::vector<int>>{{2, 1, 2, 4}, {3, 1, 3, 4}, {6, 2, 6, 5}}));
    }
    {
      // Uses a recorder of its own, since the preloaded cells are read from the panels that this
      // level's goals create in it.
      RecordingInterface panels;
      auto b = load(10, &panels);
      EXPECT_TRUE(b->mRandomLevel);
      EXPECT_EQ(b->mTypeCount, 5);  // the record's, not the map's
      std::vector<std::vector<int>> drops;
      for (const auto& p : panels.GetDropPanel()->GetPreload()) drops.push_back({p.x, p.y, p.kind});
      EXPECT_EQ(drops, (std::vector<std::vector<int>>{{1, 1, 1}, {6, 1, 2}}));
      EXPECT_EQ(panels.GetDiamondPanel()->GetPreload(),
                (std::vector<Kivo::TPoint<int>>{{3, 3}, {6, 5}}));
      EXPECT_EQ(b->mDropExitLine.size(), 4u);
      // The map of a random level still gives drops and diamonds, but must leave no preset colour
      // in any cell.
      for (int i = 0; i < kBoardCells; ++i) EXPECT_EQ(b->mPresetColorMap[i], 0);
    }
    {
      auto b = load(12, &ui);
      EXPECT_TRUE(b->mHasFactories);
      EXPECT_EQ(b->mSkullTarget, 2);
      ASSERT_NE(b->mButterflyManager, nullptr);
      std::vector<std::vector<int>> factories;
      for (const auto& p : b->mButterflyManager->GetPosList()) factories.push_back({p.x, p.y});
      EXPECT_EQ(factories, (std::vector<std::vector<int>>{{1, 1}, {4, 1}}));
      EXPECT_EQ(b->mSkullCells, (std::list<Kivo::TPoint<int>>{{1, 3}, {4, 3}, {2, 5}}));
      // A cell that holds a butterfly factory, here the one at 1,1, carries no colour.
      EXPECT_EQ(b->GetColorMap(1, 1), COLOR_NONE);
    }
    {
      auto b = load(11, &ui);
      EXPECT_EQ(b->mPresetColorMap[at(2, 2)], COLOR_BLUE);
      EXPECT_EQ(b->mPresetColorMap[at(4, 2)], COLOR_GREEN);
      EXPECT_EQ(b->mPresetSpecialMap[at(3, 3)], SPECIAL_MULTICOLOR);
      EXPECT_EQ(b->mTypeCount, 4);  // blue, green, yellow, red on the map
      ASSERT_EQ(b->mTutorialRecords.size(), 2u);
      const auto& first = *b->mTutorialRecords[0];
      // The id is the table's uid, and the text and window position also come from the table,
      // whereas the hand, the arrow and the click zones are read from the map's layers.
      EXPECT_EQ(first.id, 3);
      EXPECT_EQ(first.textKey, "TUTORIAL_FIRST_SWAP");
      EXPECT_TRUE(first.swap);
      EXPECT_EQ(first.handAnim, "swipe_right");
      EXPECT_EQ(first.arrowDir, "right");
      EXPECT_EQ(first.arrowX, 5);
      EXPECT_EQ(first.clickZones.size(), 2u);
      EXPECT_EQ(first.windowX, 2);
      EXPECT_EQ(b->mTutorialRecords[1]->id, 4);
      EXPECT_TRUE(b->mTutorialRecords[1]->button);
      EXPECT_EQ(b->mLevelTutorialSteps, (std::vector<int>{3, 4}));
      EXPECT_EQ(b->mTutorialSteps.size(), 2u);
    }
    {
      // The same map under a level whose table lists no steps: its step
      // layers are read but none reaches the tutorial manager.
      auto b = load(13, &ui);
      EXPECT_EQ(b->mTutorialRecords.size(), 2u);
      EXPECT_TRUE(b->mLevelTutorialSteps.empty());
      EXPECT_FALSE(b->mTutorialActive);
    }
    // The capture has been running since before the first load, so these three checks cover all
    // the levels above. They also show that the special words '4v' and 'bomb' were recognised, as
    // an unknown one logs "SPECIAL NOT FOUND!".
    EXPECT_FALSE(log.contains("File not found"));
    EXPECT_FALSE(log.contains("NOT FOUND!"));
    EXPECT_FALSE(log.contains("NOT SET!"));
    Kivo::SetAppDataFolderSource(nullptr);
  });
}

}  // namespace
