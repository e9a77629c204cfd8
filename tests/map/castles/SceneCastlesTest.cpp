// The map scene of chapter 1 built the way the game builds it, now with the
// sample castle table and the castle art: the scene keeps a castle manager,
// draws the castle and its cage over the map (read back from a headless GL
// surface), and a tap on the castle queues its info window, once.
#include <gtest/gtest.h>

#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/map/castles/CastleParts.h"
#include "game/map/castles/LocalBots.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/castles/TPrison.h"
#include "game/map/scene/Scene.h"
#include "tests/map/scene/MapSceneTestSupport.h"
#include "tests/profile/progress/ProgressFixture.h"

namespace {

class SceneCastlesTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_castle_art.py", dir_.path()), 0);
    CopyProperties({"castles.xml"});
    Kivo::DataManager::getInstance()->unloadBuildsData();
    castleparts::SetProgress(&progress_);
    LocalBots::Shutdown();
  }
  void TearDown() override {
    castleparts::SetProgress(nullptr);
    LocalBots::Shutdown();
    maptest::MapSceneTest::TearDown();
    Kivo::DataManager::getInstance()->unloadBuildsData();
  }
  // The scene drawn with the map's top on the screen's top: the pixels of
  // the unbuilt castle's grey.
  int CastleGreyPixels(const char* name) {
    scene_->mMapRoot->spec.transform.m21 = 0;
    const gltest::Image img = DrawScene(name);
    constexpr int kW = 1920, kH = 1080;
    int n = 0;
    for (int y = 0; y < kH; y += 2)
      for (int x = 0; x < kW; x += 2) n += img.at(x, y) == gltest::RGBA{150, 150, 160, 255};
    return n;
  }

  progresstest::DocProfile progress_;
};

TEST_F(SceneCastlesTest, TheShownChapterGetsItsCastleDrawnOverTheMap) {
  profile_.SaveLevel(1, 3, 1500);
  Kivo::Scene& s = BuildScene(false);
  TCastleManager* m = s.GetCastleManager();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->GetCastles().size(), 1u);
  EXPECT_FALSE(m->GetCastle(1)->IsBuilt());
  EXPECT_FALSE(m->GetPrison(1)->IsOpened());
  EXPECT_GT(CastleGreyPixels("castle"), 2000);
  // Its frame runs with the scene's.
  EXPECT_TRUE(s.UpdateCastles(0.125f));

  // A chapter table without castles: the scene has no manager and draws
  // none.
  WriteAsset("properties/castles.xml", "<castles/>");
  Kivo::DataManager::getInstance()->unloadBuildsData();
  Kivo::Scene& bare = BuildScene(false);
  EXPECT_EQ(bare.GetCastleManager(), nullptr);
  EXPECT_EQ(CastleGreyPixels("no_castle"), 0);
  EXPECT_TRUE(bare.UpdateCastles(0.125f));
}

TEST_F(SceneCastlesTest, ATapOnTheCastleQueuesItsInfoWindowOnce) {
  profile_.SaveLevel(1, 3, 1500);
  Kivo::Scene& s = BuildScene(false);
  s.RemoveAllEvents();
  ASSERT_NE(s.GetCastleManager(), nullptr);
  s.mMapRoot->spec.transform.m21 = 0;
  const Kivo::TRect<int> touch = s.GetCastleManager()->GetCastle(1)->GetTouchRect();
  const float k = s.mMapScale;
  const int x = static_cast<int>(s.mMapRoot->spec.transform.m20 + (touch.x + touch.width / 2) * k);
  const int y = static_cast<int>((touch.y + touch.height / 2) * k);
  ASSERT_TRUE(s.IsWindowQueueIdle());
  s.MouseDown(x, y, 1);
  EXPECT_TRUE(s.mCastlePress);
  s.MouseUp(x, y, 1);
  ASSERT_NE(s.mCastleWindow, nullptr);
  EXPECT_FALSE(s.IsWindowQueueIdle());
  EXPECT_EQ(s.GetStartedLevel(), 0);  // the tap starts no level
  // While it is open another tap opens nothing more.
  Kivo::FlyingWindow* first = s.mCastleWindow;
  s.MouseDown(x, y, 1);
  s.MouseUp(x, y, 1);
  EXPECT_EQ(s.mCastleWindow, first);
  s.CastleWindowClosed();
  EXPECT_EQ(s.mCastleWindow, nullptr);
}

}  // namespace
