// The ranking group and the friends slider on the shell's popup rig (the
// real centre stage of a headless GL surface): the shipped texts and
// layouts, the content scripts' art for the windows and the slider, the
// content's bitmap font as the game's text fonts, and a real profile in
// the rig's app-data folder that both the level's windows and the social
// code read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/shell/LoadingScreen.h"
#include "game/social/SocialProfile.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/ranking/FriendsSlider.h"
#include "game/social/ranking/TopScoresGroup.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/social/facebook/SocialFixture.h"

namespace rankingtest {

// The slider's and the windows' common textures as the shipped table names
// them.
constexpr const char* kResources = R"(<root><group name="common">
  <res name="window.border_1" image="images/commons/windows/border_1"/>
  <res name="window.border_2" image="images/commons/windows/border_2"/>
  <res name="window.title_plate" image="images/commons/windows/title_plate"/>
  <res name="btn.close" image="images/commons/buttons/btn_close"/>
  <res name="window.standart" image="images/commons/windows/window_standart"/>
  <res name="window.stars_hole" image="images/commons/windows/stars_hole"/>
  <res name="window.text" image="images/commons/windows/window_text"/>
  <res name="fs.circle" image="images/friends/fs_circle"/>
  <res name="fs.bg_player" image="images/friends/fs_bg_player"/>
  <res name="fs.btn_facebook" image="images/friends/fs_btn_facebook"/>
</group></root>)";

class RankingTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    for (const char* script : {"make_ranking_art.py", "make_window_art.py", "make_map_window_art.py",
                               "make_end_window_art.py", "make_carriage_art.py", "make_hud_art.py",
                               "make_loading_art.py", "make_tutorial_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    // The crowns of places 1-3 come with the pedestal's art; plain ones here.
    for (int n = 1; n <= 3; ++n) picture("images/friends/king0" + std::to_string(n), 28, 20, 0xFFFFC828u);
    ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
    graphicstest::initTextCharacters(L" 0123456789.,!+-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = Kivo::FONT_ZEZOZ_IVU_56 = font_.get();
    ShippedTextsAndLayouts();
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), kResources));
    TResourceManager::GetInstance()->LoadCommon();
    Kivo::DataManager::Shutdown();

    ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::sourceDir() +
                               "/content/scripts/make_start_profile.py --out " + dir_.path()),
              0);
    profile_ = std::make_unique<socialtest::QuietProfile>(dir_.file("appdata/"));
    profile_->LoadStartProfile();
    GamePlay::TProfile::SetProfile(profile_.get());
    Kivo::social::UseProfile(profile_.get());
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    Kivo::TInstances::GetTInst().mCheatMode = false;
    Kivo::SetNeighbours(rec_.neighbours());
    friends_ = Kivo::social::FriendManager::GetInstance();
  }
  void TearDown() override {
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    Kivo::social::TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    Kivo::social::UseProfile(nullptr);
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
    Kivo::DataManager::Shutdown();
    popuptest::PopupTest::TearDown();
    profile_.reset();
    font_.reset();
  }

  // Levels 1 to n - 1 won, so that n is the player's current level.
  void Reached(int n) {
    for (int level = 1; level < n; ++level) profile_->SaveLevel(level, 1, 100 * level);
  }
  // A new group on the stage through the owner's queue, as the board and the
  // map queue it.
  Kivo::social::TopScoresGroup* Queue(Kivo::social::TopScoresGroup* group, const wchar_t* name = L"group") {
    owner_.Push_to_queue(name, group, &owner_);
    Step(1.0f / 60, &owner_);
    return group;
  }
  // Frames of 1/60 s until the condition holds (false after the limit).
  template <typename Done>
  bool StepUntil(Done done, int limit = 300) {
    for (int i = 0; i < limit && !done(); ++i) Step(1.0f / 60, &owner_);
    return done();
  }

  std::unique_ptr<Kivo::KivoFont> font_;
  std::unique_ptr<socialtest::QuietProfile> profile_;
  shelltest::Recorder rec_;
  popuptest::Owner owner_;
  Kivo::social::FriendManager* friends_ = nullptr;
};

}  // namespace rankingtest
