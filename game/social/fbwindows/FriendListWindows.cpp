/*
 * Runs two windows that list friends with check boxes: one answers friends with moves, the other
 * sends invites. Shell holds what they share, namely the buttons, the scroller, input, the
 * check-all state and painting, while HelpState and InviteState add the rows, the drawing of a row
 * and the request. The invite list is filled on construction, the help list in Init, and
 * SetRowCount must follow the filling because it sets the scroll range. After a request, waiting
 * stays true until a later Tick sees the request end and hides the window.
 */
#include "game/social/fbwindows/FriendListWindows.h"

#include <algorithm>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/scene/Scene.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialProfile.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/fbwindows/FriendWindowParts.h"
#include "game/social/mailbox/Notifications.h"
#include "game/profile/PlayerProfile.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

namespace {

using fbparts::H;
using fbparts::Text;
using fbparts::W;

const char* const kRowBackground = "images/commons/fields/field_message";
const char* const kBox = "images/commons/buttons/checkbox";
const char* const kTick = "images/commons/buttons/accept";
const char* const kSend = "images/commons/buttons/btn1_";
const char* const kSendGrey = "images/commons/buttons/btn1_grey";
const KivoColor kWhite(255, 255, 255, 255);

using fbparts::ButtonDown;
using fbparts::ButtonDraw;
using fbparts::ButtonUp;
using fbparts::DrawScaled;
using fbparts::DrawWord;
using fbparts::TextWidth;

}  // namespace

// --- rows ---

HelpFriendsWindow::Notification::Notification(const std::string& id) : NotificationRow(id) {
  background = StageArt::SharedImage(kRowBackground);
}

void HelpFriendsWindow::Notification::Init(const KivoString& line) {
  box = StageArt::SharedImage(kBox);
  tickImage = StageArt::SharedImage(kTick);
  layout = Settings::ExtractInterfaceSettings(L"HelpFriends");
  checkX = Settings::Number(layout, "check_x");
  checkY = Settings::Number(layout, "check_y");
  headlineScale = 1;
  const float room = static_cast<float>(Settings::Number(layout, "textRect_w")) * 1.5f;
  const float w = TextWidth(FONT_ZEZOZ_IVU_56, line);
  if (w > room && w > 0) headlineScale = room / w;
}

namespace friendlist {

// --- the shell ---

Shell::Shell(CelebrationWindow* owner, const Setup& setup) : window(owner) {
  owner->SetRect(0, 0, StageArt::AppWidth(), StageArt::AppHeight());
  WindowBackground spec;
  spec.cacheFile = setup.cacheFile;
  spec.layout = setup.layoutFile;
  spec.pictureName = setup.picture;
  spec.reuse = true;
  background = CreateWindowBackground(spec);
  layout = Settings::ExtractInterfaceSettings(setup.group);
  baseX = Number("base_x");
  baseY = Number("base_y");
  rowBackground = StageArt::SharedImage(kRowBackground);
  box = StageArt::SharedImage(kBox);
  tick = StageArt::SharedImage(kTick);
  sendImage = StageArt::SharedImage(kSend);
  sendGrey = StageArt::SharedImage(kSendGrey);

  const SharedItemRef<KivoImage> cross = StageArt::CommonTexture("btn.close");
  close = new Button(0, owner);
  close->SetRect(baseX + Number("closeBtn_x"), baseY + Number("closeBtn_y"), W(cross), H(cross));
  close->SetImage(cross, 0, 0, KivoVector2{0, 0});
  close->SetClickZone(Number("closeBtn_click_x"), Number("closeBtn_click_y"), Number("closeBtn_click_w"),
                      Number("closeBtn_click_h"));

  const SharedItemRef<KivoImage> plate = StageArt::SharedImage("images/commons/buttons/btn2_1");
  checkAll = new Button(setup.checkAllId, owner);
  checkAll->SetRect(baseX + Number("checkAll_x"), baseY + Number("checkAll_y"), W(plate), H(plate));
  checkAll->SetImage(plate, 0, 0, KivoVector2{0, 0});
  checkAll->SetClickZone(Number("checkAll_click_x"), Number("checkAll_click_y"), Number("checkAll_click_w"),
                         Number("checkAll_click_h"));
  checkAll->SetCheckBox(static_cast<float>(Number("checkAll_check_x")),
                        static_cast<float>(Number("checkAll_check_y")));
  checkAll->SetChecked(true);
  checkAll->SetText(Text(L"BUTTONS.CHECK_ALL"), 0, 0,
                    TRect<int>(Number("checkAll_text_x"), Number("checkAll_text_y"), Number("checkAll_text_w"),
                               Number("checkAll_text_h")),
                    KivoColor::White, FONT_ZEZOZ_IVU_56, 0.75f);

  send.reset(new ZX5Button(setup.sendId, owner, sendImage));
  send->SetCoordinates(baseX + Number("send_x") + W(sendImage) / 2, baseY + Number("send_y") + H(sendImage) / 2, 0);
  send->mLabelFont = FONT_ZEZOZ_IVU_56;
  send->mLabel = Text(L"BUTTONS.SEND");
  const float labelW = TextWidth(FONT_ZEZOZ_IVU_56, send->mLabel);
  // Only shrinks a label, to 80% of the plate: a plate of 200 leaves 160, so a label 200 wide gets
  // scale 0.8 and one of 150 stays as it is.
  if (setup.fitLabel && labelW > 0) {
    const float ratio = 0.8f * static_cast<float>(W(sendImage)) / labelW;
    if (ratio < 1) send->SetLabelScale(ratio);
  }
  send->SetTextShift(TPoint<int>(Number("send_text_x"), Number("send_text_y")));

  list = TRect<int>(baseX + Number("slider_x"), baseY + Number("slider_y"), Number("slider_w"), Number("slider_h"));
  title = TRect<int>(baseX + Number("title_x"), baseY + Number("title_y"), Number("title_w"), Number("title_h"));
  visibleRows = Number("row_num");
}

Shell::~Shell() {
  delete close;
  delete checkAll;
}

int Shell::Number(const char* key) const { return Settings::Number(layout, key); }

// mMin is the furthest the list may scroll up, as a negative offset. With 4 visible rows, 10 rows
// and a step of 100 it is -600, which brings the last row to the bottom. Call this again whenever
// the number of rows changes.
void Shell::SetRowCount(int n) {
  scroller->mStep = static_cast<float>(RowStep());
  // A list that fits its box has nowhere to scroll to.
  scroller->mMin = static_cast<float>(std::min(0, RowStep() * (visibleRows - n)));
}

// Works out the tab and the send state again from the rows after one of them was toggled. An empty
// list leaves all and none both true; all wins then, so nothingChecked is false.
void Shell::CheckTab() {
  bool all = true, none = true;
  for (size_t i = 0; i < RowCount(); ++i) {
    const bool on = *Row(i).checked;
    all = all && on;
    none = none && !on;
  }
  allChecked = all;
  checkAll->SetChecked(all);
  nothingChecked = all ? false : none;
}

// A mixed list becomes fully checked; only a list known to be all checked is cleared.
void Shell::CheckAll() {
  const bool on = !allChecked;
  for (size_t i = 0; i < RowCount(); ++i) {
    // The tick counter jumps straight to its end value, so no grow or shrink animation plays,
    // unlike after a tap on one row.
    RowView r = Row(i);
    *r.checked = on;
    *r.tick = on ? 30 : 0;
  }
  nothingChecked = !on;
  allChecked = on;
  checkAll->SetChecked(on);
}

bool Shell::SendActive() const { return send && send->mImage.Get() == sendImage.Get(); }

void Shell::Tick(float dt) {
  window->FlyingWindow::UpdateF(dt);
  close->UpdateF(dt);
  checkAll->UpdateF(dt);
  send->Update(dt);
  send->mImage = nothingChecked ? sendGrey : sendImage;
  window->MarkDirty();
}

void Shell::Key(int key) {
  if (key == celebrate::kBackKey && window->GetFlyState() != FlyingWindow::kFlyingOut)
    window->ButtonDepress(0);
}

// A press during the fly-out is dropped before pressed is set, so it can't start a drag. The send
// button gets no press while nothing is checked.
void Shell::Down(int x, int y, int count) {
  if (window->GetFlyState() == FlyingWindow::kFlyingOut) return;
  pressed = true;
  ButtonDown(close, x, y, count);
  ButtonDown(checkAll, x, y, count);
  if (!nothingChecked) send->OnMouseDown(x, y);
  if (list.Contains(x, y)) scroller->MouseDown(x, y, count);
}

void Shell::Drag(int x, int y) {
  if (pressed) scroller->MouseDrag(x, y);
}

void Shell::Up(int x, int y, int) {
  pressed = false;
  ButtonUp(close, x, y);
  ButtonUp(checkAll, x, y);
  send->MouseUp(x, y);
  // Read before MouseUp, which may end the tracking that the row test below depends on.
  const bool tracking = scroller->mTracking;
  scroller->MouseUp(x, y);
  if (!tracking || !list.Contains(x, y) || RowCount() == 0) return;
  const int step = RowStep();
  // i counts slots from the top of the box, not rows. With the scroller at row 3, a release in the
  // second slot has i = 1 and toggles row 4; a slot beyond the last row does nothing.
  for (int i = 0; i < static_cast<int>(RowCount()); ++i) {
    const TRect<int> cell(list.x, list.y + step * i, W(rowBackground), H(rowBackground));
    if (!cell.Contains(x, y)) continue;
    const size_t index = static_cast<size_t>(scroller->GetCurrentPos() + i);
    if (index >= RowCount()) return;
    bool* checked = Row(index).checked;
    *checked = !*checked;
    if (TSoundSystem* s = TSoundSystem::GetInstance()) s->PlaySound("coolbutton", false);
    CheckTab();
    return;
  }
}

// a is the animation counter, 0 to 30, and moves by 3 per draw, so a tick needs ten draws to
// appear or vanish. The curve overshoots: scale 0.27 at 3, about 1.16 at 24, then back to about
// 1.1 at 30. It advances only for rows that are painted.
void Shell::DrawTickAt(Graphics* g, int& a, bool checked, int boxX, int boxY, const Settings::Numbers& offsets) {
  a = checked ? std::min(30, a + 3) : std::max(0, a - 3);
  if (a <= 0 || !tick.Get()) return;
  const float t = static_cast<float>(a);
  DrawScaled(g, tick.Get(), t * t * -0.002f + t * 0.0965f, boxX + Settings::Number(offsets, "check_x") + W(tick) / 2.0f,
             boxY + Settings::Number(offsets, "check_y") + H(tick) / 2.0f, true);
}

void Shell::Paint(Graphics* g) {
  g->SetColor(kWhite);
  if (background.Get()) g->DrawImage(background.Get(), baseX, baseY);
  ButtonDraw(g, close);
  ButtonDraw(g, checkAll);
  send->Draw(g);
  const int step = RowStep();
  g->SetClipRect(list);
  // y is relative to the top of the box, and DrawRow adds list.y. With mPos -250, a step of 100
  // and a box 400 high, rows 0 and 1 are skipped and rows 2 to 6 are drawn, the first of them at
  // -50.
  int y = static_cast<int>(scroller->mPos);
  for (size_t i = 0; i < RowCount(); ++i, y += step)
    if (y > -step && y < list.height) DrawRow(g, i, y);
  g->ClearClipRect();
  g->SetColor(kWhite);
  DrawWord(g, FONT_ZEZOZ_IVU_70, titleScale, title, titleText, 0);
}

// --- help friends ---

HelpState::HelpState(HelpFriendsWindow* owner)
    : Shell(owner, {L"HelpFriendsWindow", "arts_window/helpFriendsWindow.png", "Notification", "Notification", 2, 1,
                    true}) {
  // Tick and HelpFriendsWindow::Wheel cast the scroller back to this type without a check, so a
  // change of type here has to be made there too.
  auto* s = new HelpFriendsWindowTranslater(DragScroller::kFollowY);
  s->SetTranslate(0);
  scroller.reset(s);
}

HelpState::~HelpState() {
  if (Scene* scene = Scene::GetCurrent()) scene->ClearBusy();
}

// Adds to whatever rows are there, so call it once per window. Null friends are skipped, which is
// why the count comes from rows and not from friends.
void HelpState::Fill(const std::vector<FBFriend*>& friends) {
  titleText = Text(L"IDS_HELP_U_FRIENDS_TITLE");
  titleScale = window->TitleCentering(title, titleText);
  for (FBFriend* f : friends) {
    if (!f) continue;
    if (!f->avatar.downloaded && !f->fake) TFacebook::DownloadAva(f->facebookId, f->avatar.url);
    auto row = std::make_unique<HelpFriendsWindow::Notification>(f->facebookId);
    row->SetText("NOTIFICATION_HELP_MOVES_TEXT", 0);
    row->Init(row->headline);
    row->checked = true;
    rows.push_back(std::move(row));
  }
  SetRowCount(static_cast<int>(rows.size()));
}

void HelpState::Tick(float dt) {
  Shell::Tick(dt);
  static_cast<HelpFriendsWindowTranslater*>(scroller.get())->Update();
  if (!waiting) return;
  // waiting is cleared along with Hide, so the window is hidden once and not on each later Tick.
  if (social::Notifications::GetInstance()->SettleAfterRequest(window->GetFlyState() == FlyingWindow::kFlyingOut)) {
    waiting = false;
    window->Hide();
  }
}

void HelpState::FlyEnd(bool arrived) {
  if (arrived) {
    MPromo::AppseeScreen("HelpFriends");
    return;
  }
  social::FriendManager::GetInstance()->mStuckCheckReady = false;
}

// The ids are those the constructor passed to Shell: 1 sends and 2 toggles all, the reverse of the
// invite window.
void HelpState::Press(int id) {
  switch (id) {
    case 0:
      window->Hide();
      break;
    case 1:
      // A second press while the first request waits would send it again.
      if (!nothingChecked && !waiting) Send();
      break;
    case 2:
      CheckAll();
      break;
    default:
      break;
  }
}

void HelpState::Send() {
  // Keyed by Facebook id, so two rows of the same friend yield one reply, with the level of the
  // later row. replies and ids are both built from this map and so name the same friends.
  std::map<std::string, int> levels;
  for (const auto& row : rows)
    if (row->checked && row->who) levels[row->who->facebookId] = row->who->stuckLevel;
  // Checked rows without a friend record add nothing; if no others are checked, waiting stays
  // false and the window stays open.
  if (levels.empty()) return;
  std::map<std::string, std::string> replies;
  std::vector<std::string> ids;
  for (const auto& e : levels) {
    replies[e.first] = social::Notifications::MovesCode(e.second);
    ids.push_back(e.first);
  }
  social::Notifications* box = social::Notifications::GetInstance();
  box->MakeResponses(replies);
  box->Send();
  social::TFacebook::GetInstance()->SendRequest("FACEBOOK_SEND_MOVES", ids);
  waiting = true;
}

void HelpState::DrawRow(Graphics* g, size_t i, int y) {
  HelpFriendsWindow::Notification* r = rows[i].get();
  auto n = [&](const char* key) { return Settings::Number(r->layout, key); };
  const int lx = list.x, ly = list.y;
  r->headlineBox = TRect<int>(n("textRect_x"), y + n("textRect_y"), n("textRect_w"), n("textRect_h"));
  g->SetColor(kWhite);
  if (r->background.Get()) g->DrawImage(r->background.Get(), lx, ly + y);
  const int bx = lx + n("tabItem_check_x"), by = ly + y + n("tabItem_check_y");
  if (r->box.Get()) g->DrawImage(r->box.Get(), bx, by);
  DrawTickAt(g, r->tick, r->checked, bx, by, layout);
  KivoImage* picture = r->who ? r->who->avatar.picture.Get() : nullptr;
  // The width check also guards the division. A picture 160 wide in a slot of 80 is drawn at 0.5.
  if (picture && picture->GetWidth() > 0)
    DrawScaled(g, picture, static_cast<float>(n("tabItem_ava_w")) / static_cast<float>(picture->GetWidth()),
               static_cast<float>(lx + n("tabItem_ava_x")), static_cast<float>(ly + y + n("tabItem_ava_y")), false);
  if (r->icon.Get())
    g->DrawImage(r->icon.Get(), lx + n("tabItem_icon_center_x") - W(r->icon) / 2,
                 ly + y + n("tabItem_icon_center_y") - H(r->icon) / 2);
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  if (!font) return;
  g->SetColor(kWhite);
  const float boxW = static_cast<float>(W(r->box));
  if (TInstances::GetTInst().mIsPhone) {
    DrawWord(g, font, r->headlineScale, r->headlineBox, r->headline, 0);
  } else {
    // Off phones the headline is fitted at each draw, with one digit's width as slack. With room
    // 400 and c 20, a width of 410 keeps scale 1, while 500 gives 380 / 500 = 0.76.
    const float room = static_cast<float>(Number("slider_w")) - boxW / 2 - static_cast<float>(lx + n("texts_x1"));
    const float c = TextWidth(font, L"8");
    const float w = TextWidth(font, r->headline);
    font->SetScale(w < room + c || w <= 0 ? 1.0f : (room - c) / w);
    g->SetFont(font);
    g->DrawString(r->headline, lx + n("texts_x1"), ly + y + n("texts_y1"));
    // The font object is shared, so its scale is put back; otherwise the next text drawn with it
    // would change size as well.
    font->SetScale(1.0f);
  }
  const KivoString line = (r->who ? r->who->firstName : KivoString()) + L" " + r->text;
  const int left = lx + n("texts_x2");
  const TRect<int> rect(left, ly + y + n("texts_y2"), static_cast<int>(Number("slider_w") - boxW / 3 - left),
                        2 * font->GetHeight());
  const float room = static_cast<float>(Number("slider_w")) - boxW / 2 - static_cast<float>(left);
  const float w = TextWidth(font, line);
  font->SetScale(w > room && w > 0 ? room / w : 1.0f);
  g->SetFont(font);
  g->DrawCenteredWord(rect, line, -1, -1, 0);
  font->SetScale(1.0f);
}

// --- invites ---

InviteState::InviteState(InviteWindow2* owner, const std::map<std::string, FBFriend*>& friends)
    : Shell(owner, {L"InviteWindow", "arts_window/inviteWindow.png", "InviteFriends", "InviteFriends", 1, 2, false}) {
  rowLayout = Settings::ExtractInterfaceSettings(L"Invite");
  auto* s = new Translater(DragScroller::kFollowY);
  s->mDragLimit = Number("slider_h");
  scroller.reset(s);
  social::FriendManager* manager = social::FriendManager::GetInstance();
  for (const auto& e : friends) {
    FBFriend* f = e.second;
    if (!f) continue;
    if (!f->avatar.downloaded && !f->fake) TFacebook::DownloadAva(e.first, f->avatar.url);
    auto row = std::make_unique<InviteWindow2::Invite>();
    // The row keeps the pointer, so the friend has to outlive the window.
    row->who = f;
    row->keep = manager->Keep(f);
    rows.push_back(std::move(row));
  }
  // Stable, so that equal first letters keep the map's order and a replay
  // lists rows alike.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const std::unique_ptr<InviteWindow2::Invite>& a, const std::unique_ptr<InviteWindow2::Invite>& b) {
                     return sortingByFirstName(a.get(), b.get());
                   });
  SetRowCount(static_cast<int>(rows.size()));
  titleText = Text(L"IDS_INVITE_TITLE");
  titleScale = owner->TitleCentering(title, titleText);
}

InviteState::~InviteState() {
  // The base destructor runs after this body, so the button is released by hand to be gone before
  // the image cleanup.
  send.reset();
  if (gKivoAppBase && gKivoAppBase->GetImageManager()) gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

// Compares first letters only: Anna and Alex count as equal. A null row is compared as a null
// friend.
bool InviteState::sortingByFirstName(InviteWindow2::Invite* a, InviteWindow2::Invite* b) {
  return fbparts::FirstLetter(a ? a->who : nullptr) < fbparts::FirstLetter(b ? b->who : nullptr);
}

void InviteState::Tick(float dt) {
  Shell::Tick(dt);
  static_cast<Translater*>(scroller.get())->Update(dt);
  if (!waiting) return;
  GamePlay::PlayerProfile* profile = social::Profile();
  // Either of two signs ends the wait: the flag in the profile, or a request no longer in flight.
  // The flag is removed once read, or it would end the wait of the next invite at once.
  if (profile && profile->HaveBoolValue("RequestSended")) {
    window->Hide();
    waiting = false;
    profile->RemoveBoolValue("RequestSended");
  }
  // Tests waiting again, so that Hide isn't called twice when the flag has just ended the wait.
  if (waiting && !social::TFacebook::GetInstance()->IsRequestInFlight() &&
      window->GetFlyState() != FlyingWindow::kFlyingOut) {
    waiting = false;
    window->Hide();
  }
}

void InviteState::Press(int id) {
  switch (id) {
    case 0:
      window->Hide();
      break;
    case 1:
      CheckAll();
      break;
    case 2:
      if (!nothingChecked && !waiting) Send();
      break;
    default:
      break;
  }
}

void InviteState::Send() {
  std::vector<std::string> ids;
  for (const auto& row : rows)
    if (row->checked && row->who) ids.push_back(row->who->facebookId);
  if (ids.empty()) return;
  social::TFacebook::GetInstance()->SendRequest("invites", ids);
  waiting = true;
  TInstances& inst = TInstances::GetTInst();
  if (inst.AnalyticsOff()) return;
  const int n = static_cast<int>(ids.size());
  const std::string chapter = inst.GenerateSWRVEChapter(celebrate::CurrentLevel());
  MPromo::SwrveSendEventPayload(chapter + ".Facebook.Facebook Invite", {"Send Invite"}, {inst.GenerateSWRVEday(n)});
  char tens[16];
  // Counts whole tens, capped at 255: 37 invites give 3, and 9 give 0.
  std::snprintf(tens, sizeof tens, "%d", std::min(n / 10, 255));
  MPromo::UpsightSendEventPayload("FB_send_invite", chapter, "Facebook_share", "", "", tens, {}, {});
}

void InviteState::DrawRow(Graphics* g, size_t i, int y) {
  InviteWindow2::Invite* r = rows[i].get();
  auto n = [&](const char* key) { return Settings::Number(rowLayout, key); };
  const int lx = list.x, ly = list.y;
  g->SetColor(kWhite);
  if (rowBackground.Get()) g->DrawImage(rowBackground.Get(), lx, ly + y);
  if (r->who && r->who->avatar.picture.Get())
    g->DrawImage(r->who->avatar.picture.Get(), lx + n("tabItem_ava_x"), ly + y + n("tabItem_ava_invite_y"));
  const int bx = lx + n("tabItem_check_x"), by = ly + y + n("tabItem_check_y");
  if (box.Get()) g->DrawImage(box.Get(), bx, by);
  // The invite rows' tick offsets are the row layout's.
  DrawTickAt(g, r->tick, r->checked, bx, by, rowLayout);
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  if (!font || !r->who) return;
  g->SetColor(kWhite);
  font->SetScale(1.0f);
  g->SetFont(font);
  // The huge wrap width keeps the name from wrapping, so h is one line's height, and taking off
  // half of it centres the text on the avatar before text_shift_y is applied. An avatar at 20 and
  // 80 wide puts the text at 20 + 120 = 140 from the row's left edge.
  const int h = g->GetWordWrappedHeight(r->who->firstName, 10000000, -1, 0);
  g->DrawString(r->who->firstName + L" " + r->who->name, lx + n("tabItem_ava_x") + 3 * n("tabItem_ava_w") / 2,
                ly + y + n("tabItem_ava_invite_y") + n("tabItem_ava_w") / 2 + n("text_shift_y") - h / 2);
}

}  // namespace friendlist

// --- the windows ---

HelpFriendsWindow::HelpFriendsWindow() { mState = new friendlist::HelpState(this); }

void HelpFriendsWindow::Init(std::vector<FBFriend*> friends) {
  mFriends = friends;
  static_cast<friendlist::HelpState*>(mState)->Fill(friends);
}

void HelpFriendsWindow::Wheel(float delta) {
  if (delta != 0) static_cast<HelpFriendsWindowTranslater*>(static_cast<friendlist::Shell*>(mState)->scroller.get())->MouseWheel(delta);
}

InviteWindow2::InviteWindow2(std::map<std::string, FBFriend*> friends) : mFriends(std::move(friends)) {
  // Uses mFriends and not the parameter, which has been moved from by now.
  mState = new friendlist::InviteState(this, mFriends);
}

void InviteWindow2::Wheel(float delta) {
  // Only the direction is passed on, so zero has to be dropped first: it would count as a negative
  // turn.
  if (delta != 0) static_cast<Translater*>(static_cast<friendlist::Shell*>(mState)->scroller.get())->MouseWheel(delta > 0);
}

}  // namespace Kivo
