// An application object started with Init on its real display over a fresh
// headless surface, with a temporary app-data folder and asset root and the
// hand-stepped clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/display/MDisplay.h"
#include "host/Clock.h"
#include "host/FileUtils.h"
#include "tests/kivo/app/FocusCountingApp.h"
#include "tests/support/TestSupport.h"
#include "tests/support/gl/GLTestSupport.h"

namespace appframe {

// An application whose End runs without the display's terminate, which
// would end the test process.
template <class App>
class EndsWithoutTerminate : public App {
 public:
  void End() override {
    MDisplay* display = this->mDisplay;
    this->mDisplay = nullptr;
    App::End();
    this->mDisplay = display;
  }
};

class TestApp : public EndsWithoutTerminate<apptest::FocusCountingApp> {
 public:
  int MuteCount() const { return mMuteCount; }
};

// The application object of type App (whose End must not terminate the
// display) over the surface.
template <class App>
class AppSurfaceTest : public gltest::SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    host::Clock::setManual(true);
    host::FileUtils::getInstance()->setAssetRoot(dir_.file("assets/"));
    host::FileUtils::getInstance()->setWritablePath(dir_.file("data/"));
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("assets/properties")));
    MDisplay::setActualWindowSize(1920, 1080);
    Kivo::KivoAppBase probe;
    dataFolder_ = Kivo::KivoStringToString(Kivo::GetAppDataFolder());
  }
  void TearDown() override {
    stopApp();
    host::Clock::setManual(false);
    SurfaceTest::TearDown();
  }

  // The app-data folder the application object uses.
  const std::string& dataFolder() const { return dataFolder_; }
  std::string settingsPath() { return dataFolder() + "settings_reg.xml"; }
  void writeSettings(const std::string& xml) {
    testsupport::run("mkdir -p " + testsupport::shellQuote(dataFolder()));
    ASSERT_TRUE(testsupport::writeFile(settingsPath(), xml));
  }
  void writeAsset(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(testsupport::writeFile(dir_.file("assets/" + name), bytes));
  }

  void startApp() {
    app_ = new App;
    ASSERT_TRUE(app_->Init());
  }
  void stopApp() {
    if (!app_) return;
    app_->End();
    delete app_;
    app_ = nullptr;
  }
  // One frame of 1/60 s, as a headless run steps them.
  void frame() {
    host::Clock::advance(1000.0 / 60.0);
    app_->deltaLoop();
  }

  testsupport::TempDir dir_;
  std::string dataFolder_;
  App* app_ = nullptr;
};

using AppFrameTest = AppSurfaceTest<TestApp>;

}  // namespace appframe
