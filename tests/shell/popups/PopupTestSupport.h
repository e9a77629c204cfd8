// The shell's popups over the real centre stage of a headless GL surface:
// an owner with its popup queue, the test's own pictures, layout numbers and
// texts in a temporary package folder, and a music manager that counts its
// fade-outs (the only way the popups silence the music).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/stage/Stage.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/WidgetQueue.h"
#include "tests/foundation/stage/StageTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace popuptest {

using Log = std::vector<std::string>;

class CountingMusic : public Kivo::MusicManager {
 public:
  void FadeOutAll(bool, double) override { ++fadeOuts; }
  int fadeOuts = 0;
};

struct PopupApp : stagetest::WithWidgetManager<graphicstest::TestApp> {
  PopupApp(int w, int h, MDisplay* display)
      : stagetest::WithWidgetManager<graphicstest::TestApp>(w, h, display, w, h, true) {
    music = new CountingMusic;
    mMusicManager = music;
  }
  CountingMusic* music;
};

// An owner as the menu and the board are: a queue and its stage listener.
class Owner : public Kivo::WidgetQueue, public VoruZuvuder::StageListener {
 public:
  void OnPop(Kivo::KivoString actor, int code) override {
    mShowing = false;
    pops.push_back(Kivo::KivoStringToString(actor) + " " + std::to_string(code));
  }
  Log pops;
};

class PopupTest : public imagetest::ImageTest {
 protected:
  static constexpr int kW = 800, kH = 600;

  void SetUp() override {
    imagetest::ImageTest::SetUp();
    Kivo::Graphics::gCurrentRenderTarget = nullptr;
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("properties")) + " " +
                     testsupport::shellQuote(dir_.file("appdata")));
    app_.reset(new PopupApp(kW, kH, display_));
    Kivo::gAppDataFolder = Kivo::StringToKivoString(dir_.file("appdata/"));
    stage_ = VoruZuvuder::Stage::GetCenterStage();
    app_->GetWidgetManager()->AddWidget(stage_);
  }
  void TearDown() override {
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    app_->GetWidgetManager()->RemoveWidget(stage_);
    VoruZuvuder::Stage::ShutdownCenterStage();
    ::TSoundSystem::Shutdown();
    TResourceManager::Shutdown();
    app_.reset();
    Kivo::gAppDataFolder.clear();
    Kivo::TInstances::GetTInst().mIsPhone = true;
    Kivo::Graphics::Finalize();
    imagetest::ImageTest::TearDown();
  }

  // A flat picture of the package, as "<name>.png".
  void picture(const std::string& name, int w, int h, uint32_t argb) {
    const std::string path = dir_.file(name + ".png");
    testsupport::run("mkdir -p " + testsupport::shellQuote(path.substr(0, path.rfind('/'))));
    imagetest::writeImage(path, w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb));
  }
  // Layout numbers: panels_settings.xml with the given panels' elements.
  void layout(const std::string& panels) {
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/panels_settings.xml"),
                                       "<PanelSettings>" + panels + "</PanelSettings>"));
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
  // The yes/no question's package: a 200 x 100 plate with blue sides; a
  // green yes button and a red no button of 40 x 30 centred at (50, 70) and
  // (150, 70) of the plate.
  void ConfirmPopupPackage() {
    picture("art/side", 4, 8, 0xFF0000FFu);
    picture("images/commons/buttons/btn_yes", 40, 30, 0xFF00FF00u);
    picture("images/commons/buttons/btn_no", 40, 30, 0xFFFF0000u);
    EXPECT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"),
                                       R"(<root><group name="common">
      <res name="window.border_2" image="art/side"/></group></root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    EXPECT_TRUE(testsupport::writeFile(dir_.file("properties/QuitWindow.xml"),
                                       R"(<root fw="200" fh="100" bgx="0" bgy="0" w="200" h="100"/>)"));
    layout(R"(<StandartConfirmPopup><BtnYes x="50" y="70"/><BtnNo x="150" y="70"/>
      <title x="10" y="5" w="180" h="20"/><AskText x="0" y="40" w="160" h="30"/>
      <qRect x="20" w="160"/></StandartConfirmPopup>)");
  }
  // The content's own texts and layout numbers, read as the game reads them.
  void ShippedTextsAndLayouts() {
    const std::string props = testsupport::sourceDir() + "/content/assets/properties/";
    for (const char* name : {"default.xml", "panels_settings.xml"})
      ASSERT_TRUE(testsupport::writeFile(dir_.file(std::string("properties/") + name),
                                         testsupport::readFile(props + name)));
    ASSERT_TRUE(app_->LoadProperties());
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
  // The text table: <String id="...">...</String> entries.
  void texts(const std::string& strings) {
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/default.xml"),
                                       "<Properties>" + strings + "</Properties>"));
    ASSERT_TRUE(app_->LoadProperties());
  }

  void Step(float dt, Owner* owner = nullptr) {
    if (owner) owner->Check_queue();
    app_->GetWidgetManager()->UpdateFrame(dt);
    app_->GetWidgetManager()->UpdateFrameF(dt);
    app_->ProcessSafeDeleteList();
  }
  void Steps(int n, Owner* owner = nullptr) {
    for (int i = 0; i < n; ++i) Step(1.0f / 60, owner);
  }
  void Click(int x, int y) {
    app_->GetWidgetManager()->MouseDown(x, y, 1);
    app_->GetWidgetManager()->MouseUp(x, y, 1);
  }
  gltest::Image Screen() {
    return graphicstest::drawWidgetTree(app_->GetWidgetManager(), kW, kH,
                                        dir_.file("screen" + std::to_string(++screens_)));
  }

  std::unique_ptr<PopupApp> app_;
  VoruZuvuder::Stage* stage_ = nullptr;
  int screens_ = 0;
};

}  // namespace popuptest
