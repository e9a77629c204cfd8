// The social windows the map's events open: a friend overtaken or outrun,
// the pedestal of the three best, stuck friends asking for help, friends to
// invite, the Facebook offer and the friends' ask window. The social code
// defines them; until it is linked the shell's stand-ins are plain windows
// that pop themselves on their first frame with their class's sCloseCode
// (set by a test) and keep what they were made with. The Facebook offer and
// the ask window come from factories the social library defines.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {

class FBFriend;

class Overtake : public ClosingWindow {
 public:
  Overtake(FBFriend* beaten, int place);
  FBFriend* mFriend = nullptr;
  int mPlace = 0;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

class Pedestal : public ClosingWindow {
 public:
  Pedestal() = default;
  // The three best friends, best first (entries may be null).
  void Init(FBFriend** ranked);
  FBFriend* mRanked[3] = {nullptr, nullptr, nullptr};
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

class Outrun : public ClosingWindow {
 public:
  explicit Outrun(FBFriend* outrun);
  FBFriend* mFriend = nullptr;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

class HelpFriendsWindow : public ClosingWindow {
 public:
  HelpFriendsWindow() = default;
  void Init(std::vector<FBFriend*> friends);
  std::vector<FBFriend*> mFriends;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

class InviteWindow2 : public ClosingWindow {
 public:
  explicit InviteWindow2(std::map<std::string, FBFriend*> friends);
  std::map<std::string, FBFriend*> mFriends;
  static int sCloseCode;
  int CloseCode() override { return sCloseCode; }
};

// The names these windows are pushed under, shared with the map's and the
// level's pop handlers.
inline constexpr const wchar_t* kFBConnectWindowName = L"fbwindow";
inline constexpr const wchar_t* kAskWindowMapName = L"asMDisplay";
inline constexpr const wchar_t* kAskWindowLevelName = L"askWindow";
inline constexpr const wchar_t* kWaitWindowName = L"wait_window";
inline constexpr const wchar_t* kWaitForLoginName = L"WaitForLogin";

// The Facebook offer: 10 when the player chose to log in. Until the social
// library is linked the shell's stand-in pops on its first frame with 0.
Widget* CreateFBConnectWindow();

// The friends' ask window. levelLogin is the level's after-login flag, set
// when the player logs in from the window; null on the map, where a login
// rebuilds the map instead. The stand-in pops at once with -1.
Widget* CreateAskWindow(bool* levelLogin);

}  // namespace Kivo
