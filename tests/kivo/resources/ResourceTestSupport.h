// An application object with the managers a manifest loads through, over a
// temporary asset folder on a headless GL surface.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/resources/ResourceManager.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/WavCapture.h"

namespace restest {

struct ResourceApp : Kivo::KivoAppBase {
  ResourceApp() {
    mImageManager = new Kivo::ImageManager;
    mFontManager = new Kivo::FontManager;
    mMusicManager = new Kivo::MusicManager;
    mSoundManager = new Kivo::SoundManager;
  }
};

class ResourceTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 1);  // the same for every case of the process
    imagetest::ImageTest::SetUp();
    app_.reset(new ResourceApp);
    rm_.reset(new Kivo::ResourceManager);
  }
  void TearDown() override {
    rm_.reset();  // its images go while the GL surface is still there
    app_.reset();
    imagetest::ImageTest::TearDown();
  }
  // A manifest file under the asset folder; returns its name there.
  std::string manifest(const std::string& name, const std::string& xml) {
    EXPECT_TRUE(testsupport::writeFile(asset(name), xml));
    return name;
  }
  void sound(const std::string& name) {
    run("mkdir -p " + testsupport::shellQuote(asset(name.substr(0, name.rfind('/')))));
    EXPECT_TRUE(testsupport::writeFile(asset(name), testsupport::dcWav(8000, 0.1f, 0.2f)));
  }
  void font(const std::string& name) {
    run("mkdir -p " + testsupport::shellQuote(asset(name.substr(0, name.rfind('/')))) +
        " && cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf " +
        testsupport::shellQuote(asset(name)));
  }
  void image(const std::string& name, int w, int h, const std::vector<uint32_t>& argb) {
    run("mkdir -p " + testsupport::shellQuote(asset(name.substr(0, name.rfind('/')))));
    imagetest::writeImage(asset(name), w, h, argb);
  }
  static void run(const std::string& command) { EXPECT_EQ(testsupport::run(command), 0) << command; }

  std::unique_ptr<ResourceApp> app_;
  std::unique_ptr<Kivo::ResourceManager> rm_;
};

}  // namespace restest
