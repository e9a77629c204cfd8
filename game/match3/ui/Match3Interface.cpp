/*
 * Runs the level HUD: the options button with its pause menu, the bank button, the coin counter
 * and the goal panels. The constructor reads the layout and builds the buttons; AddPanel then
 * creates a panel per goal kind, and the Add calls for drops, resources and bots fill panels that
 * must exist by then. All of them draw on one counter of four slots. Each frame UpdateF advances
 * the fade, buttons and coins, and the panels only while unpaused. Drawing comes in two passes:
 * Draw for coins, bank and panels, DrawFade for the dimming and the menu buttons above it.
 */
#include "game/match3/ui/Match3Interface.h"

#include <cmath>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/sprites/Updater.h"
#include "game/foundation/stage/Stage.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/profile/contract/LevelStartProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/windows/OptionsButtons.h"
#include "halvex/core/MPTK.h"
#ifdef HALVEX_DEVELOPER_TOOLS
#include "game/shell/dev/CheatsPanel.h"
#endif

namespace Kivo {

namespace {


// Every key of the group; a missing one is logged by name once per HUD.
const char* const kRequiredKeys[] = {
    "options_x", "options_y", "sound_x", "sound_y", "music_x", "music_y", "exit_x", "exit_y",
    "cheats_x", "cheats_y", "bankRect_x", "bankRect_y", "bankRect_w", "bankRect_h",
    "open_bank_btn_x", "open_bank_btn_y", "crystal_ico_x", "crystal_ico_y", "crystal_text_x",
    "crystal_text_y", "crystal_text_w", "crystal_text_h", "target_pos1_x", "target_pos1_y",
    "target_pos2_x", "target_pos2_y", "target_pos3_x", "target_pos3_y", "target_pos4_x",
    "target_pos4_y", "targetpos_one_x", "targetpos_one_y", "targetpos_two1_x", "targetpos_two1_y",
    "targetpos_two2_x", "targetpos_two2_y", "targetpos_three1_x", "targetpos_three1_y",
    "targetpos_three2_x", "targetpos_three2_y", "targetpos_three3_x", "targetpos_three3_y",
    "skull_panel_x", "skull_panel_y", "finish_icon_x", "finish_icon_y"};

// False in builds without the developer tools, so mCheat stays null there; that is why loops that
// include it test each pointer.
bool DeveloperMode() {
#ifdef HALVEX_DEVELOPER_TOOLS
  return TInstances::GetTInst().mCheatMode;
#else
  return false;
#endif
}

// Zero without an application; UpdateFrac checks for a zero height before dividing by it.
int ScreenWidth() { return gKivoAppBase ? gKivoAppBase->GetWidth() : 0; }
int ScreenHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

std::unique_ptr<ZX5Button> MakeButton(int id, ButtonListener* listener, const char* image) {
  return std::make_unique<ZX5Button>(id, listener, match3ui::Picture(image));
}


// A new panel of a goal, counting into the board's goals list.
template <class Panel>
Panel& Make(std::unique_ptr<Panel>& panel, match3ui::GoalList* goals) {
  // Assigning destroys an earlier panel of the same kind, so a second AddPanel for a goal starts
  // it afresh. The goals list is set before the caller runs Init.
  panel = std::make_unique<Panel>();
  panel->SetGoals(goals);
  return *panel;
}

}  // namespace

TMatch3Interface::TMatch3Interface(TMatch3Puzzle* board) : mBoard(board) {
  // 1. The layout group; every key is required, a missing one reads 0.
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"TMatch3Interface"));
  // Missing keys are written into the map as 0, not just defaulted on reading, because
  // PlaceButtons hands the whole map on.
  for (const char* key : kRequiredKeys) {
    if (mLayout.find(key) == mLayout.end()) {
      MPTK::logMessage("TMatch3Interface: missing layout key %s", key);
      mLayout[key] = 0;
    }
  }
  // 2-3. The options button and its pause menu.
  mOptions = MakeButton(kOptions, this, optionsart::kOptions);
  mSound = MakeButton(kSound, this, optionsart::kSound);
  mMusic = MakeButton(kMusic, this, optionsart::kMusic);
  mExit = MakeButton(kExit, this, optionsart::kExit);
  if (DeveloperMode()) mCheat = MakeButton(kCheat, this, "images/commons/buttons/cheat");
  PlaceButtons();
  // 4. The bank "+".
  mBankRect = TRect<int>(Layout("bankRect_x"), Layout("bankRect_y"), Layout("bankRect_w"), Layout("bankRect_h"));
  mBank = MakeButton(kBank, this, "images/commons/buttons/shop_add");
  mBank->SetCoordinates(Layout("open_bank_btn_x"), Layout("open_bank_btn_y"), 0);
  mBank->SetClickZone(mBankRect);
  // 5.
  mTargetFrame = match3ui::Picture("images/match3/interface/target");
  mCrystalIcon = match3ui::Picture("images/commons/upper_interface/interface_crystal");
  mCrystalX = Layout("crystal_ico_x");
  mCrystalY = Layout("crystal_ico_y");
  mCrystalRect = TRect<int>(Layout("crystal_text_x"), Layout("crystal_text_y"), Layout("crystal_text_w"),
                            Layout("crystal_text_h"));
  // 6.
  mOverlayAlpha = 255;
  // The fade starts one screen height below zero, and UpdateFrac raises it to 0 while the game is
  // paused.
  mOverlayOffset = -static_cast<float>(ScreenHeight());
  // 7. The coin text.
  mCoinSprite = TMyText::Create(10, std::string("0"), FONT_ZEZOZ_IVU_75);
  match3ui::Place(*mCoinSprite, static_cast<float>(mCrystalRect.x), static_cast<float>(mCrystalRect.y));
  // The rectangle starts at 0,0 because the sprite itself already stands at the crystal text's
  // corner.
  mCoinSprite->SetRect(TRect<int>(0, 0, mCrystalRect.width, mCrystalRect.height));
  // Forced, since an ordinary refresh accepts only a falling count and nothing real has been shown
  // yet.
  Refresh(true);
  mCoinSprite->SetCenterAuto();
  // 8-9. Sound and music as the application has them.
  if (gKivoAppBase && gKivoAppBase->GetSfxVolume() == 0) {
    mSound->mImage = match3ui::Picture(optionsart::kSoundMute);
    gKivoAppBase->SetSfxVolume(0);
  } else if (gKivoAppBase) {
    // Effects are either off or full: a stored volume of 40 becomes 100 here.
    gKivoAppBase->SetSfxVolume(100);
  }
  TSoundSystem* sound = TSoundSystem::GetInstance();
  if (gKivoAppBase && gKivoAppBase->GetMusicVolume() == 0) {
    sound->SetMusicVolume(0);
    mMusic->mImage = match3ui::Picture(optionsart::kMusicMute);
  } else {
    sound->SetMusicVolume(sound->getCurrentMusicVolume());
  }
  // 10. Goal slots.
  for (int d = 1; d <= 4; ++d) {
    char x[32], y[32];
    std::snprintf(x, sizeof x, "target_pos%d_x", d);
    std::snprintf(y, sizeof y, "target_pos%d_y", d);
    mSlots[d - 1] = KivoVector2(static_cast<float>(Layout(x)), static_cast<float>(Layout(y)));
  }
  mSkullX = Layout("skull_panel_x");
  mSkullY = Layout("skull_panel_y");
}

TMatch3Interface::~TMatch3Interface() {
  mNextSlot = 0;
  // The centre stage's updaters, without making a stage that is gone.
  UpdaterList::Centre().SetPauseUpdaters(false);
}

int TMatch3Interface::Layout(const std::string& key) const {
  // Uses find because the method is const and indexing a map would insert the key.
  auto it = mLayout.find(key);
  return it == mLayout.end() ? 0 : it->second;
}

void TMatch3Interface::PlaceButtons() {
  PlaceOptionsFoldOut(*mOptions,
                      {{mSound.get(), "sound_x", "sound_y"},
                       {mMusic.get(), "music_x", "music_y"},
                       {mExit.get(), "exit_x", "exit_y"},
                       {mCheat.get(), "cheats_x", "cheats_y"}},
                      mLayout);
}

// Null for an unknown id, and for the cheat button outside developer mode, so callers must test
// the result.
ZX5Button* TMatch3Interface::GetButton(int id) const {
  switch (id) {
    case kOptions: return mOptions.get();
    case kMusic: return mMusic.get();
    case kSound: return mSound.get();
    case kExit: return mExit.get();
    case kBank: return mBank.get();
    case kCheat: return mCheat.get();
    default: return nullptr;
  }
}

// --- buttons, keys and touches -------------------------------------------------------

void TMatch3Interface::ButtonDepress(int id) {
  switch (id) {
    // False means toggle here: the same button opens the menu and closes it.
    case kOptions: SetPause(false); break;
    case kMusic: ToggleMusic(*mMusic); break;
    case kSound: ToggleSoundEffects(*mSound); break;
    case kExit:
      if (mBoard) mBoard->OpenExit();
      // While this is set, MouseDown and MouseUp return at once, so the HUD ignores touches under
      // the exit dialog.
      mExitConfirmShown = true;
      break;
    case kBank:
      if (mBoard) mBoard->OpenBank(false, -1);
      break;
    case kCheat:
#ifdef HALVEX_DEVELOPER_TOOLS
      if (mBoard) OpenLevelCheatsPanel(mBoard);
#endif
      break;
    default: break;
  }
}

void TMatch3Interface::KeyUp(int key) {
  if (key == kBackKey) ButtonDepress(kExit);
}

void TMatch3Interface::MouseDown(int x, int y, int) {
  if (mExitConfirmShown) return;
  bool hit = false;
  // Every button is offered the press, with no early exit; hit only records whether one took it.
  // The bank is left out because it has its own condition below.
  for (ZX5Button* b : {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(), mCheat.get()}) {
    if (b && b->OnMouseDown(x, y)) hit = true;
  }
  // A tap beside the menu resumes the game. The return keeps that same tap from also pressing the
  // bank button, which would be live again after SetPause.
  if (mPaused && !hit) {
    if (mBoard && mBoard->mBoardPopupOpen) mBoard->mBoardPopupOpen = false;
    SetPause(false);
    return;
  }
  if (!mPaused && !(mBoard && mBoard->bPreWin)) mBank->OnMouseDown(x, y);
}

void TMatch3Interface::MouseUp(int x, int y) {
  if (mExitConfirmShown) return;
  // Releases go to the bank too, whatever the pause state, so a press begun before a pause still
  // gets its end.
  for (ZX5Button* b : {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(), mBank.get(), mCheat.get()}) {
    if (b) b->MouseUp(x, y);
  }
}

// --- pause -----------------------------------------------------------------------------

void TMatch3Interface::SetPause(bool show) {
  // True only opens: it does nothing when already paused, and otherwise pauses and draws a frame
  // at once. False flips the state either way and draws nothing extra.
  if (show && mPaused) return;
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  mPaused = !mPaused;
  mPauseMenu = mPaused;
  if (stage) stage->SetPauseUpdaters(mPaused);
  // Only on entering the pause; resuming leaves the inventory as it is.
  if (mPaused && mBoard && mBoard->mInventory) mBoard->mInventory->ResetInventory();
  // The menu's direction comes from the sound button, not from mPaused. The four buttons must
  // therefore share one enabled state: enabling or disabling the sound button elsewhere would make
  // the menu open on resume and close on pause.
  const bool open = !mSound->mEnabled;
  for (ZX5Button* b : {mSound.get(), mMusic.get(), mExit.get(), mCheat.get()}) {
    if (!b) continue;
    b->SetEnabled(open);
    if (open) b->mVisible = true;
  }
  // Last, so that the frame already shows the flipped flags and the enabled buttons.
  if (mPaused && show) DrawPausedFrame();
}

void TMatch3Interface::DrawPausedFrame() {
  if (!gKivoAppBase) return;
  // Draws and presents one frame outside the normal loop, so it sets up its own graphics state,
  // including the shift to the game area's origin, and pops it only after rendering.
  Graphics screen(nullptr);
  Graphics* g = &screen;
  g->PushState();
  int gx = 0, gy = 0;
  gKivoAppBase->GetGamePoint(gx, gy);
  g->Translate(gx, gy);
  for (ZX5Button* b : {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(), mBank.get()}) b->mScale = 1.0f;
  for (ZX5Button* b : {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(), mBank.get(), mCheat.get()}) {
    // A single very short step, so the buttons are updated once after the change of state before
    // they are drawn.
    if (b) b->Update(0.0016f);
  }
  Draw(g);
  DrawFade(g);
  // Throwaway values for the render call; the frame loop's own counters are not passed.
  uint32_t last = 0;
  double accumulated = 0;
  gKivoAppBase->_Render(last, accumulated);
  g->PopState();
}

void TMatch3Interface::UpdateFrac(float f) {
  // Runs only while paused and stops for good at 0. Resuming does not wind the offset back, so a
  // fade cut short continues at the next pause, and a finished one stays at full strength.
  if (!mPaused || mOverlayOffset >= 0) return;
  mOverlayOffset = std::min(0.0f, mOverlayOffset + 20 * f);
  const int h = ScreenHeight();
  // Maps the offset to 0..255: at height 800, an offset of -400 gives 127. UpdateF passes
  // hundredths of a second, so the offset gains 2000 a second and 800 takes 0.4 s.
  mOverlayAlpha = h > 0 ? static_cast<int>((h + mOverlayOffset) * 255 / h) : 255;
}

void TMatch3Interface::DrawFade(Graphics* g) {
  if (!g) return;
  if (mPaused) {
    g->SetColorizeImages(true);
    const int w = ScreenWidth(), h = ScreenHeight();
    // In this mode the board is hidden completely behind black with a centred text; otherwise it
    // stays visible through the dimming.
    if (mGameTimerMode) {
      g->SetColor(KivoColor(0, 0, 0, 255));
      g->FillRect(0, 0, w, h);
      const KivoString text = gKivoAppBase ? gKivoAppBase->GetPropertiesString(L"M3_GAME_PAUSED") : KivoString();
      if (KivoFont* font = FONT_ZEZOZ_IVU_75) {
        g->SetColor(KivoColor::White);
        g->SetFont(font);
        g->DrawString(text, w / 2 - font->StringWidth(text) / 2, h / 2 - font->GetHeight() / 2);
      }
    } else {
      // Caps the dimming at about half: a full overlay of 255 gives 128, and 127 gives 63.
      g->SetColor(KivoColor(0, 0, 0, mOverlayAlpha * 128 / 255));
      g->FillRect(0, 0, w, h);
    }
    g->SetColorizeImages(false);
  }
  // Drawn whether paused or not, and after the fade, so the menu stays bright. The bank button
  // belongs to Draw and is dimmed with the rest.
  for (ZX5Button* b : {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(), mCheat.get()}) {
    if (b) b->Draw(g);
  }
}

// --- frame -------------------------------------------------------------------------------

void TMatch3Interface::UpdateF(float dt) {
  // The fade, buttons and coin text come before the pause check because they must keep moving
  // while the menu is open.
  UpdateFrac(dt * 100);
  for (ZX5Button* b : {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(), mBank.get(), mCheat.get()}) {
    if (b) b->Update(dt);
  }
  mCoinTimer += dt;
  // Spending is picked up by polling about once a second; gains wait for UpdateCoinsText.
  if (mCoinTimer > 1.0f) {
    mCoinTimer = 0;
    Refresh(false);
  }
  if (mCoinBump) {
    // The bump lasts a quarter of a second. Its sine gives scale 1 at the start, 1.2 halfway and 1
    // at the end, and resetting the time to 0 leaves the text at exactly 1.
    mCoinBumpTime += 4 * dt;
    if (mCoinBumpTime > 1) {
      mCoinBumpTime = 0;
      mCoinBump = false;
    }
  }
  const float s = 1 + 0.2f * std::sin(static_cast<float>(M_PI) * mCoinBumpTime);
  mCoinSprite->SetScale(s);
  // Goal panels freeze here, so flights under way land, and their numbers drop, only after the
  // game resumes.
  if (mPaused) return;
  if (mSkullPanel) mSkullPanel->Update(dt);
  if (mBackPanel) mBackPanel->Update(dt);
  if (mDiamondPanel) mDiamondPanel->Update(dt);
  if (mDropPanel) mDropPanel->Update(dt);
  if (mBotPanel) mBotPanel->Update(dt);
  if (mResourcesPanel) mResourcesPanel->Update(dt);
  if (mIcePanel) mIcePanel->Update(dt);
}

float TMatch3Interface::GetCoinScale() const { return mCoinSprite->spec.transform.m00; }

void TMatch3Interface::Draw(Graphics* g) {
  if (g) g->SetColor(KivoColor(255, 255, 255, mAlpha));
  mCoinSprite->Draw(g, TDrawSpec(), -1);
  if (g) g->SetFont(FONT_ZEZOZ_IVU_56);
  if (g) mBank->Draw(g);
  if (mSkullPanel) mSkullPanel->Draw(g);
  if (mBackPanel) mBackPanel->Draw(g);
  if (mDiamondPanel) mDiamondPanel->Draw(g);
  if (mDropPanel) mDropPanel->Draw(g);
  if (mResourcesPanel) mResourcesPanel->Draw(g);
  if (mBotPanel) mBotPanel->Draw(g);
  if (mIcePanel) mIcePanel->Draw(g);
}

void TMatch3Interface::SetAlpha(float a) {
  // Takes 0..1 and truncates: 0.5 becomes 127. Draw uses this value for its colour, while the
  // sprite and panels keep the fraction.
  mAlpha = static_cast<int>(a * 255);
  if (mSkullPanel) mSkullPanel->SetAlpha(a);
  if (mBackPanel) mBackPanel->SetAlpha(a);
  if (mDiamondPanel) mDiamondPanel->SetAlpha(a);
  if (mDropPanel) mDropPanel->SetAlpha(a);
  if (mResourcesPanel) mResourcesPanel->SetAlpha(a);
  if (mBotPanel) mBotPanel->SetAlpha(a);
  if (mIcePanel) mIcePanel->SetAlpha(a);
  for (ZX5Button* b : {mOptions.get(), mSound.get(), mMusic.get(), mExit.get(), mBank.get()}) b->SetAlpha(a);
  mCoinSprite->spec.alpha = a;
}

// --- coins ---------------------------------------------------------------------------------

void TMatch3Interface::Refresh(bool force) {
  const int coins = GamePlay::GetCoins();
  // Lower counts only: with 500 shown, 450 is taken over but 600 is not, so a gain stays hidden
  // until UpdateCoinsText announces it.
  if (coins < mShownCoins || force) {
    mShownCoins = coins;
    mCoinText = StringToKivoString(match3ui::Decimal(coins));
    mCoinSprite->text = mCoinText;
  }
}

void TMatch3Interface::UpdateCoinsText() {
  // Accepts a change in either direction and restarts the bump, even one already running.
  mCoinBump = true;
  mCoinBumpTime = 0;
  mShownCoins = GamePlay::GetCoins();
  mCoinText = StringToKivoString(match3ui::Decimal(mShownCoins));
  mCoinSprite->text = mCoinText;
}

// --- goal slots ------------------------------------------------------------------------------

void TMatch3Interface::AddPanel(int kind, int count, bool) {
  // The slots are placed again on every call, before any is handed out, so the board's goal total
  // must be set before the first panel is added. Two or three goals get their own layout only on a
  // phone; elsewhere the default places stay.
  const int goals = mBoard ? mBoard->mGoalTotal : 0;
  const bool phone = TInstances::GetTInst().mIsPhone;
  auto slot = [this](const std::string& x, const std::string& y) {
    return KivoVector2(static_cast<float>(Layout(x)), static_cast<float>(Layout(y)));
  };
  if (goals == 1) {
    mSlots[0] = slot("targetpos_one_x", "targetpos_one_y");
  } else if (goals == 2 && phone) {
    for (int d = 1; d <= 2; ++d)
      mSlots[d - 1] = slot("targetpos_two" + std::to_string(d) + "_x", "targetpos_two" + std::to_string(d) + "_y");
  } else if (goals == 3 && phone) {
    for (int d = 1; d <= 3; ++d)
      mSlots[d - 1] =
          slot("targetpos_three" + std::to_string(d) + "_x", "targetpos_three" + std::to_string(d) + "_y");
  }
  // Guards the read of mSlots below, and so applies even to kinds that take no slot themselves.
  if (mNextSlot >= 4) {
    MPTK::logMessage("TOO MANY PANELS!");
    return;
  }
  // A pointer into the board, kept by the panels, so the board's list must outlive them.
  match3ui::GoalList* list = mBoard ? &mBoard->mStartTasks : nullptr;
  const KivoVector2 at = mSlots[mNextSlot];
  switch (kind) {
    case COND_BACK:
      Make(mBackPanel, list).Init(count, at, KivoVector2(0, 0));
      ++mNextSlot;
      break;
    case COND_RESOURCES:
      // Resources, bots and drops leave mNextSlot alone: these panels hold several items, and each
      // item claims its slot when it is added.
      Make(mResourcesPanel, list).Init(0, at);
      break;
    case COND_BOT:
      Make(mBotPanel, list);
      break;
    case COND_SKULL:
      Make(mSkullPanel, list).Init(count, at, KivoVector2(0, 0));
      ++mNextSlot;
      break;
    case COND_DROPS:
      Make(mDropPanel, list).Init(count);
      break;
    case COND_DIAMOND:
      Make(mDiamondPanel, list).Init(count, at);
      ++mNextSlot;
      break;
    case COND_ICE:
      Make(mIcePanel, list).Init(count, at);
      ++mNextSlot;
      break;
    default: break;  // the score goal has no panel
  }
}

void TMatch3Interface::AddDropItem(int kind, int target, SharedItemRef<KivoImage> image, int startNum,
                                   int moves, bool wait, int startMoves, int maxNum) {
  // Ignored unless AddPanel has already made the drops panel.
  if (!mDropPanel) return;
  if (mNextSlot >= 4) {
    MPTK::logMessage("TOO MANY DROPS");
    return;
  }
  // Takes the slot and moves the counter on in one step, so each item has a place of its own.
  mDropPanel->AddItem(kind, target, image, startNum, mSlots[mNextSlot++], moves, wait, startMoves, maxNum);
}

void TMatch3Interface::AddResource(KivoString name, int count, SharedItemRef<KivoImage> image, int extra) {
  if (!mResourcesPanel) return;
  if (mNextSlot >= 4) {
    MPTK::logMessage("TOO MANY RESOURCES");
    return;
  }
  mResourcesPanel->AddResource(name, count, image, mSlots[mNextSlot++], extra);
}

void TMatch3Interface::AddBot(std::string name, int count, SharedItemRef<KivoImage> image) {
  if (!mBotPanel) return;
  if (mNextSlot >= 4) {
    MPTK::logMessage("TOO MANY RESOURCES");
    return;
  }
  // The counter moves only when the panel took a new name. After two calls for one bot and one for
  // another, two slots are used, not three.
  if (mBotPanel->AddBot(name, count, image, mSlots[mNextSlot])) ++mNextSlot;
}

KivoVector2 TMatch3Interface::FlyDest() const {
  // Without a skull panel, flights are sent to the first goal slot.
  return mSkullPanel ? mSkullPanel->GetDestPos() : mSlots[0];
}

std::shared_ptr<TSprite> TMatch3Interface::GetSprite() {
  // Builds a new sprite tree on each call, so the caller's changes do not touch the HUD or an
  // earlier result.
  auto sprite = TSprite::Create(999);
  auto crystal = TSprite::Create(999, mCrystalIcon);
  match3ui::Place(*crystal, static_cast<float>(mCrystalX), static_cast<float>(mCrystalY));
  sprite->AddChild(crystal);
  // The skulls' frame only behind a skull counter: alone it is a stray box.
  if (mSkullPanel) {
    auto frame = TSprite::Create(1, mTargetFrame);
    match3ui::Place(*frame, static_cast<float>(mSkullX), static_cast<float>(mSkullY));
    sprite->AddChild(frame);
  }
  return sprite;
}

}  // namespace Kivo
