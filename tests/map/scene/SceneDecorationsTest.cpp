// The scene's decorations as its set-up makes them from chapter 1 of the
// content scripts: the ambient zone, the drifting cloud and the glows in
// front of the closed chests; the frame update drifts the cloud with the
// camera, a tap on a decoration goes through the scene's release, and a
// rebuild starts them over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/map/chests/TBuild.h"
#include "game/map/decor/MapDecorations.h"
#include "game/map/path/TPathManager.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

class SceneDecorationsTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_map_decorations.py", dir_.path()), 0);
  }
};

TEST_F(SceneDecorationsTest, TheSetUpMakesTheChaptersDecorationsAndTheFrameDriftsTheCloud) {
  testsupport::LogCapture log;
  BuildScene(false);
  Kivo::Scene& s = *scene_;
  Kivo::MapDecorations& d = s.GetDecorations();
  // The chapter's picture and cover are found; the frame animation "mill"
  // makes no record.
  EXPECT_FALSE(log.contains("IMAGE FILE NOT FOUND"));
  EXPECT_FALSE(log.contains("COVER FILE NOT FOUND"));
  EXPECT_TRUE(d.GetAnimations().empty());

  ASSERT_NE(d.GetAmbientScene(), nullptr);
  ASSERT_EQ(d.GetAmbientScene()->GetZones().size(), 1u);
  EXPECT_EQ(d.GetAmbientScene()->GetZones()[0]->name, "meadow");

  // Every chest of a new player's chapter is closed and glows.
  ASSERT_EQ(s.GetBuildManager()->GetBuilds().size(), 3u);
  for (const auto& b : s.GetBuildManager()->GetBuilds()) {
    SCOPED_TRACE(b->name);
    Kivo::TSpineAnim* halo = d.GetFrontSpines()->GetAnim("halo_forward" + b->name);
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->currentAnim, "animation");
  }

  // The next level's badge glows.
  Kivo::TSpineAnim* glow = d.GetFrontSpines()->GetAnim("glow_point");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->currentAnim, "animation");
  const Kivo::TRect<int> badge = s.GetPathManager()->GetLevelRect(1);
  EXPECT_FLOAT_EQ(glow->sprite->spec.transform.m20, badge.x);
  EXPECT_FLOAT_EQ(glow->sprite->spec.transform.m21, badge.y);

  // One cloud above the map, drifting at a fifth of the camera's moves.
  ASSERT_EQ(d.GetClouds().size(), 1u);
  const Kivo::TDriftingCloud& cloud = d.GetClouds().front();
  EXPECT_FLOAT_EQ(cloud.base.y, -156);
  for (int i = 0; i < 3; ++i) s.UpdateF(1 / 60.0f);
  EXPECT_FLOAT_EQ(cloud.offset, RootY() * 2 / 10);
  EXPECT_FLOAT_EQ(cloud.sprite->spec.transform.m21, -156 + RootY() * 2 / 10);

  // The rebuild of a chapter change clears them before the set-up makes
  // them again: one cloud, one zone, no glow left over.
  s.ClearResources(true);
  EXPECT_TRUE(d.GetClouds().empty());
  EXPECT_EQ(d.GetAmbientScene(), nullptr);
  EXPECT_EQ(d.GetFrontSpines(), nullptr);
  s.Init(Kivo::SceneRoradu::GetInstance()->GetLoader());
  EXPECT_EQ(d.GetClouds().size(), 1u);
  EXPECT_EQ(d.GetAmbientScene()->GetZones().size(), 1u);
}

}  // namespace
