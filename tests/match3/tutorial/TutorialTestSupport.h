// The tutorial tests' stage: an 800 x 600 application over a headless GL
// surface, the tutorial art from its content script in the asset folder, and
// the tutorial manager emptied between tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/StageListener.h"
#include "game/match3/contract/TutorialStep.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/match3/rules/FakeBoardProfile.h"

namespace tutorialtest {

constexpr int kScreenW = 800, kScreenH = 600;

// The analytics reports the manager sends, one line each.
inline std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

// Empties the manager: no steps, no flags, no overlay, the profile's step.
inline void ResetManager(int step) {
  Kivo::TutorialManager* t = Kivo::TutorialManager::getInstance();
  t->ClearStepList();
  t->ClearIncrementList();
  t->Unload();
  t->SetBlockSystem(false);
  t->SetWindowShown(false);
  match3test::gProfile.tutorialStep = step;
  match3test::gProfile.storedTutorialSteps.clear();
  t->CheckTutorialStep();
  Reports().clear();
  Kivo::TutorialManager::sSwrveEvent = [](const std::string& e, const std::vector<std::string>& k,
                                          const std::vector<std::string>& v) {
    Reports().push_back("swrve " + e + " " + (k.empty() ? "" : k[0]) + "=" + (v.empty() ? "" : v[0]));
  };
  Kivo::TutorialManager::sUpsightEvent =
      [](const std::string& a, const std::string& b, const std::string&, const std::string&,
         const std::string&, const std::string& f, const std::vector<std::string>&,
         const std::vector<std::string>&) { Reports().push_back("upsight " + a + " " + b + " " + f); };
}

// Records what it is asked to push and keeps the widget until it goes.
struct PushRecorder : Kivo::Widget, VoruZuvuder::StageListener {
  std::vector<std::string> pushes;
  std::vector<std::unique_ptr<Kivo::Widget>> widgets;
  void pushMeInYourStage(Kivo::Widget* w, std::string name) override {
    pushes.push_back(name);
    widgets.emplace_back(w);
  }
  using VoruZuvuder::StageListener::pushMeInYourStage;
};

class TutorialGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_ = new graphicstest::TestApp(display_, kScreenW, kScreenH, true);
    ASSERT_EQ(testsupport::runContentScript("make_tutorial_art.py", asset("")), 0);
    ResetManager(0);
  }
  void TearDown() override {
    Kivo::Graphics::Finalize();
    ResetManager(0);
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  gltest::Image ReadBack(Kivo::KivoImage* img, const std::string& name) {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(img->saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }
  Kivo::ImageManager* Images() { return app_->GetImageManager(); }

  graphicstest::TestApp* app_ = nullptr;
};

}  // namespace tutorialtest
