/*
 * Runs the main menu: Play, the Facebook login, the options row and, in developer builds, a level
 * panel. Play and Facebook are child widgets, while the option buttons are kept in the menu's own
 * list, so it passes them updates, mouse events and drawing itself. Presses arrive in
 * ButtonDepress by id, and popup results in OnPop by name. UpdateF compares the real login state
 * with the one on show and changes the buttons when they differ. mBusy, mLeaving and mExitAsked
 * keep a second action from starting while one is under way.
 */
#include "game/foundation/stage/StageArt.h"
#include "game/shell/MainMenu.h"

#include <climits>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/RoraduManager.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/StandartConfirmPopup.h"
#include "game/shell/windows/TWaitWindow.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

const int kBackKey = 98;
// These ids are also the keys of mShown. Id 0 is left out because Play uses it, and ButtonDepress
// handles it after the switch.
enum {
  kFacebook = 1,
  kLogout = 2,
  kSound = 3,
  kMusic = 4,
  kOptions = 5,
  kClear = 6,
  kLevels = 7,
  kDevFlag = 8,
  kGameServices = 9
};

using StageArt::SharedImage;

}  // namespace

TMainMenu::TMainMenu() {
  Neighbours& n = GetNeighbours();
  // The next loading screen picks a new tip.
  DataManager::getInstance()->setChangeTips(false);
  TSoundSystem* sound = TSoundSystem::GetInstance();
  // Music that is already playing is left alone, so coming back to the menu does not restart the
  // track.
  if (sound->getPlaingMusicName() != "town.music_1") sound->PlayMusic("town.music_1");
  Settings::getInstance();
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"MainMenu"));
  mChapter = n.profile->GetCurrentChapter();
  if (mChapter == 0) mChapter = 1;
  const int screenW = gKivoAppBase->GetWidth();
  const int screenH = gKivoAppBase->GetHeight();

  mBackground = TSprite::Create(0, SharedImage("loading/loading_bg_0"));
  const float factor = TInstances::GetTInst().GetFactorMap(false);
  // A map factor of 1 doubles the background and a factor of 2 leaves it as it is; 0 or less falls
  // back to no scaling.
  const float scale = factor > 0 ? 2.0f / factor : 1.0f;
  mBackground->spec.transform.Scale(scale, scale);
  mBackground->spec.centerX = mBackground->GetTextureWidth() / 2.0f;
  mBackground->spec.centerY = mBackground->GetTextureHeight() / 2.0f;
  mBackground->spec.transform.m20 = screenW / 2.0f;
  mBackground->spec.transform.m21 = screenH / 2.0f;

  mTitleImage = SharedImage("loading/game_title_localize/title_game_img");
  mTitleX = mLayout["title_game_x"];
  mTitleY = mLayout["title_game_y"];
  Set_default_listener(this);
  CheckBankSale();

  mPlayButton = new Button(0, this);
  SharedItemRef<KivoImage> play = SharedImage("images/commons/buttons/btn");
  const int pw = play.Get() ? play->GetWidth() : 0;
  const int ph = play.Get() ? play->GetHeight() : 0;
  mPlayButton->SetRect(mLayout["btnPlay_x"], mLayout["btnPlay_y"], pw, ph);
  mPlayButton->SetImage(play, 0, 0, KivoVector2{0, 0});
  mPlayButton->RandomPressEmulation(true);
  AddWidget(mPlayButton);
  CreateGameServicesButton();

  const int ox = mLayout["options_x"], oy = mLayout["options_y"];
  // Makes a button the menu owns through mOptionButtons; mSound, mMusic and the like are only
  // second pointers to it. It is not added as a child widget. Enabled state, visibility and mShown
  // are set together here, and ShowButton must change them together later.
  auto make = [this](int id, const std::string& image, int x, int y, bool shown) {
    ZX5Button* b = new ZX5Button(id, this, SharedImage(image));
    b->SetCoordinates(TPoint<int>(x, y));
    b->SetEnabled(shown);
    if (!shown) b->Hide();
    mShown[id] = shown;
    mOptionButtons.push_back(b);
    return b;
  };
  // Set before the Facebook button is created, which reads it to decide whether to start hidden.
  mLoggedInShown = n.profile->IsFacebookLogged();
  CreateFacebookButton();
  // Logout, sound and music start hidden; the options button opens and closes them.
  mLogout = make(kLogout, "images/commons/lower_interface/options_fb_exit", ox + mLayout["exit_x"],
                 oy + mLayout["exit_y"], false);
  mSound = make(kSound,
                gKivoAppBase->GetSfxVolume() == 0 ? "images/commons/lower_interface/options_sound_mute"
                                                  : "images/commons/lower_interface/options_sound",
                ox + mLayout["sound_x"], oy + mLayout["sound_y"], false);
  mMusic = make(kMusic,
                gKivoAppBase->GetMusicVolume() == 0 ? "images/commons/lower_interface/options_music_mute"
                                                    : "images/commons/lower_interface/options_music",
                ox + mLayout["music_x"], oy + mLayout["music_y"], false);
  mOptions = make(kOptions, "images/commons/lower_interface/options", ox, oy, true);
#ifdef HALVEX_DEVELOPER_TOOLS
  // Cheats exist only in builds made with the developer tools; the
  // platform's developer report alone does not bring them.
  mClearButton = make(kClear, "images/commons/buttons/clear", ox + mLayout["cheats_x"],
                      oy + mLayout["cheats_y"], false);
  mLevelsButton = make(kLevels, "images/commons/buttons/cheat", ox + mLayout["cheats_x"],
                       oy + mLayout["cheats_y"] + 120, false);
  if (Tools::getDevMode()) {
    SharedItemRef<KivoImage> cheat = SharedImage("images/commons/buttons/cheat");
    mDevButton = make(kDevFlag, "images/commons/buttons/cheat", cheat.Get() ? cheat->GetWidth() : 0,
                      cheat.Get() ? cheat->GetHeight() : 0, true);
  }
#endif

  const std::string device = n.profile->GetDeviceId();
  if (!device.empty()) {
    mSupportText = L"SUPPORT ID: dev_" + StringToKivoString(device);
    if (KivoFont* font = FONT_ZEZOZ_IVU_56) {
      // Measured at the scale Draw uses, so the line can be placed from these sizes. The font is
      // shared, so its scale goes back to 1.0 straight away.
      font->SetScale(0.7f);
      mSupportWidth = font->StringWidth(mSupportText);
      mSupportHeight = font->GetHeight();
      font->SetScale(1.0f);
    }
  }
}

TMainMenu::~TMainMenu() {
  // The option buttons are not child widgets, so nothing else deletes them, whether the menu was
  // shown or not.
  for (ZX5Button* b : mOptionButtons) delete b;
  mOptionButtons.clear();
  // A menu never shown still holds its button.
  for (Button* b : {mPlayButton, mGameServicesButton}) {
    // After RemovedFromManager these pointers are null and the loop does nothing.
    if (!b) continue;
    RemoveWidget(b);
    delete b;
  }
  if (mFacebookButton) {
    RemoveWidget(mFacebookButton);
    delete mFacebookButton;
  }
  // Comes last, when the buttons are gone and no longer hold their images.
  gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

void TMainMenu::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  if (mWidgetManager) mWidgetManager->SetFocus(this);
  Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
}

void TMainMenu::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // The buttons delete themselves as they leave.
  RemoveAllWidgets(false, false);
  // Cleared because the buttons have deleted themselves; the destructor would otherwise delete
  // them a second time.
  mPlayButton = nullptr;
  mFacebookButton = nullptr;
  mGameServicesButton = nullptr;
  gKivoAppBase->SafeDeleteWidget(this);
}

void TMainMenu::UpdateF(float seconds) {
  Neighbours& n = GetNeighbours();
  // A progress question is put up only for a player who is logged out, has not started a login and
  // is not leaving, and only one at a time. Its window leaves "loading_question_popped" in the
  // profile when it closes, which lets the next one come.
  if (!mLeaving && !mLoginStarted && !n.profile->IsFacebookLogged() && !mQuestionShown) {
    if (Widget* question = n.profile->TakeQuestionWindow()) {
      n.stage->Push(L"loading_question", question, RoraduManager::GetInstance(), false, 0);
      mQuestionShown = true;
    }
  } else if (mQuestionShown && n.profile->GetBoolValue("loading_question_popped", false)) {
    n.profile->RemoveBoolValue("loading_question_popped");
    mQuestionShown = false;
  }
  Check_queue();
  for (ZX5Button* b : mOptionButtons) b->Update(seconds);
  const bool logged = n.profile->IsFacebookLogged();
  // mLoggedInShown is what the buttons show and logged is what the profile says. Work is done only
  // on the frame where they differ, so the buttons are not changed again on every frame.
  if (mLoggedInShown) {
    if (!logged) {
      mLoggedInShown = false;
      ShowButton(mLogout, false);
      ShowFacebookButton(true);
      mBusy = false;
    }
  } else {
    // While logged out, the menu stays busy only as long as "block" is set in the profile.
    // Clearing that flag is how a login that came to nothing gives the buttons back.
    if (!n.profile->GetBoolValue("block", false)) mBusy = false;
    if (logged) {
      mLoggedInShown = true;
      ShowFacebookButton(false);
      // The logout joins the options when they are open.
      ShowButton(mLogout, IsShown(kMusic));
      mBusy = false;
    }
  }
  UpdateGameServices();
  ShowDeveloperButtons();
  // The first update only sets the flag, so loading work starts with the second one and does not
  // delay the menu's first frame.
  if (!mLoadStarted) {
    mLoadStarted = true;
  } else if (mLoadingOn && !n.foundation->UpdateLoading(seconds)) {
    // The menu's second phase loads at a gentle pace, so the menu stays smooth.
    if (n.foundation->GetLoadingPhase() == 1) n.foundation->BeginBackgroundLoading(2, 0.5f);
    else mLoadingOn = false;
  }
  MarkDirty();
}

// The one place that changes a button's state after it is made: mouse and drawing go by mShown, so
// it has to agree with the button's own state. A null button is ignored.
void TMainMenu::ShowButton(ZX5Button* b, bool on) {
  if (!b) return;
  mShown[b->mId] = on;
  b->SetEnabled(on);
  if (on) b->Show();
  else b->Hide();
}

// Null when no button has that id, as with the developer ids in a build without those tools.
ZX5Button* TMainMenu::GetOptionButton(int id) const {
  for (ZX5Button* b : mOptionButtons)
    if (b->mId == id) return b;
  return nullptr;
}

bool TMainMenu::IsShown(int id) const {
  // Uses find so that asking about an unknown id adds no entry; such an id counts as hidden.
  auto it = mShown.find(id);
  return it != mShown.end() && it->second;
}

// Gives -1 for an empty text, for anything but digits and for values above INT_MAX: "007" is 7 and
// "2147483648" is -1. The limit is tested after each digit, so even a very long text cannot
// overflow value.
long long TMainMenu::ParseTypedLevel(const std::string& digits) {
  if (digits.empty()) return -1;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return -1;
  }
  return value;
}

void TMainMenu::MouseDown(int x, int y, int) {
  // Only new presses are refused while leaving. MouseUp has no such test, so a button already held
  // down still gets its release.
  if (mLeaving) return;
  for (ZX5Button* b : mOptionButtons)
    if (IsShown(b->mId)) b->OnMouseDown(x, y);
}

void TMainMenu::MouseUp(int x, int y, int) {
  for (ZX5Button* b : mOptionButtons)
    if (IsShown(b->mId)) b->MouseUp(x, y);
  // The panel's cells are plain rectangles, not widgets, and are tested here on release.
  if (!mLevelPanelOpen) return;
  for (const Cell& c : mDigitCells)
    if (c.rect.Contains(x, y)) mTypedLevel += static_cast<char>('0' + c.value);
  for (const Cell& c : mStarCells)
    if (c.rect.Contains(x, y)) mStarsChosen = c.value;
  if (mResetRect.Contains(x, y)) {
    mStarsChosen = 0;
    mTypedLevel.clear();
  }
  // The panel closes whatever was typed. An empty text changes nothing and is not logged; the cast
  // to int loses nothing, because ParseTypedLevel stops at INT_MAX.
  if (mOkRect.Contains(x, y)) {
    mLevelPanelOpen = false;
    const long long level = ParseTypedLevel(mTypedLevel);
    if (level >= 0) GetNeighbours().profile->UnlockAllLevels(static_cast<int>(level), mStarsChosen);
    else if (!mTypedLevel.empty())
      MPTK::logMessage("Level %s is out of range", mTypedLevel.c_str());
  }
}

void TMainMenu::OpenLevelPanel() {
  mLevelPanelOpen = true;
  mTypedLevel.clear();
  // The cells are laid out on the first opening and reused later. The typed level starts empty
  // each time, while the chosen stars stay as they were.
  if (!mDigitCells.empty()) return;
  const float factor = TInstances::GetTInst().GetFactorMap(false);
  const int b = factor > 0 ? static_cast<int>(2.0f / factor) : 1;
  for (int i = 0; i <= 9; ++i) {
    // Three digits to a row, starting with 0. With b at 1, digit 5 is in column 3, row 2, at
    // 450,120, and 9 stands alone at 150,240, which leaves room for OK and RESET beside it.
    const int column = i % 3 + 1, row = i / 3 + 1;
    mDigitCells.push_back(Cell{i, TRect<int>(column * 150 * b, row * 60 * b, 80 * b, 40 * b)});
  }
  // The loop ends with 9, so the last cell is the one OK and RESET line up with.
  const TRect<int> nine = mDigitCells.back().rect;
  mOkRect = TRect<int>(nine.x + 150 * b, nine.y, nine.width, nine.height);
  mResetRect = TRect<int>(mOkRect.x + 150 * b, nine.y, nine.width, nine.height);
  for (int k = 1; k <= 3; ++k)
    mStarCells.push_back(Cell{k, TRect<int>(540 * b, k * 60 * b, 80 * b, 40 * b)});
  mStarsChosen = 0;
}

// Each id in the switch returns by itself, and only Play goes on below it. The options stay usable
// while mBusy is set; Play does not.
void TMainMenu::ButtonDepress(int id) {
  Neighbours& n = GetNeighbours();
  auto show = [this](ZX5Button* b, bool on) { ShowButton(b, on); };
  switch (id) {
    case kFacebook:
      OpenWaitWindow();
      return;
    case kLogout:
      n.social->FacebookLogout();
      mLoggedInShown = false;
      show(mLogout, false);
      return;
    case kSound: {
      // Any volume above 0 counts as on. Turning the sound back on gives 100, whatever it was
      // before: 60 goes to 0 and then to 100.
      const bool mute = gKivoAppBase->GetSfxVolume() != 0;
      gKivoAppBase->SetSfxVolume(mute ? 0 : 100);
      mSound->mImage = (SharedImage(mute ? "images/commons/lower_interface/options_sound_mute"
                                        : "images/commons/lower_interface/options_sound"));
      return;
    }
    case kMusic: {
      const bool mute = gKivoAppBase->GetMusicVolume() != 0;
      TSoundSystem* sound = TSoundSystem::GetInstance();
      // Back at the track's own volume, not at full.
      sound->SetMusicVolume(mute ? 0.0 : sound->getCurrentMusicVolume());
      mMusic->mImage = (SharedImage(mute ? "images/commons/lower_interface/options_music_mute"
                                        : "images/commons/lower_interface/options_music"));
      return;
    }
    case kOptions: {
      // The music button stands for the whole row: if it is shown, the options are open. UpdateF
      // asks the same question when a login adds the logout.
      const bool open = !IsShown(kMusic);
      show(mMusic, open);
      show(mSound, open);
      show(mLogout, open && mLoggedInShown);
      ShowDeveloperButtons();
      return;
    }
    case kLevels:
      if (mLevelsButton) OpenLevelPanel();
      return;
    case kClear:
      if (mClearButton) ClearProgress();
      return;
    case kGameServices:
      // The games service can be absent, and the press then does nothing.
      if (n.games) n.games->LoadAchievements();
      return;
    case kDevFlag:
      ToggleDeveloperFlag();
      return;
    default:
      break;
  }
  if (id != 0 || mBusy || mLeaving) return;
  // A popup on the stage (the progress question, the quit question) holds Play.
  if (VoruZuvuder::Stage::GetCenterStage()->GetActors().size() > 1) return;
  // From here the menu takes no new presses and pushes no progress question.
  mLeaving = true;
  // The result tells the stage where to go: 2 on a first launch, 1 otherwise.
  n.stage->Pop(n.profile->IsFirstLaunchMatch3() ? 2 : 1, 2);
  n.profile->RemoveLoadQuestions();
  mBusy = true;
  // Keeps mBusy set: without it UpdateF would clear mBusy on the next frame for a player who is
  // logged out.
  n.profile->SetBoolValue("block", true);
  // With no popup open, this makes the back key do nothing while the menu leaves, as neither
  // branch of KeyUp applies.
  mExitAsked = true;
  // A login that has just completed refreshes them itself.
  if (!TInstances::GetTInst().mFreshLogin && n.profile->IsFacebookLogged())
    n.social->NotificationsRefresh();
}

// The back key opens the quit question, and pressed again while it is open it answers "no", since
// 0 is the popup's code for that.
void TMainMenu::KeyUp(int key) {
  if (key != kBackKey) return;
  if (!mExitAsked && !mExitPopup) {
    mExitPopup = new StandartConfirmPopup(gKivoAppBase->GetPropertiesString(L"M3_EXIT_GAME"),
                                          L"yes", L"no", 1, 0, true);
    Push_to_queue(L"exitMenu", mExitPopup, this);
    mExitAsked = true;
  } else if (mExitAsked && mExitPopup) {
    mExitPopup->ButtonDepress(0);
  }
}

// Called when a queued popup closes. Any result marks the queue as free, but only the quit
// question is handled further: code 1 quits, and others let the back key ask again.
void TMainMenu::OnPop(KivoString name, int code) {
  mShowing = false;
  if (name != L"exitMenu") return;
  // The popup is finished with whatever the answer was; a kept pointer would let KeyUp press a
  // button on a window that is gone.
  mExitPopup = nullptr;
  if (code == 1) {
    MPTK::logMessage("TMainMenu: quit");
    gKivoAppBase->LostFocus();
    gKivoAppBase->Shutdown();
  } else {
    mExitAsked = false;
  }
}

void TMainMenu::Draw(Graphics* g) {
  if (mBackground) mBackground->Draw(g, TDrawSpec(), -1);
  if (mTitleImage.Get()) g->DrawImage(mTitleImage.Get(), mTitleX, mTitleY);
  for (ZX5Button* b : mOptionButtons)
    if (IsShown(b->mId)) b->Draw(g);
  if (GetNeighbours().profile->IsFacebookLogged()) {
    // A finished login is noticed here, in drawing, and runs on each frame while logged in, not
    // once.
    mLoginStarted = false;
    CheckChapter();
  }
  if (mLevelPanelOpen && FONT_ZEZOZ_IVU_56) DrawLevelPanel(g);
  if (!mSupportText.empty() && FONT_ZEZOZ_IVU_56) {
    KivoFont* font = FONT_ZEZOZ_IVU_56;
    font->SetScale(0.7f);
    g->SetFont(font);
    g->SetColor(KivoColor(255, 255, 255, 255));
    // Keeps the line in the lower right corner with a small margin. On a 1000x800 menu a 200x40
    // text starts at x 790 with its top at 756; the ascent is added because DrawString places the
    // baseline.
    g->DrawString(mSupportText, static_cast<int>(mWidth - 1.05f * mSupportWidth),
                  static_cast<int>(mHeight - 1.1f * mSupportHeight) + font->GetAscent());
    font->SetScale(1.0f);
  }
}

// Relies on the caller for an open panel and a loaded font. It draws from the rectangles MouseUp
// tests, so what is seen and what can be pressed stay the same.
void TMainMenu::DrawLevelPanel(Graphics* g) {
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  g->SetFont(font);
  auto cell = [g, font](const TRect<int>& r, const KivoString& text) {
    g->SetColor(KivoColor(0, 0, 0, 255));
    g->FillRect(r);
    g->SetColor(KivoColor(255, 255, 255, 255));
    g->DrawString(text, r.x + r.width / 2 - font->StringWidth(text) / 2,
                  r.y + r.height / 3 + font->GetAscent() / 2);
  };
  for (const Cell& c : mDigitCells) cell(c.rect, std::to_wstring(c.value));
  cell(mOkRect, L"OK");
  cell(mResetRect, L"RESET");
  for (const Cell& c : mStarCells) cell(c.rect, L"Star " + std::to_wstring(c.value));
  g->SetColor(KivoColor(255, 255, 255, 255));
  // The typed level and the chosen stars are centred under the OK cell, two and four text lines
  // below its top.
  const int middle = mOkRect.x + mOkRect.width / 2;
  const KivoString level = L"LEVEL = " + StringToKivoString(mTypedLevel);
  g->DrawString(level, middle - font->StringWidth(level) / 2, mOkRect.y + 2 * font->GetHeight());
  const KivoString stars = L"Stars = " + std::to_wstring(mStarsChosen);
  g->DrawString(stars, middle - font->StringWidth(stars) / 2, mOkRect.y + 4 * font->GetHeight());
}

}  // namespace Kivo

namespace Kivo {

// Builds the login button and, on a device with no earlier login, a coin award on top of it: two
// extra images, a text such as "+50" and a click zone from the layout.
void TMainMenu::CreateFacebookButton() {
  SharedItemRef<KivoImage> face = SharedImage("images/commons/buttons/facebook_btn");
  const int w = mLayout["btnFacebook_w"], h = mLayout["btnFacebook_h"];
  const int x = TInstances::GetTInst().mIsPhone ? (gKivoAppBase->GetWidth() - w) / 2
                                                : mLayout["btnFacebook_x"];
  mFacebookButton = new Button(kFacebook, this);
  mFacebookButton->SetRect(x, mLayout["btnFacebook_y"], w, h);
  mFacebookButton->SetImage(face, 0, 0, KivoVector2{0, 0});
  // The coin award shows until the device has once logged in.
  if (gKivoAppBase->GetLastFbId().empty()) {
    // The image ids are kept so that ShowFacebookButton can take the award off again.
    mBadgeImages.push_back(mFacebookButton->SetImage(
        SharedImage("images/commons/buttons/btn_bonus_coins"), 1, 0,
        KivoVector2{static_cast<float>(mLayout["btnFacebook_cx"]),
                    static_cast<float>(mLayout["btnFacebook_cy"])}));
    mBadgeImages.push_back(mFacebookButton->SetImage(
        SharedImage("images/commons/icons/coin"), 2, 0,
        KivoVector2{static_cast<float>(mLayout["btnFacebook_coinx"]),
                    static_cast<float>(mLayout["btnFacebook_coiny"])}));
    mFacebookButton->SetClickZone(mLayout["btnFacebook_clickx"], mLayout["btnFacebook_clicky"],
                                  mLayout["btnFacebook_clickw"], mLayout["btnFacebook_clickh"]);
    mFacebookButton->SetText(
        L"+" + std::to_wstring(DataManager::getInstance()->getFBLoginCost()), 2, 1,
        TRect<int>(mLayout["price_x"], mLayout["price_y"], mLayout["price_w"], mLayout["price_h"]),
        KivoColor(255, 255, 255, 255), FONT_ZEZOZ_IVU_56, 1.0f);
  }
  // A menu that opens logged in shows the logged-in state from the start.
  if (mLoggedInShown) mFacebookButton->SetVisible(false);
  AddWidget(mFacebookButton);
}

// Hiding the button also removes the coin award for good, so if it is shown again in this menu it
// comes back plain.
void TMainMenu::ShowFacebookButton(bool on) {
  if (!mFacebookButton) return;
  if (on) {
    mFacebookButton->Show();
    return;
  }
  mFacebookButton->Hide();
  // Has to run before the list is cleared, as the ids are known nowhere else.
  for (int id : mBadgeImages) mFacebookButton->RemoveImage(id);
  mBadgeImages.clear();
  mFacebookButton->RemovedAllText();
}

// Starts a login. The busy flag stops a second window and blocks Play, "block" keeps that flag
// from being cleared by UpdateF, and mLoginStarted holds back the progress question until Draw
// sees the player logged in.
void TMainMenu::OpenWaitWindow() {
  if (mBusy) return;
  mBusy = true;
  Push_to_queue(L"wait_window", new TWaitWindow(true, true), nullptr);
  mLoginStarted = true;
  GetNeighbours().profile->SetBoolValue("block", true);
}

}  // namespace Kivo
