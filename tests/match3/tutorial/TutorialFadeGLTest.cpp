// The board's tutorial fade, read back from its render target: the cells
// left open, the frame around the board, the highlight rectangle with its
// border and icons, and a fresh picture name for every fade.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/TutorialFades.h"
#include "tests/match3/tutorial/TutorialTestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using gltest::RGBA;
using OpenCells = std::vector<std::pair<int, Kivo::TPoint<int>>>;

constexpr int kCell = 40, kOx = 100, kOy = 60;
// The content script's border colours.
constexpr RGBA kCorner{255, 255, 255, 255}, kTop{255, 64, 64, 255}, kBottom{64, 255, 64, 255};
constexpr RGBA kTime{80, 160, 240, 255}, kTarget{240, 120, 40, 255};

class TutorialFadeGLTest : public tutorialtest::TutorialGLTest {
 protected:
  void SetUp() override {
    TutorialGLTest::SetUp();
    match3test::LayOut(board_, {"...", "...", "..."}, match3test::GemsAtlas());
    board_.mCellW = board_.mCellH = kCell;
    board_.mOriginX = kOx + 0.7f;  // truncated
    board_.mOriginY = kOy + 0.2f;
  }
  gltest::Image Fade(const std::string& name) {
    EXPECT_NE(board_.mTutorialFade.Get(), nullptr);
    if (!board_.mTutorialFade.Get()) return {};
    return ReadBack(board_.mTutorialFade.Get(), name);
  }
  // The alphas differing from want(x, y), as "x,y:a" (at most a few).
  template <class Want>
  static std::vector<std::string> Mismatches(const gltest::Image& img, Want want) {
    std::vector<std::string> bad;
    for (int y = 0; y < img.height && bad.size() < 4; ++y)
      for (int x = 0; x < img.width && bad.size() < 4; ++x)
        if (img.at(x, y).a != want(x, y))
          bad.push_back(std::to_string(x) + "," + std::to_string(y) + ":" +
                        std::to_string(img.at(x, y).a));
    return bad;
  }

  TMatch3Puzzle board_{1, 0, 0, false};
};

TEST_F(TutorialFadeGLTest, OnlyTheLayersOwnCellsOnTheBoardStayOpen) {
  const struct {
    const char* name;
    OpenCells cells;
    std::vector<Kivo::TPoint<int>> open;
  } cases[] = {
      {"two cells of the layer", {{1, {0, 0}}, {1, {2, 1}}}, {{0, 0}, {2, 1}}},
      {"another layer's cell is darkened", {{1, {1, 2}}, {2, {1, 1}}}, {{1, 2}}},
      {"a cell off the board is ignored", {{1, {2, 2}}, {1, {3, 0}}, {1, {0, 7}}}, {{2, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board_.CreateTutorialFade(1, c.cells);
    const gltest::Image img = Fade(c.name);
    ASSERT_EQ(img.width, tutorialtest::kScreenW);
    ASSERT_EQ(img.height, tutorialtest::kScreenH);
    auto want = [&](int x, int y) {
      for (const Kivo::TPoint<int>& o : c.open) {
        const int l = kOx + o.x * kCell, t = kOy + o.y * kCell;
        if (x >= l && x < l + kCell && y >= t && y < t + kCell) return 0;
      }
      return 200;
    };
    EXPECT_EQ(Mismatches(img, want), std::vector<std::string>{});
    EXPECT_EQ(img.at(0, 0), (RGBA{0, 0, 0, 200}));
  }
}

TEST_F(TutorialFadeGLTest, TheHighlightFormOpensItsRectangleWithBorderAndIconByKind) {
  // Rectangle 4 of the layout: x 201, y 151, 101 x 80 (an odd width).
  const Kivo::TRect<int> r(201, 151, 101, 80);
  board_.mTutorialTemplateUses = {{2, 7}, {1, 4}, {1, 5}};
  const struct {
    const char* name;
    int kind, mode;
    bool border;
    const RGBA* icon;
    int iconW, iconH;
  } cases[] = {
      {"kind 0: the opening alone", 0, 1, false, nullptr, 0, 0},
      {"kind 3: a border, no icon", 3, 1, true, nullptr, 0, 0},
      {"kind 1 on a timer level: the time icon", 1, 0, true, &kTime, 40, 40},
      {"kind 2: the target icon", 2, 1, true, &kTarget, 36, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board_.mTutorialRects = {{4, {r, c.kind}}, {5, {Kivo::TRect<int>(0, 0, 10, 10), 0}}};
    board_.mMode = c.mode;
    // Only cells off the board are listed: the highlight form runs.
    board_.CreateTutorialFade(1, {{1, {5, 5}}});
    const gltest::Image img = Fade(c.name);
    ASSERT_EQ(img.width, tutorialtest::kScreenW);
    // Far from the rectangle: the dark layer.
    EXPECT_EQ(img.at(10, 10).a, 200);
    EXPECT_EQ(img.at(r.x + r.width + 30, r.y + 40).a, 200);
    // The middle of the rectangle stays clear.
    EXPECT_EQ(img.at(r.x + 50, r.y + 40).a, 0);
    if (!c.border) {
      EXPECT_EQ(img.at(r.x, r.y).a, 0);
      EXPECT_EQ(img.at(r.x + r.width - 1, r.y + r.height - 1).a, 0);
      EXPECT_EQ(img.at(r.x - 1, r.y).a, 200) << "the fill ends at the rectangle";
    } else {
      // The corner picture at the top left and the bottom right, the
      // edges between them.
      EXPECT_EQ(img.at(r.x + 2, r.y + 2), kCorner);
      EXPECT_EQ(img.at(r.x + r.width - 2, r.y + r.height - 2), kCorner);
      EXPECT_EQ(img.at(r.x + 15, r.y + 3), kTop);
      EXPECT_EQ(img.at(r.x + 15, r.y + r.height - 3), kBottom);
    }
    const int iconX = r.x + (r.width - c.iconW) / 2;
    const int iconY = static_cast<int>(r.y - c.iconH * 0.4f);
    if (c.icon) {
      EXPECT_EQ(img.at(iconX + 1, iconY + 1), *c.icon);
      EXPECT_EQ(img.at(iconX + c.iconW - 1, iconY + 1), *c.icon);
      EXPECT_EQ(img.at(iconX + c.iconW + 1, iconY + 1).a, 200);
    } else {
      EXPECT_EQ(img.at(r.x + r.width / 2, r.y - 5), (RGBA{0, 0, 0, 200})) << "no icon";
    }
  }
}

TEST_F(TutorialFadeGLTest, AnOddWidthMovesTheTopAndBottomEdgesOnePixelRight) {
  // The corner is 10 wide and 12 tall: the edges start 12 pixels in, past
  // the corner, and leave two clear columns beside it. A stretched picture
  // of odd width lands half a pixel left of its place; the pixel more for
  // an odd width brings the edge back to 12 pixels in from both ends.
  for (int w : {100, 101}) {
    SCOPED_TRACE(w);
    const int x = 200, y = 150, h = 80;
    board_.mTutorialTemplateUses = {{1, 4}};
    board_.mTutorialRects = {{4, {Kivo::TRect<int>(x, y, w, h), 3}}};
    board_.CreateTutorialFade(1, {});
    const gltest::Image img = Fade("edge" + std::to_string(w));
    const int first = x + 12, last = x + w - 13;
    for (int row : {y + 3, y + h - 3}) {
      const RGBA edge = row == y + 3 ? kTop : kBottom;
      EXPECT_EQ(img.at(first - 1, row).a, 0) << row;
      EXPECT_EQ(img.at(first, row), edge) << row;
      EXPECT_EQ(img.at(last, row), edge) << row;
      EXPECT_EQ(img.at(last + 1, row).a, 0) << row;
    }
    EXPECT_EQ(img.at(x + 2, y + 2), kCorner);
    EXPECT_EQ(img.at(x + w - 2, y + h - 2), kCorner);
  }
}

TEST_F(TutorialFadeGLTest, ALayerWithoutCellsOrHighlightGetsNoPicture) {
  board_.mTutorialTemplateUses = {{2, 4}};
  board_.mTutorialRects = {{4, {Kivo::TRect<int>(0, 0, 10, 10), 0}}};
  board_.CreateTutorialFade(1, {{1, {0, 0}}});
  ASSERT_NE(board_.mTutorialFade.Get(), nullptr);
  board_.CreateTutorialFade(1, {{2, {0, 0}}, {1, {9, 9}}});
  EXPECT_EQ(board_.mTutorialFade.Get(), nullptr) << "the overlay then darkens nothing";
}

TEST_F(TutorialFadeGLTest, EveryFadeHasAFreshNameAndLeavesAPictureStillHeld) {
  // The name the next fade would take is held already by another picture.
  const std::string next = Kivo::TutorialFades::NextName();
  const std::string taken = "m3tut" + std::to_string(std::stoi(next.substr(5)) + 1);
  bool added = false;
  Kivo::SharedItemRef<Kivo::KivoImage> held = Images()->AddSharedImage(taken, new Kivo::KivoImage, &added);
  Kivo::KivoImage* heldImage = held.Get();
  board_.CreateTutorialFade(1, {{1, {0, 0}}});
  Kivo::KivoImage* first = board_.mTutorialFade.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, heldImage);
  EXPECT_EQ(Images()->GetSharedImage(taken, "", true, nullptr).Get(), heldImage);
  const std::string after = "m3tut" + std::to_string(std::stoi(next.substr(5)) + 2);
  EXPECT_EQ(Images()->GetSharedImage(after, "", true, nullptr).Get(), first);
  Kivo::SharedItemRef<Kivo::KivoImage> keep = board_.mTutorialFade;
  board_.CreateTutorialFade(1, {{1, {1, 1}}});
  EXPECT_NE(board_.mTutorialFade.Get(), first);
  EXPECT_EQ(keep.Get(), first) << "the earlier fade's picture stays whole for its holder";
}

}  // namespace
