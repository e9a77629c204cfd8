// The developer piece strip's art as the content script makes it, read
// through the resource manager from both groups that name it: every piece
// of the strip in each of its kinds has a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "tests/match3/board/ContentScriptTest.h"

namespace {

class CheatsContentTest : public contenttest::ContentScriptTest {
 protected:
  CheatsContentTest() : ContentScriptTest("make_cheats_art.py") {}
};

TEST_F(CheatsContentTest, TheStripsAtlasLoadsWithEveryKindOfEveryPiece) {
  std::filesystem::create_directories(asset("properties"));
  ASSERT_TRUE(testsupport::writeFile(
      asset("properties/res.xml"),
      testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/res.xml")));
  for (const char* group : {"match3_test", "match3"}) {
    SCOPED_TRACE(group);
    testsupport::LogCapture log;
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->LoadXml(group, false);
    std::shared_ptr<TAtlasTexture> atlas = resources->GetAtlas("cheats");
    EXPECT_FALSE(log.contains("ATLAS NOT FOUND"));
    ASSERT_NE(atlas, nullptr);
    for (int i = 0; i < 6; ++i) {
      for (const char* kind : {"", "v", "h", "cb"}) {
        const std::string frame = kind + std::to_string(i);
        EXPECT_NE(atlas->GetAtlasRect(frame), nullptr) << frame;
      }
    }
    EXPECT_NE(atlas->GetAtlasRect("multicolor"), nullptr);
    resources->ClearResgroup(group);
  }
}

}  // namespace
