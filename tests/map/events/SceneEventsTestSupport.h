// A map scene on a headless 1920 x 1080 surface with the content script's
// chapters and atlas, the shipped sound table and layouts, and a profile the
// test holds; the scene's map is a root sprite of a size the test gives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/MapEconomyWindows.h"
#include "game/foundation/stage/Stage.h"
#include "game/shell/contract/ShellServices.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TPathManager.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/scene/Scene.h"
#include "game/shell/ProfileStandIn.h"
#include "game/social/contract/MapSocialWindows.h"
#include "tests/map/MapTestSupport.h"
#include "tests/support/TestSupport.h"

namespace maptest {

class SceneTest : public MapGLTest {
 protected:
  void SetUp() override {
    MapGLTest::SetUp();
    MakeChapters();
    ASSERT_EQ(testsupport::runContentScript("make_carriage_art.py", dir_.path()), 0);
    CopyProperties({"map_new.xml", "panels_settings.xml", "sound.xml"});
    Kivo::DataManager::getInstance()->loadMap();
    Kivo::Settings::ExtractInterfaceSettings_all();
    GamePlay::TProfile::SetProfile(&profile_);
    Kivo::TInstances::GetTInst().mWindowPriority.clear();
    scene_ = std::make_unique<Kivo::Scene>();
  }
  void TearDown() override {
    ClearCentreStage();
    scene_.reset();
    // The player's record holds pictures of this test's image manager.
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    path_.reset();
    pathLoader_.reset();
    atlas_.reset();
    Kivo::TInstances::GetTInst().mWindowPriority.clear();
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager::getInstance()->unloadMap();
    MapGLTest::TearDown();
  }

  // A fresh scene on a map of w x h pixels at scale 1 with the player's
  // carriage at from.
  Kivo::Carriage& MakeMap(int w, int h, Kivo::KivoVector2 from) {
    ClearCentreStage();
    scene_.reset();
    scene_ = std::make_unique<Kivo::Scene>();
    Kivo::Scene& s = *scene_;
    s.mMapRoot = TSprite::Create(0);
    s.mMapWidth = w;
    s.mMapHeight = h;
    s.mMapScale = 1;
    s.mCarriages = std::make_unique<Kivo::TCarriageManager>(&s.mMapRoot->spec.transform.m20,
                                                             &s.mMapRoot->spec.transform.m21,
                                                             &s.mMapScale);
    Kivo::Carriage& carriage = *s.mCarriages->GetPlayerCarriage();
    carriage.SetPos(from);
    return carriage;
  }
  // The start-point marker on the map root, as the scene's set-up makes it.
  void MakeMarker() {
    if (!atlas_) atlas_ = TAtlasTexture::Create("atlases/map.xml", false);
    scene_->mStartMarker = std::make_unique<TMapFakePoint>();
    scene_->mStartMarker->Init(atlas_, nullptr, 2, Kivo::KivoVector2(100, 100));
    scene_->mMapRoot->AddChild(scene_->mStartMarker->GetSprite());
  }
  // The windows a scene put on the centre stage go before the scene does:
  // their actors pop with -2 and, with no widget manager here to delete
  // them as they leave, the stand-in windows are deleted here.
  static bool IsStandIn(Kivo::Widget* w) {
    return dynamic_cast<Kivo::ClosingWindow*>(w) || dynamic_cast<Kivo::CelebrationWindow*>(w) ||
           dynamic_cast<Kivo::ShowAction*>(w) || dynamic_cast<Kivo::TStore*>(w);
  }
  static void ClearCentreStage() {
    VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
    std::vector<Kivo::Widget*> windows;
    for (const auto& actor : stage->GetActors())
      if (IsStandIn(actor.GetActorWidget())) windows.push_back(actor.GetActorWidget());
    stage->CleanUp();
    for (Kivo::Widget* w : windows) delete w;
  }
  static sEvent* Event(eEvents type, int priority) {
    sEvent* e = new sEvent;
    e->type = type;
    e->priority = priority;
    return e;
  }
  // Chapter 1's path with levels up to `open` active, read by the real
  // loader and path manager; the fixture keeps both.
  TPathManager& Chapter1Path(int open) {
    pathLoader_ = std::make_unique<TMXLoader>();
    pathLoader_->Init("images/map/chapters/1/map.tmx", TSprite::Create(0), 2,
                      "images/map/chapters/1/", TSprite::Create(0));
    path_ = std::make_unique<TPathManager>();
    Kivo::KivoVector2 offsets[3];
    path_->Init(TAtlasTexture::Create("atlases/map.xml", false), open, 1, pathLoader_.get(), offsets);
    return *path_;
  }
  float RootX() const { return scene_->mMapRoot->spec.transform.m20; }
  float RootY() const { return scene_->mMapRoot->spec.transform.m21; }
  bool Queued(eEvents type) const { return scene_->GetEvents().Find(type) != nullptr; }

  Kivo::ProfileStandIn profile_;
  std::unique_ptr<Kivo::Scene> scene_;
  std::shared_ptr<TAtlasTexture> atlas_;
  std::unique_ptr<TMXLoader> pathLoader_;
  std::unique_ptr<TPathManager> path_;
};

}  // namespace maptest
