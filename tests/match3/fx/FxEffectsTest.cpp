// The effects' timing and motion on the real atlases, particle library and
// Spine runtime: flights, the hammer, shards and chains, the power-up
// skeletons, butterflies and the two blasts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/spine/SpineSprite.h"
#include "game/match3/ui/BlastFx.h"
#include "game/match3/ui/ButterflyFx.h"
#include "game/match3/ui/FxEffects.h"
#include "tests/match3/fx/FxContent.h"

namespace {

using fxtest::kStep;
using fxtest::Lifetime;
using Kivo::KivoVector2;

// The matrix keeps its translation in m20 and m21, so X and Y read where the sprite stands.
float X(const TSprite& s) { return s.spec.transform.m20; }
float Y(const TSprite& s) { return s.spec.transform.m21; }
// Length of the matrix's first row, which a rotation leaves unchanged, so spinning sprites can be
// measured too. A mirrored sprite also gives a positive value.
float Scale(const TSprite& s) { return std::hypot(s.spec.transform.m00, s.spec.transform.m01); }

// Fetches both atlases by the resource names that FxContentTest writes to res.xml and loads in its
// SetUp.
class FxEffectsTest : public fxtest::FxContentTest {
 protected:
  std::shared_ptr<TAtlasTexture> Fx() { return TResourceManager::GetInstance()->GetAtlas("fxatlas"); }
  std::shared_ptr<TAtlasTexture> Stars() {
    return TResourceManager::GetInstance()->GetAtlas("stars_atlas");
  }
};

TEST_F(FxEffectsTest, FlightsEndAtTheRootOfTheirDurationExactlyOnTheEndPoint) {
  // seconds is the square root of duration: 0.25 takes 0.5 s and 4 takes 2 s. These times are
  // whole multiples of kStep, so 0.5 s is exactly 32 updates and one update too many would fail
  // the comparison.
  struct Case {
    const char* motion;
    float duration, seconds;
  } cases[] = {{"", 0.25f, 0.5f},        {"", 4, 2},         {"starline", 0.25f, 0.5f},
               {"circle", 1, 1},         {"circle2", 4, 2},  {"circle3", 0.25f, 0.5f},
               {"bank", 1, 1},           {"zigzag", 1, 1}};
  const KivoVector2 from(100, 500), to(700, 120);
  for (const Case& c : cases) {
    for (bool batch : {false, true}) {
      SCOPED_TRACE(std::string(c.motion) + (batch ? " frame" : " image") + " D " +
                   std::to_string(c.duration));
      // Widens the name char by char, which is enough for these plain ASCII names.
      const std::wstring motion(c.motion, c.motion + std::strlen(c.motion));
      std::unique_ptr<TFlightFx> fx;
      if (batch) {
        auto f = std::make_unique<TBatchSpriteFx>();
        f->Init("star_fly", from, to, c.duration, motion, Fx());
        fx = std::move(f);
      } else {
        auto f = std::make_unique<TSpriteFx>();
        // An empty image reference will do here, as the checks read the root's transform and the
        // timing, not the picture.
        f->Init(Kivo::SharedItemRef<Kivo::KivoImage>(), from, to, c.duration, motion);
        fx = std::move(f);
      }
      EXPECT_EQ(fx->kind, FX_FLIGHT);
      EXPECT_FLOAT_EQ(Lifetime(*fx, kStep), c.seconds);
      EXPECT_FLOAT_EQ(X(*fx->root), to.x);
      EXPECT_FLOAT_EQ(Y(*fx->root), to.y);
      EXPECT_EQ(static_cast<bool>(fx->trail), std::string(c.motion) == "starline");
    }
  }
}

TEST_F(FxEffectsTest, CircleBulgesSidewaysAndShrinksBankFadesAndAFlightOntoItselfStays) {
  // Straight down: the arc bulges along x, never along the path.
  TBatchSpriteFx circle;
  // With the path at x = 300 throughout, the distance of the root from x = 300 is the sideways
  // bulge alone.
  circle.Init("star_fly", KivoVector2(300, 100), KivoVector2(300, 500), 1, L"circle", Fx());
  float widest = 0, lastScale = 1;
  // The body runs for updates that return non-zero, so lastScale is the scale one step before the
  // end, hence the tolerance around a third.
  while (circle.Update(kStep) != 0) {
    widest = std::max(widest, std::fabs(X(*circle.root) - 300));
    lastScale = Scale(*circle.root);
  }
  // 1920 / 8 = 240 pixels; the tolerance of 1 allows for the peak falling between two steps.
  EXPECT_NEAR(widest, 1920 * 0.125f, 1.0f) << "the amplitude is an eighth of the screen";
  EXPECT_NEAR(lastScale, 1 / 3.0f, 0.02f);

  TSpriteFx bank;
  bank.Init(Kivo::SharedItemRef<Kivo::KivoImage>(), KivoVector2(0, 0), KivoVector2(50, 50), 1,
            L"bank");
  float lastAlpha = 1;
  while (bank.Update(kStep) != 0) lastAlpha = bank.root->spec.alpha;
  // One step before the end the alpha is nearly gone, and the closing update sets it to exactly 0.
  EXPECT_LT(lastAlpha, 0.05f);
  EXPECT_EQ(bank.root->spec.alpha, 0.0f);

  for (const wchar_t* motion : {L"circle", L"circle2", L"circle3"}) {
    SCOPED_TRACE(Kivo::KivoStringToString(motion));
    TBatchSpriteFx still;
    // Start and end are the same point, so the direction has no length and normalising it would
    // give NaN. The sprite has to stay at (40, 60) through the whole flight.
    still.Init("star_fly", KivoVector2(40, 60), KivoVector2(40, 60), 1, motion, Fx());
    while (still.Update(kStep) != 0) {
      ASSERT_FALSE(std::isnan(X(*still.root)) || std::isnan(Y(*still.root)));
      EXPECT_FLOAT_EQ(X(*still.root), 40);
      EXPECT_FLOAT_EQ(Y(*still.root), 60);
    }
  }
}

TEST_F(FxEffectsTest, HammerPlaysItsSoundOnceAndFadesFromPoint6Seconds) {
  auto texture = TAnimatedTexture::Create("images/match3/animations/hammer.xml", true);
  ASSERT_EQ(texture->functions.count("main"), 1u);
  // The updates reach 0.1, 0.4, 0.41 and 1.11 s in the first case, and 0.65, 0.95, 0.96 and 1.66 s
  // in the second. The sound is therefore due in the second update or already in the first, and at
  // the alpha check only the second case is past 0.6 s.
  for (float first : {0.1f, 0.65f}) {
    SCOPED_TRACE(first);
    // The recorder belongs to the fixture and would otherwise carry the sound of the first case
    // into the second.
    sounds_.played.clear();
    THammerFx hammer;
    hammer.Init(texture, KivoVector2(200, 200));
    EXPECT_EQ(hammer.kind, FX_HAMMER);
    // A long first frame passes 0.3 s and 0.6 s at once.
    EXPECT_EQ(hammer.Update(first), 1);
    EXPECT_EQ(hammer.Update(0.3f), 1);
    EXPECT_EQ(hammer.Update(0.01f), 1);
    EXPECT_EQ(sounds_.played, std::vector<std::string>{"match3.power_hammer"});
    EXPECT_EQ(hammer.sprite->spec.alpha < 1.0f, first > 0.6f) << "it fades after 0.6 s";
    EXPECT_EQ(hammer.Update(0.7f), 0) << "and is over after 1 s";
    EXPECT_EQ(sounds_.played.size(), 1u);
  }
}

TEST_F(FxEffectsTest, ShardsFallApartInHalfASecondAndChainsTumbleByTheirSize) {
  for (bool ice : {true, false}) {
    TFieldDestroyFx shards;
    shards.Init(KivoVector2(320, 320), Fx(), ice);
    EXPECT_EQ(shards.shards[0]->frameName, ice ? "ice1" : "field_1");
    // Half of a 64 pixel cell.
    EXPECT_EQ(shards.shards[0]->GetWidth(), 32);
    EXPECT_FLOAT_EQ(Lifetime(shards, kStep), 0.5f);
    // Side 32 at art factor 1 (a tablet): 128 and 96 down, 32 aside.
    EXPECT_FLOAT_EQ(X(*shards.shards[0]), 288);
    // From the centre (320, 320), shard 0 ends at 320 - 32 and 320 + 128, shard 3 at 320 + 32 and
    // 320 + 96.
    EXPECT_FLOAT_EQ(Y(*shards.shards[0]), 448);
    EXPECT_FLOAT_EQ(X(*shards.shards[3]), 352);
    EXPECT_FLOAT_EQ(Y(*shards.shards[3]), 416);
    for (const auto& s : shards.shards) EXPECT_EQ(s->spec.alpha, 0.0f);
  }

  struct Case {
    int size;
    bool moves, pulses;
  } cases[] = {{0, false, true}, {1, true, false}, {2, true, false}, {5, false, false}};
  // Size picks both the frame, chain_0 to chain_5, and the motion: 0 pulses in place, 1 and 2
  // move, and 5 does neither and just fades.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TRemoveChainFx chain;
    chain.Init(KivoVector2(100, 100), c.size, Fx(), 2);
    EXPECT_EQ(chain.kind, FX_CHAIN);
    EXPECT_EQ(chain.root->frameName, "chain_" + std::to_string(c.size));
    bool moved = false, pulsed = false;
    int updates = 0;
    while (chain.Update(kStep) != 0) {
      // Counts updates that return non-zero, so the closing one, the 33rd, is not among the 32
      // expected below. Lifetime, in contrast, counts the closing update.
      ++updates;
      moved = moved || X(*chain.root) != 100 || Y(*chain.root) != 100;
      pulsed = pulsed || std::fabs(Scale(*chain.root) - 1) > 0.01f;
      EXPECT_NEAR(chain.root->spec.alpha, 1 - chain.progress, 1e-5f);
    }
    EXPECT_EQ(updates, 32) << "rate 2: half a second";
    EXPECT_EQ(moved, c.moves);
    EXPECT_EQ(pulsed, c.pulses);
  }
}

TEST_F(FxEffectsTest, SkeletonsOfThePowerUpsPlayAndAMissingOneEndsAtOnce) {
  TLinePUFx line;
  line.Init("images/match3/fx/line_pu.json", "images/match3/fx/line_pu.atlas", KivoVector2(0, 0));
  // Checked first because a missing skeleton would make the timing below meaningless.
  ASSERT_NE(line.root->spine, nullptr) << "the skeleton loaded";
  EXPECT_EQ(line.kind, FX_POWERUP_COLUMN);
  EXPECT_NEAR(Lifetime(line, kStep), 1.0f, kStep);

  TShuffleFx fan;
  fan.Init("images/match3/fx/fan.json", "images/match3/fx/fan.atlas", KivoVector2(0, 0));
  ASSERT_NE(fan.root->spine, nullptr);
  float full = 0, t = 0;
  while (fan.Update(kStep) != 0) {
    t += kStep;
    if (fan.root->spec.alpha >= 1) full += kStep;
  }
  EXPECT_NEAR(t, 1.3f, kStep);
  // The fan is fully opaque between 11 % and 89 % of its 1.3 s, about 1.01 s. Each edge can fall
  // one step off, hence two steps of tolerance.
  EXPECT_NEAR(full, (0.89f - 0.11f) * 1.3f, 2 * kStep);

  // The Spine object plays its animation once, to its end.
  TAnimFx anim;
  anim.Init("images/match3/fx/line_pu.json", "animation", KivoVector2(10, 10), 1);
  ASSERT_NE(anim.anim, nullptr);
  EXPECT_NEAR(Lifetime(anim, kStep), 1.0f, 2 * kStep);

  // Must exist before Init, which is where the missing file is logged.
  testsupport::LogCapture log;
  TAnimFx missing;
  missing.Init("images/match3/fx/none.json", "animation", KivoVector2(10, 10), 1);
  EXPECT_TRUE(log.contains("SPINE ANIM FILE NOT FOUND: images/match3/fx/none.json"));
  EXPECT_EQ(missing.Update(kStep), 0);
}

TEST_F(FxEffectsTest, ButterflyToThePanelEndsOneSecondAfterArriving) {
  for (float duration : {0.5f, 2.0f}) {
    SCOPED_TRACE(duration);
    TButterflyFx fly;
    // Init answers the flight time plus a quarter of a second, not the whole life of the effect,
    // which also has the growing before the flight and the trail after it.
    EXPECT_FLOAT_EQ(fly.Init(Fx(), KivoVector2(100, 600), KivoVector2(900, 40), duration, {64, 64}),
                    duration + 0.25f);
    EXPECT_EQ(fly.kind, FX_SKULL_FLY);
    ASSERT_TRUE(fly.trail);
    EXPECT_NE(fly.trail->effect, nullptr) << "the trail's particle file loaded";
    float grown = 0, flying = 0, arrived = -1, maxSway = 0;
    for (int i = 0; i < 100000; ++i) {
      // The phase is read after the update, so a step that changes the phase counts for the new
      // one. Phase 0 is growing and phase 1 flying.
      const int r = fly.Update(kStep);
      if (fly.phase == 0) grown += kStep;
      if (fly.phase == 1) flying += kStep;
      maxSway = std::max(maxSway, std::fabs(fly.sway));
      // Alpha 0 marks the arrival. The effect stays in phase 1 after that while the trail dies
      // out, so flying keeps counting and the difference below is that last second.
      if (arrived < 0 && fly.root->spec.alpha == 0) arrived = flying;
      if (r == 0) break;
    }
    EXPECT_NEAR(grown, 0.56f, 0.02f);
    EXPECT_NEAR(arrived, duration, kStep);
    EXPECT_NEAR(flying - arrived, 1.0f, kStep);
    // The sway may pass 150 by one step at 200 per second: 200 / 64 = 3.125.
    EXPECT_LE(maxSway, 150 + 200 * kStep);
    EXPECT_FALSE(fly.trail) << "the trail is released at the end";
  }
}

TEST_F(FxEffectsTest, RandomPathsFollowTheSeededGenerator) {
  auto path = [&](unsigned long seed) {
    // Seeded before either Init, so that random numbers drawn there are covered as well. Both
    // effects share the one generator, so the order of the calls in this lambda is part of the
    // path.
    Kivo::SRand(seed);
    TButterflyFx fly;
    fly.Init(Fx(), KivoVector2(100, 600), KivoVector2(900, 40), 1, {64, 64});
    TBatchSpriteFx spin;
    spin.Init("star_fly", KivoVector2(0, 0), KivoVector2(500, 300), 1, L"circle2", Fx());
    std::vector<float> xs;
    // 60 steps are about 0.94 s: the spin, which lasts 1 s, is still under way, and the butterfly
    // has finished its 0.56 s of growing and is in flight.
    for (int i = 0; i < 60; ++i) {
      fly.Update(kStep);
      spin.Update(kStep);
      xs.push_back(X(*fly.root));
      xs.push_back(Y(*spin.root));
    }
    return xs;
  };
  EXPECT_EQ(path(7), path(7));
  // Guards against paths that ignore the generator, which the comparison above would accept.
  EXPECT_NE(path(7), path(8));
}

TEST_F(FxEffectsTest, ButterflyToAPieceFollowsItAndGivesUpWhenItGoes) {
  auto target = TSprite::Create(0);
  target->spec.transform.m20 = 300;
  target->spec.transform.m21 = 200;
  const KivoVector2 offset(10, 20);

  // Grown at the start: flying 26 % along the way at once, at full size.
  TButterflyFx2 grown;
  // As with the flight to the panel, the answer is the duration plus 0.25.
  EXPECT_FLOAT_EQ(grown.Init(Fx(), KivoVector2(10, 20), target, offset, 1, true), 1.25f);
  EXPECT_EQ(grown.phase, 1);
  EXPECT_FLOAT_EQ(grown.elapsed, 0.26f);
  EXPECT_FLOAT_EQ(Scale(*grown.root), 1.4f);
  grown.Update(kStep);
  EXPECT_FLOAT_EQ(grown.elapsed, 0.26f + kStep);

  // Not grown: from 0.364 to 1.4 in 0.296 s, then the flight; the sprite
  // moves on, faded it is no longer followed; at the end one second of trail.
  TButterflyFx2 fly;
  fly.Init(Fx(), KivoVector2(10, 20), target, offset, 1, false);
  EXPECT_EQ(fly.phase, 0);
  // A step of zero applies the starting scale without moving time on: 26 % of 1.4 is 0.364.
  fly.Update(0);
  EXPECT_NEAR(Scale(*fly.root), 0.364f, 1e-5f);
  float growing = 0;
  while (fly.phase == 0) {
    fly.Update(kStep);
    growing += kStep;
  }
  EXPECT_NEAR(growing, 0.296f, kStep);
  target->spec.transform.m20 = 500;
  fly.Update(kStep);
  // The target is the sprite's position plus the offset, read again during the flight: 500 + 10.
  EXPECT_FLOAT_EQ(fly.target.x, 510);
  target->spec.alpha = 0.5f;
  // Moved after fading, so a target of 810 would show that the sprite was still followed.
  target->spec.transform.m20 = 800;
  fly.Update(kStep);
  EXPECT_FLOAT_EQ(fly.target.x, 510) << "a faded sprite is not followed";
  float flying = 0;
  while (fly.phase == 1) {
    fly.Update(kStep);
    flying += kStep;
  }
  EXPECT_FLOAT_EQ(X(*fly.root), 510);
  // The last followed position plus the offset: 200 + 20, as x was 500 + 10.
  EXPECT_FLOAT_EQ(Y(*fly.root), 220);
  EXPECT_EQ(fly.root->spec.alpha, 0.0f);
  // The flight has left phase 1 by now, so this measures the remaining life alone. That differs
  // from TButterflyFx, which spends this second in phase 1.
  EXPECT_NEAR(Lifetime(fly, kStep), 1.0f, kStep) << "the trail dies out for a second";

  // The target hidden in mid-flight: shrunk away within 0.14 s, trail or not.
  TButterflyFx2 lost;
  lost.Init(Fx(), KivoVector2(10, 20), target, offset, 1, true);
  lost.Update(kStep);
  target->SetVisible(false);
  lost.Update(kStep);
  EXPECT_EQ(lost.phase, 3);
  // In steps of 0.01 s, 0.14 s are 14 updates; 0.15 leaves room for one more.
  EXPECT_LE(Lifetime(lost, 0.01f), 0.15f);
  EXPECT_EQ(Scale(*lost.root), 0.0f);

  // Onto its own start: it stays there instead of taking a direction.
  target->SetVisible(true);
  // Undoes the fading and hiding of the earlier parts, since the sprite would otherwise not be
  // followed. At (0, 0) plus the offset, the target is the start (10, 20) itself.
  target->spec.alpha = 1;
  target->spec.transform.m20 = 0;
  target->spec.transform.m21 = 0;
  TButterflyFx2 still;
  still.Init(Fx(), KivoVector2(10, 20), target, offset, 1, true);
  while (still.phase == 1) {
    still.Update(kStep);
    // An ASSERT, because once the position is NaN the remaining steps would repeat the same
    // failure.
    ASSERT_FALSE(std::isnan(X(*still.root)));
    EXPECT_FLOAT_EQ(X(*still.root), 10);
    EXPECT_FLOAT_EQ(Y(*still.root), 20);
  }
}

TEST_F(FxEffectsTest, LineBlastBeamsByKindAndTheirTiming) {
  // beams is the total and along the horizontal part of it: a cross is a row and a column
  // together, 32 + 32, and a multicast has no beams here.
  struct Case {
    eFXType kind;
    size_t beams, along;
  } cases[] = {{FX_ROW, 32, 32}, {FX_COLUMN, 32, 0}, {FX_CROSS, 64, 32}, {FX_MULTICAST, 0, 0}};
  const std::vector<KivoVector2> glows = {{100, 100}, {164, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TLineFx fx;
    fx.Init(c.kind, KivoVector2(68, 68), {64, 64}, Fx(), Stars(), glows,
            {Kivo::Tint(Kivo::KivoColor(255, 0, 0))});
    EXPECT_EQ(fx.kind, c.kind);
    ASSERT_EQ(fx.beams.size(), c.beams);
    size_t along = 0;
    for (const auto& b : fx.beams) along += b->horizontal ? 1 : 0;
    EXPECT_EQ(along, c.along);
    EXPECT_EQ(fx.glows.size(), 2u) << "glows show whatever the kind";
    EXPECT_EQ(fx.flash->frameName, "beams");
    float fullFrom = -1;
    float t = 0;
    while (fx.Update(kStep) != 0) {
      t += kStep;
      for (const auto& b : fx.beams) {
        // Finds the first update with a beam at full alpha. From then on the beams looked at must
        // stay at exactly 1, so they may neither fade again nor lag behind by more than this step.
        if (fullFrom < 0 && b->sprite->spec.alpha >= 1) fullFrom = t;
        if (fullFrom >= 0) {
          EXPECT_FLOAT_EQ(b->sprite->spec.alpha, 1);
        }
      }
    }
    // t leaves out the closing update, so one step is added: 8 / 11 is about 0.727 s.
    EXPECT_NEAR(t + kStep, 8 / 11.0f, kStep);
    // Without beams fullFrom stays -1, and the beams indexed further down would not exist.
    if (c.beams) {
      EXPECT_NEAR(fullFrom, 0.25f, 2 * kStep);
    }
    if (c.beams) {
      // Lines take the tint, stars are additive; the first group is the fastest.
      EXPECT_EQ(fx.beams[0]->sprite->spec.color.red, 255);
      EXPECT_EQ(fx.beams[0]->sprite->spec.color.green, 0);
      EXPECT_EQ(fx.beams[1]->sprite->spec.drawMode, 1);
      EXPECT_EQ(fx.beams[1]->sprite->atlasTexture, Stars());
    }
  }
}

TEST_F(FxEffectsTest, LightningBoltsByLengthAndTheControlPointByHeight) {
  const KivoVector2 origin(200, 400);
  const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
  // Both lengths shrink with the map factor, and span is 9 u. With a factor of 1, u is 144 and
  // span is 1296.
  const float u = 144 / f, span = 1296 / f;
  TMultiCastFx direct;
  // One target lies level with the origin, the other 9 u straight below it, to reach both rules
  // for the control point.
  direct.Init(Fx(), Stars(), origin, {{400, 400}, {200, 400 + 9 * u}}, {64, 64},
              Kivo::Tint(Kivo::KivoColor::White), true);
  // One sound for the whole effect, though it has two bolts.
  EXPECT_EQ(sounds_.played, std::vector<std::string>{"match3.lightning"});
  ASSERT_EQ(direct.bolts.size(), 2u);
  EXPECT_EQ(direct.bolts[0]->particles.size(), 30u);
  EXPECT_FLOAT_EQ(direct.bolts[0]->duration, 0.39f);
  EXPECT_FLOAT_EQ(direct.bolts[1]->duration, 0.39f);
  // Beside the origin: 2u above the row; 9u below: on the higher end.
  EXPECT_FLOAT_EQ(direct.bolts[0]->particles[0]->c.y, 400 - 2 * u);
  // The bolt runs from y = 400 down to 400 + 9 u, and the smaller y is the higher end on screen.
  EXPECT_FLOAT_EQ(direct.bolts[1]->particles[0]->c.y, 400);
  // A direct bolt grows for 0.39 s once the bolts start at 0.13 s.
  float grew = -1, t = 0;
  while (direct.Update(kStep) != 0) {
    t += kStep;
    if (grew < 0 && !direct.bolts[0]->growing) grew = t;
  }
  // Growth ends at about 0.13 + 0.39 = 0.52 s, well inside the 1.3 s of the whole effect.
  EXPECT_NEAR(grew - 0.13f, 0.39f, 2 * kStep);
  EXPECT_NEAR(t + kStep, 1.3f, kStep);

  TMultiCastFx bent;
  // The second target is more than twice as far away as the first, far enough that its bolt is
  // still unfinished when the effect ends.
  bent.Init(Fx(), Stars(), origin, {{origin.x + span, origin.y}, {origin.x + 2 * span, 0}},
            {64, 64}, Kivo::Tint(Kivo::KivoColor::White), false);
  EXPECT_NEAR(bent.bolts[0]->duration, 0.97f, 0.01f);
  float longest = 0;
  while (bent.Update(kStep) != 0) longest = bent.bolts[1]->progress;
  // The value is the progress after the last update that returned non-zero; a bolt that had
  // arrived would show 1.
  EXPECT_LT(longest, 1.0f) << "a bolt longer than 1.2 D is cut off";
}

}  // namespace
