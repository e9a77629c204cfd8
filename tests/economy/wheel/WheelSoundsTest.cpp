// The sounds the wheel of fortune and the daily reward play, through the
// game's sound table and the real sound manager on OpenAL Soft's null
// output: every name resolves to a file the content script made, and the
// sound manager loads and starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/economy/wheel/WheelOfFortuneLogic.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "tests/foundation/sound/SoundTestSupport.h"

namespace {

TEST(WheelSounds, EveryNameTheWindowsPlayReachesTheSoundManagerWithItsFile) {
  testsupport::TempDir dir;
  const std::string assets = dir.file("assets");
  for (const char* script : {"make_wheel_sounds.py", "make_turn_sounds.py", "make_castle_art.py"})
    ASSERT_EQ(testsupport::runContentScript(script, assets), 0) << script;
  testsupport::run("mkdir -p " + testsupport::shellQuote(assets + "/properties"));
  ASSERT_TRUE(testsupport::writeFile(
      assets + "/properties/sound.xml",
      testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/sound.xml")));
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"coin_fly", "sounds/wheel/coin_fly"},         {"match3.arrive2", "sounds/wheel/arrive2"},
      {"drop_fortune", "sounds/wheel/drop_fortune"}, {"spin_knock", "sounds/wheel/spin_knock"},
      {"match3.addextra", "sounds/match3/addextra"}, {"wow", "sounds/map/wow"},
  };
  testsupport::inChild([&] {
    setenv("ALSOFT_DRIVERS", "null", 1);
    host::FileUtils::getInstance()->setAssetRoot(assets + "/");
    host::FileUtils::getInstance()->setWritablePath(dir.file("data/"));
    soundtest::SoundApp app;
    // The windows' own way to a sound, as the game installs it.
    const auto play = Kivo::WheelOfFortuneLogic::DefaultServices().playSound;
    ASSERT_TRUE(play);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      app.soundNames.clear();
      testsupport::LogCapture log;
      play(c.name);
      EXPECT_EQ(app.soundNames, std::vector<std::string>{c.file});
      EXPECT_FALSE(log.contains("SOUND NOT FOUND"));
      const int id = app.sm().LoadSample(Kivo::StringToKivoString(c.file), 100);
      EXPECT_NE(id, -1);
    }
    TSoundSystem::Shutdown();
  });
}

}  // namespace
