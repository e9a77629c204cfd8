// The character map, bitmap glyph tables and their lookup, and the
// measurements of bitmap mode (no GL needed: nothing is drawn).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "halvex/render/MBatch.h"
#include "halvex/text/MText.h"
#include "tests/halvex/text/TextTestSupport.h"
#include "tests/support/TestSupport.h"

namespace texttest {
namespace {

MFont glyph(int code, int plane = 0, float advance = 10, int xOffset = 0, int yOffset = 0,
            float height = 0) {
  return MFont{code, 0, 0, 7, 9, advance, height, plane, xOffset, yOffset};
}

class CharMap : public ::testing::Test {
 protected:
  void SetUp() override { resetTextState(); }
  void TearDown() override { resetTextState(); }
  std::vector<int> map() const {
    return std::vector<int>(MText::g_nCharMap, MText::g_nCharMap + MText::g_nCharsInMap);
  }
};

TEST_F(CharMap, HoldsTheBaseSetAndNewCharactersSorted) {
  // UTF-8: repeats, controls, the byte-order mark and U+FFFD add nothing.
  const std::string text = "h\xC3\xA9llo \xC3\xA9\t\xEF\xBB\xBF\xEF\xBF\xBD\xE4\xB8\x80";
  const void* strings[] = {text.c_str(), nullptr};
  EXPECT_TRUE(MText::initializeAsUnicode(2, strings, 1));
  EXPECT_EQ(MText::g_nMTextEncoding, 1);
  std::vector<int> expected;
  for (int c = 32; c < 128; ++c) expected.push_back(c);
  expected.push_back(0xE9);
  expected.push_back(0x4E00);
  expected.push_back(0xFFFD);
  EXPECT_EQ(map(), expected);
  // Pages of 2048 codes: 0, 9 (U+4E00) and 31 (U+FFFD).
  EXPECT_EQ(MText::g_nMaxCharPages, 3);
}

TEST_F(CharMap, StopsAtTheLimitAndReportsEveryRefusedCharacter) {
  testsupport::LogCapture log;
  std::u32string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 9000; ++c) many.push_back(c);
  std::vector<uint32_t> text = cells(many);
  const void* strings[] = {text.data()};
  EXPECT_FALSE(MText::initializeAsUnicode(1, strings, 5));
  EXPECT_EQ(MText::g_nCharsInMap, MText::kMaxChars);
  // The first 8095 new characters are kept beside the 97 of the base set.
  const std::vector<int> m = map();
  EXPECT_EQ(m[95], 127);
  EXPECT_EQ(m[96], 0x4E00);
  EXPECT_EQ(m[8190], 0x4E00 + 8094);
  EXPECT_EQ(m[8191], 0xFFFD);
  int limitLines = 0;
  for (const std::string& line : log.lines())
    if (line.find("==================== Limit of chars ============== >>> MText_MAXCHARS "
                  "==================") != std::string::npos)
      ++limitLines;
  EXPECT_EQ(limitLines, 9000 - 8095);
}

TEST_F(CharMap, DefaultEncodingAndExtendedData) {
  EXPECT_EQ(MText::g_nMTextEncoding, 5);
  EXPECT_FALSE(MText::g_bExtendedCharData);
  MText::initializeAsUnicode(2);
  EXPECT_EQ(MText::g_nMTextEncoding, 2);
  EXPECT_TRUE(MText::g_bExtendedCharData);
}

TEST(PageSide, FollowsThePixelHeight) {
  const struct {
    int height, side;
  } cases[] = {{0, 256}, {10, 256}, {11, 512}, {16, 512}, {31, 512}, {32, 1024}, {200, 1024}};
  for (const auto& c : cases) EXPECT_EQ(MText::pageSideForHeight(c.height), c.side) << c.height;
}

class BitmapTable : public CharMap {
 protected:
  void SetUp() override {
    CharMap::SetUp();
    MText::initializeAsUnicode(5);  // planes and offsets count
  }
};

TEST_F(BitmapTable, LookupFallsBackToTheFirstQuestionMark) {
  MFont table[] = {glyph('A'),       glyph('B', 1), glyph('?'),        glyph('A', 2),
                   glyph(0x4E00, 3), glyph('?', 4), glyph(0x1F600),    glyph(0x10FFFF),
                   glyph(0x110000),  glyph(-7),     glyph(0x7FFFFFFF), glyph(0)};
  MText text;
  EXPECT_EQ(text.getCharTableIndex('A'), -1) << "no table yet";
  text.setFontTable(table);
  const struct {
    long code;
    int index;
  } cases[] = {
      {'A', 0},  // the first of two records wins
      {'B', 1},
      {0x4E00, 4},
      {0x1F600, 6},
      {0x10FFFF, 7},
      {'Z', 2},
      {-5, 2},       // missing: the first '?'
      {0xFEFF, -1},  // the mark has no glyph
      // Records for codes that are no characters are never found.
      {0x110000, 2},
      {-7, 2},
      {0x7FFFFFFF, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(text.getCharTableIndex(c.code), c.index) << c.code;
  EXPECT_EQ(text.getFallbackIndex(), 2);

  // Without a '?' the first record stands in; a fallback left from the
  // longer table would point past this one.
  MFont small[] = {glyph('x'), glyph('y'), glyph(0)};
  text.setFontTable(small);
  EXPECT_EQ(text.getCharTableIndex('Q'), 0);
  EXPECT_EQ(text.getCharTableIndex('y'), 1);

  text.setFontTable(nullptr);
  EXPECT_EQ(text.getCharTableIndex('x'), -1);
  EXPECT_EQ(text.getStringWidth(U"xy", 0), 0.0f);
}

TEST_F(BitmapTable, WidthsCountAdvanceKerningOffsetsAndStroke) {
  MFont table[] = {glyph('a', 0, 10, 0, 0, 18.7f), glyph('b', 1, 12, 3), glyph('c', 20, 7),
                   glyph('?', 0, 4), glyph(0)};
  MText text;
  text.setFontTable(table);
  EXPECT_EQ(text.getHeightPix(), 18);
  text.setGlobalKerning(1, 2);
  text.setGlobalKerning(16, 100);  // no such page
  text.setGlobalKerning(-1, 100);
  EXPECT_EQ(text.getGlobalKerning(1), 2.0f);

  const std::vector<uint32_t> ab = cells(U"ab"), ba = cells(U"ba"), z = cells(U"z\uFEFF");
  // b: its offset counts except as the first character; page 1 kerning.
  EXPECT_EQ(text.getStringWidth(ab.data(), 0), 10 + 3 + 12 + 2);
  EXPECT_EQ(text.getStringWidth(ba.data(), 0), 12 + 2 + 10);
  EXPECT_EQ(text.getStringWidth(ab.data(), 1.5f), 10 + 3 + 12 + 2 + 3.0f);
  EXPECT_EQ(text.getStringWidth(z.data(), 0), 4.0f) << "missing: '?'; the mark: nothing";
  EXPECT_EQ(text.getCharWidth('b', 1), 1 + 12 + 2 + 3.0f);
  EXPECT_EQ(text.getCharWidth(0, 1), 0.0f);
  EXPECT_EQ(text.getCharWidth(0xFEFF, 1), 0.0f);
  EXPECT_EQ(text.getCharXOffset('b'), 3.0f);
  // A plane outside 0-15 has no page and no kerning.
  EXPECT_EQ(text.getCharWidth('c', 0), 7.0f);

  // UTF-8 and UTF-16 texts measure the same.
  EXPECT_EQ(text.getStringWidth("ab", 0, 1, 1), 27.0f);
  const unsigned char le16[] = {'a', 0, 'b', 0, 0, 0};
  EXPECT_EQ(text.getStringWidth(le16, 0, 1, 3), 27.0f);

  // A sequence cut by the terminator ends the text there; exact-size heap
  // buffers let the sanitizer see any read past it.
  for (const std::string& bytes :
       {std::string("a\xE4", 3), std::string("a\xF0\x9F", 4), std::string("a\xC3", 3)}) {
    std::unique_ptr<char[]> heap(new char[bytes.size()]);
    std::memcpy(heap.get(), bytes.data(), bytes.size());
    EXPECT_EQ(text.getStringWidth(heap.get(), 0, 1, 1), 10.0f);
    std::vector<MTextLayoutLine> lines;
    text.drawMultiString(heap.get(), 1, 0, 0, 100, 0, 0, 0, 0, 0, 10, 0, false, &lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, std::vector<long>{'a'});
  }

  text.setStrokeDepth(2);
  text.setScale(2);
  EXPECT_EQ(text.getStringWidth(ab.data(), 0), (10 + 2 + 3 + 12 + 2 + 2) * 2.0f);
  EXPECT_EQ(text.getStringWidth(ab.data(), 0, 7.0f), (10 + 2 + 3 + 12 + 2 + 2) * 2.0f)
      << "the scale argument is not used";

  // Without extended data every glyph is on page 0 with no offsets.
  MText::g_bExtendedCharData = false;
  text.setStrokeDepth(0);
  text.setScale(1);
  text.setGlobalKerning(0, 1);
  EXPECT_EQ(text.getStringWidth(ab.data(), 0), 11 + 13.0f);
  EXPECT_EQ(text.getCharWidth('b', 0), 13.0f);
  EXPECT_EQ(text.getCharXOffset('b'), 0.0f);
}

TEST_F(BitmapTable, SettersKeepTheirRanges) {
  MText text;
  EXPECT_EQ(text.getHeightPix(), 1) << "no table";
  testsupport::LogCapture log;
  text.setStrokeDepth(2);
  text.setStrokeColor(300, -5, 20, 255);
  EXPECT_FALSE(log.contains("setting stroke")) << "a bitmap text renders nothing";
  EXPECT_EQ(text.getStrokeDepth(), 2);
  EXPECT_EQ(std::vector<int>(text.getStrokeColor(), text.getStrokeColor() + 4),
            (std::vector<int>{255, 0, 20, 255}));
  MRender picture;
  text.setBlitColor(1, 0.5f, 0, 1);
  text.setMRender(&picture, 16);
  text.setMRender(&picture, -1);
  for (long p = 0; p < 16; ++p) EXPECT_EQ(text.getMRender(p), nullptr);
  // A page takes the text's colour and alpha mode.
  text.setAlphaMode(2);
  text.setMRender(&picture, 3);
  EXPECT_EQ(text.getMRender(3), &picture);
  EXPECT_EQ(picture.getBlitColor()[1], 127.5f);
  EXPECT_EQ(picture.getBlendSource(), unsigned(GL_ONE));
  text.setBlitColor(0, 0, 1, 1);
  EXPECT_EQ(picture.getBlitColor()[2], 255.0f);
  text.setMRender(nullptr, 3);
  EXPECT_NE(MText::mTextBatch, nullptr) << "a page makes the shared batch";
  EXPECT_EQ(MText::mTextBatch->getCapacity(), 200 * 6);
}

}  // namespace
}  // namespace texttest
