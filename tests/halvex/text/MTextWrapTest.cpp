// Word wrap: where drawMultiString breaks lines, where it puts them, and the
// heights it measures, on a bitmap font whose Latin glyphs advance 10 pixels
// and East Asian ones 20.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "halvex/text/MText.h"
#include "tests/halvex/text/TextTestSupport.h"

namespace texttest {
namespace {

// Every East Asian character used in the tests below has to be listed here. One left out would be
// measured as '?', 10 pixels wide instead of 20, and would shift the breaks.
const char32_t kWide[] = U"日本語の文章です。次、そして一";

class WordWrap : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTextState();
    MText::initializeAsUnicode(5);
    for (int c = 32; c < 127; ++c) table_.push_back(MFont{c, 0, 0, 7, 9, 10, 16, 0, 0, 0});
    for (const char32_t* p = kWide; *p; ++p)
      table_.push_back(MFont{int(*p), 0, 0, 15, 9, 20, 16, 0, 0, 0});
    // The record with code 0 ends the table, so it has to be in place before the table is handed
    // to the text.
    table_.push_back(MFont{});
    text_.setFontTable(table_.data());
  }
  void TearDown() override { resetTextState(); }

  // Returns the lines that drawMultiString reports in its layout records. The box starts at x = 0,
  // so its right edge equals its width.
  std::vector<std::u32string> wrap(const std::u32string& s, float width, float* end = nullptr) {
    std::vector<uint32_t> t = cells(s);
    std::vector<MTextLayoutLine> lines;
    const float y =
        text_.drawMultiString(t.data(), 5, 0, 0, width, 0, 0, 0, 0, 0, 20, 0, false, &lines);
    if (end) *end = y;
    std::vector<std::u32string> out;
    for (const MTextLayoutLine& l : lines) out.push_back(toU32(l.text));
    return out;
  }

  // Declared before text_ and so destroyed after it: the text does not outlive its table.
  std::vector<MFont> table_;
  MText text_;
};

// A line may fill the box exactly: "aa bb" is 5 * 10 = 50 wide and stays whole in a box of 50. At
// 70, three East Asian glyphs fit (60) and a fourth does not (80). In the long case 次の文 would fit
// too, but then 、 would open the next line, so the break moves back to before 文.
TEST_F(WordWrap, BreaksLikeTheTableSays) {
  const struct Case {
    const char* what;
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
  } cases[] = {
      {"line feeds end paragraphs", U"one two\n\nthree", 1000, {U"one two", U"", U"three"}},
      {"a trailing line feed opens an empty paragraph", U"ab\n", 1000, {U"ab", U""}},
      {"the empty text takes a line", U"", 100, {U""}},
      {"breaks at the last space that fits", U"aa bb cc dd", 50, {U"aa bb", U"cc dd"}},
      {"spaces around a break leave both lines", U"ab  cd", 30, {U"ab", U"cd"}},
      {"tabs, other controls and the mark vanish", U"a\tb\r c\uFEFFd", 1000, {U"ab cd"}},
      {"an overlong word takes the rest of its paragraph",
       U"xx abcdefghijkl yy zz\nnext",
       50,
       {U"xx", U"abcdefghijkl yy zz", U"next"}},
      // Between any two East Asian characters, but never before 。 or 、.
      {"East Asian text",
       U"日本語の文章です。次の文、そして",
       70,
       {U"日本語", U"の文章", U"です。", U"次の", U"文、そ", U"して"}},
      {"never before 一 either", U"日本語一", 70, {U"日本", U"語一"}},
      // The only opportunity at the line's own start: no progress, so the
      // rest of the paragraph is one line.
      {"a line that cannot break at all",
       U"日本語日。。。。。。",
       70,
       {U"日本語", U"日。。。。。。"}},
      {"a glyph wider than the box", U"日本語", 15, {U"日本語"}},
      {"a box of no width", U"ab cd", 0, {U"ab cd"}},
      {"a box of negative width", U"ab cd\nef", -40, {U"ab cd", U"ef"}},
      {"the whole text fits as one line", U"ab cd", 50, {U"ab cd"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.what;
}

// The box is wide enough that only the limit can shorten the line. The 906 characters beyond it
// are dropped and do not run on into another line; the next paragraph starts after the line feed
// as usual.
TEST_F(WordWrap, KeepsTheFirst4094CharactersOfAParagraph) {
  std::u32string longText(5000, U'a');
  const std::vector<std::u32string> lines = wrap(longText + U"\nb", 1e9f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::u32string(4094, U'a'));
  EXPECT_EQ(lines[1], U"b");
}

// The box runs from x = 10 to the right edge 55, so it is 45 wide and "abc d" (50) breaks before
// "d". Lines are 20 + 4 = 24 apart. An alignment of -1 places lines as 0 does.
TEST_F(WordWrap, PlacesLinesByAlignmentAndSpacing) {
  std::vector<uint32_t> t = cells(U"ab\nabc d");
  const struct {
    long align;
    std::vector<float> xs;
  } cases[] = {
      {0, {10, 10}},
      {1, {23, 18}},  // ceil(10 + (45 - 20) / 2), ceil(10 + (45 - 30) / 2)
      {2, {55 - 20, 55 - 30}},
      {-1, {10, 10}},
  };
  for (const auto& c : cases) {
    std::vector<MTextLayoutLine> lines;
    const float end =
        text_.drawMultiString(t.data(), 5, 10, 5, 55, 0, c.align, 0, 0, 0, 20, 4, false, &lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].x, c.xs[0]) << c.align;
    EXPECT_EQ(lines[1].x, c.xs[1]) << c.align;
    EXPECT_EQ(lines[1].width, 30.0f);
    EXPECT_EQ(lines[0].y, 5.0f);
    EXPECT_EQ(lines[1].y, 29.0f);
    EXPECT_EQ(lines[2].y, 53.0f);
    EXPECT_EQ(toU32(lines[2].text), U"d");
    // The spacing after the last line is not counted: 53 + 20 = 73.
    EXPECT_EQ(end, 5 + 3 * 24 - 4.0f);
  }
}

TEST_F(WordWrap, MeasuresHeights) {
  std::vector<uint32_t> t = cells(U"aa\nbb\ncc");
  MText::g_nMTextEncoding = 5;
  // getMultilineHeight uses the spacing set here, while drawMultiString takes its own as an
  // argument.
  text_.setYSpacing(4);
  EXPECT_EQ(text_.getMultilineHeight(t.data(), 0, 100, 7, 0, 0, 20), 3 * 24 - 4);
  // A negative line height measures with the table's height...
  EXPECT_EQ(text_.getMultilineHeight(t.data(), 0, 100, 7, 0, 0, -1), 3 * 20 - 4);
  // ... while bitmap drawing takes it as it is: lines (spacing - 1) apart.
  std::vector<MTextLayoutLine> lines;
  text_.drawMultiString(t.data(), 5, 0, 0, 100, 0, 0, 0, 0, 0, -1, 4, false, &lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].y, 3.0f);
  EXPECT_EQ(lines[2].y, 6.0f);

  // The scale applies to line height, spacing and widths alike.
  text_.setScale(2);
  EXPECT_EQ(text_.getMultilineHeight(t.data(), 0, 100, 7, 0, 0, 20), 3 * 48 - 8);
  // At scale 2 "aa bb" measures 100 and "aa" 40. The box is not scaled, so 60 holds only one word;
  // at scale 1 the whole text takes 50 and fits.
  EXPECT_EQ(wrap(U"aa bb", 60), (std::vector<std::u32string>{U"aa", U"bb"}));
  text_.setScale(1);
  EXPECT_EQ(wrap(U"aa bb", 60), (std::vector<std::u32string>{U"aa bb"}));

  MText none;
  EXPECT_EQ(none.getMultilineHeight(t.data(), 0, 100, 0, 0, 0, 20), 0) << "no table";
}

}  // namespace
}  // namespace texttest
