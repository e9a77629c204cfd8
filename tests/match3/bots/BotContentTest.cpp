// The bots' content as the content scripts make it and the game's tables
// name it, read back through the game's own readers: every type of both
// tables loads its animation, the piece skeleton has every animation the
// bots play, the freed good bot's skeleton every skin, the life bar its
// images and layout, and every bot sound its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/foundation/anim/TAnim.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/BotManagers.h"
#include "game/shell/contract/ShellServices.h"
#include "host/FileUtils.h"
#include "tests/match3/board/ContentScriptTest.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// Runs the content scripts into a test folder, copies the real tables in beside their output and
// loads both through the bot managers, the spine manager and the life bar. A name that differs
// between table, script and code therefore shows up here as a missing animation, skin, image or
// sound. SetUp has to make the art and copy the tables before the settings are reloaded, and
// TearDown resets the asset root that later tests share.
class BotContentTest : public contenttest::ContentScriptTest {
 protected:
  BotContentTest() : ContentScriptTest("make_bot_art.py") {}
  void SetUp() override {
    ContentScriptTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_board_art.py", asset("")), 0);
    ASSERT_EQ(testsupport::runContentScript("make_spine_skeletons.py", asset("images")), 0);
    std::filesystem::create_directories(asset("properties"));
    // These are copies of the tables in the source tree, so a type added there is tested without a
    // change here. panels_settings.xml has to be in place before the reload below, or the layout
    // would come from settings read earlier in the process.
    for (const char* table : {"botpiece.xml", "bots.xml", "panels_settings.xml"}) {
      ASSERT_TRUE(testsupport::writeFile(
          asset(std::string("properties/") + table),
          testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/" + table)));
    }
    // The layout settings are read once a process: read this folder's.
    Kivo::Settings::Reload();
  }
  // The tables of later tests are found from the working folder again.
  void TearDown() override {
    ContentScriptTest::TearDown();
    host::FileUtils::getInstance()->setAssetRoot("");
  }
};

// Has to match botpiece.xml: the test below also checks the table's size, so a seventh type there
// fails until it is listed here.
const char* const kPieceTypes[] = {"drops", "butterfly", "freeze", "special", "flower", "harmless"};

TEST_F(BotContentTest, EveryPieceBotTypeRidesItsSkeletonWithEveryAnimationItPlays) {
  TBotManager2 manager;
  manager.LoadXML();
  ASSERT_EQ(manager.mDefinitions.size(), 6u);
  // The manager's bots go on pointing at their pieces, so the pieces are kept until the test ends
  // and not just for one turn of the loop.
  std::vector<std::unique_ptr<TMatch3Piece>> pieces;
  for (const char* type : kPieceTypes) {
    SCOPED_TRACE(type);
    pieces.push_back(match3test::MakeGem(1, 1, 3));
    TMatch3Piece* piece = pieces.back().get();
    // The type doubles as the bot's name, and the skeleton is then found on the piece under that
    // same word.
    ASSERT_TRUE(manager.AddBot(type, type, 2, 3, 0, false, piece, COLOR_BROWN, false, false,
                               Kivo::TPoint<int>(-1, -1), false, false));
    ASSERT_NE(piece->mSpine, nullptr);
    Kivo::TSpineAnim* rider = piece->mSpine->GetAnim(type);
    ASSERT_NE(rider, nullptr);
    const std::vector<std::string> anims = rider->GetAnimList();
    // Each of the seven animations is needed twice, plain and with "_fat", which makes 14 names
    // for every skeleton.
    for (std::string a : {"move", "jump", "hurt", "die", "cooldown", "happy", "attack"}) {
      for (const std::string& name : {a, a + "_fat"})
        EXPECT_NE(std::find(anims.begin(), anims.end(), name), anims.end()) << name;
    }
    // The table gives the icon path without an extension, so the file on disk is looked for with
    // .png added.
    const std::string icon = manager.GetIconPath(type);
    EXPECT_TRUE(std::filesystem::exists(asset(icon + ".png"))) << icon;
  }
}

TEST_F(BotContentTest, TheFreedGoodBotWearsEveryPieceSkinAndRunsOff) {
  auto root = TSprite::Create(0);
  Kivo::TSpineManagerAlt spine;
  spine.Init(root, 0);
  spine.AddAnim("good", "images/match3/bots/bot1.json", Kivo::KivoVector2(0, 0), 20, false, false,
                1);
  Kivo::TSpineAnim* good = spine.GetAnim("good");
  ASSERT_NE(good, nullptr);
  // The skin name is put together from "bot_" and the colour, and ChangeSkin reports whether the
  // skeleton has it.
  for (const char* colour : {"blue", "green", "purple", "yellow", "pink", "red"})
    EXPECT_TRUE(good->ChangeSkin(std::string("bot_") + colour)) << colour;
  const std::vector<std::string> anims = good->GetAnimList();
  for (const char* a : {"jump", "move"})
    EXPECT_NE(std::find(anims.begin(), anims.end(), a), anims.end()) << a;
}

TEST_F(BotContentTest, EverySideBotTypeLoadsItsBoneAnimation) {
  TBotManager manager;
  manager.Init(Kivo::TPoint<int>(64, 64), TSprite::Create(3));
  manager.LoadXML();
  ASSERT_EQ(manager.mDefinitions.size(), 3u);
  for (const char* action : {"boost", "chain", "freeze"}) {
    SCOPED_TRACE(action);
    // Column -1 lies just left of the board, where a side bot stands. The action serves as both
    // name and type, so the bot and its animation are found by the same word.
    manager.AddBot(action, Kivo::TPoint<int>(-1, 2), action, 3, 1, 0, false, false, 1);
    TMatch3Bot* bot = manager.GetBot(action);
    ASSERT_NE(bot, nullptr);
    TAnim* anim = bot->mAnimManager->GetAnim(action);
    ASSERT_NE(anim, nullptr);
    for (const char* a : {"idle", "move", "attack"}) EXPECT_TRUE(anim->ChangeAnim(a)) << a;
  }
}

TEST_F(BotContentTest, TheLifeBarStandsWhereTheLayoutSaysWithADividerBetweenLives) {
  TBotLife life;
  life.Init(3, 0, 16);
  EXPECT_EQ(life.mBarW, 56);
  EXPECT_EQ(life.mBarH, 10);
  // Half the width to the left, -56 / 2, so the bar is centred on its bot.
  EXPECT_FLOAT_EQ(life.mBarX, -28);
  EXPECT_FLOAT_EQ(life.mBarY, 8);
  // Three lives need two dividers, since none stands at either end.
  ASSERT_EQ(life.mDividers.size(), 2u);
  // The 54 is the 56 px bar less one 2 px divider. A third of it is 18, which puts the first
  // divider at 18 - 28 = -10; two thirds are 36, which puts the second at 8.
  EXPECT_FLOAT_EQ(life.mDividers[0]->spec.transform.m20, 54 / 3.0f - 28);
  EXPECT_FLOAT_EQ(life.mDividers[1]->spec.transform.m20, 108 / 3.0f - 28);
  EXPECT_EQ(life.mCover->GetTextureWidth(), 56);
  EXPECT_EQ(life.mDividers[0]->GetTextureWidth(), 2);
  // One life of three is gone, so the bar moves on by one stage.
  life.SetLive(2);
  EXPECT_EQ(life.mStage, 1);
  EXPECT_EQ(life.mVisibleFrom, 19);
  // The clip starts at 19 and is 37 wide, and 19 + 37 = 56: the bar empties from the left and its
  // right end stays put. Only the clip changes, so the texture keeps its full width.
  EXPECT_EQ(life.mBar->spec.clipRect, Kivo::TRect<int>(19, 0, 37, 10));
  EXPECT_EQ(life.mBar->GetTextureWidth(), 56);
}

TEST_F(BotContentTest, EveryBotSoundHasAFile) {
  std::vector<std::string> sounds = {"good_bot_death", "match3.bot_move", "match3.bot_attack",
                                     "match3.bot_freeze", "match3.bot_drop_eat",
                                     "match3.bot_special_eat", "match3.bot_flower_move",
                                     "match3.bot_drop_move", "match3.bot_special_move",
                                     "match3.bot_harmless_move", "match3.bot_butterfly_move",
                                     "match3.bot_butterfly_eat", "match3.bot_freeze_move"};
  // The eating bot is spelled "drop" in the hurt sounds but "drops" in the die sounds below. The
  // two lists must stay separate, as merging them would look for files under the wrong name.
  for (const char* k : {"harmless", "drop", "butterfly", "freeze", "special", "flower"})
    sounds.push_back(std::string("match3.bot_") + k + "_hurt");
  for (const char* k : {"harmless", "drops", "butterfly", "freeze", "special", "flower"})
    sounds.push_back(std::string("match3.bot_") + k + "_die");
  // 25 names in all: 13 written out, six for hurt and six for die.
  ExpectSoundFiles(sounds);
}

}  // namespace
