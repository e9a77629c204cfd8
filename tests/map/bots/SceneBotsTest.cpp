// The bot figures' timelines: the bad bot's hop, run and jump, the good
// bot's hop to its level and its run home, the death, and the layer that
// reports which levels finished.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/bots/TSceneBots.h"
#include "tests/map/bots/BotsTestSupport.h"

namespace {

using Kivo::KivoVector2;
using maptest::kStep;

// Steps until Update gives 0; the number of steps, or -1 after max.
int StepsUntilDone(TSceneBotsFx& fx, int max = 2000) {
  // The step that returns 0 is counted too. 64 steps make a second, so a leg that ends only past
  // one second gives 65.
  for (int n = 1; n <= max; ++n)
    if (fx.Update(kStep) == 0) return n;
  // Tells a figure that never finishes from one that took long, and keeps a broken timeline from
  // hanging the test.
  return -1;
}

class SceneBotsTest : public maptest::BotsTest {
 protected:
  void SetUp() override {
    BotsTest::SetUp();
    parent_ = TSprite::Create(0);
    layer_.Init(parent_, nullptr);
  }
  // Use the reference only while the figure is in the layer; once it has left, GetBot gives null
  // for its level.
  TSceneBotsFx& Add(int level, KivoVector2 from, KivoVector2 to, bool good, bool moveNow,
                    TSceneBotsFx::AnimationBot mode) {
    layer_.AddBot(level, from, to, good, moveNow, false, mode);
    return *layer_.GetBot(level);
  }

  std::shared_ptr<TSprite> parent_;
  TSceneBots layer_;
};

TEST_F(SceneBotsTest, TheLayerHangsUnderItsParentAndEachFigureUnderTheLayer) {
  EXPECT_EQ(layer_.root->name, L"scenebots");
  EXPECT_EQ(layer_.root->GetLayer(), 100);
  EXPECT_EQ(layer_.root->GetParent(), parent_.get());
  EXPECT_EQ(layer_.GetRandomBotLevel(), 0);
  EXPECT_EQ(layer_.GetBot(5), nullptr);
  EXPECT_FALSE(layer_.GetBotSprite(5));
  layer_.KillBot(5);  // nothing there: nothing happens
  TSceneBotsFx& fx =
      Add(5, KivoVector2(10, 20), KivoVector2(300, 400), false, false, TSceneBotsFx::IDLE);
  Add(6, KivoVector2(0, 0), KivoVector2(1, 1), true, false, TSceneBotsFx::IDLE);
  // Levels 5 and 6 both have a figure, but 6 holds a good bot. Only the bad one is drawn, which
  // makes the random answer certain.
  EXPECT_EQ(layer_.GetRandomBotLevel(), 5);
  EXPECT_EQ(fx.root->name, L"scenebotsfx");
  EXPECT_EQ(fx.root->GetParent(), layer_.root.get());
  EXPECT_EQ(layer_.GetBotSprite(5), fx.root);
  // Not moving now: the figure waits on its level.
  EXPECT_EQ(fx.root->spec.transform.m20, 300);
  EXPECT_EQ(fx.root->spec.transform.m21, 400);
  EXPECT_EQ(fx.mode, TSceneBotsFx::IDLE);
}

TEST_F(SceneBotsTest, ABadBotHopsRunsAndJumpsOntoItsLevelInTwoSecondsPlusItsRun) {
  struct Case {
    const char* what;
    maptest::Device device;
    float distance;
    float duration;  // of the straight run
  };
  // On a tablet 2048 takes 3 seconds, so 1024 takes 3 * 1024 / 2048 = 1.5. The result is kept
  // between 1 and 3: 100 would give about 0.15 and becomes 1, 5000 would give over 7 and becomes
  // 3. A phone's map is half as large, so 1024 is already its longest run.
  const Case cases[] = {
      {"the longest run", maptest::kTablet, 2048, 3},
      {"further still", maptest::kTablet, 5000, 3},
      {"half of it", maptest::kTablet, 1024, 1.5f},
      {"a short leg", maptest::kTablet, 100, 1},
      {"the longest run on a phone's map", maptest::kPhone, 1024, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The device is chosen before the layer and its figure exist, because the run's duration
    // depends on it. A layer of its own also keeps the finished levels of one case out of the
    // next.
    Use(c.device);
    TSceneBots layer;
    layer.Init(parent_, nullptr);
    TakeSounds();
    layer.AddBot(7, KivoVector2(50, 60), KivoVector2(50 + c.distance, 60), false, true, false,
                 TSceneBotsFx::BAD_MOVE);
    TSceneBotsFx& fx = *layer.GetBot(7);
    EXPECT_NEAR(fx.duration, c.duration, 1e-4);
    EXPECT_TRUE(fx.moving);
    EXPECT_EQ(fx.mode, TSceneBotsFx::BAD_MOVE);
    // The hop and the final jump add two seconds to the run: a run of 1.5 gives 64 * 3.5 = 224
    // steps.
    const int expected = static_cast<int>(std::lround(64 * (2 + c.duration)));
    int steps = 0;
    while (steps < 2000 && layer.Update(kStep) != 0) ++steps;
    // The loop stops before counting the step that returned 0, so it is added here. One step of
    // tolerance covers rounding in the summed time.
    ++steps;
    EXPECT_NEAR(steps, expected, 1);
    EXPECT_EQ(layer.GetFinishedLevels(), std::vector<int>{7});
    // It stays, idle and angry, on its level.
    ASSERT_EQ(layer.GetBot(7), &fx);
    EXPECT_EQ(fx.mode, TSceneBotsFx::IDLE);
    EXPECT_FALSE(fx.moving);
    EXPECT_FALSE(fx.remove);
    // m20 and m21 are the x and y of the transform's translation, and the figure must stand
    // exactly on its target, not merely near it.
    EXPECT_EQ(fx.root->spec.transform.m20, 50 + c.distance);
    EXPECT_EQ(fx.root->spec.transform.m21, 60);
    EXPECT_EQ(TakeSounds(),
              (std::vector<std::string>{"bot_jump", "bot_running", "bot_jump", "bot_landing"}));
    EXPECT_FALSE(fx.runningSound);
    // The 0 marks only the frame in which the move ended; a figure that stays makes the layer
    // answer 1 again.
    EXPECT_EQ(layer.Update(kStep), 1);
  }
}

TEST_F(SceneBotsTest, AMoveToItsOwnPlaceOrWhileMovingStartsNothing) {
  TSceneBotsFx& idle =
      Add(4, KivoVector2(0, 0), KivoVector2(200, 300), false, false, TSceneBotsFx::IDLE);
  TakeSounds();
  // The target equals the place where the figure stands, so no leg starts: no mode change, no
  // sound, and Update does not report an end.
  idle.MoveTo(KivoVector2(200, 300));
  EXPECT_EQ(idle.mode, TSceneBotsFx::IDLE);
  EXPECT_FALSE(idle.moving);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(idle.Update(kStep), 1);

  TSceneBotsFx& good =
      Add(5, KivoVector2(0, 0), KivoVector2(100, 0), true, false, TSceneBotsFx::IDLE);
  good.MoveTo(KivoVector2(100, 0));
  ASSERT_TRUE(good.stand);
  EXPECT_EQ(good.stand->frameName, "good_bot_stand");  // no hop shown

  // The reference taken before level 5 was added is used again here, so the layer must not move
  // its figures in memory when another one joins.
  idle.MoveTo(KivoVector2(900, 300));
  ASSERT_TRUE(idle.moving);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"bot_jump"});
  // Lets the timer run on, so that a restart by the second MoveTo would show as a different value.
  for (int i = 0; i < 10; ++i) idle.Update(kStep);
  const float timer = idle.timer;
  // A move under way is not redirected: target, timer and sounds all stay as the first call left
  // them.
  idle.MoveTo(KivoVector2(-500, -500));
  EXPECT_EQ(idle.target.x, 900);
  EXPECT_EQ(idle.target.y, 300);
  EXPECT_EQ(idle.timer, timer);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(SceneBotsTest, AGoodBotHopsToItsLevelInOneSecondAndWaitsThere) {
  TSceneBotsFx& fx =
      Add(6, KivoVector2(0, 0), KivoVector2(400, -300), true, true, TSceneBotsFx::GOOD_MOVE);
  ASSERT_TRUE(fx.stand);
  EXPECT_EQ(fx.stand->frameName, "good_bot_jump");
  EXPECT_EQ(fx.mode, TSceneBotsFx::GOOD_MOVE);
  // Past one second, not at it.
  EXPECT_EQ(StepsUntilDone(fx), 65);
  EXPECT_EQ(fx.stand->frameName, "good_bot_stand");
  EXPECT_EQ(fx.mode, TSceneBotsFx::IDLE);
  EXPECT_EQ(fx.root->spec.transform.m20, 400);
  EXPECT_EQ(fx.root->spec.transform.m21, -300);
  // Unlike the bad bot's move, this hop makes no sound.
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(SceneBotsTest, AGoodBotRunsHomeArrivesAndLeavesTheLayer) {
  Add(6, KivoVector2(0, 0), KivoVector2(100, 100), true, false, TSceneBotsFx::IDLE);
  TSceneBotsFx* fx = layer_.GetBot(6);
  TakeSounds();
  layer_.GoHome(6, KivoVector2(100, 150));  // 50 away: a one-second run
  // The flat picture serves only for waiting and hopping; for the run home it gives way to the
  // animated figure.
  EXPECT_FALSE(fx->stand);
  EXPECT_EQ(fx->mode, TSceneBotsFx::GOOD_HOME);
  EXPECT_NEAR(fx->duration, 1, 1e-6);
  int steps = 0;
  // The arrival is raised while the figure is still in the layer and cleared when it leaves, so it
  // has to be polled during the loop; a look afterwards would miss it.
  bool arrivalSeen = false;
  while (steps < 1000 && layer_.Update(kStep) != 0) {
    ++steps;
    if (layer_.HasArrival()) {
      arrivalSeen = true;
      EXPECT_EQ(layer_.GetArrivalLevel(), 6);
    }
  }
  ++steps;
  // One second of running and one of jumping, at 64 steps each.
  EXPECT_NEAR(steps, 128, 1);
  EXPECT_TRUE(arrivalSeen);
  EXPECT_FALSE(layer_.HasArrival());  // cleared as the figure leaves
  // The figure has left, so fx must not be used from here on.
  EXPECT_EQ(layer_.GetBot(6), nullptr);
  EXPECT_EQ(layer_.GetFinishedLevels(), std::vector<int>{6});
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"bot_running", "bot_jump", "good_bot_death"}));
}

TEST_F(SceneBotsTest, TwoDeathsEndingInOneFrameLeaveInTwoFrames) {
  Add(4, KivoVector2(0, 0), KivoVector2(10, 10), false, false, TSceneBotsFx::IDLE);
  Add(5, KivoVector2(0, 0), KivoVector2(20, 20), false, false, TSceneBotsFx::IDLE);
  // Level 6 is the control: it is not killed and must neither turn nor leave.
  Add(6, KivoVector2(0, 0), KivoVector2(30, 30), false, false, TSceneBotsFx::IDLE);
  layer_.KillBot(4);
  layer_.KillBot(5);
  // Both deaths last just past a second, so the first 64 steps end neither.
  for (int n = 1; n <= 64; ++n) ASSERT_EQ(layer_.Update(kStep), 1) << n;
  // The death turns the figure a little each step.
  EXPECT_NE(layer_.GetBotSprite(4)->spec.transform.m00, 1.0f);
  EXPECT_EQ(layer_.GetBotSprite(6)->spec.transform.m00, 1.0f);
  // Step 65 ends both deaths, but the layer lets one figure go per update. Level 4 leaves now and
  // level 5 stays until the next call, which returns 0 again, so neither end is lost to the
  // caller.
  EXPECT_EQ(layer_.Update(kStep), 0);
  EXPECT_EQ(layer_.GetFinishedLevels(), std::vector<int>{4});
  EXPECT_EQ(layer_.GetBot(4), nullptr);
  ASSERT_NE(layer_.GetBot(5), nullptr);
  EXPECT_EQ(layer_.Update(kStep), 0);
  EXPECT_EQ(layer_.GetFinishedLevels(), (std::vector<int>{4, 5}));
  EXPECT_EQ(layer_.GetBot(5), nullptr);
  EXPECT_EQ(layer_.Update(kStep), 1);
  EXPECT_EQ(layer_.GetRandomBotLevel(), 6);
  // Only level 6's sprite may still hang under the layer; the dead figures' sprites must be gone
  // with them.
  EXPECT_EQ(layer_.root->GetChildCount(), 1u);
}

TEST_F(SceneBotsTest, TheFiguresPlayTheirAnimationsAlongTheWay) {
  // Comes before the first Add, so that the animations asked for below can be found.
  MakeFigures();
  // Gives "-" when the figure has no such animation, so a missing one shows up as a failed
  // comparison and not as a null access.
  auto anim = [](TSceneBotsFx& fx, const char* figure) {
    Kivo::TSpineAnim* a = fx.figure->GetAnim(figure);
    return a ? a->currentAnim : std::string("-");
  };
  TSceneBotsFx& bad =
      Add(4, KivoVector2(0, 0), KivoVector2(500, 0), false, false, TSceneBotsFx::IDLE);
  EXPECT_EQ(anim(bad, "bot_bad"), "angry");
  bad.MoveTo(KivoVector2(100, 0));
  // MoveTo has already started the hop, so the list begins with its animation; the loop then adds
  // an entry only when the name changes.
  std::vector<std::string> seen{anim(bad, "bot_bad")};
  while (bad.Update(kStep) != 0)
    if (anim(bad, "bot_bad") != seen.back()) seen.push_back(anim(bad, "bot_bad"));
  // The step that returns 0 ends the loop before its body runs, so the animation set by that last
  // step is added here.
  seen.push_back(anim(bad, "bot_bad"));
  EXPECT_EQ(seen, (std::vector<std::string>{"jump", "run", "jump", "angry"}));
  bad.Kill();
  EXPECT_EQ(anim(bad, "bot_bad"), "die");

  TSceneBotsFx& good =
      Add(5, KivoVector2(0, 0), KivoVector2(300, 0), true, false, TSceneBotsFx::IDLE);
  EXPECT_EQ(anim(good, "bot"), "-");  // a flat picture while it waits
  good.PreloadGoodBot();
  good.GoHome(KivoVector2(300, 400));
  EXPECT_EQ(good.figure->objects.size(), 1u);  // preloaded once, not added again
  EXPECT_EQ(anim(good, "bot"), "move");
  while (good.legPhase == 0) good.Update(kStep);
  // legPhase leaves 0 when the run ends, and the jump's animation must start with it.
  EXPECT_EQ(anim(good, "bot"), "jump");
}

TEST(SceneBotsCurveTest, TheArcRunsFromItsStartToItsEndAndBulgesByHalfTheDistanceAtMost) {
  struct Case {
    KivoVector2 from, to;
  };
  // Covers a leg along each axis, one with falling y, and slanted ones in several directions, so a
  // sign error in the curve's sideways direction cannot hide.
  const Case cases[] = {
      {{0, 0}, {100, 0}},    {{0, 0}, {0, 100}},      {{50, 50}, {-70, 20}},
      {{10, 10}, {10, -90}}, {{-30, 40}, {200, 300}}, {{5, 5}, {-5, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
    const KivoVector2 a = TSceneBotsFx::GetCurvePos(c.from, c.to, 0);
    const KivoVector2 b = TSceneBotsFx::GetCurvePos(c.from, c.to, 1);
    EXPECT_NEAR(a.x, c.from.x, 1e-3);
    EXPECT_NEAR(a.y, c.from.y, 1e-3);
    EXPECT_NEAR(b.x, c.to.x, 1e-3);
    EXPECT_NEAR(b.y, c.to.y, 1e-3);
    const float length = std::hypot(c.to.x - c.from.x, c.to.y - c.from.y);
    // 0.125 is exact in binary, so the loop takes nine samples and really reaches t = 1.
    for (float t = 0; t <= 1; t += 0.125f) {
      const KivoVector2 p = TSceneBotsFx::GetCurvePos(c.from, c.to, t);
      // The point on the straight line at the same t; the distance from it to the curve is the
      // bulge.
      const float bx = c.from.x + t * (c.to.x - c.from.x), by = c.from.y + t * (c.to.y - c.from.y);
      EXPECT_LE(std::hypot(p.x - bx, p.y - by), 0.5f * length + 1e-3) << t;
    }
    // The bulge is largest halfway: a leg of length 100 passes 50 away from its middle.
    const KivoVector2 mid = TSceneBotsFx::GetCurvePos(c.from, c.to, 0.5f);
    EXPECT_NEAR(std::hypot(mid.x - (c.from.x + c.to.x) / 2, mid.y - (c.from.y + c.to.y) / 2),
                0.5f * length, 1e-2);
  }
  // A leg of no length is its end, never NaN.
  const KivoVector2 p = TSceneBotsFx::GetCurvePos(KivoVector2(7, 8), KivoVector2(7, 8), 0.5f);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 8);
}

}  // namespace
