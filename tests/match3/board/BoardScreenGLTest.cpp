// A started board drawn on a headless GL surface through its own Draw: the
// background picture, the pieces of the gems atlas batch, a flying bonus
// star and the dim over them, read back against a golden picture. The art
// comes from the content scripts.
//
// The level's background on the phone's 1334 x 750 screen: drawn once,
// covering the screen, centred where the device's offset rule puts it.
//
// The golden picture is golden/board_screen.png next to this file: run the
// test with HALVEX_UPDATE_GOLDEN=1 to write it from what the test draws
// (after an intended change to the drawing or its art), and look at it
// before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BackgroundCover.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BoardDraw.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/gl/GLTestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

class BoardScreenGLTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_ = new graphicstest::TestApp(display_, 800, 600, true);
    phone_ = Kivo::TInstances::GetTInst().mIsPhone;
    Kivo::TInstances::GetTInst().mIsPhone = true;
    ASSERT_EQ(testsupport::runContentScript("make_board_art.py", asset("")), 0);
    ASSERT_EQ(testsupport::runContentScript("make_board_frame_art.py", asset("")), 0);
    ASSERT_EQ(testsupport::runContentScript("make_level_end_art.py", asset("")), 0);
  }
  void TearDown() override {
    Kivo::Graphics::Finalize();
    Kivo::TInstances::GetTInst().mIsPhone = phone_;
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  Kivo::SharedItemRef<Kivo::KivoImage> Picture(const std::string& name) {
    return app_->GetImageManager()->GetSharedImage(name, "");
  }
  // The top-left w x h of the frame.
  static gltest::Image Crop(const gltest::Image& frame, int w, int h) {
    gltest::Image out;
    out.width = w;
    out.height = h;
    out.mode = frame.mode;
    const size_t px = frame.bytes.size() / (size_t(frame.width) * size_t(frame.height));
    for (int y = 0; y < h; ++y) {
      const auto row = frame.bytes.begin() + (size_t(y) * frame.width) * px;
      out.bytes.insert(out.bytes.end(), row, row + size_t(w) * px);
    }
    return out;
  }

  graphicstest::TestApp* app_ = nullptr;
  bool phone_ = true;
};

TEST_F(BoardScreenGLTest, TheLevelEndPicturesLoad) {
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {{"images/match3/interface/star_fly", 40, 40}, {"images/bank/dragon_sad", 96, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kivo::SharedItemRef<Kivo::KivoImage> img = Picture(c.name);
    ASSERT_TRUE(img.Get());
    EXPECT_EQ(img->GetWidth(), c.w);
    EXPECT_EQ(img->GetHeight(), c.h);
  }
}

// The level HUD and the bots draw nothing here: only the board's own layers.
struct NoParts : match3::BoardDrawParts {
  NoParts() { match3::SetBoardDrawParts(this); }
  ~NoParts() override { match3::SetBoardDrawParts(nullptr); }
  void Interface(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void FloatingScores(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void Timer(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void BoardBots(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void PieceBots(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void FxManager(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void Inventory(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void ScorePanel(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void Fade(TMatch3Puzzle&, Kivo::Graphics*) override {}
  void CheatPanel(TMatch3Puzzle&, Kivo::Graphics*) override {}
};

TEST(BackgroundCoverTest, APictureSmallerThanTheScreenGrowsAboutItsCentreUntilItCovers) {
  struct Case {
    const char* name;
    int x, y, w, h;
    Kivo::TRect<int> want;
  } cases[] = {
      {"the phone's square, centred", 98, -194, 1138, 1138, {0, -292, 1334, 1334}},
      {"already covering: kept", -100, -50, 1534, 850, {-100, -50, 1534, 850}},
      {"placed at the corner: grows about its own centre", 0, 0, 1138, 1138,
       {-196, -196, 1530, 1530}},
      {"no picture size", 5, 5, 0, 0, {5, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Kivo::TRect<int> got = match3::CoverScreen(c.x, c.y, c.w, c.h, 1334, 750);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
  }
}

TEST_F(BoardScreenGLTest, TheBackgroundIsDrawnOnceOverTheWholeScreen) {
  // The phone's screen; its backgrounds are 1138 squares the offset rule
  // centres on it.
  delete app_;
  app_ = new graphicstest::TestApp(display_, 1334, 750, true);
  const bool retina = Kivo::TInstances::GetTInst().mIsRetina;
  Kivo::TInstances::GetTInst().mIsRetina = true;
  // A picture whose red grows left to right and green top to bottom, so
  // every pixel tells which part of it landed there.
  const int side = 569;
  ASSERT_EQ(testsupport::run(
                testsupport::python() +
                " -c 'import os, sys; from PIL import Image; n = int(sys.argv[2]); "
                "os.makedirs(os.path.dirname(sys.argv[1]), exist_ok=True); "
                "Image.frombytes(\"RGB\", (n, n), bytes(v for y in range(n) for x in range(n) "
                "for v in (x * 255 // (n - 1), y * 255 // (n - 1), 128))).save(sys.argv[1])' " +
                testsupport::shellQuote(asset("images/comix/intro/scene1/newbg.png")) + " " +
                std::to_string(side)),
            0);
  NoParts parts;
  // The board without a background of its own takes the opening comic's,
  // here the gradient.
  TMatch3Puzzle board(1, -1, 0, false);
  Kivo::TInstances::GetTInst().mIsRetina = retina;
  EXPECT_EQ(board.mBackgroundOffsetX, 98);
  EXPECT_EQ(board.mBackgroundOffsetY, -194);
  board.mStarted = true;
  board.mArtScale = 1;  // the 569 picture stands for the phone's 1138 one
  ASSERT_TRUE(board.mBackgroundImage.Get());

  Kivo::Graphics g(nullptr);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  board.Draw(&g);
  Kivo::Graphics::Finalize();
  const gltest::Image got = Crop(gltest::readFrame(), 1334, 750);

  // Scaled to 1334 x 1334 and centred: the screen shows its middle rows.
  auto expected = [side](double screen, double offset) {
    const double texel = (screen + offset + 0.5) * side / 1334 - 0.5;
    return std::max(0.0, std::min(255.0, texel * 255 / (side - 1)));
  };
  for (int x : {1, 60, 97, 300, 667, 1000, 1137, 1140, 1200, 1237, 1300, 1332}) {
    for (int y : {1, 375, 748}) {
      SCOPED_TRACE("at " + std::to_string(x) + "," + std::to_string(y));
      const gltest::RGBA c = got.at(x, y);
      EXPECT_NEAR(c.r, expected(x, 0), 4);
      EXPECT_NEAR(c.g, expected(y, 292), 4);
      EXPECT_NEAR(c.b, 128, 2);
    }
  }
}

TEST_F(BoardScreenGLTest, AStartedBoardMatchesItsGoldenPicture) {
  auto gems = TAtlasTexture::Create("images/match3/atlases/gems.xml", false);
  ASSERT_TRUE(gems);
  TMatch3Puzzle board(1, 0, 0, false);
  // The background's place comes from the device when the board is made.
  board.mBackgroundOffsetX = board.mBackgroundOffsetY = 0;
  match3test::LayOut(board, {"bgor", "ywrb", "grbo"}, gems);
  board.mGemsAtlas = gems;
  board.mStarted = true;
  board.mMode = 1;
  board.mArtScale = 2;
  board.mBackgroundImage = Picture("images/match3/interface/bg_field");
  ASSERT_TRUE(board.mBackgroundImage.Get());
  board.mUnderPiecesLayer = TSprite::Create(0);
  for (TMatch3Piece* p : board.mPieces) board.mUnderPiecesLayer->AddChild(p->mSprite);
  auto star = std::make_unique<TMatch3Puzzle::sStar>();
  star->sprite = TSprite::Create(12, Picture("images/match3/interface/star_fly"));
  ASSERT_TRUE(star->sprite->texture.Get());
  star->sprite->spec.transform.m20 = 200;
  star->sprite->spec.transform.m21 = 150;
  board.mStars.push_back(std::move(star));
  board.mDimActive = true;
  board.mDimAlpha = 100;

  Kivo::Graphics g(nullptr);
  // The atlas batch draws from the second frame on, once its sprites have
  // their places.
  board.Draw(&g);
  Kivo::Graphics::Finalize();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  board.Draw(&g);
  Kivo::Graphics::Finalize();

  const gltest::Image got = Crop(gltest::readFrame(), 320, 240);
  ASSERT_EQ(got.mode, "RGBA");
  ASSERT_TRUE(testsupport::writeFile(dir_.file("board_screen.rgba"),
                                     std::string(got.bytes.begin(), got.bytes.end())));
  ASSERT_EQ(testsupport::run(testsupport::python() +
                             " -c 'import sys; from PIL import Image; Image.frombytes(\"RGBA\", "
                             "(320, 240), open(sys.argv[1], \"rb\").read()).save(sys.argv[2])' " +
                             testsupport::shellQuote(dir_.file("board_screen.rgba")) + " " +
                             testsupport::shellQuote(dir_.file("board_screen.png"))),
            0);
  EXPECT_TRUE(gltest::matchesGolden(
      got, dir_.file("board_screen.png"),
      testsupport::sourceDir() + "/tests/match3/board/golden/board_screen.png", 2));
}

}  // namespace
