/*
 * Builds, draws and runs the window that lists developer news, friends' news and friends'
 * requests. One of the Init paths turns its input into rows: kind 0 is news, which a tap follows,
 * and kind 1 is a request, which a tap ticks or unticks. Paint and Up both place rows from the
 * scroller's position, so their geometry has to agree. Accept goes through Press to
 * SendNotificationResponses, which answers the ticked requests by way of the mailbox. If lives are
 * sent, the window stays open with waiting set until Tick learns that the platform request has
 * settled.
 */
#include "game/social/mailbox/NotificationWindow.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/scene/Scene.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialProfile.h"
#include "game/social/fbwindows/FriendWindowParts.h"
#include "game/social/mailbox/Notifications.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

constexpr int kBackKey = 98;
constexpr const char* kBox = "images/commons/buttons/checkbox2";
constexpr const char* kTick = "images/commons/buttons/accept";
constexpr const char* kRowBackground = "images/commons/fields/field_message2";

// Gives an empty string when there is no app, so rows can be built without a null check at each
// text.
KivoString Text(const std::string& key) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(StringToKivoString(key)) : KivoString();
}

SharedItemRef<KivoImage> Picture(const char* name) { return StageArt::SharedImage(name); }

social::Notifications* Mailbox() { return social::Notifications::GetInstance(); }

// Empty when the player's own friend record is not there yet.
std::string OwnId() {
  const FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  return own ? own->facebookId : std::string();
}

using fbparts::ButtonDown;
using fbparts::ButtonDraw;
using fbparts::ButtonUp;

void PlayTap() {
  if (TSoundSystem* s = TSoundSystem::GetInstance()) s->PlaySound("coolbutton", false);
}

// The font scale that fits the text's wrapped height into r: `fit` when it
// fits, else the ratio.
float FitScale(Graphics* g, KivoFont* font, const KivoString& text, const TRect<int>& r, float fit) {
  // The height is measured at scale 1 so that the ratio is absolute. Text 80 high in a box 40 high
  // gives 0.5, while text 30 high fits and gives `fit`. The font is left at scale 1, so the caller
  // has to pass the result on when drawing.
  font->SetScale(1.0f);
  g->SetFont(font);
  const int h = g->GetWordWrappedHeight(text, r.width, -1, 0);
  if (h <= r.height || h <= 0) return fit;
  return static_cast<float>(r.height) / static_cast<float>(h);
}

using fbparts::DrawScaled;
using fbparts::DrawWord;

}  // namespace

// Rows ----------------------------------------------------------------------

NotificationRow::NotificationRow(const std::string& id) : fid(id) {
  if (!id.empty()) {
    social::FriendManager* friends = social::FriendManager::GetInstance();
    who = friends->Keep(friends->GetFriendByFBId(id));
  }
  frame = Picture("images/commons/fields/field_ava2");
}

// The key picks the icon, the headline and the response code that SendNotificationResponses later
// reads. A key that matches no branch sets only the text.
void NotificationRow::SetText(const std::string& key, int value) {
  text = Text(key);
  const KivoString name = who ? who->firstName : KivoString();
  if (key == "NOTIFICATION_HELP_LIVE_TEXT") {
    icon = Picture("images/commons/icons/heart_1");
    response = "send_live";
    headline = Text("LIVE_NEEDED_1") + L" " + name + L" " + Text("LIVE_NEEDED_2");
  } else if (key == "NOTIFICATION_HELP_MOVES_TEXT") {
    icon = Picture("images/commons/icons/arrow_1");
    response = "send_moves";
    headline = name + L" " + Text("MOVES_NEEDED");
  } else if (key == "NOTIFICATION_SEND_LIVE_TEXT") {
    icon = Picture("images/commons/icons/heart_2");
    response = "got_live";
    headline = Text("LIVE_RECEIVED");
  } else if (key == "NOTIFICATION_SEND_MOVES_TEXT") {
    icon = Picture("images/commons/icons/arrow_2");
    char code[32];
    // The level travels inside the code: value 12 gives "got_moves12", and the sender reads the
    // number back from the ninth character on. Changing the prefix means changing that offset too.
    std::snprintf(code, sizeof code, "got_moves%d", value);
    response = code;
    headline = Text("MOVES_RECEIVED") + std::to_wstring(value);
  }
}

void NotificationRow::Init(const KivoString& line) {
  // The line is only a fallback. Rows that went through SetText, or whose text is already set,
  // keep what they have.
  if (headline.empty() && text.empty()) text = line;
  box = Picture(kBox);
  tickImage = Picture(kTick);
  layout = Settings::ExtractInterfaceSettings(L"Notification");
  checkX = Settings::Number(layout, "check_x");
  checkY = Settings::Number(layout, "check_y");
}

// The window ---------------------------------------------------------------

bool TNotificationWindow::State::IsOpenableLink(const std::string& link) {
  return link.compare(0, 8, "https://") == 0;
}

TNotificationWindow::State::State(TNotificationWindow* owner) : window(owner) {
  layout = Settings::ExtractInterfaceSettings(L"NotificationWindow");
  auto n = [&](const char* key) { return Settings::Number(layout, key); };
  baseX = n("base_x");
  baseY = n("base_y");
  background = Picture("images/commons/windows/notification/base");
  box = Picture(kBox);
  tick = Picture(kTick);
  rowBackground = Picture(kRowBackground);
  upImage = Picture("images/commons/buttons/arrow_up");
  downImage = Picture("images/commons/buttons/arrow_down");

  const int listTop = baseY + n("slider_y");
  // The list starts half an arrow's height below listTop, while both arrows are placed from
  // listTop itself. Moving one therefore does not move the other by the same amount.
  list = TRect<int>(baseX + n("slider_x"), listTop + fbparts::H(upImage) / 2, n("slider_w"), n("slider_h"));
  label = TRect<int>(baseX + n("checkAll_text_x"), baseY + n("checkAll_text_y"), n("checkAll_text_w"),
                     n("checkAll_text_h"));
  labelText = Text("BUTTONS.CHECK_ALL");

  auto make = [&](int id, SharedItemRef<KivoImage> image, int x, int y, int w, int h) {
    // These are raw pointers owned by State, whose destructor deletes all four buttons made here.
    auto* b = new Button(id, window);
    b->SetRect(x, y, w, h);
    b->SetImage(image, 0, 0, KivoVector2{0, 0});
    return b;
  };
  SharedItemRef<KivoImage> closeImage = Picture("images/commons/buttons/btn_close");
  close = make(0, closeImage, baseX + n("closeBtn_x"), baseY + n("closeBtn_y"), fbparts::W(closeImage),
               fbparts::H(closeImage));
  close->SetClickZone(n("closeBtn_click_x"), n("closeBtn_click_y"), n("closeBtn_click_w"), n("closeBtn_click_h"));
  // Made without an image because Paint draws the box and its tick itself. The size covers the box
  // plus half the tick that sticks out, and the click zone is set separately.
  checkAll = make(2, SharedItemRef<KivoImage>(), baseX + n("checkAll_x"), baseY + n("checkAll_y"),
                  fbparts::W(box) + fbparts::W(tick) / 2, static_cast<int>(1.5f * fbparts::H(box)));
  checkAll->SetClickZone(n("checkAll_click_x"), n("checkAll_click_y"), n("checkAll_click_w"),
                         n("checkAll_click_h"));
  const int arrowX = list.x + list.width / 2 - fbparts::W(upImage) / 2;
  up = make(-10, upImage, arrowX, listTop - static_cast<int>(0.7f * fbparts::H(upImage)), fbparts::W(upImage),
            fbparts::H(upImage));
  down = make(-11, downImage, arrowX, listTop + n("slider_h") + static_cast<int>(0.8f * fbparts::H(downImage)),
              fbparts::W(downImage), fbparts::H(downImage));
  // Both arrows start hidden. Down and Up pass presses only to visible buttons, so a hidden arrow
  // cannot be pressed.
  up->SetVisible(false);
  down->SetVisible(false);
  acceptImage = Picture("images/commons/buttons/btn3");
  acceptGrey = Picture("images/commons/buttons/btn3_grey");
  // Centred where the wide button would sit.
  SharedItemRef<KivoImage> sizeImage = Picture("images/commons/buttons/btn1_");
  accept.reset(new ZX5Button(1, window, acceptImage));
  accept->SetCoordinates(baseX + n("send_x") + fbparts::W(sizeImage) / 2,
                         baseY + n("send_y") + fbparts::H(sizeImage) / 2, 0);
  accept->mLabelFont = FONT_ZEZOZ_IVU_56;
  accept->mLabel = Text("BUTTONS.ACCEPT");
  accept->SetTextShift(TPoint<int>(n("send_text_x"), n("send_text_y")));

  scroller.reset(new NotificationTranslater(DragScroller::kFollowY));
  scroller->SetTranslate(0);
  // The scroller keeps a plain pointer to this State, so it must not be used once the State is
  // gone.
  scroller->mOwner = this;
}

TNotificationWindow::State::~State() {
  delete close;
  delete checkAll;
  delete up;
  delete down;
}

// The flag and the button's visibility change together; setting one alone would let them disagree.
void TNotificationWindow::State::ShowUpArrow(bool shown) {
  upShown = shown;
  up->SetVisible(shown);
}
void TNotificationWindow::State::ShowDownArrow(bool shown) {
  downShown = shown;
  down->SetVisible(shown);
}
float TNotificationWindow::State::ArrowRowHeight() { return static_cast<float>(fbparts::H(rowBackground)); }

TNotificationWindow::TNotificationWindow() {
  SetFullScreen();
  mState = new State(this);
}

// Frees the State and clears the scene's busy mark. Tick, Paint and the pointer handlers read
// mState without a check, so none of them may run after this.
void TNotificationWindow::Release() {
  delete mState;
  mState = nullptr;
  if (Scene* scene = Scene::GetCurrent()) scene->ClearBusy();
}

void TNotificationWindow::LeaveManager(WidgetManager* manager) { FlyingWindow::RemovedFromManager(manager); }

namespace {

void FinishRows(TNotificationWindow::State* s) {
  const int step = Settings::Number(s->layout, "tabItem_h");
  s->scroller->mStep = static_cast<float>(step);
  // The lowest scroll position, where the last rows fill the list. With a step of 100, 4 visible
  // rows and 10 rows in all it is 100 * (4 - 10) = -600, which puts row 6 at the top. It depends
  // on the row count, so it is worked out after the rows are built.
  s->scroller->mMin = static_cast<float>(step * (Settings::Number(s->layout, "row_num") - static_cast<int>(s->rows.size())));
}

void SetTitle(TNotificationWindow* w) {
  TNotificationWindow::State* s = w->mState;
  auto n = [&](const char* key) { return Settings::Number(s->layout, key); };
  s->title = TRect<int>(s->baseX + n("title_x"), s->baseY + n("title_y"), n("title_w"), n("title_h"));
  s->titleText = Text("IDS_MESSAGES_TITLE");
  s->titleScale = w->TitleCentering(s->title, s->titleText);
}

void AskAvatar(NotificationRow* row) {
  // Skips rows without a friend, fake friends, and avatars that are already downloaded.
  if (!row->who || row->who->fake || row->who->avatar.downloaded) return;
  social::TFacebook::GetInstance()->DownloadAvatar(row->fid, row->who->avatar.url);
}

}  // namespace

// Rows are added in a fixed order: developer news, friends' news, then requests. Null mail fails
// at once, before any news is looked at; mail that is not an object still lets the news show. With
// no rows at the end the result is false.
bool TNotificationWindow::Init(const Json::Value& mail) {
  if (mail.isNull()) return false;
  State* s = mState;
  SetTitle(this);
  DataManager* data = DataManager::getInstance();
  const int dev = data->mNotificationsDev;
  social::Notifications* box = Mailbox();
  GamePlay::PlayerProfile* profile = social::Profile();

  for (const auto& d : box->GetDevMail()) {
    if (static_cast<int>(s->rows.size()) >= dev) break;
    // The picture may still be downloading. Such news takes no row and does not count towards the
    // limit.
    if (!d.second.image.Get()) continue;
    auto row = std::make_unique<NotificationRow>(std::string());
    row->Init(StringToKivoString(d.second.text));
    row->newsImage = d.second.image;
    row->background = s->rowBackground;
    row->kind = 0;
    row->link = d.second.link;
    // Moves the profile's news version up only once a news row has really been built. RefreshDev
    // asks for versions greater than this one, so these news are not fetched again.
    if (profile) profile->SetNewsVersion(static_cast<unsigned>(box->devNewsVersion));
    s->rows.push_back(std::move(row));
  }

  const int limit = data->mNotificationsMax - dev;
  for (const auto& item : box->friendsNews) {
    if (static_cast<int>(s->rows.size()) > limit) break;
    auto row = std::make_unique<NotificationRow>(item->fid);
    // A news item whose friend cannot be found is left out, since its line starts with the
    // friend's name and the friend is read just below.
    if (!row->who) continue;
    AskAvatar(row.get());
    const KivoString name = row->who->firstName;
    static const char* const kKinds[] = {"", "news_1", "news_2", "news_3", "news_4"};
    KivoString line;
    // The kinds and the text numbers do not run in step: kind 3 uses IDS_NEWS_4 and kind 4 uses
    // IDS_NEWS_5.
    switch (item->kind) {
      case 1:
        line = name + L" " + Text("IDS_NEWS_1");
        // Spanish also opens an exclamation with an inverted mark, so the text is put in front of
        // the whole line, name included.
        if (TInstances::GetTInst().mLanguage == "es") line = Text("REVERSE_EXC_MARK") + line;
        break;
      case 2:
        line = name + L" " + Text("IDS_NEWS_2");
        row->carriage = MakeNewsCarriage(*row->who, item->fid == OwnId(), item->value);
        break;
      case 3:
        line = name + L" " + Text("IDS_NEWS_4");
        break;
      case 4:
        line = name + L" " + Text("IDS_NEWS_5") + L" " + std::to_wstring(item->value) + L"!";
        break;
      default:
        break;
    }
    // Guards the table lookup, which has entries only up to index 4. Another kind leaves newsKind
    // empty, and a tap on that row then only plays the sound.
    if (item->kind >= 1 && item->kind <= 4) {
      row->newsKind = kKinds[item->kind];
      row->number = item->value;
    }
    row->text = line;
    row->Init(line);
    row->background = s->rowBackground;
    row->kind = 0;
    s->rows.push_back(std::move(row));
  }

  if (mail.isObject()) {
    social::FriendManager* friends = social::FriendManager::GetInstance();
    // The mail maps a sender's id to an array of code strings, and each known code becomes a row
    // of its own. Ids the friend manager rejects and empty arrays are passed over.
    for (const std::string& id : mail.getMemberNames()) {
      const Json::Value& entries = mail[id];
      if (!friends->CheckId(id) || !entries.isArray() || entries.empty()) continue;
      for (const Json::Value& e : entries) {
        const std::string code = e.asString();
        auto row = std::make_unique<NotificationRow>(id);
        AskAvatar(row.get());
        if (code == social::Notifications::askLife) {
          row->SetText("NOTIFICATION_HELP_LIVE_TEXT", 0);
        } else if (code == social::Notifications::sendLife) {
          row->SetText("NOTIFICATION_SEND_LIVE_TEXT", 0);
        } else if (code.find(social::Notifications::sendMoves) != std::string::npos) {
          // The level is the number right after the sendMoves text, wherever that text stands in
          // the code. Without digits there atoi gives 0, which SendNotificationResponses later
          // refuses.
          const int value = std::atoi(code.c_str() + code.find(social::Notifications::sendMoves) +
                                      social::Notifications::sendMoves.size());
          row->SetText("NOTIFICATION_SEND_MOVES_TEXT", value);
        } else {
          // An unknown code is dropped here, before the row reaches the list.
          continue;
        }
        row->background = s->rowBackground;
        row->Init(row->headline);
        row->checked = true;
        row->kind = 1;
        s->rows.push_back(std::move(row));
      }
    }
  }
  if (s->rows.empty()) return false;
  FinishRows(s);
  return true;
}

// Builds the same kind 1 rows as the mail does, but from platform requests, where a method and an
// object name take the place of a code string.
bool InitNotificationWindow(TNotificationWindow* window, const std::list<social::TFacebook::sMessage>& requests) {
  TNotificationWindow::State* s = window->mState;
  SetTitle(window);
  social::FriendManager* friends = social::FriendManager::GetInstance();
  const std::string own = OwnId();
  for (const social::TFacebook::sMessage& r : requests) {
    if (!friends->CheckId(r.sender)) continue;
    auto row = std::make_unique<NotificationRow>(r.sender);
    AskAvatar(row.get());
    const std::string method = r.data.get("method", "").asString();
    const std::string object = r.data.get("object", "").asString();
    if (method == "askfor" && object == "life") {
      row->SetText("NOTIFICATION_HELP_LIVE_TEXT", 0);
    } else if (method == "send" && object == "life") {
      row->SetText("NOTIFICATION_SEND_LIVE_TEXT", 0);
    } else if (method == "send" && object == "moves" && r.data["moves"].isObject()) {
      // "moves" maps receivers' ids to levels, so only the entry under the player's own id counts.
      // A missing entry gives level 0, which is not accepted later on.
      row->SetText("NOTIFICATION_SEND_MOVES_TEXT", r.data["moves"].get(own, 0).asInt());
    } else {
      continue;
    }
    row->Init(row->headline);
    row->checked = true;
    row->background = s->rowBackground;
    row->kind = 1;
    s->rows.push_back(std::move(row));
  }
  FinishRows(s);
  return !requests.empty();
}

// Copies each request into the platform's message type so that both forms share one row builder.
bool TNotificationWindow::Init(const std::list<Request>& requests) {
  std::list<social::TFacebook::sMessage> messages;
  for (const Request& r : requests) {
    social::TFacebook::sMessage m;
    m.id = r.id;
    m.sender = r.sender;
    m.data = r.data;
    messages.push_back(m);
  }
  return InitNotificationWindow(this, messages);
}

// Works out both flags again after a single row has been toggled. News rows are skipped. With
// requests ticked, unticked, ticked, allChecked and nothingChecked are both false, so accept stays
// active.
void CheckNotificationTab(TNotificationWindow* window) {
  TNotificationWindow::State* s = window->mState;
  bool all = true, any = false;
  for (const auto& r : s->rows) {
    if (r->kind != 1) continue;
    all = all && r->checked;
    any = any || r->checked;
  }
  s->allChecked = all;
  if (all)
    s->nothingChecked = false;
  else
    s->nothingChecked = !any;
}

void SendNotificationResponses(TNotificationWindow* window) {
  TNotificationWindow::State* s = window->mState;
  GamePlay::PlayerProfile* profile = social::Profile();
  // While the mailbox reads it takes no answers: lives would go out to
  // askers whose asks stay, so the accept waits for another press.
  if (Mailbox()->state == 1) return;
  // A map, so a friend who asked twice gets one reply, while `accepted` still lists every ask to
  // be settled.
  std::map<std::string, std::string> replies;
  std::list<std::pair<std::string, std::string>> accepted;
  std::vector<std::string> recipients;
  std::set<int> levels;
  int livesTaken = 0;
  for (const auto& r : s->rows) {
    if (!r->checked || r->kind != 1) continue;
    if (r->response == "send_live") {
      replies[r->fid] = social::Notifications::sendLife;
      accepted.emplace_back(r->fid, social::Notifications::askLife);
      recipients.push_back(r->fid);
      s->waiting = true;
    } else if (r->response == "got_live") {
      // Lives beyond the maximum are not accepted. With 3 hearts of 5 and three ticked gifts,
      // livesTaken reaches 2 and the third gift is passed over.
      if (profile->GetHearts() + livesTaken >= profile->GetMaxHearts()) continue;
      accepted.emplace_back(r->fid, social::Notifications::sendLife);
      ++livesTaken;
    } else if (r->response.compare(0, 9, "got_moves") == 0) {
      const int level = std::atoi(r->response.c_str() + 9);
      // Refuses level 0, a second gift for a level taken in this same pass, and a level that
      // already has a bonus. The set is needed because the profile is not updated inside this
      // loop.
      if (level == 0 || levels.count(level) || profile->GetBonusForLevel(level) != 0) continue;
      accepted.emplace_back(r->fid, social::Notifications::MovesCode(level));
      levels.insert(level);
    }
  }
  social::Notifications* box = Mailbox();
  box->MakeResponses(replies);
  box->AcceptResponses(accepted);
  box->Send();
  // With no lives to send there is no platform request to wait for, so the window closes at once.
  // Otherwise it stays open and Tick closes it.
  if (!s->waiting) {
    // Written as soon as the read the send started has come back.
    box->ApplyChanges();
    window->Hide();
    return;
  }
  // A request already with the platform keeps its own answer: this one
  // waits behind it and only its own answer is read.
  social::TFacebook::GetInstance()->SendRequest("FACEBOOK_SEND_LIVE", recipients);
}

void TNotificationWindow::Press(int id) {
  State* s = mState;
  switch (id) {
    case 0:
      Hide();
      break;
    case 1:
      // The waiting test keeps a second press from sending the same answers again while the
      // platform request is open.
      if (s->nothingChecked || s->waiting) break;
      SendNotificationResponses(this);
      break;
    case 2:
      if (!s->rows.empty()) {
        for (auto& r : s->rows) {
          if (r->kind != 1) continue;
          r->checked = !s->allChecked;
          // Sets the tick animation straight to its end, 0 or 30, so the rows change at once
          // instead of growing or shrinking as after a single tap.
          r->tick = s->allChecked ? 0 : 30;
        }
        s->nothingChecked = s->allChecked;
      }
      s->allChecked = !s->allChecked;
      break;
    case -10:
      s->scroller->setNextStep(1);
      break;
    case -11:
      s->scroller->setNextStep(-1);
      break;
    default:
      break;
  }
}

void TNotificationWindow::Key(int key) {
  // Acts like the close button, but not while the window is already flying out.
  if (key == kBackKey && GetFlyState() != kFlyingOut) Press(0);
}

void TNotificationWindow::Tick(float seconds) {
  FlyingWindow::UpdateF(seconds);
  State* s = mState;
  s->accept->Update(seconds);
  s->scroller->Update();
  // Chosen again on every tick, so the button follows nothingChecked without the code that changes
  // the flag having to touch the image.
  s->accept->mImage = s->nothingChecked ? s->acceptGrey : s->acceptImage;
  if (!s->waiting) return;
  // The mailbox is told whether the window is already leaving. Once it reports the request
  // settled, waiting is cleared first so that later ticks do not call Hide again.
  if (Mailbox()->SettleAfterRequest(GetFlyState() == kFlyingOut)) {
    s->waiting = false;
    Hide();
  }
}

void TNotificationWindow::Down(int x, int y, int count) {
  State* s = mState;
  s->pressY = y;
  s->pressed = true;
  // A grey accept button gets no press, though Up still passes it the release.
  if (!s->nothingChecked) s->accept->OnMouseDown(x, y);
  for (Button* b : {s->close, s->checkAll, s->up, s->down})
    if (b->IsVisible()) ButtonDown(b, x, y, count);
  if (s->list.Contains(x, y)) s->scroller->MouseDown(x, y, count);
}

void TNotificationWindow::Drag(int x, int y) {
  // Moves without a press before them are ignored. After a press the drag goes on even outside the
  // list.
  if (mState->pressed) mState->scroller->MouseDrag(x, y);
}

void TNotificationWindow::Wheel(float delta) {
  if (delta != 0) mState->scroller->MouseWheel(delta);
}

void TNotificationWindow::Up(int x, int y) {
  State* s = mState;
  s->pressed = false;
  s->accept->MouseUp(x, y);
  for (Button* b : {s->close, s->checkAll, s->up, s->down})
    if (b->IsVisible()) ButtonUp(b, x, y);
  // Read before the scroller's MouseUp, so whatever the release changes there cannot affect the
  // tap test below.
  const bool tracking = s->scroller->mTracking;
  s->scroller->MouseUp(x, y);
  const int step = Settings::Number(s->layout, "tabItem_h");
  // A release counts as a tap only if it ends within half a row of where it began. With a step of
  // 120, a move of 59 is a tap and one of 60 is not.
  if (!tracking || !s->list.Contains(x, y) || s->rows.empty() || std::abs(s->pressY - y) >= step / 2) return;
  for (int i = 0; i < static_cast<int>(s->rows.size()); ++i) {
    const TRect<int> cell(s->list.x, s->list.y + step * i, fbparts::W(s->rowBackground), fbparts::H(s->rowBackground));
    if (!cell.Contains(x, y)) continue;
    // The loop finds the visible slot and the scroller's position turns it into a row: slot 1 at
    // position 2 is row 3. A negative sum becomes a huge size_t, so the bounds test below catches
    // it too.
    const size_t index = static_cast<size_t>(s->scroller->GetCurrentPos() + i);
    if (index >= s->rows.size()) return;
    NotificationRow* row = s->rows[index].get();
    if (row->who) {
      if (row->kind == 1) {
        row->checked = !row->checked;
        CheckNotificationTab(this);
      } else if (!row->newsKind.empty()) {
        // The row's number or friend id must be read before Hide, while the row surely still
        // exists. Without a scene the window just closes.
        if (Scene* scene = Scene::GetCurrent()) {
          if (row->newsKind == "news_1") scene->ReturnToCastle(row->number, true);
          if (row->newsKind == "news_2") scene->ReturnToChest(row->number, true);
          if (row->newsKind == "news_3") scene->ReturnToCarriageFriend(row->fid, true);
          if (row->newsKind == "news_4") scene->ReturnToLevel(row->number, true);
        }
        Hide();
      }
      PlayTap();
    } else if (!row->link.empty()) {
      if (State::IsOpenableLink(row->link))
        MPromo::OpenURL(row->link);
      else
        MPTK::logMessage("TNotificationWindow: link refused");
      PlayTap();
      Hide();
    }
    return;
  }
}

void TNotificationWindow::FlyEnd(bool arrived) {
  if (arrived) {
    MPromo::AppseeScreen("Notification");
    return;
  }
  // Reached once the window has flown out, so the messages button is brought up to date after the
  // answers were given.
  Mailbox()->ShowMessagesButton();
}

void TNotificationWindow::Paint(Graphics* g) {
  State* s = mState;
  g->SetColor(KivoColor(255, 255, 255, 255));
  if (s->background.Get()) g->DrawImage(s->background.Get(), s->baseX, s->baseY);
  s->accept->Draw(g);
  ButtonDraw(g, s->close);
  ButtonDraw(g, s->up);
  ButtonDraw(g, s->down);
  // The check-all box.
  const int boxX = s->checkAll->mX + Settings::Number(s->layout, "checkAll_check_x");
  const int boxY = s->checkAll->mY + Settings::Number(s->layout, "checkAll_check_y");
  if (s->box.Get()) g->DrawImage(s->box.Get(), boxX, boxY);
  if (s->allChecked && s->tick.Get()) DrawScaled(g, s->tick.Get(), 0.7f, boxX + fbparts::W(s->box) / 2.0f, boxY + fbparts::H(s->box) / 2.0f, true);

  const int step = Settings::Number(s->layout, "tabItem_h");
  g->SetClipRect(s->list);
  int y = static_cast<int>(s->scroller->mPos);
  for (const auto& row : s->rows) {
    // Only rows that at least touch the list are drawn. With a step of 100 and a position of -150,
    // row 0 at -150 is skipped, while row 1 at -50 is drawn and the clip cuts off its top half.
    if (y > -step && y < s->list.height) {
      NotificationRow* r = row.get();
      auto n = [&](const char* key) { return Settings::Number(r->layout, key); };
      const int lx = s->list.x, ly = s->list.y;
      g->SetColor(KivoColor(255, 255, 255, 255));
      if (r->background.Get()) g->DrawImage(r->background.Get(), lx + n("base_x"), ly + y + n("base_y"));
      if (r->frame.Get()) g->DrawImage(r->frame.Get(), lx + n("field_x"), ly + y + n("field_y"));
      KivoImage* picture = nullptr;
      if (r->carriage) {
        // The carriage is a sprite with its own position, so it has to be moved on every paint to
        // follow the scrolling.
        r->carriage->spec.transform.m20 = static_cast<float>(lx + n("carriage_x"));
        r->carriage->spec.transform.m21 = static_cast<float>(ly + y + n("carriage_y"));
        r->carriage->Draw(g, TDrawSpec(), -1);
      } else if (!r->who && r->kind == 0) {
        picture = r->newsImage.Get();
      } else if (r->who) {
        picture = r->who->avatar.picture.Get();
      }
      if (picture && picture->GetWidth() > 0)
        DrawScaled(g, picture, static_cast<float>(n("tabItem_ava_w")) / static_cast<float>(picture->GetWidth()),
                   static_cast<float>(lx + n("tabItem_ava_x")), static_cast<float>(ly + y + n("tabItem_ava_y")), false);
      if (r->icon.Get())
        DrawScaled(g, r->icon.Get(), 0.7f, static_cast<float>(lx + n("tabItem_icon_center_x")),
                   static_cast<float>(ly + y + n("tabItem_icon_center_y")), true);
      if (r->kind == 1) {
        const int bx = lx + n("tabItem_check_x"), by = ly + y + n("tabItem_check_y");
        if (r->box.Get()) g->DrawImage(r->box.Get(), bx, by);
        // The animation advances by paint, not by time: 3 a paint, so a full change from 0 to 30
        // takes ten paints.
        r->tick = r->checked ? std::min(30, r->tick + 3) : std::max(0, r->tick - 3);
        if (r->tick > 0 && r->tickImage.Get()) {
          const float a = static_cast<float>(r->tick);
          // The curve overshoots before it settles: the scale is about 0.81 at 24 and about 0.77
          // at 30, so the tick pops out and shrinks back slightly.
          const float scale = (a * a * -0.002f + a * 0.0965f) * 0.7f;
          DrawScaled(g, r->tickImage.Get(), scale, bx + r->checkX + fbparts::W(r->tickImage) / 2.0f,
                     by + r->checkY + fbparts::H(r->tickImage) / 2.0f, true);
        }
      }
      if (KivoFont* font = FONT_ZEZOZ_IVU_56) {
        const int H = fbparts::H(r->background);
        g->SetColor(KivoColor(255, 255, 255, 255));
        const TRect<int> head(lx + n("base_x") + n("texts_x1"), ly + n("base_y") + y + H / 10, n("texts_w1"),
                              H * 3 / 10);
        if (!r->headline.empty()) DrawWord(g, font, FitScale(g, font, r->headline, head, 0.5f), head, r->headline, 0);
        if (r->kind == 1) {
          const KivoString line = (r->who ? r->who->firstName : KivoString()) + L" " + r->text;
          const TRect<int> rect(lx + n("base_x") + n("texts_x2"), ly + n("base_y") + y + H * 4 / 10, n("texts_w1"),
                                H / 2);
          DrawWord(g, font, FitScale(g, font, line, rect, 0.75f), rect, line, 0);
        } else {
          const TRect<int> rect(lx + n("texts_x3"), ly + y + n("base_y"), n("texts_w3"), H);
          float scale = FitScale(g, font, r->text, rect, 0.75f);
          // The ratio for text only slightly too tall can be near 1: a box of 100 and text of 110
          // give 0.91. Results above 0.7 are therefore set to 0.75, the size used for text that
          // fits.
          if (scale > 0.7f) scale = 0.75f;
          DrawWord(g, font, scale, rect, r->text, 0);
        }
      }
    }
    // Stands outside the visibility test, because rows that are not drawn still take up their
    // place.
    y += step;
  }
  // The title and the check-all label lie outside the list, so the clip has to go before they are
  // drawn.
  g->ClearClipRect();
  if (KivoFont* font = FONT_ZEZOZ_IVU_70) {
    g->SetColorizeImages(true);
    g->SetColor(KivoColor(176, 2, 11, 255));
    DrawWord(g, font, s->titleScale, s->title, s->titleText, 0);
    g->SetColorizeImages(false);
    g->SetColor(KivoColor(130, 68, 45, 255));
    DrawWord(g, font, 0.35f, s->label, s->labelText, 0);
  }
}

}  // namespace Kivo
