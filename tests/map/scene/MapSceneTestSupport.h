// A map scene built the way the game builds it: the map frame prepares the
// content scripts' chapter (its texture groups from a small texture table
// of the test's own, the chapter's TMX map) and the scene is set up from
// the frame's loader, on a headless 1920 x 1080 retina tablet.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/map/frame/SceneRoradu.h"
#include "tests/map/events/SceneEventsTestSupport.h"

namespace maptest {

// The map's atlases and chapter 1's slices as the shipped table names them.
constexpr const char* kMapTextures = R"(<root>
  <group name="map">
    <res name="map" image="atlases/map.xml" atlas="1"/>
    <res name="chest" image="atlases/chest.xml" atlas="1"/>
  </group>
  <group name="chapter1">
    <res name="map1" image="images/map/chapters/1/map1" background="1"/>
    <res name="map2" image="images/map/chapters/1/map2" background="1"/>
    <res name="map3" image="images/map/chapters/1/map3" background="1"/>
  </group>
</root>)";

class MapSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_chest_art.py", dir_.path()), 0);
    CopyProperties({"buildings.xml", "match3_puzzle.xml"});
    WriteAsset("properties/res.xml", kMapTextures);
    Kivo::DataManager::getInstance()->unloadChests();
  }
  void TearDown() override {
    scene_.reset();
    Kivo::SceneRoradu::GetInstance()->UnloadMap();
    Kivo::DataManager::getInstance()->unloadChests();
    Kivo::DataManager::getInstance()->unloadPuzzleData();
    SceneTest::TearDown();
  }
  // The frame prepares the chapter (from a level or from the menu) and a
  // new scene is set up from its loader.
  Kivo::Scene& BuildScene(bool fromLevel) {
    Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
    frame->PreloadMap(fromLevel);
    scene_.reset();
    scene_ = std::make_unique<Kivo::Scene>();
    scene_->Init(frame->GetLoader());
    return *scene_;
  }
  // The scene drawn twice (an atlas draws from its second frame on), read
  // back.
  gltest::Image DrawScene(const char* name) {
    constexpr int kW = 1920, kH = 1080;
    Kivo::KivoImage target;
    target.Create(kW, kH);
    EXPECT_TRUE(target.GetRavezImage()->makeRenderTarget(kW, kH, true, false, false));
    for (int i = 0; i < 2; ++i) {
      target.GetRavezImage()->clearRenderTarget();
      Kivo::Graphics g(&target);
      g.ClearClipRect();
      scene_->Draw(&g);
      Kivo::Graphics::Finalize();
    }
    const std::string path = dir_.file(name);
    EXPECT_TRUE(target.saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }
};

}  // namespace maptest
