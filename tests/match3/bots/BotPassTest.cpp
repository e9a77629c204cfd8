// The destruction pass meeting the bots that ride the hit pieces: a hit a
// bot outlives spares its piece and lets its butterflies go, a killed bot
// scores or counts as a map bot, and a bot goal's icon flies to its panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/LevelEndRecorder.h"
#include "tests/support/match3/RecordingServices.h"

namespace {

const Kivo::TPoint<int> kNone(-1, -1);

// The real HUD with a bot panel of five "drops" bots in its first slot.
struct Panels : match3test::RecordingPanels {
  // Five is more than the two bots a test kills at most, so the goal stays open and `remaining`
  // can be read as a plain countdown from 5.
  Panels() {
    AddPanel(Kivo::COND_BOT, 0, false);
    AddBot("drops", 5, {});
  }
};

struct PassBoard {
  // The seed is fixed so that refills come out the same in each run. The letters hold no three
  // alike in a row or column, so the pieces laid out here do not line up before a test marks one.
  // The single definition is built by hand, which spares the test a table file.
  PassBoard() : board(1, 0, 0, false) {
    board.Random().Seed(5);
    match3test::LayOut(board, {"bgoy", "gory", "oryb"}, match3test::GemsAtlas());
    match3test::EnableRefills(board);
    board.mDestroyAtlas = match3test::MakeAtlas({"blow1", "circle", "destroy"});
    board.mInterface = &panels;
    board.mHasBots = true;
    board.mBotManager2 = new TBotManager2();
    auto* d = new sBotPieceDefinition;
    d->name = "drops";
    d->file = "drops.xml";
    board.mBotManager2->mDefinitions.push_back(d);
  }
  // The panels are a member of this fixture and not the board's own, so the board is parted from
  // them before its destructor runs.
  ~PassBoard() { board.mInterface = nullptr; }
  // The name is made from the cell, (1, 1) giving "b11", so bots on different cells do not clash.
  // The bot is then fetched through its piece, which also proves that the two are linked.
  TBot* Ride(int x, int y, int lives, bool global = false, int butterflies = 0) {
    TMatch3Piece* p = board.GetPiece(x, y);
    board.mBotManager2->AddBot("b" + std::to_string(x) + std::to_string(y), "drops", 0, lives,
                               butterflies, false, p, p->mColor, false, false, kNone, global,
                               false);
    return board.GetPieceBot(p);
  }
  // Marks the piece `hits` times and runs one pass.
  void Hit(int x, int y, int hits) {
    // The hits pile up as marks before the single pass, so the bot takes them together: three
    // lives with two hits leave 1, and two lives with two hits leave none.
    for (int i = 0; i < hits; ++i)
      board.DestroyPiece(board.GetPiece(x, y), false, true, kNone, true, false);
    board.DestroyPieces();
  }
  Panels panels;
  match3test::SoundRecorder sounds;
  TMatch3Puzzle board;
};

TEST(BotPass, ABotOutlivesOneHitAndSparesItsPieceButNotTwoInOnePass) {
  struct Case {
    const char* what;
    int lives, hits;
    bool survives;
  } cases[] = {{"two lives, one hit", 2, 1, true},
               {"two lives, two hits in one pass", 2, 2, false},
               {"one life", 1, 1, false},
               {"three lives, two hits", 3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PassBoard b;
    TMatch3Piece* p = b.board.GetPiece(1, 1);
    b.Ride(1, 1, c.lives);
    // Set by hand so that the false checked below must come from the pass, which closes the input
    // when a bot outlives its hit.
    b.board.mInputReady = true;
    b.Hit(1, 1, c.hits);
    EXPECT_EQ(b.board.GetPieceBot(p) != nullptr, c.survives);
    EXPECT_EQ(p->mDying, !c.survives);
    EXPECT_FALSE(p->mMarked);
    if (c.survives) {
      EXPECT_FALSE(b.board.mInputReady);
      EXPECT_EQ(b.board.GetPieceBot(p)->mLives, c.lives - c.hits);
    } else {
      EXPECT_EQ(b.board.mScore, 1);  // the balance's "bot" value, 1 without a balance
    }
  }
}

TEST(BotPass, AMapBotsKillIsCountedAndAnotherBotsFliesToTheGoalPanel) {
  for (bool map : {false, true}) {
    SCOPED_TRACE(map ? "a map bot" : "a level bot");
    PassBoard b;
    b.board.mGoals = {Kivo::COND_BOT};
    // Set for the level bots as well: their two kills must not count toward it, so the flag for
    // all map bots stays false in that run.
    b.board.mMapBotCount = 2;
    b.Ride(0, 0, 1, map);
    b.Ride(2, 2, 1, map);
    b.Hit(0, 0, 1);
    EXPECT_EQ(b.board.mMapBotsKilled, map ? 1 : 0);
    EXPECT_FALSE(b.board.mAllMapBotsKilled);
    const TBotPanel::sBot& drops = *b.panels.GetBotPanel()->GetBots().front();
    EXPECT_EQ(drops.remaining, map ? 5 : 4);
    EXPECT_EQ(match3test::RecordingPanels::Flights(drops.queue),
              map ? std::vector<float>{} : std::vector<float>{0.75f});
    EXPECT_EQ(b.board.mFxList.size(), map ? 0u : 1u);
    b.Hit(2, 2, 1);
    // With map bots the count now reaches 2 of 2, where the first kill left it at 1.
    EXPECT_EQ(b.board.mAllMapBotsKilled, map);
  }
}

TEST(BotPass, ABotThatOutlivesAHitLetsItsButterfliesGoOnce) {
  PassBoard b;
  // Three lives are enough for both hits. The first lets the two butterflies go and brings the
  // count to 0, so the second has none left to add and the flights stay at 2.
  TBot* bot = b.Ride(1, 1, 3, false, 2);
  b.Hit(1, 1, 1);
  ASSERT_EQ(b.board.GetPieceBot(b.board.GetPiece(1, 1)), bot);
  EXPECT_EQ(bot->mButterflyCount, 0);
  EXPECT_EQ(bot->mReleasedButterflies, 2);
  EXPECT_EQ(b.board.mButterflyFlights.size(), 2u);
  b.Hit(1, 1, 1);
  EXPECT_EQ(b.board.mButterflyFlights.size(), 2u);
}

TEST(BotPass, AMapBotKilledByAPowerUpIsReportedToBothServicesTwice) {
  struct Case {
    const char* what;
    bool hammer, star, developer, good;
    // The power-ups' own key, hammer before star, joined without a separator when both were used.
    const char* key;
    size_t lines;
  } cases[] = {
      {"hammer and star on a bad bot", true, true, false, false, "Hammer_PU_for_botStar_PU_for_bot", 4},
      {"the star alone on a good bot", false, true, false, true, "Star_PU_for_bot", 4},
      {"no power-up", false, false, false, false, "", 0},
      {"developer mode", true, false, true, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match3test::LevelEndRecorder services;
    services.developer = c.developer;
    services.castle = 3;
    services.castleBot = true;
    services.goodBot = c.good;
    PassBoard b;
    // With a map bot count of 1, the single kill completes the set.
    b.board.mMapBotCount = 1;
    b.board.mByHammer = c.hammer;
    b.board.mByStar = c.star;
    b.Ride(0, 0, 1, true);
    b.Hit(0, 0, 1);
    EXPECT_TRUE(b.board.mAllMapBotsKilled);
    const std::vector<std::string> reports = services.Reports();
    ASSERT_EQ(reports.size(), c.lines);
    if (!c.lines) continue;
    const std::string upsight = Kivo::TInstances::GetTInst().GenerateUpsightLevelValue(1);
    const std::string kind = c.good ? "PowerUps_for_goodBots" : "PowerUps_for_badBots";
    std::vector<std::string> expected;
    // Each kill is reported under the power-ups' own key and then under the common one, and each
    // key goes to both services, marked "1" and "2" in the record. That makes the four lines, in
    // this order.
    for (const std::string& key : {std::string(c.key), std::string("All_PU_for_bot")}) {
      expected.push_back("1 Chapters 1-5.Building_3." + kind + " {" + key + "=#0001}");
      expected.push_back("2 " + key + "|Chapters 1-5|Building_3|" + kind + "||" + upsight);
    }
    EXPECT_EQ(reports, expected);
  }
}

}  // namespace
