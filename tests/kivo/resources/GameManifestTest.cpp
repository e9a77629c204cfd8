/*
 * Builds the game's content with the real build script and checks that the resource manager can
 * load what comes out. The fixture runs the script into a temporary folder, sets the asset root to
 * the loose output and registers the archive. The test then parses the manifest, loads one group
 * and takes resources by id, and each of those steps needs the one before it. Music is played by
 * its path, outside the manifest.
 */
#include <gtest/gtest.h>

#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "halvex/audio/MAudio.h"
#include "halvex/resource/MResource.h"
#include "halvex/util/MUtf8.h"
#include "host/Audio.h"
#include "tests/kivo/resources/ResourceTestSupport.h"

namespace {

using Kivo::ResourceManager;

// The content build's own output: the manifest the game starts with, its
// generated pictures and sounds in the expansion archive, the music loose.
class GameManifestTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    // The base SetUp creates app_ and rm_, which the test uses throughout.
    restest::ResourceTest::SetUp();
    const std::string out = dir_.file("content");
    const std::string cmd = testsupport::shellQuote(testsupport::python()) + " " +
                            testsupport::shellQuote(testsupport::sourceDir() + "/content/build_content.py") +
                            " --source " + testsupport::shellQuote(testsupport::sourceDir() + "/content") +
                            " --out " + testsupport::shellQuote(out) + " > /dev/null";
    // A failed build ends SetUp here, and GoogleTest then skips the test body, so a broken script
    // is reported with its command line and not as missing resources.
    ASSERT_EQ(testsupport::run(cmd), 0) << cmd;
    host::FileUtils::getInstance()->setAssetRoot(out + "/assets/");
    ASSERT_EQ(MResource::addArchive(MUtf8::toWide(out + "/main.obb").c_str(), nullptr, 0, nullptr), 0);
  }
  void TearDown() override {
    // The archive list and the music player are reached through static calls and do not belong to
    // the fixture, so they are dropped here by hand.
    MResource::cleanup();
    host::BackgroundMusic::destroyInstance();
    restest::ResourceTest::TearDown();
  }
};

TEST_F(GameManifestTest, TheGameGroupLoadsEverythingTheStartNeeds) {
  ASSERT_TRUE(rm_->ParseResourcesFile(L"properties/resources.xml"))
      << Kivo::WStringToString(rm_->GetErrorText());
  ASSERT_TRUE(rm_->LoadResources(L"Game")) << Kivo::WStringToString(rm_->GetErrorText());
  // The getters throw for a resource that is not loaded; the catch below turns that into a failure
  // showing the manager's text.
  try {
    for (const wchar_t* id : {L"IMAGE_CUSTOM_DRAGGING", L"IMAGE_CUSTOM_HAND", L"IMAGE_CUSTOM_POINTER",
                              L"IMAGE_CUSTOM_TEXT"}) {
      Kivo::KivoImage* cursor = rm_->GetImageThrow(id);
      EXPECT_EQ(cursor->GetWidth(), 32) << Kivo::WStringToString(id);
      EXPECT_EQ(cursor->GetHeight(), 32);
    }
    for (const wchar_t* id : {L"FONT_ZEZOZ_IVU_56", L"FONT_ZEZOZ_IVU_70", L"FONT_ZEZOZ_IVU_75"}) {
      Kivo::KivoFont* font = rm_->GetFontThrow(id);
      EXPECT_TRUE(font->IsOpen()) << Kivo::WStringToString(id);
    }
    EXPECT_NE(rm_->GetFontThrow(L"FONT_ZEZOZ_IVU_56").Get(), rm_->GetFontThrow(L"FONT_ZEZOZ_IVU_75").Get())
        << "each size is a font of its own";
    for (const wchar_t* id : {L"SOUND_CLICK", L"SOUND_POP", L"SOUND_SWAP", L"SOUND_MATCH"}) {
      // A sound is handed out as a sample number, so the sound manager is asked whether a loaded
      // sound stands behind it.
      const int sample = rm_->GetSoundThrow(id);
      EXPECT_NE(app_->GetSoundManager()->GetSampleSound(sample), nullptr);
    }
  } catch (const Kivo::ResourceManagerException& e) {
    FAIL() << Kivo::WStringToString(e.mMessage);
  }
  // A sound without a volume attribute gets 100, as LoadingTest shows, so 80 must have come from
  // the manifest.
  EXPECT_EQ(app_->GetSoundManager()->GetInitialSampleVolume(rm_->GetSoundThrow(L"SOUND_CLICK")), 80);

  // The music track is a loose file the host can stream.
  MMusic::playBGMusic("music/theme.ogg", 0, 0);
  EXPECT_TRUE(host::BackgroundMusic::getInstance()->isPlaying());
  MMusic::stopBGMusic();
}

}  // namespace
