/*
 * Asks over the whole screen whether a found server profile should replace the one in play, and
 * passes the answer to the player's profile. The constructor places everything from the
 * "ProgressQuestion" layout, ButtonDepress acts on the answer, and Hide starts the way out. The
 * destructor reports back to the profile, so the device id held here must have its final value
 * before the window is deleted.
 */
#include "game/profile/LoadProgress.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/stage/StageArt.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/ProgressJson.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/UpdateWindow.h"

namespace Kivo {

namespace {
constexpr int kBackKey = 98;
}  // namespace

LoadProgress::LoadProgress(const Json::Value& serverProfile, GamePlay::PlayerProfile* profile)
    : mServerProfile(serverProfile), mProfile(profile) {
  const Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"ProgressQuestion"));
  auto number = [&layout](const char* key) { return Settings::Number(layout, key); };
  mBackground = StageArt::SharedImage("images/commons/windows/base_connect");
  const int screenW = gKivoAppBase->GetWidth(), screenH = gKivoAppBase->GetHeight();
  // Without the image the plate counts as 0 by 0 and its corner falls on the screen centre. Layout
  // numbers are offsets from that corner: on a screen 1000 wide with a plate of 600, the corner is
  // at 200 and a yes_x of 50 gives 250.
  const int plateW = mBackground ? mBackground->GetWidth() : 0;
  const int plateH = mBackground ? mBackground->GetHeight() : 0;
  mBackgroundX = screenW / 2 - plateW / 2;
  mBackgroundY = screenH / 2 - plateH / 2;
  // The window flies as a whole screen; its parts keep screen places.
  SetRect(0, 0, screenW, screenH);

  mYesButton = MakeImageButton(kYes, this, "images/commons/buttons/btn_yes", 0, 0);
  mYesButton->SetRect(mBackgroundX + number("yes_x"), mBackgroundY + number("yes_y"), number("yes_w"),
                      number("yes_h"));
  mNoButton = MakeImageButton(kNo, this, "images/commons/buttons/btn_no", 0, 0);
  mNoButton->SetRect(mBackgroundX + number("no_x"), mBackgroundY + number("no_y"), number("no_w"), number("no_h"));
  SharedItemRef<KivoImage> ok = StageArt::SharedImage("images/commons/buttons/btn_ok");
  const int okW = ok ? ok->GetWidth() : 0;
  // Centred by its own image width, at the height of the No button, and hidden until a load has
  // finished.
  mOkButton = MakeImageButton(kOk, this, "images/commons/buttons/btn_ok", screenW / 2 - okW / 2,
                              mBackgroundY + number("no_y"));
  mOkButton->SetVisible(false);
  AddWidget(mYesButton);
  AddWidget(mNoButton);
  AddWidget(mOkButton);

  mTextRect = TRect<int>(mBackgroundX + number("text_x"), mBackgroundY + number("text_y"), number("text_w"),
                         number("text_h"));
  mText = gKivoAppBase->GetPropertiesString(L"SYNCHRONIZATION_FOUND");
  // The "Device" section is a pair of object id and record; element 0 is the id the destructor
  // hands over.
  mServerDeviceId =
      GamePlay::progressjson::StringOf(GamePlay::progressjson::At(GamePlay::progressjson::Member(mServerProfile, "Device"), 0));
}

LoadProgress::~LoadProgress() {
  GamePlay::PlayerProfile* profile = Profile();
  profile->SetDeviceId(mServerDeviceId);
  profile->LoadQuestionGone(this);
  // The start-up loading screen waits while a question stands.
  profile->SetBoolValue("UpdWindowPush", false);
}

GamePlay::PlayerProfile* LoadProgress::Profile() const {
  return mProfile ? mProfile : GamePlay::PlayerProfile::GetProfile();
}

void LoadProgress::ButtonDepress(int id) {
  // An answer already given: the window is on its way out.
  if (mFlyState == kFlyingOut) return;
  // Yes is hidden once the load is done, so the visibility test keeps a second press from loading
  // again.
  if (id == kYes && mYesButton->IsVisible()) {
    GamePlay::PlayerProfile* profile = Profile();
    profile->LoadProfile(mServerProfile);
    profile->SaveProfile();
    mText = gKivoAppBase->GetPropertiesString(L"SYNCHRONIZATION_COMPLETE");
    mYesButton->SetVisible(false);
    mNoButton->SetVisible(false);
    mOkButton->SetVisible(true);
    mOkButton->Show();
  } else if (id == kNo) {
    Profile()->ResetProfileOnServer(std::string());
    Hide();
  } else if (id == kClose) {
    // Unanswered before loading: the found record is left alone.
    if (mYesButton->IsVisible()) {
      // Cleared before the window goes, because the destructor gives this id to the profile.
      mServerDeviceId.clear();
      Profile()->RegisterAsNewDevice();
    }
    Hide();
  }
}

void LoadProgress::KeyUp(int key) {
  // The back key takes the same path as closing, with the same effect on an unanswered question.
  if (key == kBackKey && mFlyState != kFlyingOut) ButtonDepress(kClose);
}

void LoadProgress::Hide() {
  Profile()->RemoveBoolValue("load_question_window");
  FlyingWindow::Hide();
}

void LoadProgress::DrawEmbeded(Graphics* g) {
  if (mBackground) g->DrawImage(mBackground.Get(), mBackgroundX, mBackgroundY);
  g->SetColor(KivoColor(255, 255, 255, 255));
  if (FONT_ZEZOZ_IVU_56) {
    g->SetFont(FONT_ZEZOZ_IVU_56);
    // Without the font the window still draws its background, only the text is left out.
    g->DrawCenteredWord(mTextRect, mText, -1, 0, 0);
  }
}

}  // namespace Kivo
