// The castle bot tracker over chapter 1's castle of the sample table (bad
// bots 1 and 2 on levels 9 and 10, good bots 1 and 2 on levels 9 and 11)
// and a profile's real castle records: which bot a level meets, what each
// win changes for the map, and the analytics it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/bots/BoardMapBots.h"
#include "game/map/bots/LocalBots.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/LevelEndServices.h"
#include "tests/map/bots/AnalyticsRecorder.h"
#include "tests/map/castles/CastleTestSupport.h"

namespace {

// Castle 1's event path in the reports. Swrve names carry it whole, while the Upsight twin splits
// it at the dot into "Chapters 1-5" and "Building_1".
constexpr const char* kChapter = "Chapters 1-5.Building_1";

// Action("#04_goodbot1") gives "Swrve Chapters 1-5.Building_1.Actions [Actions] [#04_goodbot1]",
// exactly as the recorder writes it.
std::string Action(const char* value) {
  return std::string("Swrve ") + kChapter + ".Actions [Actions] [" + value + "]";
}
// The level's text comes from TInstances itself, so these expectations pin the report's name and
// key but not how a level is spelled.
std::string BotReport(const char* kind, const char* key, int level) {
  return std::string("Swrve ") + kChapter + "." + kind + " [" + key + "] [" +
         Kivo::TInstances::GetTInst().GenerateSWRVELevelValue(level) + "]";
}
// The Swrve reports only; each has its Upsight twin.
std::vector<std::string> Swrve(const std::vector<std::string>& reports) {
  std::vector<std::string> out;
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. The order of sending is kept.
  for (const std::string& r : reports)
    if (r.rfind("Swrve ", 0) == 0) out.push_back(r);
  return out;
}

class LocalBotsTest : public castletest::CastleTest {
 protected:
  // The base set-up runs first. Cheat mode has to be off, since with it on a taken bot sends no
  // reports, and the recorder is emptied so that a test compares only its own.
  void SetUp() override {
    CastleTest::SetUp();
    Kivo::TInstances::GetTInst().mCheatMode = false;
    botstest::Reports().clear();
    Won(6);  // the next level, 7, opens stage 2
  }
  // The flag sits in a singleton that outlives the test, so it is put back here for the tests that
  // switch it on.
  void TearDown() override {
    Kivo::TInstances::GetTInst().mCheatMode = false;
    CastleTest::TearDown();
  }
  // Asks for the instance on each call instead of keeping a reference, so T() still works after
  // LocalBots::Shutdown().
  static LocalBots& T() { return *LocalBots::GetInstance(); }
  // What event generation does with the tracker's news once it queued them.
  static void MapTookTheNews() {
    T().newBadBotLevel = -1;
    T().freedStage = -1;
    T().ReleaseRemovedBot();
  }
  // Call only after CheckFirstBotInStage(7), which gives the castle its record. The entry is
  // looked up anew each time, so the checks read the current state.
  const GamePlay::TProfile::sCastleSave& Record() { return *profile_.GetCastles().at(1); }
};

TEST_F(LocalBotsTest, FourWinsTakeTheCastleFromItsFirstBadBotToBuiltWithTheirActionValues) {
  // The first question about the stage names its first bad bot's level and starts the castle's
  // record. Later ones answer 0, even from another level of the same stage.
  EXPECT_EQ(T().CheckFirstBotInStage(7), 9);
  EXPECT_EQ(T().CheckFirstBotInStage(8), 0);  // the castle has its record now
  struct Step {
    const char* what;
    // The look-up before the win must find this bot; the fields from state onwards are what the
    // win leaves behind.
    int level, botId;
    bool good;
    // State 0 collects bad bots, 1 good bots, and 2 is built. The count holds the wins within the
    // state and falls back to 0 when the state changes.
    int state, count;
    std::vector<int> levels;
    // Here -1 means no news.
    int newBadBot, freedStage, completed;
    bool goodState;
    std::vector<std::string> reports;
  };
  // The rows run in order on one record, so level 9 comes up twice: first with a bad bot, later
  // with a good one. The kind in the bot's report follows goodState, the castle after the win, not
  // the bot taken: the last bad bot reports as GoodBot, the last good one as BadBot.
  const Step steps[] = {
      {"the first bad bot",
       9,
       1,
       false,
       0,
       1,
       {10},
       10,
       -1,
       -1,
       false,
       {Action("#01_badbot1_krug1"), BotReport("BadBot", "Win_GetBot_Krug1", 9)}},
      {"the last bad bot opens the jail",
       10,
       2,
       false,
       1,
       0,
       {9, 11},
       -1,
       2,
       -1,
       true,
       {Action("#02_badbot2_krug1"), Action("#03_open_jail"),
        BotReport("GoodBot", "Win_getBot", 10)}},
      {"a good bot",
       9,
       1,
       true,
       1,
       1,
       {11},
       -1,
       -1,
       -1,
       true,
       {Action("#04_goodbot1"), BotReport("GoodBot", "Win_getBot", 9)}},
      {"the last good bot builds the castle",
       11,
       2,
       true,
       2,
       0,
       {},
       -1,
       -1,
       1,
       false,
       {Action("#05_goodbot2"), Action("#06_collectALLBots"),
        BotReport("BadBot", "Win_GetBot_Krug1", 11)}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The look-up comes before the win, as in the game's order, and leaves its level in
    // sceneLevel.
    const sBotInScene* bot = T().GetBotInSceneByLevel(s.level);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->level, s.level);
    EXPECT_EQ(bot->botId, s.botId);
    EXPECT_EQ(bot->good, s.good);
    EXPECT_EQ(bot->castleId, 1);
    EXPECT_EQ(T().sceneLevel, s.level);
    T().CheckCastle(true, s.level);
    EXPECT_EQ(Record().state, s.state);
    EXPECT_EQ(Record().count, s.count);
    EXPECT_EQ(Record().levels, s.levels);
    EXPECT_EQ(T().newBadBotLevel, s.newBadBot);
    EXPECT_EQ(T().freedStage, s.freedStage);
    EXPECT_EQ(T().completedCastle, s.completed);
    ASSERT_NE(T().removedBot, nullptr);
    EXPECT_EQ(T().removedBot->level, s.level);
    EXPECT_EQ(T().removedBot->wasGood, s.good);
    EXPECT_EQ(T().removedBot->goodState, s.goodState);
    // Taking the reports also empties the recorder, so the check after the repeated win sees only
    // what that call sent.
    const std::vector<std::string> reports = botstest::TakeCastleReports();
    EXPECT_EQ(Swrve(reports), s.reports);
    // Three Swrve reports, as for the last bad bot, must make six in all; anything extra or
    // missing shows here.
    EXPECT_EQ(reports.size(), 2 * s.reports.size());
    // Reported twice before the map came back: counted once.
    T().CheckCastle(true, s.level);
    EXPECT_EQ(Record().count, s.count);
    EXPECT_EQ(Record().state, s.state);
    EXPECT_TRUE(botstest::TakeCastleReports().empty());
    MapTookTheNews();
  }
  // A built castle holds no bot any more.
  for (int level : {7, 9, 10, 11}) EXPECT_EQ(T().GetBotInSceneByLevel(level), nullptr) << level;
}

TEST_F(LocalBotsTest, TheUpsightTwinOfAnActionNamesTheChapterAndTheBuilding) {
  T().CheckFirstBotInStage(7);
  T().GetBotInSceneByLevel(9);
  T().CheckCastle(true, 9);
  const std::vector<std::string> reports = botstest::TakeCastleReports();
  // Two events, each as a Swrve report followed by its Upsight twin, so the twins stand at indexes
  // 1 and 3.
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[1], "Upsight #01_badbot1_krug1|Chapters 1-5|Building_1|Action||");
  EXPECT_EQ(reports[3], "Upsight Win_GetBot_Krug1|Chapters 1-5|Building_1|BadBot||" +
                            Kivo::TInstances::GetTInst().GenerateUpsightLevelValue(9));
}

TEST_F(LocalBotsTest, AWinWithoutItsLookUpAsksAgainAndALevelWithoutABotChangesNothing) {
  T().CheckFirstBotInStage(7);
  struct Case {
    const char* what;
    int lookUp;  // 0: none before the win
    int won;
    bool advances;
  };
  // The cases share one castle and the advancing one must stay last: nothing in the loop clears
  // removedBot, and the first two rows expect it to be null. In the second, the remembered bot of
  // level 9 must not be credited to a win on 12.
  const Case cases[] = {
      {"a level of the stage without a bot", 0, 8, false},
      {"after the look-up of another level", 9, 12, false},
      {"the bot's level, never looked up", 0, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the previous case's look-up, so a row with lookUp 0 really starts without one.
    T().ReleaseBotInScene();
    if (c.lookUp) { ASSERT_NE(T().GetBotInSceneByLevel(c.lookUp), nullptr); }
    const int count = Record().count;
    T().CheckCastle(true, c.won);
    EXPECT_EQ(Record().count, c.advances ? count + 1 : count);
    EXPECT_EQ(T().removedBot != nullptr, c.advances);
    EXPECT_EQ(botstest::TakeCastleReports().empty(), !c.advances);
  }
  EXPECT_EQ(T().newBadBotLevel, 10);
}

TEST_F(LocalBotsTest, AWinWithoutTheBotReportsTheBotThatWaitsThereAndAnythingElseNothing) {
  T().CheckFirstBotInStage(7);
  struct Case {
    int level;
    std::vector<std::string> reports;
  };
  // Level 9 still holds bad bot 1 here, yet GoodBot is reported, because 9 is a good bot's level
  // in the table. Level 8 is not, so it reports BadBot.
  const Case cases[] = {
      {9, {BotReport("GoodBot", "Win_notGetBot", 9)}},  // a good bot's fixed level
      {8, {BotReport("BadBot", "Win_notGetBot_Krug1", 8)}},
      {3, {}},  // stage 1 has no castle
  };
  Kivo::TInstances::GetTInst().mCheatMode = true;  // the not-taken reports go all the same
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    T().CheckCastle(false, c.level);
    EXPECT_EQ(Swrve(botstest::TakeCastleReports()), c.reports);
  }
  // The bot was not taken, so it goes on waiting and the castle stands where it was.
  EXPECT_EQ(Record().count, 0);
  EXPECT_EQ(T().removedBot, nullptr);
}

TEST_F(LocalBotsTest, WhileAnalyticsAreSuppressedATakenBotStillAdvancesItsCastle) {
  T().CheckFirstBotInStage(7);
  // Cheat mode silences the reports of a taken bot only; the record and the news for the map must
  // change as usual.
  Kivo::TInstances::GetTInst().mCheatMode = true;
  T().GetBotInSceneByLevel(9);
  T().CheckCastle(true, 9);
  EXPECT_EQ(Record().count, 1);
  EXPECT_EQ(T().newBadBotLevel, 10);
  EXPECT_TRUE(botstest::TakeCastleReports().empty());
}

// The profile's record decides that a bot waits on the level and of which kind; the table only
// adds the id. Without a table bot on that level the id stays 0.
TEST_F(LocalBotsTest, ABotOnALevelTheTableNoLongerKnowsIsFoundWithoutItsId) {
  T().CheckFirstBotInStage(7);
  // The table read again: its bots lose the levels the profile gave them.
  for (Bot* b : Kivo::DataManager::getInstance()->getCastleByID(1)->badBots) b->level = 0;
  const sBotInScene* bot = T().GetBotInSceneByLevel(9);
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(bot->castleId, 1);
  EXPECT_FALSE(bot->good);
  EXPECT_EQ(bot->botId, 0);
}

TEST_F(LocalBotsTest, TheLevelAsksTheTrackerThroughTheBoardsMapBots) {
  T().CheckFirstBotInStage(7);
  // Puts the tracker behind the services the board calls, so the calls below reach the same castle
  // record that Record() reads.
  map::InstallBoardMapBots();
  match3::LevelEndServices& level = match3::GetLevelEndServices();
  match3::LevelEndServices::CastleBot bot;
  EXPECT_FALSE(level.GetBotInSceneByLevel(8, &bot));
  ASSERT_TRUE(level.GetBotInSceneByLevel(9, &bot));
  EXPECT_EQ(bot.level, 9);
  EXPECT_EQ(bot.botId, 1);
  EXPECT_FALSE(bot.good);
  EXPECT_EQ(bot.castle, 1);
  EXPECT_EQ(level.GetCastleIdByLevel(9), 1);
  EXPECT_EQ(level.GetCastleIdByLevel(2), 0);
  EXPECT_EQ(TMatch3Puzzle::sMapBots->LastRemovedBotLevel(), -1);
  level.CheckCastle(true, 9);
  EXPECT_EQ(Record().count, 1);
  EXPECT_EQ(TMatch3Puzzle::sMapBots->LastRemovedBotLevel(), 9);
  // The pointer is static and would otherwise stay installed for the tests that follow.
  TMatch3Puzzle::sMapBots = nullptr;
}

TEST_F(LocalBotsTest, TheTrackerStartsOverAfterItsShutdownAndARemovedBotKeepsItsKind) {
  T().completedCastle = 4;
  // SetRemovedBot writes the level and goodState but leaves wasGood alone, so that has to be set
  // separately. The second call reuses the object and must not lose it.
  T().SetRemovedBot(9, false);
  T().removedBot->wasGood = true;
  T().SetRemovedBot(-1, true);
  EXPECT_EQ(T().removedBot->level, -1);
  EXPECT_TRUE(T().removedBot->goodState);
  EXPECT_TRUE(T().removedBot->wasGood);
  LocalBots::Shutdown();
  EXPECT_EQ(T().completedCastle, -1);
  EXPECT_EQ(T().newBadBotLevel, -1);
  EXPECT_EQ(T().freedStage, -1);
  EXPECT_EQ(T().castleCoins, 0);
  EXPECT_EQ(T().removedBot, nullptr);
  EXPECT_EQ(T().botInScene, nullptr);
}

}  // namespace
