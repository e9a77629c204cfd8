// Cells: tiles, covers, rocks and mushrooms, and their timed updates.
#include <gtest/gtest.h>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Field.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using match3test::kCell;
using match3test::MakeAtlas;

// Holds the two tile frames and the cover frames together, because a field gets this one atlas
// when it is constructed and takes both from it.
std::shared_ptr<TAtlasTexture> Fields() {
  return MakeAtlas({"field01", "field03", "field_destr", "field_destr2"});
}

// The parity of x + y picks the tile, so neighbouring cells differ: (1, 2) sums to 3 and gets
// "field01", (2, 2) sums to 4 and gets "field03". Coordinates must not be negative, since -1 % 2
// is -1 in C++ and would not count as odd.
std::unique_ptr<TMatch3Field> MakeField(int x = 1, int y = 2) {
  auto field = std::make_unique<TMatch3Field>(Fields());
  field->Init((x + y) % 2 == 1, x, y, {kCell, kCell}, true);
  return field;
}

TEST(FieldTest, TilesAlternateAndSitAtTheCellsMiddle) {
  auto odd = MakeField(1, 2);
  auto even = MakeField(2, 2);
  EXPECT_EQ(odd->mTileSprite->frameName, "field01");
  EXPECT_EQ(even->mTileSprite->frameName, "field03");
  // With cells of 64 the tile of cell (1, 2) stands at (96, 160): the cell's corner plus half a
  // cell.
  EXPECT_FLOAT_EQ(odd->mTileSprite->spec.transform.m20, kCell + kCell / 2.0f);
  EXPECT_FLOAT_EQ(odd->mTileSprite->spec.transform.m21, 2 * kCell + kCell / 2.0f);
  EXPECT_TRUE(odd->mOpen);
  TMatch3Field hole(Fields());
  // The last argument false makes a hole. It still has a tile sprite, but one without a frame.
  hole.Init(false, 0, 0, {kCell, kCell}, false);
  EXPECT_FALSE(hole.mOpen);
  EXPECT_EQ(hole.mTileSprite->frameName, "");
  EXPECT_EQ(hole.mKind, 2);
}

TEST(FieldTest, CoversOfOneOrTwoLayers) {
  // Only one or two layers are accepted; other counts leave the field without a cover and add no
  // child sprite.
  for (int layers : {0, 3, -1}) {
    auto field = MakeField();
    field->InitCover(layers);
    EXPECT_FALSE(field->mHasCover) << layers;
    EXPECT_EQ(field->mCoverLeft, 0);
    EXPECT_EQ(field->mTileSprite->GetChildCount(), 0u);
  }
  auto field = MakeField();
  field->InitCover(2);
  EXPECT_EQ(field->mCoverSprite->frameName, "field_destr2");
  EXPECT_EQ(field->mCoverLayers, 2);
  // The first blow takes one layer and leaves a cover sprite on the tile. The second takes the
  // last layer and the sprite with it.
  field->DestroyCover();
  EXPECT_TRUE(field->mHasCover);
  EXPECT_EQ(field->mCoverLeft, 1);
  EXPECT_EQ(field->mTileSprite->GetChildCount(), 1u);
  field->DestroyCover();
  EXPECT_FALSE(field->mHasCover);
  EXPECT_EQ(field->mTileSprite->GetChildCount(), 0u);
}

TEST(FieldTest, FramesOfAnotherSizeAreFittedToTheCell) {
  auto ice = MakeAtlas({"rock", "mushroom"}, 80, 40);
  auto field = MakeField();
  field->InitRock(ice);
  const auto& m = field->mBlockerSprite->spec.transform;
  // An 80 x 40 frame is scaled by 0.8 across and 1.6 down. The offsets make up for the change in
  // size: -(1 - 0.8) * 32 = -6.4 across and -(1 - 1.6) * 32 = +19.2 down.
  EXPECT_FLOAT_EQ(m.m00, 64.0f / 80);
  EXPECT_FLOAT_EQ(m.m11, 64.0f / 40);
  EXPECT_FLOAT_EQ(m.m20, -(1 - 64.0f / 80) * kCell / 2);
  EXPECT_FLOAT_EQ(m.m21, -(1 - 64.0f / 40) * kCell / 2);

  // Half a turn stands the rock on its head; a frame of the cell's size is
  // drawn as it is.
  auto upside = MakeField();
  upside->InitRock("rock", 2, ice);
  EXPECT_FLOAT_EQ(upside->mBlockerSprite->spec.transform.m11, -64.0f / 40);
  auto exact = MakeField();
  exact->InitRock("rock", 2, MakeAtlas({"rock"}));
  EXPECT_FLOAT_EQ(exact->mBlockerSprite->spec.transform.m11, 1.0f);
  EXPECT_FLOAT_EQ(exact->mBlockerSprite->spec.transform.m00, 1.0f);
}

TEST(FieldTest, RockAndMushroomShareTheBlockerSlot) {
  auto ice = MakeAtlas({"rock", "mushroom"});
  auto field = MakeField();
  EXPECT_TRUE(field->DestroyRock());  // nothing there: still true, nothing changes
  EXPECT_FALSE(field->mRockBreaking);
  field->InitRock(ice);
  EXPECT_FALSE(field->mOpen);
  auto rock = field->mBlockerSprite;
  // An occupied slot refuses newcomers: neither a second rock nor a mushroom may replace the
  // sprite remembered above.
  field->InitRock(ice);
  field->InitMushroom(ice, true);
  EXPECT_EQ(field->mBlockerSprite, rock);
  EXPECT_FALSE(field->mHasMushroom);
  // The cell opens and the sprite goes at once, from the atlas's list too; mRockBreaking stays set
  // for the delay that Update counts down.
  EXPECT_TRUE(field->DestroyRock());
  EXPECT_TRUE(field->mOpen);
  EXPECT_TRUE(field->mRockBreaking);
  EXPECT_EQ(field->mBlockerSprite, nullptr);
  EXPECT_TRUE(ice->GetSprites().empty());
}

TEST(FieldTest, RockDelayEndsOnTheFirstUpdatePastPoint3Seconds) {
  struct Case {
    float dt;
    int endsOn;
  } cases[] = {{0.125f, 3}, {0.2f, 2}, {0.35f, 1}, {0.1f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    auto field = MakeField();
    field->InitRock(MakeAtlas({"rock"}));
    field->DestroyRock();
    // Counts the updates that answered true; the one that ends the loop is not among them, hence
    // the + 1 below. With 0.1 s steps the third update only reaches 0.3, which is not yet past it,
    // so the fourth ends the delay.
    int updates = 0;
    while (field->Update(c.dt)) ASSERT_LT(++updates, 100);
    EXPECT_EQ(updates + 1, c.endsOn);
    EXPECT_FALSE(field->mRockBreaking);
    EXPECT_EQ(field->mTime, 0.0f);
    // An idle field answers true as well, so false marks the update on which something finishes,
    // not a field at rest.
    EXPECT_TRUE(field->Update(c.dt));  // nothing runs any more
  }
}

TEST(FieldTest, MushroomGrowsInFiftyUpdatesWhateverTheFrame) {
  struct Case {
    float dt;
    int frameW, frameH;
  } cases[] = {{1 / 30.0f, 64, 64}, {1 / 120.0f, 64, 64}, {1 / 30.0f, 80, 48}, {1 / 120.0f, 50, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dt << " " << c.frameW << "x" << c.frameH);
    match3test::SoundRecorder sounds;
    auto field = MakeField();
    field->InitMushroom(MakeAtlas({"mushroom"}, c.frameW, c.frameH), false);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"match3.mushromm_grows"});
    EXPECT_EQ(field->mBlockerSprite->spec.transform.m11, 0.0f);
    // Starts at 1 so that the final update, which answers false, is counted. The same 50 for steps
    // of 1/30 and 1/120 s shows that growth goes by updates, not by seconds.
    int updates = 1;
    while (field->Update(c.dt)) ASSERT_LT(++updates, 200);
    EXPECT_EQ(updates, 50);
    const auto& m = field->mBlockerSprite->spec.transform;
    EXPECT_FLOAT_EQ(m.m11, field->mTargetScaleY);
    EXPECT_NEAR(m.m00, field->mTargetScaleX, 1e-5f);
    EXPECT_FLOAT_EQ(m.m21, -(1 - field->mTargetScaleY) * kCell / 2);
    EXPECT_FALSE(field->mMushroomGrows);
    EXPECT_TRUE(field->mHasMushroom);
  }
}

TEST(FieldTest, MushroomDeathFadesForPoint3Seconds) {
  match3test::SoundRecorder sounds;
  auto field = MakeField();
  // With true the mushroom is there at full size at once and makes no sound; the test above passes
  // false to have it grow.
  field->InitMushroom(MakeAtlas({"mushroom"}), true);
  EXPECT_TRUE(sounds.played.empty());
  EXPECT_FLOAT_EQ(field->mBlockerSprite->spec.transform.m11, 1.0f);
  field->DestroyMushroom();
  // A second call while it is dying is ignored, so the sound plays once.
  field->DestroyMushroom();
  EXPECT_EQ(sounds.played, std::vector<std::string>{"match3.mushromm_death"});
  int updates = 1;
  while (field->Update(0.05f)) ASSERT_LT(++updates, 100);
  // Six steps of 0.05 s make 0.3 s, which still runs; the seventh goes past it.
  EXPECT_EQ(updates, 7);
  EXPECT_TRUE(field->mOpen);
  EXPECT_EQ(field->mTileSprite->GetChildCount(), 0u);
  // Unlike a broken rock, the dead mushroom leaves its sprite in the slot, off the tile and with
  // full alpha restored.
  EXPECT_EQ(field->mBlockerSprite->spec.alpha, 1.0f);
}

}  // namespace
