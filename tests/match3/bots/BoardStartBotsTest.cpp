// A level with bots built by the board's own set-up on a package folder of
// a headless GL surface: the piece bots land on pieces (one laid over a rock
// that stays), the side bot stands at its cell, the path search gets the
// board's block map, and the map's castle bot comes in as its copies.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "game/foundation/data/MapTables.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "tests/match3/construct/BoardTestPackage.h"
#include "tests/support/TestSupport.h"

namespace {

struct Castle : TMatch3Puzzle::MapBots {
  Castle() {
    EXPECT_TRUE(doc.load_string(
        "<castle id='4'><bad_bots><bot name='raider' type='drops' id='9' num='2'/></bad_bots>"
        "</castle>"));
    castle.reset(Kivo::parseCastle(doc.first_child(), 1));
    TMatch3Puzzle::sMapBots = this;
  }
  ~Castle() override { TMatch3Puzzle::sMapBots = nullptr; }
  bool GetBotInSceneByLevel(int level, Record* out) override {
    if (level != 1) return false;
    out->botId = 9;
    out->good = false;
    return true;
  }
  Kivo::sCastle* GetCastle(int id) override { return id == 4 ? castle.get() : nullptr; }
  pugi::xml_document doc;
  std::unique_ptr<Kivo::sCastle> castle;
};

class BoardStartBotsTest : public constructtest::BoardPackageTest {
 protected:
  void SetUp() override {
    BoardPackageTest::SetUp();
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/match3_puzzle.xml"),
        "<root cell_w=\"64\" cell_h=\"64\"><pieces><piece name=\"0\" color=\"blue\"/>"
        "<piece name=\"1\" color=\"green\"/><piece name=\"2\" color=\"brown\"/>"
        "<piece name=\"3\" color=\"yellow\"/></pieces><levels>"
        "<level name=\"1\" type=\"moves\" moves=\"20\" file=\"level_1.tmx\" pieces_array=\"0,1,2,3\""
        " forced_colors=\"1\" win_condition=\"bot\"><bots factory=\"0\" onstart=\"0\">"
        "<bot name=\"crab\" type=\"drops\" piece=\"1\" x=\"2\" y=\"2\" lives=\"2\" color=\"1\"/>"
        "<bot name=\"snail\" type=\"flower\" piece=\"1\" lives=\"1\"/>"
        "<bot name=\"guard\" type=\"chain\" x=\"-1\" y=\"3\" lives=\"3\" speed=\"2\"/>"
        "</bots></level></levels></root>"));
    // 5 x 5 cells, a rock under the crab's cell.
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("levels/level_1.tmx"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><map version=\"1.0\" orientation=\"orthogonal\""
        " width=\"5\" height=\"5\" tilewidth=\"64\" tileheight=\"64\"><tileset firstgid=\"1\""
        " name=\"board\" tilewidth=\"64\" tileheight=\"64\">"
        "<tile id=\"1\"><properties><property name=\"type\" value=\"field01\"/></properties></tile>"
        "<tile id=\"2\"><properties><property name=\"type\" value=\"rock\"/></properties></tile>"
        "</tileset><layer name=\"Fon\" width=\"5\" height=\"5\"><data encoding=\"csv\">"
        "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2</data></layer>"
        "<layer name=\"Pieces\" width=\"5\" height=\"5\"><data encoding=\"csv\">"
        "0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0</data></layer></map>"));
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/botpiece.xml"),
        "<root><b name=\"drops\" file=\"drops.xml\" icon=\"images/match3/bots/drops_icon\"/>"
        "<b name=\"flower\" file=\"flower.xml\"/></root>"));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bots.xml"),
                                       "<bots><bot name=\"chain\" file=\"anim/side.xml\"/></bots>"));
    Kivo::DataManager::getInstance()->unloadPuzzleData();
  }
};

TEST_F(BoardStartBotsTest, TheLevelsBotsAndTheCastleBotAreOnTheBoardAfterSetUp) {
  Castle castle;
  testsupport::LogCapture log;
  TMatch3Puzzle board(1, 0, 4, false);
  board.Init();
  ASSERT_TRUE(log.contains("MATCH3INIT END"));
  EXPECT_TRUE(log.contains("MATCH3 BOTMAN START"));
  ASSERT_NE(board.mBotManager2, nullptr);
  TBotManager2& riding = *board.mBotManager2;
  // The level's two piece bots and the castle's two copies.
  for (const char* name : {"crab", "snail", "drops90", "drops91"}) {
    SCOPED_TRACE(name);
    TBot* bot = riding.GetBot(name);
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(bot->mPiece, nullptr);
    EXPECT_TRUE(bot->mPiece->mHasBot);
    EXPECT_NE(bot->mPiece->GetPoint(), Kivo::TPoint<int>(2, 2));
  }
  EXPECT_TRUE(board.mMapBotOnLevel);
  EXPECT_FALSE(board.mMapBotIsGood);
  EXPECT_EQ(board.mMapBotCount, 2);
  EXPECT_EQ(riding.GetBot("crab")->mPiece->mColor, COLOR_GREEN);
  // The crab's cell keeps its rock, closed to the path search.
  EXPECT_TRUE(board.GetField(2, 2)->mHasRock);
  EXPECT_TRUE(riding.mBlockMap[2][2]);
  EXPECT_TRUE(riding.mBlockMap[5][0]);  // off the 5 x 5 board
  // The side bot stands at its cell beside the board.
  ASSERT_NE(board.mBotManager, nullptr);
  TMatch3Bot* guard = board.mBotManager->GetBot("guard");
  ASSERT_NE(guard, nullptr);
  EXPECT_FLOAT_EQ(guard->mX, -64);
  EXPECT_FLOAT_EQ(guard->mY, 192);
  EXPECT_TRUE(board.mHasSideBots);
}

}  // namespace
