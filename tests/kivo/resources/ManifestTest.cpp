/*
 * Feeds manifests to the resource manager's parser and checks the error texts and the records that
 * result, without loading any resource. The first test runs a table of broken manifests, each
 * against a fresh manager, and compares the message, the log and the number of records kept. The
 * second parses one valid manifest and reads the records' fields to pin down defaults, prefixes,
 * number parsing and clamping. Since nothing is loaded, the pictures, sounds and fonts that the
 * manifests name are never created.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "tests/kivo/resources/ResourceTestSupport.h"

namespace {

using Kivo::KivoString;
using Kivo::ResourceManager;
using Kivo::StringToWString;
using Kivo::WStringToString;

std::string narrow(const KivoString& s) { return WStringToString(s); }

// Puts the records into a group with the id G, the one the checks look up.
std::string wrap(const std::string& group) {
  return "<ResourceManifest><Resources id=\"G\">" + group + "</Resources></ResourceManifest>";
}

class ManifestTest : public restest::ResourceTest {};

TEST_F(ManifestTest, BrokenManifestsGiveTheirTextAndKeepEarlierRecords) {
  const std::string E = "Kivo::ResourceManager::";
  const std::string pi = "ParseImageResource : ERROR : ";
  // text is only the start of the message. records counts what must be left in the group: an
  // unknown attribute, a missing path or a duplicate id is found before the record is registered,
  // while a bad value such as a wrong wrap mode is found after, so that record counts too.
  struct {
    std::string xml;  // empty: no file at all
    std::string text;
    size_t records;
  } cases[] = {
      {"", E + "ParseResourcesFile : ERROR : Resource file not found: case.xml", 0},
      {"<!-- nothing but a comment -->", E + "ParseResourcesFile : ERROR : ", 0},
      {"  \n ", E + "ParseResourcesFile : ERROR : ", 0},
      {"<Manifest></Manifest>", E + "ParseResourceFile : ERROR : Expecting ResourceManifest tag.", 0},
      {"<ResourceManifest><Resources><Image path=\"a.png\"/></Resources></ResourceManifest>",
       E + "DoParseResources : ERROR : No id specified.", 0},
      {"<ResourceManifest><Stuff/></ResourceManifest>",
       E + "DoParseResources : ERROR : Invalid Section 'Stuff'.", 0},
      {"<ResourceManifest>hello<Resources id=\"G\"/></ResourceManifest>",
       E + "DoParseResources : ERROR : Element Not Expected 'hello'.", 0},
      {"<ResourceManifest><Resources id=\"G\"><Image path=\"a.png\"/></Wrong></ResourceManifest>",
       E + "DoParseResources : ERROR : End 'Wrong' Doesn't Match Start 'Resources'", 1},
      {wrap("<Image path=\"a.png\"/>stray"),
       E + "ParseResources : ERROR : Element Not Expected 'stray'.", 1},
      {wrap("<Image path=\"a.png\"/><Image path=\"b.png\"><Inner/></Image>"),
       E + "ParseResources : ERROR : Unexpected element found 'Inner'.", 2},
      {wrap("<Sprite path=\"c.png\"/>"), E + "ParseResources : ERROR : Invalid Section 'Sprite'.", 0},
      {wrap("<Image Path=\"c.png\"/>"),
       E + "CheckResourceAttributes : ERROR : Unknown image modifier: 'Path'.", 0},
      {wrap("<SetDefaults prefix=\"x\"/>"),
       E + "CheckResourceAttributes : ERROR : Unknown SetDefaults modifier: 'prefix'.", 0},
      {wrap("<Sound path=\"s\" loop=\"1\"/>"),
       E + "CheckResourceAttributes : ERROR : Unknown sound modifier: 'loop'.", 0},
      {wrap("<Music path=\"m.ogg\" rows=\"1\"/>"),
       E + "CheckResourceAttributes : ERROR : Unknown music modifier: 'rows'.", 0},
      {wrap("<Font path=\"f.ttf\" size=\"9\" color=\"1\"/>"),
       E + "CheckResourceAttributes : ERROR : Unknown font modifier: 'color'.", 0},
      {wrap("<Movie path=\"v.ogv\" volume=\"1\"/>"),
       E + "CheckResourceAttributes : ERROR : Unknown movie modifier: 'volume'.", 0},
      {wrap("<Image id=\"x\"/>"), E + "ParseCommonResource : ERROR : No path specified.", 0},
      {wrap("<Sound path=\"\"/>"), E + "ParseCommonResource : ERROR : No path specified.", 0},
      {wrap("<Image path=\"a.png\"/><Image id=\"a\" path=\"b.png\"/>"),
       E + "ParseCommonResource : ERROR : Resource already defined.", 1},
      {wrap("<Image path=\"a.png\" wrapmode=\"tile\"/>"), E + pi + "Invalid wrap mode: 'tile'", 1},
      {wrap("<Image path=\"a.png\" anim=\"bounce\"/>"), E + pi + "Invalid animation type: 'bounce'", 1},
      {wrap("<Image path=\"a.png\" colorize=\"255,0,0\"/>"), E + pi + "Colorize color out of range.", 1},
      {wrap("<Image path=\"a.png\" colorize=\"0,0,0,256\"/>"), E + pi + "Colorize color out of range.", 1},
      {wrap("<Image path=\"a.png\" colorize=\"-1,0,0,0\"/>"), E + pi + "Colorize color out of range.", 1},
      {wrap("<Image path=\"a.png\" rotation=\"0\"/>"), E + pi + "Invalid rotation value.", 1},
      {wrap("<Sound path=\"s\" volume=\"101\"/>"),
       E + "ParseSoundResource : ERROR : Failed to load sound: s, modifier volume must be in range "
           "[MIN_VOLUME..MAX_VOLUME].",
       1},
      {wrap("<Music path=\"m.ogg\" volume=\"-1\"/>"),
       E + "ParseMusicResource : ERROR : Failed to load stream: m.ogg, modifier volume must be in "
           "range [MIN_VOLUME..MAX_VOLUME]",
       1},
      {wrap("<Font path=\"f.TTF\"/>"), E + "ParseFontResource : ERROR : FreeType Font needs modifier 'size'.", 1},
      {wrap("<Font path=\"f.ttf\" size=\"0\"/>"),
       E + "ParseFontResource : ERROR : Free Type Font modifier 'size' out of range.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    // All cases share one file name, so the previous file has to go first; otherwise the case
    // without a file would read the manifest of the case before it. In the first round there may
    // be nothing to remove, so the result is ignored.
    std::remove(asset("case.xml").c_str());
    if (!c.xml.empty()) manifest("case.xml", c.xml);
    testsupport::LogCapture log;
    // A fresh manager, since a failure once recorded would make the next parse fail as well.
    ResourceManager rm;
    EXPECT_FALSE(rm.ParseResourcesFile(L"case.xml"));
    const std::string text = narrow(rm.GetErrorText());
    // Compares the beginning only, because the message can go on with details such as the line
    // number.
    EXPECT_EQ(text.substr(0, c.text.size()), c.text);
    EXPECT_TRUE(log.contains(c.text)) << "a failure naming the manager is logged";
    const ResourceManager::ResList* group = rm.GetGroup(L"G");
    // A manifest that fails early may leave no group at all, which counts as zero records.
    EXPECT_EQ(group ? group->size() : 0u, c.records);
    // The group's list and the maps by kind must agree. With a.png followed by a record with the
    // duplicate id a, both hold one; with an element nested inside b.png, both hold two.
    size_t kept = rm.GetImageMap().size() + rm.GetSoundMap().size() + rm.GetMusicMap().size() +
                  rm.GetFontMap().size();
    EXPECT_EQ(kept, c.records) << "the record that failed stays registered";
  }

  // An empty file ends at once.
  manifest("empty.xml", "");
  ResourceManager empty;
  EXPECT_FALSE(empty.ParseResourcesFile(L"empty.xml"));
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(narrow(empty.GetErrorText()).rfind(E + "ParseResourcesFile : ERROR : ", 0), 0u);

  // The line of the failure, and only the first failure is kept.
  manifest("lines.xml", "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a.png\" rotation=\"45\"/>\n"
                        "<Image path=\"b.png\" rotation=\"45\"/>\n</Resources></ResourceManifest>");
  ResourceManager rm;
  EXPECT_FALSE(rm.ParseResourcesFile(L"lines.xml"));
  EXPECT_EQ(narrow(rm.GetErrorText()), E + pi + "Invalid rotation value. On Line 3");
  // Parsing does not clear an earlier failure, whereas loading a group does.
  EXPECT_FALSE(rm.ParseResourcesFile(L"lines.xml")) << "a failure from before still counts";
  EXPECT_EQ(narrow(rm.GetErrorText()), E + pi + "Invalid rotation value. On Line 3");
}

// Each record in this manifest carries a few odd values. The defaults change between the records,
// so moving a record changes its id and path.
TEST_F(ManifestTest, AttributeValuesAndDefaults) {
  manifest("values.xml",
           "<ResourceManifest>"
           "<Resources id=\"G\">"
           "<Image path=\"first.png\"/>"
           "<SetDefaults path=\"images/\"/><Image path=\"a.png\"/>"
           "<SetDefaults path=\"images\" idprefix=\"IMG_/\"/><Image path=\"b.png\" wrapmode=\"MIRROR\""
           " hue=\" -12abc\" rows=\"0\" cols=\"3\" total=\"9\"/>"
           "<Image path=\"c.png\" cols=\"3\" hue=\"99999999999\" anim=\"Once\" framemap=\"\"/>"
           "<Image path=\"d.png\" cols=\"3\" anim=\"loop\" framedelay=\"2\" perframedelay=\"4,,x5\"/>"
           "<Image id=\"keep\" path=\"!nameless\" framemap=\"1,2\"/>"
           "<Sound id=\"b\" path=\"s.wav\"/>"
           "<Font path=\"fonts/plain\"/>"
           "<Font path=\"fonts/big.TTF\" size=\"+24pt\"/>"
           "</Resources></ResourceManifest>");
  ASSERT_TRUE(rm_->ParseResourcesFile(L"values.xml")) << narrow(rm_->GetErrorText());
  // Returns null for an unknown id, so that a missing record fails an assertion instead of
  // throwing from the map.
  auto image = [&](const wchar_t* id) {
    auto it = rm_->GetImageMap().find(id);
    return it == rm_->GetImageMap().end() ? nullptr : static_cast<ResourceManager::ImageRes*>(it->second);
  };
  ASSERT_NE(image(L"first"), nullptr);
  // This record comes before any SetDefaults, so its path stays as written.
  EXPECT_EQ(image(L"first")->mPath, L"first.png");
  ASSERT_NE(image(L"a"), nullptr) << "the id is the file name without its extension";
  EXPECT_EQ(image(L"a")->mPath, L"images/a.png");
  EXPECT_EQ(image(L"a")->mGroupName, L"G");
  // The prefix is written as "IMG_/" and loses its trailing slash, which makes the id IMG_b.
  ResourceManager::ImageRes* b = image(L"IMG_b");
  ASSERT_NE(b, nullptr);
  // The default path is "images" without a slash here and "images/" for the record before; both
  // are joined with exactly one slash.
  EXPECT_EQ(b->mPath, L"images/b.png");
  // The manifest says MIRROR in capitals, so the names of wrap modes are matched regardless of
  // case.
  EXPECT_EQ(b->mWrapMode, 2);
  // Written as " -12abc": the leading space is skipped and reading stops at the first character
  // that is no digit.
  EXPECT_EQ(b->mHue, -12);
  EXPECT_EQ(b->mRows, 1) << "a grid has at least one row";
  // rows="0" is raised to 1, so the grid holds 1 x 3 = 3 cels and total="9" is cut down to 3.
  EXPECT_EQ(b->mCelCount, 3) << "and no more cels than it holds";
  EXPECT_TRUE(b->mAutoAlpha);
  EXPECT_TRUE(b->mDropPixelCopy);
  // A red of -1 means that no colorize was given. It cannot be mistaken for a real value, as the
  // parser rejects negative colours.
  EXPECT_EQ(b->mColorize.red, -1);
  ResourceManager::ImageRes* c = image(L"IMG_c");
  ASSERT_NE(c, nullptr);
  // 99999999999 does not fit an int and is held at the largest value instead of wrapping round.
  EXPECT_EQ(c->mHue, INT_MAX);
  EXPECT_EQ(c->mAnimInfo.animType, 1);
  EXPECT_EQ(c->mAnimInfo.frameMap, std::vector<int>{0});
  ASSERT_NE(image(L"IMG_d"), nullptr);
  EXPECT_EQ(image(L"IMG_d")->mAnimInfo.animType, 3);
  // The list "4,,x5" reads as 4, 0, 0, and framedelay="2" turns the zeros into 2.
  EXPECT_EQ(image(L"IMG_d")->mAnimInfo.perFrameDelay, (std::vector<int>{4, 2, 2}))
      << "empty and unreadable items are 0, which the frame delay replaces";
  ResourceManager::ImageRes* kept = image(L"IMG_keep");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->mPath, L"!nameless") << "a \"!\" name takes no prefix";
  // The "!" alone keeps the default path off but does not mark the image as supplied by the
  // program. The id prefix still applies, hence IMG_keep.
  EXPECT_FALSE(kept->mProgramSupplied);
  // The record has framemap="1,2" but no anim attribute, so the map is ignored.
  EXPECT_TRUE(kept->mAnimInfo.frameMap.empty()) << "timing is read only for animations";

  ASSERT_EQ(rm_->GetSoundMap().count(L"IMG_b"), 1u) << "an image and a sound may share an id";
  auto font = [&](const wchar_t* id) {
    // An id that was not parsed makes at() throw, which fails the test.
    return static_cast<ResourceManager::FontRes*>(rm_->GetFontMap().at(id));
  };
  EXPECT_FALSE(font(L"IMG_plain")->mTrueType) << "a path without a \".\" is no TrueType font";
  // The extension is .TTF in capitals and is still recognised.
  EXPECT_TRUE(font(L"IMG_big")->mTrueType);
  // Written as "+24pt": the sign is accepted and the trailing letters are ignored.
  EXPECT_EQ(font(L"IMG_big")->mPointSize, 24);
  // The default path is put in front even though the record's own path already has a folder.
  EXPECT_EQ(font(L"IMG_big")->mPath, L"images/fonts/big.TTF");
}

}  // namespace
