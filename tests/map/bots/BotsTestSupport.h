// Castle bot tests on a headless surface with a sound table of the bots'
// sounds (each played sound is recorded as "sounds/map/<id>"), stepped at
// a fixed 1/64 s so the timers add up exactly.
#pragma once

#include <string>
#include <vector>

#include "tests/map/MapTestSupport.h"

namespace maptest {

constexpr float kStep = 1.0f / 64;

class BotsTest : public MapGLTest {
 protected:
  void SetUp() override {
    MapGLTest::SetUp();
    std::string sounds;
    for (const char* id : {"bot_jump", "bot_running", "bot_landing", "good_bot_death",
                           "bad_bot_death", "good_bot_add", "jail_open"})
      sounds +=
          std::string("<Sound id=\"") + id + "\" file=\"sounds/map/" + id + "\" volume=\"1\"/>";
    WriteAsset("properties/sound.xml",
               "<SoundAndMusic><Sounds>" + sounds + "</Sounds></SoundAndMusic>");
    app_->EnableSound();
  }
  // The bots' figures of the content script, for the tests that watch them.
  void MakeFigures() {
    ASSERT_EQ(testsupport::runContentScript("make_map_bot_art.py", dir_.path()), 0);
  }
  // The recorded sounds by id, and forgotten.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> ids;
    for (const std::string& file : app_->soundNames)
      ids.push_back(file.substr(file.rfind('/') + 1));
    app_->soundNames.clear();
    return ids;
  }
};

}  // namespace maptest
