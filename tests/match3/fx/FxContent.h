// A test application over an asset folder the effects' content script has
// filled, with a resource group holding the two effect atlases, so effects
// made here load and draw what the game ships.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/match3/ui/FxManager.h"
#include "tests/match3/board/ContentScriptTest.h"
#include "tests/support/match3/BoardFixture.h"

namespace fxtest {

constexpr float kStep = 1 / 64.0f;  // exact in binary: sums of it hit whole times

class FxContentTest : public contenttest::ContentScriptTest {
 protected:
  FxContentTest() : ContentScriptTest("make_level_fx.py") {}
  void SetUp() override {
    ContentScriptTest::SetUp();
    Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
    phone_ = inst.mIsPhone;
    retina_ = inst.mIsRetina;
    inst.mIsPhone = false;
    inst.mIsRetina = true;
    std::filesystem::create_directories(asset("properties"));
    ASSERT_TRUE(testsupport::writeFile(
        asset("properties/res.xml"),
        "<root><group name='fx'>"
        "<res name='fxatlas' image='images/match3/atlases/fxatlas.xml' atlas='1'/>"
        "<res name='stars_atlas' image='images/match3/atlases/stars_atlas.xml' atlas='1'/>"
        "</group></root>"));
    TResourceManager::GetInstance()->LoadXml("fx", false);
  }
  void TearDown() override {
    TResourceManager::Shutdown();
    Kivo::TInstances::GetTInst().mIsPhone = phone_;
    Kivo::TInstances::GetTInst().mIsRetina = retina_;
    ContentScriptTest::TearDown();
  }
  match3test::SoundRecorder sounds_;
  bool phone_ = true, retina_ = true;
};

// Updates of dt until Update answers 0; the seconds that took (that update
// counted), or -1 after limit updates.
template <class Fx>
float Lifetime(Fx& fx, float dt, int limit = 100000) {
  for (int i = 1; i <= limit; ++i) {
    if (fx.Update(dt) == 0) return static_cast<float>(i) * dt;
  }
  return -1;
}

}  // namespace fxtest
