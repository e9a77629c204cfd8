// The save file's two forms and the reader that tells them apart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/profile/file/ProfileFileFixture.h"

namespace {

using GamePlay::PlayerProfile;
using profiletest::ProfileFileTest;
using profiletest::TestProfile;

std::string scrambled(std::string text) {
  PlayerProfile::ConvertData(text);
  return text;
}

std::pair<std::string, std::string> normalize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Positioned anywhere: the reader starts from the beginning itself.
  in.seekg(0, std::ios::end);
  return PlayerProfile::NormalizeData(in);
}

TEST_F(ProfileFileTest, ReaderTellsTheFormsApartAndDropsTheEndMarker) {
  const std::string xff(1, '\xFF'), xfe(1, '\xFE');
  struct Case {
    const char* name;
    std::string bytes;
    const char* ended;
    std::string text;
  } cases[] = {
      {"scrambled", scrambled("{ \"a\" : 1 }\n"), "false", "{ \"a\" : 1 }\n"},
      {"plain (developer mode)", "{ \"a\" : 1 }\n", "false", "{ \"a\" : 1 }\n"},
      // n bytes, marker and end marker: n - 2 bytes of text.
      {"scrambled with end marker", scrambled("abc") + xfe, "true", "abc"},
      {"plain with end marker", "abc" + xfe, "true", "abc"},
      {"empty file", "", "false", ""},
      {"marker only", xff, "false", ""},
      {"marker and end marker", xff + xfe, "true", ""},
      {"end marker only", xfe, "true", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testsupport::writeFile(appData() + "f", c.bytes));
    const auto read = normalize(appData() + "f");
    EXPECT_EQ(read.first, c.ended);
    EXPECT_EQ(read.second, c.text);
  }
}

TEST_F(ProfileFileTest, ScrambledStyledTextNeverLosesItsLastByte) {
  // The styled writer ends every text with a line feed, and no key byte
  // turns it into the end marker; every byte value before it comes back.
  EXPECT_NE('\n' ^ PlayerProfile::kScrambleKey, PlayerProfile::kEndMarker);
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string text = std::string("x") + static_cast<char>(b) + "\n";
    ASSERT_TRUE(testsupport::writeFile(appData() + "f", scrambled(text)));
    const auto read = normalize(appData() + "f");
    EXPECT_EQ(read.first, "false");
    EXPECT_EQ(read.second, text);
  }
}

TEST_F(ProfileFileTest, SavedFileIsScrambledOrPlainInDeveloperMode) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer mode" : "normal");
    TestProfile p;
    p.developerMode = developer;
    ASSERT_FALSE(p.LoadProfile(document(321)));
    ASSERT_TRUE(p.SaveProfile());
    const std::string bytes = testsupport::readFile(saveFile());
    ASSERT_FALSE(bytes.empty());
    const std::string styled = Json::StyledWriter().write(p.GetDocument());
    if (developer) {
      EXPECT_EQ(bytes, styled);
      EXPECT_EQ(bytes.front(), '{');
    } else {
      EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
      EXPECT_EQ(bytes, scrambled(styled));
    }
    // Either form loads back the same way.
    TestProfile again;
    again.LoadProfile(Json::Value());
    EXPECT_EQ(coins(again.GetDocument()), 321);
    EXPECT_EQ(again.GetDocument(), p.GetDocument());
  }
}

TEST_F(ProfileFileTest, NonProfileFilesAreNotRead) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"null", "null"},
      {"array", "[1, 2]"},
      {"records not pairs", R"({"Device": {"Coins": 5}, "Progress": ["", {}]})"},
      {"record not an object", R"({"Device": ["", 5], "Progress": ["", {}]})"},
      {"no progress", R"({"Device": ["", {}]})"},
      {"nested too deep", std::string(500, '[') + std::string(500, ']')},
      {"cut short", R"({"Device": ["", {"Coins": 5}], "Progre)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testsupport::writeFile(appData() + "f", scrambled(c.text)));
    Json::Value doc;
    EXPECT_FALSE(PlayerProfile::ReadSaveFile(appData() + "f", doc));
  }
  // Comments are allowed, as in any of the game's JSON files.
  ASSERT_TRUE(testsupport::writeFile(
      appData() + "f", "// kept by hand\n{\"Device\": [\"\", {}], \"Progress\": [\"\", null]}"));
  Json::Value doc;
  EXPECT_TRUE(PlayerProfile::ReadSaveFile(appData() + "f", doc));
}

}  // namespace
