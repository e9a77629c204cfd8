// The window builder on the real stage's GL surface: custom window
// descriptions from the app-data "offers/" folder, our own pictures, common
// textures, texts and a bitmap font made by the content script, and the
// cached window picture read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/builder/WindowBuilder.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/EconomyWindowTest.h"
#include "tests/support/TestSupport.h"

namespace {

// Only the call order matters: which ids the buttons reported.
struct Presses : Kivo::ButtonListener {
  // Ids are appended, not overwritten, so comparing the whole vector also catches a press that is
  // reported twice.
  void ButtonPress(int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

// Each test writes its description under dir_ and then lets a fresh builder read it. The pictures
// made here all differ in size or colour, so a test can tell from a texture's width or a pixel
// which file was really used.
class WindowBuilderTest : public economytest::EconomyWindowTest {
 protected:
  void SetUp() override {
    economytest::EconomyWindowTest::SetUp();
    picture("images/offers/plate", 60, 40, 0xFF00FF00u);
    picture("images/offers/badge", 20, 10, 0xFFFF0000u);
    picture("art/side", 6, 8, 0xFF0000FFu);
    picture("art/bottom", 8, 5, 0xFF202020u);
    picture("art/buy", 40, 20, 0xFFFFFF00u);
    // This ties the common ids to the pictures above: window.border_2 is the side edge,
    // window.border_1 the bottom edge, and btn.buy the 40 by 20 button. It has to be on disk
    // before LoadCommon runs, or the ids would lead nowhere.
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root><group name="common">
      <res name="window.border_2" image="art/side"/><res name="window.border_1" image="art/bottom"/>
      <res name="btn.buy" image="art/buy"/></group></root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    texts(R"(<String id="OFFER_TITLE">Best deal</String>)");
    // One call makes both folders: offers/ for the descriptions that offer() writes, and images/
    // for the downloaded picture below.
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("appdata/offers/images")));
    // The 256 colour values are 16 times 16 pixels. No other picture here is 16 wide, so a width
    // of 16 in a test means this file was found.
    imagetest::writeImage(dir_.file("appdata/offers/images/pic7.png"), 16, 16,
                          std::vector<uint32_t>(256, 0xFF8000FFu));
  }
  // A failed ASSERT leaves only this helper. The calling test is marked as failed but still runs
  // on.
  void offer(const std::string& name, const std::string& xml) {
    ASSERT_TRUE(testsupport::writeFile(dir_.file("appdata/offers/" + name + ".xml"), xml));
  }
  // The leftmost column with bright ink, -1 for none.
  static int InkLeft(const gltest::Image& img) {
    // The outer loop goes over columns, so the first hit is the leftmost one whatever its row. Red
    // up to 128 does not count, which keeps faint letter edges out of the result.
    for (int x = 0; x < img.width; ++x)
      for (int y = 0; y < img.height; ++y)
        if (img.at(x, y).r > 128) return x;
    return -1;
  }
};

// The description mixes entries that must count with entries that must not. The 480 block comes
// first and is still passed over, and the second 960 block is not merged into the first, so
// exactly one block is used.
TEST_F(WindowBuilderTest, AWindowIsBuiltFromTheFirstResolutionThatMatchesTheDevice) {
  offer("spring", R"(<window>
  <textures>
    <texture name="plate" type="standard" file="images/offers/plate"/>
    <texture name="buy" type="resource" res_name="btn.buy"/>
    <texture name="pic" type="download" id="pic7"/>
    <texture name="live" type="render"/>
    <texture name="odd" type="other" file="images/offers/badge"/>
    <note name="skipped" type="standard" file="images/offers/badge"/>
  </textures>
  <resolution type="480"><image name="wrong" texture="plate"/></resolution>
  <resolution type="960">
    <image name="back" texture="plate"><drawspec x="100" y="50" cx="30" cy="20" layer="-2"/></image>
    <image name="photo" texture="pic"><drawspec m00="2" m01="0.5" m10="-0.5" m11="3" alpha="0.25" tr="10" tg="20" tb="30"/></image>
    <image name="tinted" texture="live"><drawspec tr="10" tg="20"/></image>
    <image name="nothing" texture="odd"/>
    <blob name="ignored"/>
    <button name="buy" texture="buy" x="200" y="100"><center hor="center" ver="bot"/></button>
    <button name="close" texture="buy" x="5" y="6" rpe="1"/>
    <custom type="timer" x="10" y="20"/>
    <custom type="timer" y="25" font="small"/>
    <custom x="1"/>
  </resolution>
  <resolution type="960"><image name="second" texture="plate"/></resolution>
</window>)");
  // Declared before the builder, so it is destroyed after it and the listener pointer stays valid
  // for the builder's whole life.
  Presses presses;
  WindowBuilder builder;
  builder.SetButtonListener(&presses);
  // Set before Build, because the "pic" texture gives only the id pic7. The folder it is looked up
  // in comes from here.
  builder.SetDownloadPath("offers/images/");
  builder.Build("spring");

  EXPECT_FALSE(builder.GetSprite("wrong"));
  EXPECT_FALSE(builder.GetSprite("second"));
  EXPECT_FALSE(builder.GetSprite("ignored"));
  ASSERT_TRUE(builder.GetSprite("back"));
  std::shared_ptr<TSprite> back = builder.GetSprite("back");
  EXPECT_EQ(back->GetTextureWidth(), 60);
  EXPECT_EQ(back->GetLayer(), -2);
  // The drawspec's x and y end up in the translation part of the matrix, m20 and m21, while cx and
  // cy become the sprite's centre.
  EXPECT_FLOAT_EQ(back->spec.transform.m20, 100);
  EXPECT_FLOAT_EQ(back->spec.transform.m21, 50);
  EXPECT_FLOAT_EQ(back->spec.centerX, 30);
  EXPECT_FLOAT_EQ(back->spec.centerY, 20);
  // Attributes missing from a drawspec keep their neutral values: scale 1 and full alpha.
  EXPECT_FLOAT_EQ(back->spec.transform.m00, 1);
  EXPECT_FLOAT_EQ(back->spec.alpha, 1);

  std::shared_ptr<TSprite> photo = builder.GetSprite("photo");
  EXPECT_EQ(photo->GetTextureWidth(), 16);  // the downloaded picture
  EXPECT_FLOAT_EQ(photo->spec.transform.m00, 2);
  EXPECT_FLOAT_EQ(photo->spec.transform.m01, 0.5f);
  EXPECT_FLOAT_EQ(photo->spec.transform.m10, -0.5f);
  EXPECT_FLOAT_EQ(photo->spec.transform.m11, 3);
  EXPECT_FLOAT_EQ(photo->spec.alpha, 0.25f);
  // The tint is opaque, with 255 as its fourth part. The drawspec's alpha of 0.25 is kept apart
  // from it in spec.alpha.
  EXPECT_EQ(photo->spec.color, Kivo::KivoColor(10, 20, 30, 255));
  // a colour needs all three parts; an empty or unknown texture gives an empty sprite
  EXPECT_EQ(builder.GetSprite("tinted")->spec.color, Kivo::KivoColor::White);
  EXPECT_EQ(builder.GetSprite("tinted")->GetTextureWidth(), 0);
  EXPECT_EQ(builder.GetSprite("nothing")->GetTextureWidth(), 0);

  // the root orders its children by layer
  std::vector<TSprite*> order;
  // The four children are the images back, photo, tinted and nothing. Buttons do not hang under
  // this root, so they do not add to the count.
  for (const auto& child : builder.GetSpriteHolder()->GetAllChildren()) order.push_back(child.get());
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order.front(), back.get());

  // The size comes from the 40 by 20 texture. With a centre of "center" and "bot", x is 200 less
  // half the width, 180, and y is 100 less the whole height, 80.
  Kivo::Button* buy = builder.GetButton("buy");
  ASSERT_NE(buy, nullptr);
  // centred across, standing on its point
  EXPECT_EQ(buy->mNominalRect, Kivo::TRect<int>(180, 80, 40, 20));
  // Without a center element the given point is the top left corner, so 5 and 6 are taken as they
  // stand.
  Kivo::Button* close = builder.GetButton("close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->mNominalRect, Kivo::TRect<int>(5, 6, 40, 20));
  // Images and buttons are looked up separately: "back" exists as a sprite, yet asking for it as a
  // button gives null.
  EXPECT_EQ(builder.GetButton("back"), nullptr);
  // One pixel inside the corner is enough to hit the button. The press down alone is reported,
  // with no release needed, and "buy", the first button described, has id 0.
  buy->MouseDown(buy->GetRect().x + 1, buy->GetRect().y + 1, 1);
  EXPECT_EQ(presses.ids, std::vector<int>{0});

  // Both timer elements go into one map: x stays 10, the later y of 25 replaces 20, and font is
  // added. The type itself is the key and does not appear among the attributes.
  EXPECT_EQ(builder.GetCustomData("timer"),
            (WindowBuilder::Attributes{{"x", "10"}, {"y", "25"}, {"font", "small"}}));
  EXPECT_EQ(builder.GetCustomData(""), (WindowBuilder::Attributes{{"x", "1"}}));
  EXPECT_TRUE(builder.GetCustomData("cost").empty());
  // GetButton hands out plain pointers and the test frees the buttons itself.
  delete buy;
  delete close;
}

// Each text in this description shows one rule, and its name says which, so a failure points at
// the rule that broke.
TEST_F(WindowBuilderTest, TextsTakeTheirKeyOrTheirLanguagesStringAndAreLaidOutAsTold) {
  offer("texts", R"(<window><resolution type="960">
  <text name="keyed" font="ZEZOZ_IVU_56" id="OFFER_TITLE"><string lang="en" value="ignored"/></text>
  <text name="english" font="unknown"><string lang="de" value="Hallo"/><string lang="en" value="Hello"/></text>
  <text name="left" font="ZEZOZ_IVU_70"><string lang="en" value="Ab"/><attributes w="200" h="30" hj="left"/></text>
  <text name="spaced" font="ZEZOZ_IVU_56"><string lang="en" value="Two lines"/><attributes spacing="7" w="90" h="80"/></text>
  <text name="centred"><string lang="en" value="Ac"/><attributes w="200" h="30" hj="center"/></text>
  <text name="right"><string lang="en" value="Ad"/><attributes w="200" h="30" hj="right"/></text>
  <text name="fitted"><string lang="en" value="Fit me in"/><attributes w="300" h="40" fitx="50" fity="40"/></text>
  <text name="grown"><string lang="en" value="Grow"/><attributes w="100" h="30" fitx="200" fity="60" fitup="1"/></text>
  <text name="anchored"><string lang="en" value="Pin"/><attributes w="100" h="30"/><center hor="right" ver="bot"/><drawspec x="7"/></text>
  <text name="mid"><string lang="en" value="Mid"/><attributes w="100" h="30"/><center hor="center" ver="center"/></text>
</resolution></window>)");
  // Read before Build, because building a text with a spacing attribute changes the font object
  // itself.
  const int ownSpacing = font_->lineSpacingOffset;
  WindowBuilder builder;
  builder.Build("texts");
  // The cast gives null both for a missing name and for a sprite that is not a text. The check is
  // an EXPECT because ASSERT cannot be used in a lambda that returns a value.
  auto text = [&](const char* name) {
    auto sprite = std::dynamic_pointer_cast<TTextSprite>(builder.GetSprite(name));
    EXPECT_TRUE(sprite) << name;
    return sprite;
  };
  // The key wins over the string element next to it, whose value never shows.
  EXPECT_EQ(text("keyed")->text, L"Best deal");
  EXPECT_EQ(text("keyed")->font, small_.get());
  // The German string comes first in the description, so this shows a choice by language and not
  // by position. The unknown font name falls back to font_.
  EXPECT_EQ(text("english")->text, L"Hello");
  EXPECT_EQ(text("english")->font, font_.get());
  // without attributes a text is as wide as its string and a font size high
  EXPECT_EQ(text("english")->rect,
            Kivo::TRect<int>(0, 0, font_->StringWidth(L"Hello"), font_->GetFontSize()));
  // With w and h given, the box has that size however short the string is.
  EXPECT_EQ(text("left")->rect, Kivo::TRect<int>(0, 0, 200, 30));
  // the extra line spacing stays on the shared font
  EXPECT_EQ(small_->lineSpacingOffset, 7);
  // Only the font of the "spaced" text took the 7. The other font keeps the spacing it had before
  // the build.
  EXPECT_EQ(font_->lineSpacingOffset, ownSpacing);

  // "center" is not a justification: it lays out like "left"
  const int left = InkLeft(drawnSprite(*text("left"), 220, 40));
  const int centred = InkLeft(drawnSprite(*text("centred"), 220, 40));
  const int right = InkLeft(drawnSprite(*text("right"), 220, 40));
  // Rules out -1. Without it, two blank pictures would count as equal in the next check.
  EXPECT_GE(left, 0);
  EXPECT_EQ(centred, left);
  EXPECT_GT(right, 150);

  // a fit shrinks a text that is too big and grows one only when asked
  auto fitted = text("fitted");
  EXPECT_LT(fitted->spec.transform.m00, 1.0f);
  // One factor serves both directions, the smaller of the two ratios, so the text keeps its
  // proportions. For a texture of 300 by 40 that would be the smaller of 50/300 and 40/40, about
  // 0.17.
  EXPECT_FLOAT_EQ(fitted->spec.transform.m00,
                  std::min(50.0f / fitted->GetTextureWidth(), 40.0f / fitted->GetTextureHeight()));
  EXPECT_GT(text("grown")->spec.transform.m00, 1.0f);
  auto anchored = text("anchored");
  // "right" and "bot" mean the last pixel, so the centre is the size less one. "center" below is
  // plain half the size, with nothing taken off.
  EXPECT_FLOAT_EQ(anchored->spec.centerX, anchored->GetTextureWidth() - 1.0f);
  EXPECT_FLOAT_EQ(anchored->spec.centerY, anchored->GetTextureHeight() - 1.0f);
  EXPECT_FLOAT_EQ(anchored->spec.transform.m20, 7);
  auto mid = text("mid");
  EXPECT_FLOAT_EQ(mid->spec.centerX, mid->GetTextureWidth() / 2.0f);
  EXPECT_FLOAT_EQ(mid->spec.centerY, mid->GetTextureHeight() / 2.0f);
}

// Every name here would lead to a real, readable file or is malformed, and the results are chosen
// so that a file read by mistake would show.
TEST_F(WindowBuilderTest, NamesFromOutsideThatAreNotPlainFileNamesReadNothing) {
  // A valid description one level above offers/. If "../secret" were followed, the custom data "t"
  // would hold an entry and the loop below would fail.
  testsupport::writeFile(dir_.file("appdata/secret.xml"),
                         R"(<window><resolution type="960"><custom type="t" a="1"/></resolution></window>)");
  testsupport::writeFile(dir_.file("appdata/pic8.png"), "");
  // It is 4 pixels wide, so a sprite that reached this file would have a width of 4 where 0 is
  // expected.
  imagetest::writeImage(dir_.file("appdata/pic8.png"), 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
  for (const char* name : {"../secret", "/secret", "a/b", "x..y", "", "sp ace"}) {
    SCOPED_TRACE(name);
    // A new capture for each name, so the refusal logged for one name cannot satisfy the check for
    // the next.
    testsupport::LogCapture log;
    WindowBuilder builder;
    builder.Build(name);
    EXPECT_TRUE(builder.GetCustomData("t").empty());
    EXPECT_TRUE(log.contains("refused"));
  }
  // "back" starts inside images/ and only then climbs out, so looking at the start of a path is
  // not enough. "ok" gives its id with the extension, which works just as the bare pic7 does in
  // the first test.
  offer("sneaky", R"(<window><textures>
    <texture name="up" type="download" id="../pic8"/>
    <texture name="abs" type="standard" file="/etc/passwd"/>
    <texture name="back" type="standard" file="images/../../appdata/pic8"/>
    <texture name="ok" type="download" id="pic7.png"/>
  </textures><resolution type="960">
    <image name="up" texture="up"/><image name="abs" texture="abs"/>
    <image name="back" texture="back"/><image name="ok" texture="ok"/>
  </resolution></window>)");
  // Started before SetDownloadPath, which logs its refusal at once and not at Build.
  testsupport::LogCapture log;
  WindowBuilder builder;
  builder.SetDownloadPath("../");
  EXPECT_TRUE(log.contains("download folder ../ refused"));
  // A refused folder does not block a later good one. With a good folder set, "../pic8" can only
  // be refused for the id itself.
  builder.SetDownloadPath("offers/images/");
  builder.Build("sneaky");
  // A refused texture still leaves its sprite in place, only empty, and the textures after it are
  // loaded as usual.
  EXPECT_EQ(builder.GetSprite("up")->GetTextureWidth(), 0);
  EXPECT_EQ(builder.GetSprite("abs")->GetTextureWidth(), 0);
  EXPECT_EQ(builder.GetSprite("back")->GetTextureWidth(), 0);
  EXPECT_EQ(builder.GetSprite("ok")->GetTextureWidth(), 16);
  EXPECT_TRUE(log.contains("downloaded picture ../pic8 refused"));
  EXPECT_TRUE(log.contains("texture file /etc/passwd refused"));
}

TEST_F(WindowBuilderTest, ABrokenDescriptionIsLoggedAndBuildsNothing) {
  // The text breaks off inside the closing tag, after a complete custom element. Finding no data
  // for "t" shows that nothing is taken from the part that could be read.
  offer("broken", "<window><resolution type=\"960\"><custom type=\"t\" a=\"1\"/></resol");
  testsupport::LogCapture log;
  WindowBuilder builder;
  builder.Build("broken");
  // A missing file goes the same way as a broken one: the same log text with its own path, and no
  // exception or crash.
  builder.Build("missing");
  EXPECT_TRUE(builder.GetCustomData("t").empty());
  EXPECT_TRUE(builder.GetSpriteHolder()->GetAllChildren().empty());
  EXPECT_TRUE(log.contains(dir_.file("appdata/offers/broken.xml") + " build window load error: "));
  EXPECT_TRUE(log.contains(dir_.file("appdata/offers/missing.xml") + " build window load error: "));
}

TEST_F(WindowBuilderTest, AWindowPictureIsComposedOnceAndThenComesFromItsCache) {
  // A frame of 100 by 80 stands at 10, 5 in a picture of 130 by 100, which leaves a free strip at
  // the right and below. The img elements are painted into the picture, and the spr elements
  // become sprites of their own.
  const char* layout = R"(<root fw="100" fh="80" bgx="10" bgy="5" w="130" h="100">
    <img file="btn.buy" x="30" y="30"/>
    <img file="images/offers/badge" im="1" x="60" y="70" sizex="30" sizey="12"/>
    <spr name="zeta" file="images/offers/badge" x="4" y="5" cx="2" cy="3"/>
    <spr name="alpha" file="images/offers/plate" x="40"/>
  </root>)";
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/window_test.xml"), layout));
  const std::string cache = dir_.file("appdata/arts_window/testWindow.png");

  WindowBuilder first;
  std::shared_ptr<TSprite> composed = first.CreateWindowImage("properties/window_test", "testWindow");
  ASSERT_TRUE(composed);
  ASSERT_TRUE(testsupport::fileExists(cache));
  ASSERT_EQ(composed->GetTextureWidth(), 130);
  const gltest::Image a = drawnSprite(*composed, 130, 100, 0);
  // The frame covers x 10 to 109 and y 5 to 84. The 6 wide side picture therefore takes in x 12
  // and x 105, and the 5 high bottom one y 82. The badge is 20 wide and starts at 60, so red at x
  // 85 is there only because it was stretched to 30.
  struct Pixel {
    int x, y;
    gltest::RGBA colour;
  } pixels[] = {
      {50, 20, {244, 234, 163, 255}},  // the parchment
      {12, 40, {0, 0, 255, 255}},      // the left edge
      {105, 40, {0, 0, 255, 255}},     // the right edge
      {50, 82, {32, 32, 32, 255}},     // the bottom edge
      {40, 35, {255, 255, 0, 255}},    // the common texture
      {85, 75, {255, 0, 0, 255}},      // the stretched image
      {120, 95, {0, 0, 0, 0}},         // outside the frame
  };
  for (const Pixel& p : pixels) {
    const gltest::RGBA got = a.at(p.x, p.y);
    EXPECT_TRUE(got.r == p.colour.r && got.g == p.colour.g && got.b == p.colour.b &&
                got.a == p.colour.a)
        << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " "
        << int(got.a);
  }
  // the named sprites hang under the picture in name order
  std::vector<TSprite*> children;
  // The layout names zeta before alpha, so the order found here cannot be the order of the file.
  for (const auto& c : composed->GetAllChildren()) children.push_back(c.get());
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], first.GetSprite("alpha").get());
  EXPECT_EQ(children[1], first.GetSprite("zeta").get());
  EXPECT_FLOAT_EQ(first.GetSprite("zeta")->spec.transform.m20, 4);
  EXPECT_FLOAT_EQ(first.GetSprite("zeta")->spec.transform.m21, 5);
  EXPECT_FLOAT_EQ(first.GetSprite("zeta")->spec.centerX, 2);
  EXPECT_FLOAT_EQ(first.GetSprite("zeta")->spec.centerY, 3);
  EXPECT_EQ(first.GetSprite("alpha")->GetTextureWidth(), 60);

  // The layout now draws something else: the second picture can only be
  // the cached one.
  std::string changed = layout;
  // The 7 is the length of "btn.buy". The replacement is the blue side picture, so a newly
  // composed window would lose the yellow at 40, 35.
  changed.replace(changed.find("btn.buy"), 7, "window.border_2");
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/window_test.xml"), changed));
  WindowBuilder second;
  std::shared_ptr<TSprite> cached = second.CreateWindowImage("properties/window_test", "testWindow");
  ASSERT_TRUE(cached);
  // Two separate textures, so the comparison below is not of one texture with itself.
  EXPECT_NE(cached->texture.Get(), composed->texture.Get());
  const gltest::Image b = drawnSprite(*cached, 130, 100, 0);
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 130; ++x) {
      const gltest::RGBA p = a.at(x, y), q = b.at(x, y);
      // Adds one for each pixel where any of the four channels differs, alpha included, over all
      // 13000 pixels.
      differing += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
    }
  EXPECT_EQ(differing, 0);
  // The cache holds only the flat picture. The named sprites are made anew from the layout even
  // when the picture is not composed again.
  EXPECT_EQ(cached->GetChildCount(), 2u);
}

TEST_F(WindowBuilderTest, ABrokenLayoutGivesNoPictureAndNoCache) {
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/window_bad.xml"), "<root w=\"10\""));
  testsupport::LogCapture log;
  WindowBuilder builder;
  EXPECT_FALSE(builder.CreateWindowImage("properties/window_bad", "badWindow"));
  EXPECT_TRUE(log.contains("properties/window_bad load error: "));
  // A file left here would be taken as the finished picture by the next call with this name.
  EXPECT_FALSE(testsupport::fileExists(dir_.file("appdata/arts_window/badWindow.png")));
}

}  // namespace
