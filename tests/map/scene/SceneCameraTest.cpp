// The map scene's camera and input on a 1920 x 1080 screen: clamping on a
// map taller and on one smaller than the screen, one camera move for two
// asks of the same point, a drag and its fling ending on the map's edge,
// the wheel, and a tap on a level point within or beyond the tolerance.
#include <gtest/gtest.h>

#include <cmath>

#include "game/foundation/data/TInstances.h"
#include "game/map/path/TPathManager.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

using Kivo::KivoVector2;

class SceneCameraTest : public maptest::MapSceneTest {
 protected:
  stouch_info Touch(int phase, int x, int y, int px, int py) {
    stouch_info t{};
    t.touchPhase = phase;
    t.touchCount = 1;
    t.touchIndex = 0;
    t.touchSetSize = 1;
    t.touchX = x;
    t.touchY = y;
    t.touchPrevX = px;
    t.touchPrevY = py;
    return t;
  }
  // The screen point of a level point's centre.
  KivoVector2 OnScreen(int level) {
    const KivoVector2 c = scene_->GetLevelCenterPos(level);
    return KivoVector2(RootX() + c.x * scene_->mMapScale, RootY() + c.y * scene_->mMapScale);
  }
};

TEST_F(SceneCameraTest, TheCameraStaysInsideTheMapOrAtTheLowerBoundOfASmallerOne) {
  struct Case {
    const char* what;
    int w, h;
    KivoVector2 p;
    float x, y;
  } cases[] = {
      {"taller map, centred inside", 1920, 2160, {960, 1200}, 0, -660},
      {"taller map, past its top", 1920, 2160, {960, 100}, 0, 0},
      {"taller map, past its bottom", 1920, 2160, {960, 2100}, 0, -1080},
      {"wider map, past its right", 3000, 1080, {2900, 500}, -1080, 0},
      {"smaller map: the lower bound, positive", 1000, 600, {500, 300}, 920, 480},
      {"smaller map, asked far off", 1000, 600, {-4000, 9000}, 920, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(c.w, c.h, {0, 0});
    scene_->SetPos2(c.p, 1);
    EXPECT_FLOAT_EQ(RootX(), c.x);
    EXPECT_FLOAT_EQ(RootY(), c.y);
  }
}

TEST_F(SceneCameraTest, AskingTheSamePointTwiceQueuesOneCameraMove) {
  MakeMap(1920, 2160, {0, 0});
  scene_->SetPos({960, 1500}, 1);
  scene_->SetPos({960, 1500}, 1);
  ASSERT_EQ(scene_->GetEvents().Size(), 1u);
  const sEvent& move = *scene_->GetEvents().Front();
  EXPECT_EQ(move.type, EVENT_CAMERA_MOVE);
  EXPECT_EQ(move.ints.at("MoveCamDestY"), -960);
  EXPECT_FALSE(move.bools.at("Check"));
  scene_->SetPos({960, 200}, 1);
  EXPECT_EQ(scene_->GetEvents().Size(), 2u);
  EXPECT_EQ(scene_->GetEvents().Back()->ints.at("MoveCamDestY"), 0);
}

TEST_F(SceneCameraTest, ADragMovesTheMapAndItsFlingEndsOnTheEdge) {
  struct Case {
    const char* what;
    int w;        // the map's width
    int dy;       // the finger's one move
    float endX, endY;  // where the fling stops
  } cases[] = {{"down towards the top", 1920, 30, 0, 0},
               {"up towards the bottom", 1920, -30, 0, -1080},
               {"a narrower map keeps its lower bound in x", 1000, 30, 920, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(c.w, 2160, {0, 0});
    scene_->SetPos2({960, c.dy > 0 ? 640.0f : 1520.0f}, 1);  // 100 from the edge
    const float y0 = RootY();
    scene_->MouseDown(500, 500, 1);
    EXPECT_FALSE(scene_->OnMouseTouch(Touch(0, 500, 500, 500, 500)));
    EXPECT_TRUE(scene_->OnMouseTouch(Touch(1, 500, 500 + c.dy, 500, 500)));
    EXPECT_FLOAT_EQ(RootY(), y0 + c.dy);
    EXPECT_FLOAT_EQ(scene_->GetVelocityY(), c.dy / 3.0f);
    scene_->OnMouseTouch(Touch(2, 500, 500 + c.dy, 500, 500 + c.dy));
    scene_->MouseUp(500, 500 + c.dy, 1);
    int frames = 0;
    while (scene_->mInertia && frames < 1000) {
      scene_->UpdateFrac(1.6f);
      ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_FLOAT_EQ(RootY(), c.endY);
    EXPECT_FLOAT_EQ(RootX(), c.endX);
  }
}

TEST_F(SceneCameraTest, AWheelStepPushesTheMapAndAZeroStepDoesNothing) {
  MakeMap(1920, 2160, {0, 0});
  scene_->SetPos2({960, 1200}, 1);
  scene_->MouseWheel(0);
  EXPECT_FALSE(scene_->mInertia);
  EXPECT_FLOAT_EQ(scene_->GetVelocityY(), 0);
  scene_->MouseWheel(1);
  EXPECT_TRUE(scene_->mInertia);
  EXPECT_FLOAT_EQ(scene_->GetVelocityY(), 1080 * 0.005f);
  scene_->MouseWheel(-1);
  EXPECT_FLOAT_EQ(scene_->GetVelocityY(), 0);
}

TEST_F(SceneCameraTest, ATapOpensAnOpenLevelsStartWindowWithinTheToleranceOnly) {
  struct Case {
    const char* what;
    const maptest::Device& device;
    int level, moved;  // the level tapped, how far the finger went
    int opened;        // the level whose start window is queued, 0 none
  } cases[] = {
      {"phone, 29 px", maptest::kPhone, 1, 29, 1},
      {"phone, 31 px", maptest::kPhone, 1, 31, 0},
      {"retina tablet, 60 px", maptest::kTablet, 1, 60, 1},
      {"retina tablet, 61 px", maptest::kTablet, 1, 61, 0},
      {"a shut level", maptest::kTablet, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(c.device);
    BuildScene(false);
    // Every visit first plays its carriage move; taps wait for it.
    for (int i = 0; i < 8 && !scene_->CheckEventList(); ++i) scene_->UpdateF(0.125f);
    const KivoVector2 p = OnScreen(c.level);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    scene_->MouseDown(x, y, 1);
    EXPECT_EQ(scene_->IsLevelPressed(), c.level == 1);
    scene_->MouseUp(x + c.moved, y, 1);
    EXPECT_EQ(scene_->GetLevelInfo() != nullptr, c.opened != 0);
    EXPECT_EQ(scene_->IsLevelStartOpen(), c.opened != 0);
    EXPECT_EQ(scene_->GetQueue().size(), c.opened != 0 ? 1u : 0u);
    if (c.opened) { EXPECT_EQ(scene_->GetQueue().front().name, L"LevelInfo"); }
    // Only the window's play starts the level.
    EXPECT_EQ(scene_->GetStartedLevel(), 0);
    EXPECT_FALSE(scene_->IsLevelPressed());
  }
}

TEST_F(SceneCameraTest, ALevelTheLevelTableLacksOpensNothing) {
  WriteAsset("properties/match3_puzzle.xml", "<root/>");
  Kivo::DataManager::getInstance()->unloadPuzzleData();
  BuildScene(false);
  const KivoVector2 p = OnScreen(1);
  scene_->MouseDown(static_cast<int>(p.x), static_cast<int>(p.y), 1);
  scene_->MouseUp(static_cast<int>(p.x), static_cast<int>(p.y), 1);
  EXPECT_EQ(scene_->GetLevelInfo(), nullptr);
  EXPECT_TRUE(scene_->GetQueue().empty());
}

}  // namespace
