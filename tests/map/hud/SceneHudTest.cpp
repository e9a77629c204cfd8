// The HUD on the map scene the map frame builds from chapter 1: drawn over
// the map and read back, the touches it takes before the map (a press on
// the options badge does not start a drag, and answers while an event
// waits), and a login rebuild that keeps it while a full teardown drops it.
#include <gtest/gtest.h>

#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/map/hud/TButtonFx.h"
#include "game/map/hud/UpperInterface.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/foundation/stage/StageArt.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

constexpr int kW = 1920, kH = 1080;

class SceneHudTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    for (const char* script : {"make_map_hud_art.py", "make_panel_art.py", "make_menu_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    // The shipped levels at which the store and the wheel buttons come.
    CopyProperties({"settings.xml"});
    Kivo::DataManager::getInstance()->loadSettings();
  }
  int Key(const char* key) {
    return Kivo::Settings::Number(scene_->getUpperInterface()->GetLayout(), key);
  }
};

TEST_F(SceneHudTest, TheMapShowsItsHudOverTheChapterAndHidesItWhenAsked) {
  profile_.SaveLevel(1, 3, 1500);
  BuildScene(false);
  Kivo::UpperInterface* hud = scene_->getUpperInterface();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->IsStoreButtonShown()) << "level 2 is below the store's level";
  const int livesX = kW - 200 - Key("lives_x");
  const gltest::Image got = DrawScene("map_hud");
  struct Case {
    const char* what;
    int x, y;
    gltest::RGBA want;
  } cases[] = {
      {"the coins plate over the map", Key("crystals_x") + 10, Key("crystals_y") + 32,
       {170, 112, 60, 255}},
      {"the bank's +", Key("open_bank_btn_x") + 8, Key("open_bank_btn_y") + 28, {70, 170, 60, 255}},
      {"the lives plate", livesX + 190, Key("lives_y") + 32, {170, 112, 60, 255}},
      {"the heart", livesX + 32, Key("lives_y") + 24, {220, 40, 60, 255}},
      {"the options badge at the top right off phones", kW - 48 - Key("options_x"),
       Key("options_y") + 30, {90, 60, 150, 255}},
      {"the map still shows beside them", 100, 1050, {70, 150, 60, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(got.at(c.x, c.y), c.want);
  }
}

TEST_F(SceneHudTest, TheHudTakesItsPressesBeforeTheMapAndItsOptionsAnswerWhileAnEventWaits) {
  BuildScene(false);
  Kivo::Scene& s = *scene_;
  Kivo::UpperInterface* hud = s.getUpperInterface();
  ASSERT_NE(hud, nullptr);
  Kivo::ZX5Button* options = hud->GetStandAlone(Kivo::UpperInterface::kOptions);
  const int x = options->mClickZone.x + options->mClickZone.width / 2;
  const int y = options->mClickZone.y + options->mClickZone.height / 2;
  s.AddEvent(Event(EVENT_CAMERA_MOVE, 5));
  s.MouseDown(x, y, 1);
  EXPECT_FALSE(s.IsLevelPressed());
  s.MouseUp(x, y, 1);
  EXPECT_TRUE(hud->IsFoldOutShown());
  s.RemoveAllEvents();
  // A press on the map's middle is the map's.
  EXPECT_FALSE(hud->OnMouseDown(kW / 2, kH / 2));
}

TEST_F(SceneHudTest, ALoginRebuildKeepsTheHudAndATeardownDropsItWithTheHint) {
  BuildScene(false);
  Kivo::Scene& s = *scene_;
  Kivo::UpperInterface* hud = s.getUpperInterface();
  ASSERT_NE(hud, nullptr);
  auto fx = std::make_unique<Kivo::TButtonFx>();
  fx->Init(StageArt::SharedImage("images/commons/buttons/carriages_btn"), Kivo::KivoVector2(),
           Kivo::KivoVector2(10, 10), 1.0f);
  s.SetButtonFx(std::move(fx));
  s.ClearResources(true);
  EXPECT_EQ(s.getUpperInterface(), hud);
  EXPECT_EQ(s.GetButtonFx(), nullptr);
  s.ClearResources(false);
  EXPECT_EQ(s.getUpperInterface(), nullptr);
}

}  // namespace
