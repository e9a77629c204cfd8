// Effects the rules ask of the board: by kind and by name, at a cell or a
// screen point, on a plain and a turned board; the colour blast's lightning
// and particle. The effects manager records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/RecordingServices.h"

namespace {

// 9 x 9 cells of 64; the board at (100, 50) on screen.
struct Board {
  explicit Board(int rotation = 0) : board(1, 0, 0, false) {
    match3test::LayOut(board, std::vector<std::string>(9, "........."), match3test::GemsAtlas());
    board.mOriginX = board.mFxOriginX = 100;
    board.mOriginY = board.mFxOriginY = 50;
    board.mRotation = rotation;
    board.mFxManager = &fx;
    board.mInterface = &panels;
    board.mDestroyAtlas = match3test::MakeAtlas({"blow1", "circle", "destroy"});
    board.mMidLayer = TSprite::Create(1);
  }
  ~Board() {
    board.mFxManager = nullptr;
    board.mInterface = nullptr;
  }
  match3test::RecordingFx fx;
  match3test::RecordingPanels panels{true};
  match3test::SoundRecorder sounds;
  TMatch3Puzzle board;
};

float X(const TSprite& s) { return s.spec.transform.m20; }
float Y(const TSprite& s) { return s.spec.transform.m21; }

TEST(EffectCreationTest, BurstsAreTheBoardsOwnAtBoardCoordinates) {
  struct Case {
    eFXType kind;
    const char* frame;
    float x, y;
    int layer;
  } cases[] = {{FX_DESTROY, "blow1", 2 * 64 + 32, 3 * 64 + 32, 1},
               {FX_DESTROY_STAR, "circle", 2 * 64, 3 * 64, 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Board b(1);  // the turn does not move a burst
    b.board.CreateFx(Kivo::TPoint<int>(2, 3), c.kind);
    ASSERT_EQ(b.board.mDestroyFxList.size(), 1u);
    const TDestroyFx* fx = b.board.mDestroyFxList.front();
    EXPECT_EQ(fx->mSprite->frameName, c.frame);
    EXPECT_FLOAT_EQ(X(*fx->mRoot), c.x);
    EXPECT_FLOAT_EQ(Y(*fx->mRoot), c.y);
    EXPECT_EQ(fx->mRoot->GetLayer(), c.layer);
    ASSERT_EQ(b.board.mMidLayer->GetChildCount(), 1u);
    EXPECT_EQ(b.board.mMidLayer->GetAllChildren().front(), fx->mRoot);
    EXPECT_TRUE(b.fx.calls.empty());
    // The frame's effect pass removes the finished burst from the layer.
    b.board.UpdateEffects(1.0f);
    EXPECT_TRUE(b.board.mDestroyFxList.empty());
    EXPECT_EQ(b.board.mMidLayer->GetChildCount(), 0u);
  }
}

TEST(EffectCreationTest, NumberedEffectsGoToTheManagerAtTheTurnedCell) {
  struct Case {
    int rotation;
    eFXType kind;
    std::string call;
  } cases[] = {{0, FX_ROCK, "fx 10 (260,274)"},
               {0, FX_HAMMER, "fx 12 (260,274)"},
               // A quarter turn shows (2, 3) where (5, 2) stood, a half turn where (6, 5).
               {1, FX_ROCK, "fx 10 (452,210)"},
               {2, FX_COVER, "fx 17 (516,402)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Board b(c.rotation);
    b.board.CreateFx(Kivo::TPoint<int>(2, 3), c.kind);
    EXPECT_EQ(b.fx.calls, std::vector<std::string>{c.call});
    EXPECT_TRUE(b.board.mDestroyFxList.empty());
  }
}

TEST(EffectCreationTest, SkullFlightSetsTheSkullPanelsWait) {
  Board b;
  b.fx.flightTime = 1.5f;
  b.board.CreateFx(Kivo::TPoint<int>(2, 3), FX_SKULL_FLY);
  EXPECT_EQ(b.sounds.played, std::vector<std::string>{"match3.skull_fly"});
  EXPECT_EQ(b.fx.calls, std::vector<std::string>{"butterfly (260,274) -> (700,30) after 1.0"});
  EXPECT_FLOAT_EQ(b.board.mSkullFlyDelay, 1.75f);
  // The named form starts at the point itself.
  b.fx.calls.clear();
  b.board.CreateFx(Kivo::TPoint<int>(2, 3), "butterfly", "");
  EXPECT_EQ(b.fx.calls, std::vector<std::string>{"butterfly (228,242) -> (700,30) after 1.0"});
  EXPECT_EQ(b.board.mFxList.size(), 1u);
}

TEST(EffectCreationTest, NamedEffects) {
  struct Case {
    const char* name;
    const char* option;
    int rotation;
    size_t effects;  // board effects added
    std::vector<std::string> calls, sounds;
    float x, y;      // the effect sprite's place, when there is one
  } cases[] = {
      {"row", "", 0, 1, {"fx 1 (260,274)"}, {}, 0, 0},
      {"column", "", 0, 1, {"fx 2 (260,274)"}, {}, 0, 0},
      {"explode", "", 0, 1, {}, {}, 260, 274},
      {"explode", "", 1, 1, {}, {}, 452, 210},
      {"romb_bomb", "scale", 0, 1, {}, {"match3.fx_fat"}, 0, 0},
      {"destroy", "", 1, 0, {}, {}, 0, 0},
      {"resource", "", 0, 1, {}, {}, 0, 0},
      {"no such effect", "", 0, 0, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " turned " + std::to_string(c.rotation));
    Board b(c.rotation);
    testsupport::LogCapture log;
    b.board.CreateFx(Kivo::TPoint<int>(2, 3), c.name, c.option);
    EXPECT_EQ(b.board.mFxList.size(), c.effects);
    EXPECT_EQ(b.fx.calls, c.calls);
    EXPECT_EQ(b.sounds.played, c.sounds);
    if (c.x != 0) {
      EXPECT_FLOAT_EQ(X(*b.board.mFxList.front()->mSprite), c.x);
      EXPECT_FLOAT_EQ(Y(*b.board.mFxList.front()->mSprite), c.y);
    }
    EXPECT_EQ(log.contains("ERROR!"), std::string(c.name) == "resource");
  }
  // "destroy" is the burst, placed without the turn.
  Board b(1);
  b.board.CreateFx(Kivo::TPoint<int>(2, 3), "destroy", "");
  ASSERT_EQ(b.board.mDestroyFxList.size(), 1u);
  EXPECT_FLOAT_EQ(X(*b.board.mDestroyFxList.front()->mRoot), 2 * 64 + 32);
}

TEST(EffectCreationTest, ColourBlastLightningAndParticle) {
  Board b;
  b.board.mMulticastFxCells = {{2, 3}, {0, 0}, {4, 1}};
  b.board.CreateMulticastFx(Kivo::TPoint<int>(2, 3), COLOR_RED, true);
  const Kivo::KivoColor red = GetTineByColor2(COLOR_RED);
  const std::string tint = std::to_string(red.red) + "," + std::to_string(red.green) + "," +
                           std::to_string(red.blue);
  EXPECT_EQ(b.fx.calls, (std::vector<std::string>{
                            "lightning (260,274) -> (132,82) (388,146) tint " + tint,
                            "particle images/commons/particles/multiball.pyro (260,274) 1.0"}));
  // The point form takes every cell; with none the particle still plays.
  b.fx.calls.clear();
  b.board.CreateMulticastFx(Kivo::KivoVector2(10, 20), COLOR_BLUE, false);
  EXPECT_EQ(b.fx.calls.size(), 2u);
  EXPECT_NE(b.fx.calls[0].find("(260,274) (132,82) (388,146)"), std::string::npos);
  b.fx.calls.clear();
  b.board.mMulticastFxCells.clear();
  b.board.CreateMulticastFx(Kivo::TPoint<int>(1, 1), COLOR_BLUE, false);
  EXPECT_EQ(b.fx.calls.back(), "particle images/commons/particles/multiball.pyro (196,146) 1.0");
  // Particles at a cell stand at its centre.
  b.fx.calls.clear();
  b.board.CreateParticle(Kivo::TPoint<int>(2, 3), "explode", L"images/commons/particles/bomb.pyro", 2);
  EXPECT_EQ(b.fx.calls, std::vector<std::string>{"particle images/commons/particles/bomb.pyro (260,274) 2.0"});
}

}  // namespace
