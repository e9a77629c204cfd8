// The board after a lost graphics context, and its tear-down. The restore
// runs over frames: RestoreTextures asks, the frame update and one drawn
// frame pass, then DoRestore reloads the group and gives each picture back.
// ClearResources takes the board down once, in its logged order.
//
// Lines marked "JOIN <owner>:" call operations built beside this one.
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/rules/Match3Bot.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/StarsManager.h"
#include "game/match3/ui/TauntManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/Match3Timer.h"
#include "game/shell/dev/TMatch3CheatPanel.h"
#include "game/profile/contract/LevelStartProfile.h"
#include "halvex/core/MPTK.h"

namespace {

Kivo::ImageManager* Images() {
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
}

}  // namespace

void TMatch3Puzzle::RestoreTextures() {
  if (!mTexturesUnloaded) return;
  MPTK::logMessage("RESTORE TEXTURES");
  // The centre stage's actors move again: UnloadTextures froze them.
  VoruZuvuder::Stage::GetCenterStage()->mChildrenFrozen = false;
  mRestoreState = 2;
  VoruZuvuder::Stage::GetCenterStage()->PushRestoreWidget();
  mRestoreWidgetShown = true;
}

void TMatch3Puzzle::DoRestore() {
  MPTK::logMessage("DO RESTORE");
  mResources->LoadXml(mResourceGroup, true);
  for (const auto& atlas : {mGemsAtlas, mFieldsAtlas, mIceAtlas}) {
    if (atlas) atlas->Restore();
  }
  for (TMatch3Piece* piece : mPieces) {
    if (!piece || piece->mDestroyed) continue;
    const eSpecial s = piece->mSpecial;
    const eColor c = GetPieceColor2(piece->mType);
    if (s == SPECIAL_NONE) {
      piece->RestoreTexture(NarrowName(piece->mType), nullptr);
    } else if (s == SPECIAL_FAT_BOMB) {
      // A fat bomb is drawn from its atlas frame like a gem, so it gets the
      // frame it showed back; the piece's own restore brings its overlays.
      piece->RestoreTexture(std::string(), nullptr);
      const std::string frame = piece->mFrame.empty() ? NarrowName(piece->mType) : piece->mFrame;
      if (piece->mSprite) piece->mSprite->ApplyAtlas(piece->mAtlas, frame);
    } else if (s == SPECIAL_BOMB) {
      piece->RestoreTexture("bomb_" + NarrowName(piece->mType), nullptr);
    } else if (s == SPECIAL_MULTICOLOR) {
      piece->RestoreTexture(std::string(), GetAnimTexture(std::string("multi")));
    } else {
      std::wstring name;
      for (const sRes& r : mPieceTypes) {
        if (r.special == s && r.color == c) {
          name = r.name;
          break;
        }
      }
      piece->RestoreTexture(std::string(), GetAnimTexture(name));
    }
  }
  if (Kivo::ImageManager* images = Images()) {
    mBackgroundImage = images->GetSharedImage(mBackgroundPath, "", true, nullptr);
  }
  CreateBackgroundRT();
  CreateRound();
  CreateRenderTargets();
  if (mScoreLayer) {
    for (const std::shared_ptr<TSprite>& child : mScoreLayer->GetAllChildren()) {
      child->spec.alpha = mBoardAlpha;
    }
  }
  if (mUnderLayer) mUnderLayer->spec.alpha = mBoardAlpha;
  if (mFxManager) mFxManager->RestoreTextures();
  if (mBackgroundSprite) mBackgroundSprite->ResortSprites();
  if (mBoardSprite) mBoardSprite->ResortSprites();
  mShowing = false;
  VoruZuvuder::Stage::GetCenterStage()->PopRestoreWidget();
  mRestoreWidgetShown = false;
  mRestoreState = 0;
  mTexturesUnloaded = false;
  MPTK::logMessage("RESTORING FINISH");
}

void TMatch3Puzzle::ClearResources() {
  // 1.
  MPTK::logMessage("MATCH3 CLEARRES");
  // JOIN social: Kivo::TFacebook's StopDownloading(true).
  mResourcesCleared = true;

  // 2.
  mStepColors.clear();
  mLevelTutorialSteps.clear();
  Kivo::TutorialManager::getInstance()->ClearIncrementList();
  Kivo::TutorialManager::getInstance()->ClearStepList();
  mTutorialSteps.clear();
  GamePlay::RemoveBoolValue("bBooster");

  // 3.
  MPTK::logMessage("MATCH3 CLEARRES CLEARPIECELIST");
  ClearPieceList();

  // 4.
  for (TMatch3Score* score : mScores) delete score;
  mScores.clear();
  mContinues = 1;

  // 5.
  MPTK::logMessage("MATCH3 CLEARRES DELETE FIELDLIST");
  for (TMatch3Field*& field : mFields) {
    delete field;
    field = nullptr;
  }

  // 6.
  MPTK::logMessage("MATCH3 CLEARRES DELETE FXLIST");
  for (TMatch3Fx* fx : mFxList) delete fx;
  mFxList.clear();

  // 7.
  MPTK::logMessage("MATCH3 CLEARRES DELETE BOTMAN");
  delete mBotManager;
  mBotManager = nullptr;
  MPTK::logMessage("MATCH3 CLEARRES DELETE BOTMAN2");
  delete mBotManager2;
  mBotManager2 = nullptr;

  // 8.
  MPTK::logMessage("MATCH3 CLEARRES DELETE SCOREPANEL");
  delete mScorePanel;
  mScorePanel = nullptr;

  // 9. A timer the board did not make stays with its owner.
  MPTK::logMessage("MATCH3 CLEARRES DELETE TIMER PANEL");
  if (mTimerOwned) delete mTimer;
  mTimer = nullptr;

  // 10.
  MPTK::logMessage("MATCH3 CLEARRES DELETE ANIMMANAGER");
  delete mAnimManager;
  mAnimManager = nullptr;

  // 11.
  MPTK::logMessage("MATCH3 CLEARRES DELETE STARSLIST");
  mStars.clear();
  mCheckList.clear();
  mCoverHits.clear();

  // 12.
  MPTK::logMessage("MATCH3 CLEARRES DELETE ANIMMAP");

  // 13.
  // The manager goes whenever there is one, not only on a level with factories.
  if (mHasFactories || mButterflyManager) {
    MPTK::logMessage("MATCH3 CLEARRES DELELTE BUTMAN");
    delete mButterflyManager;
    mButterflyManager = nullptr;
  }

  // 14. The panel goes whenever there is one: the developer flag may have
  // been cleared since it was made.
  if (mCheatPanel || Kivo::TInstances::GetTInst().mCheatMode) {
    MPTK::logMessage("MATCH3 CLEARRES DELETE CHEATPANEL");
#ifdef HALVEX_DEVELOPER_TOOLS
    FreeCheat();
#endif
    mCheatPanel = nullptr;
  }

  // 15.
  MPTK::logMessage("MATCH3 CLEARRES BOTS DELETE");
  for (sBot* bot : mBots) delete bot;
  mBots.clear();

  // 16.
  MPTK::logMessage("MATCH3 CLEARRES FXMAN DELETE");
  delete mFxManager;
  mFxManager = nullptr;

  // 17.
  MPTK::logMessage("MATCH3 CLEARRES DEL INV");
  delete mInventory;
  mInventory = nullptr;

  // 18.
  MPTK::logMessage("MATCH3 CLEARRES STARS");
  delete mStarsManager;
  mStarsManager = nullptr;
  delete mLayout;
  mLayout = nullptr;
  delete mTutorialLayout;
  mTutorialLayout = nullptr;

  // 19.
  MPTK::logMessage("MATCH3 CLEARRES CLEARUPDATES");
  RemoveAllUpdatersFromWM();

  // 20.
  MPTK::logMessage("MATCH3 CLEARRES REMOVEWIDGETS");
  RemoveAllWidgets(false, false);

  // 21.
  MPTK::logMessage("MATCH3 CLEARRES SAVE...");
  MPTK::logMessage("MATCH3 CLEARRES DEL DESTROY FX");
  for (TDestroyFx* fx : mDestroyFxList) {
    if (mMidLayer && fx->mRoot) mMidLayer->RemoveChild(fx->mRoot);
    delete fx;
  }
  mDestroyFxList.clear();

  // 22.
  if (mAmbient) {
    MPTK::logMessage("AMBIENTS STOP");
    delete mAmbient;
    mAmbient = nullptr;
  }

  // 23.
  MPTK::logMessage("MATCH3 CLEARRES DEL TMX LIST");
  for (Kivo::TutorialManager::tutorial_tmx* record : mTutorialRecords) delete record;
  mTutorialRecords.clear();

  // 24. The cut-scene player leaves the board's widgets and is deleted with
  // the frame's deletions, so it cannot outlive the board unowned.
  MPTK::logMessage("MATCH3 CLEARRES FADE DEL");
  if (mCutscene) {
    MPTK::logMessage("MATCH3 CLEARRES REMOVE CUTMAN");
    RemoveWidget(mCutscene);
    if (Kivo::gKivoAppBase) Kivo::gKivoAppBase->SafeDeleteWidget(mCutscene);
    else delete mCutscene;
    mCutscene = nullptr;
  }

  // 25.
  delete mSpineManager;
  mSpineManager = nullptr;
  delete mTauntManager;
  mTauntManager = nullptr;
  mInterface = nullptr;
  mOwnInterface.reset();

  // 26.
  Kivo::TutorialManager::getInstance()->Unload();
  mTutorialFade = Kivo::SharedItemRef<Kivo::KivoImage>();
  mTutorialWindowPicture = Kivo::SharedItemRef<Kivo::KivoImage>();
  if (Kivo::ImageManager* images = Images()) images->CleanSharedImages(false);

  // 27.
  sPlayMusic("town.music_1");

  // 28.
  RemoveParticlesFromWidgetManager();
}
