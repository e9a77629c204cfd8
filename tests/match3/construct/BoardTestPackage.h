// A package folder for boards: layout numbers, texts, the resource groups, a
// puzzle table with one level and its map, on the real stage of a headless
// GL surface, with the start reports and the music recorded.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/construct/FakeLevelStart.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace constructtest {

// Base for tests that start a board: SetUp writes the package and points the static hooks of
// TMatch3Puzzle at this object, and a test then reads what the board reported from the three
// lists. The hooks hold this, so they must be replaced before the fixture is destroyed, which
// TearDown does.
class BoardPackageTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    // gStart is a global that outlives the fixture, so each test starts from a fresh record with
    // its default answers (level 1, 250 coins, 5 hearts).
    gStart = LevelStartRecord();
    Kivo::TInstances::GetTInst().mCheatMode = false;
    // Records one line per event as "name | key=value" with the first pair alone. at(0) throws on
    // an event without keys or values, so such an event would not pass unnoticed.
    TMatch3Puzzle::sSwrveEvent = [this](const std::string& name,
                                        const std::vector<std::string>& keys,
                                        const std::vector<std::string>& values) {
      swrve.push_back(name + " | " + keys.at(0) + "=" + values.at(0));
    };
    // Keeps the first and third arguments as "name kind"; the other two are dropped.
    TMatch3Puzzle::sUpsightEvent = [this](const std::string& name, const std::string&,
                                          const std::string& kind, const std::string&) {
      upsight.push_back(name + " " + kind);
    };
    TMatch3Puzzle::sPlayMusic = [this](const std::string& name) { music.push_back(name); };
    // Captures nothing, so unlike the other three hooks it can stay installed after the fixture is
    // gone.
    TMatch3Puzzle::sRemoteSetting = [](const std::string&, const std::string&) {
      return std::string();
    };
    layout(
        "<TMatch3Timer><cell w=\"64\" h=\"64\"/><shift x=\"96\" y=\"48\"/>"
        "<start_dragon x=\"10\" y=\"20\" rect_x=\"20\" rect_y=\"40\" rect_w=\"600\" rect_h=\"120\""
        " icons_y=\"200\" rect_x1=\"20\" rect_y1=\"40\"/><limit_moves x=\"5\" x2=\"3\"/></TMatch3Timer>"
        "<TMatch3Game><rect2 x=\"1\" y=\"2\" w=\"3\" h=\"4\" moves_goals_pu=\"7\" cz=\"1\"/></TMatch3Game>"
        "<TutorialWindow><window_pos_1 x=\"5\" y=\"6\"/></TutorialWindow>");
    Kivo::Settings::Reload();
    texts(
        "<String id=\"M3_TYPE_ALL\">all</String><String id=\"M3_TARGET_BOTS\">bots</String>"
        "<String id=\"M3_TARGET_SCORE\">score</String><String id=\"M3_TARGET_DROPS\">drops</String>"
        "<String id=\"M3_TARGET_DIAMOND\">diamond</String>"
        "<String id=\"M3_TARGET_FIELDS\">fields</String><String id=\"M3_TARGET_ICE\">ice</String>"
        "<String id=\"M3_TARGET_SKULLS\">skulls</String>"
        "<String id=\"M3_TARGET_RESOURCE\">resource</String>");
    picture("images/match3/bgs/bg0", 64, 64, 0xff203040);
    picture("images/match3/star_icon", 100, 100, 0xffffd060);
    picture("images/match3/start_task", 64, 36, 0xfff0e0c0);
    // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/res.xml"),
        "<root><group name=\"bgs\"><res name=\"bg0\" image=\"images/match3/bgs/bg0\" background=\"1\"/>"
        "</group><group name=\"match3_test\"/></root>"));
    // The names in this table tie the package together: pieces_array picks pieces by their name
    // attribute, and file is the map written below into levels.
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/match3_puzzle.xml"),
        "<root cell_w=\"64\" cell_h=\"64\"><pieces><piece name=\"0\" color=\"blue\"/>"
        "<piece name=\"1\" color=\"green\"/><piece name=\"2\" color=\"brown\"/>"
        "<piece name=\"3\" color=\"yellow\"/></pieces><levels>"
        "<level name=\"1\" type=\"moves\" moves=\"20\" win_score=\"500\" star1=\"500\" star2=\"900\""
        " star3=\"1500\" file=\"level_1.tmx\" forced_colors=\"1\" pieces_array=\"0,1,2,3\""
        " win_condition=\"score\"/></levels></root>"));
    // 5 x 5 cells with one teleport from (1, 1) down to (3, 3).
    std::string tmx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><map version=\"1.0\" orientation=\"orthogonal\""
        " width=\"5\" height=\"5\" tilewidth=\"64\" tileheight=\"64\"><tileset firstgid=\"1\""
        " name=\"board\" tilewidth=\"64\" tileheight=\"64\">"
        "<tile id=\"1\"><properties><property name=\"type\" value=\"field01\"/></properties></tile>"
        "<tile id=\"2\"><properties><property name=\"type\" value=\"teleport1d\"/></properties></tile>"
        "<tile id=\"3\"><properties><property name=\"type\" value=\"teleport1u\"/></properties></tile>"
        "</tileset><layer name=\"Fon\" width=\"5\" height=\"5\"><data encoding=\"csv\">"
        "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2</data></layer>"
        "<layer name=\"Teleports\" width=\"5\" height=\"5\"><data encoding=\"csv\">"
        "0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,0,0,0</data></layer></map>";
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("levels")));
    // A number in a layer is firstgid plus the tile id, so 2 is field01, 3 is teleport1d and 4 is
    // teleport1u. Rows are 5 wide: the 3 at index 6 is cell (1, 1) and the 4 at index 18 is cell
    // (3, 3).
    ASSERT_TRUE(testsupport::writeFile(dir_.file("levels/level_1.tmx"), tmx));
    // The DataManager is a singleton and may still hold a table from an earlier test. Dropping it
    // comes last, when the new files are in place to be loaded.
    Kivo::DataManager::getInstance()->unloadPuzzleData();
  }
  void TearDown() override {
    Kivo::DataManager::getInstance()->unloadPuzzleData();
    Kivo::TInstances::GetTInst().mCheatMode = false;
    Kivo::TInstances::GetTInst().mIsRetina = true;
    // Hooks that do nothing replace the recording ones, so a late call stays valid and no longer
    // reaches the lists of a destroyed fixture.
    TMatch3Puzzle::sSwrveEvent = [](const std::string&, const std::vector<std::string>&,
                                    const std::vector<std::string>&) {};
    TMatch3Puzzle::sUpsightEvent = [](const std::string&, const std::string&, const std::string&,
                                      const std::string&) {};
    TMatch3Puzzle::sPlayMusic = [](const std::string&) {};
    popuptest::PopupTest::TearDown();
  }

  // Entries stand in the order of the calls. gtest makes a new fixture object per test, so the
  // lists start empty.
  std::vector<std::string> swrve, upsight, music;
};

}  // namespace constructtest
