// Text drawn into a render target and read back: glyph pixels where the
// layout puts them, outlines, effects, and one draw call per run of glyphs
// on one page.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/text/MText.h"
#include "tests/halvex/text/TextTestSupport.h"

namespace texttest {
namespace {

using gltest::RGBA;

bool red(RGBA c) { return c.r > 200 && c.g < 60 && c.b < 60 && c.a > 200; }
bool green(RGBA c) { return c.g > 200 && c.r < 60 && c.b < 60 && c.a > 200; }
bool blue(RGBA c) { return c.b > 200 && c.r < 60 && c.g < 60 && c.a > 200; }
// Any coverage of one colour, filtered edges included.
bool reddish(RGBA c) { return c.r > 0 && c.g == 0 && c.b == 0; }
bool greenish(RGBA c) { return c.g > 0 && c.r == 0 && c.b == 0; }

// Some pixel of row y between x0 and x1 passes pred.
template <class Pred>
bool rowHas(const gltest::Image& img, int y, int x0, int x1, Pred pred) {
  for (int x = x0; x < x1; ++x)
    if (pred(img.at(x, y))) return true;
  return false;
}

// Two glyph pages: 'A' a red 8x10 block and '?' a blue 4x10 block on page
// 0, 'B' a green 8x10 block on page 1.
class BitmapDrawing : public TextGLTest {
 protected:
  void SetUp() override {
    TextGLTest::SetUp();
    MText::initializeAsUnicode(5);
    using namespace rendertest;
    // 32x16 pages; glyph rows 0-9.
    page0_ = makePicture(32, 16, [](int x, int y) {
      return y >= 10 ? kNone : x < 8 ? kRed : x >= 16 && x < 20 ? kBlue : kNone;
    });
    page1_ = makePicture(32, 16, [](int x, int y) { return y < 10 && x < 8 ? kGreen : kNone; });
    table_ = {
        MFont{'A', 0, 0, 7, 9, 10, 12, 0, 0, 0},
        MFont{'B', 0, 0, 7, 9, 12, 12, 1, 2, 3},
        MFont{'?', 16, 0, 19, 9, 5, 12, 0, 0, 0},
        MFont{},
    };
    text_.reset(new MText());
    text_->setFontTable(table_.data());
    text_->setMRender(page0_.get(), 0);
    text_->setMRender(page1_.get(), 1);
  }
  void TearDown() override {
    text_.reset();
    page0_.reset();
    page1_.reset();
    TextGLTest::TearDown();
  }
  std::unique_ptr<MRender> page0_, page1_;
  std::vector<MFont> table_;
  std::unique_ptr<MText> text_;
};

TEST_F(BitmapDrawing, GlyphsLandWhereTheLayoutSays) {
  const std::vector<uint32_t> t = cells(U"AABZ");
  unsigned draws = 0;
  const gltest::Image img = drawInto(
      128, 64, [&] { text_->drawStringFromLeftF(t.data(), 10, 20); }, &draws);
  // A at 10 and 20; B after its 2-pixel offset at 32, 3 pixels lower; the
  // missing Z as '?' after B's advance.
  EXPECT_EQ(boxOf(img, red), (Box{10, 20, 28, 30}));
  EXPECT_EQ(boxOf(img, green), (Box{32, 23, 40, 33}));
  EXPECT_EQ(boxOf(img, blue), (Box{44, 20, 48, 30}));
  EXPECT_EQ(boxOf(img, drawn), (Box{10, 20, 48, 33}));
  EXPECT_FLOAT_EQ(text_->getStringWidth(t.data(), 0), 44 - 10 + 5);
  EXPECT_EQ(draws, 3u) << "page 0, page 1, page 0";

  // The pen also moves by the kerning of each glyph's page and the stroke.
  text_->setGlobalKerning(0, 3);
  text_->setGlobalKerning(1, 5);
  text_->setStrokeDepth(1);
  const std::vector<uint32_t> aba = cells(U"ABA");
  const gltest::Image kerned =
      drawInto(128, 64, [&] { text_->drawStringFromLeftF(aba.data(), 10, 20); });
  // A at 10; B at 10 + 10 + 3 + 1, plus its offset 2; A at 26 + 12 + 5 + 1.
  EXPECT_EQ(boxOf(kerned, green), (Box{26, 23, 34, 33}));
  EXPECT_EQ(boxOf(kerned, red), (Box{10, 20, 52, 30}));
  EXPECT_TRUE(red(kerned.at(44, 25)));
  EXPECT_FALSE(drawn(kerned.at(43, 25)));
  EXPECT_FLOAT_EQ(text_->getStringWidth(aba.data(), 0), 58 - 10);
}

TEST_F(BitmapDrawing, ScaledGlyphsGrowFromTheirTopLeftCorner) {
  text_->setScale(2);
  const gltest::Image img =
      drawInto(128, 64, [&] { text_->drawStringFromLeftF(U"AB", 10, 5, 1, 1, 5); });
  EXPECT_EQ(boxOf(img, reddish), (Box{10, 5, 26, 25}));
  // The pen moves (1 + 10) x 2, then B's offset 2 x 2.
  EXPECT_EQ(boxOf(img, greenish), (Box{36, 11, 52, 31}));
}

TEST_F(BitmapDrawing, WrappedLinesShareOneDrawPerPage) {
  text_->setYSpacing(3);
  unsigned draws = 0;
  const gltest::Image img = drawInto(
      128, 128, [&] { text_->drawMultiline(U"AA AA AA", 4, 30, 6, 0, 0, 12); }, &draws);
  EXPECT_EQ(draws, 1u);
  EXPECT_EQ(boxOf(img, red), (Box{4, 6, 22, 6 + 2 * 15 + 10}));
  // Each line on its own row, 15 pixels apart.
  for (int line = 0; line < 3; ++line) {
    EXPECT_TRUE(red(img.at(4, 6 + line * 15))) << line;
    EXPECT_FALSE(drawn(img.at(4, 6 + line * 15 + 11))) << line;
  }
  EXPECT_EQ(text_->getMultilineHeight(U"AA AA AA", 4, 30, 6, 0, 0, 12), 3 * 15 - 3);
}

TEST_F(BitmapDrawing, DrawnLinesFollowTheAlignment) {
  // "AA" advances 20 pixels in a box from 4 to 54; its ink is 18 wide.
  const struct {
    long align;
    int left;
  } cases[] = {{0, 4}, {1, 19}, {2, 34}};
  for (const auto& c : cases) {
    const gltest::Image img =
        drawInto(64, 32, [&] { text_->drawMultiline(U"AA", 4, 54, 6, c.align, 0, 12); });
    EXPECT_EQ(boxOf(img, red), (Box{c.left, 6, c.left + 18, 16})) << "align " << c.align;
  }
}

TEST_F(BitmapDrawing, NoPagesNoDrawing) {
  MText bare;
  bare.setFontTable(table_.data());
  unsigned draws = 0;
  const gltest::Image img = drawInto(
      64, 32, [&] { bare.drawStringFromLeft(U"AB", 1, 1, 0, 5); }, &draws);
  EXPECT_EQ(draws, 0u);
  EXPECT_TRUE(boxOf(img, drawn).empty());
}

using TrueTypeDrawing = TextGLTest;

TEST_F(TrueTypeDrawing, GlyphsLandWhereTheLayoutSays) {
  charMapWith(U"");
  MText* text = trueType();
  FreeTypeReference ref(12);
  const FreeTypeReference::Glyph h = ref.glyph('H'), l = ref.glyph('L');
  unsigned draws = 0;
  const gltest::Image img = drawInto(
      128, 64, [&] { text->drawStringFromLeft(U"HL", 20, 10, 3, 5); }, &draws);
  EXPECT_EQ(draws, 1u);
  // Each quad starts one pixel before its glyph (the page margin), so the
  // ink sits one pixel right of and below FreeType's pen position.
  const int top = 10 + ref.ascender() - h.top + 1;
  const int lx = 20 + h.advance + 3 + l.left + 1;
  const Box box = boxOf(img, drawn);
  EXPECT_EQ(box.left, 20 + h.left + 1);
  EXPECT_EQ(box.top, top);
  EXPECT_EQ(box.right, lx + l.width);
  EXPECT_EQ(box.bottom, top + h.rows);
  // White glyphs: the H's left stem is covered.
  EXPECT_TRUE(rowHas(img, top + h.rows / 2, box.left, box.left + 3, [](RGBA c) {
    return c == RGBA{255, 255, 255, 255};
  }));

  // Word wrap puts the second line a pixel height lower.
  text->setYSpacing(2);
  const gltest::Image wrapped = drawInto(
      128, 96, [&] { text->drawMultiline(U"HL HL", 0, 40, 4, 0, 0, -1); }, &draws);
  EXPECT_EQ(draws, 1u) << "one batch across the lines";
  const int lineStep = text->getHeightPix() + 2;
  EXPECT_EQ(boxOf(wrapped, drawn).top, 4 + ref.ascender() - h.top + 1);
  EXPECT_EQ(boxOf(wrapped, drawn).bottom, 4 + lineStep + ref.ascender() - h.top + 1 + h.rows);
}

TEST_F(TrueTypeDrawing, AScaledTextDrawsAsSmallAsItMeasures) {
  charMapWith(U"");
  MText* text = trueType();
  text->setHeightPt(40);
  const std::vector<uint32_t> word = cells(U"HHHH");
  const Box full =
      boxOf(drawInto(256, 96, [&] { text->drawStringFromLeft(word.data(), 10, 4, 0, 5); }), drawn);
  ASSERT_FALSE(full.empty());
  for (float scale : {0.45f, 0.6f}) {
    SCOPED_TRACE(scale);
    text->setScale(scale);
    const Box box =
        boxOf(drawInto(256, 96, [&] { text->drawStringFromLeft(word.data(), 10, 4, 0, 5); }), drawn);
    EXPECT_NEAR(box.width(), full.width() * scale, 2);
    EXPECT_NEAR(box.height(), full.height() * scale, 2);
    EXPECT_NEAR(box.left - 10, (full.left - 10) * scale, 1.5);
    EXPECT_LE(box.right - 10, text->getStringWidth(word.data(), 0, 1, 5) + 1);

    // Word wrap at that scale: every line inside its width, one scaled line
    // height below the last, and the lines apart.
    const float x1 = 8, x2 = 8 + 0.7f * full.width();
    const std::vector<uint32_t> lines = cells(U"HHHH HHHH HHHH");
    const gltest::Image img =
        drawInto(256, 160, [&] { text->drawMultiline(lines.data(), x1, x2, 2, 0, 0, -1); });
    const int height = text->getMultilineHeight(lines.data(), x1, x2, 2, 0, 0, -1);
    const Box all = boxOf(img, drawn);
    EXPECT_GE(all.left, int(x1));
    EXPECT_LE(all.right, int(x2) + 1);
    EXPECT_LE(all.bottom, 2 + height + 1);
    int rowsWithInk = 0, gaps = 0;
    bool inked = false;
    for (int y = all.top; y < all.bottom; ++y) {
      const bool now = rowHas(img, y, 0, img.width, drawn);
      rowsWithInk += now;
      if (inked && !now) ++gaps;
      inked = now;
    }
    EXPECT_EQ(gaps, 2) << "three lines of capitals, two gaps between them";
    EXPECT_NEAR(rowsWithInk, 3 * box.height(), 3);
  }
  text->setScale(1);
}

TEST_F(TrueTypeDrawing, OutlinedTextIsWiderThanPlainText) {
  charMapWith(U"");
  MText* plain = trueType();
  MText* outlined = trueType();
  outlined->setStrokeDepth(2);
  outlined->setStrokeColor(255, 0, 0, 255);
  plain->setHeightPt(40);
  outlined->setHeightPt(40);
  const gltest::Image a = drawInto(128, 64, [&] { plain->drawStringFromLeft(U"I", 20, 10, 0, 5); });
  const Box plainBox = boxOf(a, drawn);
  const gltest::Image b =
      drawInto(128, 64, [&] { outlined->drawStringFromLeft(U"I", 20, 10, 0, 5); });
  const Box outlineBox = boxOf(b, drawn);
  ASSERT_FALSE(plainBox.empty());
  EXPECT_GE(outlineBox.width(), plainBox.width() + 3);
  EXPECT_GE(outlineBox.height(), plainBox.height() + 3);
  // A red border around the white stem.
  const int midY = (outlineBox.top + outlineBox.bottom) / 2;
  const RGBA border = b.at(outlineBox.left + 1, midY);
  EXPECT_TRUE(border.r > 150 && border.g < 80 && border.b < 80) << border;
  const RGBA centre = b.at((outlineBox.left + outlineBox.right) / 2, midY);
  EXPECT_EQ(centre, (RGBA{255, 255, 255, 255}));
  FreeTypeReference outline(40, FT_LOAD_NO_BITMAP);
  EXPECT_EQ(outlined->getStringWidth(U"I", 0, 1, 5), float(outline.glyph('I').advance + 2));
}

TEST_F(TrueTypeDrawing, BoldAndShadowAddCopies) {
  charMapWith(U"");
  MText* text = trueType();
  text->setBlitColor(0, 1, 0, 1);
  const Box plain =
      boxOf(drawInto(64, 48, [&] { text->drawStringFromLeft(U"I", 10, 5, 0, 5); }), drawn);
  text->setBold(true);
  const Box bold =
      boxOf(drawInto(64, 48, [&] { text->drawStringFromLeft(U"I", 10, 5, 0, 5); }), drawn);
  EXPECT_EQ(bold.left, plain.left);
  EXPECT_EQ(bold.right, plain.right + 1);
  text->setBold(false);
  text->setShadow(true);
  const gltest::Image img = drawInto(64, 48, [&] { text->drawStringFromLeft(U"I", 10, 5, 0, 5); });
  const Box shadow = boxOf(img, drawn);
  EXPECT_EQ(shadow.right, plain.right + 1);
  EXPECT_EQ(shadow.bottom, plain.bottom + 1);
  // The shadow is black where it shows; the glyph keeps its colour.
  EXPECT_TRUE(rowHas(img, shadow.bottom - 1, 0, img.width, drawn));
  EXPECT_FALSE(rowHas(img, shadow.bottom - 1, 0, img.width,
                      [](RGBA c) { return c.a > 0 && (c.r | c.g | c.b) != 0; }));
  EXPECT_TRUE(rowHas(img, plain.top + 2, plain.left, plain.right, green));
  EXPECT_EQ(text->getMRender(0)->getBlitColor()[1], 255.0f) << "colour restored";
}

TEST_F(TrueTypeDrawing, OneDrawPerRunOfOnePage) {
  charMapWith(U"");
  MText* text = trueType();
  // A size at which the glyphs take two pages.
  for (int points = 60; points < 200 && text->getPageCount() != 2; points += 10)
    text->setHeightPt(points);
  ASSERT_EQ(text->getPageCount(), 2);
  const MFont* table = text->getFontTable();
  const long first = table[1].code, last = table[text->getGlyphCount() - 1].code;
  ASSERT_EQ(table[1].plane, 0);
  ASSERT_EQ(table[text->getGlyphCount() - 1].plane, 1);
  const struct {
    std::u32string text;
    unsigned draws;
  } cases[] = {
      {{char32_t(first)}, 1},
      {{char32_t(first), char32_t(first), char32_t(first)}, 1},
      {{char32_t(first), char32_t(last), char32_t(last)}, 2},
      {{char32_t(first), char32_t(last), char32_t(first), char32_t(last)}, 4},
  };
  for (const auto& c : cases) {
    const std::vector<uint32_t> t = cells(c.text);
    unsigned draws = 0;
    drawInto(
        512, 128, [&] { text->drawStringFromLeft(t.data(), 0, 0, 0, 5); }, &draws);
    EXPECT_EQ(draws, c.draws) << c.text.size();
    drawInto(
        512, 128, [&] { text->drawStringFromLeftF(t.data(), 0, 0, 0, 1, 5); }, &draws);
    EXPECT_EQ(draws, c.draws) << c.text.size();
  }
}

}  // namespace
}  // namespace texttest
