// The map scene's developer keys on chapter 1 of the content scripts beyond
// the camera's own: the new-bot level and the bot events, the three button
// hints in turn, the passed tutorial events cleared, the texture snapshot;
// the chests' tutorial reading the player's step from the profile; a
// login's wait window handing its answer to the scene through the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/profile/PlayerProfile.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

class SceneDeveloperKeysTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    Kivo::TInstances::GetTInst().mCheatMode = true;
  }
  void TearDown() override {
    Kivo::TInstances::GetTInst().mCheatMode = false;
    GamePlay::TProfile::SetProfile(&profile_);
    maptest::MapSceneTest::TearDown();
    player_.reset();
  }
  // A scene over the player's saved profile rather than the stand-in.
  Kivo::Scene& SceneOnPlayerProfile() {
    player_ = std::make_unique<GamePlay::PlayerProfile>();
    GamePlay::TProfile::SetProfile(player_.get());
    Kivo::Scene& s = BuildScene(false);
    s.RemoveAllEvents();
    return s;
  }
  // The types of the button hints queued, in queue order.
  static std::vector<std::string> Hints(const Kivo::Scene& s) {
    std::vector<std::string> out;
    for (const auto& e : s.GetEvents().Records())
      if (e->type == EVENT_BUTTON_HINT) out.push_back(e->strings.at("type"));
    return out;
  }

  std::unique_ptr<GamePlay::PlayerProfile> player_;
};

TEST_F(SceneDeveloperKeysTest, TheNewBotKeyGeneratesTheBotEventsAfterSettingTheStagesBot) {
  Kivo::Scene& s = BuildScene(false);
  // What the bot events decide last: with no castle event and the level
  // played (1 on a fresh start) not the one before the next, the camera
  // follows the stars.
  ASSERT_EQ(s.mCurrentLevel, 1);
  s.SetStarFollow(false);
  s.KeyDown(26);
  EXPECT_EQ(profile_.GetIntegerValue("FirstNewBotInStage", 0), 12);
  EXPECT_TRUE(s.GetStarFollow());
}

TEST_F(SceneDeveloperKeysTest, TheHintKeyCyclesTheStoreTheWheelAndTheCarriagesHints) {
  Kivo::Scene& s = SceneOnPlayerProfile();
  // The carriages' hint is due with exactly one building.
  player_->AddBuild("chest1");
  const struct Step {
    const char* what;
    std::vector<std::string> hints;  // queued after this press, in queue order
  } steps[] = {
      {"store", {"store"}},
      {"wheel", {"store", "wheel"}},
      {"carriages", {"store", "wheel", "carriage"}},
      // The queue keeps its priorities: the carriages' hint stays last.
      {"store again", {"store", "wheel", "store", "carriage"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    s.KeyDown(36);
    EXPECT_EQ(Hints(s), step.hints);
    // Each flag is read once by the event generation.
    EXPECT_FALSE(player_->GetBoolValue("ShowStoreButtonFx", false));
    EXPECT_FALSE(player_->GetBoolValue("ShowWheelButtonFx", false));
  }
}

TEST_F(SceneDeveloperKeysTest, TheTutorialAndSnapshotKeysActOnlyWithTheDeveloperFlag) {
  Kivo::Scene& s = SceneOnPlayerProfile();
  Kivo::ImageManager* images = app_->GetImageManager();
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    Kivo::TInstances::GetTInst().mCheatMode = developer;
    player_->AddTutorialEvenet("CastleEvent_1");
    player_->AddTutorialEvenet("CastleEvent_2");
    s.KeyDown(44);
    EXPECT_EQ(player_->GetTutorialEvents().empty(), developer);
    EXPECT_EQ(player_->IsTutorialEvent("CastleEvent_1"), !developer);
    // The snapshot is the image manager's own; the map loses nothing by it.
    const size_t pictures = images->GetSharedImageCount();
    const int chapter = s.mVisibleChapter;
    const bool slow = s.mSlowMotion;
    s.KeyDown(54);
    EXPECT_EQ(images->GetSharedImageCount(), pictures);
    EXPECT_EQ(s.mVisibleChapter, chapter);
    EXPECT_EQ(s.mSlowMotion, slow);
    EXPECT_EQ(s.mChapterChange, 0);
  }
}

TEST_F(SceneDeveloperKeysTest, TheChestTutorialGoesByThePlayersStepInTheProfile) {
  const struct Case {
    const char* what;
    int seen;     // the step the tutorial manager last read
    int profile;  // the player's step now
    bool queued;
    int after;    // the step the profile holds after the set-up
  } cases[] = {
      {"the profile moved on to the chest's step", 3, 7, true, 8},
      {"the profile went back before it", 7, 6, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    profile_.SaveLevel(1, 3, 1500);
    profile_.SetIntegerValue("PlayedLevel", 1);
    profile_.SetIntegerValue("addstar", 3);
    profile_.SetIntegerValue("addstar_lvl", 1);
    profile_.SetTutorialStep(c.seen);
    Kivo::TutorialManager::getInstance()->CheckTutorialStep();
    profile_.SetTutorialStep(c.profile);
    Kivo::Scene& s = BuildScene(true);
    ASSERT_EQ(s.GetBuildTutorialId(), 7);
    EXPECT_EQ(Queued(EVENT_CHEST_TUTORIAL), c.queued);
    EXPECT_EQ(profile_.GetTutorialStep(), c.after);
    EXPECT_EQ(s.CurrentTutorialStep(), c.after);
  }
}

TEST_F(SceneDeveloperKeysTest, ALoginsWaitWindowHandsItsAnswerToTheSceneThroughTheFrame) {
  // The frame makes its scene as the game does and shows it.
  Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
  frame->PreloadMap(false);
  frame->ChangeState(Kivo::SceneRoradu::SCENE_PLAY);
  Kivo::Scene* s = frame->GetScene();
  ASSERT_NE(s, nullptr);
  const struct Case {
    const char* what;
    const wchar_t* name;
    int code;
    bool answered;
  } cases[] = {
      {"another window", L"CastleInfo", 0, false},
      {"the window taken off the stage", L"WaitForLogin", -2, false},
      {"the login's answer", L"WaitForLogin", 0, true},
      {"the login's answer, any code", L"WaitForLogin", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->RemoveAllEvents();
    for (auto& w : s->mQueue) delete w.widget;
    s->mQueue.clear();
    // The map's own Facebook offer shows its window and waits for the login.
    s->AddEvent(Event(EVENT_FACEBOOK_OFFER, 17));
    for (int i = 0; i < 40 && !s->IsFacebookLoginAsked(); ++i) s->UpdateF(0.125f);
    ASSERT_TRUE(s->IsFacebookLoginAsked());
    frame->OnPop(c.name, c.code);
    EXPECT_EQ(s->IsFacebookLoginAsked(), !c.answered);
    EXPECT_EQ(s->GetEvents().Find(EVENT_FACEBOOK_OFFER) == nullptr, c.answered);
  }
  VoruZuvuder::Stage::GetCenterStage()->CleanUp();
  frame->DropSceneReference();
  delete s;
}

}  // namespace
