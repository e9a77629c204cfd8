// The map's level-start and chest windows on a headless GL surface with the
// content scripts' art, the shipped layouts and texts: the level-start
// window's medals, castle bot, modes and codes, the scene's part when a
// level is tapped and its window closes, and the chest window a tapped
// closed chest opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/map/carriages/OwnFriendRecord.h"
#include "game/map/chests/TBuild.h"
#include "game/map/windows/LevelInfo.h"
#include "game/map/windows/TBuildingInfo.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/social/contract/FacebookAccount.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/TopScoresGroup.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

// Who is logged in to Facebook here; friend data comes only with a login.
std::string gFacebookId;

}  // namespace

namespace Kivo {
namespace FacebookAccount {
// The test's own answer to who is logged in: an empty id means nobody, and a test sets the global
// before it makes its window.
std::string PlayerId() { return gFacebookId; }
}  // namespace FacebookAccount
}  // namespace Kivo

namespace {

using Kivo::LevelInfo;

// The group's calls in order: "fade <code>", "login".
class RecordingGroup : public Kivo::TopScoresGroup {
 public:
  void SetWin(int, int, int, int, int, int) override {}
  void SetLose(int, int, int, int, bool) override {}
  void SetInfo(int, int, int, int, int, int, int) override {}
  // Only notes the code. The window isn't taken away, so a test can go on pressing its buttons and
  // show that later presses add no call.
  void FadeOut(int code) override { calls.push_back("fade " + std::to_string(code)); }
  // No answer follows by itself. A test plays the answer by calling ApplyLoginAnswer on the window
  // when it wants it to arrive.
  void Login() override { calls.push_back("login"); }
  void ApplyLoginAnswer() override {}
  Kivo::Widget* GetWindow() override { return nullptr; }
  std::vector<std::string> calls;
};

// The windows' textures beside the map's: the plates are pictures of the
// window kit's and the map windows' own art.
constexpr const char* kWindowTextures = R"(
  <group name="common">
    <res name="window.border_1" image="images/commons/windows/border_1"/>
    <res name="window.border_2" image="images/commons/windows/border_2"/>
    <res name="window.title_plate" image="images/commons/windows/title_plate"/>
    <res name="window.standart" image="images/commons/windows/base_connect"/>
    <res name="window.stars_hole" image="images/map/b_info/field2"/>
  </group>
  <group name="map_windows">
    <res name="l_info.btn_play" image="images/map/l_info/btn_play"/>
    <res name="l_info.btn_close" image="images/map/l_info/btn_close"/>
    <res name="l_info.l_rate_bronze" image="images/map/l_info/l_rate_bronze"/>
    <res name="l_info.l_rate_sylver" image="images/map/l_info/l_rate_sylver"/>
    <res name="l_info.l_rate_gold" image="images/map/l_info/l_rate_gold"/>
    <res name="l_info.pedestal_long" image="images/map/l_info/pedestal_long"/>
    <res name="l_info.pedestal_short" image="images/map/l_info/pedestal_short"/>
    <res name="b_info.field1" image="images/map/b_info/field1"/>
    <res name="b_info.field2" image="images/map/b_info/field2"/>
    <res name="b_info.star" image="images/map/b_info/star"/>
  </group>
</root>)";

// Adds the windows' art, textures and texts to the map fixture and makes filled level-start
// windows. The login id, the castle source and the two fonts are globals, so they are reset around
// each test to keep one from leaking into the next.
class MapWindowsTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    // The pictures have to exist before the texture groups that name them are loaded further down.
    for (const char* script : {"make_map_window_art.py", "make_window_art.py", "make_loading_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    std::string textures = maptest::kMapTextures;
    // Replaces the last closing root tag, seven characters long, with the windows' groups. That
    // text ends in a closing root tag of its own, so the joined file stays well formed.
    textures.replace(textures.rfind("</root>"), 7, kWindowTextures);
    WriteAsset("properties/res.xml", textures);
    CopyProperties({"default.xml"});
    // Reads the properties again now that the windows' texts are in place, and comes before the
    // loads that look up the added texture groups.
    ASSERT_TRUE(app_->LoadProperties());
    TResourceManager::GetInstance()->LoadCommon();
    TResourceManager::GetInstance()->LoadXml("map_windows", true);
    gFacebookId.clear();
    LevelInfo::sCastleSource = nullptr;
  }
  void TearDown() override {
    LevelInfo::sCastleSource = nullptr;
    gFacebookId.clear();
    // A test may point these at a font on its own stack. Cleared here, they can't lead a later
    // test to a font that is gone.
    Kivo::FONT_ZEZOZ_IVU_56 = nullptr;
    Kivo::FONT_ZEZOZ_IVU_70 = nullptr;
    MapSceneTest::TearDown();
  }
  // A window filled for level 5 of stage 2 with the player's score and stars.
  std::unique_ptr<LevelInfo> Window(int score, int stars) {
    // The window keeps the address of group_, which lives in the fixture and so outlives a window
    // held by a test. Init fills in the numbers, and RecalcTarget then decides between the duel
    // and the player alone.
    auto w = std::make_unique<LevelInfo>(&group_);
    w->Init(5, 2, score, stars);
    w->RecalcTarget();
    return w;
  }
  // Replaces the whole friends file, so a second call doesn't add to the first. Call it before
  // making the window that should show these friends.
  void Friends(const std::string& scores) {
    WriteAsset("properties/level_friends.xml", "<friends>" + scores + "</friends>");
  }
  RecordingGroup group_;
};

TEST_F(MapWindowsTest, TheStarsWonGiveTheirMedalsAndTheTitleNamesTheLevel) {
  const char* kMedals[] = {"images/map/l_info/l_rate_bronze", "images/map/l_info/l_rate_sylver",
                           "images/map/l_info/l_rate_gold"};
  for (int stars = 0; stars <= 3; ++stars) {
    SCOPED_TRACE(stars);
    auto w = Window(0, stars);
    EXPECT_EQ(w->GetTitle(), L"Level 5");
    // The medals add up instead of replacing each other: two stars show bronze and silver. A wrong
    // count must end the test here because the loop indexes the list.
    ASSERT_EQ(w->GetMedals().size(), static_cast<size_t>(stars));
    for (int i = 0; i < stars; ++i) {
      const auto& medal = w->GetMedals()[i];
      EXPECT_EQ(medal->GetParent(), w->GetBackground().get());
      // The medal is its texture's picture: the three differ by colour only.
      EXPECT_EQ(medal->GetTextureWidth(),
                Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(kMedals[i], "")->GetWidth());
    }
  }
}

TEST_F(MapWindowsTest, TheFirstCastleHoldingTheLevelShowsItsBotUnlessFinished) {
  using Save = GamePlay::TProfile::sCastleSave;
  struct Case {
    const char* what;
    // The list in braces holds the castle's levels, and the window is for level 5. In these cases
    // a second number of 2 gives no bot, 1 a happy one and 0 an angry one. In the last case the
    // finished castle is passed over, the second castle gives the happy bot, and the third, which
    // would be angry, is never reached.
    std::vector<Save> castles;
    const char* skin;  // "" for no bot
    const char* animation;
  } cases[] = {
      {"no castle holds it", {{1, 0, 0, {3, 4}}}, "", ""},
      {"a finished castle", {{1, 2, 0, {5}}}, "", ""},
      {"freed good bots", {{1, 1, 0, {5}}}, "bot_yellow", "happy"},
      {"bad bots", {{1, 0, 1, {2, 5}}}, "bot_blue", "angry"},
      {"the first match counts", {{1, 2, 0, {5}}, {2, 1, 0, {5}}, {3, 0, 0, {5}}}, "bot_yellow", "happy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The source refers to the current case, so it has to be set anew in each round before the
    // window asks for it. TearDown drops the last one.
    LevelInfo::sCastleSource = [&] { return c.castles; };
    auto w = Window(0, 0);
    EXPECT_EQ(w->GetBot() != nullptr, *c.skin != 0);
    EXPECT_EQ(w->GetBotSkin(), c.skin);
    EXPECT_EQ(w->GetBotAnimation(), c.animation);
    if (w->GetBot()) { EXPECT_EQ(w->GetBot()->GetParent(), w->GetBackground().get()); }
  }
}

TEST_F(MapWindowsTest, ABestFriendAtOrAboveTheScoreStandsAgainstThePlayer) {
  // One friend for each rule. Against a player's 100 both Ada and Bo qualify and Bo is the better.
  // Cy's 5000 is marked fake, Di has no score, and Ed's 9000 belongs to level 6, so none of those
  // three may be chosen. With 1300 the player is above Bo and stands alone.
  Friends(R"(<friend id="7" name="Ada"><score level="5" value="900"/></friend>
             <friend id="8" name="Bo"><score level="5" value="1200"/></friend>
             <friend id="9" name="Cy" fake="true"><score level="5" value="5000"/></friend>
             <friend id="10" name="Di"><score level="5" value="0"/></friend>
             <friend id="11" name="Ed"><score level="6" value="9000"/></friend>)");
  struct Case {
    const char* what;
    const char* login;
    int score;
    int mode;
    const wchar_t* shown;  // the shown record's name
    const wchar_t* friendScore;
    const wchar_t* playerScore;
  } cases[] = {
      {"no login, no friend data", "", 100, LevelInfo::kAlone, L"You", L"", L"100"},
      {"the best friend above", "42", 100, LevelInfo::kVersus, L"Bo", L"1200", L"100"},
      {"a friend at the player's score", "42", 1200, LevelInfo::kVersus, L"Bo", L"1200", L"1200"},
      {"none at or above", "42", 1300, LevelInfo::kAlone, L"You", L"", L"1300"},
      {"a score of 0 draws no score", "42", 0, LevelInfo::kVersus, L"Bo", L"1200", L""},
      {"alone with a score of 0", "", 0, LevelInfo::kAlone, L"You", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must be set before the window is made, since friend data is taken only when somebody is
    // logged in.
    gFacebookId = c.login;
    auto w = Window(c.score, 0);
    EXPECT_EQ(w->GetMode(), c.mode);
    ASSERT_NE(w->GetShown(), nullptr);
    EXPECT_EQ(w->GetShown()->firstName, c.shown);
    EXPECT_EQ(w->GetFriendScoreText(), c.friendScore);
    EXPECT_EQ(w->GetPlayerScoreText(), c.playerScore);
    // Versus shows both avatars and both pedestals, alone one of each.
    EXPECT_EQ(w->GetDuelSprites().size(), c.mode == LevelInfo::kVersus ? 4u : 2u);
    // Laid out again, the old sprites leave the plate.
    const size_t children = w->GetBackground()->GetChildCount();
    // The second layout has to take its two or four old sprites off the plate before it adds new
    // ones. If it didn't, the child count would grow with each call.
    w->RecalcTarget();
    EXPECT_EQ(w->GetBackground()->GetChildCount(), children);
  }
}

TEST_F(MapWindowsTest, ThePlayerStandsUnderTheOwnRecordsNameOnceLoggedIn) {
  struct Case {
    const char* what;
    bool record;
    const wchar_t* name;  // the own record's first name
    const wchar_t* shown;
  } cases[] = {
      {"no own record yet", false, L"", L"You"},
      {"a record without a name", true, L"", L"You"},
      {"logged in as Mira", true, L"Mira", L"Mira"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The own record is shared between windows, so it is thrown away before each case. Otherwise
    // the first name set in one case would still be there in the next.
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    // Asking for the own record creates it when there is none, which is how the second case gets a
    // record that exists but has an empty name.
    if (c.record) Kivo::OwnFriendRecord()->firstName = c.name;
    auto w = Window(100, 0);
    EXPECT_EQ(w->GetMode(), LevelInfo::kAlone);
    EXPECT_EQ(w->GetPlayer().firstName, c.shown);
    ASSERT_NE(w->GetShown(), nullptr);
    EXPECT_EQ(w->GetShown()->firstName, c.shown);
  }
  // The record holds pictures of this test's image manager.
  Kivo::TInstances::GetTInst().mMyFriend.reset();
}

TEST_F(MapWindowsTest, TheShippedLayoutKeepsThePlayersScoreAboveThePlayButton) {
  CopyProperties({"panels_settings.xml"});
  // The settings were read before the shipped file was copied, so without this the window would
  // still use the fixture's layout.
  Kivo::Settings::getInstance()->Reload();
  auto w = Window(3000, 0);
  ASSERT_EQ(w->GetMode(), LevelInfo::kAlone);
  // An empty score would draw nothing, and the comparison below would then prove nothing about the
  // layout.
  ASSERT_FALSE(w->GetPlayerScoreText().empty());
  // The score's line is as tall as the font it is measured with: 56 pixels
  // for FONT_ZEZOZ_IVU_56; the button is drawn over the plate's texts.
  const int lineBottom = w->GetPlayerScoreRect().y + 56;
  EXPECT_LE(lineBottom, w->GetPlayButton()->mY) << "the score runs under the play button";
}

TEST_F(MapWindowsTest, AFriendWhoseScoreIsZeroIsNotShown) {
  Friends(R"(<friend id="10" name="Di"><score level="5" value="0"/></friend>)");
  gFacebookId = "42";
  // Di's 0 is not below the player's 0, so the rule "at or above" alone would let her in. A friend
  // without points has to be left out before that comparison.
  EXPECT_EQ(Window(0, 0)->GetMode(), LevelInfo::kAlone);
}

TEST_F(MapWindowsTest, PlayAndCloseGiveTheirCodesAndLaterPressesAreRefused) {
  struct Case {
    const char* what;
    int hearts;
    // Id 0 is play and 2 is close. Each case presses three times and only the first press may
    // count, so the group must hear exactly one fade.
    std::vector<int> presses;  // button ids, in order
    int code;
    std::vector<std::string> calls;
    // Play remembers the level even when there are no lives, because the scene needs it afterwards
    // for the window that sells them. Close leaves nothing behind.
    int remembered;   // "LevelInfoOnPop", 0 unset
    int handedLevel;  // the level the map frame handed on, 0 none
    int ownScore;     // the player's own record's score on the level after
  } cases[] = {
      {"play with a life", 3, {0, 0, 2}, 100, {"fade 100"}, 5, 5, 3333},
      {"play without lives", 0, {0, 0, 2}, -100, {"fade -100"}, 5, 0, 7},
      {"close", 3, {2, 0, 2}, 0, {"fade 0"}, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    // Adds the difference to what the fresh profile holds, which may be negative, so the case
    // starts with exactly its number of lives.
    profile_.AddHearts(c.hearts - profile_.GetHearts());
    // The match frame is shared and keeps the level it was last given. Without this reset the
    // cases that hand on nothing would still see level 5 from the first one.
    Kivo::PuzzleRoradu::GetInstance()->SetLevelParams(0, 0, 0);
    group_.calls.clear();
    profile_.SaveLevel(5, 2, 3333);
    auto w = Window(0, 0);
    Kivo::FBFriend* own = Kivo::OwnFriendRecord();
    ASSERT_NE(own, nullptr);
    // A marker set after the window is made. It turns into the saved 3333 only when play really
    // starts the level, and stays 7 for the two other ways out.
    own->levelScore = 7;
    for (int press : c.presses) w->ButtonDepress(press);
    EXPECT_EQ(own->levelScore, c.ownScore);
    EXPECT_EQ(w->GetReturnCode(), c.code);
    EXPECT_EQ(group_.calls, c.calls);
    EXPECT_EQ(profile_.GetIntegerValue("LevelInfoOnPop", 0), c.remembered);
    EXPECT_EQ(Kivo::PuzzleRoradu::GetInstance()->GetLevel(), c.handedLevel);
  }
  // The record holds pictures of this test's image manager.
  Kivo::TInstances::GetTInst().mMyFriend.reset();
}

TEST_F(MapWindowsTest, ALoginThatChangedTheProfileClosesWithItsCodeAndOneThatDidNotWaitsOn) {
  GamePlay::PlayerProfile player;
  // This test needs a real profile because the login status is what tells a changed profile from
  // an unchanged one.
  GamePlay::TProfile::SetProfile(&player);
  player.AddHearts(5);
  bool rebuilt = false;
  // Hooks into the rebuild, so the test learns that one was asked for without the map being built
  // again. The flag is a local, so the hook is good only while this test runs.
  scene_->mLoginRebuild = [&] { rebuilt = true; };
  auto w = Window(0, 0);
  w->Login();
  EXPECT_TRUE(w->IsLoggingIn());
  w->ButtonDepress(LevelInfo::kPlay);
  w->ButtonDepress(LevelInfo::kClose);
  EXPECT_EQ(group_.calls, std::vector<std::string>{"login"}) << "buttons are dead while logging in";
  // No login came: the buttons work again, the window stays.
  w->ApplyLoginAnswer();
  EXPECT_FALSE(w->IsLoggingIn());
  EXPECT_EQ(w->GetReturnCode(), 0);
  EXPECT_FALSE(rebuilt);
  // Makes the second login count as one that changed the profile. The first answer came without it
  // and merely gave the buttons back.
  player.SetLoginStatus(true);
  w->Login();
  w->ApplyLoginAnswer();
  EXPECT_EQ(w->GetReturnCode(), 200);
  EXPECT_TRUE(rebuilt) << "the map rebuilds for the new profile";
  EXPECT_EQ(group_.calls, (std::vector<std::string>{"login", "login", "fade 200"}));
  w->ButtonDepress(LevelInfo::kPlay);
  EXPECT_EQ(group_.calls.size(), 3u) << "and stay dead after it";
  // The profile used here is a local about to be destroyed, so the shared pointer goes back to the
  // fixture's before the tear-down.
  GamePlay::TProfile::SetProfile(&profile_);
}

}  // namespace

namespace {

// Runs the same windows from the map's side: a tap on the built scene opens them, and the test
// then plays the stage's part of showing and closing them.
class SceneWindowsTest : public MapWindowsTest {
 protected:
  // Taps the centre of level's point on the built scene.
  void TapLevel(int level) {
    // The level's centre is in map pixels. It is scaled and shifted by the camera's root, so the
    // tap lands on the point wherever the camera stands after the build.
    const Kivo::KivoVector2 c = scene_->GetLevelCenterPos(level);
    const int x = static_cast<int>(RootX() + c.x * scene_->mMapScale);
    const int y = static_cast<int>(RootY() + c.y * scene_->mMapScale);
    scene_->MouseDown(x, y, 1);
    scene_->MouseUp(x, y, 1);
  }
  // Gives null both when no level window is open and when the scene holds a window of another
  // kind, so callers check the result before they use it.
  LevelInfo* Shown() {
    Kivo::TopScoresGroup* group = scene_->GetLevelInfo();
    return group ? dynamic_cast<LevelInfo*>(group->GetWindow()) : nullptr;
  }
};

TEST_F(SceneWindowsTest, ATappedLevelQueuesItsStartWindowAndItsCodeDecidesWhatFollows) {
  profile_.SaveLevel(1, 2, 1500);
  struct Case {
    const char* what;
    // The code alone decides what the scene does when the window has gone: 100 leaves for the
    // level, -100 offers lives, 0 stays on the map.
    int code;
    int started;          // the level the map leaves for, 0 none
    const wchar_t* next;  // the window queued after it, "" none
    bool inputBlocked;
  } cases[] = {
      {"play", 100, 2, L"", true},
      {"play without lives", -100, 0, L"buy_window", false},
      {"close", 0, 0, L"", false},
      {"the stage emptied", -2, 0, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildScene(false);
    // Every visit first plays its carriage move; taps wait for it.
    for (int i = 0; i < 8 && !scene_->CheckEventList(); ++i) scene_->UpdateF(0.125f);
    TapLevel(1);
    LevelInfo* info = Shown();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetLevel(), 1);
    EXPECT_EQ(info->GetStage(), 1);
    EXPECT_EQ(info->GetMedals().size(), 2u) << "the profile's stars on the level";
    EXPECT_EQ(info->GetPlayerScoreText(), L"1500");
    EXPECT_TRUE(scene_->IsLevelStartOpen());
    TapLevel(1);
    // The second tap comes while the first window is still queued. Without the guard two windows
    // for the same level would wait in line.
    EXPECT_EQ(scene_->GetQueue().size(), 1u) << "no second window while one is open";

    // Level 1 was tapped but 2 is remembered, on purpose: the level started and the one the lives
    // window is for must both come from this value and not from the tap.
    profile_.SetIntegerValue("LevelInfoOnPop", 2);
    scene_->mQueue.clear();  // the stage has it now
    scene_->mShowing = true;
    // The window is deleted before the scene hears of it, so OnPop may not touch the old pointer
    // and has to forget it, which the next check confirms.
    delete scene_->GetLevelInfo();
    scene_->OnPop(L"LevelInfo", c.code);
    EXPECT_EQ(scene_->GetLevelInfo(), nullptr);
    EXPECT_EQ(scene_->GetStartedLevel(), c.started);
    // After play the map is leaving and must take no more taps, so input stays blocked. In the
    // other cases it has to be free again.
    EXPECT_EQ(scene_->mShowing, c.inputBlocked);
    ASSERT_EQ(scene_->GetQueue().size(), *c.next ? 1u : 0u);
    if (*c.next) {
      EXPECT_EQ(scene_->GetQueue().front().name, c.next);
      EXPECT_EQ(dynamic_cast<Kivo::BuyLivesPopup*>(scene_->mQueue.front().widget)->mLevel, 2);
      // Nothing in this test takes the queued window over, so it is deleted by hand and the queue
      // emptied. Left in place, it would stand in the way of the tap that follows.
      delete scene_->mQueue.front().widget;
      scene_->mQueue.clear();
      scene_->mShowing = false;
    }
    if (c.code == 100) {
      EXPECT_EQ(profile_.GetIntegerValue("Chapter", 0), 1);
      continue;
    }
    // This code is checked no further: what follows asks for a window that can be opened again
    // after an ordinary close.
    if (c.code == -2) continue;
    EXPECT_FALSE(scene_->IsLevelStartOpen());
    TapLevel(1);
    EXPECT_NE(Shown(), nullptr) << "a level can be tapped again";
  }
}

TEST_F(SceneWindowsTest, ATappedClosedChestShowsItsWindowFromTheTutorialLevelOn) {
  struct Case {
    const char* what;
    // With the tutorial at level 3, one won level puts the player on level 2 and the chest stays
    // shut to taps. With two won the player has reached level 3 and it opens. A tutorial level of
    // 0 sets no limit.
    int tutorialLevel;
    int wonLevels;
    bool opens;
  } cases[] = {
      {"no chest tutorial", 0, 0, true},
      {"before the tutorial level", 3, 1, false},
      {"at the tutorial level", 3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    for (int level = 1; level <= c.wonLevels; ++level) profile_.SaveLevel(level, 1, 100);
    Kivo::Scene& scene = BuildScene(false);
    // Up to eight steps of an eighth of a second, one second in all, let the carriage move finish.
    // Until the event list is clear a tap would be ignored and the test would see no window.
    for (int i = 0; i < 8 && !scene.CheckEventList(); ++i) scene.UpdateF(0.125f);
    ASSERT_NE(scene.GetBuildManager(), nullptr);
    ASSERT_FALSE(scene.GetBuildManager()->GetBuilds().empty());
    TBuild& chest = *scene.GetBuildManager()->GetBuilds().front();
    // Clears the limit on all chests first, so only the value given to the tapped one on the next
    // line can decide the result.
    for (const auto& b : scene.GetBuildManager()->GetBuilds()) b->tutorialLevel = 0;
    chest.tutorialLevel = c.tutorialLevel;
    ASSERT_FALSE(chest.builded);
    // Two map pixels inside the chest's corner, then through scale and camera to the screen.
    const int x = static_cast<int>(RootX() + (chest.x + 2) * scene.mMapScale);
    const int y = static_cast<int>(RootY() + (chest.y + 2) * scene.mMapScale);
    scene.MouseDown(x, y, 1);
    scene.MouseUp(x, y, 1);
    EXPECT_EQ(scene.GetBuildingInfo() != nullptr, c.opens);
    if (!c.opens) continue;
    auto* window = dynamic_cast<Kivo::TBuildingInfo*>(scene.GetBuildingInfo());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), chest.name);
    ASSERT_EQ(scene.GetQueue().size(), 1u);
    EXPECT_EQ(scene.GetQueue().front().name, L"BuildingInfo");
    // The test acts as the stage here: it empties the queue, deletes the window and only then
    // reports the pop, after which the scene must hold no pointer to it.
    scene.mQueue.clear();
    delete window;
    scene.OnPop(L"BuildingInfo", 0);
    EXPECT_EQ(scene.GetBuildingInfo(), nullptr);
  }
}

TEST_F(MapWindowsTest, TheChestWindowCountsTheStarsAndShowsTheChestsCarriage) {
  struct Case {
    const char* what;
    const char* name;
    // The level comes from the chest table by name. A name that the table doesn't know gives 0,
    // and the window still opens with its title and counts.
    int carriageLevel;
  } cases[] = {{"a chest of the table", "chest2", 2}, {"one the table lacks", "nowhere", 0}};
  Kivo::DataManager::getInstance()->loadChests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::TBuildingInfo w(Kivo::StringToKivoString(c.name), false, 3, 6, 0);
    EXPECT_EQ(w.GetTitle(), L"Chest");
    EXPECT_EQ(w.GetCount(), L"   3/6");
    EXPECT_EQ(w.GetRequired(), L"Needed:   3/6");
    EXPECT_EQ(w.GetCarriageLevel(), c.carriageLevel);
    ASSERT_NE(w.GetOkButton(), nullptr);
    // Closing starts the fly-out and doesn't remove the window at once, so both the closing flag
    // and the fly state are checked.
    w.KeyUp(98);
    EXPECT_TRUE(w.IsClosing()) << "the back key acts as OK";
    EXPECT_EQ(w.GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  }
}

}  // namespace

namespace {

using gltest::RGBA;

TEST_F(MapWindowsTest, TheMedalsWonAreDrawnInTheirHoles) {
  // One star must light the bronze hole and leave the gold one empty, while three light both.
  // Comparing each pixel test with a flag checks that a medal is drawn and also that it is absent.
  struct Case {
    int stars;
    bool bronze, gold;
  } cases[] = {{0, false, false}, {1, true, false}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    auto w = Window(0, c.stars);
    // The star count goes into the picture's name, so the three cases don't overwrite each other's
    // output.
    const gltest::Image shot = DrawnImage(700, 500, "medals" + std::to_string(c.stars),
                                          [&](Kivo::Graphics* g) { w->DrawEmbeded(g); });
    // The middles of the bronze and gold medals, as the layout places them.
    EXPECT_EQ(shot.at(195, 141) == (RGBA{190, 120, 60, 255}), c.bronze) << shot.at(195, 141);
    EXPECT_EQ(shot.at(405, 141) == (RGBA{250, 200, 40, 255}), c.gold) << shot.at(405, 141);
  }
}

TEST_F(MapWindowsTest, ThePlayersAvatarIsComposedIntoItsFrameOnce) {
  Kivo::SharedItemRef<Kivo::KivoImage> ava = Kivo::OwnAvatarPicture();
  ASSERT_TRUE(ava);
  ASSERT_EQ(ava->GetWidth(), 100);
  EXPECT_EQ(Kivo::OwnAvatarPicture().Get(), ava.Get()) << "shared, not made again";
  // The path has no ending because saving adds ".png" itself, so the picture is read back under
  // the longer name.
  const std::string path = dir_.file("myAva");
  ASSERT_TRUE(ava->saveTexture(Kivo::StringToKivoString(path)));
  const gltest::Image img = gltest::decodePNG(path + ".png");
  // The picture is 100 pixels wide and the avatar 88, which leaves 6 on each side. Column 3
  // therefore shows only the frame, while column 9 is already 3 pixels inside the avatar.
  EXPECT_EQ(img.at(3, 50), (RGBA{240, 200, 90, 255})) << "the frame on top";
  // The avatar fills the 88-pixel edge of the layout, centred.
  EXPECT_EQ(img.at(9, 50), (RGBA{90, 140, 200, 255}));
  EXPECT_EQ(img.at(50, 30), (RGBA{250, 220, 180, 255}));
}

TEST_F(MapWindowsTest, AChestLayoutWithoutItsTitleAndButtonPlacesLogsThemAndReadsZero) {
  // The sample layout, then the same without the title's and the button's places.
  const auto layout = [this](const std::string& title, const std::string& button) {
    // Only the places of the title and the button vary. The title's width and height are written
    // both times, so a log line about title_w would be wrong in either layout.
    WriteAsset("properties/panels_settings.xml",
               "<PanelSettings><BuildingInfo><bg x=\"365\" y=\"120\"/><title " + title +
                   " w=\"400\" h=\"56\"/><field1 x=\"72\" y=\"84\"/><field2 y=\"205\"/>" + button +
                   "<requiredText y=\"500\"/><star y=\"505\"/></BuildingInfo></PanelSettings>");
    // The file is read again after each write. Otherwise the second window would be placed by the
    // first layout.
    Kivo::Settings::getInstance()->Reload();
  };
  layout("x=\"100\" y=\"14\"", "<button y=\"420\"/>");
  int placed = 0;
  {
    // The capture ends with this block, so the messages of the second layout are gathered by a
    // capture of their own.
    testsupport::LogCapture log;
    Kivo::TBuildingInfo w(L"chest1", false, 0, 9, 0);
    EXPECT_FALSE(log.contains("BuildingInfo: no "));
    ASSERT_NE(w.GetOkButton(), nullptr);
    placed = w.GetOkButton()->mY;
  }
  layout("", "");
  // Has to start before the window is made, because the places are read, and their absence logged,
  // in the constructor.
  testsupport::LogCapture log;
  Kivo::TBuildingInfo w(L"chest1", false, 0, 9, 0);
  for (const char* key : {"title_x", "title_y", "button_y"})
    EXPECT_TRUE(log.contains(std::string("BuildingInfo: no ") + key + ", 0 taken")) << key;
  EXPECT_FALSE(log.contains("BuildingInfo: no title_w"));
  ASSERT_NE(w.GetOkButton(), nullptr);
  // The first layout had the button at 420 on the plate. With 0 taken instead it moves up by
  // exactly that much, whatever offset the plate adds.
  EXPECT_EQ(w.GetOkButton()->mY, placed - 420) << "the button at the plate's top";
  EXPECT_EQ(w.GetRequiredRect().y, 500);
}

TEST_F(MapWindowsTest, TheChestWindowsBackgroundIsComposedOnceThenReadFromItsCache) {
  const std::string cache =
      Kivo::KivoStringToString(Kivo::GetAppDataFolder()) + "arts_window/buildingInfoWindow.png";
  // The folder may still hold the picture from an earlier run. With it gone, the first window has
  // to compose the picture itself.
  std::remove(cache.c_str());
  {
    Kivo::TBuildingInfo w(L"chest1", false, 0, 9, 0);
    EXPECT_EQ(w.GetBackground()->GetTextureWidth(), 604);
  }
  // Stops here if nothing was written, since decoding a file that isn't there would tell nothing
  // about the picture.
  ASSERT_TRUE(testsupport::fileExists(cache));
  const gltest::Image img = gltest::decodePNG(cache);
  EXPECT_EQ(img.at(300, 200), (RGBA{244, 234, 163, 255})) << "the plate's fill";
  EXPECT_EQ(img.at(0, 0).a, 0) << "outside the plate";
  // Without its layout the window still has its picture: the cache's.
  std::filesystem::remove(asset("properties/chest_info.xml"));
  // The layout file is gone by now, so a background of the full width can come only from the
  // cached picture.
  Kivo::TBuildingInfo again(L"chest1", false, 0, 9, 0);
  EXPECT_EQ(again.GetBackground()->GetTextureWidth(), 604);
}

TEST_F(MapWindowsTest, ALongChestTextShrinksOnceToItsRectangle) {
  ASSERT_EQ(graphicstest::makeBitmapFont(asset("fonts")), 0);
  // Lists the characters that the made font will hold. The chest's text is measured with this
  // font, so its letters need to be among them.
  graphicstest::initTextCharacters(L" abcdefghijklmnopqrstuvwxyz!.:/0123456789ACSW");
  Kivo::KivoFont font(std::string("fonts/bitmap_sans_24.xml"));
  Kivo::FONT_ZEZOZ_IVU_56 = &font;
  Kivo::TBuildingInfo w(L"chest1", false, 0, 9, 0);
  // Zero means not measured yet. The scale can't be known in the constructor because measuring
  // needs a graphics object with a font.
  EXPECT_EQ(w.GetInfoScale(), 0) << "measured when first drawn";
  Kivo::Graphics g;
  g.SetFont(&font);
  const int wrapped = g.GetWordWrappedHeight(w.GetInfo(), w.GetInfoRect(), -1, 0);
  // The wrapped height is compared with the rectangle's: a text 250 pixels high in a rectangle of
  // 200 is drawn at 0.8, and one that fits keeps 1. The cast matters, since dividing whole numbers
  // would give 0.
  const float expected =
      wrapped > w.GetInfoRect().height ? static_cast<float>(w.GetInfoRect().height) / wrapped : 1.0f;
  w.DrawEmbeded(&g);
  EXPECT_FLOAT_EQ(w.GetInfoScale(), expected);
  w.DrawEmbeded(&g);
  EXPECT_FLOAT_EQ(w.GetInfoScale(), expected) << "the same scale on later frames";
  Kivo::Graphics::Finalize();
}

}  // namespace

namespace {

TEST_F(MapWindowsTest, TheKillFlagClosesTheWindowAndTheTutorialsPressPlaysOutOnTheButton) {
  auto w = Window(0, 0);
  profile_.SetBoolValue("killLevelInfo", true);
  // The flag is looked at during an update, so one frame is enough to close the window and clear
  // the flag.
  w->UpdateF(1.0f / 60);
  EXPECT_EQ(group_.calls, std::vector<std::string>{"fade 0"});
  EXPECT_FALSE(profile_.GetBoolValue("killLevelInfo", false)) << "the flag is used up";

  group_.calls.clear();
  auto pressed = Window(0, 0);
  pressed->ButtonDepress(LevelInfo::kPressPlay);
  EXPECT_TRUE(group_.calls.empty()) << "the button reports play once its press has played";
  // Runs only the button, for at most 120 frames or two seconds. The loop ends as soon as the
  // group hears a call, and the check after it fails if none comes.
  for (int frame = 0; frame < 120 && group_.calls.empty(); ++frame)
    pressed->GetPlayButton()->UpdateF(1.0f / 60);
  EXPECT_EQ(group_.calls, std::vector<std::string>{"fade 100"});
}

}  // namespace

namespace {

TEST_F(MapWindowsTest, TheDuelDrawsTheFriendsPedestalAndAloneThePlayersOnly) {
  Friends(R"(<friend id="8" name="Bo"><score level="5" value="1200"/></friend>)");
  for (const char* login : {"", "42"}) {
    SCOPED_TRACE(*login ? "versus" : "alone");
    // Bo's 1200 is above the player's 100 in both rounds, so the login alone decides whether the
    // window shows a duel.
    gFacebookId = login;
    auto w = Window(100, 0);
    const gltest::Image shot = DrawnImage(700, 500, std::string("duel") + login,
                                          [&](Kivo::Graphics* g) { w->DrawEmbeded(g); });
    // Inside the short pedestal's picture, as the layout places it.
    EXPECT_EQ(shot.at(445, 376) == (gltest::RGBA{170, 130, 80, 255}), *login != 0) << shot.at(445, 376);
  }
}

TEST_F(MapWindowsTest, TheChestWindowDrawsItsStarBetweenTheLabelAndTheCount) {
  Kivo::TBuildingInfo w(L"chest1", false, 2, 9, 0);
  const gltest::Image shot =
      DrawnImage(1334, 750, "chest", [&](Kivo::Graphics* g) { w.DrawEmbeded(g); });
  const Kivo::TPoint<int> star = w.GetStarPos();
  // Twenty pixels in from the star's corner, so the point read is on the picture itself and not on
  // its clear edge.
  EXPECT_EQ(shot.at(star.x + 20, star.y + 20), (gltest::RGBA{250, 210, 40, 255}));
  // The plate's corner is at 365, 120, so this reads a point 300 across and 440 down on the plate.
  EXPECT_EQ(shot.at(365 + 300, 120 + 440), (gltest::RGBA{244, 234, 163, 255})) << "the plate";
}

}  // namespace
