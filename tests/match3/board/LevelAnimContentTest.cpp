// The animations a level's set-up puts on the board, as the content script
// makes them, found through the sample resource table and read by the
// game's own animation reader: the teleports' and the flower factories'.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/board/ContentScriptTest.h"

namespace {

class LevelAnimContentTest : public contenttest::ContentScriptTest {
 protected:
  LevelAnimContentTest() : ContentScriptTest("make_level_anims.py") {}
  void SetUp() override {
    ContentScriptTest::SetUp();
    std::filesystem::create_directories(asset("properties"));
    std::filesystem::copy_file(testsupport::sourceDir() + "/content/assets/properties/res.xml",
                               asset("properties/res.xml"));
    TResourceManager::GetInstance()->LoadXml("match3_test", false);
  }
  void TearDown() override {
    TResourceManager::Shutdown();
    ContentScriptTest::TearDown();
  }
};

TEST_F(LevelAnimContentTest, TheTableNamesEveryAnimationTheSetUpPlays) {
  struct Case {
    const char* resource;
    const char* animation;
    size_t frames;
  } cases[] = {{"teleport_down_anim", "main", 4}, {"teleport_up_anim", "main", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    auto anim = TResourceManager::GetInstance()->GetAnimTexture(std::string(c.resource));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->frames.size(), c.frames);
    EXPECT_EQ(anim->functions.count(c.animation), 1u);
    EXPECT_NE(anim->image.Get(), nullptr);
  }
  // The map's teleports play theirs; making the board clears the resources,
  // which the level's set-up loads again.
  TMatch3Puzzle board(1, 0, 0, false);
  TResourceManager::GetInstance()->LoadXml("match3_test", false);
  board.mWidth = board.mHeight = 3;
  board.mCellW = board.mCellH = 64;
  sTeleport t;
  t.entryX = 0, t.entryY = 0, t.exitX = 2, t.exitY = 2;
  board.mLevelTeleports = {t};
  board.CreateTeleportPoints();
  ASSERT_NE(board.mTeleportLayer, nullptr);
  for (const auto& sprite : board.mTeleportLayer->GetAllChildren()) {
    auto* anim = dynamic_cast<TAnimSprite*>(sprite.get());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->frames.size(), 4u);
    EXPECT_TRUE(anim->functions.count("main"));
  }
}

TEST_F(LevelAnimContentTest, AFlowerFactoryHasItsBedAndEveryFlowerAnimation) {
  TMatch3ButterflyManager manager;
  manager.AddFactory(0, 0, Kivo::KivoVector2(32, 32));
  manager.AddFactory(1, 0, Kivo::KivoVector2(96, 32));
  for (const auto* f : manager.mFactories) {
    EXPECT_EQ(f->bed->GetTextureWidth(), 64);
    EXPECT_EQ(f->flower->frames.size(), 6u);
    for (const char* a : {"first", "second", "third", "fourth"}) EXPECT_TRUE(f->flower->functions.count(a)) << a;
  }
  // The beds follow the cells' chequer.
  EXPECT_NE(manager.mFactories[0]->bed->texture.Get(), manager.mFactories[1]->bed->texture.Get());
}

}  // namespace
