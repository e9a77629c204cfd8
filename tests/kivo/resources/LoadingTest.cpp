/*
 * Writes small pictures, sounds and manifests to a temporary asset folder, loads them through the
 * resource manager and compares pixels, sizes, timing, volumes and error texts. Parsing creates
 * the records, loading a group fills them in declaration order, and the throwing getters hand out
 * the results by id. The manager remembers its first failure, which later getters repeat until
 * another load clears it, so the order of calls within a test matters. One test walks through a
 * full group with its unloading and reloading, and the others cover failures, missing images and
 * the shutdown on an error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "halvex/render/MRender.h"
#include "tests/kivo/resources/ResourceTestSupport.h"

namespace {

using Kivo::KivoImage;
using Kivo::KivoString;
using Kivo::ResourceManager;
using Kivo::ResourceManagerException;

std::string narrow(const KivoString& s) { return Kivo::WStringToString(s); }

// Pixels are 0xAARRGGBB, the layout that image() takes.
const uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;
// Repeats v in red, green and blue: grey(64) is 0xFF404040. v must stay within 0 to 255, as a
// larger value would carry into the next channel. In a mask picture this level becomes the alpha.
uint32_t grey(int v) { return 0xFF000000u | uint32_t(v) * 0x010101u; }

// Every element and attribute of a manifest, over two groups and two files.
const char* const kFixture = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Every element and attribute the manifest reader knows. -->
<ResourceManifest>
  <Resources id="Fixture">
    <SetDefaults path="images/" idprefix="IMG_/"/>
    <Image path="plain.png" alias="unused"/>
    <Image id="MASKED" path="masked.png" alphaimage="images/mask.png" nopurge="1"/>
    <Image id="CELS" path="cels.png" rows="1" cols="2" alphagrid="images/cel.png"/>
    <Image id="ANIM" path="plain.png" variant="anim" rows="2" cols="2" total="3" anim="PingPong"
           framedelay="5" begindelay="7" enddelay="9" perframedelay="1,2,3" framemap="0,2,1"
           noalpha="1" noblend="1" wrapmode="Repeat"/>
    <?note instructions between the records are skipped?>
    <Image id="TURNED" path="wide.png" rotation="90" colorize="255,0,0,255" mirrorx="1" mirrory="1"
           hue="30"/>
    <Image id="SCALED" path="plain.png" variant="scaled" scalex="200%" scaley="4px"
           wrapmode="mirror"/>
    <Image id="MADE" path="!program"/>
    <Movie id="intro" path="intro.ogv" preload="1" alias="x"/>
    <SetDefaults path="fonts"/>
    <Font id="TEXT" path="Sans.ttf" size="30" variant="big" alias="z"/>
    <SetDefaults path="sounds/" idprefix=""/>
    <Sound id="CLICK" path="click" volume="40" alias="y"/>
    <Sound path="pop.wav"/>
    <Sound id="IMG_plain" path="pop.wav"/>
  </Resources>
  <Resources id="Tunes">
    <Music id="THEME" path="theme.ogg" volume="70" forceload="1" alias="w"/>
  </Resources>
</ResourceManifest>
)";

// Adds the shared fixture files and two ways of looking at the outcome: the raw image record, and
// the alpha values as they are drawn.
class LoadingTest : public restest::ResourceTest {
 protected:
  // Writes the files and parses both manifests but loads nothing, so a test can still look at the
  // records in their unloaded state. A failed assertion in here returns to the test, which then
  // carries on.
  void makeFixture() {
    image("images/plain.png", 2, 2, {R, G, B, W});
    image("images/masked.png", 2, 1, {R, G});
    image("images/mask.png", 2, 1, {grey(255), grey(64)});
    image("images/cels.png", 4, 2, {B, B, B, B, B, B, B, B});
    image("images/cel.png", 2, 2, {grey(255), grey(128), grey(0), grey(32)});
    image("images/wide.png", 2, 1, {W, W});
    // This picture lies under sounds/ because that is the last default path res.xml sets, and it
    // still holds when more.xml is parsed.
    image("sounds/late.png", 1, 1, {G});
    font("fonts/Sans.ttf");
    sound("sounds/click.wav");
    sound("sounds/pop.wav");
    ASSERT_TRUE(rm_->ParseResourcesFile(StringToWide(manifest("res.xml", kFixture))))
        << narrow(rm_->GetErrorText());
    // A second file adds to the same group, under the prefixes the first left.
    ASSERT_TRUE(rm_->ParseResourcesFile(StringToWide(manifest(
        "more.xml", "<ResourceManifest><Resources id=\"Fixture\"><Image path=\"late.png\"/>"
                    "</Resources></ResourceManifest>"))));
  }
  static KivoString StringToWide(const std::string& s) { return Kivo::StringToWString(s); }
  // Takes the full id, prefix included. An unknown id makes at() throw std::out_of_range.
  ResourceManager::ImageRes* imageRecord(const wchar_t* id) {
    return static_cast<ResourceManager::ImageRes*>(rm_->GetImageMap().at(id));
  }
  // Draws the image at its own size and lists the alphas row by row, so a 4x2 picture gives eight
  // values with the first four from row y = 0.
  std::vector<int> alphas(KivoImage* img) {
    gltest::Image shot = drawn(*img, img->GetWidth(), img->GetHeight());
    std::vector<int> a;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) a.push_back(shot.at(x, y).a);
    return a;
  }
};

TEST_F(LoadingTest, AGroupLoadsWithItsRecordsAndTreatments) {
  makeFixture();
  const ResourceManager::ResList* group = rm_->GetGroup(L"Fixture");
  ASSERT_NE(group, nullptr);
  std::vector<std::string> ids;
  for (const ResourceManager::BaseRes* r : *group) ids.push_back(narrow(r->mId));
  // IMG_plain is listed twice because it names both an image and a sound; ids have to be unique
  // only within one kind. THEME is absent since it belongs to the group Tunes.
  EXPECT_EQ(ids, (std::vector<std::string>{"IMG_plain", "IMG_MASKED", "IMG_CELS", "IMG_ANIM",
                                           "IMG_TURNED", "IMG_SCALED", "IMG_MADE", "IMG_TEXT",
                                           "CLICK", "pop", "IMG_plain", "late"}))
      << "in declaration order, the movie without a record";
  EXPECT_EQ(imageRecord(L"late")->mPath, L"sounds/late.png");

  // An unknown group counts as a success, so the return value does not tell whether the group
  // exists.
  ASSERT_TRUE(rm_->LoadResources(L"fixture")) << "another group: nothing to load";
  EXPECT_EQ(imageRecord(L"IMG_plain")->mImage.Get(), nullptr) << "group names match exactly";
  ASSERT_TRUE(rm_->LoadResources(L"Fixture")) << narrow(rm_->GetErrorText());

  // Plain pixels, drawn.
  KivoImage* plain = rm_->GetImageThrow(L"IMG_plain");
  ASSERT_NE(plain, nullptr);
  gltest::Image shot = drawn(*plain, 2, 2);
  EXPECT_EQ(shot.at(0, 0), (gltest::RGBA{255, 0, 0, 255}));
  EXPECT_EQ(shot.at(1, 1), (gltest::RGBA{255, 255, 255, 255}));

  // Alpha from a mask picture and from one mask for every cel.
  KivoImage* masked = rm_->GetImageThrow(L"IMG_MASKED");
  // The mask's two grey levels, 255 and 64, arrive unchanged as the alphas of the two pixels.
  EXPECT_EQ(alphas(masked), (std::vector<int>{255, 64}));
  // Dropping the pixel copy is the default; nopurge="1" in the manifest turns it off.
  EXPECT_FALSE(imageRecord(L"IMG_MASKED")->mDropPixelCopy);
  EXPECT_FALSE(masked->GetPurgeBits()) << "nopurge keeps the pixel copy";
  // The 4x2 picture has two cels of 2x2, and the 2x2 mask is laid over each of them: its top row
  // 255, 128 gives 255, 128, 255, 128, and its bottom row 0, 32 gives 0, 32, 0, 32.
  EXPECT_EQ(alphas(rm_->GetImageThrow(L"IMG_CELS")), (std::vector<int>{255, 128, 255, 128, 0, 32, 0, 32}));

  // Cel grid, timing, blending and wrapping.
  KivoImage* anim = rm_->GetImageThrow(L"IMG_ANIM");
  EXPECT_NE(anim, plain) << "the variant is part of the sharing key";
  EXPECT_EQ(anim->GetRows(), 2);
  EXPECT_EQ(anim->GetColumns(), 2);
  // The 2x2 grid has room for four cels, but total="3" leaves the last one out.
  EXPECT_EQ(anim->GetTotalCels(), 3);
  Kivo::AnimInfo info = anim->GetAnimInfo();
  EXPECT_EQ(info.animType, 2);
  EXPECT_EQ(info.frameDelay, 5);
  // The map runs up through 0, 1, 2 and back through 1, without repeating either end. The
  // manifest's framemap of 0,2,1 does not show here: a ping-pong map is built from the cel count.
  EXPECT_EQ(info.frameMap, (std::vector<int>{0, 1, 2, 1})) << "ping-pong over three cels";
  // The list has one delay for each of the four map entries. From 1,2,3 the first becomes the
  // begin delay 7, 2 and 3 stay, and the fourth entry is the end delay 9.
  EXPECT_EQ(info.perFrameDelay, (std::vector<int>{7, 2, 3, 9})) << "begin and end delays replace theirs";
  EXPECT_TRUE(anim->GetNoBlendOverride());
  // Repeat is stored as 1 and mirror, further down, as 2.
  EXPECT_EQ(anim->GetTextureWrappingMode(), 1);
  EXPECT_FALSE(imageRecord(L"IMG_ANIM")->mAutoAlpha);

  // Rotated a quarter turn and tinted red; scaled by per cent and by pixels.
  KivoImage* turned = rm_->GetImageThrow(L"IMG_TURNED");
  // The source is 2x1, so a quarter turn swaps the sides to 1x2.
  EXPECT_EQ(turned->GetWidth(), 1);
  EXPECT_EQ(turned->GetHeight(), 2);
  // The source pixels are white, so a red tint must leave nothing in green and blue, while red
  // itself is given a small margin.
  gltest::RGBA tint = drawn(*turned, 1, 2).at(0, 1);
  EXPECT_GT(tint.r, 240);
  EXPECT_EQ(tint.g, 0);
  EXPECT_EQ(tint.b, 0);
  KivoImage* scaled = rm_->GetImageThrow(L"IMG_SCALED");
  // The source is 2x2: 200% of the width 2 is 4, and the height is given outright as 4px.
  EXPECT_EQ(scaled->GetWidth(), 4);
  EXPECT_EQ(scaled->GetHeight(), 4);
  EXPECT_EQ(scaled->GetTextureWrappingMode(), 2);

  // Fonts and sounds.
  Kivo::KivoFont* font = rm_->GetFontThrow(L"IMG_TEXT");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsTrueType());
  auto* fontRecord = static_cast<ResourceManager::FontRes*>(rm_->GetFontMap().at(L"IMG_TEXT"));
  EXPECT_EQ(fontRecord->mVariant, L"big");
  EXPECT_EQ(fontRecord->mPointSize, 30);
  const int click = rm_->GetSoundThrow(L"CLICK"), pop = rm_->GetSoundThrow(L"pop");
  EXPECT_EQ(app_->GetSoundManager()->GetInitialSampleVolume(click), 40);
  // The record for pop.wav has no volume attribute, and 100 is the default.
  EXPECT_EQ(app_->GetSoundManager()->GetInitialSampleVolume(pop), 100);
  // IMG_plain is looked up among the sounds here, so the image with the same id does not get in
  // the way. Its record names pop.wav again and receives the sample number already given to that
  // file.
  EXPECT_EQ(rm_->GetSoundThrow(L"IMG_plain"), pop) << "one file, one sample";
  // The record's path is given without an extension, and the sample keeps that name although the
  // file on disk is click.wav.
  EXPECT_EQ(app_->GetSoundManager()->GetSampleName(click), L"sounds/click");

  // The program's own image.
  EXPECT_EQ(rm_->LoadImage(L"IMG_MADE").Get(), nullptr) << "skipped by loading";
  EXPECT_THROW(rm_->GetImageThrow(L"IMG_MADE"), ResourceManagerException);
  KivoImage* made = new KivoImage;
  made->Create(3, 3);
  EXPECT_TRUE(rm_->ReplaceImage(L"IMG_MADE", made));
  // A local image will do here because the call is refused and the manager keeps nothing of it.
  KivoImage stray;
  EXPECT_FALSE(rm_->ReplaceImage(L"NOSUCH", &stray)) << "an unknown id takes nothing";
  EXPECT_EQ(rm_->LoadImage(L"IMG_MADE").Get(), made);
  // The failed getter above left a failure recorded, yet this call succeeds: a resource that is
  // there is returned regardless of it.
  EXPECT_EQ(rm_->GetImageThrow(L"IMG_MADE").Get(), made);

  // Unloading keeps the records for another load; a loaded group loads
  // nothing again.
  rm_->DeleteResources(L"Fixture");
  EXPECT_EQ(imageRecord(L"IMG_plain")->mImage.Get(), nullptr);
  EXPECT_EQ(static_cast<ResourceManager::SoundRes*>(rm_->GetSoundMap().at(L"CLICK"))->mSoundId, -1);
  EXPECT_EQ(app_->GetSoundManager()->GetSampleSound(click), nullptr) << "the sample is released";
  // This load starts from the records alone, without parsing again, and the mask has to be applied
  // a second time.
  ASSERT_TRUE(rm_->LoadResources(L"Fixture"));
  EXPECT_EQ(alphas(rm_->GetImageThrow(L"IMG_MASKED")), (std::vector<int>{255, 64}));
  KivoImage* again = rm_->GetImageThrow(L"IMG_plain");
  ASSERT_TRUE(rm_->LoadResources(L"Fixture"));
  // The same pointer shows that the second load left the image in place and did not replace it.
  EXPECT_EQ(rm_->GetImageThrow(L"IMG_plain").Get(), again);
}

// Places one failing record between two good ones, BEFORE and AFTER, so that each case shows what
// was loaded up to the failure and that nothing after it was.
TEST_F(LoadingTest, FailuresEndTheGroupWithTheirText) {
  image("images/plain.png", 2, 2, {R, G, B, W});
  image("images/mask.png", 2, 1, {grey(255), grey(64)});
  font("fonts/Sans.ttf");
  const std::string E = "Kivo::ResourceManager::";
  // text is the complete message. logged is true where the text begins with the manager's own
  // name; the plain "Failed to load" texts are not logged.
  struct {
    std::string record;
    std::string text;
    bool logged;
  } cases[] = {
      {"<Image id=\"X\" path=\"images/plain.png\" alphaimage=\"images/none.png\"/>",
       "Failed to load alpha image: images/none.png", false},
      {"<Image id=\"X\" path=\"images/plain.png\" alphaimage=\"images/mask.png\"/>",
       E + "LoadAlphaImage : ERROR : AlphaImage size mismatch between images/plain.png and images/mask.png",
       true},
      {"<Image id=\"X\" path=\"images/plain.png\" alphagrid=\"images/none.png\"/>",
       "Failed to load AlphaGridImage: images/none.png", false},
      {"<Image id=\"X\" path=\"images/plain.png\" cols=\"2\" alphagrid=\"images/mask.png\"/>",
       E + "LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between images/plain.png and "
           "images/mask.png",
       true},
      {"<Image id=\"X\" path=\"images/plain.png\" scalex=\"0%\"/>",
       E + "DoLoadImage : ERROR : Scale X out of range: X", true},
      {"<Image id=\"X\" path=\"images/plain.png\" scalex=\"abc\"/>",
       E + "DoLoadImage : ERROR : Scale X out of range: X", true},
      {"<Image id=\"X\" path=\"images/plain.png\" scalex=\"99999999999%\"/>",
       E + "DoLoadImage : ERROR : Scale X out of range: X", true},
      {"<Image id=\"X\" path=\"images/plain.png\" scalex=\"1.0\" scaley=\"0px\"/>",
       E + "DoLoadImage : ERROR : Scale Y out of range: X", true},
      {"<Sound id=\"X\" path=\"sounds/none\"/>", "Failed to load sound: sounds/none", false},
      {"<Music id=\"X\" path=\"music/theme.ogg\"/>", "Failed to load stream: music/theme.ogg", false},
      {"<Font id=\"X\" path=\"fonts/Missing.ttf\" size=\"20\"/>", "Failed to load font: fonts/Missing.ttf",
       false},
      {"<Font id=\"X\" path=\"fonts/missing.xml\"/>", "Failed to load font: fonts/missing.xml", false},
  };
  int n = 0;
  // Size mismatches follow from the 2x2 picture: the 2x1 mask does not fit the whole image, and
  // with cols="2" a cel is 1x2, which it does not fit either. The scale cases cover zero, text
  // that is no number and an overflowing number, which all give the same message. Scale Y is
  // reached only with a valid scale X, hence the 1.0 there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string name = "case" + std::to_string(++n) + ".xml";
    // A variant of its own gives each case a new shared image, which is
    // when masks are applied.
    std::string record = c.record;
    // The attribute goes in right after the six characters of the tag name, giving for example
    // <Image variant="case1.xml" id="X" and so on. Sounds, music and fonts are left as they are.
    if (record.compare(0, 6, "<Image") == 0) record.insert(6, " variant=\"" + name + "\"");
    manifest(name, "<ResourceManifest><Resources id=\"G\"><Image id=\"BEFORE\" path=\"images/plain.png\"/>" +
                       record + "<Image id=\"AFTER\" path=\"images/plain.png\" variant=\"after\"/>" +
                       "</Resources></ResourceManifest>");
    testsupport::LogCapture log;
    // A manager of its own for each case, because a recorded failure would otherwise carry over
    // into the next parse.
    ResourceManager rm;
    // These records are well formed, so parsing accepts them and the failure comes only from
    // loading.
    ASSERT_TRUE(rm.ParseResourcesFile(Kivo::StringToWString(name)));
    EXPECT_FALSE(rm.LoadResources(L"G"));
    EXPECT_EQ(narrow(rm.GetErrorText()), c.text);
    EXPECT_EQ(log.contains(c.text), c.logged) << "only texts naming the manager are logged";
    // BEFORE is returned even though a failure is recorded; the recorded text is thrown only for a
    // resource that is not loaded.
    EXPECT_NE(rm.GetImageThrow(L"BEFORE").Get(), nullptr) << "what loaded before stays loaded";
    try {
      rm.GetImageThrow(L"AFTER");
      ADD_FAILURE() << "the record after the failure was loaded";
    } catch (const ResourceManagerException& e) {
      EXPECT_EQ(narrow(e.mMessage), c.text) << "the getter carries the first failure";
    }
  }
}

TEST_F(LoadingTest, AMissingImageEndsTheGroupQuietlyAndTheGettersThrow) {
  image("images/plain.png", 2, 2, {R, G, B, W});
  sound("sounds/pop.wav");
  manifest("g.xml",
           "<ResourceManifest><Resources id=\"G\"><Sound id=\"POP\" path=\"sounds/pop.wav\"/>"
           "<Image id=\"GONE\" path=\"images/gone.png\"/><Image id=\"NEXT\" path=\"images/plain.png\"/>"
           "</Resources></ResourceManifest>");
  ASSERT_TRUE(rm_->ParseResourcesFile(L"g.xml"));
  // The return value is true, but loading stopped at GONE, so NEXT stays unloaded. The first
  // getter below relies on that.
  EXPECT_TRUE(rm_->LoadResources(L"G")) << "an image that cannot be read records no failure";
  EXPECT_GE(rm_->GetSoundThrow(L"POP"), 0);

  const std::string E = "Kivo::ResourceManager::";
  // Pairs a getter call with the message it must throw when no earlier failure is recorded.
  struct {
    std::function<void()> get;
    std::string text;
  } getters[] = {
      {[&] { rm_->GetImageThrow(L"NEXT"); }, E + "GetImageThrow : ERROR : Image resource not found: NEXT"},
      {[&] { rm_->GetSoundThrow(L"NOPE"); }, E + "GetSoundThrow : ERROR : Sound resource not found: NOPE"},
      {[&] { rm_->GetMusicThrow(L"NOPE"); }, E + "GetMusicThrow : ERROR : Music resource not found: NOPE"},
      {[&] { rm_->GetFontThrow(L"NOPE"); }, E + "GetFontThrow : ERROR : Font resource not found: NOPE"},
  };
  for (const auto& g : getters) {
    // Without this each round after the first would throw the text of the first getter again
    // instead of its own. The group does not exist, so nothing is loaded on the way.
    ASSERT_TRUE(rm_->LoadResources(L"unknown"));  // clears the failure
    try {
      g.get();
      ADD_FAILURE() << g.text;
    } catch (const ResourceManagerException& e) {
      EXPECT_EQ(narrow(e.mMessage), g.text);
    }
  }
  // With a failure recorded, every later getter throws the first text.
  EXPECT_THROW(rm_->GetFontThrow(L"NOPE"), ResourceManagerException);
  try {
    rm_->GetSoundThrow(L"OTHER");
  } catch (const ResourceManagerException& e) {
    // The sound OTHER was asked for, but the text is still the one about the font NOPE.
    EXPECT_EQ(narrow(e.mMessage), E + "GetFontThrow : ERROR : Font resource not found: NOPE");
  }
  EXPECT_EQ(rm_->LoadImage(L"UNKNOWN").Get(), nullptr);
  // NEXT was never reached by its group's load, and a failure is still recorded; neither keeps
  // LoadImage from reading it. The getter below then finds it loaded.
  EXPECT_NE(rm_->LoadImage(L"NEXT").Get(), nullptr) << "taken by id, an image loads on demand";
  EXPECT_NE(rm_->GetImageThrow(L"NEXT").Get(), nullptr);
}

TEST_F(LoadingTest, AResourceErrorShutsTheApplicationDown) {
  // The call with false comes first because the one with true leaves the application shutting down
  // for the rest of the test.
  rm_->ShowResourceError(false);
  EXPECT_FALSE(app_->IsShuttingdown());
  rm_->ShowResourceError(true);
  EXPECT_TRUE(app_->IsShuttingdown());
}

}  // namespace
