// A level's blasts reach its own effects manager: a line blast on a level
// built by Init shoots its beams, and a colour bomb sends its
// lightning and goes off from the queue 0.65 s later, on the effect atlases
// the content script makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/ui/BlastFx.h"
#include "game/match3/ui/FxEffects.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class LevelEffectsTest : public match3test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_level_fx.py", dir_.path()), 0);
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/res.xml"),
        "<root><group name='bgs'><res name='bg0' image='images/match3/bgs/bg0' background='1'/>"
        "</group><group name='match3_test'>"
        "<res name='fxatlas' image='images/match3/atlases/fxatlas.xml' atlas='1'/>"
        "<res name='stars_atlas' image='images/match3/atlases/stars_atlas.xml' atlas='1'/>"
        "</group></root>"));
  }
  template <class T>
  int Count(TMatch3Puzzle& b) {
    const auto& fx = b.mFxManager->Effects();
    return static_cast<int>(
        std::count_if(fx.begin(), fx.end(), [](TFx* f) { return dynamic_cast<T*>(f) != nullptr; }));
  }
};

TEST_F(LevelEffectsTest, ALineSpecialAndAColourBombShowOnTheLevelsOwnManager) {
  TMatch3Puzzle& b = StartLevel();
  // Past the opening: the banner and the interface's fade-in hold the turn.
  ASSERT_GE(StepUntil([&] { return b.mBoardRunning && !b.bStartAnim && !b.bStartGuiAlpha; }, 600),
            0);
  ASSERT_NE(b.mFxManager, nullptr);
  ASSERT_TRUE(b.mFxManager->mAtlas && b.mFxManager->mStarsAtlas);
  EXPECT_TRUE(b.mFxManager->mHasBoard);

  // A horizontal line goes off at (0, 1).
  b.RemoveRow(Kivo::TPoint<int>(0, 1), true);
  b.DestroyPieces();
  ASSERT_EQ(Count<TLineFx>(b), 1);
  const TLineFx* beams = nullptr;
  for (TFx* f : b.mFxManager->Effects())
    if (auto* l = dynamic_cast<TLineFx*>(f)) beams = l;
  EXPECT_EQ(beams->kind, FX_ROW);
  EXPECT_EQ(beams->beams.size(), 32u);
  EXPECT_EQ(beams->cellW, 64);
  EXPECT_EQ(beams->glows.size(), 5u) << "every cell of the row glows";
  EXPECT_NE(beams->beams[0]->sprite->part, nullptr) << "drawn from the effects atlas";

  TMatch3Piece* bomb = b.GetPiece(2, 3);
  sounds.clear();
  b.MultiCast(bomb->GetPoint(), bomb->mColor, false);
  EXPECT_EQ(Count<TMultiCastFx>(b), 1);
  EXPECT_EQ(Count<TParticleFx>(b), 1) << "the colour blast's sparks";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "match3.lightning"), 1);
  const int frames = StepUntil([&] { return b.mMultiCasts.empty(); }, 120);
  EXPECT_GE(frames, 39) << "0.65 s of frames";
  EXPECT_LE(frames, 41);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "match3.explosion"), 1);
}

}  // namespace
