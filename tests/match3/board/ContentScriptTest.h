// A test application over a fresh asset folder that one content script has
// filled, for reading the board's content back through the game's readers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace contenttest {

class ContentScriptTest : public imagetest::ImageTest {
 protected:
  explicit ContentScriptTest(std::string script) : script_(std::move(script)) {}
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    app_ = new graphicstest::TestApp(display_, 1920, 1080, true);
    ASSERT_EQ(testsupport::runContentScript(script_, asset("")), 0);
  }
  void TearDown() override {
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  // The sound table names every sound, and each has a WAV file.
  void ExpectSoundFiles(const std::vector<std::string>& sounds) {
    std::filesystem::create_directories(asset("properties"));
    ASSERT_TRUE(testsupport::writeFile(
        asset("properties/sound.xml"),
        testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/sound.xml")));
    TSoundTable table;
    TMusicTable music;
    ASSERT_TRUE(TSoundXMLReader().ParseXml(L"properties/sound.xml", table, music));
    for (const std::string& s : sounds) {
      SCOPED_TRACE(s);
      auto entry = table.find(Kivo::StringToKivoString(s));
      ASSERT_NE(entry, table.end());
      std::ifstream wav(asset(Kivo::KivoStringToString(entry->second->file) + ".wav"),
                        std::ios::binary);
      char riff[4] = {};
      wav.read(riff, 4);
      EXPECT_EQ(std::string(riff, 4), "RIFF");
    }
  }
  graphicstest::TestApp* app_ = nullptr;

 private:
  std::string script_;
};

}  // namespace contenttest
