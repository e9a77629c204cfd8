// The chapter-change clouds and the coming-soon sign, on the content
// script's pictures and the shipped layout: where the clouds start and end,
// their scale by device, the slide stepped at a fixed frame time (a long
// step counts as the cap), slides that cannot be interrupted, the clouds
// drawn and read back, and what counts as a tap on the sign.
#include <gtest/gtest.h>

#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/map/clouds/ComingSoon.h"
#include "game/map/clouds/TClouds.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/map/MapTestSupport.h"
#include "tests/support/gl/GLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::KivoVector2;

constexpr float kStep = 0.02f;

class CloudsTest : public maptest::MapGLTest {
 protected:
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_map_clouds.py", dir_.path()), 0);
    CopyProperties({"panels_settings.xml"});
    Kivo::Settings::ExtractInterfaceSettings_all();
    layout_ = Kivo::Settings::ExtractInterfaceSettings(L"Clouds");
  }
  int L(const std::string& key) { return layout_.at(key); }
  // Steps until a slide reports its end; the number of steps that ran.
  static int RunSlide(TClouds& c, float dt) {
    int steps = 0;
    while (c.Update(dt) == 1 && steps < 10000) ++steps;
    return steps;
  }
  Kivo::Settings::Numbers layout_;
};

TEST_F(CloudsTest, CloudsStartOutsideOnTheirSideScaledByDevice) {
  struct Case {
    const char* what;
    maptest::Device device;
    float sx, sy;  // per unit of the layout's scale
  } cases[] = {
      {"a retina tablet stretches to the height", maptest::kTablet, 1, 1080 / 960.0f},
      {"a phone stretches to the height", maptest::kPhone, 1, 1080 / 960.0f},
      {"a plain tablet stretches to the width", {"plain tablet", false, false, 1}, 1920 / 1024.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(c.device);
    TClouds clouds;
    for (int i = 0; i < 2; ++i) {
      const std::string k = "cloud" + std::to_string(i);
      const float dx = static_cast<float>(L(k + "_left") == 1 ? -L("cloud_dx") : L("cloud_dx"));
      EXPECT_EQ(clouds.GetCoverPos(i).x, L(k + "_x"));
      EXPECT_EQ(clouds.GetOutsidePos(i).x, L(k + "_x") + dx);
      EXPECT_EQ(clouds.GetOutsidePos(i).y, L(k + "_y"));
      const TSprite& s = *clouds.GetCloud(i);
      EXPECT_EQ(match3fx::Pos(s).x, clouds.GetOutsidePos(i).x);
      EXPECT_FLOAT_EQ(s.spec.transform.m00, L(k + "_scale") * c.sx);
      EXPECT_FLOAT_EQ(s.spec.transform.m11, L(k + "_scale") * c.sy);
      EXPECT_EQ(s.spec.alpha, 0);
      EXPECT_EQ(s.GetTextureWidth(), 0) << "no picture before the first cover";
    }
    // The first cloud comes from the left, the second from the right.
    EXPECT_LT(clouds.GetOutsidePos(0).x, clouds.GetCoverPos(0).x);
    EXPECT_GT(clouds.GetOutsidePos(1).x, clouds.GetCoverPos(1).x);
    EXPECT_FLOAT_EQ(clouds.GetDuration(), L("cloud_time") * 0.001f);
    EXPECT_FALSE(clouds.IsVisible());
  }
}

TEST_F(CloudsTest, SlidesRunAtTheCappedStepAndFinishInPlace) {
  TClouds clouds;
  EXPECT_EQ(clouds.Update(kStep), 0) << "no slide runs yet";
  clouds.Activate();
  ASSERT_TRUE(clouds.IsVisible() && clouds.IsClosing());
  EXPECT_EQ(clouds.GetCloud(0)->GetTextureWidth(), 1100);
  EXPECT_EQ(clouds.GetCloud(1)->GetTextureWidth(), 1100);

  // A stalled frame of half a second moves the clouds as far as one capped
  // step, and exactly as far as a frame of the cap itself.
  TClouds capped;
  capped.Activate();
  EXPECT_EQ(clouds.Update(0.5f), 1);
  EXPECT_EQ(capped.Update(kStep), 1);
  const float t = kStep / clouds.GetDuration();
  EXPECT_FLOAT_EQ(clouds.GetProgress(), t);
  EXPECT_FLOAT_EQ(clouds.GetProgress(), capped.GetProgress());
  for (int i = 0; i < 2; ++i) {
    const KivoVector2 from = clouds.GetOutsidePos(i), to = clouds.GetCoverPos(i);
    EXPECT_FLOAT_EQ(match3fx::Pos(*clouds.GetCloud(i)).x, from.x + t * (to.x - from.x));
    EXPECT_FLOAT_EQ(clouds.GetCloud(i)->spec.alpha, t);
  }

  // Covering ends on the covering spot, opaque, still shown.
  const int expected = static_cast<int>(clouds.GetDuration() / kStep);
  const int closing = 1 + RunSlide(clouds, 0.25f);
  EXPECT_NEAR(closing, expected, 1);
  EXPECT_FALSE(clouds.IsClosing());
  EXPECT_TRUE(clouds.IsVisible());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(match3fx::Pos(*clouds.GetCloud(i)).x, clouds.GetCoverPos(i).x);
    EXPECT_EQ(clouds.GetCloud(i)->spec.alpha, 1);
  }
  EXPECT_EQ(clouds.Update(kStep), 0);

  // Uncovering fades them out back to the sides and drops their pictures.
  clouds.Deactivate();
  ASSERT_EQ(clouds.Update(kStep), 1);
  EXPECT_FLOAT_EQ(clouds.GetCloud(0)->spec.alpha, 1 - t);
  EXPECT_NEAR(1 + RunSlide(clouds, kStep), expected, 1);
  EXPECT_FALSE(clouds.IsVisible());
  EXPECT_FALSE(clouds.IsOpening());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(clouds.GetCloud(i)->spec.alpha, 0);
    EXPECT_EQ(clouds.GetCloud(i)->GetTextureWidth(), 0);
  }
}

TEST_F(CloudsTest, ASlideInProgressCannotBeRestartedOrReversed) {
  TClouds clouds;
  clouds.Activate();
  clouds.Update(kStep);
  clouds.Update(kStep);
  const float closingT = clouds.GetProgress();
  clouds.Deactivate();
  clouds.Activate();
  EXPECT_TRUE(clouds.IsClosing());
  EXPECT_FALSE(clouds.IsOpening());
  EXPECT_FLOAT_EQ(clouds.GetProgress(), closingT);

  RunSlide(clouds, kStep);
  clouds.Deactivate();
  clouds.Update(kStep);
  const float openingT = clouds.GetProgress();
  // The scene must wait for the opening to finish before covering again.
  clouds.Activate();
  EXPECT_TRUE(clouds.IsOpening());
  EXPECT_FALSE(clouds.IsClosing());
  EXPECT_FLOAT_EQ(clouds.GetProgress(), openingT);
  RunSlide(clouds, kStep);
  EXPECT_FALSE(clouds.IsVisible());
  clouds.Activate();
  EXPECT_TRUE(clouds.IsClosing());
}

TEST_F(CloudsTest, CoveredScreenIsDrawnCloudAndUncoveredNothing) {
  constexpr int kW = 1920, kH = 1080;
  TClouds clouds;
  auto drawn = [&](const char* name) {
    return DrawnImage(kW, kH, name, [&](Kivo::Graphics* g) { clouds.Draw(g); });
  };
  clouds.Activate();
  RunSlide(clouds, kStep);
  const gltest::Image covered = drawn("covered");
  ASSERT_EQ(covered.width, kW);
  // Each cloud's opaque body; where they overlap their fading edges meet.
  for (int x : {160, 480, 1440, 1760}) {
    SCOPED_TRACE(x);
    const gltest::RGBA p = covered.at(x, kH / 2);
    EXPECT_EQ(p.a, 255);
    EXPECT_GT(p.r, 220);
    EXPECT_EQ(p.b, 255);
  }
  clouds.Deactivate();
  RunSlide(clouds, kStep);
  const gltest::Image uncovered = drawn("uncovered");
  EXPECT_EQ(uncovered.at(kW / 2, kH / 2).a, 0);
}

class ComingSoonTest : public CloudsTest {
 protected:
  void SetUp() override {
    CloudsTest::SetUp();
    map_ = TSprite::Create(0);
    match3fx::SetPos(*map_, 0, 500);
  }
  TSprite::Ptr map_;
};

TEST_F(ComingSoonTest, SignStandsMidScreenAndFollowsTheMapAtItsPace) {
  const Kivo::Settings::Numbers& layout = Kivo::Settings::ExtractInterfaceSettings(L"ComingSoon");
  Kivo::ComingSoon sign;
  EXPECT_FALSE(sign.IsActive());
  sign.Init(map_);
  ASSERT_TRUE(sign.IsActive());
  const TSprite& cloud = *sign.GetCloud();
  EXPECT_EQ(cloud.GetTextureWidth(), 600);
  EXPECT_EQ(match3fx::Pos(cloud).x, 960);
  EXPECT_EQ(match3fx::Pos(cloud).y, layout.at("cloud_y"));
  EXPECT_EQ(cloud.spec.centerX, 300);
  EXPECT_FLOAT_EQ(cloud.spec.transform.m00, layout.at("cloud_scale") / 100.0f);
  EXPECT_EQ(match3fx::Pos(*sign.GetText()).y, layout.at("text_y"));
  const float k = layout.at("move_multiplier") / 100.0f;
  EXPECT_FLOAT_EQ(sign.GetRoot()->spec.transform.m21, 500 * k);
  match3fx::SetPos(*map_, 0, -1200);
  sign.Update();
  EXPECT_FLOAT_EQ(sign.GetRoot()->spec.transform.m21, -1200 * k);

  sign.Clear();
  EXPECT_FALSE(sign.IsActive());
  EXPECT_EQ(sign.GetRoot()->GetChildCount(), 0u);
  match3fx::SetPos(*map_, 0, 40);
  sign.Update();
  EXPECT_FLOAT_EQ(sign.GetRoot()->spec.transform.m21, -1200 * k) << "a cleared sign stays put";
}

TEST_F(ComingSoonTest, OnlyAPressAndReleaseOnTheCloudIsATap) {
  // With the map at y 500 the cloud's middle is on screen at (960, 500 + cloud_y).
  const int y = 500 + Kivo::Settings::ExtractInterfaceSettings(L"ComingSoon").at("cloud_y");
  const int on = 960, off = 100;
  struct Case {
    const char* what;
    bool press;
    int downX, upX;
    bool tap;
  } cases[] = {
      {"press and release on the cloud", true, on, on, true},
      {"a release without a press", false, on, on, false},
      {"a press off the cloud, release on it", true, off, on, false},
      {"a press on the cloud, release off it", true, on, off, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::ComingSoon sign;
    sign.Init(map_);
    if (c.press) sign.MouseDown(c.downX, y);
    EXPECT_EQ(sign.MouseUp(c.upX, y), c.tap);
    EXPECT_FALSE(sign.IsPressed());
    EXPECT_FALSE(sign.MouseUp(on, y)) << "a release does not count twice";
  }
  Kivo::ComingSoon idle;
  idle.MouseDown(on, y);
  EXPECT_FALSE(idle.MouseUp(on, y)) << "a sign not set up takes no taps";
}

}  // namespace
