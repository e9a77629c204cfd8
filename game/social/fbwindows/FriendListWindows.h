// The help and invite windows' own state: one shell (composed background,
// close, check all with its own text, image send button, a clipped list of
// checkable rows under a drag scroller) and each window's rows. Rows hold
// their friends through the friend manager's shared records, so a friend
// list replaced while a window is open frees nothing shown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/celebrate/CelebrationState.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/mailbox/NotificationWindow.h"
#include "game/social/scroll/Translaters.h"

namespace Kivo {

class ZX5Button;

// A stuck friend's row: the messages window's row with its own layout.
struct HelpFriendsWindow::Notification : NotificationRow {
  explicit Notification(const std::string& id);
  void Init(const KivoString& line);

  TRect<int> headlineBox{0, 0, 0, 0};
  float headlineScale = 1;
};

struct InviteWindow2::Invite {
  FBFriend* who = nullptr;
  bool checked = true;
  int tick = 30;
  social::FriendPtr keep;
};

namespace friendlist {

// One row as the shell sees it.
struct RowView {
  bool* checked;
  int* tick;
};

struct Shell : CelebrationWindow::State {
  struct Setup {
    const wchar_t* group;
    const char* cacheFile;
    const char* layoutFile;
    const char* picture;
    int checkAllId, sendId;
    bool fitLabel;
  };
  Shell(CelebrationWindow* window, const Setup& setup);
  ~Shell() override;

  virtual size_t RowCount() const = 0;
  virtual RowView Row(size_t i) = 0;
  virtual void DrawRow(Graphics* g, size_t i, int y) = 0;
  virtual int RowStep() const = 0;

  void Tick(float dt) override;
  void Key(int key) override;
  void Down(int x, int y, int clicks) override;
  void Up(int x, int y, int clicks) override;
  void Drag(int x, int y) override;
  void Paint(Graphics* g) override;
  void FlyEnd(bool) override {}

  // All checked = every row checked; nothing checked = none (cleared
  // whenever all are).
  void CheckTab();
  void CheckAll();
  // Scroll range over n rows: only a list longer than the box scrolls.
  void SetRowCount(int n);
  // Moves the row's tick animation on and draws the tick in the box at
  // (boxX, boxY), placed by the check_x and check_y of `offsets`.
  void DrawTickAt(Graphics* g, int& tick, bool checked, int boxX, int boxY, const Settings::Numbers& offsets);
  bool SendActive() const;
  int Number(const char* key) const;

  CelebrationWindow* window;
  Settings::Numbers layout;
  int baseX = 0, baseY = 0;
  SharedItemRef<KivoImage> background, rowBackground, box, tick, sendImage, sendGrey;
  Button* close = nullptr;
  Button* checkAll = nullptr;
  std::unique_ptr<ZX5Button> send;
  std::unique_ptr<DragScroller> scroller;
  TRect<int> list{0, 0, 0, 0}, title{0, 0, 0, 0};
  KivoString titleText;
  float titleScale = 1;
  int visibleRows = 0;
  bool allChecked = true, nothingChecked = false, waiting = false, pressed = false;
};

struct HelpState : Shell {
  HelpState(HelpFriendsWindow* window);
  ~HelpState() override;
  void Fill(const std::vector<FBFriend*>& friends);
  size_t RowCount() const override { return rows.size(); }
  RowView Row(size_t i) override { return {&rows[i]->checked, &rows[i]->tick}; }
  void DrawRow(Graphics* g, size_t i, int y) override;
  int RowStep() const override { return Number("tabItem_h"); }
  void Tick(float dt) override;
  void FlyEnd(bool arrived) override;
  void Press(int id) override;
  void Send();

  std::vector<std::unique_ptr<HelpFriendsWindow::Notification>> rows;
};

struct InviteState : Shell {
  InviteState(InviteWindow2* window, const std::map<std::string, FBFriend*>& friends);
  ~InviteState() override;
  size_t RowCount() const override { return rows.size(); }
  RowView Row(size_t i) override { return {&rows[i]->checked, &rows[i]->tick}; }
  void DrawRow(Graphics* g, size_t i, int y) override;
  int RowStep() const override { return Settings::Number(rowLayout, "tabItem_h"); }
  void Tick(float dt) override;
  void Press(int id) override;
  void Send();
  static bool sortingByFirstName(InviteWindow2::Invite* a, InviteWindow2::Invite* b);

  Settings::Numbers rowLayout;
  std::vector<std::unique_ptr<InviteWindow2::Invite>> rows;
};

}  // namespace friendlist
}  // namespace Kivo
