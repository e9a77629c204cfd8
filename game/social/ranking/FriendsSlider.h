// The friends' ranking beside the win, final lose and level-start windows:
// the friends with a score on the level (made-up friends fill in for a
// player without Facebook friends) and the player's own row, placed by
// score, trimmed to the rows around the player, crowned for the first
// three, with a send-a-life heart on real friends' rows and, logged out, a
// connect row. After a win it records the overtaken and outrun friends and
// the first place for the map's celebrations. Rows hold their friends
// through the friend manager's shares, so a login, a friends page or a
// logout while the ranking shows frees nothing drawn. Frame thread only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoTransform2D.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/panels/TabbedWindowList.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;

namespace Kivo {

class Button;
class FBFriend;
class LevelInfo;
class TPuzzleLoseWindow2;
class TPuzzleWinWindow;

class FriendsSlider : public FlyingWindow, public ICallBacksListener, public ButtonListener {
 public:
  struct sFriend : tabbedWindowList::item {
    SharedItemRef<KivoImage> background;
    SharedItemRef<KivoImage> crown;
    FBFriend* friend_ = nullptr;
    std::wstring name;
    int fieldX = 0, fieldY = 0;
    int rowScore = 0;
    int place = 0;
    int digitsWidth = 0;
    int* avaFrameW = nullptr;
    int* avaFrameX = nullptr;
    int* avaFrameY = nullptr;
    TRect<int> nameRect{0, 0, 0, 0}, scoreRect{0, 0, 0, 0};
    TPoint<int> placePos{0, 0};
    TPoint<int> crownPos{0, 0};
    std::vector<SharedItemRef<KivoImage>> digits;
    bool isMe = false;
    bool canSendLife = false;
    std::shared_ptr<::TSprite> carriage;
    float placeScale = 1;
    int placeRectW = 0, placeRectShiftX = 0;
    // The share that keeps the friend's record alive while the row shows.
    std::shared_ptr<FBFriend> keep;
    // The row's heart, when it has one (owned by the list).
    Button* heart = nullptr;

    // The place the digits were made for.
    int digitsFor = -1;

    // The place's digit images, most significant first.
    void SetNum();
  };

  FriendsSlider(int level, std::string mode, int score, int star1, int star2, int star3, bool);
  ~FriendsSlider() override;

  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float dt) override;
  void DrawEmbeded(Graphics* g) override;
  void ApplyLoginAnswer() override;
  void ButtonDepress(int id) override;

  void SetLevelInfo(LevelInfo* window);
  void SetWinWindow(TPuzzleWinWindow* window);
  void SetLoseWindow(TPuzzleLoseWindow2* window);
  int GetMyPlace() const;
  void RunCircle();
  void RecalcTarget();
  void PushInList(FBFriend* who);
  // The friends' rows as PushInList one after the other would place them,
  // with one sort.
  void PushAll(const std::vector<FBFriend*>& friends);
  void PushMe(int score);
  void NormalizeFriends();

  // List callbacks.
  void DrawItem(Graphics* g, tabbedWindowList::item* it, int x, int y);
  void ButtonClick(tabbedWindowList::item* it, tabbedWindowList::sWidget* w, int index);
  void ButtonRelease(tabbedWindowList::item*, int) {}
  void loadImage(tabbedWindowList::item*) {}
  void unloadImage(tabbedWindowList::item*) {}
  void lastPage() {}
  void firstPage() {}
  void showUpPageBtn() {}
  void showDownPageBtn() {}

  std::shared_ptr<::TSprite> MakeCarriage(FBFriend* who);

  // The places of the rows, in order (what the list shows).
  std::vector<int> Places() const;
  const std::list<sFriend*>& Rows() const { return rows; }

  tabbedWindowList* list = nullptr;
  int connectIndex = -1;
  std::list<sFriend*> rows;
  // The rows handed to the list, which deletes them; a row pushed after the
  // list was built stays the slider's own.
  std::vector<const sFriend*> listed;
  std::map<std::string, int> layout;
  SharedItemRef<KivoImage> panelImage;
  SharedItemRef<KivoImage> circleImage;
  // The waiting circle, turned by circleMatrix.
  std::shared_ptr<::TSprite> circle;
  KivoTransform2D circleMatrix;
  int titleY = 0, facebookX = 0, facebookY = 0;
  TRect<int> clipRect{0, 0, 0, 0};
  int score = 0;
  int level = 0;
  int avaFrameX = 0, avaFrameY = 0, avaFrameW = 0;
  bool waiting = true;
  bool normalizePending = false;
  bool mePushed = false;
  bool loginPending = false;
  std::string mode;
  LevelInfo* levelInfo = nullptr;
  TPuzzleWinWindow* winWindow = nullptr;
  TPuzzleLoseWindow2* loseWindow = nullptr;
  sFriend* sendTarget = nullptr;
  int star1 = 0, star2 = 0, star3 = 0;
  int oldScore = 0;
  TRect<int> titleRect{0, 0, 0, 0};
  KivoString title;
  float titleScale = 1;
  // The connect row's button, while there is one (owned by the list).
  Button* connectButton = nullptr;
  // The friend ids the made-up rows that the trim took stood for.
  std::vector<std::string> droppedFakes;

 private:
  sFriend* MakeRow(FBFriend* who);
  // A friend's row, null for a friend without a score on the level.
  sFriend* MakeFriendRow(FBFriend* who);
  void Insert(sFriend* row);
  void ClearRows();
  void AddConnectRow(tabbedWindowList::tab* tab);
  int Number(const char* key) const;
  TRect<int> NameRect() const;
  bool Tablet() const;
};

}  // namespace Kivo
