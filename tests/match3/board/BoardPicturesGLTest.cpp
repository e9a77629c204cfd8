// The board's pictures on a headless GL surface, with the frame pieces and
// decoration the content script draws: the frame picture read back against
// its golden picture and its expected geometry, the score decoration of the
// phone and tablet layouts, and the screen-sized pictures under and over the
// board.
//
// The golden picture is golden/frame.png next to this file: run the test
// with HALVEX_UPDATE_GOLDEN=1 to write it from what the test draws (after an
// intended change to the frame or its pictures), and look at it before
// committing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using gltest::RGBA;

// The frame script's colours: the lip next to the cells, the outline.
constexpr RGBA kLip{236, 206, 140, 255};
constexpr RGBA kOutline{44, 26, 12, 255};
constexpr RGBA kClear{0, 0, 0, 0};

class BoardPicturesGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_ = new graphicstest::TestApp(display_, 800, 600, true);
    phone_ = Kivo::TInstances::GetTInst().mIsPhone;
    ASSERT_EQ(testsupport::runContentScript("make_board_frame_art.py", asset("")), 0);
  }
  void TearDown() override {
    Kivo::Graphics::Finalize();
    Kivo::TInstances::GetTInst().mIsPhone = phone_;
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  gltest::Image ReadBack(Kivo::KivoImage* img, const std::string& name) {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(img->saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }
  // A board laid out from the fixture's rows, its board sprite at its origin.
  static void Prepare(TMatch3Puzzle& board, const std::vector<std::string>& rows, int cell) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    board.mCellW = board.mCellH = cell;
    board.mBoardSprite = TSprite::Create(0);
  }
  static ::testing::AssertionResult Near(const gltest::Image& img, int x, int y, RGBA want) {
    if (rendertest::near(img.at(x, y), want, 3)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << x << "," << y << " is " << img.at(x, y) << ", expected " << want;
  }

  graphicstest::TestApp* app_ = nullptr;
  bool phone_ = true;
};

TEST_F(BoardPicturesGLTest, NineByNineAtEightyPixelsMakesA760SquareFrame) {
  TMatch3Puzzle board(1, 0, 0, false);
  Prepare(board, std::vector<std::string>(9, "........."), 80);
  Kivo::ImageManager* images = app_->GetImageManager();
  const size_t shared = images->GetSharedImageCount();
  board.CreateRound();

  ASSERT_TRUE(board.mFrameSprite);
  Kivo::KivoImage* picture = board.mFrameSprite->texture.Get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetWidth(), 760);
  EXPECT_EQ(picture->GetHeight(), 760);
  EXPECT_EQ(board.mFrameSprite->GetLayer(), 2);
  EXPECT_EQ(board.mFrameSprite->GetParent(), board.mBoardSprite.get());
  EXPECT_FLOAT_EQ(board.mFrameSprite->spec.transform.m20, -20);
  EXPECT_FLOAT_EQ(board.mFrameSprite->spec.transform.m21, -20);
  EXPECT_TRUE(board.mFrameImages.empty()) << "the pieces' pictures are held only while drawing";
  ASSERT_EQ(board.mFrameEdges.size(), 36u);
  EXPECT_EQ(board.mFrameCorners.size(), 4u);
  // The 64-pixel edge stretches onto 80-pixel cells.
  EXPECT_FLOAT_EQ(board.mFrameEdges[0].transform.m00, 1.25f);

  // The 16-pixel rim around the cells, and the corners further out by
  // their scaled offsets: whole-pixel halves top left, exact ones else.
  const gltest::Image got = ReadBack(picture, "frame9x9");
  ASSERT_EQ(got.width, 760);
  EXPECT_EQ(rendertest::drawnBox(got), (rendertest::Rect{2, 2, 758, 758}));
  EXPECT_TRUE(Near(got, 380, 380, kClear)) << "the cells stay clear";
  EXPECT_TRUE(Near(got, 380, 19, kLip)) << "the top edge's lip on the cells";
  EXPECT_TRUE(Near(got, 380, 4, kOutline));
  EXPECT_TRUE(Near(got, 740, 380, kLip)) << "the mirrored right edge";
  EXPECT_TRUE(Near(got, 755, 380, kOutline));

  // A second frame is a picture of its own under a new name.
  board.CreateRound();
  EXPECT_NE(board.mFrameSprite->texture.Get(), picture);
  EXPECT_EQ(board.mBoardSprite->GetChildCount(), 1u) << "the old frame sprite is taken off";
  images->CleanSharedImages(false);
  EXPECT_EQ(images->GetSharedImageCount(), shared + 1) << "only the frame picture in use stays";
}

TEST_F(BoardPicturesGLTest, CornersReachingPastTheMarginAreCutAtThePicturesEdge) {
  // On 160-pixel cells the corners' offsets scale by 2.5 and centre them on
  // the picture's corners, half outside it.
  TMatch3Puzzle board(1, 0, 0, false);
  Prepare(board, {"."}, 160);
  board.CreateRound();
  Kivo::KivoImage* picture = board.mFrameSprite->texture.Get();
  ASSERT_NE(picture, nullptr);
  const gltest::Image got = ReadBack(picture, "cut");
  ASSERT_EQ(got.width, 200);
  EXPECT_EQ(rendertest::drawnBox(got), (rendertest::Rect{0, 0, 200, 200}));
  for (const auto& p : {std::make_pair(0, 0), std::make_pair(199, 0), std::make_pair(0, 199),
                        std::make_pair(199, 199)}) {
    EXPECT_NE(got.at(p.first, p.second).a, 0) << p.first << "," << p.second;
  }
}

TEST_F(BoardPicturesGLTest, FrameAroundHolesAPairAndAFactoryMatchesItsGolden) {
  TMatch3Puzzle board(1, 0, 0, false);
  Prepare(board, {"..#..", ".#...", "....#", "#.#.."}, 64);
  // A factory fills the gap at the top; the hole at (2, 3) stays a notch.
  board.mButterflyManager = new TMatch3ButterflyManager;
  board.mButterflyManager->AddFactory(2, 0, Kivo::KivoVector2(160, 32));
  board.CreateRound();
  Kivo::KivoImage* picture = board.mFrameSprite->texture.Get();
  ASSERT_NE(picture, nullptr);
  const gltest::Image got = ReadBack(picture, "frame");
  ASSERT_EQ(got.width, 5 * 64 + 40);
  ASSERT_EQ(got.height, 4 * 64 + 40);

  // Cell (x, y) starts at 20 + 64 x in the picture.
  auto at = [](int cell) { return 20 + 64 * cell; };
  EXPECT_TRUE(Near(got, at(2) + 32, at(0) - 1, kLip)) << "the factory's top edge";
  EXPECT_TRUE(Near(got, at(2) + 32, at(0) + 32, kClear)) << "no tile drawn for it";
  EXPECT_TRUE(Near(got, at(2) + 4, at(0) + 32, kClear)) << "no edge between the factory and its row";
  EXPECT_TRUE(Near(got, at(1), at(1) + 32, kLip)) << "the hole's left side, from its neighbour";
  EXPECT_TRUE(Near(got, at(1) + 15, at(1) + 32, kOutline));
  EXPECT_TRUE(Near(got, at(4) + 32, at(2) + 32, kClear)) << "inside the corner hole";
  EXPECT_TRUE(Near(got, at(4) + 1, at(2) + 1, kLip)) << "an inner corner where two edges meet";

  EXPECT_TRUE(gltest::matchesGolden(
      got, dir_.file("frame.png"),
      testsupport::sourceDir() + "/tests/match3/board/golden/frame.png", 2));
}

TEST_F(BoardPicturesGLTest, ScoreDecorationOfThePhoneAndTabletLayouts) {
  struct Case {
    const char* what;
    bool phone;
    float rightX, capWidth;
  } cases[] = {
      // 800-pixel screen, 40-pixel right end; the cap is 0.35 of the 48-pixel star.
      {"phone", true, 800 - 40, 0},
      {"tablet", false, 800 - 60, 0.35f * 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::TInstances::GetTInst().mIsPhone = c.phone;
    TMatch3Puzzle board(1, 0, 0, false);
    board.mLowerStripPos = Kivo::TPoint<int>(100, 500);
    board.mLayout = new std::map<std::string, int>{{"scoreimg_x", 30}};
    board.CreateRenderTargets();
    ASSERT_TRUE(board.mScoreLayer);
    // The two ends and the border, then the plate on top.
    const TSprite::SpriteList parts = board.mScoreLayer->GetAllChildren();
    ASSERT_EQ(parts.size(), c.phone ? 4u : 5u);
    EXPECT_EQ(parts.back()->GetLayer(), 1);
    for (const TSprite::Ptr& p : parts) EXPECT_EQ(p->spec.alpha, 0.0f);
    const TSprite::Ptr& plate = parts.back();
    EXPECT_FLOAT_EQ(plate->spec.transform.m20, 130);
    EXPECT_FLOAT_EQ(plate->spec.transform.m21, 500 - 0.25f * 40);
    const TSprite::Ptr& right = *std::next(parts.begin());
    EXPECT_FLOAT_EQ(right->spec.transform.m20, c.rightX);
    EXPECT_FLOAT_EQ(right->spec.transform.m21, 500);
    // The border runs from the left end's right side (140) to the right end.
    ASSERT_TRUE(board.mScoreBorder1);
    EXPECT_FLOAT_EQ(board.mScoreBorder1->spec.transform.m20, 140);
    EXPECT_FLOAT_EQ(board.mScoreBorder1->spec.transform.m21, 500);
    EXPECT_FLOAT_EQ(board.mScoreBorder1->spec.transform.m00, c.rightX - 140 - c.capWidth);
    EXPECT_EQ(static_cast<bool>(board.mScoreBorder2), !c.phone);
    if (board.mScoreBorder2) {
      EXPECT_FLOAT_EQ(board.mScoreBorder2->spec.transform.m20, c.rightX - c.capWidth);
      EXPECT_FLOAT_EQ(board.mScoreBorder2->spec.transform.m00, c.capWidth);
    }
  }
}

TEST_F(BoardPicturesGLTest, StripUnderAndDropExitsOverTheBoardInScreenPictures) {
  TMatch3Puzzle board(1, 0, 0, false);
  board.mCellW = board.mCellH = 64;
  board.mFxOriginX = 100;
  board.mFxOriginY = 80;
  board.mUpperStripPos = Kivo::TPoint<int>(50, 10);
  board.mBoardAlpha = 0.5f;
  board.mDropExitLine = {Kivo::TPoint<int>(2, 3)};
  board.CreateRenderTargets();

  ASSERT_TRUE(board.mUnderLayer);
  EXPECT_EQ(board.mUnderLayer->spec.alpha, 0.0f);
  Kivo::KivoImage* under = board.mUnderLayer->texture.Get();
  ASSERT_NE(under, nullptr);
  const gltest::Image strip = ReadBack(under, "under");
  ASSERT_EQ(strip.width, 800);
  ASSERT_EQ(strip.height, 600);
  EXPECT_EQ(rendertest::drawnBox(strip), (rendertest::Rect{50, 10, 50 + 480, 10 + 96}));

  ASSERT_TRUE(board.mOverLayer);
  EXPECT_EQ(board.mOverLayer->spec.alpha, 0.5f);
  Kivo::KivoImage* over = board.mOverLayer->texture.Get();
  ASSERT_NE(over, nullptr);
  const gltest::Image exits = ReadBack(over, "over");
  // Cell (2, 3): its middle at 100 + 2.5 x 64 = 260, its bottom at 80 + 4 x 64 = 336;
  // the 48 x 24 marker hangs centred below.
  EXPECT_EQ(rendertest::drawnBox(exits), (rendertest::Rect{236, 336, 284, 360}));

  // Without drop exits nothing is drawn over the pieces.
  board.mDropExitLine.clear();
  board.CreateRenderTargets();
  EXPECT_EQ(board.mOverLayer->texture.Get(), nullptr);
}

}  // namespace
