/*
 * Turns one table of cells into a grid of developer buttons and each press into a change of the
 * profile, the board, the friends or the popup queue. The grid buttons are not child widgets, so
 * updating, drawing and mouse events are passed on to them by hand, and a press comes back through
 * ButtonDepress with the button's id. Shared ids are handled there first, then those of the board
 * or the map. The services are fetched anew on every press and checked for null before use.
 * Closing takes the panel out of its manager, which also hands it to the deferred deletion.
 */
#include "game/shell/dev/CheatsPanel.h"

#ifdef HALVEX_DEVELOPER_TOOLS

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/dev/DevButtons.h"
#include "game/shell/dev/TChangeDiffWindow.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/shell/windows/WindowParts.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

enum Variant { kLevel, kMap, kBoth };

// One button of the grid. Columns and rows are multiplied by the size of the win button's picture
// and give the button's centre, so phone cell 4, 3 lies at x = 4 * w, y = 3 * h. An id may occur
// twice, as 33 does, provided that no single variant takes both rows.
struct Cell {
  int id;
  const wchar_t* label;
  Variant variant;
  bool wide;  // "btn1_" art instead of the win button's
  int phoneColumn, phoneRow, tabletColumn, tabletRow;
};

// In the order they are made: each variant's own, then the shared ones.
constexpr Cell kCells[] = {
    {2, L"Cheats", kLevel, false, 4, 3, 1, 7},
    {3, L"Lose", kLevel, false, 4, 1, 2, 2},
    {4, L"SLO-MO", kLevel, false, 1, 2, 1, 6},
    {12, L"Win 1 star", kLevel, false, 1, 6, 2, 5},
    {13, L"Win 2 stars", kLevel, false, 2, 6, 2, 6},
    {14, L"Win 3 stars", kLevel, false, 3, 6, 2, 7},
    {19, L"Restart", kLevel, false, 3, 4, 1, 4},
    {8, L"Add score +5000", kLevel, false, 4, 2, 2, 4},
    {21, L"PIECES LOGS", kLevel, false, 1, 3, 1, 5},
    {34, L"Reset Tutorial", kLevel, false, 3, 1, 1, 2},
    {29, L"Show Diff", kLevel, false, 1, 4, 2, 10},
    {33, L"Change Diff", kLevel, false, 2, 3, 3, 2},
    {39, L"BOT RESTART", kLevel, false, 1, 5, 3, 3},
    {10, L"Messages window", kMap, true, 2, 3, 2, 5},
    {9, L"DailyReward", kMap, true, 3, 1, 1, 5},
    {15, L"add_life", kMap, false, 1, 2, 2, 2},
    {33, L"Change Diff", kMap, false, 1, 3, 2, 3},
    {16, L"Beat friend window", kMap, true, 4, 3, 2, 6},
    {17, L"Outrun friend window", kMap, true, 2, 7, 2, 10},
    {18, L"Pedestal", kMap, true, 3, 3, 1, 6},
    {26, L"WheelOfFortune", kMap, true, 4, 2, 1, 4},
    {27, L"Store", kMap, true, 4, 5, 2, 4},
    {30, L"Show Achiev", kMap, true, 1, 6, 3, 1},
    {31, L"Show Leader", kMap, true, 2, 6, 3, 2},
    {32, L"Crash me!", kMap, true, 3, 6, 4, 2},
    {35, L"OpenCasteWindow", kMap, true, 4, 6, 3, 3},
    {36, L"BOTS TUTORIAL", kMap, true, 4, 7, 3, 4},
    {37, L"RATE IT", kMap, true, 3, 7, 3, 5},
    {38, L"FB connect Window", kMap, true, 1, 5, 1, 9},
    {7, L"-1 life", kMap, false, 4, 1, 1, 2},
    {23, L"Invite window", kMap, true, 3, 4, 1, 8},
    {22, L"Wait window", kMap, true, 2, 4, 2, 7},
    {24, L"Help window", kMap, true, 4, 4, 2, 8},
    {25, L"New Chest window", kMap, true, 2, 5, 2, 9},
    {40, L"Show Actions", kMap, true, 1, 7, 3, 6},
    {1, L"Draw FPS", kBoth, false, 1, 1, 1, 1},
    {20, L"logs", kBoth, false, 2, 1, 2, 1},
    {5, L"+1000 gold", kBoth, false, 3, 2, 2, 3},
    {6, L"-1000 gold", kBoth, false, 2, 2, 1, 3},
    {28, L"Sounds logs", kBoth, true, 3, 5, 1, 10},
};

// kClose has to stay equal to the id MakeCloseButton gives its button. kAskFriends has no row in
// the table because that button is of another class and is made separately.
constexpr int kClose = 0, kAskFriends = 11;
constexpr int kDrawFpsKey = 12, kSoundLogKey = 14;
constexpr int kStagePopCode = -666;
constexpr const char* kWinButton = "images/commons/buttons/win_btn";
constexpr const char* kWideButton = "images/commons/buttons/btn1_";

using windowparts::H;
using windowparts::W;

}  // namespace

CheatsPanel::CheatsPanel(bool map, unsigned seed) : inMap(map), mRandom(seed) {
  const SharedItemRef<KivoImage> cell = dev::Picture(kWinButton);
  // The spacing of the grid comes from the win button even for cells with the wide art, so both
  // kinds share the same columns and rows.
  const int w = W(cell), h = H(cell);
  const bool tablet = TInstances::GetTInst().mIsTablet;

  buttons.push_back(dev::MakeCloseButton(this));

  for (const Cell& c : kCells) {
    // Shared rows pass; the others need their kind to agree with the panel. A kLevel row in a map
    // panel compares false with true and is skipped.
    if (c.variant != kBoth && (c.variant == kMap) != inMap) continue;
    ZX5Button* b = new ZX5Button(c.id, this, c.wide ? dev::Picture(kWideButton) : cell);
    b->mLabel = c.label;
    b->mLabelFont = FONT_ZEZOZ_IVU_56;
    const int column = tablet ? c.tabletColumn : c.phoneColumn;
    const int row = tablet ? c.tabletRow : c.phoneRow;
    b->SetCoordinates(column * w, row * h, 0);
    buttons.push_back(b);
  }

  if (inMap) {
    const SharedItemRef<KivoImage> wide = dev::Picture(kWideButton);
    const int bw = W(wide), bh = H(wide);
    // These are the cells of column 1 that the table leaves free in the map variant: row 7 on a
    // tablet, row 4 on a phone. A new map row must not take them.
    const int k = tablet ? 7 : 4;
    askFriendsButton = new Button(kAskFriends, this);
    askFriendsButton->SetImage(wide, 0, 0, KivoVector2{0, 0});
    // Unlike SetCoordinates, this takes the top left corner, so half the picture's size is
    // subtracted to centre the art on its cell.
    askFriendsButton->SetRect(w - bw / 2, k * h - bh / 2, w, h);
    askFriendsButton->SetText(L"Ask friends window", 0, 0, TRect<int>(0, 0, bw, bh),
                              KivoColor(255, 255, 255, 255), FONT_ZEZOZ_IVU_56, 1);
    // As a child widget this button is not in the buttons vector, so the hand-written loops for
    // drawing and input do not reach it.
    AddWidget(askFriendsButton);
  }
}

// The panel owns the raw pointers in the vector. HasWidget tells whether the ask button is still
// its own to delete: DeleteLater unlinks the children, so after a stay in a manager the test fails
// and the button is not deleted twice.
CheatsPanel::~CheatsPanel() {
  for (ZX5Button* b : buttons) delete b;
  // Once it has been in a manager it hands itself to the deferred deletion.
  if (askFriendsButton && HasWidget(askFriendsButton)) {
    RemoveWidget(askFriendsButton);
    delete askFriendsButton;
  }
}

void CheatsPanel::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  dev::FitToScreen(this);
}

// Leaving the manager ends the panel's life, so whoever removes it must neither reuse nor delete
// it. The deletion is deferred because a press can close the panel while a loop over its buttons
// is still running.
void CheatsPanel::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // The children (the ask button, a difficulty window) have handed
  // themselves to the deferred deletion.
  dev::DeleteLater(this);
}

void CheatsPanel::UpdateF(float seconds) {
  dev::UpdateButtons(buttons, seconds);
}

void CheatsPanel::Draw(Graphics* g) {
  // The dimming layer goes first, so that it darkens what lies below and not the buttons.
  g->SetColor(KivoColor(0, 0, 0, 100));
  g->FillRect(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
  for (ZX5Button* b : buttons) b->Draw(g);
}

void CheatsPanel::MouseDown(int x, int y, int) {
  dev::PressButtons(buttons, x, y);
}

void CheatsPanel::MouseUp(int x, int y, int) {
  dev::ReleaseButtons(buttons, x, y);
}

// The two variants leave the way they came: the map panel was queued as a popup and is popped from
// the stage, the level panel was added to the board widget and is removed from it. With no stage
// or no parent nothing happens.
void CheatsPanel::Close() {
  if (inMap) {
    if (ShellStage* stage = GetNeighbours().stage) stage->Pop(kStagePopCode, 0);
  } else if (mParent) {
    mParent->RemoveWidget(this);
  }
}

// Takes ownership of the window in every case: the map's queue receives it, or it is deleted here
// when there is no map. Callers must not touch the pointer afterwards. A null window is ignored.
void CheatsPanel::Queue(const wchar_t* name, Widget* window) {
  if (!window) return;
  if (CheatMap* map = GetCheatServices().map) {
    map->QueuePopup(name, window);
  } else {
    delete window;
  }
}

// Builds ten requests from only three possible senders, so ids and senders repeat. A draw of 2
// gives "fake_id_2" from "fake_friend_2", sending moves; a draw of 1 gives a request for a life.
std::vector<CheatRequest> CheatsPanel::MakeRequests() {
  CheatProfile* profile = GetCheatServices().profile;
  const std::string me = profile ? profile->GetFacebookId() : std::string();
  std::vector<CheatRequest> requests;
  // One record for all ten, as the inbox sees them: an earlier life request's
  // moves stay in the later ones.
  Json::Value data;
  char text[32];
  for (int i = 1; i <= 10; ++i) {
    // The remainder is 0 to 2, so k is 1 to 3 and about one request in three asks for a life.
    const int k = static_cast<int>(mRandom() % 3) + 1;
    if (k == 1) {
      data["moves"][me] = static_cast<int>(mRandom() % 200) + 1;
      data["object"] = "life";
      data["method"] = "askfor";
    } else {
      data["object"] = "moves";
      data["method"] = "send";
    }
    CheatRequest r;
    // Stores a copy of the record as it is now, so later rounds do not alter the requests already
    // made.
    r.data = data;
    snprintf(text, sizeof text, "fake_id_%d", k);
    r.requestId = text;
    snprintf(text, sizeof text, "fake_friend_%d", k);
    r.senderId = text;
    requests.push_back(r);
  }
  return requests;
}

// Runs in three stages: the flag check, the ids common to both variants, then one switch per
// variant. An id unknown to its variant falls through to a default and does nothing.
void CheatsPanel::ButtonDepress(int id) {
  // The flag drops when the game regains focus; a panel still open then
  // only closes.
  if (!TInstances::GetTInst().mCheatMode && id != kClose) return;
  CheatServices& s = GetCheatServices();
  CheatBoard* board = inMap ? nullptr : s.board;
  CheatWindows* windows = s.windows;
  CheatFriends* friends = s.friends;

  // The shared buttons and those whose action does not differ by variant.
  switch (id) {
    case kClose:
      Close();
      return;
    case 1:
      gKivoAppBase->DebugKeyDown(kDrawFpsKey);
      return;
    case 20:
      gKivoAppBase->GetImageManager()->SnapshotTextures();
      return;
    case 28:
      gKivoAppBase->DebugKeyDown(kSoundLogKey);
      return;
    case 5:
      if (s.profile) s.profile->AddCoins(1000, false);
      // The map's counter is refreshed when its upper interface exists, otherwise the board's, if
      // there is one.
      if (s.map && s.map->HasUpperInterface()) {
        s.map->UpdateCoinsText();
      } else if (s.board) {
        s.board->UpdateCoinsText();
      }
      return;
    case 6:
      if (s.profile) s.profile->AddCoins(-1000, false);
      return;
    case 33:
      // Added as a child instead of going through Queue, so it also works over a board, where
      // there may be no map. It removes itself after a choice.
      AddWidget(new TChangeDiffWindow(inMap));
      return;
    default:
      break;
  }

  if (!inMap) {
    // Only the level's own buttons need the board; the shared ones above have already been dealt
    // with.
    if (!board) return;
    switch (id) {
      case 2:
        board->ShowCheatsPanel();
        break;
      case 3:
        board->Lose(false, false);
        Close();
        break;
      case 4:
        board->SwitchSlomo();
        Close();
        break;
      case 12:
      case 13:
      case 14:
        // The id gives the star: 12 - 11 = 1, 13 gives 2 and 14 gives 3. The score is raised to
        // that star's mark before the win animation starts.
        board->SetScore(board->GetStarScore(id - 11));
        board->PlayWinAnim();
        Close();
        break;
      case 19:
        board->RestartLevel();
        break;
      case 8:
        board->AddPanelScore(5000, false);
        // AddPanelScore is given the amount, SetScore the new total: a GetScore of 12000 becomes
        // 17000.
        board->SetScore(board->GetScore() + 5000);
        break;
      case 21:
        board->ShowPiecesLog();
        break;
      case 34:
        if (s.profile) {
          // The stored events are replaced by a JSON null and the tutorial is set before the step
          // check and the restart, so both run on the cleared state.
          s.profile->SetTutorialEvents(Json::Value());
          s.profile->SetTutorial(true, 0);
        }
        if (LevelServices* level = GetNeighbours().level) level->CheckTutorialStep();
        board->RestartLevel();
        break;
      case 29:
        board->ShowDifficulty();
        break;
      case 39:
        board->RestartBotIsCheats();
        break;
      default:
        break;
    }
    // Level ids end here and never reach the map's switch.
    return;
  }

  switch (id) {
    case 10:
      // The made-up friends come before the window, whose requests name fake friends as senders.
      if (friends) friends->GenerateFakeFriends(1, 0, 0, 0);
      if (windows) Queue(L"notifs", windows->MakeNotificationWindow(MakeRequests()));
      break;
    case 9:
      if (windows) Queue(L"DailyReward", windows->MakeDailyReward(true));
      break;
    case kAskFriends:
      if (friends) friends->GenerateFakeFriends(1, 0, 0, 0);
      if (windows) Queue(L"AskWindow", windows->MakeAskWindow());
      break;
    case 15:
      if (s.profile) {
        // AddHearts takes a difference, so the distance to 5 is passed: 3 when there are 2 hearts,
        // -2 when there are 7.
        s.profile->AddHearts(5 - s.profile->GetHearts());
        s.profile->SetTimer(0);
      }
      break;
    case 16:
      if (!friends) break;
      friends->SetOwnTopPlace(1);
      friends->GenerateFakeFriends(0, 0, 0, 0);
      // The friend is looked up after the generation, so neither the place nor the window is set
      // for one that was not created.
      if (friends->HasFriend("fake_friend_1")) {
        friends->SetTopPlace("fake_friend_1", 2);
        if (windows) Queue(L"overtake", windows->MakeOvertake("fake_friend_1", 2));
      }
      break;
    case 17:
      if (!friends) break;
      // The friends are generated for the level before the current one: 9 when the player is on
      // 10, and 0 without a profile.
      friends->GenerateFakeFriends(s.profile ? s.profile->GetCurrentMatch3Level() - 1 : 0, 0, 0, 0);
      if (friends->HasFriend("fake_friend_1") && windows) {
        Queue(L"outrun", windows->MakeOutrun("fake_friend_1"));
      }
      break;
    case 18:
      if (!friends) break;
      friends->SetOwnTopPlace(1);
      // The player's 90000 stands above the 9999 and 999 given to the two friends below.
      friends->SetOwnScore(90000);
      friends->GenerateFakeFriends(10, 0, 0, 0);
      if (friends->HasFriend("fake_friend_1") && friends->HasFriend("fake_friend_2")) {
        friends->SetPedestal({{"fake_friend_1", 9999}, {"fake_friend_2", 999}});
        if (windows) Queue(L"overtake", windows->MakePedestal());
      }
      break;
    case 26:
      if (windows) {
        // Without a map the rectangle is empty, and Queue then deletes the window.
        const TRect<int> from = s.map ? s.map->GetWheelButtonRect() : TRect<int>(0, 0, 0, 0);
        Queue(L"WheelOfFortune", windows->MakeWheelOfFortune(true, from, false));
      }
      break;
    case 27:
      if (windows) Queue(L"TStore", windows->MakeStore());
      break;
    case 30:
      if (s.games) s.games->LoadAchievements();
      break;
    case 31:
      if (s.games) s.games->ShowLeaderBoard(GameLeaderboardId());
      break;
    case 32:
      // A developer build never faults on purpose; the press is only noted.
      MPTK::logMessage("cheats: Crash me! pressed");
      break;
    case 35:
      if (windows) {
        std::vector<CheatPrize> prizes;
        for (const char* name : {"vert_line", "shuffle", "exchange"}) {
          // The prize's name also ends its picture path, as in "images/open_castle/shuffle", so a
          // new name needs a picture of the same name.
          prizes.push_back(CheatPrize{"powerup", name, std::string("images/open_castle/") + name, 1});
        }
        Queue(L"CastleOpenWindowFROMCHEATS", windows->MakeCastleOpenWindow(1, prizes, false));
      }
      break;
    case 37:
      if (windows) Queue(L"RateItWindow", windows->MakeRateItWindow());
      break;
    case 38:
      if (windows) Queue(L"fbwindow", windows->MakeFBConnectWindow());
      break;
    case 7:
      if (s.profile) s.profile->AddHearts(-1);
      break;
    case 23:
      if (friends) friends->GenerateFakeFriends(1, 0, 0, 0);
      if (windows && friends) Queue(L"invites_fromCheats", windows->MakeInviteWindow(friends->GetFriends(true)));
      break;
    case 22: {
      // Built directly and not through the windows service, so it needs only the map to be shown.
      auto* wait = new TWaitWindow(true, true);
      wait->FromCheats();
      Queue(L"wait_fromCheats", wait);
      break;
    }
    case 24:
      if (windows && friends) {
        // Made-up friends are filtered out; the window is still opened with an empty list when no
        // real ones remain.
        std::vector<CheatFriends::Friend> real;
        for (const CheatFriends::Friend& f : friends->GetFriends(true)) {
          if (!f.fake) real.push_back(f);
        }
        Queue(L"helpFr_fromCheats", windows->MakeHelpFriendsWindow(real));
      }
      break;
    case 25:
      if (windows) Queue(L"invites_fromCheats2", windows->MakeCarriageInfo());
      break;
    case 40:
      if (windows) {
        Queue(L"show_action_from_cheats1", windows->MakeShowAction(0, true));
        Queue(L"show_action_from_cheats0", windows->MakeShowAction(1, true));
      }
      break;
    default:  // 36 "BOTS TUTORIAL" among them
      break;
  }
}

// Both conditions are tested before the panel is created, so a false return leaves nothing to
// free. The board widget becomes the parent that Close later removes the panel from.
bool OpenLevelCheatsPanel(Widget* board) {
  if (!board || !TInstances::GetTInst().mCheatMode) return false;
  board->AddWidget(new CheatsPanel(false));
  return true;
}

bool QueueMapCheatsPanel() {
  CheatMap* map = GetCheatServices().map;
  if (!map || !TInstances::GetTInst().mCheatMode) return false;
  // The map is already known to exist, so the panel goes straight to its queue, which takes it
  // over.
  map->QueuePopup(L"cheatspanel", new CheatsPanel(true));
  return true;
}

}  // namespace Kivo

#endif
