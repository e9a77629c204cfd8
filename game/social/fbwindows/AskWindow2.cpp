/*
 * Builds the ask window and its scrolling list, and turns checked rows into a Facebook request and
 * mailbox entries. The window owns two sets of row buttons, one per tab, and OpenTab lends one set
 * at a time to the list, which scrolls and places them. A row press goes to the list, which tells
 * the window through CheckTab whether all rows are checked. UpdateF polls for what arrives later:
 * the end of a login, the friends' data and the outcome of a sent request. Layout, list and rows
 * must be made in that order, since each uses the one before.
 */
#include "game/social/fbwindows/AskWindow2.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/Stage.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/WindowText.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/shell/windows/UpdateWindow.h"
#include "game/shell/windows/WindowParts.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/MailboxEntries.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/fbwindows/FriendWindowParts.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/scroll/Translaters.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

namespace {

using fbparts::H;
using fbparts::Text;
using fbparts::TextWidth;
using fbparts::W;

// KeyUp treats this key like a press of the close button.
constexpr int kBackKey = 98;
const char* const kAskRequest = "FB.ASK.LIVE.DESCRIPTION";

int At(const std::map<std::string, int>& layout, const char* key) {
  return StageArt::Setting(layout, key);
}

// Callers divide by this, so a factor of zero or less becomes 1.
float Factor() {
  const float f = TInstances::GetTInst().GetFactorMap(false);
  return f > 0 ? f : 1.0f;
}

bool Phone() { return TInstances::GetTInst().mIsPhone; }

using fbparts::FirstLetter;

}  // namespace

// --- the list ---

AskFriendsWindowViewer::AskFriendsWindowViewer(AskWindow2* owner)
    : mScroller(new AskFriendsTranslater(1)), mLayout(&owner->mLayout), mOwner(owner) {
  // The gap between the two columns is 5% of a row's width, cut to whole pixels: 20 for a row of
  // 400. It is read once here, so the owner's layout must be loaded before the list is made.
  mColumnGap = static_cast<int>(static_cast<float>(At(*mLayout, "tabItem_w")) * 0.05f);
}

// Takes the row buttons off the list without deleting them; they belong to the window and must
// still be alive at this point.
AskFriendsWindowViewer::~AskFriendsWindowViewer() { HideButton(); }

// Rows are placed relative to the list's own corner, so the origin is 0 wherever the box stands in
// the window.
void AskFriendsWindowViewer::SetRect(TRect<int> rect) {
  Resize(rect.x, rect.y, rect.width, rect.height);
  mOriginX = mOriginY = 0;
  mListW = rect.width;
  mListH = rect.height;
}

// Takes the height that does not fit the box. Scrolling down makes the position negative, so 200
// hidden pixels give a lowest position of -200.
void AskFriendsWindowViewer::SetMin(int m) { mScroller->mMin = static_cast<float>(-m); }

// Only records the row; ShowButton puts it on screen. The index counts from 1, and Draw derives
// the column from whether it is odd or even.
void AskFriendsWindowViewer::AddButton(Button* button, int index, std::string id) {
  auto e = std::make_unique<Entry>();
  e->index = index;
  e->button = button;
  e->id = std::move(id);
  mEntries.push_back(std::move(e));
}

void AskFriendsWindowViewer::ShowButton() {
  for (const auto& e : mEntries) AddWidget(e->button);
}

// Also forgets the rows, so the next ShowButton shows nothing until AddButton has been called
// again.
void AskFriendsWindowViewer::HideButton() {
  for (const auto& e : mEntries) RemoveWidget(e->button);
  mEntries.clear();
}

void AskFriendsWindowViewer::SetChecked(bool checked) {
  for (const auto& e : mEntries) {
    e->button->SetChecked(checked);
    // Rows out of sight take their final look at once.
    if (!e->button->IsVisible()) e->button->SetCheckTimer(checked ? 30 : 0);
  }
}

// True for an empty list as well, which is why UpdateF needs no rows to find the send button
// inactive.
bool AskFriendsWindowViewer::AllUnchecked() const {
  for (const auto& e : mEntries)
    if (e->button->IsChecked()) return false;
  return true;
}

std::vector<std::string> AskFriendsWindowViewer::GetFbId() {
  mCheckedIds.clear();
  for (const auto& e : mEntries)
    if (e->button->IsChecked()) mCheckedIds.push_back(e->id);
  return mCheckedIds;
}

// The pressed row's id is not needed: the state of all rows is gathered afresh, so one unchecked
// row is enough to clear the check-all box.
void AskFriendsWindowViewer::ButtonDepress(int) {
  bool all = true;
  for (const auto& e : mEntries) all = all && e->button->IsChecked();
  mOwner->CheckTab(all);
}

void AskFriendsWindowViewer::MouseDown(int x, int y, int clickCount) {
  mScroller->MouseDown(x, y, clickCount);
}
void AskFriendsWindowViewer::MouseUp(int x, int y, int) { mScroller->MouseUp(x, y); }
void AskFriendsWindowViewer::MouseDrag(int x, int y) { mScroller->MouseDrag(x, y); }

// A positive delta moves three steps back towards the top, a negative one three steps down; zero
// must not count as down.
void AskFriendsWindowViewer::MouseWheel(float delta) {
  if (delta == 0) return;
  mScroller->setNextStep(delta > 0 ? -3 : 3);
}

void AskFriendsWindowViewer::UpdateF(float dt) {
  mScroller->Update(dt);
  MarkDirty();
}

// Paints nothing itself; it moves the row buttons to the scroll position and hides those outside
// the box. Hidden rows still take up their height, so the positions below them stay right.
void AskFriendsWindowViewer::Draw(Graphics*) {
  const int rowW = At(*mLayout, "tabItem_w"), rowH = At(*mLayout, "tabItem_h");
  const bool phone = Phone();
  const float f = Factor();
  int y = static_cast<int>(mScroller->mPos);
  for (const auto& e : mEntries) {
    // With rows 100 high and a factor of 1, a row at -93 still shows and one at -94 is hidden, so
    // a sliver of under about 6 scaled pixels is dropped at the top.
    const bool visible = static_cast<float>(y) > -static_cast<float>(rowH) + 6.0f / f && y < mListH;
    if (visible) {
      e->button->SetVisible(true);
      // Off the phone, odd rows stand left and even rows right, so y moves on only after an even
      // one. Scrolled to -100 with rows 100 high, rows 1 and 2 lie at -100 and rows 3 and 4 at 0.
      const int x = phone || e->index % 2 == 1 ? 0 : rowW + mColumnGap;
      e->button->SetPos(TPoint<int>(mOriginX + x, mOriginY + y));
    } else {
      e->button->SetVisible(false);
    }
    if (phone || e->index % 2 == 0) y += rowH;
  }
}

// --- the window ---

AskWindow2::AskWindow2() {
  SetRect(0, 0, StageArt::AppWidth(), StageArt::AppHeight());
  mFirstTabShown = true;
  CreateTexture();
  mFirstStrip = StageArt::SharedImage("images/commons/fields/first_tab");
  mSecondStrip = StageArt::SharedImage("images/commons/fields/second_tab");
  if (!Phone()) mHeart = StageArt::SharedImage("images/commons/icons/heart_big");

  // Must come before the list, whose constructor reads the row width from this map and keeps a
  // pointer to it.
  mLayout = StageArt::Panel(L"AskWindow");
  mList = new AskFriendsWindowViewer(this);
  mBaseX = At(mLayout, "base_x");
  mBaseY = At(mLayout, "base_y");
  // Positions in the layout are relative to the window's base, sizes are not: base 100 and title_x
  // 20 give 120, while title_w is used as it stands.
  auto box = [this](const char* x, const char* y, const char* w, const char* h) {
    return TRect<int>(mBaseX + At(mLayout, x), mBaseY + At(mLayout, y), At(mLayout, w), At(mLayout, h));
  };
  mTitleBox = box("title_x", "title_y", "title_w", "title_h");
  mTitle = Text(L"IDS_ASK_TITLE");
  mTitleScale = TitleCentering(mTitleBox, mTitle);
  mListBox = box("slider_x", "slider_y", "slider_w", "slider_h");
  mList->SetRect(mListBox);
  AskFriendsTranslater* scroller = mList->Scroller();
  scroller->mDragLimit = At(mLayout, "slider_h");
  scroller->mStep = static_cast<float>(At(mLayout, "tabItem_h"));

  mSendImage = StageArt::SharedImage("images/commons/buttons/btn1_");
  mSendGrey = StageArt::SharedImage("images/commons/buttons/btn1_grey");
  // Rows need the list as their listener and the layout for their size, so this cannot move up.
  // Logged out, both tabs stay empty until UpdateF loads them after a login.
  if (social::ProfileLoggedIn()) InitFriends();
  AddWidget(mList);

  const SharedItemRef<KivoImage> cross = StageArt::CommonTexture("btn.close");
  mClose = new Button(kClose, this);
  mClose->SetRect(mBaseX + At(mLayout, "close_x"), mBaseY + At(mLayout, "close_y"), W(cross), H(cross));
  mClose->SetImage(cross, 0, 0, KivoVector2{0, 0});
  mClose->SetClickZone(At(mLayout, "close_click_x"), At(mLayout, "close_click_y"),
                       At(mLayout, "close_click_w"), At(mLayout, "close_click_h"));
  AddWidget(mClose);

  mFacebookImage = StageArt::SharedImage("images/commons/buttons/facebook_btn");
  const int loginX = mBaseX + (W(mBackground) - W(mFacebookImage)) / 2 + At(mLayout, "login_shiftx");
  const int loginY = mBaseY + At(mLayout, "login_y");
  mLoginButton = new Button(kLogin, this);
  // With no last Facebook id known, the button shows the coin award and takes its size from the
  // layout; otherwise it is the plain image at the image's own size.
  if (gKivoAppBase && gKivoAppBase->GetLastFbId().empty()) {
    mLoginButton->SetRect(loginX, loginY, At(mLayout, "login_w"), At(mLayout, "login_h"));
    mLoginButton->SetCenter(static_cast<float>(W(mFacebookImage)) / 2,
                            static_cast<float>(H(mFacebookImage)) / 2);
    mLoginButton->SetImage(mFacebookImage, 0, 0, KivoVector2{0, 0});
    mLoginButton->SetImage(StageArt::SharedImage("images/commons/buttons/btn_bonus_coins"), 1, 0,
                           KivoVector2{static_cast<float>(At(mLayout, "login_cx")),
                                       static_cast<float>(At(mLayout, "login_cy"))});
    mLoginButton->SetImage(StageArt::SharedImage("images/commons/icons/coin"), 2, 0,
                           KivoVector2{static_cast<float>(At(mLayout, "login_coinx")),
                                       static_cast<float>(At(mLayout, "login_coiny"))});
    mLoginButton->SetClickZone(At(mLayout, "login_click_x"), At(mLayout, "login_click_y"),
                               At(mLayout, "login_click_w"), At(mLayout, "login_click_h"));
    const KivoString award = L"+" + std::to_wstring(DataManager::getInstance()->getFBLoginCost());
    mLoginButton->SetText(award, 3, 0,
                          TRect<int>(At(mLayout, "price_x"), At(mLayout, "price_y"), At(mLayout, "price_w"),
                                     At(mLayout, "price_h")),
                          KivoColor::White, FONT_ZEZOZ_IVU_56, 1.0f);
  } else {
    mLoginButton->SetRect(loginX, loginY, W(mFacebookImage), H(mFacebookImage));
    mLoginButton->SetImage(mFacebookImage, 0, 0, KivoVector2{0, 0});
  }
  AddWidget(mLoginButton);

  mNothingChecked = false;
  // The send button is not added as a widget, so this window has to pass it the mouse, the updates
  // and the drawing by hand.
  mSend.reset(new ZX5Button(kSend, this, mSendImage));
  // The layout gives the top left corner but the button is placed by its centre, hence half the
  // image is added: an offset of 300 and a width of 200 give 400.
  mSend->SetCoordinates(mBaseX + At(mLayout, "send_x") + W(mSendImage) / 2,
                        mBaseY + At(mLayout, "send_y") + H(mSendImage) / 2, 0);
  mSend->mLabelFont = FONT_ZEZOZ_IVU_56;
  mSend->mLabel = Text(L"BUTTONS.SEND");
  const float labelW = TextWidth(FONT_ZEZOZ_IVU_56, mSend->mLabel);
  // The label may take 80% of the button's width: on a button of 200 a label of 200 is scaled by
  // 160 / 200 = 0.8. A shorter label is left alone.
  const float room = 0.8f * static_cast<float>(W(mSendGrey));
  if (labelW > room && labelW > 0) mSend->SetLabelScale(room / labelW);
  mSend->SetTextShift(TPoint<int>(At(mLayout, "send_text_x"), At(mLayout, "send_text_y")));

  const SharedItemRef<KivoImage> checkAll = StageArt::SharedImage("images/commons/buttons/btn2_1");
  mCheckAll = new Button(kCheckAll, this);
  mCheckAll->SetRect(mBaseX + At(mLayout, "checkAll_x"), mBaseY + At(mLayout, "checkAll_y"), W(checkAll),
                     H(checkAll));
  mCheckAll->SetImage(checkAll, 0, 0, KivoVector2{0, 0});
  mCheckAll->SetClickZone(At(mLayout, "checkAll_click_x"), At(mLayout, "checkAll_click_y"),
                          At(mLayout, "checkAll_click_w"), At(mLayout, "checkAll_click_h"));
  mCheckAll->SetCheckBox(static_cast<float>(At(mLayout, "checkAll_check_x")),
                         static_cast<float>(At(mLayout, "checkAll_check_y")));
  mCheckAll->SetChecked(true);
  mCheckAll->SetText(Text(L"BUTTONS.CHECK_ALL"), 0, 0,
                     TRect<int>(At(mLayout, "checkAll_text_x"), At(mLayout, "checkAll_text_y"),
                                At(mLayout, "checkAll_text_w"), At(mLayout, "checkAll_text_h")),
                     KivoColor::White, FONT_ZEZOZ_IVU_56, 0.75f);
  AddWidget(mCheckAll);
  // The strips are reached through pointers, so a tab switch only swaps which is drawn on top.
  mTopStrip = &mFirstStrip;
  mBottomStrip = &mSecondStrip;

  mFirstTabZone = box("friendsRect_x", "friendsRect_y", "friendsRect_w", "friendsRect_h");
  mSecondTabZone = box("allFriendsRect_x", "allFriendsRect_y", "allFriendsRect_w", "allFriendsRect_h");
  mFirstTitleBox = box("tabs_title1_x", "tabs_title1_y", "tabs_title1_w", "tabs_title1_h");
  mSecondTitleBox = box("tabs_title2_x", "tabs_title2_y", "tabs_title2_w", "tabs_title2_h");
  mFirstTitle = Text(L"ASK_WINDOW_TAB_FRIENDS");
  mSecondTitle = Text(L"ASK_WINDOW_TAB_ALL_FRIENDS");
  mDescription = Text(L"ASK_WINDOW_DESCRIPTION");
  // One check-all state per tab, 1 for all friends and 0 for the playing ones. Both start true
  // because MakeRow checks each new row.
  mCheckAll1 = mCheckAll0 = true;
  mTabTitleScale = mDescriptionScale = 1;
  const float f = Factor();
  // Both tab titles share the scale of the wider one so that they look the same size. With room
  // 204, factor 1 and a widest title of 400, the scale is (204 - 4) / 400 = 0.5.
  const float widest = std::max(TextWidth(FONT_ZEZOZ_IVU_70, mFirstTitle), TextWidth(FONT_ZEZOZ_IVU_70, mSecondTitle));
  const float tabW = static_cast<float>(At(mLayout, "tabs_title2_w"));
  if (tabW < widest) mTabTitleScale = (tabW - 4.0f / f) / widest;
  mDescriptionBox = box("descriptionRect_x", "descriptionRect_y", "descriptionRect_w", "descriptionRect_h");
  const float descriptionW = TextWidth(FONT_ZEZOZ_IVU_70, mDescription);
  if (static_cast<float>(mDescriptionBox.width) < descriptionW)
    mDescriptionScale = (static_cast<float>(mDescriptionBox.width) - 4.0f / f) / descriptionW;
  // Comes last, when the rows and the scroller's step and limit are set; it also matches the
  // initial mCurrentTab.
  OpenTab(kPlaying);
}

AskWindow2::~AskWindow2() {
  // The list goes first: its destructor still walks the row buttons, which are deleted just below.
  if (mList) {
    RemoveWidget(mList);
    delete mList;
  }
  for (auto* rows : {&mPlaying, &mAll})
    for (sFriendRow* r : *rows) {
      delete r->button;
      delete r;
    }
  // Buttons that were shown delete themselves as they leave the screen.
  if (!mShown) {
    delete mClose;
    delete mLoginButton;
    delete mCheckAll;
  }
}

// Records that the screen has taken over the window's buttons; the destructor deletes them itself
// only if this never happened.
void AskWindow2::AddedToManager(WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
  mShown = true;
}

void AskWindow2::CreateTexture() { mBackground = windowparts::AskFriendsBackground(); }

Button* AskWindow2::MakeRow(FBFriend* f, int id) {
  auto* b = new Button(id, mList);
  b->SetBounce(false);
  b->SetRect(0, 0, At(mLayout, "tabItem_w"), At(mLayout, "tabItem_h"));
  b->SetCheckBox(static_cast<float>(At(mLayout, "tabItem_check_x")),
                 static_cast<float>(At(mLayout, "tabItem_check_y")));
  b->SetImage(mRowBackground, 0, 0, KivoVector2{0, 0});
  b->SetFriend(f, 0,
               KivoVector3{static_cast<float>(At(mLayout, "tabItem_ava_x")),
                           static_cast<float>(At(mLayout, "tabItem_ava_y")), 1.0f});
  const int nameW = At(mLayout, "tabItem_name_w");
  // Each part of the name is measured alone and the smaller scale wins. With 100 pixels of room, a
  // first name of 80 and a last name of 125 give min(1, 0.8) = 0.8.
  auto fit = [nameW](const std::wstring& part) {
    const float w = TextWidth(FONT_ZEZOZ_IVU_56, part);
    return w > static_cast<float>(nameW) ? static_cast<float>(nameW) / w : 1.0f;
  };
  b->SetText(f->firstName + L" " + f->name, 0, 0,
             TRect<int>(At(mLayout, "tabItem_name_x"), At(mLayout, "tabItem_name_y"), nameW,
                        At(mLayout, "tabItem_name_h")),
             KivoColor::White, FONT_ZEZOZ_IVU_56, std::min(fit(f->firstName), fit(f->name)));
  // Must agree with the check-all states, which also start true.
  b->SetChecked(true);
  b->SetInSlider();
  // Rows are built before their pictures are there; a picture not yet downloaded is asked for
  // here, except for fake friends.
  if (!f->avatar.downloaded && !f->fake) TFacebook::DownloadAva(f->facebookId, f->avatar.url);
  return b;
}

// Fills both tabs from the friend manager. It appends without clearing, so it expects both lists
// to be empty.
void AskWindow2::InitFriends() {
  social::FriendManager* manager = social::FriendManager::GetInstance();
  const std::map<std::string, FBFriend*> all = manager->GetFriends(false);
  const std::map<std::string, FBFriend*> invitable = manager->GetInvitableFriends();
  mRowBackground = StageArt::SharedImage("images/commons/fields/name_friend");
  // Row ids start above the window's own button ids and are unique across both tabs.
  mNextRowId = kFirstRowId;
  auto add = [this](std::vector<sFriendRow*>& to, const std::string& id, FBFriend* f,
                    std::shared_ptr<FBFriend> keep) {
    auto* row = new sFriendRow;
    row->id = id;
    row->keep = std::move(keep);
    row->button = MakeRow(f, mNextRowId++);
    to.push_back(row);
  };
  // Invitable friends do not have the game, so they appear only among all friends.
  for (const auto& e : invitable) add(mAll, e.first, e.second, manager->Keep(e.second));
  for (const auto& e : all) {
    if (e.second->fake) continue;
    std::shared_ptr<FBFriend> keep = manager->Keep(e.second);
    add(mAll, e.first, e.second, keep);
    // A friend who plays gets a second row with its own button, so checking them in one tab leaves
    // the other tab as it was. Both rows share one kept record.
    if (e.second->installed) add(mPlaying, e.first, e.second, keep);
  }
  // An unmoved id means that no row was made, so UpdateF tries again once the friends list is
  // complete.
  if (mNextRowId == kFirstRowId) mReloadFriends = true;
  // Stable, so that rows of equal first letters keep the map's order and a
  // replay lists them alike.
  std::stable_sort(mAll.begin(), mAll.end(), sortingByName);
  std::stable_sort(mPlaying.begin(), mPlaying.end(), sortingByName);
}

bool AskWindow2::sortingByName(const sFriendRow* a, const sFriendRow* b) {
  return FirstLetter(a->keep.get()) < FirstLetter(b->keep.get());
}

// Swaps the list's rows for those of the given tab and goes back to the top. Check marks live in
// the buttons, so they survive the switch. The caller sets mCurrentTab and the strips.
void AskWindow2::OpenTab(eTab tab) {
  // The old rows must leave before new ones are added, or the list would hold both tabs.
  mList->HideButton();
  if (tab == kPlaying || tab == kAll) {
    mList->Scroller()->Reset();
    const std::vector<sFriendRow*>& rows = tab == kPlaying ? mPlaying : mAll;
    int i = 1;
    for (sFriendRow* r : rows) mList->AddButton(r->button, i++, r->id);
    const int n = static_cast<int>(rows.size());
    // Counts the lines beyond those that fit: five on a phone, three lines of two elsewhere. Eight
    // friends on a phone leave 3 to scroll; nine in two columns make 5 lines and leave 2, or 200
    // pixels with rows of 100.
    int k = Phone() ? n - 5 : (n + 1) / 2 - 3;
    // A list that fits its box has nowhere to scroll to.
    if (k < 0) k = 0;
    mList->SetMin(k * At(mLayout, "tabItem_h"));
  }
  mList->ShowButton();
}

// Called by the list after a row press. The result is stored for the shown tab only, so the other
// tab's box returns unchanged when it is opened.
void AskWindow2::CheckTab(bool allChecked) {
  mCheckAll->SetChecked(allChecked);
  (mCurrentTab == kAll ? mCheckAll1 : mCheckAll0) = allChecked;
  mNothingChecked = allChecked ? false : mList->AllUnchecked();
}

void AskWindow2::MouseUp(int x, int y, int clickCount) {
  // The list gets the release wherever it falls, even outside its box.
  mList->MouseUp(x, y, clickCount);
  bool switched = false;
  // The second zone counts only while the first tab is shown. The first zone counts at any time,
  // so tapping the open first tab reloads it and scrolls it to the top.
  if (mFirstTabShown && mSecondTabZone.Contains(x, y)) {
    mCurrentTab = kAll;
    mFirstTabShown = false;
    mTopStrip = &mSecondStrip;
    mBottomStrip = &mFirstStrip;
    mCheckAll->SetChecked(mCheckAll1);
    switched = true;
  } else if (mFirstTabZone.Contains(x, y)) {
    mCurrentTab = kPlaying;
    mFirstTabShown = true;
    mTopStrip = &mFirstStrip;
    mBottomStrip = &mSecondStrip;
    mCheckAll->SetChecked(mCheckAll0);
    switched = true;
  }
  if (switched) {
    OpenTab(mCurrentTab);
    // Needs the new tab's rows in the list, so it follows OpenTab; an empty tab counts as nothing
    // checked.
    mNothingChecked = mList->AllUnchecked();
  }
  mSend->MouseUp(x, y);
}

void AskWindow2::MouseDown(int x, int y, int) {
  // The send button cannot be pressed down while no row is checked.
  if (mSend->mClickZone.Contains(x, y) && !mList->AllUnchecked()) mSend->OnMouseDown(x, y);
}

void AskWindow2::ButtonDepress(int id) {
  // Presses are ignored once the window is leaving, and while the login's waiting window stands
  // above it.
  if (GetFlyState() == kFlyingOut || mWaitingWindowUp || mClosing) return;
  switch (id) {
    case kClose:
      Hide();
      mClosing = true;
      break;
    case kLogin:
      VoruZuvuder::Stage::GetCenterStage()->Push(kWaitWindowName, new TWaitWindow(true, true), nullptr,
                                                 false, 0);
      // The login's outcome is not reported here; UpdateF follows these two flags frame by frame.
      mLoginPending = true;
      mWaitingWindowUp = true;
      break;
    case kCheckAll: {
      // A reference, so the flip is kept for the shown tab. The rows then follow the new state,
      // even those the player had set one by one.
      bool& state = mCurrentTab == kAll ? mCheckAll1 : mCheckAll0;
      state = !state;
      mNothingChecked = !state;
      mList->SetChecked(state);
      break;
    }
    case kSend:
      // The button also shows grey in some of these cases, but the image does not stop a press, so
      // the conditions are tested again. mRequestSent blocks a second request until UpdateF sees
      // the outcome of the first.
      if (!mNothingChecked && !mRequestSent && TInstances::GetTInst().mInternet && social::ProfileLoggedIn()) {
        Send();
        mRequestSent = true;
      }
      break;
    default:
      break;
  }
}

void AskWindow2::Send() {
  const std::vector<std::string> ids = mList->GetFbId();
  social::TFacebook::GetInstance()->SendRequest(kAskRequest, ids);
  // Only known friends have a mailbox; an invitable friend gets the request
  // alone. The asks are written whatever the dialog's answer, once the
  // fresh read of the objects is in.
  WriteMailboxEntries(ids, kMailAskLife);
}

bool AskWindow2::RowsOfShownTab() const {
  return mCurrentTab == kAll ? !mAll.empty() : !mPlaying.empty();
}

// Judged by the image that UpdateF last chose, so a change of the checks shows here only after the
// next update.
bool AskWindow2::SendActive() const { return mSend && mSend->mImage.Get() == mSendImage.Get(); }

void AskWindow2::UpdateF(float dt) {
  FlyingWindow::UpdateF(dt);
  mSend->Update(dt);
  // The login is followed in two stages: first the waiting window must be gone, then, from the
  // next frame on, the profile must be logged in. If the login does not succeed, the flag stays
  // set and a later login is still noticed.
  if (mLoginPending) {
    if (mWaitingWindowUp) {
      if (!VoruZuvuder::Stage::GetCenterStage()->IsActorExist(kWaitWindowName)) mWaitingWindowUp = false;
    } else if (social::ProfileLoggedIn()) {
      mLoginPending = false;
      mReloadFriends = true;
      // In a level only the flag is raised, for the level to act on; without one the current map
      // scene is told directly.
      if (mLevelLogin) {
        *mLevelLogin = true;
      } else if (Scene* scene = Scene::GetCurrent()) {
        scene->Login();
      }
    }
  }
  // Friends may arrive many frames after the login, so the rows wait for the complete list. The
  // flag is cleared after InitFriends, which may set it again when it finds nobody; the reload is
  // thus tried once.
  if (mReloadFriends && social::FriendManager::GetInstance()->mFriendsListComplete) {
    InitFriends();
    OpenTab(kPlaying);
    mReloadFriends = false;
  }
  const bool loggedIn = social::ProfileLoggedIn();
  mLoginButton->SetVisible(!loggedIn);
  // Checked anew each frame, so losing the network or unchecking the last row greys the button
  // without an event.
  const bool active = !mList->AllUnchecked() && TInstances::GetTInst().mInternet && loggedIn && RowsOfShownTab();
  mSend->mImage = active ? mSendImage : mSendGrey;
  GamePlay::PlayerProfile* profile = social::Profile();
  // The outcome comes through the profile: no value means still waiting, true closes the window,
  // false leaves it open. The value is removed after reading so that it cannot answer the next
  // request.
  if (mRequestSent && profile && profile->HaveBoolValue("RequestSended")) {
    if (profile->GetBoolValue("RequestSended", false)) Hide();
    profile->RemoveBoolValue("RequestSended");
    // Lets the player send again after a refused or failed request.
    mRequestSent = false;
  }
  MarkDirty();
}

void AskWindow2::KeyUp(int key) {
  // Goes through ButtonDepress, so the key obeys the same locks as the close button.
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(kClose);
}

void AskWindow2::OnFlyEnd(bool arrived) {
  // Reported when the window has flown in, not when it has flown out.
  if (arrived) MPromo::AppseeScreen("AskFriends");
}

void AskWindow2::DrawEmbeded(Graphics* g) {
  if (mBackground) g->DrawImage(mBackground.Get(), mBaseX, mBaseY);
  if (!Phone() && mHeart)
    g->DrawImage(mHeart.Get(), mBaseX + At(mLayout, "icon_x"), mBaseY + At(mLayout, "icon_y"));
  const int stripX = mBaseX + At(mLayout, "slider_tab_x"), stripY = mBaseY + At(mLayout, "slider_tab_y");
  // The strips share one position, so the shown tab's strip must be drawn second to lie over the
  // other.
  if (mBottomStrip && *mBottomStrip) g->DrawImage(mBottomStrip->Get(), stripX, stripY);
  if (mTopStrip && *mTopStrip) g->DrawImage(mTopStrip->Get(), stripX, stripY);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mTitleScale, KivoColor::White, mTitleBox, mTitle);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mDescriptionScale, KivoColor(5, 138, 183, 255), mDescriptionBox,
                   mDescription);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mTabTitleScale, KivoColor(201, 0, 90, 255), mFirstTitleBox,
                   mFirstTitle);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mTabTitleScale, KivoColor(201, 0, 90, 255), mSecondTitleBox,
                   mSecondTitle);
  // Drawn by hand, and last, so that it lies over the background and the strips.
  mSend->Draw(g);
}

Widget* CreateAskWindow(bool* levelLogin) {
  auto* window = new AskWindow2;
  // UpdateF writes through this pointer after a login, so a flag passed in must live as long as
  // the window.
  window->mLevelLogin = levelLogin;
  return window;
}

}  // namespace Kivo
