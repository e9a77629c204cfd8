// Fonts: font description files (good and malformed), the bitmap font the
// content script makes, TrueType fonts with companion files chosen by
// device, copies, "!" font names, and shared fonts with their clean rules.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/text/MText.h"
#include "host/FileUtils.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::FontManager;
using Kivo::KivoColor;
using Kivo::KivoFont;
using Kivo::KivoString;
using Kivo::SharedItemRef;

// The tests that copy or render this face need it installed at exactly this path; the copy helper
// fails when it is absent.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct App : Kivo::KivoAppBase {
  explicit App(MDisplay* display) {
    mDisplay = display;
    mImageManager = new Kivo::ImageManager;
    mFontManager = new Kivo::FontManager;
  }
  // The display belongs to the fixture. This body runs before the base destructor, which therefore
  // sees no display.
  ~App() override { mDisplay = nullptr; }
};

// Text set-up shared by the GL fixture and by the child processes of the companion test, which do
// not go through FontTest::SetUp.
void initCharMap() {
  MText::initializeAsUnicode(2);
  const std::wstring none = L" ";
  const void* strings[1] = {none.c_str()};
  MText::initializeAsUnicode(1, strings, 2);
}

// Fonts on a GL surface (glyph pages are pictures) over a temporary asset
// folder holding a 16 x 16 page "fonts/page.png".
class FontTest : public imagetest::ImageTest {
 protected:
  // The base set-up comes first because the app takes display_ from it. The page is 16 x 16, hence
  // 256 pixels, all opaque white.
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_ = new App(display_);
    initCharMap();
    imagetest::writeImage(asset("fonts/page.png"), 16, 16, std::vector<uint32_t>(256, 0xFFFFFFFF));
  }
  // Reverse order of SetUp: the app and its managers go while the base fixture's display is still
  // there.
  void TearDown() override {
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  // A failed assertion here leaves just this helper, not the calling test, which then runs on with
  // the failure recorded.
  void put(const std::string& name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFile(asset(name), text));
  }
  void copyDejaVu(const std::string& name) {
    ASSERT_EQ(
        testsupport::run(std::string("cp ") + kDejaVu + " " + testsupport::shellQuote(asset(name))),
        0);
  }
  FontManager* fonts() { return app_->GetFontManager(); }

  // Messages pile up over a test, so tests clear the log before a step whose messages they check.
  testsupport::LogCapture log_;
  App* app_ = nullptr;
};

// One table drives good and malformed descriptions alike. A case gives the file text, whether
// opening succeeds, and optional checks on the resulting font, which also run for fonts that
// failed to open.
TEST_F(FontTest, DescriptionFiles) {
  struct Case {
    const char* what;
    std::string xml;  // empty: no file
    bool opens;
    // Null when the common checks in the loop below are enough.
    std::function<void(KivoFont&)> check;
  } cases[] = {
      {"metrics: height and ascent lose their quarters",
       R"(<RavezFont height="40" ascent="30" descent="3" kerning="2" size="18" style="Bold"
                     name="Test Sans" line_spacing="4"/>)",
       true,
       [](KivoFont& f) {
         // The written 40 loses 40 / 4 = 10.
         EXPECT_EQ(f.height, 30);
         // Integer division makes the last term 7, so 30 + 2 - 7 = 25. The padding checked below
         // is what remains of the height: 30 - 25 - 3 = 2.
         EXPECT_EQ(f.ascent, 25);  // 30 + 2 - 30 / 4
         EXPECT_EQ(f.GetDescent(), 3);
         EXPECT_EQ(f.GetAscentPadding(), 2);
         EXPECT_EQ(f.GetGlobalKerning(), 2);
         // There are no glyphs in this description, so the pair's kerning is just the global
         // value.
         EXPECT_EQ(f.CharWidthKern(L'a', L'b'), 2);
         EXPECT_EQ(f.GetFontSize(), 18);
         EXPECT_EQ(f.GetFontStyle(), L"Bold");
         EXPECT_EQ(f.GetFontFamilyName(), L"Test Sans");
         EXPECT_EQ(f.lineSpacingOffset, 4);
         EXPECT_EQ(f.GetAscent(), 25);
         // The scale affects the getter, not the stored field: 25 * 0.5 = 12.5, cut to 12.
         f.SetScale(0.5f);
         EXPECT_EQ(f.GetAscent(), 12);
         ASSERT_NE(f.text, nullptr);
         EXPECT_FALSE(f.text->isTrueType());
         EXPECT_EQ(f.text->getScale(), 0.5f);
       }},
      {"absent attributes keep the defaults", R"(<RavezFont name="x"/>)", true,
       [](KivoFont& f) {
         EXPECT_EQ(f.height, 0);
         EXPECT_EQ(f.ascent, 0);
         // 12 is the size a font has before a file or a name sets another.
         EXPECT_EQ(f.GetFontSize(), 12);
         EXPECT_EQ(f.GetAscentPadding(), 0);
         EXPECT_EQ(f.GetFontStyle(), L"");
       }},
      {"characters and the height table",
       R"(<RavezFont height="40" ascent="30"><FontTable>
            <Font height="30" advance="2,5" x_offset="-1,5" y_offset="3"/>
            <Char code="A" codeInt="66" graphic_id="1" sx1="3.7" sy1="10" sx2="7.2" sy2="20,1"
                  advance="99" x_offset="1" y_offset="-2,5"/>
            <Char code="C" sx1="0" sx2="5" advance="1"/>
            <Char code="D" sx1="0" sx2="5" advance="1" width="12,5"/>
          </FontTable></RavezFont>)",
       true,
       [](KivoFont& f) {
         ASSERT_EQ(f.glyphs.size(), 3u);
         const MFont& b = f.glyphs[0];
         EXPECT_EQ(b.code, 66) << "codeInt is read after code";
         EXPECT_EQ(b.plane, 1);
         // Left edges round down and right edges round up, so 3.7 to 7.2 becomes 3 to 8 and partly
         // covered pixel columns stay in the glyph.
         EXPECT_EQ(b.sx1, 3);
         EXPECT_EQ(b.sy1, 17) << "10 plus a quarter of the height 30";
         EXPECT_EQ(b.sx2, 8);
         EXPECT_EQ(b.sy2, 21);
         EXPECT_EQ(b.advance, 5) << "advance is sx2 - sx1, not its own value";
         EXPECT_EQ(b.xOffset, 1);
         // Offsets are cut toward zero, and a comma is read as the decimal point: "-2,5" gives -2,
         // not -3.
         EXPECT_EQ(b.yOffset, -2);
         EXPECT_EQ(b.height, 30);
         EXPECT_EQ(f.glyphs[1].code, int('C'));
         // No width attribute, so the advance is 5 - 0 and the written 1 is ignored, as for the
         // first glyph.
         EXPECT_EQ(f.glyphs[1].advance, 5);
         // An explicit width takes precedence over the edges, which would have given 5.
         EXPECT_EQ(f.glyphs[2].advance, 13) << "width 12,5 read as 12.5, rounded up";
         // The table is keyed by the Font element's height; its own advance of 2,5 does become 3,
         // unlike the advance written on a Char.
         ASSERT_EQ(f.heightTable.count(30), 1u);
         EXPECT_EQ(f.heightTable[30].advance, 3);
         EXPECT_EQ(f.heightTable[30].xOffset, -1);
         EXPECT_EQ(f.heightTable[30].yOffset, 3);
       }},
      {"pages 8 and above, and negative ones, are ignored",
       R"(<RavezFont><ImagePlanes>
            <Plane id="9" path="missing.png"/><Plane id="-1" path="missing.png"/>
            <Plane id="0" path="page.png"/>
          </ImagePlanes></RavezFont>)",
       true,
       [](KivoFont& f) {
         // Pages are looked up next to the description, so "page.png" means "fonts/page.png". The
         // ignored entries name files that do not exist, yet the font opens.
         ASSERT_NE(f.planes[0].Get(), nullptr);
         EXPECT_EQ(f.planes[0]->GetWidth(), 16);
         for (int p = 1; p < KivoFont::kPlanes; ++p) EXPECT_EQ(f.planes[p].Get(), nullptr);
       }},
      {"a missing page fails the font",
       R"(<RavezFont><ImagePlanes><Plane id="0" path="page.png"/>
            <Plane id="1" path="nothere.png"/></ImagePlanes></RavezFont>)",
       false,
       [this](KivoFont& f) {
         EXPECT_TRUE(
             log_.contains("Kivo::KivoFont::ParseXMLFile :XML Font Loading Error:Could not load "
                           "Glyph Page: fonts/nothere.png"));
         EXPECT_EQ(f.planes[0].Get(), nullptr) << "the pages read are let go";
       }},
      {"a page without a path fails the font",
       R"(<RavezFont><ImagePlanes><Plane id="2"/></ImagePlanes></RavezFont>)", false, nullptr},
      {"elements outside their lists are ignored",
       R"(<RavezFont><Char code="A"/><Plane id="0" path="nothere.png"/>
            <FontTable><Plane id="0" path="nothere.png"/><Char code="B"/></FontTable>
            <Char code="C"/></RavezFont>)",
       true,
       [](KivoFont& f) {
         // Just the Char directly inside the FontTable counts. The stray Plane elements name a
         // missing page, which would fail the font if they were read.
         ASSERT_EQ(f.glyphs.size(), 1u);
         EXPECT_EQ(f.glyphs[0].code, int('B'));
       }},
      {"numbers that are not numbers, or too large",
       R"(<RavezFont height="abc" ascent="99999999999" descent="-99999999999"><FontTable>
            <Char code="A" sx1="x" width="1e40"/><Char code="" codeInt="zz"/>
          </FontTable></RavezFont>)",
       true,
       [](KivoFont& f) {
         // Text that is no number reads as 0, and values out of range are clamped to the limits of
         // int, so a bad attribute does not fail the whole font.
         EXPECT_EQ(f.height, 0);
         EXPECT_EQ(f.ascent, INT_MAX);
         EXPECT_EQ(f.descent, INT_MIN);
         EXPECT_EQ(f.GetAscentPadding(), 1) << "0 - INT_MAX - INT_MIN, without overflowing";
         // Unreadable numbers do not drop a record: both characters are kept, the second with code
         // 0.
         ASSERT_EQ(f.glyphs.size(), 2u);
         EXPECT_EQ(f.glyphs[0].sx1, 0);
         EXPECT_EQ(f.glyphs[0].advance, float(INT_MAX));
         EXPECT_EQ(f.glyphs[1].code, 0);
       }},
      {"a record without a character hides none after it",
       R"(<RavezFont><FontTable><Font height="20"/>
            <Char codeInt="65" sx1="0" sx2="3" width="4"/><Char sx1="0" width="9"/>
            <Char codeInt="66" sx1="0" width="6"/>
          </FontTable></RavezFont>)",
       true,
       [](KivoFont& f) {
         // 4 for A plus 6 for B. The record between them has no code; its width of 9 must not
         // count, nor may it stop the search for B.
         EXPECT_EQ(f.StringWidth(L"AB"), 10);
         EXPECT_EQ(f.CharWidth(L'B'), 6);
         EXPECT_EQ(f.GetHeight(), 20) << "the table's height";
       }},
      {"a cut-off file", R"(<RavezFont height="40" ascent=)", false, nullptr},
      {"not XML at all", std::string("\x01\x02<<>>\xff", 7), false, nullptr},
      {"a description without elements opens with nothing in it", " ", true,
       [](KivoFont& f) {
         // The text is a single space because an empty string would mean that no file is written.
         EXPECT_TRUE(f.glyphs.empty());
         EXPECT_EQ(f.StringWidth(L"abc"), 0);
       }},
      {"no file", "", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a message from an earlier case could satisfy the check of a later one.
    log_.clear();
    const std::string name = "fonts/case.xml";
    // All cases share one file name, so the previous file has to go or the "no file" case would
    // open it.
    testsupport::run("rm -f " + testsupport::shellQuote(asset(name)));
    if (!c.xml.empty()) put(name, c.xml);
    KivoFont font;
    EXPECT_EQ(font.OpenFontFile(std::string(name)), c.opens);
    // The path is recorded even when opening fails.
    EXPECT_EQ(font.fontPath, L"fonts/case.xml");
    // Opening does not prepare the renderer; that waits for the first GetMTextFace call.
    EXPECT_FALSE(font.faceReady);
    if (!c.opens) {
      EXPECT_EQ(font.text, nullptr);
      // A font without a renderer measures -1, which keeps it apart from an opened font with no
      // matching glyphs, which measures 0.
      EXPECT_EQ(font.StringWidth(L"abc"), -1);
      EXPECT_EQ(font.CharWidth(L'a'), -1);
      EXPECT_EQ(font.GetMTextFace(), nullptr);
    }
    if (c.check) c.check(font);
  }
}

// Runs the content script and loads its output through the shared fonts, so the script and the
// description reader are checked against each other. It needs a Python with Pillow.
TEST_F(FontTest, ContentBitmapFont) {
  const std::string script = testsupport::sourceDir() + "/content/scripts/make_bitmap_font.py";
  ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::shellQuote(script) +
                             " --font " + kDejaVu + " --size 24 --name bitmap_sans_24 --out " +
                             testsupport::shellQuote(asset("fonts"))),
            0);
  // What Pillow says of the face, as the script saw it.
  const std::string metrics =
      testsupport::output(testsupport::python() +
                          " -c \"from PIL import ImageFont; f = ImageFont.truetype('" + kDejaVu +
                          "', 24); a, d = f.getmetrics(); print(a, d, round(f.getlength('W')), "
                          "sum(round(f.getlength(c)) for c in 'Kivo'))\"");
  // The expected metrics are measured at run time instead of being written down, so they follow
  // the installed face. The width of "Kivo" is a sum of rounded single characters, because the
  // bitmap font adds up whole glyph advances without pair kerning.
  int ascent = 0, descent = 0, wWidth = 0, kivoWidth = 0;
  ASSERT_EQ(std::sscanf(metrics.c_str(), "%d %d %d %d", &ascent, &descent, &wWidth, &kivoWidth), 4)
      << metrics;

  SharedItemRef<KivoFont> font = fonts()->GetSharedFont(L"fonts/bitmap_sans_24.xml", L"");
  ASSERT_NE(font.Get(), nullptr);
  KivoFont& f = *font;
  // The reader takes a quarter off the written height, so this sum comes out right only if the
  // script allows for that in its file.
  EXPECT_EQ(f.height, ascent + descent);
  EXPECT_EQ(f.GetAscent(), ascent);
  EXPECT_EQ(f.GetDescent(), descent);
  EXPECT_EQ(f.GetAscentPadding(), 0);
  EXPECT_EQ(f.GetFontFamilyName(), L"DejaVu Sans");
  EXPECT_EQ(f.GetFontSize(), 24);
  EXPECT_EQ(f.glyphs.size(), 95u);
  ASSERT_NE(f.planes[0].Get(), nullptr);
  EXPECT_EQ(f.planes[0]->GetWidth(), 256);

  // Before the renderer is prepared it knows no table.
  EXPECT_EQ(f.GetLineSpacingOffset(), 2);
  // The first call prepares the renderer and hands it the page image. It has to stay after the
  // line spacing check above, which looks at the unprepared state.
  MText* text = f.GetMTextFace();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(f.faceReady);
  EXPECT_EQ(text->getMRender(0), f.planes[0]->GetRavezImage());
  EXPECT_EQ(text->getHeightPix(), ascent + descent);
  EXPECT_EQ(f.GetHeight(), ascent + descent);
  // The sum of the height and the offset of 2 seen before.
  EXPECT_EQ(f.GetLineSpacing(), ascent + descent + 2);
  EXPECT_EQ(f.CharWidth(L'W'), wWidth);
  EXPECT_EQ(f.StringWidth(L"Kivo"), kivoWidth);
  f.SetGlobalKerning(3);
  // Global kerning is added once per character, the last one included: four characters times 3
  // makes 12 more.
  EXPECT_EQ(f.StringWidth(L"Kivo"), kivoWidth + 4 * 3);
  EXPECT_EQ(f.CharWidthKern(L'K', L'i'), 3);
  EXPECT_EQ(f.GetMTextFace(), text) << "prepared once";

  // A glyph wider than the usual page (U+2031 at 200 pixels) widens the page
  // rather than reaching past it.
  ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::shellQuote(script) +
                             " --font " + kDejaVu + " --size 200 --name wide --chars A" +
                             testsupport::shellQuote("\xE2\x80\xB1") + "B --out " +
                             testsupport::shellQuote(asset("fonts"))),
            0);
  KivoFont wide(std::string("fonts/wide.xml"));
  ASSERT_EQ(wide.glyphs.size(), 3u);
  ASSERT_NE(wide.planes[0].Get(), nullptr);
  // Index 1 is the wide character, between A and B in the order given to the script. Being wider
  // than 256 shows that the case really exceeds the usual page.
  EXPECT_GT(wide.glyphs[1].sx2 - wide.glyphs[1].sx1, 256.0f);
  for (const MFont& g : wide.glyphs) {
    SCOPED_TRACE(g.code);
    EXPECT_GE(g.sx1, 0.0f);
    EXPECT_GE(g.sy1, 0.0f);
    // Strictly less, so that a glyph's far edges stay within the widened page.
    EXPECT_LT(g.sx2, float(wide.planes[0]->GetWidth()));
    EXPECT_LT(g.sy2, float(wide.planes[0]->GetHeight()));
  }
}

// A duplicate shares the page images and carries the described data over, but gets a renderer of
// its own and starts with fresh per-use settings.
TEST_F(FontTest, CopiesOfFonts) {
  put("fonts/f.xml",
      R"(<RavezFont height="40" ascent="30" descent="2" size="20" name="N" style="S">
           <ImagePlanes><Plane id="0" path="page.png"/></ImagePlanes>
           <FontTable><Font height="20"/><Char codeInt="65" sx1="0" sx2="3" width="4"/></FontTable>
         </RavezFont>)");
  KivoFont bitmap(std::string("fonts/f.xml"));
  // These three are set away from their defaults so that the copy can show they are not carried
  // over.
  bitmap.SetScale(0.5f);
  bitmap.bold = true;
  bitmap.paramsApplied = true;
  ASSERT_NE(bitmap.planes[0].Get(), nullptr);
  // Taken as a baseline, so the checks measure the change made by the copy and not an absolute
  // count.
  const int held = bitmap.planes[0].GetSharedItem()->GetRefCount();
  {
    std::unique_ptr<KivoFont> copy(bitmap.Duplicate());
    EXPECT_EQ(copy->planes[0].Get(), bitmap.planes[0].Get());
    EXPECT_EQ(bitmap.planes[0].GetSharedItem()->GetRefCount(), held + 1);
    EXPECT_EQ(copy->glyphs.size(), 1u);
    // The reduced values are expected, 30 from 40 and 25 from 30; a copy must not lose a second
    // quarter.
    EXPECT_EQ(copy->height, 30);
    EXPECT_EQ(copy->ascent, 25);
    EXPECT_EQ(copy->GetFontSize(), 20);
    EXPECT_EQ(copy->GetFontFamilyName(), L"N");
    EXPECT_EQ(copy->fontPath, L"fonts/f.xml");
    // A copy starts opaque black, whereas the new font in ParamsNames reads white after a refused
    // name.
    EXPECT_EQ(copy->color, KivoColor(0, 0, 0, 255));
    EXPECT_FALSE(copy->bold);
    EXPECT_FALSE(copy->paramsApplied);
    EXPECT_EQ(copy->scale, 1.0f);
    ASSERT_NE(copy->text, nullptr);
    EXPECT_NE(copy->text, bitmap.text);
    // Two advances of 4, unscaled, although the original is at half scale.
    EXPECT_EQ(copy->StringWidth(L"AA"), 8);
  }
  // The copy died at the end of the block above and gave back its one reference.
  EXPECT_EQ(bitmap.planes[0].GetSharedItem()->GetRefCount(), held);

  copyDejaVu("fonts/sans.ttf");
  KivoFont trueType(std::string("fonts/sans.ttf"));
  ASSERT_TRUE(trueType.IsTrueType());
  std::unique_ptr<KivoFont> ttCopy(trueType.Duplicate());
  ASSERT_TRUE(ttCopy->IsTrueType());
  EXPECT_NE(ttCopy->text, trueType.text);
  // The separate renderer has its face loaded already, with no further open by the caller.
  EXPECT_TRUE(ttCopy->text->hasFace());

  // Duplicating a font that failed to open must work and give an equally unusable copy, still
  // measuring -1.
  KivoFont broken(std::string("fonts/none.xml"));
  std::unique_ptr<KivoFont> brokenCopy(broken.Duplicate());
  EXPECT_EQ(brokenCopy->text, nullptr);
  EXPECT_EQ(brokenCopy->StringWidth(L"A"), -1);
}

// A TrueType font takes its extra tables from the XML file of the same base name beside it, here
// "fonts/sans.xml" for "fonts/sans.ttf".
TEST_F(FontTest, TrueTypeFontsAndTheirCompanion) {
  copyDejaVu("fonts/sans.ttf");
  // On this (tablet) desktop only the table without device attributes counts.
  put("fonts/sans.xml",
      R"(<RavezFont><FontTable retina="1" iphone="1"><Char codeInt="65" width="1"/></FontTable>
           <FontTable><Font height="21" advance="2"/><Char codeInt="66" width="2"/></FontTable>
         </RavezFont>)");
  KivoFont font(std::string("fonts/sans.ttf"));
  ASSERT_TRUE(font.IsTrueType());
  EXPECT_TRUE(font.text->hasFace());
  // A, from the table with device attributes, is left out; B alone reaches the renderer.
  ASSERT_EQ(font.text->mGlyphList.size(), 1u);
  EXPECT_EQ(font.text->mGlyphList[0].code, int('B'));
  EXPECT_EQ(font.text->mHeightTable.count(21), 1u);
  // Opening again describes the font afresh: nothing is counted twice.
  EXPECT_TRUE(font.OpenFontFile(std::string("fonts/sans.ttf")));
  EXPECT_EQ(font.text->mGlyphList.size(), 1u);

  // Measuring a TrueType font needs a size; the point height sets it.
  font.SetFontPointHeight(16);
  EXPECT_EQ(font.GetFontSize(), 16);
  // Points are not pixels: at 96 dpi, 16 points are about 21 pixels, so the height must exceed the
  // number set.
  EXPECT_GT(font.GetHeight(), 16);
  // For this font the offset equals the point size, and the line spacing adds it to the renderer's
  // pixel height.
  EXPECT_EQ(font.GetLineSpacingOffset(), 16);
  EXPECT_EQ(font.GetLineSpacing(), 16 + font.text->getHeightPix()) << "the renderer's is larger";
  EXPECT_GT(font.StringWidth(L"Kivo"), 20);

  // Missing files are not reported: the font opens with an empty renderer.
  KivoFont missing(std::string("fonts/none.ttf"));
  // Unlike a missing description, a missing TrueType file still reports success, so callers have
  // to ask hasFace() to notice. Measuring then gives 0 instead of -1.
  EXPECT_TRUE(missing.OpenFontFile(std::string("fonts/none.ttf")));
  ASSERT_NE(missing.text, nullptr);
  EXPECT_FALSE(missing.text->hasFace());
  EXPECT_EQ(missing.StringWidth(L"abc"), 0);
  EXPECT_FALSE(missing.OpenKFontFile("a", "b"));

  // Without a renderer the point height changes nothing.
  KivoFont none;
  none.SetFontPointHeight(30);
  // The size stays at its default of 12, because setting the point height needs a renderer to work
  // on.
  EXPECT_EQ(none.GetFontSize(), 12);
  EXPECT_EQ(none.GetHeight(), 0);
  EXPECT_EQ(none.GetLineSpacing(), 0);
}

// The name is read by position: "!", three digits each for red, green and blue, a separator, the
// bold digit, a separator, the shadow digit, a separator and two size digits. That is 17
// characters. Separators may be anything, as "x1y1z07" shows; flags count as set only when 1; text
// after the size is ignored; colour parts are not limited to 255.
TEST(FontNames, ParamsNames) {
  testsupport::LogCapture log;
  FontManager manager;
  struct Case {
    const char* name;
    bool accepted;
    KivoColor color;
    bool bold, shadow;
    int size;
  } cases[] = {
      {"!255000000_1_0_24", true, {255, 0, 0, 255}, true, false, 24},
      {"!000128255_0_1_12", true, {0, 128, 255, 255}, false, true, 12},
      {"!010020030x1y1z07", true, {10, 20, 30, 255}, true, true, 7},
      {"!255000000_2_0_24", true, {255, 0, 0, 255}, false, false, 24},
      {"!999000000_1_0_99", true, {999, 0, 0, 255}, true, false, 99},
      {"!255000000_1_0_24 and the rest", true, {255, 0, 0, 255}, true, false, 24},
      {"!255000000_1_0_2", false, KivoColor::White, false, false, 12},
      {"!", false, KivoColor::White, false, false, 12},
      {"", false, KivoColor::White, false, false, 12},
      {"!25500000a_1_0_24", false, KivoColor::White, false, false, 12},
      {"!255000000_1_0_2x", false, KivoColor::White, false, false, 12},
      {"!255000000_-_0_24", false, KivoColor::White, false, false, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // A new font for each name, so the refused ones show the untouched defaults: white, no styles,
    // size 12.
    KivoFont font;
    EXPECT_EQ(manager.GetParams(&font, Kivo::StringToKivoString(c.name)), c.accepted);
    EXPECT_EQ(font.color, c.color);
    EXPECT_EQ(font.bold, c.bold);
    EXPECT_EQ(font.shadow, c.shadow);
    EXPECT_FALSE(font.outline);
    EXPECT_EQ(font.GetFontSize(), c.size);
    EXPECT_EQ(font.paramsApplied, c.accepted);
    // The message appears exactly when the name is refused.
    EXPECT_EQ(log.contains("not a font parameter name"), !c.accepted);
  }
  // A null font is refused even with a well-formed name.
  EXPECT_FALSE(manager.GetParams(nullptr, L"!255000000_1_0_24"));
}

// Follows one font manager from first requests through a normal clean to a forced one. Later
// counts depend on which handles earlier steps still hold, so adding or releasing a handle midway
// changes the expected numbers.
TEST_F(FontTest, SharedFontsByNameAndVariant) {
  // "!" names use a fixed font path, "comic.ttf"; DejaVu is copied there so that a face can be
  // loaded.
  copyDejaVu("comic.ttf");
  put("fonts/f.xml",
      R"(<RavezFont height="20"><FontTable><Char codeInt="65" width="4"/></FontTable></RavezFont>)");
  log_.clear();

  bool isNew = false;
  SharedItemRef<KivoFont> red = fonts()->GetSharedFont(L"!255000000_1_0_24", L"", &isNew);
  EXPECT_TRUE(isNew);
  ASSERT_NE(red.Get(), nullptr);
  EXPECT_EQ(red->color, KivoColor(255, 0, 0, 255));
  EXPECT_TRUE(red->bold);
  EXPECT_FALSE(red->shadow);
  EXPECT_TRUE(red->paramsApplied);
  EXPECT_EQ(red->GetFontSize(), 24);
  ASSERT_TRUE(red->IsTrueType());
  EXPECT_TRUE(red->text->hasFace());
  EXPECT_EQ(red->fontPath, FontManager::GetParamsFontPath());
  EXPECT_EQ(red->fontPath, L"comic.ttf");
  // 24 * 96 / 72 is 32 pixels, before the face's own line metrics.
  EXPECT_GT(red->text->getHeightPix(), 24) << "24 points at 96 dpi";
  EXPECT_GT(red->text->getGlyphCount(), 90) << "rendered at the size";

  // Asks for a stroke of 3, but name and variant already exist, so the argument has no effect on
  // the shared font.
  SharedItemRef<KivoFont> again = fonts()->GetSharedFont(L"!255000000_1_0_24", L"", &isNew, 3);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(again.Get(), red.Get());
  EXPECT_EQ(red->text->getStrokeDepth(), 0) << "an existing entry is returned as it is";
  // Two handles, two references: the manager's own entry is not counted, which is how a clean can
  // tell unused fonts apart.
  EXPECT_EQ(red.GetSharedItem()->GetRefCount(), 2);

  // Names and variants are compared in capitals. A bitmap font takes its
  // stroke without a warning: it renders no glyphs.
  log_.clear();
  SharedItemRef<KivoFont> menu =
      fonts()->GetSharedFont(L"fonts/f.xml", L"menu", &isNew, 1, KivoColor(1, 2, 3, 4));
  EXPECT_TRUE(isNew);
  EXPECT_FALSE(log_.contains("setting stroke after rendering"));
  EXPECT_EQ(menu->text->getStrokeDepth(), 1);
  SharedItemRef<KivoFont> menu2 = fonts()->GetSharedFont(L"FONTS/F.XML", L"Menu", &isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(menu.Get(), menu2.Get());
  // Same file, different variant: a separate font, so the stroke set for "menu" does not reach it.
  SharedItemRef<KivoFont> other = fonts()->GetSharedFont(L"fonts/f.xml", L"title", &isNew);
  EXPECT_TRUE(isNew);
  EXPECT_NE(other.Get(), menu.Get());
  ASSERT_NE(menu.Get(), nullptr);
  EXPECT_FALSE(menu->IsTrueType());
  EXPECT_EQ(menu->StringWidth(L"AA"), 2 * (4 + 1)) << "the stroke depth counts";

  // A "!" font with a stroke gets it before its glyphs are rendered.
  log_.clear();
  // The order matters because the stroke is part of the rendered glyphs; the missing warning
  // further down shows that it was set first.
  SharedItemRef<KivoFont> stroked =
      fonts()->GetSharedFont(L"!000000255_0_0_16", L"", &isNew, 2, KivoColor(1, 2, 3, 4));
  ASSERT_TRUE(stroked->IsTrueType());
  EXPECT_EQ(stroked->strokeDepth, 2);
  EXPECT_EQ(stroked->text->getStrokeDepth(), 2);
  // The colour comes back as a pointer to four components, copied into a vector to be compared at
  // once.
  EXPECT_EQ(std::vector<int>(stroked->text->getStrokeColor(), stroked->text->getStrokeColor() + 4),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(log_.contains("setting stroke after rendering"));

  // A refused "!" name still gives the built-in font, unconfigured.
  SharedItemRef<KivoFont> bad = fonts()->GetSharedFont(L"!12", L"", &isNew);
  ASSERT_NE(bad.Get(), nullptr);
  EXPECT_FALSE(bad->paramsApplied);
  EXPECT_EQ(bad->fontPath, L"comic.ttf");
  EXPECT_TRUE(log_.contains("not a font parameter name: !12"));

  // A clean frees what no handle holds and keeps the rest.
  EXPECT_EQ(fonts()->GetSharedFontCount(), 5u);
  // A plain pointer, holding no reference, to check later that the clean kept the same object.
  KivoFont* redFont = red.Get();
  // Red keeps its entry through the remaining handle, while "title" and the refused name lose
  // their last one: 5 - 2 = 3.
  again.Release();
  other.Release();
  bad.Release();
  fonts()->CleanSharedFonts(false);
  EXPECT_EQ(fonts()->GetSharedFontCount(), 3u);
  EXPECT_EQ(red.Get(), redFont);
  EXPECT_EQ(red->GetFontSize(), 24);
  // Starts as true, so the false checked next must have been written by the call.
  bool made = true;
  SharedItemRef<KivoFont> redAgain = fonts()->GetSharedFont(L"!255000000_1_0_24", L"", &made);
  EXPECT_FALSE(made) << "still shared";
  SharedItemRef<KivoFont> otherAgain = fonts()->GetSharedFont(L"fonts/f.xml", L"TITLE", &made);
  EXPECT_TRUE(made) << "made again after the clean";

  // A forced clean frees everything; handles still out then give null.
  fonts()->CleanSharedFonts(true);
  // Nothing is left although several handles are still held; a forced clean disregards reference
  // counts.
  EXPECT_EQ(fonts()->GetSharedFontCount(), 0u);
  EXPECT_EQ(red.Get(), nullptr);
  EXPECT_EQ(menu.Get(), nullptr);
  // Releasing a handle after its font was freed has to work as well, as the handles going out of
  // scope do the same.
  red.Release();
  menu.Release();
}

// Device facts come through the Java bridge and are kept for the life of
// the process: each device gets a child process with the bridge's activity.
class CompanionTableTest : public ::testing::Test {
 protected:
  // Builds only a font folder, without a GL surface. Each of the four tables holds a different
  // character, so the code found names the table chosen. The last one asks for a phone that is not
  // retina, which matches none of the devices tested.
  void SetUp() override {
    ASSERT_EQ(testsupport::run(std::string("mkdir -p ") +
                               testsupport::shellQuote(dir_.file("fonts")) + " && cp " + kDejaVu +
                               " " + testsupport::shellQuote(dir_.file("fonts/sans.ttf"))),
              0);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("fonts/sans.xml"),
                                       R"(<RavezFont>
             <FontTable retina="1" iphone="1"><Font height="20" advance="1"/>
               <Char codeInt="65" width="1"/></FontTable>
             <FontTable><Font height="21" advance="2"/><Char codeInt="66" width="2"/></FontTable>
             <FontTable retina="1"><Font height="22" advance="3"/>
               <Char codeInt="67" width="3"/></FontTable>
             <FontTable iphone="1" retina="0"><Char codeInt="68" width="4"/></FontTable>
           </RavezFont>)"));
  }
  testsupport::TempDir dir_;
};

// The device facts set through the bridge decide which table of the companion file is used, and
// exactly one fits each device.
TEST_F(CompanionTableTest, TablesAreChosenByDevice) {
  struct Device {
    const char* what;
    bool phone, fireTV;
    // The character and the height that the one matching table holds.
    int code, height;
  } devices[] = {
      {"a phone: retina and phone", true, false, 'A', 20},
      {"a tablet: neither", false, false, 'B', 21},
      {"a FireTV: retina, not a phone", false, true, 'C', 22},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.what);
    // A child for each device, since the facts read first would otherwise stick for the following
    // ones.
    testsupport::inChild([&] {
      host::FileUtils::getInstance()->setAssetRoot(dir_.path() + "/");
      TESTJVM_REQUIRE();
      ASSERT_TRUE(testactivity::install());
      testactivity::setStaticBool("phone", d.phone);
      testactivity::setStaticBool("fireTV", d.fireTV);
      // This fixture has no set-up for text, so the child does it before making a font.
      initCharMap();
      KivoFont font(std::string("fonts/sans.ttf"));
      ASSERT_TRUE(font.IsTrueType());
      // The choice is made while reading: the other tables leave nothing in the font itself, nor
      // in the renderer checked next.
      ASSERT_EQ(font.glyphs.size(), 1u);
      EXPECT_EQ(font.glyphs[0].code, d.code);
      ASSERT_EQ(font.text->mGlyphList.size(), 1u);
      EXPECT_EQ(font.text->mGlyphList[0].code, d.code);
      // The glyph takes its height from the Font element of its own table.
      EXPECT_EQ(font.text->mGlyphList[0].height, float(d.height));
      ASSERT_EQ(font.text->mHeightTable.size(), 1u);
      EXPECT_EQ(font.text->mHeightTable.count(d.height), 1u);

      // Read as a plain description, every table counts.
      KivoFont plain;
      EXPECT_TRUE(plain.ParseXMLFile(L"fonts/sans.xml", false));
      // One character from each of the four tables, whatever their device attributes say.
      EXPECT_EQ(plain.glyphs.size(), 4u);
    });
  }
}

}  // namespace
