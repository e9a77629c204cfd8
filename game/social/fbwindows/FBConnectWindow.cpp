/*
 * Lays the window out once, in the constructor, from a table of numbers and shared images, and
 * afterwards only moves sprites and paints. Both buttons and the back key end in ButtonDepress,
 * which hides the window and sets mClosing so that later presses do nothing. The bots, rays and
 * icon hang under one root sprite, whose transform places them all. The buttons change owner when
 * the window is added to a manager, and the destructor depends on that.
 */
#include "game/social/fbwindows/FBConnectWindow.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/windows/WindowText.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/UpdateWindow.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/fbwindows/FriendWindowParts.h"

namespace Kivo {

namespace {

constexpr int kBackKey = 98;
constexpr float kTwoPi = 6.2831855f;

void Place(TSprite& sprite, float x, float y) {
  sprite.spec.transform.m20 = x;
  sprite.spec.transform.m21 = y;
}

}  // namespace

FBConnectWindow::FBConnectWindow() {
  using fbparts::H;
  using fbparts::W;
  mLayout = StageArt::Panel(L"FBConnectWindow");
  auto at = [this](const char* key) { return StageArt::Setting(mLayout, key); };
  // Loads mBackground, whose width the next line needs to centre the window: on a screen 1000
  // wide, a picture of 600 gives mX = 200.
  CreateTexture();
  mX = StageArt::AppWidth() / 2 - W(mBackground) / 2;
  mY = at("bg_y");
  mTitle = fbparts::Text(L"CONNECT.FACEBOOK.TITLE");
  mTitleRect = TRect<int>(mX + at("title_x"), mY + at("title_y"), at("title_w"), at("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);

  mClose = MakeImageButton(kClose, this, "images/commons/buttons/btn_close_blue", mX + at("close_x"),
                           mY + at("close_y"));
  AddWidget(mClose);

  const SharedItemRef<KivoImage> connectImage =
      StageArt::SharedImage("images/commons/buttons/btn_connect");
  const int connectX =
      mX + static_cast<int>(static_cast<float>(W(mBackground) - W(connectImage)) * 0.5f);
  mConnect = MakeImageButton(kConnect, this, "images/commons/buttons/btn_connect", connectX,
                             mY + at("connect_y"));
  mConnect->RandomPressEmulation(true);
  AddWidget(mConnect);

  mRoot = TSprite::Create(1);
  Place(*mRoot, static_cast<float>(mX + at("fb_logo_x")), static_cast<float>(mY + at("fb_logo_y")));
  const float bw = static_cast<float>(W(connectImage)), bh = static_cast<float>(H(connectImage));
  // The bots are children of mRoot, so the root's position is taken off the screen position to get
  // a local one. With the button at 300 and the root at 250, bx is 50. by lies 0.8 of a button
  // height above the button's top.
  const float bx = static_cast<float>(connectX) - mRoot->spec.transform.m20;
  const float by = static_cast<float>(mY + at("connect_y")) - mRoot->spec.transform.m21 - 0.8f * bh;
  mBot1 = TSprite::Create(0, StageArt::SharedImage("images/commons/buttons/bot_1"));
  mBot2 = TSprite::Create(0, StageArt::SharedImage("images/commons/buttons/bot_2"));
  mBot3 = TSprite::Create(0, StageArt::SharedImage("images/commons/buttons/bot_3"));
  Place(*mBot1, bx, by);
  Place(*mBot2, bx + 0.35f * bw, by - 0.2f * bh);
  Place(*mBot3, bx + 0.75f * bw, by);
  mRays = TSprite::Create(0, StageArt::SharedImage("images/builds/info/glow_rays2"));
  mDecoration = TSprite::Create(1, StageArt::SharedImage("images/commons/windows/fb_decoration"));
  mIcon = TSprite::Create(2, StageArt::SharedImage("images/commons/windows/fb_icon"));
  for (const auto& s : {mBot1, mBot2, mBot3, mRays, mDecoration, mIcon}) mRoot->AddChild(s);
  for (const auto& s : {mRays, mDecoration, mIcon}) s->SetCenterAuto();

  mDragon = StageArt::SharedImage("images/commons/windows/dragon");
  mDragonX = static_cast<float>(mX + at("dragon_x"));
  mDragonY = static_cast<float>(mY + at("dragon_y"));
}

FBConnectWindow::~FBConnectWindow() {
  // Buttons that were shown delete themselves as they leave the screen.
  if (mShown) return;
  // A window that was never added to a manager still owns its buttons.
  delete mClose;
  delete mConnect;
}

void FBConnectWindow::CreateTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/FBConnectWindow.png";
  spec.layout = "fb_connect_window";
  spec.pictureName = "fb_connect_window";
  spec.logLine = "fb_connect_window.xml load error: %s";
  spec.borderSuffix = "_blue";
  mBackground = CreateWindowBackground(spec);
}

void FBConnectWindow::AddedToManager(WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
  mShown = true;
  SetRect(0, 0, StageArt::AppWidth(), StageArt::AppHeight());
}

void FBConnectWindow::ButtonDepress(int id) {
  if (mClosing) return;
  if (id == kConnect) {
    // For a player who is already logged in, the window stays open and mClosing stays false, so
    // close still works.
    if (TFacebook::GetInstance()->IsLogged()) return;
    mClosing = true;
    Hide();
    SetReturnCode(kLoginCode);
  } else if (id == kClose) {
    Hide();
    mClosing = true;
  }
}

void FBConnectWindow::KeyUp(int key) {
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(kClose);
}

void FBConnectWindow::UpdateF(float seconds) {
  FlyingWindow::UpdateF(seconds);
  // A fixed step per call, whatever seconds is: a full turn takes about 628 updates.
  if (mRays) mRays->spec.transform.RotateRad(-0.01f);
  if (mDecoration) mDecoration->spec.transform.RotateRad(0.01f);
  BotsJump(seconds);
}

// Applied per frame, as the art was timed: the bounce's height follows the
// frame rate.
void FBConnectWindow::BotsJump(float dt) {
  // Each bot's height is a running sum of cosine steps. Stage 0 moves bot 1 alone, 1 adds bot 2, 2
  // adds bot 3, and the stage never goes back. At 60 updates a second the first clock reaches
  // 0.067 on the fourth, where cos(0.67) is about 0.79, and bot 2 starts; bot 3 joins on the
  // tenth, so the three bounce out of step.
  mClock1 += dt;
  mBot1->spec.transform.m21 -= 2.0f * std::cos(10.0f * mClock1);
  if (mBotStage == 0 && std::cos(10.0f * mClock1) < 0.8f)
    mBotStage = 1;
  else if (mBotStage == 1 && std::cos(10.0f * mClock1 + dt) < 0.0f)
    mBotStage = 2;
  if (mBotStage >= 1) {
    mBot2->spec.transform.m21 -= 2.0f * std::cos(10.0f * mClock2);
    mClock2 += dt;
  }
  if (mBotStage == 2) {
    mBot3->spec.transform.m21 -= 2.0f * std::cos(10.0f * mClock3);
    mClock3 += dt;
  }
  // Ten whole cosine periods fit into kTwoPi seconds, so a restart at 0 carries on at about the
  // same phase while the clocks stay small.
  for (float* clock : {&mClock1, &mClock2, &mClock3})
    if (*clock >= kTwoPi) *clock = 0;
}

void FBConnectWindow::DrawEmbeded(Graphics* g) {
  // Painted back to front, so the dragon covers the sprites where they overlap.
  if (mBackground) g->DrawImage(mBackground.Get(), mX, mY);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mTitleScale, KivoColor::White, mTitleRect, mTitle);
  g->SetColor(KivoColor::White);
  if (FONT_ZEZOZ_IVU_56) g->SetFont(FONT_ZEZOZ_IVU_56);
  if (mRoot) mRoot->Draw(g, TDrawSpec(), -1);
  if (mDragon)
    g->DrawImage(mDragon.Get(), static_cast<int>(mDragonX), static_cast<int>(mDragonY));
}

Widget* CreateFBConnectWindow() { return new FBConnectWindow; }

}  // namespace Kivo
