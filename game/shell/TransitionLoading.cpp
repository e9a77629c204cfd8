/*
 * Drives a two-way transition as a small state machine: a constructor stores one of two step
 * interfaces, and that choice picks the calls UpdateF makes. Init loads the pictures and places
 * them from the panel layout, so Draw only paints what is already there. The fromMenu flag is
 * separate from the destination: it selects the artwork and is passed on to some of the steps.
 * Once the widget manager removes the screen, it hands itself over for deletion.
 */
#include "game/foundation/stage/StageArt.h"
#include "game/shell/TransitionLoading.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

namespace {

using StageArt::SharedImage;

}  // namespace

// The pointer must not be null: UpdateF tests it to choose the map branch and otherwise calls
// through mPuzzleRoradu, which stays null here.
TLoadingScreen::TLoadingScreen(MapLoadingSteps* map, bool fromMenu)
    : mSceneRoradu(map), mFromMenu(fromMenu) {
  Init();
  if (!fromMenu) GetNeighbours().social->NotificationsRefresh();
}

TLoadingScreen::TLoadingScreen(LevelLoadingSteps* level, bool fromMenu)
    : mPuzzleRoradu(level), mFromMenu(fromMenu) {
  Init();
}

// Needs mFromMenu already set, since it decides the layout panel and the images. A key the layout
// lacks reads as 0, because operator[] inserts it.
void TLoadingScreen::Init() {
  mImagesReady = false;
  mStep = 0;
  const int screenW = gKivoAppBase->GetWidth();
  const int screenH = gKivoAppBase->GetHeight();
  Settings::getInstance();
  if (mFromMenu) {
    Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"TLoadingScreen"));
    mTitleImage = SharedImage("loading/game_title_localize/title_game_img");
    mTextY = layout["text_y"];
    mLoadingImage = SharedImage("loading/loading");
    mImagesReady = true;
    mBackground = TSprite::Create(0, TResourceManager::GetInstance()->GetCommonTexture("loading_bg"));
    const float factor = TInstances::GetTInst().GetFactorMap(false);
    // A map factor of 4 gives scale 0.5 and a factor of 2 gives 1; zero or less falls back to 1
    // and avoids the division.
    const float s = factor > 0 ? 2.0f / factor : 1.0f;
    mBackground->spec.transform.Scale(s, s);
    mBackground->spec.centerX = mBackground->GetTextureWidth() / 2.0f;
    mBackground->spec.centerY = mBackground->GetTextureHeight() / 2.0f;
    mBackground->spec.transform.m20 = screenW / 2.0f + layout["loading_offset_x"];
    mBackground->spec.transform.m21 = screenH / 2.0f;
    mTitleX = layout["logo_x"];
    mTitleY = layout["logo_y"];
  } else {
    Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"LoadingScreen"));
    mBackground =
        TSprite::Create(0, TResourceManager::GetInstance()->GetCommonTexture("logo_loading"));
    const int w = mBackground->GetTextureWidth();
    const int h = mBackground->GetTextureHeight();
    // An empty texture keeps its default scale instead of dividing by zero.
    if (w > 0 && h > 0) {
      const float rw = static_cast<float>(screenW) / w;
      const float rh = static_cast<float>(screenH) / h;
      // Takes the ratio nearer to 1, so the picture is stretched least and may overrun the screen
      // or leave a margin. A 1280x800 picture on a 1024x768 screen gives 0.8 and 0.96; 0.96 wins
      // and the width becomes about 1229. A tie takes the width ratio.
      const float s = std::fabs(rw - 1.0f) <= std::fabs(rh - 1.0f) ? rw : rh;
      mBackground->spec.transform.Scale(s, s);
    }
    mBackground->spec.centerX = w / 2.0f;
    mBackground->spec.centerY = h / 2.0f;
    mBackground->spec.transform.m20 = screenW / 2.0f + layout["loading_offset_x"];
    mBackground->spec.transform.m21 = screenH / 2.0f;
    mTextY = layout["text_y"];
    mLoadingImage = SharedImage("loading/loading2");
    mImagesReady = true;
  }
  mTips = new TGameTips;
  mTipImage = mTips->GetTips();
  const TPoint<int> at = mTips->GetTipsPosition();
  mTipX = at.x;
  mTipY = at.y;
  Neighbours& n = GetNeighbours();
  // Kept while this screen is up: a crash while the new content loads is
  // seen at the next start.
  if (TInstances::GetTInst().mUpdateApplied) n.profile->SetDynamicCrashFlag(true);
  n.economy->StatsSync();
}

// The tips object is held by a raw pointer and owned here, so it is deleted by hand.
TLoadingScreen::~TLoadingScreen() {
  gKivoAppBase->GetImageManager()->CleanSharedImages(false);
  delete mTips;
  mTipImage.Release();
  mLoadingImage.Release();
  mTitleImage.Release();
  mBackground.reset();
}

void TLoadingScreen::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  // Filling the screen also sets mWidth, which Draw uses to centre the loading picture.
  Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
}

// Clears the crash flag whether or not Init raised it, then gives this widget to the application
// to delete, so no other owner may delete it.
void TLoadingScreen::RemovedFromManager(WidgetManager* manager) {
  GetNeighbours().profile->SetDynamicCrashFlag(false);
  Widget::RemovedFromManager(manager);
  gKivoAppBase->SafeDeleteWidget(this);
}

// Runs one step per call and ignores the elapsed time, so the length depends on frames, not
// seconds.
void TLoadingScreen::UpdateF(float) {
  switch (mStep) {
    case 0:
      if (mSceneRoradu) {
        mSceneRoradu->RefreshDataFromServer();
        mSceneRoradu->UnloadPuzzle();
      } else {
        mPuzzleRoradu->Synchronize();
        mPuzzleRoradu->UnloadMap();
      }
      mStep = 1;
      break;
    case 1:
      if (mSceneRoradu) {
        mSceneRoradu->CheckRequests("");
        // The parameter means "from level", hence the negation.
        mSceneRoradu->PreloadMap(!mFromMenu);
      } else {
        mPuzzleRoradu->ClearData();
      }
      mStep = 2;
      break;
    case 2:
      // The map route has nothing to do here but still spends the frame.
      if (mPuzzleRoradu) {
        mPuzzleRoradu->ReleasePuzzle();
        mPuzzleRoradu->CreatePuzzle();
      }
      mStep = 3;
      break;
    case 3:
      if (mSceneRoradu) {
        mSceneRoradu->CheckBuild(mFromMenu);
        mSceneRoradu->RecalcData(mFromMenu);
      } else {
        mPuzzleRoradu->CheckPuzzle();
      }
      mStep = 4;
      break;
    case 4:
      // Advanced before Pop, so any later update falls to the default case and the screen is
      // popped only once.
      mStep = 5;
      GetNeighbours().stage->Pop(0, mFromMenu ? 0 : 4);
      break;
    default:
      break;
  }
  if (mTips) mTips->Update();
  MarkDirty();
}

void TLoadingScreen::Draw(Graphics* g) {
  if (mBackground) mBackground->Draw(g, TDrawSpec(), -1);
  if (mImagesReady || mLoadingImage.Get()) {
    if (mFromMenu && mTitleImage.Get()) g->DrawImage(mTitleImage.Get(), mTitleX, mTitleY);
    if (mLoadingImage.Get())
      g->DrawImage(mLoadingImage.Get(), (mWidth - mLoadingImage->GetWidth()) / 2, mTextY);
  }
  // The tip is fetched on both routes but shown only when coming from a level.
  if (!mFromMenu && mTipImage.Get()) g->DrawImage(mTipImage.Get(), mTipX, mTipY);
}

}  // namespace Kivo
