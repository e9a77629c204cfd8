/*
 * Loads the sound table and the meadow description that ship with the game, instead of texts made
 * up for a test, and checks a few names, files and counts. Editing that content can therefore make
 * this case fail without any change to the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "tests/foundation/sound/SoundTestSupport.h"

namespace {

// The game's own sound table and meadow ambient, read from the content
// folder as they are written.
TEST(SoundContent, TheTableAndTheMeadowRead) {
  testsupport::TempDir dir;
  testsupport::inChild([&] {
    // Set before SoundApp builds the sound managers, so that they need no real audio device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    host::FileUtils::getInstance()->setAssetRoot(testsupport::sourceDir() + "/content/assets/");
    host::FileUtils::getInstance()->setWritablePath(dir.file("data/"));
    soundtest::SoundApp app;

    TSoundTable sounds;
    TMusicTable music;
    TSoundXMLReader reader;
    ASSERT_TRUE(reader.ParseXml(L"properties/sound.xml", sounds, music));
    ASSERT_EQ(sounds.count(L"coolbutton"), 1u);
    EXPECT_EQ(sounds.at(L"coolbutton")->file, L"sounds/click");
    ASSERT_EQ(music.count(L"theme"), 1u);
    TSoundSystem::GetInstance()->PlayMusic("theme");
    // The track volume is the table's value times 100, so the theme stands at 0.6 there.
    EXPECT_FLOAT_EQ(TSoundSystem::GetInstance()->getCurrentMusicVolume(), 60);

    Kivo::TAmbientManager m;
    m.LoadAmbientINI("meadow");
    ASSERT_EQ(TAmbientSystem::GetInstance()->GetStreams().size(), 1u);
    const auto& elements = TAmbientSystem::GetInstance()->GetStreams()[0]->GetElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements.front()->GetName(), "bird");
    // A count of 2 means two items separated by a comma, not a range.
    EXPECT_EQ(elements.front()->GetParams().at("volume").count, 2);
    EXPECT_EQ(elements.back()->GetParams().count("loop"), 1u);
  });
}

}  // namespace
