/*
 * Builds, runs and draws a scrollable ranking of friends for one level. While the slider is
 * waiting, UpdateF calls RecalcTarget each frame until the friend manager has level friends; the
 * window setters call it as well. RecalcTarget makes the rows with PushAll, adds the player's own
 * with PushMe, and PushMe passes on to NormalizeFriends, which trims the rows and hands them to a
 * new list. From then on the list owns those rows, and ClearRows has to run before a rebuild. A
 * tap on a heart leaves its row in sendTarget until UpdateF finds the answer in the player's
 * profile.
 */
#include "game/social/ranking/FriendsSlider.h"

#include <algorithm>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/contract/Carriages.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/LevelInfo.h"
#include "game/match3/ui/PuzzleLoseWindow2.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/mailbox/Notifications.h"
#include "game/social/ranking/SliderRules.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// UpdateF passes the base window at most this step, so a frame of 0.2 moves it on by 0.04 and a
// hitch doesn't make it jump.
constexpr float kMaxStep = 0.04f;
// Rows beyond this trim down to the player's neighbourhood.
constexpr int kShownRows = 6;

social::FriendManager* Friends() { return social::FriendManager::GetInstance(); }
social::TFacebook* Facebook() { return social::TFacebook::GetInstance(); }

// The record is made on first use and kept in the shared instances. MakeCarriage tells the player
// from a friend by comparing pointers with this result, so a copy of the record would count as a
// friend.
FBFriend* Own() {
  TInstances& inst = TInstances::GetTInst();
  if (!inst.mMyFriend) inst.mMyFriend = MakeFriendRecord();
  return inst.mMyFriend.get();
}

// Without an app object the key itself comes back, so callers still get some text.
KivoString Text(const wchar_t* key) { return gKivoAppBase ? gKivoAppBase->GetPropertiesString(key) : KivoString(key); }

// The font's scale that fits the text into the rectangle, never above 1.
float FitScale(KivoFont* font, const TRect<int>& rect, const KivoString& text) {
  if (!font) return 1;
  // The font is shared and keeps the scale of its last use, so it is reset before measuring. It is
  // left at 1 afterwards.
  font->SetScale(1);
  const float w = static_cast<float>(font->StringWidth(text));
  const float h = static_cast<float>(font->GetHeight());
  float scale = 1;
  if (w > rect.width && w > 0) scale = rect.width / w;
  // The height is tested after the width's shrink, so the smaller of the two scales wins. Text of
  // 200 by 50 in a rectangle of 100 by 20 first gets 0.5, is still 25 high, and ends at 0.4.
  if (h * scale > rect.height && h > 0) scale = rect.height / h;
  return scale;
}

}  // namespace

// --- rows ---

void FriendsSlider::sFriend::SetNum() {
  // Remembers which place the pictures show, so DrawItem can tell when a later change of place has
  // made them stale.
  digitsFor = place;
  digits.clear();
  digitsWidth = 0;
  for (int digit : ranking::PlaceDigits(place)) {
    char name[32];
    std::snprintf(name, sizeof name, "images/numeric/%d", digit);
    SharedItemRef<KivoImage> image = StageArt::SharedImage(name);
    digits.push_back(image);
    // A digit without a picture adds no width here and is skipped by DrawItem too, so the others
    // stay centred.
    if (image.Get()) digitsWidth += image.Get()->GetWidth();
  }
}

// --- the slider ---

FriendsSlider::FriendsSlider(int lvl, std::string sliderMode, int playerScore, int s1, int s2, int s3, bool)
    : mode(std::move(sliderMode)) {
  SetFading(true);
  Friends()->SetSlider(this);
  star1 = s1;
  star2 = s2;
  star3 = s3;
  score = playerScore;
  level = lvl;
  // Taken now because RecalcTarget overwrites the record's score. NormalizeFriends needs the
  // earlier value to tell whether this win overtook or outran a friend.
  oldScore = Own()->levelScore;
  connectIndex = -1;

  // Number reads from this map, so it must be filled before the first Number call below.
  layout = Settings::ExtractInterfaceSettings(std::wstring(L"FriendsSlider"));
  avaFrameX = Number("ava_frame_x");
  avaFrameY = Number("ava_frame_y");
  avaFrameW = Number("ava_frame_w");
  panelImage = StageArt::SharedImage("images/map/info/hs_panel");
  circleImage = StageArt::CommonTexture("fs.circle");
  circleMatrix = KivoTransform2D();
  if (circleImage.Get()) {
    circle = TSprite::Create(0, circleImage);
    circle->SetCenterAuto();
    circle->spec.centerX -= Number("circle_offset_center");
  }

  const int panelW = panelImage.Get() ? panelImage.Get()->GetWidth() : 0;
  const int panelH = panelImage.Get() ? panelImage.Get()->GetHeight() : 0;
  SetRect(Number("widget_x"), Number("widget_y"), panelW, panelH);

  titleY = TInstances::GetTInst().mLanguage == "es" ? Number("title_es_y") : Number("title_y");
  facebookX = Number("facebook_x");
  facebookY = Number("facebook_y");

  // title_x is the sum of both side margins. With a panel 300 wide and title_x 40 the title starts
  // at 20 and is 260 wide, which leaves 20 on the right as well.
  titleRect = TRect<int>(Number("title_x") / 2, titleY, panelW - Number("title_x"), Number("nameRect_h"));
  title = Text(L"FRIENDS_INFO_TITLE");
  titleScale = TitleCentering(titleRect, title);
  if (Tablet()) {
    titleRect.height = panelH / 9;
    titleRect.x = (panelW - titleRect.width) / 2;
    // The division comes first and drops the remainder: a titleY of 50 gives 16 and then 32, not
    // 33.
    titleRect.y = titleY / 3 * 2;
    titleScale *= 0.7f;
  }
  // No rows are made here. The first UpdateF, or a window setter called before it, starts the
  // first build.
  waiting = true;
  clipRect = TRect<int>(Number("clipRect_x"), Number("clipRect_y"), Number("clipRect_w"), Number("clipRect_h"));
}

FriendsSlider::~FriendsSlider() {
  // Existing may return null, in which case there is nothing to sign off from. The comparison
  // below keeps a slider that registered later from being released by the end of this one.
  if (social::FriendManager* friends = social::FriendManager::Existing()) {
    if (friends->GetSlider() == this) friends->ReleaseSlider();
  }
  ClearRows();
}

int FriendsSlider::Number(const char* key) const { return StageArt::Setting(layout, key); }

TRect<int> FriendsSlider::NameRect() const {
  return TRect<int>(Number("nameRect_x"), Number("nameRect_y"), Number("nameRect_w"), Number("nameRect_h"));
}

bool FriendsSlider::Tablet() const { return TInstances::GetTInst().mIsTablet; }

void FriendsSlider::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  RemoveAllWidgets(false, false);
  // The list goes with its rows.
  list = nullptr;
  // The destructor still calls ClearRows. With the list pointer already null, rows left here would
  // be deleted a second time after going with the list.
  rows.clear();
  sendTarget = nullptr;
  connectButton = nullptr;
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void FriendsSlider::ClearRows() {
  // Rows in a list are the list's; the others are the slider's own.
  if (list) {
    // Must come before the list is deleted and before listed is cleared, since listed is the sole
    // record of which rows belong to whom.
    for (sFriend* row : rows)
      if (std::find(listed.begin(), listed.end(), row) == listed.end()) delete row;
    // Read before RemoveWidget, because the choice below depends on whether the list was on screen
    // before its removal.
    const bool shown = list->GetManager() != nullptr;
    RemoveWidget(list);
    // A list that never reached the screen goes at once, with its rows;
    // a shown one deletes itself once removed.
    if (!shown) delete list;
    list = nullptr;
  } else {
    for (sFriend* row : rows) delete row;
  }
  rows.clear();
  listed.clear();
  // This pointer and the next lead into rows that have just gone, so they must not outlive them.
  sendTarget = nullptr;
  connectButton = nullptr;
}

// The slider serves one window at a time, so each of the three setters nulls the other two
// pointers. ButtonClick and RecalcTarget choose their behaviour by which one is set. Null is
// accepted and leaves the slider without a window.
void FriendsSlider::SetLevelInfo(LevelInfo* window) {
  levelInfo = window;
  winWindow = nullptr;
  loseWindow = nullptr;
  RecalcTarget();
  if (levelInfo) {
    levelInfo->RecalcTarget();
    levelInfo->RefreshPlayerAva();
  }
}

void FriendsSlider::SetWinWindow(TPuzzleWinWindow* window) {
  // Set before RecalcTarget, because the rebuild records overtaken friends only if it finds a win
  // window.
  winWindow = window;
  levelInfo = nullptr;
  loseWindow = nullptr;
  RecalcTarget();
}

void FriendsSlider::SetLoseWindow(TPuzzleLoseWindow2* window) {
  loseWindow = window;
  levelInfo = nullptr;
  winWindow = nullptr;
  RecalcTarget();
}

int FriendsSlider::GetMyPlace() const {
  for (const sFriend* row : rows)
    if (row->isMe) return row->place;
  // The player has no row when PushMe was given a score of 0, or when no build has finished yet.
  // Real places start at 1, so 0 can't be mistaken for one.
  return 0;
}

std::vector<int> FriendsSlider::Places() const {
  std::vector<int> out;
  for (const sFriend* row : rows) out.push_back(row->place);
  return out;
}

void FriendsSlider::RunCircle() {
  ClearRows();
  // Goes with the cleared rows: if it stayed true, PushMe would return at its first line in the
  // next build and no list would be made.
  mePushed = false;
  waiting = true;
}

// Lets ButtonClick work again, which ignores taps from the moment a login starts.
void FriendsSlider::ApplyLoginAnswer() { loginPending = false; }

void FriendsSlider::ButtonDepress(int id) {
  // There is no list while the slider waits for friends, so a scroll button pressed then does
  // nothing.
  if (!list) return;
  if (id == -10) list->scrollUp();
  if (id == -11) list->scrollDown();
}

// Rebuilds the ranking from nothing and may be called at any time. If there are no friends yet it
// returns early with waiting still set, so the next UpdateF tries again.
void FriendsSlider::RecalcTarget() {
  if (list || !rows.empty()) {
    ClearRows();
    mePushed = false;
  }
  const bool info = levelInfo != nullptr;
  if (info) Kivo::FriendManager::LoadScoresForLevel(level, star1, star2, star3);
  // Runs after the scores are requested and before the friends are read, so that the made-up
  // friends are among those fetched below. The level-start window asks for them even when the
  // player is logged in.
  if (!social::ProfileLoggedIn() || info) Kivo::FriendManager::GenerateFakeFriends(level, star1, star2, star3);
  const std::vector<FBFriend*> friends = Friends()->GetLevelFriends();
  if (friends.empty()) return;
  PushAll(friends);
  waiting = false;
  // Must be set before PushMe, which builds the list only if it finds this flag.
  normalizePending = true;
  if (Scene::GetCurrent() && levelInfo) levelInfo->RecalcTarget();
  FBFriend* own = Own();
  GamePlay::PlayerProfile* profile = social::Profile();
  own->levelScore = profile ? profile->GetScoreOnLevel(level) : 0;
  // The better of this game's score and the stored one is shown: 500 now against a stored 800
  // gives 800. This also meets PushMe's condition that the score is not below the record's.
  PushMe(std::max(score, own->levelScore));
}

// The caller owns the new row until it goes into rows. The callbacks capture the slider and the
// avaFrame pointers lead to its fields, so a row must not be used after the slider is gone.
FriendsSlider::sFriend* FriendsSlider::MakeRow(FBFriend* who) {
  auto* row = new sFriend;
  row->background = StageArt::SharedImage("images/friends/bg");
  row->friend_ = who;
  row->keep = Friends()->Keep(who);
  row->name = who->firstName;
  row->rowScore = who->levelScore;
  row->onDraw = [this](Graphics* g, tabbedWindowList::item* it, int x, int y) { DrawItem(g, it, x, y); };
  row->onLoadImage = [this](tabbedWindowList::item* it) { loadImage(it); };
  row->onUnloadImage = [this](tabbedWindowList::item* it) { unloadImage(it); };
  row->avaFrameW = &avaFrameW;
  row->avaFrameX = &avaFrameX;
  row->avaFrameY = &avaFrameY;
  row->fieldX = Number("field_x");
  row->fieldY = Number("field_y");
  row->scoreRect = TRect<int>(Number("scoreRect_x"), Number("scoreRect_y"), Number("scoreRect_w"), Number("scoreRect_h"));
  row->nameRect = NameRect();
  row->placeRectW = Number("placeRect_w");
  row->placeRectShiftX = Number("placeRect_shift_x");
  // The layout holds whole numbers, so the scale is stored in thousandths: 850 means 0.85.
  row->placeScale = Number("placeRect_standart_scale") / 1000.0f;
  row->placePos = TPoint<int>(Number("place_pos_x"), Number("place_pos_y"));
  return row;
}

void FriendsSlider::Insert(sFriend* row) {
  std::vector<int> scores;
  for (const sFriend* r : rows) scores.push_back(r->rowScore);
  const size_t at = ranking::InsertAt(scores, row->rowScore);
  auto pos = rows.begin();
  std::advance(pos, at);
  row->place = static_cast<int>(at) + 1;
  // Rows from the insertion point on move down one place. A row inserted at index 1 among places
  // 1, 2 and 3 becomes 2, and the old 2 and 3 become 3 and 4.
  for (auto it = pos; it != rows.end(); ++it) ++(*it)->place;
  rows.insert(pos, row);
  // Digits and carriages are made for the rows the trim keeps (a long
  // ladder shows at most seven), and digits again when a place changes.
}

FriendsSlider::sFriend* FriendsSlider::MakeFriendRow(FBFriend* who) {
  if (!who || who->levelScore == 0) return nullptr;
  // Starts fetching a real friend's missing picture. The row is made at once and doesn't wait for
  // it.
  if (!who->avatar.downloaded && !who->fake) Kivo::TFacebook::DownloadAva(who->facebookId, who->avatar.url);
  sFriend* row = MakeRow(who);
  // UpdateF sets lifeNotice after a life has been sent, so a rebuild gives that friend no second
  // heart.
  row->canSendLife = !who->fake && !who->lifeNotice;
  return row;
}

void FriendsSlider::PushInList(FBFriend* who) {
  if (sFriend* row = MakeFriendRow(who)) Insert(row);
}

void FriendsSlider::PushAll(const std::vector<FBFriend*>& friends) {
  // Rows already present have places of their own, so newcomers are merged in one at a time. The
  // single sort below works from an empty ladder.
  if (!rows.empty()) {
    for (FBFriend* who : friends) PushInList(who);
    return;
  }
  // A long ladder inserted row by row walks the rows for each newcomer.
  std::vector<sFriend*> made;
  std::vector<int> scores;
  // Friends without a score enter neither vector, so an index means the same row in both.
  for (FBFriend* who : friends) {
    if (sFriend* row = MakeFriendRow(who)) {
      made.push_back(row);
      scores.push_back(row->rowScore);
    }
  }
  int place = 0;
  for (size_t i : ranking::LadderOrder(scores)) {
    // LadderOrder gives indices into made, best place first. If it returns 1, 2, 0, then made[1]
    // gets place 1, made[2] place 2 and made[0] place 3.
    made[i]->place = ++place;
    rows.push_back(made[i]);
  }
}

void FriendsSlider::PushMe(int playerScore) {
  if (mePushed) return;
  FBFriend* own = Own();
  // A score of 0 gives the player no row, and neither does one below the record's.
  if (playerScore != 0 && playerScore >= own->levelScore) {
    own->levelScore = playerScore;
    sFriend* row = MakeRow(own);
    row->rowScore = playerScore;
    if (row->name.empty()) row->name = Text(L"IDS_PLAYER_NAME");
    row->isMe = true;
    row->background = StageArt::CommonTexture("fs.bg_player");
    row->crownPos = TPoint<int>(Number("crown_x"), Number("crown_y"));
    row->canSendLife = false;
    Insert(row);
    mePushed = true;
  }
  // Outside the condition above, so a player without a score still sees the friends' list.
  if (normalizePending) NormalizeFriends();
}

// Trims the ladder, then builds the list with its crowns, hearts and connect row. The order
// matters: the places must be final before crowns are given and places are written back to the
// friends' records.
void FriendsSlider::NormalizeFriends() {
  // The rows are already the list's: a second trim waits for the rebuild
  // that clears them (RecalcTarget).
  if (list) return;
  normalizePending = true;
  connectButton = nullptr;

  // Made-up friends make way for real ones in a long ladder.
  std::vector<ranking::Rung> rungs;
  for (const sFriend* r : rows) rungs.push_back({r->friend_ ? r->friend_->facebookId : std::string(), r->place, r->isMe});
  const ranking::Trim trim = ranking::TrimLadder(rungs, kShownRows);
  droppedFakes = trim.droppedFakes;
  {
    auto it = rows.begin();
    // The index i counts the rows as they were before the trim, while the iterator moves on either
    // by a step or through erase. Both therefore stay on the same row.
    for (size_t i = 0; i < trim.keep.size(); ++i) {
      if (trim.keep[i]) {
        (*it)->place = trim.places[i];
        (*it)->SetNum();
        // Made after the trim so that dropped rows cost no sprites, and skipped if the row already
        // has one.
        if (!(*it)->carriage) (*it)->carriage = MakeCarriage((*it)->friend_);
        ++it;
      } else {
        // No list exists at this point, so the row is still the slider's to delete.
        delete *it;
        it = rows.erase(it);
      }
    }
  }
  if (!droppedFakes.empty()) Friends()->RemoveFromFriendsForLevelByID(droppedFakes);

  list = new tabbedWindowList(this);
  list->setRect(clipRect);
  tabbedWindowList::tab* tab = list->createTab();
  const bool wide = Tablet();
  // Phones get one column of five rows that scrolls up and down. Tablets get three columns in one
  // row that scrolls sideways.
  if (!wide) {
    tab->setItemWidth(clipRect.width);
    tab->setItemHeight(Number("item_height"));
    tab->setCols(1);
    tab->setRows(5);
    tab->setScrollType(tabbedWindowList::SCROLL_VERTICAL);
    tab->setItemGAPX(2);
    tab->setItemGAPY(2);
  } else {
    tab->setItemHeight(clipRect.height);
    tab->setItemWidth(Number("item_width"));
    tab->setCols(3);
    tab->setRows(1);
    tab->setScrollType(tabbedWindowList::SCROLL_HORIZONTAL);
    tab->setItemGAPX(0);
    tab->setItemGAPY(0);
  }
  tab->setPageSwitchType(tabbedWindowList::PAGE_SWITCH_PAGES);
  tab->setItemShiftOffset(15);
  tab->setFallOff(10);
  tab->setScrollSpeed(15);
  tab->setImageUnloadRect(TRect<int>(0, 0, clipRect.width, clipRect.height));
  tab->onLastPage = [this] { lastPage(); };
  tab->onFirstPage = [this] { firstPage(); };
  tab->onShowUpPageBtn = [this] { showUpPageBtn(); };
  tab->onShowDownPageBtn = [this] { showDownPageBtn(); };
  list->addTab(tab);

  const bool logged = Facebook()->IsLogged();
  // Items show in the order they are added, so the connect row leads on tablets and comes after
  // the ranking on phones, where it is added below the loop.
  if (!logged && wide) AddConnectRow(tab);

  GamePlay::PlayerProfile* profile = social::Profile();
  social::FriendManager* friends = Friends();
  // The manager's current second and third are the starting values. They stay if the trim left no
  // row at that place or if the row there is the player's: with the player second, mTopThree[1] is
  // passed back unchanged.
  FBFriend* second = friends->mTopThree[1];
  FBFriend* third = friends->mTopThree[2];
  int sendId = 0;
  for (sFriend* row : rows) {
    if (row->friend_) row->friend_->place = row->place;
    if (row->place >= 1 && row->place <= 3) {
      // Gold, silver and bronze: wide screens place each crown by its own
      // numbers, phones all at one place.
      static const struct {
        const char* wide;
        const char* narrow;
        const char* x;
        const char* y;
      } kCrowns[] = {
          {"images/friends/crown_1", "images/friends/king01", "crown_gold_x", "crown_gold_y"},
          {"images/friends/crown_2", "images/friends/king02", "crown_silver_x", "crown_silver_y"},
          {"images/friends/crown_3", "images/friends/king03", "crown_bronze_x", "crown_bronze_y"},
      };
      // The check above limits place to 1, 2 or 3, so the index stays within the table's three
      // entries.
      const auto& crown = kCrowns[row->place - 1];
      row->crown = StageArt::SharedImage(wide ? crown.wide : crown.narrow);
      row->crownPos = wide ? TPoint<int>(Number(crown.x), Number(crown.y))
                           : TPoint<int>(Number("crown_x"), Number("crown_y"));
    }
    if (row->place == 1 && profile) profile->SetBoolValue("pedestal_available", true);
    if (row->place == 2 && !row->isMe) second = row->friend_;
    if (row->place == 3 && !row->isMe) third = row->friend_;
    if (row->canSendLife) {
      auto* heart = new Button(sendId++, list);
      SharedItemRef<KivoImage> image = StageArt::SharedImage("images/notifications/heart");
      const int hw = image.Get() ? image.Get()->GetWidth() : 0;
      const int hh = image.Get() ? image.Get()->GetHeight() : 0;
      heart->SetRect(0, 0, hw, hh);
      heart->SetImage(image, 0, 0, KivoVector2(0, 0));
      row->heart = heart;
      row->addButton(heart,
                     [this](tabbedWindowList::item* it, tabbedWindowList::sWidget* w, int index) { ButtonClick(it, w, index); },
                     [this](tabbedWindowList::item* it, int index) { ButtonRelease(it, index); },
                     Number("send_live_x"), Number("send_live_y"));
      if (!wide) {
        // The name gives up three quarters of the heart's width: a heart 60 wide takes 45, so a
        // name rectangle of 200 shrinks to 155.
        const int amount = hw * 3 / 4;
        const TRect<int> old = row->nameRect;
        row->nameRect.width -= amount;
        // Measured at the font's own size, whatever scale the last text left.
        int nameW = 0;
        if (KivoFont* font = FONT_ZEZOZ_IVU_70) {
          font->SetScale(1);
          nameW = font->StringWidth(row->name);
        }
        // Names that fit keep their position. With the numbers above, a name 180 wide is first
        // moved right by 22; its half, 90, exceeds 100 - 45 = 55, so it goes back left by 35 + 2,
        // which is 15 left of the start.
        if (nameW > row->nameRect.width) {
          row->nameRect.x += amount / 2;
          if (nameW / 2 > old.width / 2 - amount) row->nameRect.x -= (nameW / 2 - (old.width / 2 - amount)) + 2;
        }
      }
    }
    tab->addItem(row);
    // Marks the row as the list's from here on. Without this entry ClearRows would delete it and
    // the list would do so too.
    listed.push_back(row);
  }
  friends->SetSecondAndThird(second, third);

  if (winWindow) {
    const bool beaten = winWindow->mScoreBeaten;
    for (sFriend* row : rows)
      if (row->friend_) friends->SetTopPlace(row->friend_->facebookId, row->place, beaten);
    const int best = profile ? profile->GetScoreOnLevel(level) : 0;
    if (friends->IOvertookfriend(best, level, oldScore) && profile) profile->SetBoolValue("Overtake", true);
    // An oldScore of 0 means the player had no score on the level before, so this flag belongs to
    // a first result, while the one above compares with the earlier score.
    if (oldScore == 0 && friends->IOutrunFriend(level) && profile) profile->SetBoolValue("Outrun", true);
  }

  if (!logged && !wide) AddConnectRow(tab);
  // While no heart has been made sendId is still 0, which matches the id AddConnectRow gives its
  // button.
  connectIndex = sendId;
  friends->CorrectOvertakedFriendPlace();
  list->finishTab(tab);
  list->openTab(0, false);
  // Added last, when the tab is filled, finished and open, so the list is complete the first time
  // it draws.
  AddWidget(list);
}

void FriendsSlider::AddConnectRow(tabbedWindowList::tab* tab) {
  // A plain item rather than an sFriend. DrawItem and ButtonClick recognise this row by the failed
  // cast, and as it never enters rows it takes no place in the ranking.
  auto* row = new tabbedWindowList::item;
  row->onDraw = [this](Graphics* g, tabbedWindowList::item* it, int x, int y) { DrawItem(g, it, x, y); };
  const bool wide = Tablet();
  auto* button = new Button(0, list);
  SharedItemRef<KivoImage> image = StageArt::CommonTexture("fs.btn_facebook");
  const int bw = image.Get() ? image.Get()->GetWidth() : 0;
  const int bh = image.Get() ? image.Get()->GetHeight() : 0;
  // Laid out before its pictures: they are placed from its size.
  button->SetBounce(false);
  if (wide) {
    // The top strip of the picture's height is left out of the button, which is placed lower by
    // the same amount further down. With a height of 120 and a cut of 20 it is 100 high and still
    // ends at facebookY + 120.
    const int cut = Number("bonus_y");
    button->SetRect(TRect<int>(0, 0, bw, std::max(0, bh - cut)), true);
    button->SetClickZone(TRect<int>(0, 0, bw, std::max(0, bh - cut)), true);
  } else {
    button->SetRect(TRect<int>(0, 0, bw, bh), true);
  }
  button->SetImage(image, 0, 0, KivoVector2(0, 0));
  const KivoString label = Text(L"BUTTONS.CONNECT");
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  float labelScale = 1;
  if (font) {
    font->SetScale(1);
    const float labelW = static_cast<float>(font->StringWidth(label));
    if (wide) {
      // Shrinking starts at 95 percent of the width and aims for 90. On a button 200 wide, a label
      // of 210 with a space of 10 gives 180 / 220, about 0.82.
      if (labelW > 0.95f * bw) labelScale = 0.9f * bw / (labelW + font->StringWidth(L" "));
    } else if (labelW > Number("facebook_txt_w") && labelW > 0) {
      labelScale = Number("facebook_txt_w") / labelW;
    }
  }
  const int shift = Number("facebook_shift");
  const TRect<int> labelRect(Number("facebook_txt_x") + shift, Number("facebook_txt_y"), Number("facebook_txt_w"),
                             Number("facebook_txt_h"));
  // The width was handled above; this also keeps a tall label within its rectangle's height.
  if (!wide) labelScale = std::min(labelScale, FitScale(font, labelRect, label));
  button->SetText(label, 1, 0, wide ? TRect<int>(0, 0, bw, bh) : labelRect, KivoColor(255, 255, 255, 255), font,
                  labelScale);
  // The bonus is shown when no earlier Facebook id is stored.
  if (gKivoAppBase && gKivoAppBase->GetLastFbId().empty()) {
    char bonus[16];
    std::snprintf(bonus, sizeof bonus, "+%d", DataManager::getInstance()->getFBLoginCost());
    if (wide) {
      button->SetImage(StageArt::SharedImage("images/commons/buttons/bonus"), 2, 0,
                       KivoVector2(static_cast<float>(Number("bonus_x")), static_cast<float>(Number("bonus_cy"))));
      button->SetText(StringToKivoString(bonus), 3, 0,
                      TRect<int>(Number("bonus_x"), Number("bonus_y"), Number("bonus_w"), Number("bonus_h")),
                      KivoColor(255, 255, 255, 255), font, 1);
    } else {
      button->SetImage(StageArt::SharedImage("images/commons/icons/coin"), 2, 0,
                       KivoVector2(static_cast<float>(Number("bonus_cx")), static_cast<float>(Number("bonus_cy"))));
      const TRect<int> bonusRect(Number("bonus_x"), Number("bonus_y"), Number("bonus_w"), Number("bonus_h"));
      button->SetText(StringToKivoString(bonus), 3, 0, bonusRect, KivoColor(255, 255, 255, 255), font,
                      FitScale(font, bonusRect, StringToKivoString(bonus)));
    }
  }
  button->RandomPressEmulation(true);
  row->addButton(button,
                 [this](tabbedWindowList::item* it, tabbedWindowList::sWidget* w, int index) { ButtonClick(it, w, index); },
                 [this](tabbedWindowList::item* it, int index) { ButtonRelease(it, index); }, facebookX,
                 wide ? facebookY + Number("bonus_y") : facebookY);
  connectButton = button;
  connectIndex = 0;
  tab->addItem(row);
}

void FriendsSlider::ButtonClick(tabbedWindowList::item* it, tabbedWindowList::sWidget*, int index) {
  if (loginPending) return;
  // A window that is closing, has started the level or has already taken a button press must not
  // also start a login or a life request.
  if (levelInfo && (levelInfo->IsClosing() || levelInfo->IsStarted())) return;
  if (winWindow && winWindow->mButtonPressed) return;
  if (loseWindow && loseWindow->mButtonPressed) return;
  auto* row = dynamic_cast<sFriend*>(it);
  if (!row && index == connectIndex) {
    if (Facebook()->IsLogged()) return;
    // Set before Login is called, so an answer that comes during the call still clears it
    // afterwards.
    loginPending = true;
    if (levelInfo) {
      levelInfo->Login();
      MPromo::AppseeEvent("Try to FB login", "from Level info");
    } else if (winWindow) {
      if (GamePlay::PlayerProfile* profile = social::Profile()) profile->SetBoolValue("loginFromWin", true);
      winWindow->Login();
      MPromo::AppseeEvent("Try to FB login", "from Win Window");
    } else if (loseWindow) {
      loseWindow->Login();
      MPromo::AppseeEvent("Try to FB login", "from Lose Window");
    }
    return;
  }
  // One life request at a time: the answer is the newest request's only.
  if (!row || index < 0 || sendTarget || !row->friend_ || !row->canSendLife) return;
  // Blocks the other hearts until UpdateF has dealt with the answer or the rows are cleared.
  sendTarget = row;
  Facebook()->SendRequest("FACEBOOK_SEND_LIVE", {row->friend_->facebookId});
  // The life waits in the mailbox for the request's answer.
  social::Notifications* mailbox = social::Notifications::GetInstance();
  mailbox->MakeResponses({{row->friend_->facebookId, social::Notifications::sendLife}});
  mailbox->Send();
}

void FriendsSlider::UpdateF(float dt) {
  FlyingWindow::UpdateF(std::min(dt, kMaxStep));
  if (waiting) {
    KivoTransform2D turn;
    // The turn is a fixed angle per frame and doesn't depend on dt: a full circle takes about 126
    // frames.
    turn.RotateRad(0.05f);
    circleMatrix = circleMatrix * turn;
    RecalcTarget();
  }
  GamePlay::PlayerProfile* profile = social::Profile();
  // HaveBoolValue separates no answer yet from a refusal, which is stored as false. Without it a
  // request still on its way would be treated as failed.
  if (sendTarget && profile && profile->HaveBoolValue("RequestSended")) {
    if (profile->GetBoolValue("RequestSended", false)) {
      social::Notifications::GetInstance()->ApplyChanges();
      if (sendTarget->heart) sendTarget->heart->SetVisible(false);
      // Hiding the heart isn't enough, since ButtonClick decides by this flag. After a refusal it
      // stays true, so the player can try again.
      sendTarget->canSendLife = false;
      if (sendTarget->friend_) {
        sendTarget->friend_->lifeNotice = true;
        Friends()->SetLiveNotifAvailable(sendTarget->friend_->facebookId, true);
      }
      // On phones the name had been narrowed to make room for the heart and now gets its full
      // rectangle back.
      if (!Tablet()) sendTarget->nameRect = NameRect();
      TInstances& inst = TInstances::GetTInst();
      if (!inst.mCheatMode) {
        const std::string chapter = inst.GenerateSWRVEChapter(profile->GetCurrentMatch3Level());
        MPromo::SwrveSendEventPayload(chapter + ".Help", {"Send health"}, {mode + " window"});
        MPromo::UpsightSendEventPayload(mode + "_window", chapter, "Help", "Send_health", "", "", {}, {});
      }
    } else {
      social::Notifications::GetInstance()->DropPendingChanges();
    }
    // Removed after either answer, or the next request would at once be settled by this old one.
    profile->RemoveBoolValue("RequestSended");
    sendTarget = nullptr;
  }
  MarkDirty();
}

void FriendsSlider::DrawEmbeded(Graphics* g) {
  if (panelImage.Get()) g->DrawImage(panelImage.Get(), 0, 0);
  g->SetColor(Tablet() ? KivoColor(200, 90, 0, 255) : KivoColor(255, 255, 255, 255));
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, titleRect, title,
                  std::min(titleScale, FitScale(FONT_ZEZOZ_IVU_70, titleRect, title)));
  if (waiting && circle && panelImage.Get()) {
    // The position is written into a copy. Kept in circleMatrix, it would be turned with every
    // frame's rotation and the circle would swing away from the centre.
    KivoTransform2D at = circleMatrix;
    at.m20 = panelImage.Get()->GetWidth() / 2.0f;
    at.m21 = panelImage.Get()->GetHeight() / 2.0f + Number("bg_pos_y") + Number("circle_offset_y");
    circle->spec.transform = at;
    circle->Draw(g, TDrawSpec(), -1);
  }
}

void FriendsSlider::DrawItem(Graphics* g, tabbedWindowList::item* it, int x, int y) {
  auto* row = dynamic_cast<sFriend*>(it);
  if (!row) return;
  // Insert can change a row's place after its digits were made, so they are refreshed here when
  // the row is next drawn.
  if (row->digitsFor != row->place) row->SetNum();
  const KivoColor white(255, 255, 255, 255);
  const int bgX = x + row->fieldX, bgY = y + row->fieldY;
  if (!Tablet()) {
    const float scale = ranking::DigitScale(row->placeScale, row->place);
    // Centres the scaled digits in their column: with a column 80 wide and digits 100 wide at
    // scale 0.5, the first starts 15 in.
    float dx = x + row->placeRectShiftX + (row->placeRectW - row->digitsWidth * scale) / 2.0f;
    for (const SharedItemRef<KivoImage>& digit : row->digits) {
      KivoImage* image = digit.Get();
      if (!image) continue;
      const float h = image->GetHeight() * scale;
      g->DrawImageF(image, dx, y + (it->height - h) / 2.0f, image->GetWidth() * scale, h);
      dx += image->GetWidth() * scale;
    }
  }
  if (row->background.Get()) g->DrawImage(row->background.Get(), bgX, bgY);
  // Drawn after the background and before the texts and the crown, so those lie on top of it.
  if (row->carriage) {
    row->carriage->spec.transform.m20 = static_cast<float>(bgX + avaFrameX);
    row->carriage->spec.transform.m21 = static_cast<float>(bgY + avaFrameY + (Tablet() ? 3 : 0));
    row->carriage->Draw(g, TDrawSpec(), -1);
  }
  g->SetColor(white);
  // The row keeps its rectangles relative to itself; the list's x and y shift them to where the
  // row is now.
  const TRect<int> nameRect(row->nameRect.x + x, row->nameRect.y + y, row->nameRect.width, row->nameRect.height);
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, nameRect, row->name, FitScale(FONT_ZEZOZ_IVU_70, nameRect, row->name));
  if (Tablet()) {
    char place[16];
    std::snprintf(place, sizeof place, "%d", row->place);
    if (FONT_ZEZOZ_IVU_70) {
      g->SetFont(FONT_ZEZOZ_IVU_70);
      g->DrawString(StringToKivoString(place), x + row->placePos.x, y + row->placePos.y);
    }
  }
  if (row->crown.Get()) g->DrawImage(row->crown.Get(), x + row->crownPos.x, y + row->crownPos.y);
  char text[16];
  std::snprintf(text, sizeof text, "%d", row->rowScore);
  const TRect<int> scoreRect(row->scoreRect.x + x, row->scoreRect.y + y, row->scoreRect.width, row->scoreRect.height);
  const KivoString scoreText = StringToKivoString(text);
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, scoreRect, scoreText, FitScale(FONT_ZEZOZ_IVU_70, scoreRect, scoreText));
}

// The friend must not be null, as its id is read at once. The result can be null when no carriage
// is made, and DrawItem then leaves it out.
std::shared_ptr<::TSprite> FriendsSlider::MakeCarriage(FBFriend* who) {
  const bool me = who == Own();
  MPTK::logMessage("FriendsSlider::MakeCarriage(%s)", who->facebookId.c_str());
  std::shared_ptr<::TSprite> root = SceneRoradu::CreateCarriage(me, who->carriageLevel, false, false);
  if (!root) return root;
  const Settings::Numbers& list = Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  SharedItemRef<KivoImage> picture = social::AvatarPicture(who);
  std::shared_ptr<::TSprite> body;
  // The avatar is attached to the child on layer 1 (the last one, if there are several), or to the
  // root if there is none.
  for (const auto& child : root->GetAllChildren())
    if (child->GetLayer() == 1) body = child;
  if (!body) body = root;
  auto avatar = TSprite::Create(-1, picture);
  avatar->SetCenterAuto();
  // Levels count from 0 but the setting names from 1: carriageLevel 2 reads level3_ava_x. A
  // negative level uses the names of the first.
  const int slot = who->carriageLevel < 0 ? 1 : who->carriageLevel + 1;
  char key[32];
  std::snprintf(key, sizeof key, "level%d_ava_x", slot);
  avatar->spec.transform.m20 = static_cast<float>(StageArt::Setting(list, key));
  std::snprintf(key, sizeof key, "level%d_ava_y", slot);
  avatar->spec.transform.m21 = static_cast<float>(StageArt::Setting(list, key));
  const int w = picture.Get() ? picture.Get()->GetWidth() : 0;
  // Guards the division when there is no picture. Otherwise the width sets one scale for both
  // directions: with ava_size 90, a picture 180 wide is drawn at 0.5.
  if (w > 0) {
    const float k = static_cast<float>(StageArt::Setting(list, "ava_size")) / w;
    avatar->spec.transform.m00 = avatar->spec.transform.m11 = k;
  }
  body->AddChild(avatar);
  const float scale = Tablet() ? 0.7f : 0.5f;
  // DrawItem later writes only m20 and m21 of the root, so this scale stays in force while the row
  // moves.
  root->spec.transform.m00 = root->spec.transform.m11 = scale;
  return root;
}

}  // namespace Kivo
