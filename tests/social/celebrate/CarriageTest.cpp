// The player carriage: its artwork by the owner's carriage level with the
// fall-backs for a missing body, the wheels rolling with the distance, and
// the avatar in the seat (a silhouette until the picture comes).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"

#include "game/foundation/sprites/Sprite.h"
#include "game/match3/ui/FxSprites.h"
#include "game/social/celebrate/PlayerCarriage.h"
#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

// Each test builds a PlayerCarriage from a friend record with Init and reads back the sprite tree
// and numbers it produced. The records come from the fixture's me() and Friend(), and the art and
// layout from its Package(), so the expected sizes and offsets here are the ones written there.
// Init chooses the artwork, hangs the wheels and seats the avatar; RotateWheelX, Update and
// ShowName then change that carriage, so they come after Init. The chest test swaps the global
// profile and chest list and has to put both back.
class CarriageTest : public CelebrationTest {};

// Artwork numbers are one above the carriage level: a record of level 1 uses art 2. Level 2 would
// be art 3, which has wheels but no body, so a friend drops to 2 while the player stays at 3.
struct ArtCase {
  const char* what;
  bool own;
  int carriageLevel;    // of the record
  int profileCarriage;  // the profile's, read for a record of level -1
  int number;           // the artwork used
};

TEST_F(CarriageTest, ArtworkFollowsTheCarriageLevelAndFallsBackBelowAMissingBody) {
  const ArtCase cases[] = {
      {"a friend's first carriage", false, 0, 0, 1},
      {"a friend's second", false, 1, 0, 2},
      {"a friend's third has no body: the second", false, 2, 0, 2},
      {"a friend far beyond the art: the highest below", false, 7, 0, 2},
      {"a friend of no level: the profile's", false, -1, 1, 2},
      {"the player without art and without a built chest: unchanged", true, 2, 0, 3},
  };
  for (const ArtCase& c : cases) {
    // The profile's level counts only in the row whose record says -1: there the profile's 1 gives
    // art 2. The other rows set 0, which would give art 1 if it were read by mistake.
    profile_->SetCarriageLevel(c.profileCarriage, false);
    Kivo::FBFriend* owner = c.own ? me() : Friend(std::string("f") + std::to_string(c.carriageLevel));
    owner->carriageLevel = c.carriageLevel;
    Kivo::PlayerCarriage carriage;
    carriage.Init(owner);
    EXPECT_EQ(carriage.carriageNumber, c.number) << c.what;
    ASSERT_TRUE(carriage.GetSprite()) << c.what;
    // The body's texture width tells which art was loaded: 100 for the first, 110 for the second,
    // and 0 for the third, where the sprite exists without a picture.
    EXPECT_EQ(carriage.GetSprite()->GetTextureWidth(), c.number == 1 ? 100 : c.number == 2 ? 110 : 0) << c.what;
    // The wheels hang at the level's places, half a wheel above the body's
    // anchor line.
    const float half = (c.number == 1 ? 20 : c.number == 2 ? 24 : 28) / 2.0f;
    EXPECT_FLOAT_EQ(carriage.wheel1->spec.transform.m20, -30.0f) << c.what;
    EXPECT_FLOAT_EQ(carriage.wheel2->spec.transform.m20, 30.0f) << c.what;
    EXPECT_FLOAT_EQ(carriage.wheel1->spec.transform.m21, -half) << c.what;
    // The rolling length is the wheel's circumference: a 20 pixel wheel gives 20 * pi, about 62.8.
    EXPECT_FLOAT_EQ(carriage.wheelLength, 2 * half * 3.1415927f) << c.what;
  }
}

// The player's carriage of a level without art shows the best built chest's
// carriage that has art: chests of carriage levels 2 (art 3, no body), 1
// (art 2) and 0 (art 1).
TEST_F(CarriageTest, ThePlayersCarriageWithoutArtFallsBackToTheBestBuiltChest) {
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/buildings.xml"), R"(<root><buildings>
    <building name="high" stars="9" chapter="1" stage="1" carriage_level="2"/>
    <building name="middle" stars="18" chapter="1" stage="1" carriage_level="1"/>
    <building name="low" stars="27" chapter="1" stage="2" carriage_level="0"/>
    </buildings><carriages/></root>)"));
  // The chests already loaded are dropped first, so that the list comes from the buildings.xml
  // just written.
  Kivo::DataManager::getInstance()->unloadChests();
  Kivo::DataManager::getInstance()->loadChests();
  struct BuiltCase {
    const char* what;
    std::vector<std::string> built;
    int number;
  } cases[] = {
      {"the highest has no body: the next", {"high", "middle", "low"}, 2},
      {"only the lowest built", {"low"}, 1},
      {"only the one without art: nothing changes", {"high"}, 6},
      {"none built: nothing changes", {}, 6},
  };
  for (const BuiltCase& c : cases) {
    // A profile for each row keeps the buildings of one row from counting in the next.
    auto player = std::make_unique<socialtest::QuietProfile>(dir_.file("appdata/"));
    for (const std::string& name : c.built) player->AddBuild(name);
    GamePlay::TProfile::SetProfile(player.get());
    // Level 5 stands for art 6, which the package does not have, so a result of 6 means that no
    // fall-back was found.
    me()->carriageLevel = 5;
    Kivo::PlayerCarriage carriage;
    carriage.Init(me());
    EXPECT_EQ(carriage.carriageNumber, c.number) << c.what;
    // The global pointer goes back to the fixture's profile before the row's own one is destroyed
    // at the end of the loop body.
    GamePlay::TProfile::SetProfile(profile_.get());
  }
  Kivo::DataManager::getInstance()->unloadChests();
}

TEST_F(CarriageTest, OneWheelCircumferenceTurnsTheWheelsOnce) {
  for (float scale : {1.0f, 0.5f, 0.8f}) {
    Kivo::PlayerCarriage carriage;
    carriage.Init(Friend("roller", 1));
    match3fx::SetScale(*carriage.GetSprite(), scale);
    // The distance is in screen units, so a smaller carriage needs less of it for a turn: with the
    // 24 pixel wheel, about 75.4 at scale 1 and 37.7 at scale 0.5.
    carriage.RotateWheelX(carriage.wheelLength * scale);
    EXPECT_NEAR(carriage.wheelAngle, 2 * 3.1415927f, 1e-4) << scale;
    // A full turn puts both wheels back upright.
    for (const auto& w : {carriage.wheel1, carriage.wheel2}) {
      EXPECT_NEAR(w->spec.transform.m00, 1.0f, 1e-4);
      EXPECT_NEAR(w->spec.transform.m01, 0.0f, 1e-4);
    }
    // The angle adds up over the calls: a quarter turn on top of the full one makes 2.5 pi, whose
    // sine is 1.
    carriage.RotateWheelX(carriage.wheelLength * scale / 4);
    EXPECT_NEAR(carriage.wheel1->spec.transform.m01, 1.0f, 1e-4) << "a quarter turn";
  }
  // A carriage squashed to nothing turns nothing rather than dividing by it.
  Kivo::PlayerCarriage flat;
  flat.Init(Friend("flat", 0));
  match3fx::SetScale(*flat.GetSprite(), 0.0f);
  flat.RotateWheelX(50.0f);
  EXPECT_FLOAT_EQ(flat.wheelAngle, 0.0f);
}

TEST_F(CarriageTest, TheSeatShowsTheSilhouetteUntilTheAvatarComes) {
  struct Seat {
    const char* gender;
    // Only "male" gets the 50 pixel silhouette; an empty gender shows the same 40 pixel one as
    // "female".
    int silhouetteWidth;
  } seats[] = {{"male", 50}, {"female", 40}, {"", 40}};
  for (const Seat& s : seats) {
    Kivo::FBFriend* who = Friend(std::string("late") + s.gender, 0, false, s.gender);
    Kivo::PlayerCarriage carriage;
    carriage.Init(who);
    EXPECT_TRUE(carriage.avatarPending) << s.gender;
    EXPECT_EQ(carriage.avatar->GetTextureWidth(), s.silhouetteWidth) << s.gender;
    // The picture is scaled to the layout's seat size of 40 by its width: 40 / 50 = 0.8 for the
    // male silhouette, 40 / 40 = 1 for the other, and 40 / 80 = 0.5 for the avatar given below.
    EXPECT_FLOAT_EQ(carriage.avatar->spec.transform.m00, 40.0f / s.silhouetteWidth) << s.gender;
    carriage.Update();
    EXPECT_TRUE(carriage.avatarPending) << "nothing has come yet";
    GiveAvatar(who, 80, 60, kRed);
    carriage.Update();
    EXPECT_FALSE(carriage.avatarPending);
    EXPECT_EQ(carriage.avatar->GetTextureWidth(), 80);
    EXPECT_FLOAT_EQ(carriage.avatar->spec.transform.m00, 0.5f);
    EXPECT_FLOAT_EQ(carriage.avatar->spec.centerY, 40.0f);
  }
}

TEST_F(CarriageTest, NameSitsAboveTheBody) {
  Kivo::PlayerCarriage carriage;
  carriage.Init(Friend("Bo", 1));
  const size_t before = carriage.GetSprite()->GetChildCount();
  carriage.ShowName(Kivo::KivoColor(255, 0, 0), 12);
  ASSERT_EQ(carriage.GetSprite()->GetChildCount(), before + 1);
  // ShowName appends its sprite, so the last child is the name.
  std::shared_ptr<TSprite> name = carriage.GetSprite()->GetAllChildren().back();
  // The name stands above the body's top edge by the spacing passed in: the body's centre height
  // and 12 more, both negative because y grows downwards.
  EXPECT_FLOAT_EQ(name->spec.transform.m21, -carriage.GetSprite()->spec.centerY - 12);
  EXPECT_FLOAT_EQ(name->spec.transform.m00, 0.75f);
  EXPECT_GT(name->GetTextureWidth(), 0);
}

}  // namespace
}  // namespace celebratetest
