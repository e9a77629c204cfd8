// The HUD's content as the content scripts and tables make it: every
// "TMatch3Interface" key of the layout file, the particles our particle
// library loads, the sounds the panels and the road play, the pictures the
// road and the panels name, the goal icons as the board's resource group
// gives them, and the friends the social stand-in reads.
#include <filesystem>
#include <string>
#include <vector>

#include "game/foundation/resources/TResourceManager.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/LevelFriends.h"
#include "tests/match3/board/ContentScriptTest.h"
#include "tests/platform/pyro/PyroTestSupport.h"

namespace {

class HudContentTest : public contenttest::ContentScriptTest {
 protected:
  HudContentTest() : ContentScriptTest("make_hud_art.py") {}
  void CopyTable(const std::string& name) {
    std::filesystem::create_directories(asset("properties"));
    ASSERT_TRUE(testsupport::writeFile(
        asset("properties/" + name),
        testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/" + name)));
  }
};

TEST_F(HudContentTest, TheLayoutFileHoldsEveryKeyTheHudRequires) {
  CopyTable("panels_settings.xml");
  Kivo::Settings::ExtractInterfaceSettings_all();
  testsupport::LogCapture log;
  Kivo::TMatch3Interface hud;
  EXPECT_FALSE(log.contains("missing layout key"));
  EXPECT_GT(hud.GetSlot(3).y, hud.GetSlot(0).y);
  for (const wchar_t* group : {L"ResourcePanel", L"TMatch3ScorePanel", L"TCarriageList", L"TMatch3Timer"})
    EXPECT_FALSE(Kivo::Settings::ExtractInterfaceSettings(std::wstring(group)).empty());
}

TEST_F(HudContentTest, ParticlesLoadSoundsHaveFilesAndPicturesExist) {
  auto lib = pyrotest::makeLibrary(nullptr);
  ASSERT_TRUE(lib);
  for (const char* name : {"stars", "stars-iPhone", "stars-carriege", "stars-carriege-iPhone"}) {
    SCOPED_TRACE(name);
    const std::string text =
        testsupport::readFile(asset(std::string("1024/images/commons/particles/") + name + ".pyro"));
    auto fx = pyrotest::load(*lib, text);
    ASSERT_TRUE(fx);
    EXPECT_GT(fx->GetNumEmitters(), 0);
  }
  ExpectSoundFiles({"match3.star", "match3.target", "match3.arrive1"});
  for (const char* p : {"match3/interface/done", "match3/interface/score_road_1", "match3/interface/score_road_3",
                        "match3/interface/bar_cover_1", "match3/interface/bar_cover_2",
                        "match3/interface/checkpoint", "match3/interface/slider_00", "match3/interface/star1",
                        "match3/interface/star2", "match3/interface/carriage_1", "match3/interface/carriage_wheel",
                        "match3/sls_01", "match3/drops3_icon", "friends/silhouette",
                        "friends/silhouette_woman", "commons/lower_interface/options_exit"})
    EXPECT_TRUE(std::filesystem::is_regular_file(asset(std::string("images/") + p + ".png"))) << p;
}

// The goal panels, the level-start display and the flying pieces look their
// icons up by name in the board's group: the goals' own pictures, the drop
// kinds', a resource's by its gem type and a piece bot's as its table names it.
TEST_F(HudContentTest, EveryGoalIconLoadsThroughTheBoardsResourceGroup) {
  for (const char* script : {"make_board_start_art.py", "make_bot_art.py"})
    ASSERT_EQ(testsupport::runContentScript(script, asset("")), 0) << script;
  CopyTable("res.xml");
  CopyTable("botpiece.xml");
  std::vector<std::string> names = {"images/match3/back_icon", "images/match3/skull_icon",
                                    "images/match3/ice_icon", "images/match3/diamond_icon"};
  for (int kind = 1; kind <= 3; ++kind)
    names.push_back("images/match3/drops" + std::to_string(kind) + "_icon");
  for (int gem = 0; gem < 6; ++gem) names.push_back("i" + std::to_string(gem));
  TBotManager2 bots;
  bots.LoadXML();
  for (const char* type : {"drops", "butterfly", "freeze", "special", "flower", "harmless"})
    names.push_back(bots.GetIconPath(type));

  testsupport::LogCapture log;
  TResourceManager* resources = TResourceManager::GetInstance();
  resources->LoadXml("match3_test", false);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Kivo::SharedItemRef<Kivo::KivoImage> image = resources->GetTexture(name);
    ASSERT_TRUE(image.Get());
    EXPECT_EQ(image->GetWidth(), 100);
  }
  EXPECT_FALSE(log.contains("TEXTURE NOT FOUND"));
  TResourceManager::Shutdown();
}

TEST_F(HudContentTest, TheSocialStandInGivesALevelsFriendsInFileOrder) {
  CopyTable("level_friends.xml");
  const std::vector<Kivo::LevelFriend> level1 = Kivo::FriendManager::GetFriendsForLevel(1);
  ASSERT_EQ(level1.size(), 2u);
  EXPECT_EQ(level1[0].gender, "female");
  EXPECT_EQ(level1[0].levelScore, 1500);
  EXPECT_EQ(level1[1].carriageLevel, 1);
  EXPECT_EQ(level1[1].levelScore, 2400);
  EXPECT_EQ(Kivo::FriendManager::GetFriendsForLevel(3).size(), 1u);
  EXPECT_TRUE(Kivo::FriendManager::GetFriendsForLevel(99).empty());
}

}  // namespace
