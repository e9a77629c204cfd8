// The developer panel over a board widget and on the real centre stage of a
// headless GL surface: every button's action against recording fakes, the
// phone and tablet grids, clicks through the widget manager, the developer
// flag's gate, the made-up requests' seeded numbers and the darkened screen.
#include <map>

#include "game/shell/dev/CheatsPanel.h"
#include "game/shell/dev/TChangeDiffWindow.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/shell/Neighbours.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/shell/dev/CheatsTestSupport.h"

namespace {

using cheattest::Calls;
using Kivo::CheatsPanel;

// Presses the developer panel's buttons, mostly by calling ButtonDepress with an id, and compares
// the log of the fakes with the expected lines. A large table covers the actions one by one; the
// tests after it take up what a log line cannot show, such as child windows, grid positions, real
// clicks, stage handling and pixels. The level variant sits on the board widget and the map
// variant is queued as a popup or pushed on the stage, so the two close in different ways. Panels
// given to the board or stage are allocated with new, while those only inspected live on the
// stack.
class CheatsPanelTest : public cheattest::CheatsTest {};

// Runs each row on a new panel with the fakes reset, checking the exact calls, whether the panel
// stayed on the board and, where given, the final balance.
TEST_F(CheatsPanelTest, EveryButtonMakesItsCallsAndClosesOnlyWhereItShould) {
  struct Case {
    const char* label;
    bool map;
    int id;
    // State before the press. The level steers how many friends are asked for: the Outrun rows
    // expect 0 at level 1 and 4 at level 5.
    int coins, hearts, level, fakeRoom;
    // friendBefore creates fake_friend_1 ahead of the press; upper is what the map answers to
    // HasUpperInterface.
    bool friendBefore, upper;
    Calls calls;
    // True if the panel must be off the board as soon as ButtonDepress returns, without a frame in
    // between.
    bool closes;
    int coinsAfter, heartsAfter;  // -1: not looked at
  };
  // Ids belong to a variant: 27 opens the store on the map and does nothing in a level, and 3
  // loses the level but does nothing on the map. An empty call list means only that no fake was
  // reached. Rows that need friends come in pairs, such as Pedestal, which stops after generating
  // when there is room for one fake and goes on to the window when there is room for three.
  const Case cases[] = {
      {"Cheats", false, 2, 0, 0, 1, 3, false, false, {"ShowCheatsPanel"}, false, -1, -1},
      {"Lose", false, 3, 0, 0, 1, 3, false, false, {"Lose 00"}, true, -1, -1},
      {"SLO-MO", false, 4, 0, 0, 1, 3, false, false, {"SwitchSlomo"}, true, -1, -1},
      {"Win 1 star", false, 12, 0, 0, 1, 3, false, false,
       {"SetScore 1000", "PlayWinAnim score 1000"}, true, -1, -1},
      {"Win 2 stars", false, 13, 0, 0, 1, 3, false, false,
       {"SetScore 2000", "PlayWinAnim score 2000"}, true, -1, -1},
      {"Win 3 stars", false, 14, 0, 0, 1, 3, false, false,
       {"SetScore 3000", "PlayWinAnim score 3000"}, true, -1, -1},
      {"Restart", false, 19, 0, 0, 1, 3, false, false, {"RestartLevel"}, false, -1, -1},
      {"Add score", false, 8, 0, 0, 1, 3, false, false, {"AddPanelScore 5000 0", "SetScore 5500"}, false, -1,
       -1},
      {"PIECES LOGS", false, 21, 0, 0, 1, 3, false, false, {"ShowPiecesLog"}, false, -1, -1},
      {"Reset Tutorial", false, 34, 0, 0, 1, 3, false, false,
       {"SetTutorialEvents null", "SetTutorial 1 0", "RestartLevel"}, false, -1, -1},
      {"Show Diff", false, 29, 0, 0, 1, 3, false, false, {"ShowDifficulty"}, false, -1, -1},
      {"BOT RESTART", false, 39, 0, 0, 1, 3, false, false, {"RestartBotIsCheats"}, false, -1, -1},
      {"+1000 gold in a level", false, 5, 300, 0, 1, 3, false, false,
       {"AddCoins 1000 0", "board UpdateCoinsText"}, false, 1300, -1},
      {"-1000 gold", false, 6, 300, 0, 1, 3, false, false, {"AddCoins -1000 0"}, false, 0, -1},
      {"Draw FPS", false, 1, 0, 0, 1, 3, false, false, {}, false, -1, -1},
      {"logs", true, 20, 0, 0, 1, 3, false, false, {}, false, -1, -1},
      {"Sounds logs", true, 28, 0, 0, 1, 3, false, false, {}, false, -1, -1},
      {"a map id in a level", false, 27, 0, 0, 1, 3, false, false, {}, false, -1, -1},
      {"a level id on the map", true, 3, 0, 0, 1, 3, false, false, {}, false, -1, -1},
      {"+1000 gold on the map", true, 5, 0, 0, 1, 3, false, true,
       {"AddCoins 1000 0", "map UpdateCoinsText"}, false, 1000, -1},
      {"-1000 gold on the map", true, 6, 300, 0, 1, 3, false, true, {"AddCoins -1000 0"}, false, 0, -1},
      {"Messages window", true, 10, 0, 0, 1, 3, false, false,
       {"GenerateFakeFriends 1", "Make NotificationWindow 10", "QueuePopup notifs"}, false, -1, -1},
      {"DailyReward", true, 9, 0, 0, 1, 3, false, false, {"Make DailyReward 1", "QueuePopup DailyReward"},
       false, -1, -1},
      {"Ask friends window", true, 11, 0, 0, 1, 3, false, false,
       {"GenerateFakeFriends 1", "Make AskWindow2", "QueuePopup AskWindow"}, false, -1, -1},
      {"add_life with 5", true, 15, 0, 5, 1, 3, false, false, {"AddHearts 0", "SetTimer 0"}, false, -1, 5},
      {"add_life with 2", true, 15, 0, 2, 1, 3, false, false, {"AddHearts 3", "SetTimer 0"}, false, -1, 5},
      {"-1 life", true, 7, 0, 3, 1, 3, false, false, {"AddHearts -1"}, false, -1, 2},
      {"-1 life with none", true, 7, 0, 0, 1, 3, false, false, {"AddHearts -1"}, false, -1, 0},
      {"Beat friend, none", true, 16, 0, 0, 1, 3, false, false,
       {"SetOwnTopPlace 1", "GenerateFakeFriends 0"}, false, -1, -1},
      {"Beat friend", true, 16, 0, 0, 1, 3, true, false,
       {"SetOwnTopPlace 1", "GenerateFakeFriends 0", "SetTopPlace fake_friend_1 2",
        "Make Overtake fake_friend_1 2", "QueuePopup overtake"},
       false, -1, -1},
      {"Outrun at level 1", true, 17, 0, 0, 1, 3, false, false, {"GenerateFakeFriends 0"}, false, -1, -1},
      {"Outrun at level 5", true, 17, 0, 0, 5, 3, false, false,
       {"GenerateFakeFriends 4", "Make Outrun fake_friend_1", "QueuePopup outrun"}, false, -1, -1},
      {"Pedestal with one fake", true, 18, 0, 0, 1, 1, false, false,
       {"SetOwnTopPlace 1", "SetOwnScore 90000", "GenerateFakeFriends 10"}, false, -1, -1},
      {"Pedestal", true, 18, 0, 0, 1, 3, false, false,
       {"SetOwnTopPlace 1", "SetOwnScore 90000", "GenerateFakeFriends 10",
        "SetPedestal fake_friend_1=9999 fake_friend_2=999", "Make Pedestal", "QueuePopup overtake"},
       false, -1, -1},
      {"WheelOfFortune", true, 26, 0, 0, 1, 3, false, false,
       {"Make TWheelOfFortune 1 10,20,30,40 0", "QueuePopup WheelOfFortune"}, false, -1, -1},
      {"Store", true, 27, 0, 0, 1, 3, false, false, {"Make TStore", "QueuePopup TStore"}, false, -1, -1},
      {"Show Achiev", true, 30, 0, 0, 1, 3, false, false, {"LoadAchievements"}, false, -1, -1},
      {"Show Leader", true, 31, 0, 0, 1, 3, false, false, {"ShowLeaderBoard leaderboard_main"}, false, -1, -1},
      {"Crash me!", true, 32, 0, 0, 1, 3, false, false, {}, false, -1, -1},
      {"OpenCasteWindow", true, 35, 0, 0, 1, 3, false, false,
       {"Make TCastleOpenWindow 1 powerup:vert_line:1:images/open_castle/vert_line "
        "powerup:shuffle:1:images/open_castle/shuffle powerup:exchange:1:images/open_castle/exchange 0",
        "QueuePopup CastleOpenWindowFROMCHEATS"},
       false, -1, -1},
      {"BOTS TUTORIAL", true, 36, 0, 0, 1, 3, false, false, {}, false, -1, -1},
      {"RATE IT", true, 37, 0, 0, 1, 3, false, false, {"Make RateItWindow", "QueuePopup RateItWindow"}, false,
       -1, -1},
      {"FB connect", true, 38, 0, 0, 1, 3, false, false, {"Make FBConnectWindow", "QueuePopup fbwindow"},
       false, -1, -1},
      {"Invite window", true, 23, 0, 0, 1, 3, false, false,
       {"GenerateFakeFriends 1", "Make InviteWindow2 2", "QueuePopup invites_fromCheats"}, false, -1, -1},
      {"Help window", true, 24, 0, 0, 1, 3, true, false,
       {"Make HelpFriendsWindow real_friend", "QueuePopup helpFr_fromCheats"}, false, -1, -1},
      {"New Chest window", true, 25, 0, 0, 1, 3, false, false,
       {"Make TCarriageInfo", "QueuePopup invites_fromCheats2"}, false, -1, -1},
      {"Show Actions", true, 40, 0, 0, 1, 3, false, false,
       {"Make ShowAction 0 1", "QueuePopup show_action_from_cheats1", "Make ShowAction 1 1",
        "QueuePopup show_action_from_cheats0"},
       false, -1, -1},
      {"an unknown id", true, 99, 0, 0, 1, 3, false, false, {}, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fakes_.calls.clear();
    // The starting score behind the "Add score" row: 500 plus 5000 gives the expected SetScore
    // 5500.
    fakes_.score = 500;
    fakes_.coins = c.coins;
    fakes_.hearts = c.hearts;
    fakes_.level = c.level;
    fakes_.fakeRoom = c.fakeRoom;
    fakes_.upperInterface = c.upper;
    fakes_.friends.clear();
    // This friend is listed but unknown to HasFriend, and its flag is the opposite of a generated
    // friend's. The Help window row has both kinds present and expects only this one to be passed
    // on.
    fakes_.playing = {{"real_friend", false}};
    if (c.friendBefore) fakes_.GenerateFakeFriends(1, 0, 0, 0);
    // Cleared a second time because generating the early friend writes a log line of its own.
    fakes_.calls.clear();

    auto* panel = new CheatsPanel(c.map, 7);
    board_->AddWidget(panel);
    panel->ButtonDepress(c.id);
    EXPECT_EQ(fakes_.calls, c.calls);
    EXPECT_EQ(board_->HasWidget(panel), !c.closes);
    if (c.coinsAfter >= 0) {
      EXPECT_EQ(fakes_.coins, c.coinsAfter);
    }
    if (c.heartsAfter >= 0) {
      EXPECT_EQ(fakes_.hearts, c.heartsAfter);
    }
    // A panel that closed itself has already left the board, so only the others are removed here.
    if (!c.closes) board_->RemoveWidget(panel);
    Step(1.0f / 60);
  }
}

// Button 33 only opens the window, as a child of the panel; no difficulty is stored until a choice
// is made there, hence the empty log. The window must also inherit the panel's variant.
TEST_F(CheatsPanelTest, ChangeDiffOpensTheDifficultyWindowOfItsVariantOverThePanel) {
  for (bool map : {false, true}) {
    SCOPED_TRACE(map);
    auto* panel = new CheatsPanel(map, 1);
    board_->AddWidget(panel);
    panel->ButtonDepress(33);
    auto* window = childOf<Kivo::TChangeDiffWindow>(panel);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->inMap, map);
    EXPECT_TRUE(fakes_.calls.empty());
    board_->RemoveWidget(panel);
    Steps(2);
  }
}

TEST_F(CheatsPanelTest, ResetTutorialClearsTheTutorialReloadsItsStepAndRestarts) {
  // Catches the tutorial manager's call, which goes through the neighbours and not through the
  // fakes. With two separate logs, the order between that call and the fakes' calls is not
  // checked.
  shelltest::Recorder recorder;
  Kivo::SetNeighbours(recorder.neighbours());
  auto* panel = new CheatsPanel(false, 1);
  board_->AddWidget(panel);
  panel->ButtonDepress(34);
  Kivo::SetNeighbours(Kivo::StandInNeighbours());
  EXPECT_EQ(recorder.calls, (Calls{"TutorialManager::CheckTutorialStep"}));
  EXPECT_EQ(fakes_.calls, (Calls{"SetTutorialEvents null", "SetTutorial 1 0", "RestartLevel"}));
  board_->RemoveWidget(panel);
  Steps(1);
}

TEST_F(CheatsPanelTest, TheWaitWindowIsQueuedAsADeveloperPreview) {
  TESTJVM_REQUIRE();
  ASSERT_TRUE(testactivity::install());
  auto* panel = new CheatsPanel(true, 1);
  board_->AddWidget(panel);
  panel->ButtonDepress(22);
  // There is no "Make ..." line before this one, because the panel gets this window without asking
  // the fakes for it.
  EXPECT_EQ(fakes_.calls, (Calls{"QueuePopup wait_fromCheats"}));
  ASSERT_EQ(fakes_.queued.size(), 1u);
  auto* wait = dynamic_cast<Kivo::TWaitWindow*>(fakes_.queued.back().get());
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->mPreview);
  board_->RemoveWidget(panel);
  // Shown as the map would show it: the stage owns it from here.
  popuptest::Owner owner;
  // release() gives up ownership without deleting, so the widget has one owner at a time; the
  // emptied slot is then dropped from the queue.
  stage_->Push(L"wait_fromCheats", fakes_.queued.back().release(), &owner, false, 0);
  fakes_.queued.pop_back();
  Steps(2);
  EXPECT_TRUE(stage_->IsActorExist(L"wait_fromCheats"));
  // Done while the local owner passed to Push still exists.
  stage_->CleanUp();
  Steps(1);
}

TEST_F(CheatsPanelTest, EachVariantLaysItsButtonsOutOnThePhoneAndTheTabletGrid) {
  struct Case {
    bool tablet, map;
    // A sample of buttons, not the full grid. A cell is turned into a centre by multiplying:
    // column 2, row 6 means x = 2 * kCellW and y = 6 * kCellH.
    std::map<int, std::pair<int, int>> cells;  // id -> (column, row)
    size_t count;                               // grid buttons with the close button
  };
  const Case cases[] = {
      {false, false, {{1, {1, 1}}, {2, {4, 3}}, {13, {2, 6}}, {39, {1, 5}}, {6, {2, 2}}, {28, {3, 5}}}, 19},
      {true, false, {{2, {1, 7}}, {29, {2, 10}}, {33, {3, 2}}, {5, {2, 3}}, {28, {1, 10}}}, 19},
      {false, true, {{10, {2, 3}}, {33, {1, 3}}, {40, {1, 7}}, {5, {3, 2}}, {20, {2, 1}}}, 28},
      // "Change Diff" and "+1000 gold" share a cell here.
      {true, true, {{33, {2, 3}}, {5, {2, 3}}, {32, {4, 2}}, {38, {1, 9}}, {7, {1, 2}}}, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tablet ? "tablet " : "phone ") + (c.map ? "map" : "level"));
    // Must be set before the panel is built, since the buttons are checked straight after
    // construction.
    Kivo::TInstances::GetTInst().mIsTablet = c.tablet;
    CheatsPanel panel(c.map, 1);
    ASSERT_EQ(panel.buttons.size(), c.count);
    // The close button comes first and sits in the top right corner, outside the grid.
    EXPECT_EQ(panel.buttons[0]->mId, 0);
    EXPECT_EQ(panel.buttons[0]->mCenterX, kW - 10);
    EXPECT_EQ(panel.buttons[0]->mCenterY, 10);
    for (const auto& cell : c.cells) {
      bool found = false;
      for (Kivo::ZX5Button* b : panel.buttons) {
        if (b->mId != cell.first) continue;
        found = true;
        EXPECT_EQ(b->mCenterX, cell.second.first * kCellW) << cell.first;
        EXPECT_EQ(b->mCenterY, cell.second.second * kCellH) << cell.first;
      }
      EXPECT_TRUE(found) << cell.first;
    }
    // The wide art where the grid says so.
    for (Kivo::ZX5Button* b : panel.buttons) {
      // Fixes the width for ids 10, 28 and 6 only; for the others the expected value is read from
      // the image itself, so the comparison always holds.
      const int width = b->mId == 10 || b->mId == 28 ? 120 : b->mId == 6 ? kCellW : b->mImage->GetWidth();
      EXPECT_EQ(b->mImage->GetWidth(), width) << b->mId;
    }
    EXPECT_EQ(panel.askFriendsButton != nullptr, c.map);
    if (c.map) {
      // The ask-friends button belongs to column 1, in row 7 on a tablet and row 4 on a phone. Its
      // rectangle starts 60 left of and 25 above that cell's centre.
      const int k = c.tablet ? 7 : 4;
      const Kivo::Button* r = panel.askFriendsButton;
      EXPECT_EQ(r->mNominalRect.x, kCellW - 60);
      EXPECT_EQ(r->mNominalRect.y, k * kCellH - 25);
    }
  }
}

// Goes through real mouse input, so it also covers the button's position and the panel's size,
// which direct ButtonDepress calls bypass.
TEST_F(CheatsPanelTest, AClickOnACellRunsItsActionThroughTheWidgetManager) {
  fakes_.coins = 300;
  ASSERT_TRUE(Kivo::OpenLevelCheatsPanel(board_));
  CheatsPanel* panel = childOf<CheatsPanel>(board_);
  ASSERT_NE(panel, nullptr);
  Steps(2);
  EXPECT_EQ(panel->mWidth, kW);
  EXPECT_EQ(panel->mHeight, kH);
  // Column 2, row 2 is where the phone grid of the level variant puts id 6.
  Click(2 * kCellW, 2 * kCellH);  // "-1000 gold"
  Steps(30);
  EXPECT_EQ(fakes_.calls, (Calls{"AddCoins -1000 0"}));
  Click(kW - 10, 10);  // the close button
  Steps(30);
  // The lookup by type finds nothing once the close button has taken the panel off the board.
  EXPECT_EQ(childOf<CheatsPanel>(board_), nullptr);
}

TEST_F(CheatsPanelTest, WithTheDeveloperFlagOffNothingOpensAndNoButtonActs) {
  Kivo::TInstances::GetTInst().mCheatMode = false;
  EXPECT_FALSE(Kivo::OpenLevelCheatsPanel(board_));
  EXPECT_FALSE(Kivo::QueueMapCheatsPanel());
  EXPECT_TRUE(board_->GetChildren().empty());
  auto* panel = new CheatsPanel(false, 1);
  board_->AddWidget(panel);
  // With the flag on, 33 would add a child window and the other ids would log calls, so both the
  // log and the children are checked below.
  for (int id : {3, 5, 13, 33, 34}) panel->ButtonDepress(id);
  EXPECT_TRUE(fakes_.calls.empty());
  EXPECT_TRUE(board_->HasWidget(panel));
  EXPECT_TRUE(panel->GetChildren().empty());
  // A panel left open when the flag dropped still closes.
  panel->ButtonDepress(0);
  EXPECT_FALSE(board_->HasWidget(panel));
  Steps(1);

  // The same opener now succeeds, which shows that the flag alone held it back.
  Kivo::TInstances::GetTInst().mCheatMode = true;
  EXPECT_TRUE(Kivo::QueueMapCheatsPanel());
  EXPECT_EQ(fakes_.calls, (Calls{"QueuePopup cheatspanel"}));
  ASSERT_NE(dynamic_cast<CheatsPanel*>(fakes_.queued.back().get()), nullptr);
  // The queued panel has to be the map variant, or its buttons would answer to the level's ids.
  EXPECT_TRUE(dynamic_cast<CheatsPanel*>(fakes_.queued.back().get())->inMap);
}

// Here the stage holds the panel, so closing is seen in the actor's disappearance and in the
// owner's record of the pop. Frames are run before checking, unlike the level variant, which is
// gone at once.
TEST_F(CheatsPanelTest, TheMapVariantClosesByPoppingTheCentreStage) {
  popuptest::Owner owner;
  auto* panel = new CheatsPanel(true, 1);
  stage_->Push(L"cheatspanel", panel, &owner, true, 0);
  Steps(3);
  ASSERT_TRUE(stage_->IsActorExist(L"cheatspanel"));
  panel->ButtonDepress(0);
  Steps(60);
  EXPECT_FALSE(stage_->IsActorExist(L"cheatspanel"));
  EXPECT_EQ(owner.pops, (std::vector<std::string>{"cheatspanel -666"}));
}

TEST_F(CheatsPanelTest, TheMadeUpRequestsFollowTheirKindAndTheSeed) {
  // Builds a new panel for each call, so the random sequence restarts from the seed, and returns a
  // copy of the list the fake kept.
  auto requestsOf = [&](unsigned seed) {
    CheatsPanel panel(true, seed);
    fakes_.requests.clear();
    panel.ButtonDepress(10);
    return fakes_.requests;
  };
  const auto a = requestsOf(42), b = requestsOf(42);
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(b.size(), 10u);
  bool sawLife = false;
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i].requestId, b[i].requestId);
    EXPECT_EQ(a[i].data, b[i].data);
    // The digit after the prefix is the request's kind, and it also picks the sender: fake_id_2
    // comes from fake_friend_2. Kind 1 asks for a life; kinds 2 and 3 send moves.
    const std::string k = a[i].requestId.substr(std::string("fake_id_").size());
    ASSERT_TRUE(k == "1" || k == "2" || k == "3");
    EXPECT_EQ(a[i].senderId, "fake_friend_" + k);
    EXPECT_EQ(a[i].data["object"].asString(), k == "1" ? "life" : "moves");
    EXPECT_EQ(a[i].data["method"].asString(), k == "1" ? "askfor" : "send");
    // Updated before the check below, so the life request itself must already carry moves. For
    // kinds 2, 1, 3 the member is absent, present, present.
    sawLife = sawLife || k == "1";
    // The one record goes on: once a life request set the moves, they stay.
    EXPECT_EQ(a[i].data.isMember("moves"), sawLife);
    if (sawLife) {
      // The key is the player's own id, which the fake profile gives as "me".
      const int moves = a[i].data["moves"]["me"].asInt();
      EXPECT_GE(moves, 1);
      EXPECT_LE(moves, 200);
    }
  }
  // Another seed, another sequence (those two differ in their kinds).
  const auto c = requestsOf(43);
  bool differs = false;
  for (size_t i = 0; i < c.size(); ++i) differs = differs || c[i].data != a[i].data;
  EXPECT_TRUE(differs);
  // Drops the popups queued by the three presses above.
  fakes_.queued.clear();
}

TEST_F(CheatsPanelTest, ThePanelDarkensTheWholeScreenUnderItsButtons) {
  ASSERT_TRUE(Kivo::OpenLevelCheatsPanel(board_));
  Steps(2);
  const gltest::Image screen = Screen();
  // Black at alpha 100 over the white board, and a green cell button.
  const auto empty = screen.at(700, 500);
  // White is 255, and black at alpha 100 leaves 255 * (255 - 100) / 255 = 155. The sampled point
  // has to stay clear of buttons.
  EXPECT_NEAR(empty.r, 155, 3);
  EXPECT_NEAR(empty.b, 155, 3);
  const auto cell = screen.at(2 * kCellW, 2 * kCellH);
  // High green with low red tells the button's art from the grey of the darkened board, where the
  // channels are about equal.
  EXPECT_GT(cell.g, 200);
  EXPECT_LT(cell.r, 60);
}

}  // namespace
