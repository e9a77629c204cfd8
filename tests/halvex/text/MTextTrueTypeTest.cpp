// TrueType mode on DejaVu Sans: measurements against plain FreeType, the
// glyph pages a rendering makes, corrections, and fonts that fail to load.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "halvex/text/MText.h"
#include "halvex/util/MUtf8.h"
#include "tests/halvex/text/TextTestSupport.h"
#include "tests/support/TestSupport.h"

namespace texttest {
namespace {

using TrueType = TextGLTest;

// A string's expected width is the sum over its characters of the extra plus FreeType's advance,
// then one pixel for bold and one for shadow per string, not per character, and last the scale
// over the whole sum. For "bold shadow" that is eleven advances + 11 * 2 + 1 + 1, all halved.
TEST_F(TrueType, MeasuresWithFreeTypesAdvances) {
  charMapWith(U"éß€");
  MText* text = trueType();
  ASSERT_TRUE(text->hasFace());
  // Loading the face renders nothing yet; the first measurement does.
  EXPECT_TRUE(text->areGlyphsPending());
  const struct Case {
    std::u32string text;
    float extra, scale;
    bool bold, shadow;
  } cases[] = {
      {U"Hello, World", 0, 1, false, false},  {U"WAVE fill", 0, 1, false, false},
      {U"éß€ 123", 0, 1, false, false},       {U"", 0, 1, false, false},
      {U"spaced out", 1.5f, 1, false, false}, {U"twice", 0, 2, false, false},
      {U"bold", 0, 1, true, false},           {U"bold shadow", 2, 0.5f, true, true},
  };
  for (int points : {12, 20}) {
    // The first pass leaves the height alone, so that it covers the default of 12 points and the
    // rendering done on demand by the first measurement. Calling setHeightPt would render early.
    if (points != 12) text->setHeightPt(points);
    FreeTypeReference ref(points);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << points << "pt \"" << c.text.size() << " chars\"");
      text->setScale(c.scale);
      text->setEffects(c.bold, c.shadow, false);
      float expected = 0;
      for (char32_t ch : c.text) expected += c.extra + float(ref.glyph(ch).advance);
      expected += (c.bold ? 1 : 0) + (c.shadow ? 1 : 0);
      const std::vector<uint32_t> t = cells(c.text);
      EXPECT_FLOAT_EQ(text->getStringWidth(t.data(), c.extra, 1, 5), expected * c.scale);
      if (!c.text.empty()) {
        // The width of a single character takes the extra and the scale but not the bold or shadow
        // pixel, which belong to the whole string.
        EXPECT_FLOAT_EQ(text->getCharWidth(long(c.text[0]), c.extra),
                        (c.extra + float(ref.glyph(c.text[0]).advance)) * c.scale);
      }
    }
    EXPECT_FALSE(text->areGlyphsPending());
    EXPECT_EQ(text->getHeightPix(), ref.lineHeight());
    // The last case leaves a scale of 0.5 and both effects on, which would change the widths
    // compared below with bare advances.
    text->setScale(1);
    text->setEffects(false, false, false);
    // Outside the map: U+FFFD's glyph; the byte-order mark: nothing.
    const std::vector<uint32_t> outside = cells(U"Ж\uFEFF");
    EXPECT_EQ(text->getStringWidth(outside.data(), 0, 1, 5), float(ref.glyph(0xFFFD).advance));
    // UTF-8 and UTF-16 cells measure alike.
    const std::vector<uint32_t> utf16 = cells(U"é€");
    EXPECT_EQ(text->getStringWidth("\xC3\xA9\xE2\x82\xAC", 0, 1, 1),
              text->getStringWidth(utf16.data(), 0, 1, 2));
  }
}

// The stroke is set before the first measurement, so the glyphs are rendered with it. Each
// character then advances by its own advance plus the depth.
TEST_F(TrueType, StrokedGlyphsAdvanceByTheStrokeDepth) {
  charMapWith(U"");
  MText* text = trueType();
  text->setStrokeDepth(2);
  // The reference skips bitmaps embedded in the font, because a stroke is built from outlines and
  // the advances must come from the same source.
  FreeTypeReference ref(12, FT_LOAD_NO_BITMAP);
  const std::vector<uint32_t> t = cells(U"Stroke");
  float expected = 0;
  for (char32_t c : std::u32string(U"Stroke")) expected += float(ref.glyph(c).advance) + 2;
  EXPECT_EQ(text->getStringWidth(t.data(), 0, 1, 5), expected);
  // The capture starts after the first rendering, so the warning it finds can only come from the
  // second depth.
  testsupport::LogCapture log;
  text->setStrokeDepth(3);
  EXPECT_TRUE(log.contains("Warning: setting stroke after rendering"));
  // Six characters, each one pixel deeper: the new depth counts in widths at once although the
  // rendered glyphs still have the old one.
  EXPECT_EQ(text->getStringWidth(t.data(), 0, 1, 5), expected + 6) << "measured, not rendered";
}

TEST_F(TrueType, PageSideFollowsThePixelHeight) {
  charMapWith(U"");
  // DejaVu's line heights at 6, 7, 20 and 21 points: on both sides of the
  // 10/11 and 31/32 pixel steps.
  const struct {
    // A height of 0 points means that setHeightPt is not called, and the text renders at its
    // default, 19 pixels high.
    int points, height, side;
  } cases[] = {{6, 9, 256}, {7, 11, 512}, {20, 31, 512}, {21, 33, 1024}, {0, 19, 512}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    MText* text = trueType();
    if (c.points) {
      text->setHeightPt(c.points);
      EXPECT_FALSE(text->areGlyphsPending()) << "a new height renders at once";
    } else {
      EXPECT_GT(text->getStringWidth(U"x", 0, 1, 5), 0.0f);  // renders at 12 points
    }
    EXPECT_EQ(text->getHeightPix(), c.height);
    ASSERT_EQ(text->getPageCount(), 1);
    ASSERT_NE(text->getMRender(0), nullptr);
    EXPECT_EQ(text->getMRender(0)->getWidth(), float(c.side));
    EXPECT_EQ(text->getMRender(0)->getHeight(), float(c.side));
    EXPECT_EQ(text->getMRender(1), nullptr);
    EXPECT_EQ(text->getGlyphCount(), MText::g_nCharsInMap);
    // Records stand in the order of the character map, one for each character, so index i means
    // the same character in both. Glyph boxes keep two pixels clear at the page's left and top.
    for (int i = 0; i < text->getGlyphCount(); ++i) {
      const MFont& r = text->getFontTable()[i];
      EXPECT_EQ(r.code, MText::g_nCharMap[i]);
      EXPECT_EQ(r.plane, 0);
      EXPECT_GE(r.sx1, 2.0f);
      EXPECT_GE(r.sy1, 2.0f);
      EXPECT_LE(r.sx2, float(c.side));
      EXPECT_LE(r.sy2, float(c.side));
    }
    // A record with code 0 follows the last glyph and ends the table, as in hand-made bitmap
    // tables.
    EXPECT_EQ(text->getFontTable()[text->getGlyphCount()].code, 0);
  }
  // The same height again does not render again: a stroke set since then
  // shows only after the next rendering.
  MText* text = trueType();
  text->setHeightPt(7);
  auto widthOfI = [&] {
    const MFont& r = text->getFontTable()[text->getCharTableIndex('I')];
    return r.sx2 - r.sx1;
  };
  const float plain = widthOfI();
  text->setStrokeDepth(2);
  text->setHeightPt(7);
  EXPECT_EQ(widthOfI(), plain);
  // A height that differs from the current one renders again, now with the stroke of depth 2. The
  // check is a lower bound because the step from 7 to 8 points may change the letter's own width
  // too.
  text->setHeightPt(8);
  EXPECT_GE(widthOfI(), plain + 3);
}

// The overshoot is added to the line height and to every yOffset, so that the tallest glyph starts
// at 0 and not above the line. A glyph that just reaches the ascender gets yOffset 2, and U+01D5,
// two pixels higher, gets 0.
TEST_F(TrueType, RecordsCarryOffsetsAndTheOvershoot) {
  // U+01D5 rises two pixels above DejaVu's ascender at 12 points.
  charMapWith(U"\u01D5");
  MText* text = trueType();
  EXPECT_GT(text->getStringWidth(U"A", 0, 1, 5), 0.0f);
  FreeTypeReference ref(12);
  EXPECT_EQ(text->getTopOvershoot(), 2);
  EXPECT_EQ(text->getHeightPix(), ref.lineHeight() + 2);
  const MFont& a = text->getFontTable()[text->getCharTableIndex('A')];
  const FreeTypeReference::Glyph g = ref.glyph('A');
  EXPECT_EQ(a.code, 'A');
  EXPECT_EQ(a.xOffset, g.left);
  EXPECT_EQ(a.yOffset, ref.ascender() - g.top + 2);
  EXPECT_EQ(a.sx2 - a.sx1, float(g.width));
  EXPECT_EQ(a.sy2 - a.sy1, float(g.rows));
  EXPECT_EQ(a.advance, float(g.advance));
  // Characters outside the map fall back to U+FFFD's record.
  EXPECT_EQ(text->getFontTable()[text->getFallbackIndex()].code, 0xFFFD);
  EXPECT_EQ(text->getCharTableIndex(0x416), text->getFallbackIndex());
  // The byte-order mark is not treated as a missing character: it gets no record at all, not even
  // the fallback.
  EXPECT_EQ(text->getCharTableIndex(0xFEFF), -1);
}

// Entries in mGlyphList match by code and by pixel height, where -1 stands for every height, and
// all matching entries add up. mHeightTable is keyed by pixel height and applies to every
// character. They are filled in before the first measurement, since that is when the records are
// made.
TEST_F(TrueType, CompanionCorrectionsApplyByCodeAndHeight) {
  charMapWith(U"");
  FreeTypeReference ref(12);
  const int height = ref.lineHeight();
  MText* text = trueType();
  text->mGlyphList.push_back(MFont{'A', 0, 0, 0, 0, 3, -1, 0, 1, 2});
  text->mGlyphList.push_back(MFont{'A', 0, 0, 0, 0, 1, float(height), 0, 0, 0});
  text->mGlyphList.push_back(MFont{'A', 0, 0, 0, 0, 100, float(height + 1), 0, 0, 0});
  text->mHeightTable[height] = MFont{0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  text->mHeightTable[height + 5] = MFont{0, 0, 0, 0, 0, 50, 0, 0, 0, 0};
  // 'A' gains 3 from the entry for every height, 1 from the entry for this height and 1 from the
  // height table. The entries for height + 1 and height + 5 must not count. 'B' gains only the
  // height table's 1.
  EXPECT_EQ(text->getCharWidth('A', 0), float(ref.glyph('A').advance + 3 + 1 + 1));
  EXPECT_EQ(text->getCharWidth('B', 0), float(ref.glyph('B').advance + 1));
  const MFont& a = text->getFontTable()[text->getCharTableIndex('A')];
  EXPECT_EQ(a.xOffset, ref.glyph('A').left + 1);
  EXPECT_EQ(a.yOffset, ref.ascender() - ref.glyph('A').top + 2);

  // Corrections come from font files: sums past the int range saturate.
  MText* wild = trueType();
  // 'C' gets the extreme offsets three times, twice from the list and once from the height table,
  // so a plain int sum would wrap around.
  for (int k = 0; k < 2; ++k)
    wild->mGlyphList.push_back(MFont{'C', 0, 0, 0, 0, 0, -1, 0, INT_MIN, INT_MAX});
  wild->mHeightTable[height] = MFont{0, 0, 0, 0, 0, 0, 0, 0, INT_MIN, INT_MAX};
  EXPECT_GT(wild->getCharWidth('C', 0), 0.0f);
  const MFont& c = wild->getFontTable()[wild->getCharTableIndex('C')];
  EXPECT_EQ(c.xOffset, INT_MIN);
  EXPECT_EQ(c.yOffset, INT_MAX);
  const MFont& d = wild->getFontTable()[wild->getCharTableIndex('D')];
  // 'D' gets INT_MIN only once, and its positive left bearing brings the sum back into range, so
  // the exact value must survive. With a bearing of 0 this could not be told from a clamped sum,
  // and a negative one would overflow in the expectation itself.
  ASSERT_GT(ref.glyph('D').left, 0);
  EXPECT_EQ(d.xOffset, INT_MIN + ref.glyph('D').left);
  EXPECT_EQ(d.yOffset, INT_MAX);
}

TEST_F(TrueType, FontsThatFailToLoadAreRefused) {
  charMapWith(U"");
  testsupport::writeFile(dir_.file("junk.ttf"), std::string(4096, 'x'));
  testsupport::writeFile(dir_.file("empty.ttf"), "");
  for (const std::string& path :
       {dir_.file("missing.ttf"), dir_.file("junk.ttf"), dir_.file("empty.ttf")}) {
    SCOPED_TRACE(path);
    testsupport::LogCapture log;
    MText* text = trueType(path);
    EXPECT_FALSE(text->hasFace());
    EXPECT_TRUE(log.contains(path)) << "the refusal is logged";
    EXPECT_EQ(text->getStringWidth(U"abc", 0, 1, 5), 0.0f);
    EXPECT_EQ(text->getCharWidth('a', 0), 0.0f);
    // Each way of drawing must be harmless without a face: no draw call is issued and no pixel
    // changes.
    unsigned draws = 0;
    const gltest::Image img = drawInto(
        64, 32,
        [&] {
          text->drawStringFromLeft(U"abc", 2, 2, 0, 5);
          text->drawStringFromLeftF(U"abc", 2, 2, 0, 1, 5);
          text->drawMultiline(U"abc", 0, 60, 0, 0, 0, -1);
        },
        &draws);
    EXPECT_EQ(draws, 0u);
    EXPECT_TRUE(boxOf(img, drawn).empty());
    // The same text takes a good font afterwards.
    EXPECT_TRUE(text->loadFontFile(MUtf8::toWide(dejaVuSans()).c_str()));
    EXPECT_GT(text->getStringWidth(U"abc", 0, 1, 5), 0.0f);
  }
  // A font copied anywhere reads through the resource layer.
  testsupport::writeFile(dir_.file("copy.ttf"), testsupport::readFile(dejaVuSans()));
  MText* copy = trueType(dir_.file("copy.ttf"));
  EXPECT_TRUE(copy->hasFace());
  EXPECT_EQ(copy->getFontPath(), MUtf8::toWide(dir_.file("copy.ttf")));
  MText none(nullptr);
  EXPECT_FALSE(none.hasFace());
  EXPECT_EQ(none.getStringWidth(U"abc", 0, 1, 5), 0.0f);
}

// The map takes all 8000 characters, as 8097 with the base set is below its limit of 8192. What
// runs out here is the room on the pages.
TEST_F(TrueType, AtMostSixteenPagesOfGlyphs) {
  std::u32string many;
  for (char32_t c = 0x100; c < 0x100 + 8000; ++c) many.push_back(c);
  charMapWith(many);
  testsupport::LogCapture log;
  MText* text = trueType();
  text->setHeightPt(20);  // 31 pixels: 512-pixel pages
  EXPECT_TRUE(log.contains("MText: " + std::string(dejaVuSans()) +
                           ": maximum graphics per font reached, some characters will be "
                           "missing, WARNING."));
  EXPECT_EQ(text->getPageCount(), 16);
  ASSERT_NE(text->getMRender(0), nullptr);
  const float side = text->getMRender(0)->getWidth();
  EXPECT_GE(side, 512.0f);
  for (long p = 0; p < 16; ++p) {
    ASSERT_NE(text->getMRender(p), nullptr) << p;
    EXPECT_EQ(text->getMRender(p)->getWidth(), side);
  }
  const int n = text->getGlyphCount();
  // Rows that start near a page's foot may reach past its side; the pages
  // are made large enough for every glyph.
  for (int i = 0; i < n; ++i) {
    EXPECT_LE(text->getFontTable()[i].sx2, side) << i;
    EXPECT_LE(text->getFontTable()[i].sy2, side) << i;
  }
  EXPECT_GT(n, 100);
  EXPECT_LT(n, MText::g_nCharsInMap);
  // The last record lies on page 15, so rendering stopped only once the last page was in use.
  EXPECT_EQ(text->getFontTable()[n - 1].plane, 15);
  // The characters left out draw and measure as the fallback record.
  const long leftOut = MText::g_nCharMap[MText::g_nCharsInMap - 2];  // before U+FFFD
  EXPECT_EQ(text->getCharTableIndex(leftOut), text->getFallbackIndex());
  // U+FFFD comes last in the map, at a position that is n or more here. The fallback must
  // therefore be the index of an existing record, not a position in the map.
  EXPECT_LT(text->getFallbackIndex(), n);
}

// Glyphs are made from the map as it stands at the first measurement, not at construction. The 97
// are the base set: codes 32 to 127 and U+FFFD.
TEST_F(TrueType, CharactersAddedAfterConstructionGetRecords) {
  charMapWith(U"");
  MText* text = trueType();
  std::u32string more;
  for (char32_t c = 0x400; c < 0x400 + 300; ++c) more.push_back(c);
  charMapWith(more);
  EXPECT_GT(text->getStringWidth(U"\u0416", 0, 1, 5), 0.0f);
  EXPECT_EQ(text->getGlyphCount(), 97 + 300);
  EXPECT_NE(text->getCharTableIndex(0x416), text->getFallbackIndex());
}

// The text has already rendered its glyphs when cleanup shuts FreeType down. It must lose its face
// with the library and measure 0 from then on, not answer from old records.
TEST_F(TrueType, CleanupLeavesLiveTextsWithoutFaces) {
  charMapWith(U"");
  MText* text = trueType();
  EXPECT_GT(text->getStringWidth(U"abc", 0, 1, 5), 0.0f);
  MText::cleanup();
  EXPECT_EQ(MText::g_lpLibrary, nullptr);
  EXPECT_EQ(MText::mTextBatch, nullptr);
  EXPECT_FALSE(text->hasFace());
  EXPECT_EQ(text->getStringWidth(U"abc", 0, 1, 5), 0.0f);
  // A new text starts FreeType and the batch again.
  MText* again = trueType();
  EXPECT_TRUE(again->hasFace());
  EXPECT_NE(MText::mTextBatch, nullptr);
  // The older text does not regain its face when the library returns; it has to load its font
  // again.
  EXPECT_TRUE(text->loadFontFile(MUtf8::toWide(dejaVuSans()).c_str()));
  EXPECT_GT(text->getStringWidth(U"abc", 0, 1, 5), 0.0f);
}

}  // namespace
}  // namespace texttest
