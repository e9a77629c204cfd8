// A tutorial step brought onto the board: the check whether the current
// step belongs to this level and the board is quiet enough to show it, the
// step's fade picture and the overlay that draws it.
#include <utility>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/TutorialFades.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/TutorialWindow.h"
#include "game/profile/contract/LevelStartProfile.h"
#include "halvex/core/MPTK.h"

using OpenCells = std::vector<std::pair<int, Kivo::TPoint<int>>>;

// Decides when a tutorial step appears on the board and prepares what it shows. CheckTutorial
// waits for a quiet board, matches the manager's current step to this level, has
// CreateTutorialFade paint the dark picture into mTutorialFade and then opens the window with the
// picture LoadTutorialWindowPicture looks up. The fade leaves single cells open, or a template's
// rectangle when no open cell applies. The remaining methods close the window or handle the input
// block, with the current step and the window held by the TutorialManager singleton.
std::vector<std::pair<int, Kivo::TPoint<int>>> TMatch3Puzzle::TutorialOpenCells() const {
  OpenCells cells;
  for (const TutorialCell& c : mTutorialFadeCells) cells.push_back({c.step, {c.x, c.y}});
  return cells;
}

void TMatch3Puzzle::CheckTutorial() {
  Kivo::TutorialManager* tutorial = Kivo::TutorialManager::getInstance();
  // While one of these gates is closed the call changes nothing and only logs, so it can be
  // repeated until the board is quiet.
  if (!tutorial->IsWindowShown() && mTutorialOn && mDestroyingCount < 1 && mInputReady &&
      !mLineDestroyed) {
    mTutorialStep = tutorial->GetCurrentStep();
    for (const Kivo::TutorialManager::tutorial_step* step : mTutorialSteps) {
      if (!step || step->level != mLevel || step->id != mTutorialStep) continue;
      // CreateTutorialFade compares this layer with the step number stored in each open cell, not
      // with the step's id.
      CreateTutorialFade(step->layer, TutorialOpenCells());
      tutorial->createTutorialWindow(this, &mTutorialWindowPicture);
    }
  }
  MPTK::logMessage("CHECK_TUTORIAL()");
}

void TMatch3Puzzle::CreateTutorialFade(int layer, OpenCells openCells) {
  // The earlier picture is let go before a new one is requested, so this member never holds both.
  mTutorialFade = Kivo::SharedItemRef<Kivo::KivoImage>();
  auto onBoard = [&](const std::pair<int, Kivo::TPoint<int>>& c) {
    return c.first == layer && c.second.x >= 0 && c.second.y >= 0 && c.second.x < mWidth &&
           c.second.y < mHeight;
  };
  bool any = false;
  for (const auto& c : openCells) any = any || onBoard(c);
  // Cells of another layer or off the board don't count; with none left, the overload below draws
  // around a rectangle.
  if (!any) {
    CreateTutorialFade(layer);
    return;
  }
  Kivo::KivoImage* img = nullptr;
  mTutorialFade = Kivo::TutorialFades::NewTarget(&img);
  if (!img) return;
  const int W = Kivo::gKivoAppBase->GetWidth(), H = Kivo::gKivoAppBase->GetHeight();
  Kivo::Graphics g(img);
  Kivo::TutorialFades::BeginDark(g, 200);
  const int ox = static_cast<int>(mOriginX), oy = static_cast<int>(mOriginY);
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      bool open = false;
      for (const auto& c : openCells) open = open || (onBoard(c) && c.second.x == x && c.second.y == y);
      // Only closed cells are painted, and FillAround then covers what lies outside the board.
      // With an origin of 40 and cells of 60, column 2 starts at 40 + 2 * 60 = 160.
      if (!open) g.FillRect(ox + x * mCellW, oy + y * mCellH, mCellW, mCellH);
    }
  }
  const int bw = mWidth * mCellW, bh = mHeight * mCellH;
  Kivo::TutorialFades::FillAround(g, Kivo::TRect<int>(ox, oy, bw, bh), W, H);
  Kivo::Graphics::Finalize();
}

void TMatch3Puzzle::CreateTutorialFade(int layer) {
  const TutorialTemplateUse* use = nullptr;
  for (const TutorialTemplateUse& u : mTutorialTemplateUses) {
    if (u.step == layer) {
      use = &u;
      break;
    }
  }
  // Without a template for the layer the method leaves before it touches mTutorialFade.
  if (!use) return;
  mTutorialFade = Kivo::SharedItemRef<Kivo::KivoImage>();
  Kivo::KivoImage* img = nullptr;
  mTutorialFade = Kivo::TutorialFades::NewTarget(&img);
  if (!img) return;
  // A template with no entry gets an empty rectangle and kind 0, so neither border nor icon is
  // drawn.
  auto found = mTutorialRects.find(use->templ);
  const Kivo::TRect<int> r = found == mTutorialRects.end() ? Kivo::TRect<int>(0, 0, 0, 0)
                                                           : found->second.first;
  const int kind = found == mTutorialRects.end() ? 0 : found->second.second;
  const int W = Kivo::gKivoAppBase->GetWidth(), H = Kivo::gKivoAppBase->GetHeight();
  Kivo::Graphics g(img);
  Kivo::TutorialFades::BeginDark(g, 200);
  Kivo::TutorialFades::FillAround(g, r, W, H);
  Kivo::TutorialFades::EndDark(g);
  if (kind >= 1) Kivo::TutorialFades::DrawBorder(g, r, false);
  const char* iconName = kind == 1   ? (mMode == 1 ? "images/match3/interface/moves"
                                                   : "images/match3/interface/time")
                         : kind == 2 ? "images/match3/interface/target"
                                     : nullptr;
  if (iconName) {
    Kivo::SharedItemRef<Kivo::KivoImage> icon =
        Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(iconName, "", true, nullptr);
    if (Kivo::KivoImage* i = icon.Get()) {
      // The icon is centred on the rectangle and raised by 0.4 of its height: an 80 by 50 icon on
      // a rectangle at 100, 300 that is 200 wide lands at 160, 280.
      g.DrawImage(i, r.x + (r.width - i->GetWidth()) / 2,
                  static_cast<int>(r.y - i->GetHeight() * 0.4f));
    }
  }
  Kivo::Graphics::Finalize();
}

void TMatch3Puzzle::CloseTutorialStep() {
  if (!mTutorialActive) return;
  Kivo::TutorialManager* tutorial = Kivo::TutorialManager::getInstance();
  Kivo::TutorialWindow* window = tutorial->GetWindow();
  if (!window || !window->mStep) return;
  // Only a window showing this level's current step is quit, so a swap or hammer blow leaves
  // another step's window open.
  if (window->mStep->level == mLevel && window->mStep->id == tutorial->GetCurrentStep())
    window->Quit();
}

void TMatch3Puzzle::StartTutorialBlock() {
  Kivo::TutorialManager* tutorial = Kivo::TutorialManager::getInstance();
  if (!mTutorialOn || mLevelTutorialSteps.empty()) return;
  // For a level with steps 5 to 7, a player already at step 8 returns here and gets no block.
  if (mLastTutorialStep < tutorial->GetCurrentStep()) return;
  for (const Kivo::TutorialManager::tutorial_step* step : mTutorialSteps) {
    if (step && step->level == mLevel && step->id == mFirstTutorialStep) {
      tutorial->SetBlockSystem(true);
      return;
    }
  }
}

void TMatch3Puzzle::LoadTutorialWindowPicture() {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return;
  const int current = Kivo::TutorialManager::getInstance()->GetCurrentStep();
  for (const Kivo::TutorialManager::tutorial_step* step : mTutorialSteps) {
    // The first step with the current id supplies the picture; without a match the member keeps
    // what it held.
    if (step && step->id == current) {
      mTutorialWindowPicture = images->GetSharedImage(step->window.picture, "", true, nullptr);
      return;
    }
  }
}

bool TMatch3Puzzle::TutorialBlocksInput() const {
  if (!mTutorialActive) return false;
  return mTutorialBlocksSystem || Kivo::TutorialManager::getInstance()->IsBlockSystem();
}

void TMatch3Puzzle::TutorialItemPicked() {
  Kivo::TutorialManager* tutorial = Kivo::TutorialManager::getInstance();
  if (!tutorial->IsWindowShown() || !mTutorialOn || !mTutorialActive) return;
  if (mInventory) mInventory->SetTutorialTap();
  if (Kivo::TutorialWindow* window = tutorial->GetWindow()) {
    // The press's own release must not reach the closing overlay.
    window->mMouseUpBlocked = true;
    window->Quit();
  }
  // This is reached even when GetWindow gives null, so the item block doesn't depend on the
  // overlay.
  GamePlay::SetBoolValue("BlockItems", true);
}
