// The bonus spin's star flights on the effects' atlases and particles and a
// laid-out board: the launch frame, the arrival, burst and landing times,
// the special each roll gives, and what a null piece or a Clear leaves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/util/MTRand.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/FxSprites.h"
#include "game/match3/ui/StarsManager.h"
#include "tests/match3/fx/FxContent.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::KivoVector2;

class BonusStarsTest : public fxtest::FxContentTest {
 protected:
  BonusStarsTest() : board_(1, 0, 0, false) {}
  void SetUp() override {
    FxContentTest::SetUp();
    match3test::LayOut(board_, {"bgo", "ygb", "obg"}, match3test::GemsAtlas());
    board_.mBasePoints = 10;
    board_.mAmplifier = 1;
    board_.mDestroyAtlas = match3test::MakeAtlas({"blow1", "circle", "destroy"});
    board_.mFxOriginX = 10;
    board_.mFxOriginY = 20;
    piece_ = board_.GetPiece(1, 1);
    ASSERT_NE(piece_, nullptr);
    match3fx::SetPos(*piece_->mSprite, 64, 64);
    parent_ = TSprite::Create(0);
  }
  void TearDown() override {
    stars_.reset();
    FxContentTest::TearDown();
  }
  // A manager at (500, 700) whose target offset is the effects' origin.
  TStarsManager& Make(int rate, int count = 3) {
    stars_ = std::make_unique<TStarsManager>();
    stars_->SetBoard(&board_);
    stars_->Init(count, KivoVector2(500, 700), KivoVector2(10, 20), Kivo::TRect<int>(0, 0, 8, 8),
                 rate, parent_);
    return *stars_;
  }
  TMatch3Puzzle board_;
  TMatch3Piece* piece_ = nullptr;
  std::shared_ptr<TSprite> parent_;
  std::unique_ptr<TStarsManager> stars_;
};

TEST_F(BonusStarsTest, TheFrameInWhichTheLaunchClockPassesThreeMovesNoStar) {
  TStarsManager& m = Make(18, 3);
  m.CreateStar(piece_);
  ASSERT_EQ(m.Stars().size(), 1u);
  EXPECT_EQ(parent_->GetChildCount(), 1u);
  // 18 units per second in frames of 1/64 s: the eleventh frame passes 3.0.
  std::vector<float> xs;
  std::vector<int> answers;
  for (int i = 0; i < 12; ++i) {
    answers.push_back(m.Update(fxtest::kStep));
    xs.push_back(m.Stars().front()->x);
  }
  EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(xs[10], xs[9]);
  EXPECT_NE(xs[11], xs[10]);
  EXPECT_EQ(m.Remaining(), 2);
}

TEST_F(BonusStarsTest, AStarArrivesBurstsAndConvertsItsPieceOnTime) {
  TStarsManager& m = Make(0);
  m.CreateStar(piece_);
  const TStarsManager::sFallStar* s = m.Stars().front();
  // The target is the piece sprite's position plus the offset.
  EXPECT_EQ(s->tx, 74);
  EXPECT_EQ(s->ty, 84);
  int burst = 0, arrived = 0, landed = 0;
  for (int frame = 1; frame <= 60 && !landed; ++frame) {
    m.Update(0.01f);
    if (!burst && !board_.mDestroyFxList.empty()) burst = frame;
    if (m.GetCount() == 0) {
      landed = frame;
    } else if (!arrived && m.Stars().front()->x == 74 && m.Stars().front()->y == 84) {
      arrived = frame;
    }
  }
  // 2.6 of the way per second: 0.85 at 0.33 s, 1 at 0.385 s, 1.1 at 0.42 s.
  EXPECT_EQ(burst, 33);
  EXPECT_EQ(arrived, 39);
  EXPECT_EQ(landed, 43);
  ASSERT_EQ(board_.mDestroyFxList.size(), 1u);
  EXPECT_NE(piece_->mWinKind, SPECIAL_NONE);
  EXPECT_TRUE(piece_->mWinSpecialMade);
  EXPECT_TRUE(m.Root()->GetChildCount() == 0);
}

TEST_F(BonusStarsTest, TheRollGivesHalfBombsAndAFifthCrossBombs) {
  // Seeds of the engine whose first roll of 100 is each edge of a range.
  std::map<unsigned long, unsigned long> seedOf;
  for (unsigned long seed = 1; seedOf.size() < 8 && seed < 200000; ++seed) {
    Kivo::SRand(seed);
    const unsigned long r = Kivo::Rand(100);
    for (unsigned long edge : {0ul, 49ul, 50ul, 64ul, 65ul, 79ul, 80ul, 99ul})
      if (r == edge && !seedOf.count(edge)) seedOf[edge] = seed;
  }
  ASSERT_EQ(seedOf.size(), 8u);
  const std::map<unsigned long, eSpecial> want = {
      {0, SPECIAL_BOMB},   {49, SPECIAL_BOMB},  {50, SPECIAL_HLINE},      {64, SPECIAL_HLINE},
      {65, SPECIAL_VLINE}, {79, SPECIAL_VLINE}, {80, SPECIAL_CROSS_BOMB}, {99, SPECIAL_CROSS_BOMB}};
  for (const auto& [edge, kind] : want) {
    SCOPED_TRACE(edge);
    TMatch3Piece* p = board_.GetPiece(static_cast<int>(edge % 3), static_cast<int>(edge / 40));
    ASSERT_NE(p, nullptr);
    p->mWinKind = SPECIAL_NONE;
    p->mWinSpecialMade = false;
    TStarsManager& m = Make(0);
    m.CreateStar(p);
    for (int i = 0; i < 42; ++i) m.Update(0.01f);
    ASSERT_EQ(m.GetCount(), 1);
    Kivo::SRand(seedOf.at(edge));
    m.Update(0.01f);
    EXPECT_EQ(m.GetCount(), 0);
    EXPECT_EQ(p->mWinKind, kind);
  }
}

TEST_F(BonusStarsTest, ANullPieceAddsNothingAndClearConvertsNothing) {
  TStarsManager& m = Make(0);
  m.CreateStar(nullptr);
  EXPECT_EQ(m.GetCount(), 0);
  m.CreateStar(piece_);
  m.CreateStar(nullptr);
  EXPECT_EQ(m.GetCount(), 1);
  for (int i = 0; i < 20; ++i) m.Update(0.01f);
  m.Clear();
  EXPECT_EQ(m.GetCount(), 0);
  for (int i = 0; i < 60; ++i) m.Update(0.01f);
  EXPECT_EQ(piece_->mWinKind, SPECIAL_NONE);
  EXPECT_FALSE(piece_->mWinSpecialMade);
  EXPECT_TRUE(m.Root()->GetChildCount() == 0);
  EXPECT_EQ(m.CheckFlyEnd(), 0);
}

}  // namespace
