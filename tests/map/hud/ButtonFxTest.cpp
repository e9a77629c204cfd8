// The button hint stepped at a fixed 1/32 s (exact in floats): blank for its first third of a
// second, then the dimmed screen with the copy growing in the middle, the
// hold, the flight along its curve to the button and the fading dimming;
// the glow's animation by size factor; the dimming kept to the end when
// asked; the one 0 that says it is over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/map/hud/TButtonFx.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/stage/StageArt.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

constexpr float kStep = 1 / 32.0f;
constexpr int kW = 1920, kH = 1080;

class ButtonFxTest : public maptest::HudTest {
 protected:
  void SetUp() override {
    maptest::HudTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_spine_skeletons.py", dir_.file("images")), 0);
  }
  // A picture button's hint flying to the carriages badge's place.
  Kivo::TButtonFx& Picture(float sizeFactor) {
    fx_ = std::make_unique<Kivo::TButtonFx>();
    fx_->Init(StageArt::SharedImage("images/commons/buttons/carriages_btn"), Kivo::KivoVector2(),
              Kivo::KivoVector2(100, 900), sizeFactor);
    return *fx_;
  }
  // Steps until the state changes or the effect ends; the steps taken.
  int StepThrough(Kivo::TButtonFx& fx) {
    const int state = fx.GetState();
    int steps = 0;
    while (fx.GetState() == state && steps < 1000) {
      ++steps;
      if (fx.Update(kStep) == 0) break;
    }
    return steps;
  }
  // A pixel away from the copy and its glow over a plain grey screen.
  gltest::RGBA Screen(const std::string& name, const std::function<void(Kivo::Graphics*)>& over) {
    const gltest::Image got = DrawnImage(kW, kH, name, [&over](Kivo::Graphics* g) {
      g->SetColor(Kivo::KivoColor(200, 200, 200));
      g->FillRect(0, 0, kW, kH);
      over(g);
    });
    return got.at(1800, 900);
  }
  std::unique_ptr<Kivo::TButtonFx> fx_;
};

TEST_F(ButtonFxTest, BlankForAThirdOfASecondThenDimmedGrowingHoldingFlyingAndFading) {
  Kivo::TButtonFx& fx = Picture(1.0f);
  EXPECT_EQ(fx.GetMode(), 1);
  EXPECT_EQ(fx.GetStart().x, kW / 2.0f);
  // The copy lands with its middle on the button's middle: 96 x 96 badge.
  EXPECT_FLOAT_EQ(fx.GetEnd().x, 148);
  EXPECT_FLOAT_EQ(fx.GetEnd().y, 948);
  EXPECT_GT(fx.GetControl().y, (fx.GetStart().y + fx.GetEnd().y) / 2) << "the curve dips below";

  for (int i = 0; i < 10; ++i) EXPECT_EQ(fx.Update(kStep), 1);
  EXPECT_EQ(fx.GetState(), Kivo::TButtonFx::kWait) << "0.31 s in";
  auto hint = [&fx](Kivo::Graphics* g) { fx.Draw(g); };
  EXPECT_EQ(Screen("blank", hint), (gltest::RGBA{200, 200, 200, 255}));
  fx.Update(kStep);
  EXPECT_EQ(fx.GetState(), Kivo::TButtonFx::kGrow);
  const gltest::RGBA dimmed = Screen("dimmed", hint);
  EXPECT_EQ(dimmed, Screen("black at 128", [](Kivo::Graphics* g) {
              g->SetColorizeImages(true);
              g->SetColor(Kivo::KivoColor(0, 0, 0, 128));
              g->FillRect(0, 0, kW, kH);
            }));
  EXPECT_LT(dimmed.r, 200);

  struct Phase {
    Kivo::TButtonFx::State next;
    int steps;  // at 1/32 s: 0.4 s, 1.6 s, 0.67 s
  } phases[] = {{Kivo::TButtonFx::kHold, 13}, {Kivo::TButtonFx::kFly, 52},
                {Kivo::TButtonFx::kFade, 22}};
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.next);
    EXPECT_EQ(StepThrough(fx), p.steps);
    EXPECT_EQ(fx.GetState(), p.next);
  }
  EXPECT_FLOAT_EQ(fx.GetScale(), 1);
  EXPECT_FLOAT_EQ(fx.GetPosition().x, fx.GetEnd().x);
  EXPECT_FLOAT_EQ(fx.GetPosition().y, fx.GetEnd().y);
  // The fade: the dimming falls while it runs, the end answers 0 once.
  int zeros = 0, steps = 0, lastDim = fx.GetDimAlpha();
  bool falling = true;
  while (fx.GetState() != Kivo::TButtonFx::kDone && steps++ < 100) {
    if (fx.Update(kStep) == 0) ++zeros;
    falling = falling && fx.GetDimAlpha() <= lastDim;
    lastDim = fx.GetDimAlpha();
  }
  EXPECT_EQ(zeros, 1);
  EXPECT_TRUE(falling);
  EXPECT_LT(fx.GetDimAlpha(), 10);
  EXPECT_EQ(fx.Update(kStep), 1) << "a finished hint answers 1 again";
}

TEST_F(ButtonFxTest, TheGlowTakesItsLargerFormOnlyAboveASizeFactorOfOneAndAHalf) {
  struct Case {
    float factor;
    const char* glow;
  } cases[] = {{1.0f, "animation"}, {1.5f, "animation"}, {1.51f, "animation2"}, {2.2f, "animation2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    Kivo::TButtonFx& fx = Picture(c.factor);
    EXPECT_EQ(fx.GetGlowAnimation(), c.glow);
    ASSERT_NE(fx.GetSpines()->GetAnim("fx"), nullptr) << "the glow's skeleton loads";
    EXPECT_EQ(fx.GetSpines()->GetAnim("fx")->currentAnim, c.glow);
  }
}

TEST_F(ButtonFxTest, ASkeletonButtonKeepsTheDimmingToTheEndWhenAsked) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    fx_ = std::make_unique<Kivo::TButtonFx>();
    fx_->Init("images/commons/buttons/btn_shop.json", Kivo::KivoVector2(1245, 46),
              Kivo::KivoVector2(10, 20), keep);
    EXPECT_EQ(fx_->GetMode(), 0);
    EXPECT_FLOAT_EQ(fx_->GetEnd().x, 1255);
    EXPECT_FLOAT_EQ(fx_->GetEnd().y, 66);
    ASSERT_NE(fx_->GetSpines()->GetAnim("anim"), nullptr);
    int steps = 0, minDim = 128;
    while (fx_->Update(kStep) != 0 && steps++ < 1000) minDim = std::min(minDim, fx_->GetDimAlpha());
    EXPECT_EQ(fx_->GetState(), Kivo::TButtonFx::kDone);
    if (keep)
      EXPECT_EQ(minDim, 128);
    else
      EXPECT_LT(minDim, 10);
  }
}

}  // namespace
