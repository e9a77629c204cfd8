// A button's Spine animation over the real skeleton runtime, with the
// content script's button skeleton, a layout file and a timer file made by
// the test: placement from the panel, timing from the timer file, the first
// wait, and the idle choice when the button has no idle variants.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

constexpr float kDt = 1.0f / 64;

struct Quiet : Kivo::ButtonListener {};

class ButtonSpineTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_.reset(new graphicstest::TestApp(display_, 1024, 768, true));
    ASSERT_EQ(testsupport::run(testsupport::python() + " " +
                               testsupport::shellQuote(testsupport::sourceDir() +
                                                       "/content/scripts/make_spine_skeletons.py") +
                               " --out " + testsupport::shellQuote(asset("images"))),
              0);
    testsupport::run("mkdir -p " + testsupport::shellQuote(asset("properties")));
    ASSERT_TRUE(testsupport::writeFile(asset("properties/panels_settings.xml"), R"(<PanelSettings>
  <ShopPanel><shop offset_x="4" offset_y="6" aw="100" ah="40"/></ShopPanel>
  <BarePanel><other x="1"/></BarePanel>
</PanelSettings>)"));
    ASSERT_TRUE(testsupport::writeFile(asset("properties/btn_anim_timers.xml"), R"(<root><timers>
  <timer name="other" time="9"/>
  <timer name="btn_shop" time="0.5" stop_animation_first_time="true" delay="0.25"/>
</timers></root>)"));
    Kivo::Settings::ExtractInterfaceSettings_all();  // as the frame does at start
  }
  void TearDown() override {
    app_.reset();
    imagetest::ImageTest::TearDown();
  }

  testsupport::LogCapture log_;
  std::unique_ptr<graphicstest::TestApp> app_;
  Quiet listener_;
};

TEST_F(ButtonSpineTest, PlacedByItsPanelTimedByItsFileAndWaitingOnePeriodFirst) {
  Kivo::Button button(1, &listener_);
  button.SetRect(0, 0, 120, 60);
  button.SetAnimation("btn_shop", Kivo::KivoVector2{10, 20}, L"ShopPanel", "shop", 1);
  ASSERT_NE(button.mSpineSprite, nullptr);
  EXPECT_FLOAT_EQ(button.mAnimPeriod, 0.5f);
  EXPECT_TRUE(button.mWaitFirst);
  EXPECT_FLOAT_EQ(button.mAnimDelay, 0.25f);
  // (10 + 100/2 + 4, 20 + 40/2 + 6)
  EXPECT_FLOAT_EQ(button.mSpineSprite->spec.transform.m20, 64);
  EXPECT_FLOAT_EQ(button.mSpineSprite->spec.transform.m21, 46);

  button.PlayAnimation("animation", true, false, 0);
  EXPECT_EQ(button.mAnimCurrent, "animation");
  int waited = 0;
  while (button.mWaitFirst && waited < 100) {
    button.UpdateF(kDt);
    ++waited;
  }
  EXPECT_EQ(waited, 33);  // the first step past half a second
  EXPECT_FALSE(button.mSpine->paused);

  // Idle mode without variants plays the plain idle, each period again.
  for (int i = 0; i < 100 && button.mAnimCurrent == "animation"; ++i) button.UpdateF(kDt);
  EXPECT_EQ(button.mAnimCurrent, "idle");
  EXPECT_EQ(button.mIdleIndex, 0);
}

TEST_F(ButtonSpineTest, MissingPanelKeysAreLoggedAndReadAsZero) {
  Kivo::Button button(1, &listener_);
  button.SetRect(0, 0, 120, 60);
  button.SetAnimation("btn_shop", Kivo::KivoVector2{10, 20}, L"BarePanel", "shop", 1);
  for (const char* key : {"shop_offset_x", "shop_offset_y", "shop_aw", "shop_ah"})
    EXPECT_TRUE(log_.contains(std::string("no ") + key)) << key;
  EXPECT_FLOAT_EQ(button.mSpineSprite->spec.transform.m20, 10);
  EXPECT_FLOAT_EQ(button.mSpineSprite->spec.transform.m21, 20);
}

}  // namespace
