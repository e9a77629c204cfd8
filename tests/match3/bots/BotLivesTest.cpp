// The piece bots' lives: hits, the two-turn stun, the life bar, a
// butterfly bot's eaten pieces, deaths and their sounds, and the factories'
// countdowns; the two bot tables read from fixture files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/BotManagers.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// A working folder holding the tables of the test, left again at the end;
// files are looked up from it, whatever folder an earlier test set.
struct Tables {
  // Emptying the asset root makes relative names resolve against the working folder, which is then
  // moved into the temporary one. The "properties" folder has to be made here because Write puts
  // its files straight into it.
  Tables() {
    host::FileUtils::getInstance()->setAssetRoot("");
    char here[4096];
    // Read before the chdir below; afterwards getcwd would name the temporary folder and the
    // destructor could not lead back.
    old = getcwd(here, sizeof here) ? here : ".";
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir.file("properties")));
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
  }
  // A destructor's body runs before its members are destroyed, so the process has left the
  // temporary folder by the time `dir` goes.
  ~Tables() { EXPECT_EQ(chdir(old.c_str()), 0); }
  // ASSERT_TRUE needs a function returning void and ends just this one: after a failed write the
  // test is marked failed, but its remaining lines still run.
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFile(dir.file("properties/" + name), text));
  }
  testsupport::TempDir dir;
  std::string old;
};

// The order of the entries matters, as the table tests pick definitions by index: 0 is "drops", 1
// "butterfly", 8 "far". The element names differ from entry to entry to show that the piece table
// does not depend on them.
const char* const kBotPiece =
    "<root>"
    "<drops name='drops' file='images/match3/bots/drops.xml' icon='images/match3/bots/drops_icon'/>"
    "<any name='butterfly' file='b.xml' x='3.7' y='-2.2' idlenum='3' spine='0' hp_x='4' hp_y='5'>"
    "  <parts><p name='head'><colors><c name='2' shift='7'/><c name='-1' shift='9'/><c shift='1'/>"
    "  </colors></p><p name='tail'/></parts>"
    "</any>"
    "<x name='flower' file='f.xml'/><x name='harmless' file='h.xml'/><x name='special' file='s.xml'/>"
    "<x name='freeze' file='z.xml'/><x name='ghost' file='g.xml'/><x name='nofile'/>"
    "<x name='far' file='f.xml' x='1e40' y='-1e40'/>"
    "</root>";

// Member order counts here. `tables` comes first, so the working folder is set before the manager
// exists and is left after the manager is gone; `pieces` stands before `manager`, so the pieces
// outlive the manager whose bots point to them.
struct Bots {
  Bots() {
    tables.Write("botpiece.xml", kBotPiece);
    manager.LoadXML();
  }
  // The fixture owns the piece. The raw pointer stays valid while more pieces are added, since a
  // growing vector moves the unique_ptrs and not the pieces they hold.
  TMatch3Piece* Piece(int x = 0, int y = 0) {
    pieces.push_back(match3test::MakeGem(x, y));
    return pieces.back().get();
  }
  // AddBot's own result is passed over and the bot is looked up by its name, so each bot of a test
  // needs a different name.
  TBot* Add(const std::string& name, const std::string& type, int lives) {
    manager.AddBot(name, type, 2, lives, 0, false, Piece(), COLOR_BLUE, false, false,
                   Kivo::TPoint<int>(-1, -1), false, false);
    return manager.GetBot(name);
  }
  Tables tables;
  std::vector<std::unique_ptr<TMatch3Piece>> pieces;
  TBotManager2 manager;
};

TEST(BotLives, HitsStunsTurnsAndDeathsFollowTheLives) {
  // Script: h a hit of one, t a turn's stun count; after each step the
  // lives, or 0 once the bot is gone.
  struct Case {
    const char* what;
    const char* type;
    int lives;
    // How often Eat() is called before the script starts. With two lives and three eaten, the
    // first three hits each use up one eaten piece and leave the lives at 2; the fourth finds
    // nothing eaten and kills at once, going from 2 to 0 and not to 1.
    int eaten;
    const char* script;
    // Needs one entry for each letter of the script, because the loop runs to the script's end and
    // reads this by the same index.
    std::vector<int> after;
  } cases[] = {
      {"two lives hit once: stunned, hit again within the stun: dead", "drops", 2, 0, "hh",
       {1, 0}},
      {"two lives hit once and left two turns: back at two", "drops", 2, 0, "htt", {1, 1, 2}},
      {"hit again on the second turn of the stun still kills", "drops", 2, 0, "hth", {1, 1, 0}},
      {"one life dies at once", "drops", 1, 0, "h", {0}},
      {"three lives go down one a hit", "special", 3, 0, "hhh", {2, 1, 0}},
      {"a butterfly bot that ate three gives one back a hit", "butterfly", 2, 3, "hhhh",
       {2, 2, 2, 0}},
      {"a butterfly bot that ate nothing dies at the first hit", "butterfly", 4, 0, "h", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bots bots;
    match3test::SoundRecorder sounds;
    TBot* bot = bots.Add("b1", c.type, c.lives);
    ASSERT_NE(bot, nullptr);
    for (int i = 0; i < c.eaten; ++i) bot->Eat();
    EXPECT_EQ(bot->mEaten, c.eaten);
    for (size_t i = 0; c.script[i]; ++i) {
      if (c.script[i] == 'h')
        bots.manager.Damage("b1", 1);
      else
        bots.manager.ResetStun();
      // Looked up again after each step: a deadly hit takes the bot out of the manager, so the
      // `bot` pointer from above must not be used once the script has begun.
      TBot* now = bots.manager.GetBot("b1");
      EXPECT_EQ(now ? now->mLives : 0, c.after[i]) << "step " << i;
    }
    if (c.lives == 1) {
      // Straight to death: no hurt sound, the kind's death sound.
      EXPECT_EQ(sounds.played, std::vector<std::string>{"match3.bot_drops_die"});
    }
  }
}

// Traced: the hit takes the lives from 2 to 1 and sets the counter to 2; the first ResetStun
// leaves the bot stunned, the second ends the stun and brings the lives back to 2. Recovering
// makes no sound, so the hurt sound stands alone in the record.
TEST(BotLives, TheStunLastsTwoTurnsAndTheSoundsNameTheKind) {
  Bots bots;
  match3test::SoundRecorder sounds;
  TBot* bot = bots.Add("b1", "freeze", 2);
  ASSERT_TRUE(bot->mStunnable);
  bots.manager.Damage("b1", 1);
  EXPECT_TRUE(bot->mStunned);
  EXPECT_EQ(bot->mStunCounter, 2);
  bots.manager.ResetStun();
  EXPECT_TRUE(bot->mStunned);
  bots.manager.ResetStun();
  EXPECT_FALSE(bot->mStunned);
  EXPECT_EQ(bot->mLives, 2);
  EXPECT_EQ(sounds.played, std::vector<std::string>{"match3.bot_freeze_hurt"});
}

TEST(BotLives, ThreeLivesShowABarWithTwoDividersThatDarkensAtTwoAndOne) {
  Bots bots;
  TBot* bot = bots.Add("b1", "special", 3);
  ASSERT_NE(bot->mLife, nullptr);
  EXPECT_TRUE(bot->mHasLife);
  EXPECT_EQ(bot->mLife->mDividers.size(), 2u);
  EXPECT_EQ(bot->mLife->mStage, 0);
  bots.manager.Damage("b1", 1);  // 2 / 3 = 0.667 is below 0.67
  EXPECT_EQ(bot->mLife->mStage, 1);
  // 1 / 3 = 0.333, which brings the darkest stage tested here.
  bots.manager.Damage("b1", 1);
  EXPECT_EQ(bot->mLife->mStage, 2);
  // Two lives or fewer, and any butterfly bot, show no bar.
  EXPECT_EQ(bots.Add("b2", "special", 2)->mLife, nullptr);
  // Five lives would be enough for a bar, so it is the kind that rules it out here, not the
  // number.
  EXPECT_EQ(bots.Add("b3", "butterfly", 5)->mLife, nullptr);
}

TEST(BotLives, AKilledFlowerIsRememberedAndAGoodBotDiesWithItsOwnSound) {
  Bots bots;
  match3test::SoundRecorder sounds;
  bots.Add("f1", "flower", 1);
  // The piece was made at (0, 0). Moving it to (3, 5) before the hit shows that the remembered
  // cell is taken from the piece at the time of death.
  bots.manager.mBots.back()->mPiece->mX = 3;
  bots.manager.mBots.back()->mPiece->mY = 5;
  bots.manager.Damage("f1", 1);
  EXPECT_EQ(bots.manager.mLastKilledFlower, "f1");
  EXPECT_EQ(bots.manager.mLastKilledFlowerCell, Kivo::TPoint<int>(3, 5));
  // Called directly because Add passes false for the last two flags; the true before the final
  // false is what makes this a good bot.
  bots.manager.AddBot("g1", "harmless", 0, 1, 0, false, bots.Piece(), COLOR_RED, false, false,
                      Kivo::TPoint<int>(-1, -1), true, false);
  ASSERT_TRUE(bots.manager.GetBot("g1")->mGood);
  bots.manager.KillBot("g1");
  EXPECT_EQ(bots.manager.GetBot("g1"), nullptr);
  EXPECT_EQ(sounds.played,
            (std::vector<std::string>{"match3.bot_flower_die", "good_bot_death"}));
  // The freed good bot runs off: its flight record lives until it is gone.
  ASSERT_EQ(bots.manager.mFlights.size(), 1u);
  // 200 frames of 1/60 second are about 3.3 seconds, which has to be longer than the whole flight.
  for (int i = 0; i < 200; ++i) bots.manager.Update(1 / 60.0f);
  EXPECT_TRUE(bots.manager.mFlights.empty());
}

// A factory is tied to its bot by the name they share. "f" has a period of 2 and a living bot at
// first, so three turns leave its countdown at 2. Once the bot is killed, and with no new one
// added, it falls due on the second and the fourth turn.
TEST(BotLives, FactoriesCountDownOnlyWhileTheirBotIsGone) {
  Bots bots;
  bots.manager.InitFactory("f", "drops", {1, 1}, -1, 1, 0, false, 2, false, false, false, false,
                           false);
  // Differs from the first factory in its period of 1 and in the one flag set to true. It has no
  // bot from the start, so it counts in all seven calls, passing zero without being reported as
  // due.
  bots.manager.InitFactory("never", "drops", {1, 1}, -1, 1, 0, false, 1, false, false, false, true,
                           false);
  bots.Add("f", "drops", 1);
  for (int turn = 0; turn < 3; ++turn) EXPECT_TRUE(bots.manager.CheckFactory().empty());
  EXPECT_EQ(bots.manager.GetAllFactories()[0].countdown, 2);  // its bot lives
  bots.manager.KillBot("f");
  std::vector<std::string> due;
  for (int turn = 0; turn < 4; ++turn) {
    std::string names;
    // Joining the names keeps a turn with two due factories apart from a turn with one: "never"
    // would show up in the string if it were ever reported.
    for (const sBotFactory& f : bots.manager.CheckFactory()) names += f.name;
    due.push_back(names);
  }
  EXPECT_EQ(due, (std::vector<std::string>{"", "f", "", "f"}));
  EXPECT_LT(bots.manager.GetAllFactories()[1].countdown, 0);  // counts, never spawns
}

// Worked through for the third case: the middle of the straight line is (600, 658), and the line
// is about 743 long. The expected point (700, 300) lies (100, -358) away from that middle, which
// is about 372, half the length. With the end on the left the same offset is mirrored to (-100,
// -358).
TEST(BotLives, AFreedBotJumpsAlongAnArcFromItsPieceDownToTheBottom) {
  using V = Kivo::KivoVector2;
  struct Case {
    V from, to;
    float t;
    V at;
  } cases[] = {
      {{500, 300}, {700, 1016}, 0, {500, 300}},
      {{500, 300}, {700, 1016}, 1, {700, 1016}},
      // Half-way the arc stands half the distance off the straight line:
      // here right above the end, as high as the start.
      {{500, 300}, {700, 1016}, 0.5f, {700, 300}},
      {{500, 300}, {300, 1016}, 0.5f, {300, 300}},
      // No way to go: no arc (its angle would not be a number).
      {{40, 40}, {40, 40}, 0.5f, {40, 40}},
  };
  for (const Case& c : cases) {
    const V p = TBotManager2::GetCurvePos(c.from, c.to, c.t);
    EXPECT_NEAR(p.x, c.at.x, 0.5f) << c.t;
    EXPECT_NEAR(p.y, c.at.y, 0.5f) << c.t;
  }
}

TEST(BotTables, ThePieceTableGivesItsDefaultsAndAnUnknownTypeLeavesThePiecePlain) {
  Bots bots;
  ASSERT_EQ(bots.manager.mDefinitions.size(), 9u);
  // A number past the int range reads as the nearest int.
  EXPECT_EQ(bots.manager.mDefinitions[8]->x, 2147483647);
  EXPECT_EQ(bots.manager.mDefinitions[8]->y, -2147483647 - 1);
  const sBotPieceDefinition& drops = *bots.manager.mDefinitions[0];
  // The piece table gives 1 when idlenum is missing, whereas the side table read further down
  // gives 0.
  EXPECT_EQ(drops.idleNum, 1);
  EXPECT_FALSE(drops.spine);
  EXPECT_EQ(drops.x, 0);
  EXPECT_EQ(drops.hpX, 0);
  EXPECT_TRUE(drops.parts.empty());
  const sBotPieceDefinition& fly = *bots.manager.mDefinitions[1];
  // Fractions are cut toward zero: 3.7 gives 3, and -2.2 gives -2, not -3.
  EXPECT_EQ(fly.x, 3);
  EXPECT_EQ(fly.y, -2);
  EXPECT_EQ(fly.idleNum, 3);
  EXPECT_EQ(fly.hpY, 5);
  // "tail" has no colours at all and still counts as a part.
  ASSERT_EQ(fly.parts.size(), 2u);
  EXPECT_EQ(fly.parts[0].first, "head");
  EXPECT_EQ(fly.parts[0].second, (std::map<int, int>{{2, 7}}));  // index -1 and none dropped
  EXPECT_EQ(bots.manager.GetIconPath("drops"), "images/match3/bots/drops_icon");
  EXPECT_EQ(bots.manager.GetIconPath("unknown"), "");

  testsupport::LogCapture log;
  // Three ways to fail: "ghost" is in the table but its file does not exist in the working folder,
  // "nofile" is in the table without a file attribute, and "unknown" has no entry. Each must leave
  // its piece as it was.
  for (const char* type : {"ghost", "nofile", "unknown"}) {
    SCOPED_TRACE(type);
    TMatch3Piece* piece = bots.Piece();
    EXPECT_FALSE(bots.manager.AddBot("x", type, 0, 1, 0, false, piece, COLOR_BLUE, false, false,
                                     Kivo::TPoint<int>(-1, -1), false, false));
    EXPECT_FALSE(piece->mHasBot);
    EXPECT_EQ(piece->mBotType, 0);
  }
  EXPECT_TRUE(bots.manager.mBots.empty());
  EXPECT_TRUE(log.contains("ERROR! BOT x NOT FOUND!"));
  EXPECT_TRUE(log.contains("unknown bot type ghost"));
}

TEST(BotTables, TheSideTableTakesAnyRootAndReadsMissingNumbersAsZero) {
  Tables tables;
  // Here the element name does matter: just the `bot` elements become definitions and `other` is
  // passed over, which leaves two. "chain" has no file and is kept with an empty one.
  tables.Write("bots.xml",
               "<anything><bot name='boost' file='anim/helper.xml' x='5' hp_y='-20'>"
               "<parts><part name='arm'><colors><color name='0' shift='3'/>"
               "<color name='4' shift='2'/></colors></part></parts></bot>"
               "<other name='skipped'/><bot name='chain'/></anything>");
  TBotManager manager;
  manager.LoadXML();
  ASSERT_EQ(manager.mDefinitions.size(), 2u);
  const sSideBotDefinition& boost = *manager.mDefinitions[0];
  EXPECT_EQ(boost.file, "anim/helper.xml");
  EXPECT_EQ(boost.x, 5);
  EXPECT_EQ(boost.y, 0);
  EXPECT_EQ(boost.hpY, -20);
  EXPECT_EQ(boost.idleNum, 0);
  ASSERT_EQ(boost.parts.size(), 1u);
  EXPECT_EQ(boost.parts[0].second, (std::map<int, int>{{4, 2}}));  // colour 0 dropped
  EXPECT_EQ(manager.mDefinitions[1]->file, "");
}

// Nothing is written, so the properties folder exists but is empty. A failed load leaves the
// definitions empty and does not stop the managers from being used: AddBot then logs and adds
// nothing.
TEST(BotTables, MissingFilesAreLoggedAndEveryBotIsThenNotFound) {
  Tables tables;
  testsupport::LogCapture log;
  TBotManager side;
  side.LoadXML();
  TBotManager2 riding;
  riding.LoadXML();
  EXPECT_TRUE(side.mDefinitions.empty());
  EXPECT_TRUE(riding.mDefinitions.empty());
  EXPECT_TRUE(log.contains("Couldn't open bots.xml: "));
  EXPECT_TRUE(log.contains("botpiece.xml load result: "));
  EXPECT_FALSE(log.contains("botpiece.xml load result: No error"));
  side.AddBot("guard", {9, 1}, "boost", 3, 1, 0, false, false, 0);
  auto piece = match3test::MakeGem(0, 0);
  riding.AddBot("crab", "drops", 0, 1, 0, false, piece.get(), COLOR_BLUE, false, false, {-1, -1},
                false, false);
  EXPECT_TRUE(log.contains("ERROR! BOT guard NOT FOUND!"));
  EXPECT_TRUE(log.contains("ERROR! BOT crab NOT FOUND!"));
  EXPECT_TRUE(side.mBots.empty());
  EXPECT_TRUE(riding.mBots.empty());
  EXPECT_FALSE(piece->mHasBot);
}

}  // namespace
