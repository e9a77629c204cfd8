// One carriage over fixed steps: the eased move on a straight leg and on a
// curve, the moves it refuses, the jump, the skin swapped half a second
// into the dust, the skin a missing picture folder falls back to, the
// avatar's late scale, the name label and the culling of a carriage far off
// the screen (drawn and read back).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/shell/LoadingScreen.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/map/carriages/CarriagePictures.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace {

using Kivo::Carriage;
using Kivo::KivoVector2;

constexpr float kDt = 0.03125f;  // exact in binary, below the 0.04 s cap
constexpr float kPi = 3.14159265f;

class CarriageTimelineTest : public carriagetest::CarriageTest {
 protected:
  std::unique_ptr<Carriage> Make(Kivo::FBFriend* who = nullptr, bool player = false) {
    if (!who) who = Friend("f", 1);
    auto c = std::make_unique<Carriage>(who, player);
    c->SetParentCoordinatesAndScale(&x_, &y_, &scale_);
    return c;
  }
  static int Steps(Carriage& c, int max = 2000) {
    int n = 0;
    while (c.IsMoving() && n < max) {
      c.Update(kDt);
      ++n;
    }
    return n;
  }
};

TEST_F(CarriageTimelineTest, AMoveEasesOnItsLegAndEndsExactlyOnItsLiftedDestination) {
  struct Case {
    const char* what;
    KivoVector2 from, to, curve;  // curve (0, 0): a straight leg
  } cases[] = {
      {"straight", {100, 500}, {500, 500}, {0, 0}},
      {"through a curve point", {100, 500}, {500, 500}, {300, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto carriage = Make();
    carriage->SetPos(c.from);
    carriage->SetPath(c.curve);
    const float lift = carriage->GetLift();
    const KivoVector2 start = carriage->GetPosition();
    EXPECT_FLOAT_EQ(start.y, c.from.y - lift);
    carriage->MoveTo(c.to, true, false);
    ASSERT_TRUE(carriage->IsMoving());
    EXPECT_EQ(carriage->IsCurveInUse(), c.curve.x != 0);
    // The longer the way, the slower it goes: 400 pixels of 1600 leave 3/4.
    EXPECT_FLOAT_EQ(carriage->GetDistanceFactor(), 0.75f);
    const KivoVector2 dest(c.to.x, c.to.y - lift);
    float last = 0;
    int steps = 0;
    while (carriage->IsMoving()) {
      carriage->Update(kDt);
      ++steps;
      if (!carriage->IsMoving()) break;
      const float t = carriage->GetProgress();
      ASSERT_GT(t, last);
      last = t;
      // Twice its base speed halfway, its base speed at both ends.
      EXPECT_NEAR(carriage->GetSpeed(), carriage->GetBaseSpeed() * (1 + std::sin(kPi * t)), 1e-5);
      const KivoVector2 p = carriage->GetPosition();
      const KivoVector2 bend = c.curve.x != 0 ? c.curve : KivoVector2((start.x + dest.x) / 2, (start.y + dest.y) / 2);
      const float a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, d = t * t;
      EXPECT_NEAR(p.x, a * start.x + b * bend.x + d * dest.x, 0.01);
      EXPECT_NEAR(p.y, a * start.y + b * bend.y + d * dest.y, 0.01);
    }
    EXPECT_LT(steps, 200);
    EXPECT_FLOAT_EQ(carriage->GetPosition().x, dest.x);
    EXPECT_FLOAT_EQ(carriage->GetPosition().y, dest.y);
    EXPECT_FLOAT_EQ(carriage->GetRockingAngle(), 0);
    EXPECT_FALSE(carriage->IsCurveInUse());
    EXPECT_GT(carriage->GetWheelAngle(), 0);
  }
}

TEST_F(CarriageTimelineTest, MovesThatGoNowhereOrComeWhileMovingAreRefused) {
  app_->EnableSound();
  struct Case {
    const char* what;
    KivoVector2 curve;
    bool atStart;  // the curve point is where the carriage stands
    bool hasCurveAfter;
  } cases[] = {
      {"to its own place without a curve", {0, 0}, false, false},
      {"through a curve point on its own place", {0, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_->soundNames.clear();
    auto carriage = Make();
    carriage->SetPos(200, 600);
    const KivoVector2 at = carriage->GetPosition();
    if (c.atStart) carriage->SetPath(at);
    // adjust off: the destination is the lifted place it stands on.
    carriage->MoveTo(c.atStart ? KivoVector2(400, 600) : at, false, true);
    EXPECT_FALSE(carriage->IsMoving());
    EXPECT_EQ(carriage->HasCurve(), c.hasCurveAfter);
    EXPECT_TRUE(app_->soundNames.empty());
  }
  // A second move while the first runs changes nothing.
  auto carriage = Make();
  carriage->SetPos(200, 600);
  carriage->MoveTo(KivoVector2(600, 600), true, true);
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/map_carriage"});
  const KivoVector2 dest = carriage->GetDestination();
  carriage->MoveTo(KivoVector2(900, 100), true, true);
  EXPECT_FLOAT_EQ(carriage->GetDestination().x, dest.x);
  EXPECT_FLOAT_EQ(carriage->GetDestination().y, dest.y);
  EXPECT_EQ(app_->soundNames.size(), 1u);
  // SetPath(0, 0) keeps the curve it had.
  auto curved = Make();
  curved->SetPath(KivoVector2(10, 20));
  curved->SetPath(KivoVector2(0, 0));
  EXPECT_TRUE(curved->HasCurve());
}

TEST_F(CarriageTimelineTest, AJumpLastsHalfASecondAndLandsWhereItTookOff) {
  auto carriage = Make();
  carriage->SetPos(300, 700);
  const float y = carriage->GetPosition().y;
  carriage->Jump();
  int steps = 0;
  float highest = y;
  while (carriage->isJumping() && steps < 100) {
    carriage->Update(kDt);
    highest = std::min(highest, carriage->GetPosition().y);
    ++steps;
  }
  // Time grows by 2 dt a step and ends once past 1: 0.5 s and one step.
  EXPECT_EQ(steps, 17);
  EXPECT_LT(highest, y);
  EXPECT_FLOAT_EQ(carriage->GetPosition().y, y);
}

TEST_F(CarriageTimelineTest, TheSkinSwapsHalfASecondIntoTheDustAndTheChangeEndsWithIt) {
  app_->EnableSound();
  auto carriage = Make(Friend("f", 1, 0));
  EXPECT_EQ(carriage->GetSkinFolder(), 1);
  records_.back()->carriageLevel = 2;
  ASSERT_TRUE(carriage->CheckLevel());
  carriage->RunChangeSkinAnimation();
  EXPECT_TRUE(carriage->HasChangeAnimationStarted());
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/carriage_upgrade"});
  float t = 0;
  float swapped = -1;
  int steps = 0;
  while (!carriage->SkinWasChanged() && steps < 400) {
    carriage->Update(kDt);
    t += kDt;
    ++steps;
    if (swapped < 0 && carriage->GetSkinFolder() == 3) swapped = t;
  }
  EXPECT_GT(swapped, 0.5f);
  EXPECT_LE(swapped, 0.5f + 2 * kDt);
  ASSERT_TRUE(carriage->SkinWasChanged());
  // The dust's second runs at 0.6 speed.
  EXPECT_GT(t, 1.6f);
  EXPECT_LT(t, 1.8f);
  EXPECT_FALSE(carriage->HasChangeAnimationStarted());
  EXPECT_FALSE(carriage->CheckLevel());
}

TEST_F(CarriageTimelineTest, AMissingPictureFolderFallsBack) {
  struct Case {
    const char* what;
    bool player;
    int carriageLevel;
    std::vector<std::string> built;
    int folder;
  } cases[] = {
      {"a friend: the highest lower folder", false, 7, {}, 4},
      {"a friend with pictures keeps them", false, 2, {}, 3},
      {"the player: the highest built chest with pictures", true, 7, {"chest1", "chest2", "well"}, 3},
      {"the player without built chests: the highest lower folder", true, 7, {}, 4},
      {"a level below 0: folder 0 on folder 1's pictures", false, -1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_ = std::make_unique<GamePlay::PlayerProfile>();
    GamePlay::TProfile::SetProfile(player_.get());
    for (const std::string& name : c.built) player_->AddBuild(name);
    if (c.player) player_->SetCarriageLevel(c.carriageLevel, false);
    auto carriage = Make(c.player ? nullptr : Friend("f", 1, c.carriageLevel), c.player);
    EXPECT_EQ(carriage->GetSkinFolder(), c.folder);
    // A body picture always shows: its rectangle has a size.
    EXPECT_GT(carriage->GetRect().height, 0);
  }
}

TEST_F(CarriageTimelineTest, ANameShowsOnlyOnAStandingCarriageAndSlidesBackBeforeItGoes) {
  ASSERT_EQ(graphicstest::makeBitmapFont(asset("fonts")), 0);
  Kivo::KivoFont font(std::string("fonts/bitmap_sans_24.xml"));
  Kivo::FONT_ZEZOZ_IVU_56 = &font;
  auto carriage = Make();
  carriage->SetPos(300, 700);
  carriage->SetFast(true);
  carriage->ShowName();
  EXPECT_FALSE(carriage->IsNameVisible());
  carriage->SetFast(false);
  carriage->ShowName();
  ASSERT_TRUE(carriage->IsNameVisible());
  for (int i = 0; i < 50; ++i) carriage->Update(kDt);
  const float top = carriage->GetNameSlide();
  EXPECT_GT(top, 0);
  carriage->HideName();
  int steps = 0;
  while (carriage->IsNameVisible() && steps < 100) {
    carriage->Update(kDt);
    ++steps;
  }
  EXPECT_EQ(steps, static_cast<int>(std::ceil(top / 5)));
  EXPECT_FLOAT_EQ(carriage->GetNameSlide(), 0);
  Kivo::FONT_ZEZOZ_IVU_56 = nullptr;
}

TEST_F(CarriageTimelineTest, ACarriageFarAboveOrBelowTheScreenIsNotDrawn) {
  // At half zoom the test is on the map's own y plus the camera's, so a
  // culled carriage would still have shown.
  struct Case {
    const char* what;
    float y, cameraY;  // the point it stands on
    bool drawn;
  } cases[] = {
      {"on the screen", 500, 0, true},
      {"just short of 1.3 screens", 1400, 0, true},
      {"past 1.3 screens", 1500, 0, false},
      {"more than a third of a screen above", -1000, 600, false},
      {"less than a third above", -900, 600, true},
  };
  scale_ = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    y_ = c.cameraY;
    auto carriage = Make();
    carriage->SetPos(1920, c.y);
    const gltest::Image got = DrawnImage(1920, 1080, "cull", [&](Kivo::Graphics* g) { carriage->Draw(g); });
    int painted = 0;
    for (int y = 0; y < got.height; ++y)
      for (int x = 900; x < 1020; ++x) painted += got.at(x, y).a > 0 ? 1 : 0;
    if (c.drawn)
      EXPECT_GT(painted, 300);
    else
      EXPECT_EQ(painted, 0);
  }
}

TEST_F(CarriageTimelineTest, AFriendsAvatarScalesAtTheFirstDrawThatFindsItAndIsAskedForOnce) {
  Kivo::FBFriend* who = Friend("f1", 1);
  who->avatar.url = "https://127.0.0.1/f1.png";
  auto carriage = Make(who);
  EXPECT_EQ(carriagetest::Downloads(), std::vector<std::string>{"f1"});
  EXPECT_TRUE(carriage->IsAvatarScalePending());
  carriage->SetPos(960, 500);
  // The picture arrives: the next draw works its scale out from "ava_size".
  who->avatar.picture = Kivo::carriages::Picture("images/map/ava");
  DrawnImage(1920, 1080, "ava", [&](Kivo::Graphics* g) { carriage->Draw(g); });
  EXPECT_FALSE(carriage->IsAvatarScalePending());
  EXPECT_FLOAT_EQ(carriage->GetAvatarScale(), 40.0f / 96);
  // A downloaded avatar or a made-up friend asks for nothing.
  carriagetest::Downloads().clear();
  Kivo::FBFriend* fake = Friend("f2", 1);
  fake->fake = true;
  Make(fake);
  EXPECT_TRUE(carriagetest::Downloads().empty());
}

}  // namespace
