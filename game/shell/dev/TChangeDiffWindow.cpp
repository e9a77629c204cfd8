/*
 * Shows five numbered buttons over a dimmed screen and stores the chosen number as the difficulty.
 * A press arrives in ButtonDepress, which saves the value, applies it to the board in the level
 * variant, and removes the window from its parent. That removal also hands the window to the
 * deferred deletion.
 */
#include "game/shell/dev/TChangeDiffWindow.h"

#ifdef HALVEX_DEVELOPER_TOOLS

#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/dev/CheatServices.h"
#include "game/shell/dev/DevButtons.h"

namespace Kivo {

namespace {
constexpr int kClose = 0, kEasiest = 1, kHardest = 5;

}  // namespace

TChangeDiffWindow::TChangeDiffWindow(bool map) : inMap(map) {
  background = dev::Picture("images/commons/windows/small_window/bg");
  const int screenW = gKivoAppBase->GetWidth(), screenH = gKivoAppBase->GetHeight();
  buttons.push_back(dev::MakeCloseButton(this));

  const SharedItemRef<KivoImage> plate = dev::Picture("images/commons/windows/lose_window/timer_bg");
  const int w = plate ? plate->GetWidth() : 0;
  char label[8];
  for (int id = kEasiest; id <= kHardest; ++id) {
    ZX5Button* b = new ZX5Button(id, this, plate);
    snprintf(label, sizeof label, "%d", id);
    b->mLabel = KivoString(label, label + std::char_traits<char>::length(label));
    b->mLabelFont = FONT_ZEZOZ_IVU_56;
    // Each button lies one plate width from the next around the middle: 1 is at +2w, 3 in the
    // centre and 5 at -2w.
    b->SetCoordinates(screenW / 2 + w * (3 - id), screenH / 2, 0);
    buttons.push_back(b);
  }
}

TChangeDiffWindow::~TChangeDiffWindow() {
  // The buttons are not child widgets, so they are freed here.
  for (ZX5Button* b : buttons) delete b;
}

void TChangeDiffWindow::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  dev::FitToScreen(this);
}

void TChangeDiffWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  dev::DeleteLater(this);
}

void TChangeDiffWindow::UpdateF(float seconds) {
  dev::UpdateButtons(buttons, seconds);
}

void TChangeDiffWindow::Draw(Graphics* g) {
  const int screenW = gKivoAppBase->GetWidth(), screenH = gKivoAppBase->GetHeight();
  g->SetColor(KivoColor(0, 0, 0, 200));
  g->FillRect(0, 0, screenW, screenH);
  if (background) {
    const int bw = background->GetWidth(), bh = background->GetHeight();
    g->SetColor(KivoColor(255, 255, 255, 255));
    // The picture is stretched to twice its width and stays centred: on a screen 1000 wide, a 300
    // wide picture covers 200 to 800.
    g->DrawImage(background.Get(), screenW / 2 - bw, screenH / 2 - bh / 2, 2 * bw, bh);
  }
  for (ZX5Button* b : buttons) b->Draw(g);
}

void TChangeDiffWindow::MouseDown(int x, int y, int) {
  dev::PressButtons(buttons, x, y);
}

void TChangeDiffWindow::MouseUp(int x, int y, int) {
  dev::ReleaseButtons(buttons, x, y);
}

void TChangeDiffWindow::ButtonDepress(int id) {
  // Id 0 passes this check but skips the block below, so it closes the window without changing the
  // difficulty.
  if (id < kClose || id > kHardest) return;
  if (id >= kEasiest) {
    CheatServices& s = GetCheatServices();
    // Stored before ApplyDiff, which takes no argument and so cannot be told the new value
    // directly.
    if (s.profile) s.profile->SetIntegerValue("diff", id);
    if (!inMap && s.board) s.board->ApplyDiff();
  }
  if (mParent) mParent->RemoveWidget(this);
}

}  // namespace Kivo

#endif
