// Chapter 1's castle through its states as the profile's records advance
// with won levels: the castle's picture and glow, the cage's row, what a
// just-taken bot still holds back, the build after its timer, the cage's
// break, the press bounce and what a tap opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/contract/TParams.h"
#include "tests/map/castles/CastleTestSupport.h"

namespace {

using castletest::CastleTest;

std::string AnimOf(Kivo::TSpineManagerAlt* effects, const char* name) {
  Kivo::TSpineAnim* anim = effects ? effects->GetAnim(name) : nullptr;
  return anim ? anim->currentAnim : std::string("-");
}

struct Shown {
  std::string texture;  // the castle picture's frame
  bool glow;
  bool opened;
  std::string cage;  // the cage's row, "-" without a cage
  int collected, beaten;
};

void ExpectShown(TCastleManager& m, const Shown& want) {
  ASSERT_EQ(m.GetCastles().size(), 1u);
  ASSERT_EQ(m.GetPrisons().size(), 1u);
  TCastle& c = *m.GetCastle(1);
  TPrison& p = *m.GetPrison(1);
  EXPECT_EQ(c.GetPicture()->frameName, want.texture);
  EXPECT_EQ(c.getTexName(), want.texture);
  EXPECT_EQ(AnimOf(c.GetEffects(), "glow") != "-", want.glow);
  EXPECT_EQ(p.IsOpened(), want.opened);
  EXPECT_EQ(AnimOf(p.GetEffects(), "cage"), want.cage);
  EXPECT_EQ(AnimOf(p.GetEffects(), "break"), "-");
  EXPECT_EQ(c.GetCollected(), want.collected);
  EXPECT_EQ(p.GetBeaten(), want.beaten);
}

TEST_F(CastleTest, EachWinShowsTheCastleAndItsCageInTheStateTheProfileKeeps) {
  Won(6);  // the next level, 7, opens stage 2 and its castle
  {
    SCOPED_TRACE("no record: locked, the cage full of its two bad bots");
    ExpectShown(Build(), {"castle1_1", true, false, "4_bots_3", 0, 0});
  }
  // The table's bots sit on fixed levels: bad 9 and 10, good 9 and 11.
  struct Step {
    int won;
    int state;
    Shown shown;
  } steps[] = {
      {7, 0, {"castle1_1", true, false, "4_bots_3", 0, 0}},   // the record and its first bad bot
      {9, 0, {"castle1_1", true, false, "5_bots_2", 0, 1}},   // one bad bot beaten
      {10, 1, {"castle1_1", true, true, "-", 0, 2}},          // the cage is open
      {9, 1, {"castle1_1", true, true, "-", 1, 2}},           // one good bot home
      {11, 2, {"castle1_2", false, true, "-", 2, 2}},         // built
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("won " + std::to_string(s.won));
    ASSERT_NE(profile_.SaveCastle(s.won), nullptr);
    EXPECT_EQ(profile_.GetBotState(1), s.state);
    ExpectShown(Build(), s.shown);
  }
}

TEST_F(CastleTest, ABotJustTakenHoldsTheCastleOrTheCageBackUntilItsEventPlays) {
  Won(6);
  for (int won : {7, 9, 10}) profile_.SaveCastle(won);
  ASSERT_EQ(profile_.GetBotState(1), 1);
  // The last bad bot's death has still to play: the cage stays, empty.
  Removed(10, true, false);
  TCastleManager& m = Build();
  ExpectShown(m, {"castle1_1", true, false, "6_bots_1", 0, 2});
  Prison().StartScaleNumber();  // its death played: every bad bot is beaten
  EXPECT_TRUE(Prison().IsOpened());

  // A good bot that is not the last one: the count shows it once it is
  // home, and the castle stays unbuilt.
  profile_.SaveCastle(9);
  Removed(9, true, true);
  TCastleManager& one = Build();
  EXPECT_EQ(Castle().GetCollected(), 0);
  Castle().StartScaleNumber();
  EXPECT_EQ(Castle().GetCollected(), 1);
  for (int i = 0; i < 10; ++i) one.Update(0.125f);
  EXPECT_FALSE(Castle().IsBuilt());

  profile_.SaveCastle(11);
  ASSERT_EQ(profile_.GetBotState(1), 2);
  // The last good bot still runs home: unbuilt, with its glow, until its
  // arrival starts the build timer (1.4 a second, to 1).
  Removed(11, false, true);
  TCastleManager& again = Build();
  ExpectShown(again, {"castle1_1", true, true, "-", 2, 2});
  for (int i = 0; i < 20; ++i) again.Update(0.125f);
  EXPECT_FALSE(Castle().IsBuilt());
  Castle().StartScaleNumber();
  for (int i = 0; i < 5; ++i) again.Update(0.125f);  // 0.875 of the timer
  EXPECT_FALSE(Castle().IsBuilt());
  again.Update(0.125f);
  EXPECT_TRUE(Castle().IsBuilt());
  EXPECT_EQ(Castle().GetPicture()->frameName, "castle1_2");
  EXPECT_EQ(AnimOf(Castle().GetEffects(), "glow"), "-");
}

TEST_F(CastleTest, CageRowsFollowTheBotsLeft) {
  const struct {
    int left;
    const char* row;
  } rows[] = {{7, "1_full"}, {5, "1_full"}, {4, "2_bots_5"}, {3, "3_bots_4"},
              {2, "4_bots_3"}, {1, "5_bots_2"}, {0, "6_bots_1"}, {-1, ""}};
  for (const auto& r : rows) EXPECT_EQ(TPrison::GetBotAnim(r.left), r.row) << r.left;

  // A castle the profile does not know, five bad bots: each bot out steps
  // one row down, and the last row stays.
  Build();
  TPrison prison;
  prison.Init(TResourceManager::GetInstance()->GetAtlas("map"), TSprite::Create(0),
              TSprite::Create(0), Kivo::TRect<int>(100, 100, 200, 160), 5, 42, 9, false);
  std::vector<std::string> seen{AnimOf(prison.GetEffects(), "cage")};
  for (int i = 0; i < 6; ++i) {
    prison.Decrease();
    seen.push_back(AnimOf(prison.GetEffects(), "cage"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1_full", "2_bots_5", "3_bots_4", "4_bots_3",
                                            "5_bots_2", "6_bots_1", "6_bots_1"}));
  EXPECT_EQ(prison.GetLeft(), 0);
}

TEST_F(CastleTest, AFreedCageBreaksDropsItsCageAfterASecondAndFinishesOnceAFrameLater) {
  Won(6);
  profile_.SaveCastle(7);
  TCastleManager& m = Build();
  app_->EnableSound();
  m.FreeCage(1);
  m.FreeCage(99);  // no such castle: nothing
  EXPECT_TRUE(Prison().IsOpened());
  EXPECT_EQ(AnimOf(Prison().GetEffects(), "break"), "animation3");
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/jail_open"});
  std::vector<int> results;
  for (int i = 0; i < 11; ++i) {
    results.push_back(m.Update(0.125f) ? 1 : 0);
    if (i == 7) {
      EXPECT_EQ(AnimOf(Prison().GetEffects(), "cage"), "4_bots_3") << "1.0 s is not past";
    }
    if (i == 8) {
      EXPECT_EQ(AnimOf(Prison().GetEffects(), "cage"), "-");
    }
  }
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(m.GetFinishedList(), std::vector<int>{1});
  // The break effect itself stays after the cage has gone.
  EXPECT_EQ(AnimOf(Prison().GetEffects(), "break"), "animation3");
}

TEST_F(CastleTest, PressBounceShrinksWhilePressedThenSwingsBackToExactlyOne) {
  PressBounce b;
  b.Press();
  for (int i = 0; i < 10; ++i) b.Update(0.01f);
  EXPECT_LT(b.bounce, 0.95f);
  EXPECT_GT(b.bounce, 0.93f);  // it stops once below 0.95
  b.Release();
  float top = 0, bottom = 2;
  int steps = 0;
  while (b.state != PressBounce::kIdle && steps < 1000) {
    b.Update(0.01f);
    top = std::max(top, b.bounce);
    if (b.phase >= 3) bottom = std::min(bottom, b.bounce);
    ++steps;
  }
  EXPECT_EQ(b.bounce, 1.0f);
  EXPECT_EQ(b.phase, 0);
  EXPECT_GT(top, 1.06f);
  EXPECT_LT(bottom, 0.92f);
  EXPECT_GT(steps, 30);
  // A long step crosses several turning points at once.
  PressBounce fast;
  fast.Press();
  fast.bounce = 1.0f;
  fast.Release();
  fast.Update(0.06f);  // 1.096: over 1.08, then 1.0 in the same step
  EXPECT_EQ(fast.phase, 2);
  EXPECT_NEAR(fast.bounce, 1.0f, 1e-4f);
}

TEST_F(CastleTest, TapsBounceWhatTheyHitAndSayWhichInfoWindowToOpen) {
  Won(6);
  profile_.SaveCastle(7);
  profile_.SaveCastle(9);
  TCastleManager& m = Build();
  const Kivo::TRect<int> touch = Castle().GetTouchRect();
  const Kivo::TRect<int> cage = Prison().mapRect;
  const int cx = touch.x + touch.width / 2, cy = touch.y + touch.height / 2;
  // Below the castle's touch area, inside the prison's rectangle.
  const int px = cage.x + cage.width / 2, py = touch.y + touch.height + 5;
  ASSERT_TRUE(Prison().Contains(px, py, 1.0f));
  ASSERT_FALSE(Castle().Contains(px, py, 1.0f));
  // Where both overlap the castle wins.
  ASSERT_TRUE(Prison().Contains(px, cage.y + 2, 1.0f) && Castle().Contains(px, cage.y + 2, 1.0f));

  m.MouseDown(px, cage.y + 2, 1.0f);
  EXPECT_EQ(Castle().press.state, PressBounce::kPressed);
  EXPECT_EQ(Prison().press.state, PressBounce::kIdle);
  m.MouseUp();
  EXPECT_EQ(Castle().press.state, PressBounce::kReleased);

  std::unique_ptr<TParams> castle(m.OnClick(cx, cy, 1.0f));
  ASSERT_TRUE(castle);
  EXPECT_TRUE(castle->GetBool("windowtype", false));
  EXPECT_EQ(castle->GetInt("id", 0), 1);
  EXPECT_EQ(castle->GetInt("allbotnum", 0), 2);
  EXPECT_EQ(castle->GetInt("havebotnum", -1), 0);
  EXPECT_FALSE(castle->GetBool("opened", true));
  std::unique_ptr<TParams> prison(m.OnClick(px, py, 1.0f));
  ASSERT_TRUE(prison);
  EXPECT_FALSE(prison->GetBool("windowtype", true));
  EXPECT_EQ(prison->GetInt("allbotnum", 0), 2);
  EXPECT_EQ(prison->GetInt("havebotnum", 0), 1);
  EXPECT_EQ(m.OnClick(5, 5, 1.0f), nullptr);
  // At half the map scale the same screen point misses.
  EXPECT_EQ(m.OnClick(cx, cy, 0.5f), nullptr);

  // Open and built: the prison bounces but opens nothing, the built castle
  // ignores the finger.
  for (int won : {10, 9, 11}) profile_.SaveCastle(won);
  TCastleManager& built = Build();
  const Kivo::TRect<int> big = Castle().GetTouchRect();  // the built picture is taller
  const int by = big.y + big.height + 5;
  ASSERT_TRUE(Prison().Contains(px, by, 1.0f));
  built.MouseDown(px, by, 1.0f);
  EXPECT_EQ(Prison().press.state, PressBounce::kPressed);
  EXPECT_EQ(built.OnClick(px, by, 1.0f), nullptr);
  built.MouseUp();
  built.MouseDown(cx, cy, 1.0f);
  EXPECT_EQ(Castle().press.state, PressBounce::kIdle);
  std::unique_ptr<TParams> done(built.OnClick(cx, cy, 1.0f));
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->GetBool("opened", false));  // the map opens no window for it
}

TEST_F(CastleTest, PlacesAndFailuresOfTheSetUp) {
  TCastleManager& m = Build();
  // The bots run home to the castle's anchor, the bad ones start at the
  // middle of the prison's rectangle.
  const Kivo::TRect<int> cage = Prison().mapRect;
  EXPECT_EQ(m.GetPosById(1, false).x, cage.x + cage.width * 0.5f);
  EXPECT_EQ(m.GetPosById(1, false).y, cage.y + cage.height * 0.5f);
  EXPECT_EQ(m.GetPosById(1, true).x, Castle().GetAnchor().x);
  EXPECT_EQ(m.GetPosById(7, true).x, 0.0f);
  EXPECT_EQ(m.GetCastle(7), nullptr);
  EXPECT_EQ(m.GetPrison(7), nullptr);
  EXPECT_EQ(Castle().GetPrizes().size(), 4u);
  EXPECT_EQ(m.GetCastleLayer()->GetParent(), mapRoot_.get());

  testsupport::LogCapture log;
  TCastleManager other;
  EXPECT_FALSE(other.Init(2, loader_.get(), mapRoot_, bots_, prisonOverlay_, castleOverlay_));
  EXPECT_TRUE(log.contains("Chapter 2 atlas not found"));
  // A chapter whose castles its map lacks builds none and still succeeds.
  WriteAsset("properties/castles.xml",
             "<castles><group name='1'><castle name='gone' id='3' stage='2'/></group></castles>");
  Kivo::DataManager::getInstance()->unloadBuildsData();
  TCastleManager none;
  EXPECT_TRUE(none.Init(1, loader_.get(), mapRoot_, bots_, prisonOverlay_, castleOverlay_));
  EXPECT_TRUE(none.GetCastles().empty());
  EXPECT_TRUE(log.contains("castle gone not found in TMX!"));
  WriteAsset("properties/castles.xml", "<castles/>");
  Kivo::DataManager::getInstance()->unloadBuildsData();
  TCastleManager empty;
  EXPECT_FALSE(empty.Init(1, loader_.get(), mapRoot_, bots_, prisonOverlay_, castleOverlay_));
  EXPECT_TRUE(log.contains("castle on xml not found."));
}

}  // namespace
