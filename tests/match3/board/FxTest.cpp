// Board effects and bursts: how long each kind runs, what a 0 s update does,
// and what each shows at its edges.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Image = Kivo::SharedItemRef<Kivo::KivoImage>;
// The flight covers 300 across and 200 down, unequal on purpose of the heading check: swapped axes
// would give another angle.
const Kivo::KivoVector2 kFrom(100, 100), kTo(400, 300);

// Seconds of updates of dt until Update answers 0 (that update counted).
float Lifetime(const std::function<int(float)>& update, float dt) {
  // The bound stops an effect that never ends from hanging the test; after 9999 updates the answer
  // is -1, which no real lifetime can equal.
  for (int i = 1; i < 10000; ++i) {
    if (update(dt) == 0) return i * dt;
  }
  return -1;
}

// Pairs a way of starting an effect with its length, so each run in the table can start on a new
// TMatch3Fx.
struct FxCase {
  const char* what;
  std::function<void(TMatch3Fx&)> make;
  float seconds;  // the first time at which the effect has ended
};

TEST(FxTest, TimingTableForEveryKind) {
  Kivo::KivoVector2 cross[5] = {{0, 0}, {10, 0}, {0, 10}, {-10, 0}, {0, -10}};
  // The images are empty, so the timing is shown not to depend on art. The number given to a
  // flight is not its length in seconds: 2.25 ends the "circle2" flight at 1.5 s. The cross bomb
  // entry captures the local array by reference, so that array must outlive the table.
  const FxCase cases[] = {
      {"diagonal 5", [](TMatch3Fx& f) { f.CreateFirstDiagonalFx(Image(), kFrom, {64, 64}); }, 1.0f},
      {"diagonal 6", [](TMatch3Fx& f) { f.CreateSecondDiagonalFx(Image(), kFrom, {64, 64}); }, 1.0f},
      {"flight circle2", [](TMatch3Fx& f) { f.CreateFlySprite(Image(), kFrom, kTo, 2.25f, L"circle2"); }, 1.5f},
      {"flight circle3", [](TMatch3Fx& f) { f.CreateFlySprite(Image(), kFrom, kTo, 1.0f, L"circle3"); }, 1.0f},
      {"cross bomb 8", [&](TMatch3Fx& f) { f.CreateCrossBombFx(Image(), cross); }, 0.4f},
      {"romb bomb 9", [](TMatch3Fx& f) { f.CreateRombBombFx(kFrom, "anim/none.xml", 1.0f); }, 0.4f},
      {"explosion 10", [](TMatch3Fx& f) { f.CreateExplode(Image(), kFrom); }, 0.5f},
      {"ice 13", [](TMatch3Fx& f) { f.CreateDestroyingIce(Image(), kFrom); }, 0.3f},
      {"line power-up 14", [](TMatch3Fx& f) { f.CreateLinePUFx("anim/none.xml", kFrom); }, 1.0f},
      {"hammer 15", [](TMatch3Fx& f) { f.CreateHummerFx("anim/none.xml", kFrom); }, 1.2f},
  };
  for (const FxCase& c : cases) {
    // Two step sizes show that an effect's length is measured in time and not in a number of
    // updates.
    for (float dt : {0.01f, 0.05f}) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << dt);
      TMatch3Fx fx;
      c.make(fx);
      // A 0 s update changes no time and never ends anything.
      EXPECT_EQ(fx.Update(0), 1);
      EXPECT_EQ(fx.mTime, 0.0f);
      const float life = Lifetime([&](float s) { return fx.Update(s); }, dt);
      // The window lets an effect end on its time or one step later, since summed floats may fall
      // on either side. For 0.4 s in steps of 0.05 it runs from 0.375 to 0.475, so 0.40 and 0.45
      // pass and 0.50 does not.
      EXPECT_GT(life, c.seconds - dt / 2);
      EXPECT_LT(life, c.seconds + dt * 1.5f);
    }
  }
  // No Create call has set a kind, so Update never answers 0 and Lifetime gives up with -1.
  TMatch3Fx unknown;
  EXPECT_EQ(Lifetime([&](float s) { return unknown.Update(s); }, 0.5f), -1);
}

TEST(FxTest, FadesAtExactlyPoint4SecondsStillRun) {
  Kivo::KivoVector2 cross[5] = {};
  TMatch3Fx fx;
  fx.CreateCrossBombFx(Image(), cross);
  EXPECT_EQ(fx.mSprite->spec.alpha, 0.0f);  // invisible until its first update
  // Five points make one parent sprite and four children, so the alpha set on the parent is the
  // one checked here.
  EXPECT_EQ(fx.mSprite->GetChildCount(), 4u);
  EXPECT_EQ(fx.Update(0.2f), 1);
  EXPECT_FLOAT_EQ(fx.mSprite->spec.alpha, 0.5f);
  // At exactly 0.4 s the sprite is already invisible, yet the effect still runs; it takes a time
  // strictly greater than 0.4 to end it.
  EXPECT_EQ(fx.Update(0.2f), 1);
  EXPECT_FLOAT_EQ(fx.mSprite->spec.alpha, 0.0f);
  EXPECT_EQ(fx.Update(0.0001f), 0);
}

TEST(FxTest, ExplosionGrowsFromNothingAndIceShrinksAway) {
  TMatch3Fx flash;
  flash.CreateExplode(Image(), kFrom);
  EXPECT_EQ(flash.mSprite->spec.transform.m00, 0.0f);
  flash.Update(0.1f);
  EXPECT_FLOAT_EQ(flash.mSprite->spec.transform.m11, 0.4f);
  EXPECT_FLOAT_EQ(flash.mSprite->spec.alpha, 1.0f);
  // Brings the total to 0.4 s, where the flash has faded to 0.3; at 0.1 s it was still at full
  // alpha while growing.
  flash.Update(0.3f);
  EXPECT_NEAR(flash.mSprite->spec.alpha, 0.3f, 1e-5f);

  TMatch3Fx ice;
  ice.CreateDestroyingIce(Image(), kFrom);
  EXPECT_EQ(ice.Update(0.15f), 1);
  EXPECT_FLOAT_EQ(ice.mSprite->spec.alpha, 0.5f);
  // 0.35 s is past the end at 0.3 s. Alpha must be exactly 0 and not the negative value that
  // carrying the fade on would give.
  EXPECT_EQ(ice.Update(0.2f), 0);
  EXPECT_EQ(ice.mSprite->spec.alpha, 0.0f);
}

TEST(FxTest, FlightsEndOnTheirTarget) {
  TMatch3Fx dip;
  dip.CreateFlySprite(Image(), kFrom, kTo, 1.0f, L"circle3");
  // The heading is the negated angle of the flight, here -atan2(200, 300), about -0.59 radians.
  EXPECT_NEAR(dip.mHeading, -std::atan2(kTo.y - kFrom.y, kTo.x - kFrom.x), 1e-5f);
  // The body is empty because only the state left by the last update matters: that update has to
  // put the sprite on the target itself, not on the last point along the path.
  while (dip.Update(0.1f)) {
  }
  EXPECT_FLOAT_EQ(dip.mSprite->spec.transform.m20, kTo.x);
  EXPECT_FLOAT_EQ(dip.mSprite->spec.transform.m21, kTo.y);

  TMatch3Fx arc;
  arc.CreateFlySprite(Image(), kFrom, kTo, 2.25f, L"circle2");
  // The spin is checked as a range, at most one full turn either way, and not as a fixed value.
  EXPECT_GE(arc.mSpin, -2 * 3.1416f);
  EXPECT_LE(arc.mSpin, 2 * 3.1416f);
  EXPECT_EQ(arc.mPath, 2);
}

TEST(FxTest, DiagonalHalvesUncoverTheLine) {
  TMatch3Fx line;
  line.CreateFirstDiagonalFx(Image(), kFrom, {64, 64});
  auto halves = line.mSprite->GetAllChildren();
  ASSERT_EQ(halves.size(), 2u);
  // Kept as the starting place, so that the 0 s update can be compared for equality and the next
  // one for a move to the left.
  const float ax = halves.front()->spec.transform.m20;
  line.Update(0);
  EXPECT_EQ(halves.front()->spec.transform.m20, ax);  // a 0 s update moves nothing
  line.Update(0.01f);
  EXPECT_EQ(halves.front()->spec.clipRect.width, 1);  // 0.01 s at 100 px/s
  EXPECT_LT(halves.front()->spec.transform.m20, ax);
  EXPECT_EQ(halves.back()->spec.clipRect.x, 0);  // an empty image is whole at once
}

TEST(FxTest, BurstLastsTwoThirdsOfASecondWithSparksOutAtAThird) {
  auto atlas = match3test::MakeAtlas({"blow1", "circle", "destroy"});
  TDestroyFx burst;
  burst.Init(atlas, "blow1", Kivo::KivoVector2(50, 60));
  // The burst's own sprite and its four sparks, all under one root that can be moved or removed as
  // a whole.
  EXPECT_EQ(burst.mRoot->GetChildCount(), 5u);
  EXPECT_EQ(burst.mSprite->spec.alpha, 0.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(burst.mSparkReach[i], 0.70f);
    EXPECT_LE(burst.mSparkReach[i], 0.99f);
    EXPECT_GE(burst.mSparkAngles[i], 0.0f);
    EXPECT_LT(burst.mSparkAngles[i], 2 * 3.1416f);
  }
  EXPECT_EQ(burst.Update(0), 1);
  EXPECT_EQ(burst.mTime, 0.0f);
  float furthest = 0, when = 0, t = 0;
  // Follows the first spark's distance from the centre and notes when it peaks. A peak at a third
  // of a second, halfway through, means the spark comes back in afterwards.
  while (burst.Update(0.01f)) {
    t += 0.01f;
    const float r = std::hypot(burst.mSparkOffsets[0].x, burst.mSparkOffsets[0].y);
    if (r > furthest) {
      furthest = r;
      when = t;
    }
  }
  // The update that answered 0 left the loop before its step was added, so it is added here.
  t += 0.01f;
  EXPECT_NEAR(t, 2 / 3.0f, 0.011f);
  EXPECT_NEAR(when, 1 / 3.0f, 0.011f);
  // A spark's greatest distance is 68 scaled by its own reach: with a reach of 0.75 and a scale
  // factor of 1 it would be 51.
  EXPECT_NEAR(furthest, 68 / burst.mScaleFactor * burst.mSparkReach[0], 0.05f);

  // Through the board: a finished burst leaves the middle layer and the list.
  TMatch3Puzzle board(1, 0, 0, false);
  board.mMidLayer = TSprite::Create(0);
  auto* owned = new TDestroyFx();
  owned->Init(atlas, "circle", Kivo::KivoVector2(0, 0));
  // The board takes a finished burst's root off this layer, so it has to be added here just as the
  // board would have it.
  board.mMidLayer->AddChild(owned->mRoot, true);
  board.mDestroyFxList.push_back(owned);
  board.mFxList.push_back(new TMatch3Fx());
  board.mFxList.back()->CreateExplode(Image(), kFrom);
  match3test::TurnDriver driver(board);
  // Twelve frames of 0.04 s make 0.48 s, just short of the flash's 0.5. Four more make 0.64 s,
  // which ends the flash but not the burst; the 17th reaches 0.68 s, past two thirds of a second.
  driver.Frames(12, 0.04f);
  EXPECT_EQ(board.mFxList.size(), 1u);
  driver.Frames(4, 0.04f);
  EXPECT_TRUE(board.mFxList.empty());  // the flash ended past 0.5 s
  EXPECT_EQ(board.mDestroyFxList.size(), 1u);
  driver.Frames(1, 0.04f);
  EXPECT_TRUE(board.mDestroyFxList.empty());
  EXPECT_EQ(board.mMidLayer->GetChildCount(), 0u);
}

}  // namespace
