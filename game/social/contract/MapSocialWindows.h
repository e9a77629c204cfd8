// The social windows the map's events open: a friend overtaken or outrun,
// the pedestal of the three best, stuck friends asking for help, friends to
// invite, the Facebook offer and the friends' ask window. The social code
// defines them; without it, test fakes are plain windows
// that pop themselves on their first frame with their class's sCloseCode
// (set by a test) and keep what they were made with. The Facebook offer and
// the ask window come from factories the social library defines.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/widgets/ButtonListener.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/shell/windows/FlyingWindow.h"

namespace Kivo {

class FBFriend;

// The three celebration windows are flying windows of the social library;
// every operation forwards to a member the linked side defines (the test
// fake pops on its first frame with sCloseCode), so either can
// stand behind the one class.
class CelebrationWindow : public FlyingWindow, public ButtonListener {
 public:
  ~CelebrationWindow() override { Release(); }
  void UpdateF(float seconds) override { Tick(seconds); }
  void KeyUp(int key) override { Key(key); }
  void MouseDown(int x, int y, int clicks) override { Down(x, y, clicks); }
  void MouseUp(int x, int y, int clicks) override { Up(x, y, clicks); }
  void MouseDrag(int x, int y) override { Drag(x, y); }
  void DrawEmbeded(Graphics* g) override { Paint(g); }
  void ApplyLoginAnswer() override { LoginAnswered(); }
  void OnFlyEnd(bool arrived) override { FlyEnd(arrived); }
  void ButtonDepress(int id) override { Press(id); }
  virtual int CloseCode() = 0;

  // The social window's own state; null for the test fake.
  struct State;
  State* mState = nullptr;

 protected:
  void Release();
  void Tick(float seconds);
  void Key(int key);
  void Down(int x, int y, int clicks);
  void Up(int x, int y, int clicks);
  void Drag(int x, int y);
  void Paint(Graphics* g);
  void LoginAnswered();
  void FlyEnd(bool arrived);
  void Press(int id);
  bool mStandInClosed = false;
};

// A friend overtaken on the last won level, at the friend's new place.
class Overtake : public CelebrationWindow {
 public:
  Overtake(FBFriend* beaten, int place);
  FBFriend* mFriend = nullptr;
  int mPlace = 0;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

class Pedestal : public CelebrationWindow {
 public:
  Pedestal();
  // The three best friends, best first (entries may be null): the player
  // stands first, ranked[1] and ranked[2] beside.
  void Init(FBFriend** ranked);
  FBFriend* mRanked[3] = {nullptr, nullptr, nullptr};
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

class Outrun : public CelebrationWindow {
 public:
  explicit Outrun(FBFriend* outrun);
  FBFriend* mFriend = nullptr;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

// Stuck friends offered extra moves, and friends offered an invite: list
// windows of the social library, behind the same forwarding as the
// celebration windows (the test fake pops on its first frame
// with sCloseCode).
class HelpFriendsWindow : public CelebrationWindow {
 public:
  HelpFriendsWindow();
  void Init(std::vector<FBFriend*> friends);
  void MouseWheel(float delta) override { Wheel(delta); }
  struct Notification;
  std::vector<FBFriend*> mFriends;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }

 private:
  void Wheel(float delta);
};

class InviteWindow2 : public CelebrationWindow {
 public:
  explicit InviteWindow2(std::map<std::string, FBFriend*> friends);
  void MouseWheel(float delta) override { Wheel(delta); }
  struct Invite;
  std::map<std::string, FBFriend*> mFriends;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }

 private:
  void Wheel(float delta);
};

// The names these windows are pushed under, shared with the map's and the
// level's pop handlers.
inline constexpr const wchar_t* kFBConnectWindowName = L"fbwindow";
inline constexpr const wchar_t* kAskWindowMapName = L"asMDisplay";
inline constexpr const wchar_t* kAskWindowLevelName = L"askWindow";
inline constexpr const wchar_t* kWaitWindowName = L"wait_window";
inline constexpr const wchar_t* kWaitForLoginName = L"WaitForLogin";
inline constexpr const wchar_t* kHelpFriendsWindowName = L"stuckedFriendsWindow";
inline constexpr const wchar_t* kInviteWindowName = L"invites";

// The Facebook offer: 10 when the player chose to log in. Without the social
// library a test fake pops on its first frame with 0.
Widget* CreateFBConnectWindow();

// The friends' ask window. levelLogin is the level's after-login flag, set
// when the player logs in from the window; null on the map, where a login
// rebuilds the map instead. Its test fake pops at once with -1.
Widget* CreateAskWindow(bool* levelLogin);

}  // namespace Kivo
