/*
 * Builds, draws and drives the buttons and plates over the map, and opens the windows behind them.
 * Touches reach the buttons through OnMouseDown, OnMouseDrag and OnMouseUp, and ButtonDepress
 * turns a button's id into an action. Opening a window sets its open mark, which blocks further
 * openings until WindowResults::OnPop clears it by the window's name. UpdateF polls the profile,
 * the sales and the offer once a frame and keeps the shown flags that drawing and touch handling
 * share. The scene may be null, so code that uses it checks first.
 */
#include "game/map/hud/UpperInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/contract/WheelWindows.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/hud/HudProfile.h"
#include "game/map/scene/Scene.h"
#include "game/profile/backend/CloudData.h"
#include "game/profile/backend/ServerTime.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/panels/Bubble.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/OptionsButtons.h"
#include "game/shell/windows/WindowParts.h"
#include "game/social/contract/Notifications.h"
#include "halvex/core/MPTK.h"
#ifdef HALVEX_DEVELOPER_TOOLS
#include "game/shell/dev/CheatsPanel.h"
#endif

namespace Kivo {

namespace {

constexpr float kPi = 3.14159265358979f;

const char* const kAcceptImage = "images/commons/buttons/accept";
const char* const kCheckboxImage = "images/commons/buttons/checkbox";

// The function lives in a static inside this accessor, so it is built on first use and shared by
// every HUD. It stays empty until SetAwardWindowMaker is called, which is why callers test it
// before calling it.
std::function<Widget*()>& AwardWindowMaker() {
  static std::function<Widget*()> maker;
  return maker;
}

std::function<int()>& HeldBackCoins() {
  static std::function<int()> source;
  return source;
}

int ScreenWidth() { return gKivoAppBase ? gKivoAppBase->GetWidth() : 0; }
int ScreenHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }
unsigned Clock() { return gKivoAppBase ? gKivoAppBase->GetClock() : 0; }

SharedItemRef<KivoImage> Picture(const char* name) { return StageArt::SharedImage(name); }

using windowparts::H;
using windowparts::W;

std::unique_ptr<ZX5Button> MakeZX5(int id, ButtonListener* listener, const char* image) {
  return std::make_unique<ZX5Button>(id, listener, Picture(image));
}

// A picture button with its picture filling the rectangle (x, y, w, h).
std::unique_ptr<Button> MakePictureButton(int id, ButtonListener* listener,
                                          const SharedItemRef<KivoImage>& image, int x, int y) {
  auto b = std::make_unique<Button>(id, listener);
  b->SetRect(x, y, W(image), H(image));
  b->SetImage(image, 0, 0, KivoVector2{0, 0});
  return b;
}

// The scale is set on the font itself, which other texts draw with too, so it goes back to 1
// before returning. Empty text draws nothing; the life timer relies on that when TimerText has
// nothing to show.
void DrawCentred(Graphics* g, KivoFont* font, const std::string& text, TRect<int> r,
                 float scale) {
  if (!g || !font || text.empty()) return;
  g->SetFont(font);
  g->SetColor(KivoColor::White);
  font->SetScale(scale);
  g->DrawCenteredWord(r, StringToKivoString(text), -1, 0, 0);
  font->SetScale(1.0f);
}

}  // namespace

void UpperInterface::SetAwardWindowMaker(std::function<Widget*()> maker) {
  AwardWindowMaker() = std::move(maker);
}

void UpperInterface::SetHeldBackCoins(std::function<int()> source) {
  HeldBackCoins() = std::move(source);
}

// The order of the steps matters. mLayout has to be read before BuildElements places anything by
// it, and the sound and coin steps change mSound, mMusic and mCoinText, which exist only once
// BuildElements has run.
UpperInterface::UpperInterface(Scene* scene) : mScene(scene), mStore(StoreKit::GetInstance()) {
  // 1-3. The purchase flow, the bank sale's file and the stored sales.
  if (!hudprofile::SaleActive("bank")) {
    if (CloudData::Exists())
      CloudData::GetInstance()->GetAction("", "bank_global", false);
  }
  hudprofile::CheckActionFileExists();
  // 4.
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"UpperInterface"));
  BuildElements();
  // 5. Sound and music as the application has them.
  if (gKivoAppBase) {
    // A volume other than 0 goes to full, so 40 becomes 100; a volume of 0 is kept and the button
    // takes its muted picture instead.
    if (gKivoAppBase->GetSfxVolume() != 0) {
      gKivoAppBase->SetSfxVolume(100);
    } else {
      mSound->mImage = Picture(optionsart::kSoundMute);
    }
    TSoundSystem* sound = TSoundSystem::GetInstance();
    if (gKivoAppBase->GetMusicVolume() != 0) {
      sound->SetMusicVolume(sound->getCurrentMusicVolume());
    } else {
      sound->SetMusicVolume(0);
      mMusic->mImage = Picture(optionsart::kMusicMute);
    }
  }
  // 6. Prize coins still held back show once the castle window grants them.
  UpdateCoinsText(false);
  // With 500 coins in the profile and 120 held back the plate shows 380. The next UpdateCoinsText
  // reads the profile again without this deduction, so it has to come once the held coins are
  // granted.
  if (HeldBackCoins()) {
    mShownCoins -= HeldBackCoins()();
    mCoinText->SetString(std::to_string(mShownCoins));
  }
}

// The bubble is held by a raw pointer and may sit in the scene's widget tree, so it has to be
// taken out here rather than left to the members' destructors.
UpperInterface::~UpperInterface() { RemoveBubble(); }

int UpperInterface::Layout(const std::string& key) const { return Settings::Number(mLayout, key); }

bool UpperInterface::CheatMode() const {
#ifdef HALVEX_DEVELOPER_TOOLS
  return TInstances::GetTInst().mCheatMode;
#else
  return false;
#endif
}

void UpperInterface::BuildElements() {
  // These locals hide the picture-size helpers W and H, so sizes in this method are asked for as
  // windowparts::W and windowparts::H.
  const int W = ScreenWidth(), H = ScreenHeight();
  const bool phone = TInstances::GetTInst().mIsPhone;
  mCoinsPanel = Picture("images/commons/upper_interface/gui_gold");
  mCoinsX = Layout("crystals_x");
  mCoinsY = Layout("crystals_y");
  mCoinsRect = TRect<int>(Layout("crysRect_x"), Layout("crysRect_y"), Layout("crysRect_w"),
                          Layout("crysRect_h"));
  mLivesPanel = Picture("images/commons/upper_interface/interface_coach");
  // Counted from the right edge: on a screen 1024 wide, a plate of 200 and a lives_x of 10 give
  // 814.
  mLivesX = W - windowparts::W(mLivesPanel) - Layout("lives_x");
  mLivesY = Layout("lives_y");
  mLivesRect =
      TRect<int>(mLivesX, mLivesY, windowparts::W(mLivesPanel), windowparts::H(mLivesPanel));
  mLivesTextRect = TRect<int>(Layout("liveRect_x"), Layout("liveRect_y"), Layout("liveRect_w"),
                              Layout("liveRect_h"));
  mTimerImage = Picture("images/commons/upper_interface/timer");
  mTimerX = Layout("timer_panel_x");
  mTimerY = Layout("timer_panel_y");
  // The text is centred in the upper four fifths of the panel: 40 pixels of a picture 50 high.
  mTimerTextRect = TRect<int>(mTimerX, Layout("timer_panel_text_y"), windowparts::W(mTimerImage),
                              static_cast<int>(0.8f * windowparts::H(mTimerImage)));

  mCoinText = TMyText::Create(10, std::string("0"), FONT_ZEZOZ_IVU_75);
  mCoinText->spec.transform.m20 = static_cast<float>(mCoinsRect.x);
  mCoinText->spec.transform.m21 = static_cast<float>(mCoinsRect.y);
  mCoinText->SetRect(TRect<int>(0, 0, mCoinsRect.width, mCoinsRect.height));
  mCoinText->SetCenterAuto();

  // The options button and its fold-out.
  mOptions = MakeZX5(kOptions, this, optionsart::kOptions);
  mSound = MakeZX5(kSound, this, optionsart::kSound);
  mMusic = MakeZX5(kMusic, this, optionsart::kMusic);
  mExit = MakeZX5(kExit, this, optionsart::kExit);
  mCheats = MakeZX5(kCheats, this, "images/commons/buttons/cheat");
  mServerSwitch = MakeZX5(kServerTime, this,
                          ServerTime::GetInstance()->UseServer() ? kAcceptImage : kCheckboxImage);
  PlaceOptions();

  mBackToPlayer = MakeZX5(kBackToPlayer, this, "images/commons/buttons/cam_btn");
  mBackToPlayer->SetCoordinates(Layout("return_btn_x"), Layout("return_btn_y"), 0);
  mBackToPlayer->mVisible = false;
  mBackToPlayer->SetEnabled(false);

  // The bank's "+" with the whole coins plate as its touch zone.
  SharedItemRef<KivoImage> add = Picture("images/commons/buttons/shop_add");
  mBank = MakePictureButton(kBank, this, add, Layout("open_bank_btn_x"), Layout("open_bank_btn_y"));
  // The layout gives the zone in screen coordinates but the button wants it relative to itself, so
  // the button's place is subtracted. With the button at x 180 and the zone starting at 20, the
  // zone's x is -160, to the left of the picture.
  mBank->SetClickZone(TRect<int>(Layout("bankRect_x") - mBank->mX, Layout("bankRect_y") - mBank->mY,
                                 Layout("bankRect_w"), Layout("open_bank_btn_h")),
                      false);

  // The store: its skeleton button at the top right.
  {
    const int bx = Layout("open_store_btn_x"), by = Layout("open_store_btn_y");
    const int bw = Layout("open_store_btn_aw"), bh = Layout("open_store_btn_ah");
    mStoreButton = std::make_unique<Button>(kStore, this);
    // The rectangle starts at 0, 0, so the centre, the click zone and the skeleton's place below
    // can use the layout's coordinates without a shift. The pigeon's button is built the same way.
    mStoreButton->SetRect(0, 0, bx + bw, Layout("open_store_btn_h"));
    mStoreButton->SetCenter(bx + bw / 2.0f, by + bh / 2.0f);
    mStoreButton->SetClickZone(bx, by, bw, bh);
    mStoreButton->SetAnimation("btn_shop", KivoVector2(static_cast<float>(bx), static_cast<float>(by)),
                               L"UpperInterface", "open_store_btn", 1.0f);
    mStoreButton->PlayAnimation("animation", true, true, 1);
  }

  // The limited offer with its countdown below it.
  SharedItemRef<KivoImage> offer = Picture("images/offer/button_offer");
  mOfferButton = MakePictureButton(kOffer, this, offer, Layout("offer_btn_x"), Layout("offer_btn_y"));
  mOfferTime = std::make_unique<ShowOfferTime>(
      TRect<int>(Layout("offer_btn_x"), Layout("offer_btn_y") + Layout("offer_btn_h"),
                 windowparts::W(offer), windowparts::H(offer) / 3));

  // The messages pigeon.
  {
    const int mx = Layout("messenger_pigeon_btn_x"), my = Layout("messenger_pigeon_btn_y");
    const int mw = Layout("messenger_pigeon_btn_aw"), mh = Layout("messenger_pigeon_btn_ah");
    mMessages = std::make_unique<Button>(kMessages, this);
    mMessages->SetRect(0, 0, mx + mw, Layout("messenger_pigeon_btn_h") + my);
    mMessages->SetCenter(mx + mw / 2.0f, my + mh / 2.0f);
    mMessages->SetClickZone(mx, my, mw, mh);
    mMessages->SetAnimation("pigeon", KivoVector2(static_cast<float>(mx), static_cast<float>(my)),
                            L"UpperInterface", "messenger_pigeon_btn", 1.0f);
    mMessages->PlayAnimation("idle", true, true, 1);
    mMessages->SetVisible(false);
  }

  // The carriages, on phones counted from the bottom.
  SharedItemRef<KivoImage> carriages = Picture("images/commons/buttons/carriages_btn");
  const int cy =
      phone ? H - windowparts::H(carriages) - Layout("carriages_btn_y") : Layout("carriages_btn_y");
  mCarriages = MakePictureButton(kCarriages, this, carriages, Layout("carriages_btn_x"), cy);
  // The button starts out shown only if the player has at least one building; ShowCarriageBtn
  // changes that later.
  mCarriageShown = !hudprofile::Buildings().empty();
  mCarriages->SetVisible(mCarriageShown);

  mWheelGlow = Picture("images/commons/buttons/fortune_button_glow");
  // The comparison is strict: with a threshold of 10 the wheel is there from next level 11 on.
  // Below that mWheel stays null until ShowWheelOfFortuneButton creates it, so other methods have
  // to test the pointer.
  if (hudprofile::NextLevel() > DataManager::getInstance()->getShowLvlWheelOfFortune()) {
    SetupWheelFortuneButton();
    mWheelShown = true;
  }
}

void UpperInterface::PlaceOptions() {
  PlaceOptionsFoldOut(*mOptions,
                      {{mSound.get(), "sound_x", "sound_y"},
                       {mMusic.get(), "music_x", "music_y"},
                       {mExit.get(), "exit_x", "exit_y"},
                       {mCheats.get(), "cheats_x", "cheats_y"},
                       {mServerSwitch.get(), "switch_x", "switch_y"}},
                      mLayout);
  mFoldOut = false;
}

// The cheats and server time buttons fold out only in cheat mode; outside it this method leaves
// their state as it is.
void UpperInterface::SetFoldOut(bool shown) {
  mFoldOut = shown;
  std::vector<ZX5Button*> fold{mSound.get(), mMusic.get(), mExit.get()};
  if (CheatMode()) {
    fold.push_back(mCheats.get());
    fold.push_back(mServerSwitch.get());
  }
  for (ZX5Button* b : fold) {
    b->SetEnabled(shown);
    b->mVisible = shown;
  }
}

// The pointers are borrowed from the HUD's own members and none is null once BuildElements has
// run. OnMouseDown asks them in this order and stops at the first that takes the press.
std::vector<ZX5Button*> UpperInterface::StandAlone() const {
  return {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(),
          mCheats.get(), mServerSwitch.get(), mBackToPlayer.get()};
}

// Where buttons overlap, the earlier one in this list gets the press. The list goes by the shown
// flags, not by visibility, so HitButton still checks that a button is visible; the wheel is
// listed as soon as it exists.
std::vector<Button*> UpperInterface::TouchOrder() const {
  std::vector<Button*> order{mBank.get()};
  if (mStoreShown) order.push_back(mStoreButton.get());
  if (mOfferShown) order.push_back(mOfferButton.get());
  if (mCarriageShown) order.push_back(mCarriages.get());
  if (mWheel) order.push_back(mWheel.get());
  if (mMessagesShown) order.push_back(mMessages.get());
  return order;
}

Button* UpperInterface::GetButton(int id) const {
  switch (id) {
    case kBank: return mBank.get();
    case kStore: return mStoreButton.get();
    case kOffer: return mOfferButton.get();
    case kMessages: return mMessages.get();
    case kCarriages: return mCarriages.get();
    case kWheel: return mWheel.get();
    default: return nullptr;
  }
}

ZX5Button* UpperInterface::GetStandAlone(int id) const {
  switch (id) {
    case kOptions: return mOptions.get();
    case kSound: return mSound.get();
    case kMusic: return mMusic.get();
    case kExit: return mExit.get();
    case kCheats: return mCheats.get();
    case kServerTime: return mServerSwitch.get();
    case kBackToPlayer: return mBackToPlayer.get();
    default: return nullptr;
  }
}

TRect<int> UpperInterface::GetCoinsPanelRect() const {
  if (!mCoinsPanel) return TRect<int>(0, 0, 0, 0);
  return TRect<int>(mCoinsX, mCoinsY, W(mCoinsPanel), H(mCoinsPanel));
}

// --- buttons ---------------------------------------------------------------------------

bool UpperInterface::Idle(bool bank, bool wheel, bool store, bool award, bool offer,
                          bool messages, bool buyLives) const {
  // The flags choose which open windows count as an obstacle, while the checks of the scene apply
  // whatever they are. The carriages button, for example, passes false for messages, so the mark
  // of the messages window alone does not stop it. Without a scene the answer is false.
  if (!mScene) return false;
  if (!mScene->CheckEventList()) return false;
  if (mScene->mCarriageMoveLock || (mScene->mCarriages && mScene->mCarriages->IsMovePending()))
    return false;
  if (mScene->mChapterChange > 0) return false;
  return !((bank && mBankOpen) || (wheel && mWheelOpen) || (store && mStoreOpen) ||
           (award && mAwardOpen) || (offer && mOfferOpen) || (messages && mMessagesOpen) ||
           (buyLives && mBuyLivesOpen));
}

void UpperInterface::ButtonDepress(int id) {
  // While the scene is busy a press counts only if its event list check passes. The cases below
  // add their own conditions, as some buttons, such as the sound switch, may work while a window
  // is open.
  if (mScene && mScene->mBusy && !mScene->CheckEventList()) return;
  switch (id) {
    case kOptions: SetFoldOut(!mFoldOut); break;
    case kSound: ToggleSoundEffects(*mSound); break;
    case kMusic: ToggleMusic(*mMusic); break;
    case kBank:
      if (mBankOpen || mStoreOpen || mWheelOpen || mAwardOpen || mOfferOpen || mMessagesOpen)
        break;
      if (mScene && mScene->mChapterChange > 0) break;
      if (mBuyLivesOpen) break;
      if (mScene) mScene->mBusy = true;
      OpenBank(false);
      mBankOpen = true;
      break;
    case kExit:
      if (mScene) mScene->Quit();
      break;
    case kCarriages: {
      if (!Idle(true, true, true, true, true, false, true)) break;
      // The window comes from the function given to SetAwardWindowMaker. If there is none, or it
      // returns null, the press ends before a mark is set, so the other buttons are not blocked by
      // a window that never opened.
      Widget* window = AwardWindowMaker() ? AwardWindowMaker()() : nullptr;
      if (!window) {
        MPTK::logMessage("UpperInterface: no carriage collection window to open");
        break;
      }
      mAwardOpen = true;
      if (mScene) {
        mScene->mBusy = true;
        mScene->PauseAnimations(true);
        mScene->Push_to_queue(L"AwardWindow", window, &mWindowResults);
      }
      break;
    }
    case kCheats:
#ifdef HALVEX_DEVELOPER_TOOLS
      if (mScene) mScene->Push_to_queue(L"cheatspanel", new CheatsPanel(true), &mWindowResults);
#endif
      break;
    case kMessages: {
      if (!IdleAll()) break;
      // This actor has no mark among the HUD's own, so the stage is asked for it by name.
      if (VoruZuvuder::Stage::GetCenterStage()->IsActorExist(L"LevelInfo")) break;
      mMessagesOpen = true;
      auto* window = new TNotificationWindow;
      // If Init refuses, the window has not been queued yet and still belongs to this method: it
      // is deleted and its mark taken back, or the HUD would go on believing that it is open.
      if (!window->Init(Notifications::GetInstance()->GetMyMail())) {
        delete window;
        mMessagesOpen = false;
        break;
      }
      // The bubble gives way to the window, and mMessagesWindowUp keeps UpdateBubble from putting
      // up another until WindowClosed resets it.
      RemoveBubble();
      mMessagesWindowUp = true;
      if (mScene) {
        mScene->PauseAnimations(true);
        mScene->Push_to_queue(L"Messages_Window", window, &mWindowResults);
      } else {
        delete window;
      }
      break;
    }
    case kBackToPlayer:
      if (!AnyWindowOpen() && mScene) mScene->ReturnToPlayerPosition(true);
      break;
    case kStore:
      if (!IdleAll()) break;
      // The mark is already set here, so OpenStore is called with force; without it the call would
      // take the store for open and return at once.
      mStoreOpen = true;
      OpenStore(false, -1, true);
      break;
    case kWheel: {
      if (!IdleAll()) break;
      mWheelOpen = true;
      // The HUD's button opens the paid wheel (its first spin ever is free).
      Widget* wheel = CreateWheelOfFortune(false, mCoinsRect, false);
      if (mScene) {
        // The scene's return chain takes "WheelOfFortune" with its window
        // results.
        mScene->PauseAnimations(true);
        mScene->Push_to_queue(L"WheelOfFortune", wheel, &mWindowResults);
      } else {
        delete wheel;
      }
      break;
    }
    case kOffer:
      if (AnyWindowOpen()) break;
      OfferSystem::ShowLimitedTimeOffer();
      // The mark is cleared when a window named "offerwindow" closes, so the offer's window has to
      // report under that name.
      mOfferOpen = true;
      break;
    case kServerTime: {
      ServerTime* clock = ServerTime::GetInstance();
      clock->SetUseServer(!clock->UseServer());
      MPTK::logMessage(clock->UseServer() ? "ServerTime Enabled" : "ServerTime Disabled");
      mServerSwitch->mImage = Picture(clock->UseServer() ? kAcceptImage : kCheckboxImage);
      break;
    }
    default: break;
  }
}

// Does not set mBankOpen; the bank button's case does that itself after the call. Without a scene
// there is no queue to take the window, so it is deleted here.
void UpperInterface::OpenBank(bool flag) {
  auto* bank = new Bank(mCoinsRect, this, flag, "scene");
  if (!mScene) {
    delete bank;
    return;
  }
  mScene->PauseAnimations(true);
  mScene->Push_to_queue(L"bankWindow", bank, &mWindowResults);
}

void UpperInterface::OpenStore(bool flag, int tab, bool force) {
  if (!force) {
    if (mStoreOpen) return;
    mStoreOpen = true;
  }
  // Only a tab above 0 is passed on: 2 stays 2, while 0 and negative values become -1.
  auto* store = new TStore(tab > 0 ? tab : -1, flag);
  if (!mScene) {
    delete store;
    return;
  }
  mScene->PauseAnimations(true);
  mScene->Push_to_queue(L"tstore", store, &mWindowResults);
}

void UpperInterface::ShowStoreButton(bool show) {
  mStoreShown = show;
  mStoreButton->SetVisible(show);
}

// Showing replaces the count but adds a badge picture on each call, so the ids are collected and
// hiding removes them all. It also restarts the bubble's wait, so the bubble comes a full interval
// after the latest show.
void UpperInterface::ShowMessagesButton(bool show, int count) {
  if (show) {
    mMessages->RemovedAllText();
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    const int tx = Layout("messenger_pigeon_btn_textx"), ty = Layout("messenger_pigeon_btn_texty");
    // The number is centred on the layout's point in a 40 by 40 box: a textx of 100 gives a box
    // from 80 to 120.
    mMessages->SetText(StringToKivoString(text), 2, 0, TRect<int>(tx - 20, ty - 20, 40, 40), KivoColor::White,
                       FONT_ZEZOZ_IVU_75, BadgeScale(count));
    mBadgeIds.push_back(mMessages->SetImage(
        Picture("images/commons/buttons/message_shape"), 1, 0,
        KivoVector2{static_cast<float>(Layout("messenger_pigeon_btn_cx")),
                    static_cast<float>(Layout("messenger_pigeon_btn_cy"))}));
    mLastBubbleTime = Clock();
  } else {
    for (int id : mBadgeIds) mMessages->RemoveImage(id);
    mBadgeIds.clear();
    mMessages->RemovedAllText();
    mLastBubbleTime = 0;
  }
  // A pigeon on show is not hidden at once. mMessagesShown stays true so that it is still drawn
  // while it walks off, and UpdatePigeon clears the flag at the end.
  if (mMessagesShown && !show) {
    mPigeonLeaveRequest = true;
  } else {
    mMessagesShown = show;
    mMessages->SetVisible(show);
  }
}

// The button stands at half the screen's height: a picture 168 high on a screen of 768 gets y 300.
void UpperInterface::SetupWheelFortuneButton() {
  SharedItemRef<KivoImage> wheel = Picture("images/commons/buttons/fortune_button");
  mWheel =
      MakePictureButton(kWheel, this, wheel, Layout("wof_btn_x"), (ScreenHeight() - H(wheel)) / 2);
  mWheel->SetClickZone(0.65f);
}

// Asking for appear shows the button even if show is false. The button is created on first need,
// and hiding keeps it for the next time. For an appearance the scale is set to 0 before Show, so
// the button does not start at full size.
void UpperInterface::ShowWheelOfFortuneButton(bool show, bool appear) {
  if (show || appear) {
    if (!mWheel) SetupWheelFortuneButton();
    mWheelShown = true;
    if (appear) {
      mWheel->mScale = 0;
      mWheel->Show();
    } else {
      mWheel->SetVisible(true);
    }
    return;
  }
  mWheelShown = false;
  if (mWheel) mWheel->SetVisible(false);
}

void UpperInterface::ShowCarriageBtn(bool show) {
  mCarriageShown = show;
  mCarriages->SetVisible(show);
}

// Unlike ShowCarriageBtn this leaves mCarriageShown alone. The button stays in the touch and
// drawing lists, where HitButton and DrawButton pass over it while it is invisible.
void UpperInterface::SetCarrBtnVisible(bool show) { mCarriages->SetVisible(show); }

// Acts only on exactly one building: it hides the button and answers true. With none, or with two
// or more, nothing changes and the answer is false.
bool UpperInterface::CheckCarriageBtn() {
  if (hudprofile::Buildings().size() != 1) return false;
  ShowCarriageBtn(false);
  return true;
}

void UpperInterface::ReleaseButtons() {
  for (ZX5Button* b : StandAlone()) b->ReleaseButton();
  for (Button* b : {mBank.get(), mStoreButton.get(), mOfferButton.get(), mMessages.get(),
                    mCarriages.get(), mWheel.get()})
    if (b) b->ReleaseButton();
}

// --- touches ----------------------------------------------------------------------------

bool UpperInterface::HitButton(Button& b, int x, int y) {
  // The rectangle is relative to the button's place, so the touch is shifted by that place before
  // the test.
  return b.IsVisible() && b.GetRect().Contains(x - b.mX, y - b.mY);
}

// Answers whether the HUD takes the touch. The first button hit decides: with a window open the
// answer is false and nothing behind that button is tried.
bool UpperInterface::OnMouseDown(int x, int y) {
  for (Button* b : TouchOrder()) {
    if (!HitButton(*b, x, y)) continue;
    if (AnyWindowOpen()) return false;
    b->MouseDown(x - b->mX, y - b->mY, 1);
    return true;
  }
  // While a purchase runs, a touch that hit none of the buttons above is swallowed, so neither the
  // options buttons nor the caller act on it.
  if (mStore->mInProgress) return true;
  for (ZX5Button* b : StandAlone()) {
    if (b == mBackToPlayer.get() && AnyWindowOpen()) continue;
    if (b->OnMouseDown(x, y)) return true;
  }
  // Presses on the two plates are claimed although nothing happens yet; the lives plate acts on
  // the release, in OnMouseUp.
  return mLivesRect.Contains(x, y) || mCoinsRect.Contains(x, y);
}

bool UpperInterface::OnMouseDrag(int x, int y) {
  bool held = false;
  for (Button* b : TouchOrder()) {
    // Read before MouseDrag, so a button that lets go during this drag still counts as held for
    // the answer.
    held = held || b->mHeld;
    b->MouseDrag(x - b->mX, y - b->mY);
  }
  return held;
}

// The release goes to hidden buttons too, so one that was hidden between press and release still
// hears of it. The buttons come before the lives plate: if one of them opens a window here, its
// mark keeps the lives popup from opening as well.
void UpperInterface::OnMouseUp(int x, int y) {
  for (Button* b : {mBank.get(), mStoreButton.get(), mOfferButton.get(), mCarriages.get(),
                    mMessages.get(), mWheel.get()})
    if (b) b->MouseUp(x - b->mX, y - b->mY, 1);
  if (mStore->mInProgress) return;
  for (ZX5Button* b : StandAlone()) b->MouseUp(x, y);
  if (!mLivesRect.Contains(x, y) || AnyWindowOpen()) return;
  mBuyLivesOpen = true;
  if (!mScene) return;
  mScene->mBusy = true;
  auto* popup = new BuyLivesPopup(true, "scene", false);
  // This popup goes straight to the stage instead of through the scene's queue, but with the same
  // listener, so OnPop clears its mark like the others'.
  VoruZuvuder::Stage::GetCenterStage()->Push(L"buy_window", popup, &mWindowResults, false, 0);
  if (FoundationExtras* f = GetNeighbours().foundation) f->PlaySound("coolbutton", false);
  mScene->PauseAnimations(true);
}

// The names have to match those under which the windows were pushed; a mismatch would leave a mark
// set and the HUD blocked. Other names change nothing.
void UpperInterface::WindowClosed(const KivoString& name) {
  const std::string n = KivoStringToString(name);
  if (n == "bankWindow") mBankOpen = false;
  else if (n == "tstore") mStoreOpen = false;
  else if (n == "AwardWindow") mAwardOpen = false;
  else if (n == "WheelOfFortune") mWheelOpen = false;
  else if (n == "buy_window") mBuyLivesOpen = false;
  else if (n == "offerwindow") mOfferOpen = false;
  else if (n == "Messages_Window") mMessagesOpen = mMessagesWindowUp = false;
}

void UpperInterface::WindowResults::OnPop(KivoString name, int code) {
  // The HUD's own marks are cleared before the scene is told. Clearing them afterwards would wipe
  // the mark of a window that the scene opens in its answer.
  mHud->ReleaseButtons();
  mHud->WindowClosed(name);
  if (Scene* scene = mHud->mScene) {
    scene->mShowing = false;
    scene->mBusy = false;
    scene->PauseAnimations(false);
    // The scene's window results decide what follows; they may open the
    // next window and set its mark again.
    scene->OnPop(name, code);
  }
}

// --- frame ------------------------------------------------------------------------------

void UpperInterface::UpdateFrac(float x) { mGlowAngle += x * kGlowStep; }

void UpperInterface::UpdateF(float dt) {
  UpdateFrac(100 * dt);
  for (Button* b : {mBank.get(), mStoreButton.get(), mOfferButton.get(), mMessages.get(),
                    mCarriages.get(), mWheel.get()})
    if (b) b->UpdateF(dt);
  UpdateBubble();
  UpdatePigeon();
  UpdatePendingPurchase(dt);
  UpdateSaleLabels();
  for (ZX5Button* b : StandAlone()) b->Update(dt);
  // The pulse runs at 8 phases a second, about an eighth of a second in all. The cap on dt limits
  // a step to 0.32, so even on slow frames the pulse takes four updates (0.32, 0.64, 0.96, 1.28)
  // and is not skipped.
  if (mCoinPulse) {
    mCoinPhase += std::min(dt, 0.04f) * 8;
    if (mCoinPhase > 1) {
      mCoinPhase = 0;
      mCoinPulse = false;
    }
  }
  // The scale peaks at 1.2 when the phase is 0.5 and is back to 1 at phase 0, so the line also
  // holds at rest.
  mCoinText->SetScale(1 + 0.2f * std::sin(kPi * mCoinPhase));
  // Asked anew each frame, so the button and its countdown vanish without a further call once the
  // offer is gone. Touch handling and drawing use the same flag.
  mOfferShown = OfferSystem::HaveLimitedTimeOffer();
  mOfferButton->SetVisible(mOfferShown);
  mOfferTime->SetEnabled(mOfferShown);
  mOfferTime->Update(dt);
}

void UpperInterface::RemoveBubble() {
  if (!mBubble) return;
  // The member is cleared first, so a nested call finds nothing to remove. Whether the bubble is
  // managed has to be asked before RemoveWidget, since the bubble may no longer exist after it.
  Bubble* bubble = mBubble;
  mBubble = nullptr;
  // Out of a managed tree the bubble deletes itself; out of none it is ours.
  const bool managed = bubble->GetManager() != nullptr;
  if (mScene) mScene->RemoveWidget(bubble);
  if (!managed) delete bubble;
}

void UpperInterface::UpdateBubble() {
  if (!mMessagesShown) {
    RemoveBubble();
    return;
  }
  if (mBubble && mBubble->clicked) {
    RemoveBubble();
    // A click restarts the wait, so the next bubble comes only after the full interval.
    mLastBubbleTime = Clock();
    return;
  }
  if (mBubble || mMessagesWindowUp) return;
  const unsigned wait = static_cast<unsigned>(DataManager::getInstance()->GetMessengerPigeonTimer());
  // The wait is in seconds and the clock in milliseconds: 30 means more than 30000 ticks. The
  // unsigned difference stays right when the clock wraps round to 0.
  if (Clock() - mLastBubbleTime <= wait * 1000u) return;
  SocialServices* social = GetNeighbours().social;
  const size_t news = social ? social->GetDevMail().size() + social->GetFriendsNews().size() : 0;
  // mLastBubbleTime is left as it is here, so once the wait is over the check repeats each frame
  // and the bubble comes as soon as there is news and the scene allows it.
  if (news == 0 || !mScene || !mScene->CheckEventList()) return;
  mBubble = new Bubble;
  mBubble->Init(false);
  mScene->AddWidget(mBubble);
}

// The pigeon leaves in two steps: first the running animation has to end before "walk1" starts,
// then "walk1" has to end before the button is hidden. The return keeps the second test out of the
// frame in which the walk begins.
void UpperInterface::UpdatePigeon() {
  if (mPigeonLeaveRequest && !mMessages->AnimIsPlaying()) {
    mMessages->PlayAnimation("walk1", false, false, 1);
    mPigeonLeaveRequest = false;
    mPigeonLeaving = true;
    return;
  }
  if (mPigeonLeaving && !mMessages->AnimIsPlaying()) {
    mPigeonLeaving = false;
    mMessagesShown = false;
    mMessages->SetVisible(false);
  }
}

void UpperInterface::UpdateSaleLabels() {
  // Both sales are validated before SaleActive is read, so the labels show the state after that
  // check.
  Stocks::validateBankActiveStock();
  Stocks::validateStoreActiveStock();
  const bool ru = TInstances::GetTInst().mLanguage == "ru";
  SaleLabel(*mBank, ru ? "label_ru" : "label", "images/commons/upper_interface/label",
            Layout("open_bank_btn_x") + W(Picture("images/commons/buttons/shop_add")),
            &mBankLabelId, hudprofile::SaleActive("bank"));
  SaleLabel(*mStoreButton, "label_store", "images/commons/upper_interface/ticket",
            Layout("open_store_btn_x") + Layout("open_store_btn_aw"), &mStoreTicketId,
            hudprofile::SaleActive("store"));
}

void UpperInterface::SaleLabel(Button& b, const std::string& labelName, const char* image,
                               int anchorX, int* id, bool active) {
  // An id of -1 means that no label is on the button. Nothing is done while label and sale agree,
  // so a running sale does not add a new picture each frame.
  if (active == (*id >= 0)) return;
  if (!active) {
    b.RemoveImage(*id);
    *id = -1;
    return;
  }
  SharedItemRef<KivoImage> label = Picture(image);
  // The label's place on the button, from the button's nominal top-left.
  const int x = anchorX - W(label) - Layout(labelName + "_shift_x") - b.mX - b.GetMargins().x;
  const int y = Layout(labelName + "_y") - b.mY - b.GetMargins().y;
  *id = b.SetImage(label, 3, 0, KivoVector2{static_cast<float>(x), static_cast<float>(y)});
}

// --- coins ------------------------------------------------------------------------------

void UpperInterface::UpdateCoinsText(bool pulse) {
  // Takes the full balance from the profile each time, which also ends any deduction made in the
  // constructor. A pulse that is still running starts again from phase 0.
  mShownCoins = hudprofile::Coins();
  mCoinText->SetString(std::to_string(mShownCoins));
  mCoinText->font = FONT_ZEZOZ_IVU_75;
  if (pulse) {
    mCoinPulse = true;
    mCoinPhase = 0;
  }
}

float UpperInterface::GetCoinScale() const { return mCoinText->spec.transform.m00; }

// --- drawing ----------------------------------------------------------------------------

void UpperInterface::DrawButton(Graphics* g, Button& b) {
  if (!b.IsVisible()) return;
  // The state is saved round the shift so that the next button is placed from the screen's origin
  // again.
  g->PushState();
  g->Translate(b.mX, b.mY);
  b.Draw(g);
  g->PopState();
}

std::string UpperInterface::TimerText(int seconds) {
  if (seconds <= 0) return std::string();
  const int m = seconds / 60, s = seconds % 60;
  char text[32];
  // Seconds below 10 get a leading zero: 65 gives "1:05" and 130 gives "2:10". Minutes are not
  // split into hours, so 3600 gives "60:00".
  std::snprintf(text, sizeof text, s < 10 ? "%d:0%d" : "%d:%d", m, s);
  return text;
}

// The order is the layering: what is drawn later lies on top. The colour goes back to white before
// the pictures so that an earlier tint does not carry over to them.
void UpperInterface::DrawEmbeded(Graphics* g) {
  if (!g) return;
  g->SetColor(KivoColor::White);
  if (mCoinsPanel) g->DrawImage(mCoinsPanel.Get(), mCoinsX, mCoinsY);
  if (mCoinText->font) mCoinText->Draw(g, TDrawSpec(), -1);
  DrawButton(g, *mBank);
  if (mCarriageShown) DrawButton(g, *mCarriages);
  if (mStoreShown) DrawButton(g, *mStoreButton);
  if (mOfferShown) DrawButton(g, *mOfferButton);
  if (mMessagesShown) DrawButton(g, *mMessages);
  const int timer = hudprofile::LifeTimer();
  if (timer > 0) {
    if (mTimerImage) g->DrawImage(mTimerImage.Get(), mTimerX, mTimerY);
    DrawCentred(g, FONT_ZEZOZ_IVU_75, TimerText(timer), mTimerTextRect, 0.5f);
  }
  g->SetColor(KivoColor::White);
  if (mLivesPanel) g->DrawImage(mLivesPanel.Get(), mLivesX, mLivesY);
  char lives[32];
  std::snprintf(lives, sizeof lives, "%d/%d", hudprofile::Hearts(), hudprofile::MaxHearts());
  DrawCentred(g, FONT_ZEZOZ_IVU_75, lives, mLivesTextRect, 0.6f);
  g->SetColor(KivoColor::White);
  for (ZX5Button* b : StandAlone())
    if (b->mVisible) b->Draw(g);
  mStore->Draw(g);
  if (mWheelShown && mWheel && mWheel->IsVisible()) {
    if (mWheelGlow) {
      // The glow turns about its own middle, which is placed on the middle of the wheel button: a
      // button at x 10 with a rectangle from 0 and 100 wide gives 60. It is drawn before the
      // button so that it lies behind it.
      KivoMatrix3 m = KivoMatrix3::GetRotation(mGlowAngle * kPi / 180);
      const TRect<int> r = mWheel->GetRect();
      m.m02 = mWheel->mX + r.x + r.width / 2.0f;
      m.m12 = mWheel->mY + r.y + r.height / 2.0f;
      g->DrawImageMatrix(mWheelGlow.Get(), m, W(mWheelGlow) * 0.5f, H(mWheelGlow) * 0.5f);
    }
    DrawButton(g, *mWheel);
  }
  if (mOfferShown) mOfferTime->Draw(g);
}

}  // namespace Kivo
