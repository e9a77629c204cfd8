/*
 * Shows the result of a won level and writes it to the player's profile. The constructor builds
 * the sprites and buttons from a table of layout numbers, Init then stores the result and arms the
 * star sequence, and UpdateF plays that sequence frame by frame. Init has to come before the first
 * useful frame, because the texts, the dragon and the number of stars are set there. The sequence
 * is driven by one timer and two flags: a short wait, then one pass per star until the count is
 * reached. A button press sets a return code and asks the group to fade out, and OnFlyEnd later
 * reads that code.
 */
#include "game/match3/ui/PuzzleWinWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/shell/LoadingScreen.h"
#include "game/profile/contract/Profile.h"
#include "game/profile/contract/ProfileUpdates.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/social/contract/TopScoresGroup.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

bool RetinaTablet() {
  const TInstances& inst = TInstances::GetTInst();
  return inst.mIsRetina && !inst.mIsPhone;
}

// Phones and screens without high resolution take the "-iPhone" file.
std::wstring ParticleFile(const char* file) {
  std::string name = file;
  const TInstances& inst = TInstances::GetTInst();
  // The suffix goes in front of the last five characters, the length of ".pyro", so "stars.pyro"
  // becomes "stars-iPhone.pyro". The name must therefore have at least five characters and end in
  // that extension.
  if (inst.mIsPhone || !inst.mIsRetina) name.insert(name.size() - 5, "-iPhone");
  return std::wstring(name.begin(), name.end());
}

Button* CentredButton(int id, ButtonListener* listener, SharedItemRef<KivoImage> picture, int cx,
                      int cy) {
  // A picture that did not load gives a button of zero size at the given centre instead of a null
  // access.
  const int w = picture ? picture->GetWidth() : 0, h = picture ? picture->GetHeight() : 0;
  Button* button = new Button(id, listener);
  button->SetRect(cx - w / 2, cy - h / 2, w, h);
  button->SetImage(picture, 0, 0, KivoVector2{0, 0});
  return button;
}

}  // namespace

TPuzzleWinWindow::TPuzzleWinWindow(TopScoresGroup* group, TMatch3Puzzle* board)
    : mGroup(group), mBoard(board) {
  SetFading(false);
  // Number reads this table, so it has to be filled before the first position is looked up below.
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"WinWindow"));
  for (const char* key : {"close_x", "close_y", "repeat_x", "repeat_y", "next_x", "next_y"})
    if (!mLayout.count(key)) MPTK::logMessage("WinWindow: no %s, 0 taken", key);
  mScoreRect = TRect<int>(Number("score_x"), Number("score_y"), Number("score_w"), Number("score_h"));
  // The base sprite is enlarged by this factor, which is why positions and sizes of several of its
  // children are divided by it elsewhere.
  mScale = RetinaTablet() ? 2.0f : 1.0f;

  mBaseX = Number("base_x");
  mBaseY = Number("base_y");
  SharedItemRef<KivoImage> baseTexture = StageArt::CommonTexture("window.standart");
  mBase = ::TSprite::Create(0, baseTexture);
  mBase->spec.transform.Scale(mScale, mScale);
  mBase->spec.transform.m20 = static_cast<float>(mBaseX);
  mBase->spec.transform.m21 = static_cast<float>(mBaseY);
  SetFullScreen();

  const float baseW = static_cast<float>(baseTexture ? baseTexture->GetWidth() : 0);
  auto strip = [&](const char* texture, const char* key) {
    SharedItemRef<KivoImage> picture = StageArt::CommonTexture(texture);
    std::shared_ptr<::TSprite> s = ::TSprite::Create(1, picture);
    const float w = static_cast<float>(picture ? picture->GetWidth() : 0);
    s->spec.transform.m20 = (baseW / 2 * mScale - w / 2) / mScale;
    s->spec.transform.m21 = static_cast<float>(Number(key)) / mScale;
    mBase->AddChild(s);
  };
  strip("window.stars_hole", "stars_hole_y");
  strip("window.text", "window_text_y");

  AddWidget(CentredButton(kClose, this, StageArt::CommonTexture("btn.close"),
                          mBaseX + Number("close_x"), mBaseY + Number("close_y")));
  AddWidget(CentredButton(kRepeat, this,
                          StageArt::SharedImage("images/commons/buttons/replay_btn"),
                          mBaseX + Number("repeat_x"), mBaseY + Number("repeat_y")));
  mNext = CentredButton(kNext, this, StageArt::SharedImage("images/commons/buttons/next_btn"),
                        mBaseX + Number("next_x"), mBaseY + Number("next_y"));
  mNext->RandomPressEmulation(true);
  AddWidget(mNext);

  for (int i = 0; i < 3; ++i) {
    // Picture files count from 0 but layout keys count from 1, so star_0 takes its place from
    // star1_x and star1_y.
    char path[64], kx[16], ky[16];
    std::snprintf(path, sizeof path, "images/match3/star_%d", i);
    std::snprintf(kx, sizeof kx, "star%d_x", i + 1);
    std::snprintf(ky, sizeof ky, "star%d_y", i + 1);
    mStars[i] = ::TSprite::Create(2, StageArt::SharedImage(path));
    mStars[i]->spec.transform.m20 = static_cast<float>(Number(kx));
    mStars[i]->spec.transform.m21 = static_cast<float>(Number(ky));
    mStars[i]->spec.centerX = static_cast<float>(mStars[i]->GetTextureWidth()) / 2;
    mStars[i]->spec.centerY = static_cast<float>(mStars[i]->GetTextureHeight()) / 2;
    // Stars stay hidden until their turn: Init reveals the first and UpdateF each following one.
    mStars[i]->SetVisible(false);
    mBase->AddChild(mStars[i]);
  }

  // The dragon's layer is not a child of the base. DrawEmbeded draws it last, over the texts, and
  // UpdateF has to move it along with the window itself.
  mDragonLayer = ::TSprite::Create(10);
  mDragonLayer->spec.transform.m20 = static_cast<float>(mBaseX);
  mDragonLayer->spec.transform.m21 = static_cast<float>(mBaseY);
  mSpine.reset(new TSpineManagerAlt);
  mSpine->Init(mDragonLayer, 10);

  // Winning gives a life back.
  Profile()->AddHearts(1);
}

TPuzzleWinWindow::~TPuzzleWinWindow() {
  GamePlay::TProfile* profile = Profile();
  // Each closed window counts one step down while the first rating request is still open. From a
  // stored 3, the third window to close brings the count to 0 and raises "showRateIt"; a count
  // already at 0 raises it again without being written.
  if (profile->GetFirstRateIt()) {
    int count = profile->GetIntegerValue("rateEventsCount", 0);
    if (count > 0) {
      --count;
      profile->SetIntegerValue("rateEventsCount", count);
    }
    if (count == 0) profile->SetBoolValue("showRateIt", true);
  }
  // The manager was initialised with the dragon layer, so it is released while that layer still
  // exists.
  mSpine.reset();
  // Buttons still held (a group deleted from a popup queue) go with it.
  RemoveAllWidgets(true, false);
}

int TPuzzleWinWindow::Number(const char* key) const {
  // Looking up with find leaves the table unchanged, and a missing key counts as 0, which puts the
  // element at the origin of its offset.
  auto it = mLayout.find(key);
  return it == mLayout.end() ? 0 : it->second;
}

// Meant to run once per window: it adds the goal icon and the dragon anew and does not reset the
// star timer or the number of stars already shown.
void TPuzzleWinWindow::Init(int level, int score, int, int, int, int stars) {
  MPTK::logMessage("WIN WINDOW INIT");
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  services.SendMyNews(level, score);
  mLevel = level;
  mScoreBeaten = false;

  if (mBoard) {
    for (const sTaskStart& task : mBoard->mStartTasks) {
      // The first goal with a kind from 0 to 7 decides the icon and ends the loop. Kinds without a
      // picture of their own show the gems, and without a board there is no icon.
      if (task.kind < 0 || task.kind > 7) continue;
      const char* picture = "images/match3/gems";
      const char* kx = "win_dragon_anim_x";
      const char* ky = "win_dragon_anim_y";
      if (task.kind == COND_SCORE) picture = "images/match3/scores";
      if (task.kind == COND_DROPS) picture = "images/match3/drops";
      if (task.kind == COND_BOT) {
        picture = "images/match3/bots";
        kx = "win_dragon_anim_bot_x";
        ky = "win_dragon_anim_bot_y";
      }
      mGoalIcon = ::TSprite::Create(1, StageArt::SharedImage(picture));
      // The inverse scale cancels the enlargement inherited from the base, so the icon keeps its
      // own size. With a scale of 2, a layout position of 300 is stored as 150 and comes out at
      // 300 again.
      mGoalIcon->spec.transform.Scale(1 / mScale, 1 / mScale);
      mGoalIcon->spec.transform.m20 = static_cast<float>(Number(kx)) / mScale;
      mGoalIcon->spec.transform.m21 = static_cast<float>(Number(ky)) / mScale;
      mBase->AddChild(mGoalIcon);
      break;
    }
  }

  mSpine->AddAnim("dragon", "images/match3/spine/dragon.json",
                  KivoVector2{static_cast<float>(Number("win_dragon_x")) / mScale,
                              static_cast<float>(Number("win_dragon_y")) / mScale},
                  10, false, false, 0.85f);
  mSpine->ChangeSkin("dragon", "halloween");
  mSpine->PlayAnimLoop("dragon", "idle2");

  mTitle = gKivoAppBase->GetPropertiesString(L"LEVEL_INFO_TITLE") + L" " + std::to_wstring(level);
  mTitleRect = TRect<int>(mBaseX + Number("title_x"), mBaseY + Number("title_y"), Number("title_w"),
                          Number("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  mScoreText = gKivoAppBase->GetPropertiesString(L"M3_GUI_SCORE") + L": " + std::to_wstring(score);
  mScoreScale = 1;
  if (KivoFont* font = FONT_ZEZOZ_IVU_75) {
    // The width has to be measured at scale 1, since the ratio below is used as the font's full
    // scale when drawing.
    font->SetScale(1.0f);
    const int width = font->StringWidth(mScoreText);
    // A few units short of the rectangle, so rounding never wraps it.
    const int room = mScoreRect.width - 4;
    // A text 400 wide on a plate of 304 has room for 300 and is drawn at 0.75. Shorter texts keep
    // scale 1, and the zero checks keep the division and the result meaningful.
    if (width > room && width > 0 && room > 0)
      mScoreScale = static_cast<float>(room) / static_cast<float>(width);
  }

  int oldBest = 0;
  {
    GamePlay::TProfile* profile = Profile();
    // The old score must be read before SaveLevel stores the new one, otherwise the comparison for
    // mScoreBeaten at the end would be made against this very result.
    oldBest = profile->GetScoreOnLevel(level);
    int current = profile->GetCurrentMatch3Level();
    if (current == 0) current = 1;
    profile->SaveLevel(level, stars, score);
    const GamePlay::TProfile::sLevelResult* best = profile->GetMatch3Level(level);
    // The stars counted up come from the stored result when there is one, so the window may show a
    // different number from the one passed in.
    if (best) stars = best->stars;
    if (profile->GetFirstLaunchMatch3()) profile->SetFirstLaunchMatch3(false);
    // Only a win on the player's current level can move the map on; replaying an earlier level
    // leaves the carriage and button flags alone.
    if (current == level) {
      DataManager* data = DataManager::getInstance();
      const int last = data->getMaxMapLevel();
      if (current < last || last == 0) {
        // The store is compared with the level that comes next and the wheel with the one just
        // won. If both numbers are 10, winning level 9 announces the store and winning level 10
        // the wheel.
        if (current + 1 == data->GetShowLvlButtonStore())
          profile->SetBoolValue("ShowStoreButtonFx", true);
        if (current == data->getShowLvlWheelOfFortune())
          profile->SetBoolValue("ShowWheelButtonFx", true);
        profile->SetBoolValue("CarriageMove", true);
      } else {
        profile->SetBoolValue("CarriageMove", false);
      }
    }
    profile->SetIntegerValue("LastLevel", level);
  }
  // The won level is on disk before the player moves on.
  GamePlay::SaveProfile();
  // UpdateF uses the running count as an index into the three stars, so the total is held between
  // 1 and 3 whatever the profile returned.
  mStarCount = std::max(1, std::min(3, stars));

  mStars[0]->spec.transform.Scale(0, 0);
  mStars[0]->spec.alpha = 0;
  mStars[0]->SetVisible(true);
  // From here on UpdateF drives the stars; the flag is set after the first star is at zero size
  // and transparent, ready to grow.
  mRunPending = true;
  mScoreBeaten = oldBest < score;
  MPTK::logMessage("WIN WINDOW INIT END");
}

void TPuzzleWinWindow::AddEmitter(const char* file, int star) {
  const float x = mStars[star]->spec.transform.m20 * mScale;
  const float y = mStars[star]->spec.transform.m21 * mScale;
  mBase->AddChild(TMyPyro::Create(666, ParticleFile(file), x, y));
  // The name is recorded as given, without the suffix ParticleFile may have added.
  mEmitters.push_back(file);
}

void TPuzzleWinWindow::UpdateF(float seconds) {
  // A long frame is cut to 0.04 seconds. The star timer then advances by at most 0.12 a call, so a
  // stall cannot jump over a star or its sound.
  const float dt = std::min(seconds, 0.04f);
  FlyingWindow::UpdateF(dt);
  const bool flying = mFlyState != kIdle;
  // While the window flies, its horizontal position is added so that the separate dragon layer
  // travels with it; at rest the base position alone is used.
  mDragonLayer->spec.transform.m20 =
      static_cast<float>(mBaseX + (flying ? GetAbsPos().x : 0));
  mDragonLayer->spec.transform.m21 = static_cast<float>(mBaseY);
  if (mRunPending) {
    mStarTimer += dt;
    if (mStarTimer > 0.45f) {
      mRunPending = false;
      mRunActive = true;
      mStarTimer = 0;
      AddEmitter("images/commons/particles/lvl_win_stars1.pyro", 0);
    }
  } else if (mRunActive) {
    // The timer runs at three times real speed, so one star takes about a third of a second, with
    // its sound at 0.4 of the way.
    mStarTimer += 3 * dt;
    if (!mStarSoundPlayed && mStarTimer > 0.4f) {
      mStarSoundPlayed = true;
      match3::PlaySound("match3.star" + std::to_string(mShownStars + 1));
    }
    if (mStarTimer > 1) {
      std::shared_ptr<::TSprite>& done = mStars[mShownStars];
      // The curve below ends at about 0.86 of full size, so the finished star is set to exactly
      // full size and full opacity here.
      done->spec.transform.m00 = done->spec.transform.m11 = 1 / mScale;
      done->spec.alpha = 1;
      ++mShownStars;
      mStarSoundPlayed = false;
      if (mShownStars >= mStarCount) {
        mRunActive = false;
        Profile()->SetBoolValue("m3_addStarsFinish", true);
        if (mShownStars == 3)
          for (int i = 0; i < 3; ++i) AddEmitter("images/commons/particles/lvl_win_stars_loop.pyro", i);
        // Leaving now also keeps the code below from reading a fourth star when all three have
        // been shown.
        return;
      }
      mStars[mShownStars]->SetVisible(true);
      mStars[mShownStars]->spec.alpha = 0;
      mStarTimer = 0;
      AddEmitter("images/commons/particles/lvl_win_stars2.pyro", mShownStars);
    }
    // The star pops up past full size and settles.
    std::shared_ptr<::TSprite>& star = mStars[mShownStars];
    // Half a sine wave over 1.3 timer units: size 0 at the start, the peak of 1.3 at 0.65, then
    // falling until the pass ends at 1. Opacity is already full at 0.5.
    const float s = 1.3f * std::sin(mStarTimer * 3.14159f / 1.3f) / mScale;
    star->spec.transform.m00 = star->spec.transform.m11 = s;
    star->spec.alpha = std::min(2 * mStarTimer, 1.0f);
  }
  mSpine->Update(dt);
}

void TPuzzleWinWindow::ButtonDepress(int id) {
  // Presses are ignored during a login, while the window moves and after a choice has been made.
  // The tutorial case does not set mButtonPressed, because the press it starts on the next button
  // must still get through here.
  if (mLoginInProgress || mFlyState != kIdle || mButtonPressed) return;
  GamePlay::TProfile* profile = Profile();
  switch (id) {
    case kClose:
      mButtonPressed = true;
      // Close and next share return code 1, so this flag is what tells them apart afterwards.
      profile->SetBoolValue("win_exit", false);
      SetReturnCode(1);
      MPromo::AppseeEvent("CLICK BUTTON", "Exit");
      if (mGroup) mGroup->FadeOut(1);
      break;
    case kRepeat:
      mButtonPressed = true;
      SetReturnCode(5);
      MPromo::AppseeEvent("CLICK BUTTON", "Repeat");
      if (mGroup) mGroup->FadeOut(5);
      break;
    case kNext:
      mButtonPressed = true;
      profile->SetBoolValue("win_exit", true);
      SetReturnCode(1);
      MPromo::AppseeEvent("CLICK BUTTON", "Next");
      if (mGroup) mGroup->FadeOut(1);
      break;
    case kTutorialNext:
      // The press plays out on the button, which then reports its own id.
      mNext->mPressPhase = 1;
      mNext->mHeld = false;
      mNext->mReleased = true;
      mNext->mFired = true;
      match3::PlaySound("coolbutton");
      break;
    default: break;
  }
}

void TPuzzleWinWindow::Login() {
  // Locks the buttons until ApplyLoginAnswer clears the flag.
  mLoginInProgress = true;
  if (mGroup) mGroup->Login();
}

void TPuzzleWinWindow::ApplyLoginAnswer() {
  mLoginInProgress = false;
  GamePlay::TProfile* profile = Profile();
  // The level is written again because the profile in use after the login may not hold it. If that
  // profile's current level is below the one won here, the window closes with code 1.
  profile->SetIntegerValue("LastLevel", mLevel);
  if (profile->GetCurrentMatch3Level() < mLevel && mGroup) mGroup->FadeOut(1);
}

void TPuzzleWinWindow::OnFlyEnd(bool flewIn) {
  if (flewIn)
    MPromo::AppseeScreen("WinWindow");
  else if (GetReturnCode() == 1)
    match3::GetLevelEndServices().StopMusic();
}

void TPuzzleWinWindow::DrawEmbeded(Graphics* g) {
  mBase->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor::White);
  if (KivoFont* font = FONT_ZEZOZ_IVU_75) {
    font->SetScale(mScoreScale);
    g->SetFont(font);
    // The score's rectangle is kept relative to the base and gets the offset here, whereas Init
    // already added it to the title's rectangle.
    g->DrawCenteredWord(TRect<int>(mScoreRect.x + mBaseX, mScoreRect.y + mBaseY, mScoreRect.width,
                                   mScoreRect.height),
                        mScoreText, -1, 0, 0);
    // The font object is shared through a global, so its scale is put back to 1 for whoever draws
    // with it next.
    font->SetScale(1.0f);
  }
  if (KivoFont* title = FONT_ZEZOZ_IVU_70) {
    title->SetScale(mTitleScale);
    g->SetFont(title);
    g->DrawCenteredWord(mTitleRect, mTitle, -1, 0, 0);
    title->SetScale(1.0f);
  }
  mDragonLayer->Draw(g, TDrawSpec(), -1);
}

}  // namespace Kivo
