// The map frame on the player profile: which chapter shows after a level
// won in another chapter, and which chests a stage's stars build (the
// shipped table's "chest1" needs 9 stars of stage 1, "chest2" 18).
#include <gtest/gtest.h>

#include <memory>

#include "game/map/frame/SceneRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

class SceneFrameTableTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    Fresh();
  }
  void TearDown() override {
    GamePlay::TProfile::SetProfile(&profile_);
    maptest::MapSceneTest::TearDown();
  }
  GamePlay::PlayerProfile& Fresh() {
    GamePlay::TProfile::SetProfile(&profile_);
    player_ = std::make_unique<GamePlay::PlayerProfile>();
    GamePlay::TProfile::SetProfile(player_.get());
    return *player_;
  }
  std::unique_ptr<GamePlay::PlayerProfile> player_;
};

TEST_F(SceneFrameTableTest, AStageBuildsItsChestAtExactlyItsStarsAndNotOneShort) {
  struct Case {
    const char* what;
    int stars[3];  // levels 1-3 of stage 1
    bool built;
  } cases[] = {{"9 stars: built", {3, 3, 3}, true}, {"8 stars: not yet", {3, 3, 2}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamePlay::PlayerProfile& player = Fresh();
    for (int level = 1; level <= 3; ++level) player.SaveLevel(level, c.stars[level - 1], 1000);
    Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
    frame->PreloadMap(true);
    frame->CheckBuild(false);
    EXPECT_EQ(player.IsBuilded("chest1"), c.built);
    EXPECT_EQ(frame->GetNewBuilds().size(), c.built ? 1u : 0u);
    EXPECT_EQ(player.GetIntegerValue("Carriage_LVLUP", 0), c.built ? 1 : 0);
    EXPECT_FALSE(player.IsBuilded("chest2"));
    // A later visit finds it built and builds nothing new.
    frame->CheckBuild(false);
    EXPECT_TRUE(frame->GetNewBuilds().empty());
  }
}

TEST_F(SceneFrameTableTest, AWinInTheNextChapterWithACarriageMoveSendsTheCarriageHome) {
  GamePlay::PlayerProfile& player = *player_;
  for (int level = 1; level <= 12; ++level) player.SaveLevel(level, 3, 1000);
  player.SetIntegerValue("PlayedLevel", 12);
  player.SetIntegerValue("Chapter", 1);
  player.SetBoolValue("CarriageMove", true);
  Kivo::SceneRoradu::GetInstance()->PreloadMap(true);
  EXPECT_FALSE(player.GetBoolValue("CarriageMove", true));
  EXPECT_TRUE(player.GetBoolValue("GoHome", false));
  EXPECT_EQ(player.GetIntegerValue("Chapter", 0), 2);
  // The chapter of the level just played stays in view.
  EXPECT_EQ(player.GetIntegerValue("visible_chapter", 0), 1);
}

}  // namespace
