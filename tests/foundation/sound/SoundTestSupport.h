// The application as the game's sound code sees it: the real sound and music
// managers on OpenAL Soft's null output, a package folder the test fills, a
// clock the test moves, and the sound names the application was told of.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavCapture.h"

namespace soundtest {

struct SoundApp : Kivo::KivoAppBase {
  SoundApp() {
    mMusicManager = new Kivo::MusicManager;
    mSoundManager = new Kivo::SoundManager;
  }
  uint32_t GetClock() override { return clock; }
  void AddSoundName(const Kivo::KivoString& name) override {
    soundNames.push_back(Kivo::KivoStringToString(name));
  }
  Kivo::SoundManager& sm() { return *GetSoundManager(); }

  uint32_t clock = 1000;
  std::vector<std::string> soundNames;
};

class SoundTest : public ::testing::Test {
 protected:
  // Writes a package file (folders made as needed).
  void asset(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.file("assets/" + name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
  }
  // A sample that lasts far longer than any case runs.
  void sample(const std::string& name) { asset(name, testsupport::dcWav(8000, 0.1f, 20.f)); }

  // Runs the body in its own process on the package folder.
  void inChild(const std::function<void(SoundApp&)>& body) {
    testsupport::inChild([&] {
      setenv("ALSOFT_DRIVERS", "null", 1);
      host::FileUtils::getInstance()->setAssetRoot(dir_.file("assets") + "/");
      host::FileUtils::getInstance()->setWritablePath(dir_.file("data/"));
      SoundApp app;
      body(app);
    });
  }

  testsupport::TempDir dir_;
};

}  // namespace soundtest
