// A level on the centre stage with the end windows' package: their layout
// groups, texts, common textures, bonus table, prices and settings, the
// profile stand-in as a new player, and a recorder of the level's
// neighbours that also builds the real windows and answers the balance
// timer, the buy-lives popup, the ask window and the HUD.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "game/shell/ProfileStandIn.h"
#include "game/shell/windows/FlyingWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/LevelEndRecorder.h"
#include "tests/support/match3/LevelHarness.h"

namespace endtest {

// A popup that leaves the stage when told and deletes itself then.
class PlainPopup : public Kivo::FlyingWindow {};

// Most overrides write a line to the inherited log before they answer, so a test can read which
// neighbour was asked, with what arguments and in what order. BalanceTimer and InterfacePauseMenu
// answer without a line.
class Ends : public match3test::LevelEndRecorder {
 public:
  int balance = 10;
  bool bought = false;
  bool pauseMenu = false;
  // False makes both window factories return null after logging, so a test can see the request
  // without a window being built.
  bool realWindows = true;

  int BalanceTimer(TMatch3Puzzle&, const std::string& name) override {
    // Only the lose window's entry follows the balance field; any other name gets 1, so a test
    // that changes balance moves no other timer.
    return name == "losewindow" ? balance : 1;
  }
  Kivo::Widget* MakeWinWindow(TMatch3Puzzle& b, int stars) override {
    log.push_back("win window " + std::to_string(stars));
    // The line is logged first, so anything the construction itself logs comes after it. The
    // qualified call bypasses virtual dispatch: it neither returns to this override nor stops at
    // one in LevelEndRecorder.
    return realWindows ? match3::LevelEndServices::MakeWinWindow(b, stars) : nullptr;
  }
  Kivo::Widget* MakeLoseWindow(TMatch3Puzzle& b, int reason) override {
    log.push_back("lose window " + std::to_string(reason));
    return realWindows ? match3::LevelEndServices::MakeLoseWindow(b, reason) : nullptr;
  }
  Kivo::Widget* MakeBank(TMatch3Puzzle&, bool flag, int price) override {
    // A true flag with a price of 9 is logged as "bank 1 9".
    log.push_back("bank " + std::string(flag ? "1 " : "0 ") + std::to_string(price));
    // The raw pointer is handed to the caller and not kept here, so this recorder never frees a
    // popup.
    return new PlainPopup;
  }
  Kivo::Widget* MakeBuyLivesPopup(TMatch3Puzzle&, bool first, bool withLevel) override {
    // The flags stand in parameter order: first without withLevel reads "buy lives 1 0".
    log.push_back(std::string("buy lives ") + (first ? "1 " : "0 ") + (withLevel ? "1" : "0"));
    return new PlainPopup;
  }
  void PressBuyLives(Kivo::Widget*) override { log.push_back("press buy lives"); }
  Kivo::Widget* MakeAskWindow(TMatch3Puzzle&) override {
    log.push_back("ask window");
    return new PlainPopup;
  }
  bool PowerUpBought(TMatch3Puzzle&, int item) override {
    log.push_back("bought? " + std::to_string(item));
    // One answer serves every item; the log line shows which item was asked about.
    return bought;
  }
  void SelectStarLine(TMatch3Puzzle&) override { log.push_back("star line"); }
  bool InterfacePauseMenu(TMatch3Puzzle&) override { return pauseMenu; }
  void InterfaceOpenInput(TMatch3Puzzle&) override { log.push_back("open input"); }
  void SendMyNews(int level, int score) override {
    log.push_back("news " + std::to_string(level) + " " + std::to_string(score));
  }
  // The lines of the log that are not analytics reports.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the line: "1 5" would be dropped, while
    // "win window 1" stays.
    for (const std::string& l : log)
      if (l.rfind("1 ", 0) != 0 && l.rfind("2 ", 0) != 0) out.push_back(l);
    return out;
  }
};

// SetUp prepares files, resources and the player but starts no level. Tests call StartLevel
// themselves, often once per case, and the derived placement fixture adds its font after this
// SetUp.
class EndWindowsTest : public match3test::LevelTest {
 protected:
  void SetUp() override {
    match3test::LevelTest::SetUp();
    // The profile is in place before any board exists, because building a board takes a life from
    // it.
    NewPlayer();
    layout(std::string(kBoardLayout) + kWindowLayout);
    // Settings are reloaded after each change of layout, so that they come from the new groups; a
    // test that calls layout again has to repeat this.
    Kivo::Settings::Reload();
    texts(kTexts);
    picture("art/border_1", 8, 6, 0xFF0000FFu);
    picture("art/border_2", 6, 8, 0xFFFF0000u);
    picture("art/standart", 100, 80, 0xFF808080u);
    picture("art/close", 20, 20, 0xFF000000u);
    picture("images/commons/windows/lose_window/btn_play_on", 100, 30, 0xFF00FF00u);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), kResources));
    // The common group names the pictures made above, so they and res.xml must be on disk before
    // this call.
    TResourceManager::GetInstance()->LoadCommon();
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/lose_window.xml"), kLoseLayout));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bonus.xml"), kBonus));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bank.xml"), kBank));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/settings.xml"), kSettings));
    // Dropped once the tables are written, so that the next use starts from these files and not
    // from data read earlier.
    Kivo::DataManager::Shutdown();
  }
  void TearDown() override {
    // The level goes first, while the profile and tables it was built on still exist. The global
    // profile pointer is cleared before the fixture's destructor frees profile_.
    match3test::LevelTest::TearDown();
    Kivo::DataManager::Shutdown();
    GamePlay::TProfile::SetProfile(nullptr);
  }

  // The profile stand-in of a new player: five lives, no coins, no levels.
  void NewPlayer() {
    profile_.reset(new Kivo::ProfileStandIn);
    GamePlay::TProfile::SetProfile(profile_.get());
  }
  GamePlay::TProfile& Profile() { return *profile_; }
  // AddHearts takes a difference: going from 4 lives to 3 adds -1.
  void SetLives(int lives) { profile_->AddHearts(lives - profile_->GetHearts()); }
  // A window that never reached the stage goes with its children.
  void Dispose(Kivo::Widget* w) {
    // The widget passes through the manager so that its normal removal applies, and the delete
    // list is run at once instead of at a frame's end. The pointer must not be used afterwards.
    app_->GetWidgetManager()->AddWidget(w);
    app_->GetWidgetManager()->RemoveWidget(w);
    app_->ProcessSafeDeleteList();
  }
  // Frames until the centre stage's top actor has that name.
  bool StepUntilTop(const std::wstring& name, int maxFrames = 200) {
    // Zero frames counts as success, for an actor already on top; a negative result means that the
    // frames ran out.
    return StepUntil([&] { return TopName() == name; }, maxFrames) >= 0;
  }
  std::wstring TopName() const {
    const auto& actors = stage_->GetActors();
    // An empty stage gives an empty name, since back() may not be called on an empty list.
    return actors.empty() ? L"" : actors.back().GetActorName();
  }

  // Every test gets a new fixture and so a new log; a test that loops over cases has to clear the
  // log itself.
  Ends ends;
  std::unique_ptr<Kivo::ProfileStandIn> profile_;

  // Kept apart from the window groups so that a test can join it with its own, as the placement
  // test does with a WinWindow that has a score rectangle.
  static constexpr const char* kBoardLayout =
      "<TMatch3Timer><cell w=\"64\" h=\"64\"/><shift x=\"96\" y=\"48\"/>"
      "<start_dragon x=\"10\" y=\"20\" rect_x=\"20\" rect_y=\"40\" rect_w=\"600\" rect_h=\"120\""
      " icons_y=\"200\" rect_x1=\"20\" rect_y1=\"40\"/><limit_moves x=\"5\" x2=\"3\"/></TMatch3Timer>";
  // The lose window's plate stands at (100, 50) of the 800 x 600 screen.
  static constexpr const char* kWindowLayout =
      "<PuzzleLoseWindow><pos x=\"100\" y=\"50\"/><match3GoldPanel x=\"600\" y=\"10\"/>"
      "<close_pos x=\"190\" y=\"10\"/><buy_pos y=\"100\"/><buy_text y=\"5\"/><coin y=\"4\"/>"
      "<title x=\"10\" y=\"5\" w=\"180\" h=\"20\"/><descr x=\"10\" y=\"30\" w=\"180\" h=\"40\"/>"
      "<bonus x=\"150\" y=\"120\"/></PuzzleLoseWindow>"
      "<PuzzleLoseWindow2><Bg x=\"100\" y=\"50\"/><buy_btn x=\"20\" y=\"80\"/></PuzzleLoseWindow2>"
      "<WinWindow><base x=\"100\" y=\"50\"/><close x=\"190\" y=\"10\"/><repeat x=\"60\" y=\"130\"/>"
      "<next x=\"140\" y=\"130\"/><star1 x=\"50\" y=\"40\"/><star2 x=\"100\" y=\"40\"/>"
      "<star3 x=\"150\" y=\"40\"/></WinWindow>";
  // The spaces at the ends of split texts belong to the joined sentence, as in "take " and "
  // moves". Tests compare some of these words directly, such as "again", "no lives" and "Level",
  // so a change here changes their expectations.
  static constexpr const char* kTexts =
      "<String id=\"M3_TYPE_ALL\">all</String><String id=\"M3_TARGET_SCORE\">score</String>"
      "<String id=\"IDS_LOSE_WINDOW_NOMOVES_TITLE\">stuck</String>"
      "<String id=\"IDS_LOSE_WINDOW_NOMOVES_TEXT\">no move </String>"
      "<String id=\"IDS_LOSE_WINDOW_NOMOVES_TEXT_2\">left</String>"
      "<String id=\"IDS_LOSE_WINDOW_MOVES_TITLE\">moves</String>"
      "<String id=\"IDS_LOSE_WINDOW_MOVES_TEXT\">take </String>"
      "<String id=\"IDS_LOSE_WINDOW_MOVES_TEXT_2\"> moves</String>"
      "<String id=\"IDS_LOSE_WINDOW_TIME_TITLE\">time</String>"
      "<String id=\"IDS_LOSE_WINDOW_TIME_TEXT\">take </String>"
      "<String id=\"IDS_LOSE_WINDOW_TIME_TEXT_2\"> seconds</String>"
      "<String id=\"IDS_LOSE_WINDOW_KILL_FLOWER_TITLE\">flower</String>"
      "<String id=\"IDS_LOSE_WINDOW_KILL_FLOWER_TITLE_2\">flowers</String>"
      "<String id=\"IDS_NO_LIVES_LOWERCASE\">no lives</String>"
      "<String id=\"IDS_LOSE2_WINDOW_TEXT\">again</String>"
      "<String id=\"LEVEL_INFO_TITLE\">Level</String><String id=\"M3_GUI_SCORE\">Score</String>";
  // The image paths of the common group must match the pictures that SetUp draws.
  static constexpr const char* kResources =
      "<root><group name=\"bgs\"><res name=\"bg0\" image=\"images/match3/bgs/bg0\" background=\"1\"/>"
      "</group><group name=\"match3_test\"/><group name=\"common\">"
      "<res name=\"window.border_1\" image=\"art/border_1\"/>"
      "<res name=\"window.border_2\" image=\"art/border_2\"/>"
      "<res name=\"window.standart\" image=\"art/standart\"/>"
      "<res name=\"btn.close\" image=\"art/close\"/></group></root>";
  // A 200 x 150 plate; the cream fill stops one pixel short of its edges.
  static constexpr const char* kLoseLayout =
      "<root fw=\"200\" fh=\"150\" bgx=\"0\" bgy=\"0\" w=\"200\" h=\"150\"/>";
  static constexpr const char* kBonus =
      "<root><bonus id=\"1\" num=\"1\" type=\"hammer\" image=\"b/h\"/>"
      "<bonus id=\"2\" num=\"3\" type=\"vert_line\" image=\"b/v\"/>"
      "<bonus id=\"3\" num=\"2\" type=\"shuffle\" image=\"b/s\"/></root>";
  static constexpr const char* kBank =
      "<root><items><item name=\"lives\" price=\"12\"/><item name=\"moves\" price=\"9\"/>"
      "</items></root>";
  // The win window tests rely on these levels: the store's button lights on winning 17, the level
  // before 18, and the wheel's on winning 24 itself.
  static constexpr const char* kSettings =
      "<Settings><FirstRateIt level_rate=\"1\"/><ShowButtonStore open_level=\"18\"/>"
      "<ShowWheelOfFortune open_level=\"24\"/></Settings>";
};

}  // namespace endtest
