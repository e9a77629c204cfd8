// The window that asks Facebook friends for lives: the friends who play
// (tab 0) and all friends (tab 1), one checked row each; send asks every
// checked friend of the shown tab and writes the ask into the known
// friends' mailboxes. Logged out, it offers the login (with the first
// login's coins while this device never logged in). It always closes with 0.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/windows/FlyingWindow.h"

namespace Kivo {

class AskFriendsTranslater;
class AskWindow2;
class Button;
class FBFriend;
class ZX5Button;

// The scrolling list of the shown tab's rows; the rows' presses come here.
class AskFriendsWindowViewer : public Widget, public ButtonListener {
 public:
  explicit AskFriendsWindowViewer(AskWindow2* owner);
  ~AskFriendsWindowViewer() override;

  void UpdateF(float dt) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void MouseDrag(int x, int y) override;
  void MouseWheel(float delta) override;
  void ButtonDepress(int id) override;

  void SetRect(TRect<int> rect);
  void SetMin(int m);
  void AddButton(Button* button, int index, std::string id);
  void ShowButton();
  void HideButton();
  void SetChecked(bool checked);
  bool AllUnchecked() const;
  std::vector<std::string> GetFbId();

  struct Entry {
    int index = 0;
    Button* button = nullptr;  // the window's
    std::string id;
  };
  const std::vector<std::unique_ptr<Entry>>& Entries() const { return mEntries; }
  AskFriendsTranslater* Scroller() const { return mScroller.get(); }

 private:
  std::unique_ptr<AskFriendsTranslater> mScroller;
  std::map<std::string, int>* mLayout = nullptr;
  std::vector<std::unique_ptr<Entry>> mEntries;
  int mOriginX = 0, mOriginY = 0;
  int mListW = 0, mListH = 0;
  int mColumnGap = 0;
  AskWindow2* mOwner = nullptr;
  std::vector<std::string> mCheckedIds;
};

class AskWindow2 : public FlyingWindow, public ButtonListener {
 public:
  enum eTab { kPlaying = 0, kAll = 1 };
  enum { kClose = 0, kLogin = 1, kCheckAll = 2, kSend = 3, kFirstRowId = 4 };

  // A row: the friend's id and its button, the friend's record kept with it
  // so that new friend data frees nothing a row shows.
  struct sFriendRow {
    std::string id;
    Button* button = nullptr;
    std::shared_ptr<FBFriend> keep;
  };

  AskWindow2();
  ~AskWindow2() override;

  void AddedToManager(WidgetManager* manager) override;
  void UpdateF(float dt) override;
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void MouseDrag(int, int) override {}
  void DrawEmbeded(Graphics* g) override;
  void OnFlyEnd(bool arrived) override;
  void ButtonDepress(int id) override;

  void InitFriends();
  void OpenTab(eTab tab);
  void CheckTab(bool allChecked);
  void Send();
  void CreateTexture();
  static bool sortingByName(const sFriendRow* a, const sFriendRow* b);

  // The level's after-login flag; null on the map.
  bool* mLevelLogin = nullptr;

  // What tests read.
  const std::vector<sFriendRow*>& PlayingRows() const { return mPlaying; }
  const std::vector<sFriendRow*>& AllRows() const { return mAll; }
  AskFriendsWindowViewer* List() const { return mList; }
  Button* LoginButton() const { return mLoginButton; }
  Button* CheckAllButton() const { return mCheckAll; }
  Button* CloseButton() const { return mClose; }
  ZX5Button* SendButton() const { return mSend.get(); }
  bool SendActive() const;
  eTab CurrentTab() const { return mCurrentTab; }
  bool NothingChecked() const { return mNothingChecked; }
  bool TabCheckAll(eTab tab) const { return tab == kAll ? mCheckAll1 : mCheckAll0; }
  const TRect<int>& FirstTabZone() const { return mFirstTabZone; }
  const TRect<int>& SecondTabZone() const { return mSecondTabZone; }
  bool ReloadPending() const { return mReloadFriends; }
  bool RequestSent() const { return mRequestSent; }

 private:
  Button* MakeRow(FBFriend* f, int id);
  bool RowsOfShownTab() const;

  SharedItemRef<KivoImage> mBackground, mFirstStrip, mSecondStrip;
  SharedItemRef<KivoImage>* mTopStrip = nullptr;
  SharedItemRef<KivoImage>* mBottomStrip = nullptr;
  SharedItemRef<KivoImage> mHeart, mSendImage, mSendGrey, mFacebookImage;
  AskFriendsWindowViewer* mList = nullptr;
  std::unique_ptr<ZX5Button> mSend;
  int mBaseX = 0, mBaseY = 0;
  std::map<std::string, int> mLayout;
  bool mFirstTabShown = true;
  TRect<int> mFirstTabZone{0, 0, 0, 0}, mSecondTabZone{0, 0, 0, 0};
  TRect<int> mFirstTitleBox{0, 0, 0, 0}, mSecondTitleBox{0, 0, 0, 0};
  TRect<int> mDescriptionBox{0, 0, 0, 0}, mTitleBox{0, 0, 0, 0};
  SharedItemRef<KivoImage> mRowBackground;
  KivoString mFirstTitle, mSecondTitle, mDescription, mTitle;
  bool mCheckAll1 = true, mCheckAll0 = true;
  bool mNothingChecked = false;
  bool mLoginPending = false;
  bool mReloadFriends = false;
  bool mRequestSent = false;
  bool mWaitingWindowUp = false;
  bool mClosing = false;
  Button* mCheckAll = nullptr;
  Button* mLoginButton = nullptr;
  Button* mClose = nullptr;
  float mTabTitleScale = 1, mDescriptionScale = 1;
  TRect<int> mListBox{0, 0, 0, 0};
  std::vector<sFriendRow*> mPlaying;
  std::vector<sFriendRow*> mAll;
  eTab mCurrentTab = kPlaying;
  float mTitleScale = 1;
  bool mShown = false;
  int mNextRowId = kFirstRowId;

  friend class AskFriendsWindowViewer;
};

}  // namespace Kivo
