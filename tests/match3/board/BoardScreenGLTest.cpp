// A started board drawn on a headless GL surface through its own Draw: the
// background picture, the pieces of the gems atlas batch, a flying bonus
// star and the dim over them, read back against a golden picture. The art
// comes from the content scripts.
//
// The golden picture is golden/board_screen.png next to this file: run the
// test with HALVEX_UPDATE_GOLDEN=1 to write it from what the test draws
// (after an intended change to the drawing or its art), and look at it
// before committing it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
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
