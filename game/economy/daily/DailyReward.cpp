/*
 * Builds and runs the daily reward window for a three-day cycle: coins on days 1 and 2, the wheel
 * on day 3. The constructor fixes the day and lays out a sprite tree under mRoot; UpdateF then
 * steps mPhase from opening through waiting, glow and flight to closing. ButtonDepress only starts
 * the glow, and the coins are credited by Settle when the flight ends. The return code tells the
 * opener how the window went: -55 for the wheel's day, -50 for the bank. mForBank and the phase
 * keep those two exits from crossing.
 */
#include "game/economy/daily/DailyReward.h"

#include <algorithm>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/economy/WindowParts.h"
#include "game/economy/contract/WheelWindows.h"
#include "game/economy/daily/DailyRewardCycle.h"
#include "game/economy/wheel/SpriteTurn.h"
#include "game/economy/wheel/WheelOfFortuneLogic.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/match3/ui/FxEffects.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "KivoRavez/util/MTRand.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

// When set, this profile takes the place of the global one in every method here, since they all go
// through Profile().
GamePlay::PlayerProfile* DailyReward::sProfile = nullptr;

namespace {

// KeyUp turns this key into a press of Collect, so it takes the reward instead of dismissing the
// window.
constexpr int kBackKey = 98;

using economyparts::Text;

// The format must take exactly one int. It mostly builds per-day layout keys, so "glow_x%d" with 2
// gives "glow_x2"; text beyond 95 characters is cut off.
std::string Format(const char* format, int value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::shared_ptr<::TSprite> Picture(const std::string& path, int layer) {
  return ::TSprite::Create(layer, StageArt::SharedImage(path));
}

// Overwrites the translation part of the transform and leaves scale and rotation alone. For a
// child sprite the position is relative to its parent.
void Place(::TSprite& s, float x, float y) {
  s.spec.transform.m20 = x;
  s.spec.transform.m21 = y;
}

// Silent when the wheel's services have no sound function installed.
void Play(const std::string& name) {
  if (WheelOfFortuneLogic::GetServices().playSound) WheelOfFortuneLogic::GetServices().playSound(name);
}

}  // namespace

int DailyReward::Number(const std::string& key) const { return Settings::Number(mLayout, key); }

// The cast yields null when the global profile is missing or of another type, so each caller has
// to check the result.
GamePlay::PlayerProfile* DailyReward::Profile() const {
  if (sProfile) return sProfile;
  return dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
}

DailyReward::DailyReward(bool preview) : mPreview(preview) {
  GamePlay::PlayerProfile* profile = Profile();
  // Without a profile the day is worked out from an empty record. mDay stays fixed from here on,
  // even after Settle has moved the profile to the next day.
  mDay = dailyreward::DayOf(profile ? profile->GetDailyReward() : Json::Value(), preview);
  mRewards = DataManager::getInstance()->getDailyRewards();
  mWheelGate = DataManager::getInstance()->getShowLvlWheelOfFortune();
  const int level = profile ? profile->GetCurrentMatch3Level() : 0;
  MPTK::logMessage("DailyReward: day %d%s", mDay, preview ? " (preview)" : "");

  // Must come before the first Number() call, because every position below is looked up in
  // mLayout.
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"DailyReward"));
  CreateTexture();
  const float rootX = static_cast<float>(Number("pos_x")), rootY = static_cast<float>(Number("pos_y"));
  Place(*mRoot, rootX, rootY);
  // Texts are drawn straight to the window and not as children of mRoot, so their rectangles need
  // the root offset added by hand.
  const int rx = static_cast<int>(rootX), ry = static_cast<int>(rootY);

  mTitle = Text(L"IDS_DAILYREWARD_TITLE");
  mTitleRect = TRect<int>(rx + Number("title_x"), ry + Number("title_y"), Number("title_w"), Number("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  mDescription = Text(L"DAILY_REWARD_DESCR");
  mDescriptionRect =
      TRect<int>(rx + Number("descr_x"), ry + Number("descr_y"), Number("descr_w"), Number("descr_h"));

  // One field per day: days already taken get a check mark, today's and later ones show their
  // present, and the third shows the wheel. Today's field is kept in mField for the glow below.
  for (int i = 1; i <= 3; ++i) {
    std::shared_ptr<::TSprite> field = Picture("images/daily_reward/present_field", 1);
    const float fx = static_cast<float>(Number(Format("present_field_x%d", i)));
    const float fy = static_cast<float>(Number(Format("present_field_y%d", i)));
    Place(*field, fx, fy);
    mRoot->AddChild(field);
    if (i == mDay) mField = field;
    if (i < mDay) {
      std::shared_ptr<::TSprite> check = Picture("images/daily_reward/accept", 2);
      Place(*check, static_cast<float>(Number("check_mark_x")), static_cast<float>(Number("check_mark_y")));
      field->AddChild(check);
      continue;
    }
    if (i < 3) {
      std::shared_ptr<::TSprite> present = Picture("images/daily_reward/present", 2);
      Place(*present, static_cast<float>(Number("present_x")), static_cast<float>(Number("present_y")));
      std::shared_ptr<::TSprite> cover = Picture("images/daily_reward/present_cover", 4);
      Place(*cover, static_cast<float>(Number("present_cover_x")), static_cast<float>(Number("present_cover_y")));
      present->AddChild(cover);
      std::shared_ptr<::TSprite> gold = Picture(Format("images/daily_reward/gold_%d", i), 3);
      const float gx = static_cast<float>(Number(Format("gold_%d_x", i)));
      const float gy = static_cast<float>(Number(Format("gold_%d_y", i)));
      Place(*gold, gx, gy);
      present->AddChild(gold);
      field->AddChild(present);
      // The flying coins are drawn outside the sprite tree, so their start adds up the whole chain
      // of offsets: root, field, present and gold.
      if (i == mDay)
        mFlyStart = KivoVector2{rootX + fx + static_cast<float>(Number("present_x")) + gx,
                                rootY + fy + static_cast<float>(Number("present_y")) + gy};
    } else {
      mWheel = Picture("images/daily_reward/wheel", 5);
      Place(*mWheel, static_cast<float>(Number("powerup_x")), static_cast<float>(Number("powerup_y")));
      field->AddChild(mWheel);
      // The gate is the last locked level. With a gate of 10, level 10 still sees the dimmed wheel
      // and a message naming level 11, and level 11 sees it open.
      if (mWheelGate >= level) {
        mLocked = true;
        mWheel->spec.alpha = 0.4f;
        mMessage = Text(L"DR_WOF_AVAILABLE_MESSEGES") + std::to_wstring(mWheelGate + 1) +
                   Text(L"DR_WOF_AVAILABLE_MESSEGES_2");
        const float w = static_cast<float>(field->GetTextureWidth());
        const float h = static_cast<float>(field->GetTextureHeight());
        mMessageRect = TRect<int>(static_cast<int>(rootX + fx + 0.05f * w), static_cast<int>(rootY + fy + 0.25f * h),
                                  static_cast<int>(0.9f * w), static_cast<int>(0.5f * h));
        int width = 0;
        if (KivoFont* font = FONT_ZEZOZ_IVU_56) {
          font->SetScale(1.0f);
          width = font->StringWidth(mMessage);
        }
        // The text may measure up to twice the box width before it shrinks. With a field 200 wide
        // the limit is 360, so a message of 720 is drawn at 0.5. A missing font leaves the scale
        // at 1.
        mMessageScale = width > 0 ? std::min(1.0f, 2 * 0.9f * w / width) : 1.0f;
      }
    }
  }

  // Day 3 gets a turning glow inside its field and no mGlow. UpdateF relies on that: a null mGlow
  // makes the glow phase pass in a single frame.
  if (mField && mDay == 3) {
    mWheelGlow = Picture("images/daily_reward/wheel_glow", 2);
    Place(*mWheelGlow, mField->GetTextureWidth() / 2.0f, mField->GetTextureHeight() / 2.0f);
    mWheelGlow->SetCenterAuto();
    mWheelGlow->spec.alpha = 0;
    mField->AddChild(mWheelGlow);
  } else if (mField) {
    std::shared_ptr<::TSprite> reward = Picture("images/daily_reward/reward_field", 1);
    const float x = static_cast<float>(Number(Format("reward_field_x%d", mDay)));
    const float y = static_cast<float>(Number(Format("reward_field_y%d", mDay)));
    Place(*reward, x, y);
    mRoot->AddChild(reward);
    // Moved into window coordinates like the other text boxes, as DrawEmbeded prints the amount
    // itself.
    mAmountRect = TRect<int>(static_cast<int>(x + rootX + Number("reward_field_rect_x")),
                             static_cast<int>(y + rootY + Number("reward_field_rect_y")),
                             static_cast<int>(reward->GetTextureWidth()), static_cast<int>(reward->GetTextureHeight()));
    std::shared_ptr<::TSprite> coin = Picture("images/buy_lives/coin", 2);
    Place(*coin, static_cast<float>(Number("coin_x")), static_cast<float>(Number("coin_y")));
    reward->AddChild(coin);
    mGlow = Picture("images/daily_reward/glow", 100);
    Place(*mGlow, static_cast<float>(Number(Format("glow_x%d", mDay))), static_cast<float>(Number(Format("glow_y%d", mDay))));
    mGlow->spec.alpha = 0;
    mRoot->AddChild(mGlow);
  }

  const bool phone = TInstances::GetTInst().mIsPhone;
  for (int i = 1; i <= 3; ++i) {
    mDayTexts[i - 1] = Text(L"DAILY_REWARD_DAY") + L" " + std::to_wstring(i);
    int y = ry + Number(Format("day_y%d", i));
    // On phones the day captions are shifted, except today's on days 1 and 2. On day 3 all three
    // are shifted.
    if (phone && !(i == mDay && mDay < 3)) y += Number("day_shift_y");
    mDayRects[i - 1] = TRect<int>(rx + Number(Format("day_x%d", i)), y, static_cast<int>(Number("day_w") * 1.3f),
                                  Number("day_h"));
  }

  mDragon = Picture(mDay == 3 ? "images/daily_reward/dragon_stands" : "images/daily_reward/dragon_sitting", 50);
  Place(*mDragon, static_cast<float>(Number(Format("dragon_x%d", mDay)) + Number("dragon_cover_x")),
        static_cast<float>(Number(Format("dragon_y%d", mDay)) + Number("dragon_cover_y")));
  mRoot->AddChild(mDragon);

  SharedItemRef<KivoImage> button = StageArt::SharedImage("images/commons/buttons/btn2");
  mCollect = new Button(kCollect, this);
  const int bw = Number("collect_btn_w"), bh = Number("collect_btn_h");
  mCollect->SetRect(rx + Number("collect_btn_x"), ry + Number("collect_btn_y"), bw, bh);
  mCollect->SetImage(button, 0, 0, KivoVector2{0, 0});
  mCollect->SetClickZone(0, 0, bw, bh);
  const KivoString label = Text(L"DAILY_REWARD_COLLECT");
  float scale = 1;
  if (KivoFont* font = FONT_ZEZOZ_IVU_75) {
    font->SetScale(1.0f);
    const int tw = font->StringWidth(label);
    const float iw = button ? static_cast<float>(button->GetWidth()) : static_cast<float>(bw);
    // The label may fill 85% of the button picture: a picture 200 wide and a label of 340 give
    // 0.5. Short labels are never enlarged.
    if (tw > 0) scale = std::min(1.0f, 0.85f * iw / tw);
  }
  mCollect->SetText(label, 1, 0, TRect<int>(0, Number("collect_btn_text_y"), bw, bh), KivoColor::White,
                    FONT_ZEZOZ_IVU_75, scale);
  AddWidget(mCollect);

  mGoldPanel = new TGoldPanel(this, TGoldPanel::GUI_SCENE);
  // Only the starting state; GatePanel sets it again on every update.
  mGoldPanel->SetDisabled(mPreview);
  Settings::Numbers& panel = Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel"));
  mGoldPanel->SetPos(TPoint<int>(Settings::Number(panel, "sceneGoldPanel_x"),
                                 Settings::Number(panel, "sceneGoldPanel_y")));
  AddWidget(mGoldPanel);
  mCoin = StageArt::SharedImage("images/buy_lives/coin");
}

DailyReward::~DailyReward() {
  // The cycle moved on with the day's credit, or moves on with the free
  // spin: a window that goes without either leaves the day to come back.
  RemoveWidget(mGoldPanel);
  // Deleted by hand after it has left the widget list, so the RemoveAllWidgets call below no
  // longer meets it.
  delete mGoldPanel;
  RemoveAllWidgets(true, false);
}

void DailyReward::CreateTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/dailyRewardWindow.png";
  spec.layout = TInstances::GetTInst().ConvertXmlFileName("properties/dailyreward_window");
  const std::string prefix = "properties/";
  // The converted name may carry the folder or not; the prefix is dropped only when it is there,
  // so "properties/abc" becomes "abc".
  if (spec.layout.compare(0, prefix.size(), prefix) == 0) spec.layout = spec.layout.substr(prefix.size());
  spec.pictureName = "dr%d";
  spec.sizeForm = true;
  spec.spriteLayer = 0;
  spec.logLine = "dailyreward_window.xml load error: %s";
  mBackground = CreateWindowBackground(spec, &mRoot);
  // The constructor uses mRoot without a check, so a failed background still has to leave an empty
  // root to hang the sprites on.
  if (!mRoot) mRoot = ::TSprite::Create(0);
}

void DailyReward::AddedToManager(WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
  SetFullScreen();
}

void DailyReward::ButtonDepress(int id) {
  // Phases are compared by their order here and in BankAllowed, so the enum must keep the opening
  // and waiting phases below kGlow. A second press, or one after the bank was chosen, does
  // nothing.
  if (id != kCollect || mPhase >= kGlow || mForBank) return;
  Play("match3.addextra");
  if (mCollect) mCollect->SetDisabled(true);
  mPhase = kGlow;
  MPTK::logMessage("DailyReward: day %d collected", mDay);
  // The wheel's day stays in the record until its free spin is saved.
  if (mDay == 3) SetReturnCode(-55);
}

// Credits days 1 and 2 at most once per window; previews and the wheel's day change nothing.
// mSettled is raised before the profile is looked up, so a missing profile uses up the one
// attempt.
void DailyReward::Settle() {
  if (mPreview || mSettled || mDay >= 3) return;
  mSettled = true;
  GamePlay::PlayerProfile* p = Profile();
  if (!p) return;
  auto it = mRewards.begin();
  // Clamped to the list's end: day 2 of {50, 100} gives 100, while a list with a single entry
  // gives 0 coins.
  std::advance(it, std::min<size_t>(static_cast<size_t>(mDay - 1), mRewards.size()));
  const int coins = it != mRewards.end() ? *it : 0;
  dailyreward::SettleDay(*p, mDay, coins, mRewards, mWheelGate, dailyreward::ServerNow());
  MPTK::logMessage("DailyReward: day %d credited %d coins", mDay, coins);
}

// Starts the flight for the day. On day 3 it only raises a flag, and UpdateF moves the wheel
// itself; otherwise five coins leave mFlyStart with timings stepped from 0.3 to 1.5 and a randomly
// picked motion.
void DailyReward::CreateFly() {
  if (mDay == 3) {
    mWheelFlight = true;
    return;
  }
  Play("coin_fly");
  const KivoVector2 to{static_cast<float>(Number("reward_dest_x")), static_cast<float>(Number("reward_dest_y"))};
  static const wchar_t* const kMotions[] = {L"", L"circle2", L"circle3"};
  for (int n = 0; n < 5; ++n) {
    std::unique_ptr<TSpriteFx> fly(new TSpriteFx);
    fly->Init(mCoin, mFlyStart, to, (n + 1) * 0.3f, kMotions[Rand(3)]);
    mFlies.push_back(std::move(fly));
  }
}

void DailyReward::OpenBankPanel() {
  // Only before Collect: the coins of the day are never left mid-credit. The
  // map brings the same day back once the bank closes, so this exit leaves
  // the cycle where it is. A preview has no map round trip to make.
  if (!BankAllowed()) return;
  // Raised before Hide so that a late Collect press is refused and BankAllowed turns false.
  mForBank = true;
  if (mCollect) mCollect->SetDisabled(true);
  SetReturnCode(-50);
  Hide();
}

// The one condition behind both the panel's enabled state and OpenBankPanel, so the button never
// looks usable when the request would be refused.
bool DailyReward::BankAllowed() const {
  return !mPreview && !mForBank && mPhase <= kWaiting && GetFlyState() != kFlyingOut;
}

void DailyReward::GatePanel() {
  if (mGoldPanel) mGoldPanel->SetDisabled(!BankAllowed());
}

void DailyReward::KeyUp(int key) {
  if (key == kBackKey && mPhase == kWaiting && GetFlyState() != kFlyingOut) ButtonDepress(kCollect);
}

void DailyReward::OnFlyEnd(bool) {
  if (mGoldPanel) mGoldPanel->UpdatePanelCoinsText();
}

// Runs only after a real credit on day 1 or 2. Day 2 reports "day_2_reward" to both services.
void DailyReward::Analytics() {
  WheelOfFortuneLogic::Services& s = WheelOfFortuneLogic::GetServices();
  if (s.analyticsOff && s.analyticsOff()) return;
  GamePlay::PlayerProfile* p = Profile();
  const int level = p ? p->GetCurrentMatch3Level() : 0;
  const std::string ch = TInstances::GetTInst().GenerateSWRVEChapter(level);
  s.swrve(ch + ".Bank.Get Free Coins", {"Get free coins"}, {Format("day_%d_reward", mDay)});
  s.upsight(Format("day_%d_reward", mDay), ch, "Bank", "Get_free_coins", "", "");
  // The two services get the level in different forms: level 300 goes out as "#0300" here, but as
  // "255" below, where it is capped.
  s.swrve(ch + Format(".Bank.DailyReward Day %d levels", mDay), {"level"}, {Format("#%04d", level)});
  s.upsight(Format("DR_Day_%d_levels", mDay), ch, "Bank", "Get_free_coins", "0",
            std::to_string(std::min(level, 255)));
}

void DailyReward::UpdateF(float dt) {
  FlyingWindow::UpdateF(dt);
  // Long frames count as 0.04 s at most, so a hitch can't jump the animations ahead. The base
  // class still gets the full dt.
  const float b = std::min(dt, 0.04f);
  economyparts::MoveFlies(mFlies, b, [&] { Play("match3.arrive2"); });
  if (mDay == 3 && mWheelGlow) {
    mWheelGlowClock += b;
    if (mWheelGlow->spec.alpha < 1) mWheelGlow->spec.alpha = std::min(1.0f, mWheelGlow->spec.alpha + 5 * b);
    TurnSprite(*mWheelGlow, mWheelGlowClock * 0.5f);
  }
  if (mGoldPanel) mGoldPanel->fade = static_cast<float>(GetFadeAlpha());
  GatePanel();
  switch (mPhase) {
    case kOpening:
      // mTimer changes its unit with the phase: updates while opening and closing, seconds during
      // the flight. Each change of phase therefore has to set it anew.
      mTimer -= 1;
      if (mTimer <= 0) mPhase = kWaiting;
      break;
    case kGlow:
      if (mGlow) {
        // Fades in at 5 per second, so it takes about 0.2 s and at least five updates before the
        // coins start.
        if (mGlow->spec.alpha < 1) mGlow->spec.alpha = std::min(1.0f, mGlow->spec.alpha + 5 * b);
        if (mGlow->spec.alpha >= 1) {
          CreateFly();
          mTimer = 0;
          mPhase = kFlight;
        }
      } else {
        CreateFly();
        mTimer = 0;
        mPhase = kFlight;
      }
      break;
    case kFlight: {
      mTimer += b;
      // Progress grows with the square of the time: 0.5 s gives 0.5, and the end at 1.1 comes
      // after about 0.74 s.
      const float u = mTimer * mTimer / 0.5f;
      if (mWheelFlight && mWheel) {
        const TInstances& inst = TInstances::GetTInst();
        const float speed = !inst.mIsPhone && inst.mIsRetina ? 400.0f : 200.0f;
        // Uses the same clamped step as mTimer, so the wheel rises by about 150 units during the
        // flight, or twice that on large retina screens.
        mWheel->spec.transform.m21 -= speed * b;
        if (u >= 0.5f) mWheel->spec.alpha = std::max(0.0f, 1 - 0.5f * u);
      }
      if (u >= 1.1f) {
        if (mDay == 3 && mWheel) mWheel->spec.alpha = 0;
        mTimer = 0;
        if (mDay < 3 && !mPreview) {
          // The coins, the next day and the save in one go.
          Settle();
          // After Settle, so that the panel and the map below it show the new coin count.
          if (mGoldPanel) mGoldPanel->UpdatePanelCoinsText();
          if (SceneRoradu::GetInstance()->GetScene()) SceneRoradu::GetInstance()->UpdateCoinsText(false);
          Analytics();
        }
        // Holds the window for 50 more updates; coins still in the air go on moving through
        // MoveFlies meanwhile.
        mTimer = -50;
        mPhase = kClosing;
      }
      break;
    }
    case kClosing:
      mTimer += 1;
      // The state check keeps Hide from being called again on each update while the window flies
      // out.
      if (mTimer >= 0 && GetFlyState() != kFlyingOut) Hide();
      break;
    default: break;
  }
  MarkDirty();
}

void DailyReward::DrawEmbeded(Graphics* g) {
  if (mRoot) mRoot->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor::White);
  if (mLocked) DrawCentredText(g, FONT_ZEZOZ_IVU_56, mMessageRect, mMessage, mMessageScale);
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, mTitleRect, mTitle, mTitleScale);
  const TInstances& inst = TInstances::GetTInst();
  g->SetColor(KivoColor(201, 0, 90, 255));
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, mDescriptionRect, mDescription,
                  !inst.mIsPhone && inst.mIsRetina ? 0.8f : 0.6f);
  // The list must be known to hold something before size() - 1 is taken, as that would wrap around
  // on an empty one. Only the left half of the reward field is used for the number.
  if (mDay < 3 && !mRewards.empty()) {
    auto it = mRewards.begin();
    std::advance(it, std::min<size_t>(static_cast<size_t>(mDay - 1), mRewards.size() - 1));
    g->SetColor(KivoColor::White);
    DrawCentredText(g, FONT_ZEZOZ_IVU_75,
                    TRect<int>(mAmountRect.x, mAmountRect.y, mAmountRect.width / 2, mAmountRect.height),
                    std::to_wstring(*it), 1.0f);
  }
  g->SetColor(KivoColor(201, 0, 90, 255));
  for (int i = 0; i < 3; ++i) DrawCentredText(g, FONT_ZEZOZ_IVU_70, mDayRects[i], mDayTexts[i], 0.7f);
  // Drawn last so that the coins pass over the sprites and texts.
  for (auto& fly : mFlies) fly->Draw(g);
}

Widget* CreateDailyReward(bool preview) { return new DailyReward(preview); }

}  // namespace Kivo
