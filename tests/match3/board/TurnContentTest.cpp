// What a turn plays and shows, as the content scripts make it, read back
// through the game's own readers: a sound file for every sound of swaps,
// landings, bought extras and the freezing bot, the hurry-up tune in the
// music table, and the red cover the hurry-up lays over the counter.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KivoRavez/images/ImageManager.h"
#include "tests/match3/board/ContentScriptTest.h"

namespace {

class TurnContentTest : public contenttest::ContentScriptTest {
 protected:
  TurnContentTest() : ContentScriptTest("make_turn_sounds.py") {}
  void SetUp() override {
    ContentScriptTest::SetUp();
    for (const char* script : {"make_special_art.py", "make_bot_art.py", "make_board_start_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, asset("")), 0) << script;
  }
};

TEST_F(TurnContentTest, EverySoundOfATurnHasAFile) {
  ExpectSoundFiles({"match3.swap", "match3.wrong_swap", "match3.fall_end", "match3.addextra",
                    "match3.bot_freeze"});
}

TEST_F(TurnContentTest, TheHurryUpTuneIsAnOggOfTheMusicTable) {
  TSoundTable sounds;
  TMusicTable music;
  ASSERT_TRUE(TSoundXMLReader().ParseXml(
      Kivo::StringToKivoString(testsupport::sourceDir() + "/content/assets/properties/sound.xml"),
      sounds, music));
  auto hurry = music.find(L"match3.music2");
  ASSERT_NE(hurry, music.end());
  std::ifstream ogg(asset(Kivo::KivoStringToString(hurry->second->file)), std::ios::binary);
  char magic[4] = {};
  ogg.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "OggS");
}

TEST_F(TurnContentTest, TheRedTimerCoverLoadsUnderTheNameTheBoardAsks) {
  Kivo::SharedItemRef<Kivo::KivoImage> cover =
      app_->GetImageManager()->GetSharedImage("images/match3/timer_cover_red", "");
  ASSERT_TRUE(cover.Get());
  EXPECT_EQ(cover->GetWidth(), 200);
  EXPECT_EQ(cover->GetHeight(), 90);
}

}  // namespace
