// Map tests over a headless GL surface and a temporary asset folder, with a
// 1920-wide application whose image manager the map's pictures go through,
// on a retina tablet (map factor 1) unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <cstdlib>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace maptest {

struct Device {
  const char* what;
  bool phone, retina;
  float f;  // the map factor it gives on a 1920-wide surface
};
constexpr Device kTablet{"retina tablet", false, true, 1};
constexpr Device kPhone{"retina phone", true, true, 2};

// Records the sound files the game plays; sound plays on OpenAL's null
// device once EnableSound is called.
struct MapApp : graphicstest::TestApp {
  explicit MapApp(MDisplay* display) : graphicstest::TestApp(display, 1920, 1080, true) {}
  void AddSoundName(const Kivo::KivoString& name) override {
    soundNames.push_back(Kivo::KivoStringToString(name));
  }
  void EnableSound() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    mSoundManager = new Kivo::SoundManager;
  }
  // The application clock a test steps itself once it sets one.
  uint32_t GetClock() override { return steppedClock ? *steppedClock : TestApp::GetClock(); }
  std::optional<uint32_t> steppedClock;
  std::vector<std::string> soundNames;
};

class MapGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    Kivo::Graphics::gCurrentRenderTarget = nullptr;
    app_ = new MapApp(display_);
    Use(kTablet);
  }
  void TearDown() override {
    TSoundSystem::Shutdown();
    TResourceManager::Shutdown();
    Kivo::Graphics::Finalize();
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  static void Use(const Device& d) {
    Kivo::TInstances::GetTInst().mIsPhone = d.phone;
    Kivo::TInstances::GetTInst().mIsRetina = d.retina;
  }
  // The content script's chapters and badge atlas in the asset folder.
  void MakeChapters() {
    ASSERT_EQ(testsupport::runContentScript("make_map_chapters.py", dir_.path()), 0);
  }
  // The sample content's tables of these names, under "properties/".
  void CopyProperties(std::initializer_list<const char*> names) {
    const std::string props = testsupport::sourceDir() + "/content/assets/properties/";
    for (const char* name : names)
      WriteAsset(std::string("properties/") + name, testsupport::readFile(props + name));
  }
  void WriteAsset(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(asset(name)).parent_path());
    ASSERT_TRUE(testsupport::writeFile(asset(name), text));
  }

  // What draw paints on a clear w x h render target, saved as name.png in
  // the test folder and read back.
  gltest::Image DrawnImage(int w, int h, const std::string& name,
                           const std::function<void(Kivo::Graphics*)>& draw) {
    Kivo::KivoImage target;
    target.Create(w, h);
    EXPECT_TRUE(target.GetRavezImage()->makeRenderTarget(w, h, true, false, false));
    target.GetRavezImage()->clearRenderTarget();
    {
      Kivo::Graphics g(&target);
      g.ClearClipRect();
      draw(&g);
      Kivo::Graphics::Finalize();
    }
    const std::string path = dir_.file(name);
    EXPECT_TRUE(target.saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }

  MapApp* app_ = nullptr;
};

}  // namespace maptest
