// The level's opening and closing: the intro comic, the goal banner that
// drops in, holds and leaves, the interface fading in, and at the end the
// outro comic, the exit fade and the quit countdown. The full-frame ones end
// the turn loop's frame while they run, so no play happens meanwhile. The
// banner and the fade-in run at normal speed in slow motion.
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/profile/contract/Profile.h"
#include "game/profile/contract/ProfileUpdates.h"
#include "halvex/core/MPTK.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Multiplied into the step by the banner and the interface fade while slow motion is on; the other
// steps here use dt as it comes.
constexpr float kSlowMotionSpeedUp = 8.0f;

bool FirstLaunch() { return GamePlay::TProfile::GetProfile()->GetFirstLaunchMatch3(); }

void Pop(int code, int transition) {
  VoruZuvuder::Stage::GetCenterStage()->Pop(code, transition);
}

}  // namespace

// These three are replaceable hooks shared by all boards, so a replacement stays in force until it
// is set back. StepExitFade reads a false result from this one as the end of the fade.
std::function<bool(float)> TMatch3Puzzle::sMusicFadeUpdate = [](float dt) {
  return TSoundSystem::GetInstance()->FadeUpdate(dt);
};
std::function<void()> TMatch3Puzzle::sMusicFadeOut = [] { TSoundSystem::GetInstance()->FadeOut(); };
std::function<void()> TMatch3Puzzle::sStopMusic = [] { TSoundSystem::GetInstance()->StopMusic(); };

// Arms the banner and holds mStartLock until StepGuiFadeIn has finished. The level counts as
// started unless its data names an opening comic; each early return below therefore means play
// without one.
void TMatch3Puzzle::BeginOpening() {
  mStartAnimDivisor = kBannerHold;
  mStartAnimTime = 0;
  mPlayTime = 0;
  // Positions are the banner's centre: a panel 200 high starts at -100, just above the screen, and
  // on a screen 768 high comes to rest at 384.
  mBannerStartY = mStartPanel ? -mStartPanel->GetTextureHeight() / 2.0f : 0.0f;
  mBannerEndY = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() / 2.0f : 0.0f;
  mBannerY = mBannerStartY;
  mStartLock = true;
  mStartupLockValue = 1.0f;
  mLevelStarted = true;
  MPTK::logMessage("MATCH3 OPENING: level %d, %d x %d cells, %d pieces", mLevel, mWidth, mHeight,
                   static_cast<int>(mPieces.size()));
  PuzzleData* data = Kivo::DataManager::getInstance()->getPuzzleData();
  if (!data) return;
  auto found = data->levels.find(mLevel);
  if (found == data->levels.end() || !found->second || found->second->comixBegin.empty()) return;
  mComicName = found->second->comixBegin;
  mLevelStarted = false;
  PlayComix(mComicName);
}

// Only arms the fade; StepExitFade does the saving and pops the stage with this code.
void TMatch3Puzzle::StartExitFade(int code) {
  mExitFade = true;
  mExitFadeTime = 0;
  mExitCode = code;
  sMusicFadeOut();
}

void TMatch3Puzzle::StartQuitCountdown(float seconds) {
  mLeaving = true;
  mLeaveTimer = seconds;
}

// mComicPlaying marks the comic as the closing one, which keeps StepIntroComic from treating it as
// an opening and building the level again. StepOutroComic also waits for mComicStarted, which is
// not set here.
void TMatch3Puzzle::StartOutroComic(const std::string& comic, int code) {
  mEndComicCode = code;
  mComicName = comic;
  mComicPlaying = true;
  PlayComix(comic);
}

// dt is the frame's capped step, not slowed: the fade is the music's.
bool TMatch3Puzzle::StepExitFade(float dt) {
  if (!mExitFade) return false;
  mExitFadeTime += dt;
  // The time limit ends a fade that never reports its end, so the player cannot get stuck on the
  // board. The profile is saved and backed up before the pop.
  if (!sMusicFadeUpdate(dt) || mExitFadeTime > kExitFadeLimit) {
    mExitFade = false;
    GamePlay::SaveProfile();
    GamePlay::TProfile::GetProfile()->DoBackup();
    Pop(mExitCode, 1);
  }
  return true;
}

// Plays the episodes in turn, then fades the last one out and only then builds the level with
// Init. The result is true on every path, so it does not tell whether a comic is still running.
bool TMatch3Puzzle::StepIntroComic(float dt) {
  if (!mComicStarted || mComicPlaying || !mCutscene) {
    // Nothing plays: the level stands as Init built it.
    if (!mComicStarted && !mComicPlaying) mLevelStarted = true;
    return true;
  }
  if (mComicFade) {
    mComicAlpha -= dt;
    if (mComicAlpha < 0) {
      mComicFade = false;
      mComicAlpha = 1.0f;
      mComicStarted = false;
      mLevelStarted = true;
      mCutscene->SetAlpha(0);
      RemoveWidget(mCutscene);
      mCutscene = nullptr;
      Init();
      // StepStartAnim skips this sound on a first launch, so it is played here instead.
      if (FirstLaunch()) match3::PlaySound("match3.target_appear");
    } else {
      mCutscene->SetAlpha(mComicAlpha);
    }
  } else if (!mCutscene->Animate()) {
    // The next name is read before the cutscene is removed, since it comes from that widget.
    const std::string next = mCutscene->GetNextEpisode();
    if (next.empty()) {
      mComicFade = true;
      mCutscene->DisableButtons();
    } else {
      RemoveWidget(mCutscene);
      mCutscene = nullptr;
      PlayComix(next);
    }
  }
  return true;
}

void TMatch3Puzzle::StepTutorialAndBoosters(float dt) {
  const bool restoring = mTexturesUnloaded || mRestoreState > 0;
  if (!restoring && mTutorialOn && !mStartLock && !mLevelTutorialSteps.empty() &&
      mTutorialActive && !mWon) {
    mTutorialCheckTimer += dt;
    if (mTutorialCheckTimer > 0.5f) {
      mTutorialCheckTimer = 0;
      CheckTutorial();
    }
  }
  // Boosters bought before the level wait for levels without a tutorial.
  if (mLevelTutorialSteps.empty()) {
    GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
    if (profile->GetBoolValue("bBooster", false)) {
      // The flag is cleared before the booster is added, so one purchase is not granted again on
      // the next frame.
      profile->RemoveBoolValue("bBooster");
      AddBooster();
    }
  }
}

// The banner follows 2 sin(pi t / 2), cut to 0..1. It arrives at t = 1/3, stays until t = 5/3 and
// is gone at t = 2. While it is held t advances slower by mStartAnimDivisor, so the rest lasts 4/3
// times that divisor. mStartAnimTime is not stretched.
bool TMatch3Puzzle::StepStartAnim(float dt) {
  if (!bStartAnim) return false;
  if (mSlowMotion) dt *= kSlowMotionSpeedUp;
  mPlayTime += mBannerHeld ? dt / mStartAnimDivisor : dt;
  mStartAnimTime += dt;
  float k = 2.0f * std::sin(kPi * mPlayTime * 0.5f);
  if (mBannerY < mBannerEndY && !mBannerAppearSound && !FirstLaunch()) {
    MPTK::logMessage("MATCH3 PLAY APPEAR SOUND...");
    match3::PlaySound("match3.target_appear");
    mBannerAppearSound = true;
  }
  // One short swell: the scale peaks at 1.05 when the pulse is 0.5. Between 1 and 1.2 the sine is
  // negative, and the clamp keeps the panel from shrinking below its size.
  if (mStartBump) {
    mBannerPulse += 4.0f * dt;
    if (mBannerPulse > 1.2f) {
      mBannerPulse = 0;
      mStartBump = false;
    }
    float scale = 1.0f + 0.05f * std::sin(kPi * mBannerPulse);
    if (scale < 1.0f) scale = 1.0f;
    if (mStartPanel) {
      mStartPanel->spec.transform.m00 = scale;
      mStartPanel->spec.transform.m11 = scale;
    }
  }
  // Hands over to StepGuiFadeIn. k = 0 puts the banner back at its start position for this last
  // frame.
  if (mPlayTime > 2.0f) {
    mPlayTime = 0;
    if (mBoardSprite) mBoardSprite->SetVisible(true);
    bStartAnim = false;
    MPTK::logMessage("bStartGuiAlpha = true");
    bStartGuiAlpha = true;
    k = 0;
  }
  if (mStartAnimTime > 2.5f && !mBannerDisappearSound) {
    match3::PlaySound("match3.target_disappear");
    mBannerDisappearSound = true;
  }
  if (k < 0) k = 0;
  // Held from the frame k reached 1 until it falls below again.
  mBannerHeld = k >= 1.0f;
  if (k > 1) k = 1;
  mBannerY = mBannerStartY + (mBannerEndY - mBannerStartY) * k;
  if (mStartPanel) mStartPanel->spec.transform.m21 = mBannerY;
  return true;
}

bool TMatch3Puzzle::StepGuiFadeIn(float dt) {
  if (!bStartGuiAlpha) return false;
  mBoardFadeIn = false;
  if (mSlowMotion) dt *= kSlowMotionSpeedUp;
  mGuiAlpha += dt;
  const bool done = mGuiAlpha > 1.0f;
  if (done) mGuiAlpha = 1.0f;
  SetInterfaceAlpha(mGuiAlpha);
  // The lock opens only after full alpha has been applied, and FinalCheck comes last, when the
  // opening's sprites are released.
  if (done) {
    bStartGuiAlpha = false;
    mPlayTime = 0;
    mStartLock = false;
    if (mStartPanel) {
      mStartPanel->RemoveChildren();
      mStartPanel->texture = Kivo::SharedItemRef<Kivo::KivoImage>();
    }
    mStartPanel.reset();
    mStartIcons.reset();
    mTargetTextSprite.reset();
    mDragonSprite.reset();
    FinalCheck();
  }
  return true;
}

void TMatch3Puzzle::SetInterfaceAlpha(float alpha) {
  // Init leaves the board's layers transparent; they come in with the HUD.
  for (const std::shared_ptr<TSprite>& s :
       {mMidLayer, mFrameSprite, mBoardOverlay, mMovesSprite, mRedCoverSprite, mBoardSprite,
        mUnderLayer, mUnderPiecesLayer, mOverPiecesLayer, mBotLayer})
    if (s) s->spec.alpha = alpha;
  if (mInventory) mInventory->SetAlpha(alpha);
  SetLevelInterfaceAlpha(alpha);
}

// A missing cutscene counts as finished with no next episode, so the closing still reaches its
// pop.
bool TMatch3Puzzle::StepOutroComic(float) {
  if (!mComicPlaying || !mComicStarted) return false;
  if (!mCutscene || !mCutscene->Animate()) {
    const std::string next = mCutscene ? mCutscene->GetNextEpisode() : std::string();
    if (!next.empty()) {
      RemoveWidget(mCutscene);
      mCutscene = nullptr;
      PlayComix(next);
      return true;
    }
    mComicName.clear();
    mComicPlaying = mComicStarted = false;
    if (mCutscene) RemoveWidget(mCutscene);
    mCutscene = nullptr;
    // Code 0 pops without saving here; code 1 stops the music, saves and backs up first. With any
    // other code the comic ends and the board stays on the stage.
    if (mEndComicCode == 0) {
      Pop(5, 0);
    } else if (mEndComicCode == 1) {
      sStopMusic();
      GamePlay::SaveProfile();
      GamePlay::TProfile::GetProfile()->DoBackup();
      Pop(1, 0);
    }
  }
  return true;
}

// The countdown pops the board only while it is the centre stage's top
// actor: a window shown meanwhile must not be closed with code 0.
void TMatch3Puzzle::StepQuitCountdown(float dt) {
  if (!mLeaving) return;
  mLeaveTimer -= dt;
  // mLeaving stays set and the timer stays below zero, so the test below repeats on each call. If
  // a window covers the board at that time, the pop happens once the board is on top again.
  if (mLeaveTimer >= 0) return;
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  const auto& actors = stage->GetActors();
  if (!actors.empty() && actors.back().GetActorWidget() == this) stage->Pop(0, 0);
}
