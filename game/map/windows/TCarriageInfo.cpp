/*
 * Announces a newly reached carriage and offers to share the news. The constructor takes the
 * carriage and match level from the profile, builds the picture tree, and at once sends the news
 * entry, the achievement check and the analytics. OK shares and closes when the player is logged
 * in; with the share tick set and no login it starts one and waits in mBusy. ApplyLoginAnswer or a
 * time limit ends that wait. UpdateF drives the tick, the press pulse and the turning rays from
 * state that the mouse handlers set.
 */
#include "game/map/windows/TCarriageInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/FxSprites.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/Notifications.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

namespace {

constexpr int kBackKey = 98;
// Longest time step the animations take, so that a stalled frame doesn't throw the pulse far past
// its limits.
constexpr float kMaxDt = 0.04f;
constexpr float kBusyLimit = 5.0f;

// Null when there is no profile or when it is of another kind, so callers test the result before
// using it.
GamePlay::PlayerProfile* Saved() {
  return dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
}

bool LoggedIn() {
  GamePlay::PlayerProfile* profile = Saved();
  return profile && profile->GetLoginStatus();
}

// Falls back to level 1 without a profile.
int NextLevel() {
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  return profile ? profile->GetCurrentMatch3Level() : 1;
}

int Number(const std::map<std::string, int>& layout, const char* key) { return Settings::Number(layout, key); }

std::wstring Text(const std::string& key) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(StringToKivoString(key)) : std::wstring();
}

void WaitForLogin() {
  VoruZuvuder::Stage::GetCenterStage()->Push(L"WaitForLogin", new TWaitWindow(true, true),
                                             SceneRoradu::GetInstance(), false, 0);
}

void DefaultUpsight(const std::string& name, const std::string& s1, const std::string& s2, const std::string& s3,
                    const std::string& s4, const std::string& s5, const std::vector<std::string>& keys,
                    const std::vector<std::string>& values) {
  MPromo::UpsightSendEventPayload(name, s1, s2, s3, s4, s5, keys, values);
}

}  // namespace

// Outgoing calls go through these static hooks, shared by all windows of this class. Each use
// tests the hook first, so an empty one just skips the call.
TCarriageInfo::SwrveEvent TCarriageInfo::sSwrveEvent = MPromo::SwrveSendEventPayload;
TCarriageInfo::UpsightEvent TCarriageInfo::sUpsightEvent = DefaultUpsight;
void (*TCarriageInfo::sStartLogin)() = WaitForLogin;

TCarriageInfo::TCarriageInfo() {
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"CarriageInfo"));
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  mCarriageLevel = profile ? profile->GetCarriageLevel() : 0;
  mUnlockScale = 1;
  CreateTexture();
  // Remembers the level at opening. ApplyLoginAnswer compares it with the profile's level after a
  // login, which may have changed the profile.
  mWindowLevel = NextLevel();
  // A middle dot and a space: the dot's one byte is no UTF-8 of its own.
  mPrefix = L"\u00B7 ";
  const int screenW = gKivoAppBase ? gKivoAppBase->GetWidth() : 1920;
  const int screenH = gKivoAppBase ? gKivoAppBase->GetHeight() : 1080;
  const int bgW = mBackgroundImage ? mBackgroundImage->GetWidth() : 0;
  const int bgH = mBackgroundImage ? mBackgroundImage->GetHeight() : 0;
  mBgX = screenW / 2 - bgW / 2;
  // mTopOffset is zero or negative when pictures rise above the frame, and subtracting it moves
  // the window down: with a screen of 1080, a picture of 700 and an offset of -40, the top is
  // (1080 - 700 + 40) / 2 = 210.
  mBgY = (screenH - bgH - mTopOffset) / 2;
  match3fx::SetPos(*mBackground, static_cast<float>(mBgX), static_cast<float>(mBgY));
  // The window covers the whole screen from 0, 0, so mouse positions can be compared directly with
  // mShareArea, which is kept in screen coordinates.
  SetRect(0, 0, screenW, screenH);

  mTitleRect = TRect<int>(mBgX + Number(mLayout, "title_x"), mBgY + Number(mLayout, "title_y"),
                          Number(mLayout, "title_w"), Number(mLayout, "title_h"));
  mTitle = Text("IDS_NEWCHEST_TITLE");
  mTitleScale = TitleCentering(mTitleRect, mTitle);

  SharedItemRef<KivoImage> ok = carriages::Picture("images/commons/buttons/btn_ok");
  const int buttonW = carriages::PictureWidth(ok), buttonH = carriages::PictureHeight(ok);
  // Created here but added to the window only in AddedToManager. Until then it has no parent and
  // this class must delete it.
  mOk = new Button(0, this);
  mOk->SetImage(ok, 0, 0, KivoVector2(0, 0));
  mOk->SetRect(mBgX + (bgW - buttonW) / 2 + Number(mLayout, "share_x"), mBgY + Number(mLayout, "share_y"), buttonW,
               buttonH);
  mOk->SetClickZone(0, 0, buttonW, buttonH);
  BuildShareGroup(buttonW, buttonH);

  char key[32];
  // Text keys count one above the profile's carriage level: level 2 reads UNLOCK_CARRIAGE_3. The
  // longest int still fits the buffer.
  std::snprintf(key, sizeof key, "UNLOCK_CARRIAGE_%d", mCarriageLevel + 1);
  mUnlockText = Text(key);
  mUnlockX = Number(mLayout, "reward_build_center_x");
  mUnlockY = Number(mLayout, "reward_build_center_y");
  if (KivoFont* font = FONT_ZEZOZ_IVU_75) {
    // The dot is measured together with the text: 400 wide against a limit of 300 gives a scale of
    // 0.75. A text that fits keeps scale 1.
    const int width = font->StringWidth(mPrefix + mUnlockText);
    const int limit = Number(mLayout, "reward_build_w");
    if (width > limit && width > 0) mUnlockScale = static_cast<float>(limit) / width;
  }
  AddCarriage(mCarriageLevel);
  // The friends read of the new carriage in their news.
  Notifications::GetInstance()->SendMyNews("carriage", ServerTime::GetTime(), mCarriageLevel, 0);
  Scene::CheckAchievements();
  SendAnalytics();
  const TInstances& inst = TInstances::GetTInst();
  const bool big = !inst.mIsPhone && inst.mIsRetina;
  mFireworks = TMyPyro::Create(666,
                               big ? L"images/commons/particles/fireworksCarriage.pyro"
                                   : L"images/commons/particles/fireworksCarriage-iPhone.pyro",
                               screenW / 2.0f, screenH / 2.0f - (big ? 30 : 15));
  // Overrides the full value set by BuildShareGroup, so the tick grows in during the first ten
  // frames.
  mTickValue = 0;
}

TCarriageInfo::~TCarriageInfo() {
  // A button with a parent belongs to the widget tree; deleting it here too would free it twice.
  if (mOk && !mOk->GetParent()) delete mOk;
  if (gKivoAppBase && gKivoAppBase->GetImageManager()) gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

void TCarriageInfo::AddedToManager(WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
  // The parent check keeps the button from being added again if the window enters a manager more
  // than once.
  if (mOk && !mOk->GetParent()) AddWidget(mOk);
}

void TCarriageInfo::CreateTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/carriageInfoWindow.png";
  spec.layout = "NewChest";
  spec.pictureName = "NewChest";
  spec.spriteLayer = 0;
  spec.logLine = "NewChest.xml load error: %s";
  // Has to be asked before the background is created, since that step may write the very file.
  const bool cached = std::filesystem::exists(KivoStringToString(GetAppDataFolder()) + spec.cacheFile);
  mBackgroundImage = CreateWindowBackground(spec, &mBackground);
  // An empty sprite stands in, so the code that adds children or draws needs no null check; the
  // sizes then count as 0.
  if (!mBackground) mBackground = TSprite::Create(0);
  mTopOffset = 0;
  if (cached) return;
  // Composed now: the highest of the frame's top and its pictures' tops.
  pugi::xml_document doc;
  if (!TInstances::GetTInst().LoadFile("properties/NewChest.xml", doc)) return;
  pugi::xml_node root = doc.first_child();
  int top = root.attribute("bgy").as_int();
  // A missing y reads as 0. With bgy -20 and pictures at 5 and -45 the result is -45.
  for (pugi::xml_node child : root.children()) top = std::min(top, child.attribute("y").as_int());
  mTopOffset = top;
}

void TCarriageInfo::BuildShareGroup(int buttonW, int buttonH) {
  const bool phone = TInstances::GetTInst().mIsPhone;
  mShareGroup = TSprite::Create(3);
  mCheckBox = TSprite::Create(0, carriages::Picture("images/commons/buttons/share_checkbox"));
  const int boxW = mCheckBox->GetTextureWidth(), boxH = mCheckBox->GetTextureHeight();
  mShareGroup->AddChild(mCheckBox);
  mShareText = TTextSprite::Create(0, Text("SHARE"), FONT_ZEZOZ_IVU_70);
  float textW = 0;
  if (KivoFont* font = FONT_ZEZOZ_IVU_70) {
    const std::wstring text = Text("SHARE");
    const int w = font->StringWidth(text), h = font->GetHeight();
    mShareText->SetRect(TRect<int>(0, 0, w, h), Tint(KivoColor(170, 171, 153, 255)), 0, 0);
    const float fitW = 2.0f * buttonW, fitH = 1.2f * boxH;
    // Takes the tighter of the two fits and never enlarges. For a button 200 wide and a box 50
    // high, text of 500 by 70 gives 400 / 500 = 0.8 and 60 / 70 = 0.86, so 0.8 is used. A zero
    // measure counts as fitting, which avoids a division by zero.
    mShareTextScale = std::min(1.0f, std::min(w > 0 ? fitW / w : 1.0f, h > 0 ? fitH / h : 1.0f));
    textW = static_cast<float>(w);
    match3fx::SetScale(*mShareText, mShareTextScale);
    match3fx::SetPos(*mShareText, 1.5f * boxW, (boxH - h * mShareTextScale) / 2);
  }
  mShareGroup->AddChild(mShareText);
  mTick = TSprite::Create(1, carriages::Picture("images/commons/buttons/accept"));
  // The tick scales about this point, which lies one tick width to the right of its picture. With
  // a tick 100 wide and a box 50 wide, scale 0.5 makes it cover 0 to 50, exactly the box.
  mTick->spec.centerX = 2.0f * mTick->GetTextureWidth();
  mTick->spec.centerY = mTick->GetTextureHeight() / 2.0f;
  match3fx::SetScale(*mTick, 0.5f);
  match3fx::SetPos(*mTick, 2.0f * boxW, boxH / 2.0f);
  mShareGroup->AddChild(mTick);
  // The text starts one and a half boxes in, so the area spans box, gap and text: a box of 60 and
  // text of 500 at 0.8 give 90 + 400 = 490.
  const float areaW = 1.5f * boxW + textW * mShareTextScale;
  const float bgW = mBackgroundImage ? static_cast<float>(mBackgroundImage->GetWidth()) : 0.0f;
  const float gx = bgW / 2 - areaW / 2;
  const float gy = static_cast<float>(Number(mLayout, "share_y") + buttonH) + (phone ? boxH : boxH / 2.0f);
  match3fx::SetPos(*mShareGroup, gx, gy);
  mBackground->AddChild(mShareGroup);
  // The group is placed relative to the background, but touches arrive in screen coordinates, so
  // mBgX and mBgY are added. On phones the area is two boxes high, which makes it easier to hit.
  mShareArea = TRect<int>(static_cast<int>(mBgX + gx), static_cast<int>(mBgY + gy), static_cast<int>(areaW),
                          phone ? 2 * boxH : boxH);
  mTickValue = 30;
  mShare = true;
}

void TCarriageInfo::AddCarriage(int level) {
  auto field = TSprite::Create(2, carriages::Picture("images/builds/info/field"));
  const float fw = static_cast<float>(field->GetTextureWidth()), fh = static_cast<float>(field->GetTextureHeight());
  field->SetCenterAuto();
  // The field is anchored at its middle, so half its size is added to turn the layout's top left
  // corner into a centre.
  match3fx::SetPos(*field, Number(mLayout, "carfield_x") + fw / 2, Number(mLayout, "carfield_y") + fh / 2);
  mCarriageList = Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  // DoShare passes this on, so AddCarriage must have run before a share: level 2 gives kind 5.
  mShareKind = level + 3;
  std::shared_ptr<TSprite> tree = carriages::CarriageTree(true, level, false, true);
  if (tree && tree->GetChildCount() > 0) {
    // Only the last child of the tree is wanted. The copied pointer keeps it alive between leaving
    // the tree and joining the field.
    std::shared_ptr<TSprite> carriage = tree->GetAllChildren().back();
    tree->RemoveChild(carriage);
    match3fx::SetPos(*carriage, 0, 0);
    carriage->SetLayer(4, true);
    field->AddChild(carriage);
  }
  mGlowRays = TSprite::Create(1, carriages::Picture("images/builds/info/glow_rays"));
  mGlowRays->SetCenterAuto();
  field->AddChild(mGlowRays);
  auto glow = TSprite::Create(2, carriages::Picture("images/builds/info/glow"));
  glow->SetCenterAuto();
  field->AddChild(glow);
  auto dragon = TSprite::Create(5, carriages::Picture("images/builds/info/dragon"));
  dragon->SetCenterAuto();
  match3fx::SetScale(*dragon, 0.9f);
  // 0.45 is half of the 0.9 scale, so the dragon's right edge meets the field's left edge: a field
  // of 400 and a dragon of 200 give -200 - 90 = -290.
  match3fx::SetPos(*dragon, -fw / 2 - dragon->GetTextureWidth() * 0.45f, 0);
  field->AddChild(dragon);
  field->ResortSprites();
  mBackground->AddChild(field);
}

// Needs mCarriageLevel and mWindowLevel set. Level 0 reports nothing. As with the unlock text, the
// name is looked up one above the level.
void TCarriageInfo::SendAnalytics() {
  if (mCarriageLevel <= 0) return;
  TInstances& inst = TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(mWindowLevel);
  const std::string name = DataManager::getInstance()->GetCarriagesName(mCarriageLevel + 1);
  if (sSwrveEvent)
    sSwrveEvent(chapter + ".Carriage_up", {"Carriages", "Levels"},
                {name, inst.GenerateSWRVELevelValue(mWindowLevel)});
  if (sUpsightEvent) {
    sUpsightEvent(name, chapter, "Carriage_up", "", "", "", {}, {});
    sUpsightEvent("Levels", chapter, "Carriage_up", "", "", inst.GenerateUpsightLevelValue(mWindowLevel), {}, {});
  }
}

void TCarriageInfo::DoShare() {
  GamePlay::PlayerProfile* profile = Saved();
  // Without a saved profile the count is 0 and the share still goes out.
  const int built = profile ? static_cast<int>(profile->GetBuildings().size()) : 0;
  const std::string chapter = TInstances::GetTInst().GenerateSWRVEChapter(mWindowLevel);
  if (sSwrveEvent) sSwrveEvent(chapter + ".Facebook.Facebook Share", {"Casket share"}, {std::to_string(built)});
  if (sUpsightEvent)
    sUpsightEvent("Casket_share_" + std::to_string(built), chapter, "Facebook", "Facebook_share", "", "", {}, {});
  TFacebook::Share(mShareKind, "FB.SHARE.CRYSTALS.NAME", "FB.SHARE.CRYSTALS.DESCRIPTION", "", "icon");
}

// Ignored while a login is pending or the window flies out, so one press can't share twice.
// Without the tick the window just closes, logged in or not.
void TCarriageInfo::ButtonDepress(int id) {
  if (id != 0 || mBusy || mFlyState == kFlyingOut) return;
  if (LoggedIn()) {
    if (mShare) DoShare();
    Hide();
  } else if (mShare) {
    // Keeps the window open and blocks both OK and the share tick until the login is answered or
    // UpdateF gives up waiting.
    mBusy = true;
    if (sStartLogin) sStartLogin();
  } else {
    Hide();
  }
}

void TCarriageInfo::ApplyLoginAnswer() {
  GamePlay::PlayerProfile* profile = Saved();
  // Goes on only if the login kept the same match level but brought another carriage level. Opened
  // at level 40 with carriage 3, and now finding 40 with carriage 2, it shares, stores 3 and
  // closes. Otherwise the window stays open and its next Hide returns 0.
  if (LoggedIn() && mWindowLevel == NextLevel() && profile && mCarriageLevel != profile->GetCarriageLevel()) {
    DoShare();
    profile->SetCarriageLevel(mCarriageLevel, true);
    Hide();
  } else {
    mReturnCode = false;
  }
  // Cleared on both paths, so OK answers again if the window is still open.
  mBusy = false;
}

void TCarriageInfo::KeyUp(int key) {
  // Back closes without the share that OK would make.
  if (key == kBackKey && mFlyState != kFlyingOut) Hide();
}

void TCarriageInfo::Hide() {
  // The code is set before the base class starts the flight out. Every way of closing in this
  // class passes here.
  SetReturnCode(mReturnCode ? 1 : 0);
  FlyingWindow::Hide();
}

void TCarriageInfo::MouseDown(int x, int y, int) {
  if (mBusy || !mShareArea.Contains(x, y)) return;
  // Starts the shrinking half of the pulse; the choice itself changes on release.
  mPressed = true;
  mPulse = 0;
  mTick->spec.centerX = 2.0f * mTick->GetTextureWidth();
  mTick->spec.centerY = mTick->GetTextureHeight() / 2.0f;
  mTick->spec.transform.m20 = 2.0f * mCheckBox->GetTextureWidth();
}

void TCarriageInfo::MouseUp(int x, int y, int) {
  // Toggles only if the press both began and ended inside the area, so sliding off cancels it.
  if (mShareArea.Contains(x, y) && mPressed) {
    mShare = !mShare;
    // Now the anchor is the tick's right edge, set on the box's right edge, so the tick grows
    // leftward from there. A tick of 100 at scale 0.5 on a box of 50 again covers 0 to 50.
    mTick->spec.centerX = static_cast<float>(mTick->GetTextureWidth());
    mTick->spec.centerY = mTick->GetTextureHeight() / 2.0f;
    mTick->spec.transform.m20 = static_cast<float>(mCheckBox->GetTextureWidth());
  }
  mPressed = false;
}

void TCarriageInfo::UpdateF(float dt) {
  FlyingWindow::UpdateF(dt);
  // The base class has already had the real step; only what follows is limited. The login wait
  // thus lasts about 125 frames or more, even if frames are slow.
  dt = std::min(dt, kMaxDt);
  if (mBusy) {
    mBusyTimer += dt;
    // If no answer comes, the window becomes usable again instead of staying locked.
    if (mBusyTimer >= kBusyLimit) {
      mBusy = false;
      mBusyTimer = 0;
    }
  }
  // Moves by 3 a frame, so going between 0 and 30 takes ten frames whatever the frame rate.
  mTickValue = mShare ? std::min(30.0f, mTickValue + 3) : std::max(0.0f, mTickValue - 3);
  const float v = mTickValue;
  // A parabola that overshoots a little: 0 at v = 0, about 0.58 at v = 24, then back to about 0.55
  // at v = 30, so the tick seems to bounce into place.
  const float q = (-0.002f * v * v + 0.0965f * v) * 0.5f;
  const float base = mShareTextScale;
  float text = mShareText->spec.transform.m00;
  // Adds the same amount to all three scales and tracks the text's, which the pulse limits below
  // are checked against.
  auto scaleAll = [&](float d) {
    text += d;
    match3fx::SetScale(*mShareText, text);
    match3fx::SetScale(*mCheckBox, mCheckBox->spec.transform.m00 + d);
    match3fx::SetScale(*mTick, mTick->spec.transform.m00 + d);
  };
  // Left out during a press, since it would undo the tick's shrinking each frame.
  if (mShare && !mPressed) match3fx::SetScale(*mTick, q);
  if (mPressed) {
    if (mPulse == 0) {
      scaleAll(-2 * dt);
      // Stage 1 holds the shrunken size for as long as the press lasts. From a base of 1 it takes
      // about 0.075 seconds to get there.
      if (text < 0.85f * base) mPulse = 1;
    }
  } else {
    // A quick tap can end before the shrink reaches its limit; this sends it on to the growing
    // stage, so the parts don't stay small.
    if (mPulse == 0 && text < base) mPulse = 1;
    if (mPulse == 1) {
      scaleAll(3 * dt);
      if (text > 1.2f * base) mPulse = 2;
    } else if (mPulse == 2) {
      scaleAll(-3 * dt);
      if (text <= base) {
        // The steps rarely land exactly on the base, so the final scales are written outright and
        // small errors don't add up over many presses.
        match3fx::SetScale(*mTick, q);
        match3fx::SetScale(*mCheckBox, 1);
        match3fx::SetScale(*mShareText, base);
        mPulse = 0;
      }
    }
  }
  // After unticking, the tick stays visible until the value has run down to 0.
  mTick->SetVisible(mTickValue != 0);
  mGlowRays->spec.transform = mGlowRays->spec.transform;
  // Three radians a second, about two seconds for a full turn. Only the four scale and rotation
  // terms change, so the rays turn in place.
  const float angle = 3 * dt;
  const float c = std::cos(angle), s = std::sin(angle);
  auto& t = mGlowRays->spec.transform;
  // All four products are taken before any is stored, because each new term needs two old ones.
  const float m00 = t.m00 * c - t.m01 * s, m01 = t.m00 * s + t.m01 * c;
  const float m10 = t.m10 * c - t.m11 * s, m11 = t.m10 * s + t.m11 * c;
  t.m00 = m00;
  t.m01 = m01;
  t.m10 = m10;
  t.m11 = m11;
}

void TCarriageInfo::DrawEmbeded(Graphics* g) {
  if (!g) return;
  const TDrawSpec plain;
  // Drawn before the background, so the fireworks appear behind the window.
  if (mFireworks) mFireworks->Draw(g, plain, -1);
  mBackground->Draw(g, plain, -1);
  g->PushState();
  g->SetColor(KivoColor(255, 255, 255, 255));
  if (KivoFont* font = FONT_ZEZOZ_IVU_75) {
    g->SetFont(font);
    const int x = mBgX + mUnlockX, y = mBgY + mUnlockY;
    g->DrawString(mPrefix, x, y);
    font->SetScale(mUnlockScale);
    // The shrunken text is moved down by half the height it lost, to stay level with the dot:
    // scale 0.75 and height 80 give 10.
    g->DrawString(mUnlockText, x + font->StringWidth(mPrefix),
                  y + static_cast<int>((1 - mUnlockScale) * font->GetHeight() * 0.5f));
    // PopState restores the Graphics, but the scale is kept in the font itself and has to be reset
    // by hand.
    font->SetScale(1);
  }
  if (KivoFont* font = FONT_ZEZOZ_IVU_70) {
    g->SetFont(font);
    font->SetScale(mTitleScale);
    const int w = static_cast<int>(font->StringWidth(mTitle) * mTitleScale);
    // Centres by the scaled width: a title of 800 at 0.5 is 400 wide and starts 100 into a box of
    // 600.
    g->DrawString(mTitle, mTitleRect.x + (mTitleRect.width - w) / 2, mTitleRect.y);
    font->SetScale(1);
  }
  g->PopState();
}

}  // namespace Kivo
