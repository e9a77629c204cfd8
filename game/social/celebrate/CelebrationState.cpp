/*
 * Forwards a celebration window's calls to its state object and supplies the parts that such
 * states share. A sharing window runs from OK through the share box to either a plain close, an
 * immediate share or a login first; PushLoginWait opens the wait, and LoginAnswered finishes the
 * share. The states drive the helpers frame by frame: the login gate and the share box need their
 * Tick, and a sent request is settled by polling the profile.
 */
#include "game/social/celebrate/CelebrationState.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/fbwindows/FriendWindowParts.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/mailbox/Notifications.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

// The window's operations reach its state; a window without one does
// nothing.
void CelebrationWindow::Release() {
  // Clearing the pointer turns later calls into no-ops and makes a second Release harmless.
  delete mState;
  mState = nullptr;
}
void CelebrationWindow::Tick(float dt) {
  if (mState) mState->Tick(dt);
}
void CelebrationWindow::Key(int key) {
  if (mState) mState->Key(key);
}
void CelebrationWindow::Down(int x, int y, int clicks) {
  if (mState) mState->Down(x, y, clicks);
}
void CelebrationWindow::Up(int x, int y, int clicks) {
  if (mState) mState->Up(x, y, clicks);
}
void CelebrationWindow::Drag(int x, int y) {
  if (mState) mState->Drag(x, y);
}
void CelebrationWindow::Paint(Graphics* g) {
  if (mState) mState->Paint(g);
}
void CelebrationWindow::LoginAnswered() {
  if (mState) mState->LoginAnswered();
}
void CelebrationWindow::FlyEnd(bool arrived) {
  if (mState) mState->FlyEnd(arrived);
}
void CelebrationWindow::Press(int id) {
  if (mState) mState->Press(id);
}

namespace celebrate {

std::wstring Text(const std::string& key) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(StringToKivoString(key)) : StringToKivoString(key);
}

int Number(const Settings::Numbers& layout, const char* key) { return Settings::Number(layout, key); }

SharedItemRef<KivoImage> Picture(const std::string& name) { return carriages::Picture(name); }
int Width(const SharedItemRef<KivoImage>& picture) { return carriages::PictureWidth(picture); }
int Height(const SharedItemRef<KivoImage>& picture) { return carriages::PictureHeight(picture); }

SharedItemRef<KivoImage> AvatarOf(const FBFriend* who) {
  return who ? social::AvatarPicture(who) : SharedItemRef<KivoImage>();
}

// The cast keeps the fraction: size 50 for an extent of 100 gives 0.5, where whole numbers would
// give 0.
float ScaleTo(int size, int extent) { return extent > 0 ? static_cast<float>(size) / extent : 1.0f; }

void AskForAvatar(const FBFriend* who) {
  if (!who || who->fake) return;
  // A picture with a width counts as already there, so no second download is started.
  if (Width(who->avatar.picture) > 0) return;
  TFacebook::DownloadAva(who->facebookId, who->avatar.url);
}

std::shared_ptr<FBFriend> Hold(FBFriend* who) {
  social::FriendManager* friends = social::FriendManager::Existing();
  return friends && who ? friends->Keep(who) : nullptr;
}

bool Phone() { return TInstances::GetTInst().mIsPhone; }
bool BigScreen() { return !TInstances::GetTInst().mIsPhone && TInstances::GetTInst().mIsRetina; }

int CurrentLevel() {
  GamePlay::PlayerProfile* profile = social::Profile();
  return profile ? profile->GetCurrentMatch3Level() : 0;
}

void ReportShare(const std::string& key, const std::string& upsightName, int level) {
  TInstances& inst = TInstances::GetTInst();
  if (inst.AnalyticsOff()) return;
  // The chapter comes from the player's current level, while the payload value comes from the
  // level passed in; the two may differ.
  const std::string chapter = inst.GenerateSWRVEChapter(CurrentLevel());
  MPromo::SwrveSendEventPayload(chapter + ".Facebook.Facebook Share", {key}, {inst.GenerateSWRVELevelValue(level)});
  MPromo::UpsightSendEventPayload(upsightName, chapter, "Facebook", "Facebook_share", "",
                                  inst.GenerateUpsightLevelValue(level), {}, {});
}

void PushLoginWait() {
  VoruZuvuder::Stage::GetCenterStage()->Push(L"WaitForLogin", new TWaitWindow(true, true), SceneRoradu::GetInstance(),
                                             false, 0);
}

// Meant to be polled. The flag's presence means that an answer came, and its value says whether
// the request went. A false answer leaves the window open, and clearing requestSent lets the
// player try again. The flag is left alone while this window has no request of its own.
void TakeRequestAnswer(FlyingWindow* window, bool* requestSent) {
  GamePlay::PlayerProfile* profile = social::Profile();
  if (!*requestSent || !profile || !profile->HaveBoolValue("RequestSended")) return;
  if (profile->GetBoolValue("RequestSended", false)) {
    // Without a mailbox nothing waits to be written.
    if (social::Notifications* mailbox = social::Notifications::Existing()) mailbox->ApplyChanges();
    window->Hide();
  }
  *requestSent = false;
  profile->RemoveBoolValue("RequestSended");
}

void DrawScaled(Graphics* g, const SharedItemRef<KivoImage>& image, float scale, float x, float y, KivoVector2 anchor) {
  if (!image.Get()) return;
  KivoMatrix3 m;
  // Only the diagonal is set, so the image is scaled evenly without turning or shifting; the
  // position comes from x, y and the anchor.
  m.m00 = scale;
  m.m11 = scale;
  g->DrawImageMatrix(image.Get(), m, x, y, anchor);
}

void PaintTitle(Graphics* g, const TRect<int>& box, const std::wstring& title, float scale) {
  fbparts::DrawWord(g, FONT_ZEZOZ_IVU_70, scale, box, title, 0);
}

void DropButton(FlyingWindow* window, Button*& button) {
  if (button && window && window->HasWidget(button)) delete button;
  // The caller's own pointer is cleared through the reference, whether or not the button was
  // deleted here.
  button = nullptr;
}

// Locking again restarts the full two seconds.
void LoginGate::Lock() {
  locked = true;
  timer = 0.0f;
}

void LoginGate::Tick(float dt) {
  if (!locked) return;
  timer += dt;
  if (timer >= 2.0f) {
    locked = false;
    timer = 0.0f;
  }
}

namespace {

float LabelScale(const TTextSprite& label) { return label.spec.transform.m11; }
void SetLabelScale(TTextSprite& label, float s) { match3fx::SetScale(label, s); }
void Scaled(KivoMatrix3& m, float s) {
  m.LoadIdentity();
  m.m00 = s;
  m.m11 = s;
}

}  // namespace

// Measures the label, fits it, then centres box, gap and label as one row under the OK button. The
// order matters: the position and the tap zone both use the fitted scale.
void ShareBox::Build(int okWidth, int okHeight, float okTop, float phoneGap) {
  box = Picture("images/commons/buttons/share_checkbox");
  tick = Picture("images/commons/buttons/accept");
  const int boxW = Width(box), boxH = Height(box);
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  const std::wstring text = Text("SHARE");
  label = TTextSprite::Create(0, text, font);
  int w = 0, h = 0;
  if (font) {
    // The font is shared and may still carry another text's scale, so it is reset before
    // measuring.
    font->SetScale(1.0f);
    w = font->StringWidth(text);
    // The font's line may stand taller than ascent and descent: the label
    // takes the taller, so no glyph is cut.
    h = std::max(font->GetAscent() + font->GetDescent(), font->GetHeight());
  }
  label->SetRect(TRect<int>(0, 0, w, h), Tint(KivoColor(170, 171, 153, 255)), 0, 0);
  label->FitTo(2 * okWidth, static_cast<int>(boxH * 1.2f), false);
  // Read after FitTo, since the bounce in Tick is measured against the fitted size and not against
  // 1.
  baseScale = LabelScale(*label);
  label->SetCenterAuto();
  const float s = baseScale;
  // One and a half box widths hold the box and a gap of half a box: 40 pixels give 60.
  const int b = boxW * 3 / 2;
  const float cx = static_cast<float>(static_cast<int>((gKivoAppBase ? gKivoAppBase->GetWidth() : 0) * 0.5f));
  const float texW = static_cast<float>(label->GetTextureWidth()), texH = static_cast<float>(label->GetTextureHeight());
  // With the centre at 320, b at 60 and a 200 pixel texture at scale 0.5, the row is 160 wide and
  // starts at 240.
  x0 = cx - (b + texW * s) * 0.5f;
  y0 = okTop + okHeight + boxH * (Phone() ? phoneGap : 0.9f);
  const float lx = std::floor(x0 + b) + label->spec.centerX * s;
  const float ly = std::floor(y0 + (boxH - texH * s) * 0.5f) + label->spec.centerY * s;
  match3fx::SetPos(*label, lx, ly);
  // The zone spans the label too, so a tap on the text counts. On phones it is twice as tall as
  // the box.
  zone = TRect<int>(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(b + texW * s),
                    Phone() ? 2 * boxH : boxH);
  tickAnimation = 30;
  checked = true;
}

// The right and bottom edges are outside: a zone at 240 with width 160 takes x from 240 to 399.
bool ShareBox::Inside(int x, int y) const {
  return x >= zone.x && y >= zone.y && x < zone.x + zone.width && y < zone.y + zone.height;
}

void ShareBox::Down(int x, int y) {
  if (!Inside(x, y)) return;
  pressed = true;
  phase = -1;
}

// Sliding out of the zone cancels the tap. The later Up then finds pressed cleared and flips
// nothing, even if the finger has come back.
void ShareBox::Drag(int x, int y) {
  if (!pressed || Inside(x, y)) return;
  pressed = false;
  bouncePending = true;
}

void ShareBox::Up(int x, int y) {
  if (!pressed) return;
  if (Inside(x, y)) checked = !checked;
  pressed = false;
  bouncePending = true;
}

// Runs the bounce in phases: -1 shrinks while held, 0 grows after the release, 1 settles back.
// With a base of 1.0 the label shrinks to 0.85 and waits there; on release it grows past 1.25,
// then returns to exactly 1.0.
void ShareBox::Tick(float dt) {
  if (!label) return;
  const float b = baseScale;
  float s = LabelScale(*label);
  if (pressed) {
    if (phase == -1 && s < 0.85f * b) {
      s = 0.85f * b;
      ratio = b > 0 ? s / b : 1.0f;
      phase = 0;
    } else if (phase == -1) {
      s -= 2.0f * dt;
    }
  } else if (bouncePending) {
    // A release before the shrink has finished starts growing from the size reached so far.
    if (phase == -1) phase = 0;
    if (phase == 0) {
      s += 3.0f * dt;
      ratio = b > 0 ? s / b : 1.0f;
      if (s > 1.25f * b) phase = 1;
    } else if (phase == 1) {
      s -= 4.0f * dt;
      ratio = b > 0 ? s / b : 1.0f;
      if (s < b) {
        s = b;
        ratio = 1.0f;
        bouncePending = false;
        phase = -1;
      }
    }
  }
  SetLabelScale(*label, s);
}

void ShareBox::Paint(Graphics* g) {
  if (label) label->Draw(g, match3fx::NeutralSpec(), -1);
  // The tick moves by 3 per paint, not by time, so appearing or vanishing takes ten paints.
  tickAnimation = checked ? std::min(30, tickAnimation + 3) : std::max(0, tickAnimation - 3);
  const float w = static_cast<float>(Width(box)), h = static_cast<float>(Height(box));
  KivoMatrix3 m;
  Scaled(m, ratio);
  // The anchor is the middle of the box's right edge, so the box swells to the left, away from the
  // label.
  g->DrawImageMatrix(box.Get(), m, x0 + w, y0 + h / 2, KivoVector2(w, h / 2));
  if (tickAnimation > 0 && tick.Get()) {
    const float a = static_cast<float>(tickAnimation);
    // The curve overshoots before it settles: at ratio 1 the scale is 0.582 at step 24 and 0.5475
    // at step 30.
    Scaled(m, (a * a * -0.002f + a * 0.0965f) * 0.5f * ratio);
    g->DrawImageMatrix(tick.Get(), m, x0 + w, y0 + h / 2, KivoVector2(2 * w, Height(tick) / 2.0f));
  }
}

void SharingState::Press(int id) {
  // Id 0 is OK. The lock stops a second press from pushing another wait window, and the fly-out
  // test stops a second share.
  if (id != 0 || login.locked || shown->GetFlyState() == FlyingWindow::kFlyingOut) return;
  if (!share.checked) {
    shown->Hide();
  } else if (!social::ProfileLoggedIn()) {
    login.Lock();
    PushLoginWait();
  } else {
    DoShare();
    shown->Hide();
  }
}

void SharingState::LoginAnswered() {
  // Unlocked before the login is checked, so after a failed login the window stays open and OK
  // works at once.
  login.locked = false;
  if (!social::ProfileLoggedIn()) return;
  LoggedInToShare();
  DoShare();
  shown->Hide();
}

}  // namespace celebrate
}  // namespace Kivo
