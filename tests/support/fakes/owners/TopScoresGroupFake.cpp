// Test fake of the ranking group for binaries that link without the social
// library: it frames the end window over a black dim without the friends
// slider and without a login window, and pops itself with the window's code
// once the window has flown out.
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/PuzzleLoseWindow2.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/map/contract/LevelInfoWindow.h"
#include "game/social/contract/TopScoresGroup.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

class TopScoresGroupFake : public TopScoresGroup {
 public:
  explicit TopScoresGroupFake(TMatch3Puzzle* board) : mBoard(board) {
    const int w = gKivoAppBase ? gKivoAppBase->GetWidth() : 0;
    const int h = gKivoAppBase ? gKivoAppBase->GetHeight() : 0;
    Resize(0, 0, w, h);
  }

  void SetWin(int level, int score, int star1, int star2, int star3, int stars) override {
    auto* window = new TPuzzleWinWindow(this, mBoard);
    window->Init(level, score, star1, star2, star3, stars);
    Hold(window);
    mDim = true;
  }
  void SetLose(int level, int star1, int star2, int star3, bool countLoss) override {
    auto* window = new TPuzzleLoseWindow2(this, mBoard);
    window->Init(level, star1, star2, star3, countLoss);
    Hold(window);
  }
  void SetInfo(int level, int stage, int, int, int, int score, int stars) override {
    FlyingWindow* window = CreateLevelInfo(this, level, stage, score, stars);
    if (!window) {
      MPTK::logMessage("No level-start window in this build");
      FadeOut(0);
      return;
    }
    Hold(window);
    mDim = true;
    mInfo = true;
    // What the slider does once it is bound to the window.
    RecalcLevelInfoTarget(window);
  }
  void FadeOut(int code) override {
    if (mFadingOut) return;
    mFadingOut = true;
    mCode = code;
    if (mWindow) mWindow->Hide();
  }
  void Login() override {
    MPTK::logMessage("No login window in this build");
    // No login can run here: the level-start window hears at once that
    // none came, so its buttons work again.
    if (mInfo) ApplyLoginAnswer();
  }
  void ApplyLoginAnswer() override {
    if (mWindow) mWindow->ApplyLoginAnswer();
  }
  Widget* GetWindow() override { return mWindow; }

  void UpdateF(float) override {
    if (mWindow && !HasWidget(mWindow)) mWindow = nullptr;
    if (mFadingOut && !mWindow && !mPopped) {
      mPopped = true;
      // Only the group leaves, wherever it stands on the stage.
      VoruZuvuder::Stage::GetCenterStage()->PopActor(this, mCode, 0);
    }
    MarkDirty();
  }
  void Draw(Graphics* g) override {
    if (!mDim || !mWindow) return;
    g->SetColor(KivoColor(0, 0, 0, 128));
    g->FillRect(0, 0, mWidth, mHeight);
  }
  ~TopScoresGroupFake() override { RemoveAllWidgets(true, false); }
  void RemovedFromManager(WidgetManager* manager) override {
    Widget::RemovedFromManager(manager);
    // Covered by a full-screen actor it comes back; popped it goes.
    if (VoruZuvuder::Stage::GetCenterStage()->IsActorWidget(this)) return;
    RemoveAllWidgets(false, false);
    if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
  }

 private:
  void Hold(FlyingWindow* window) {
    // The window leaves the group, not the stage, at the end of its fly-out.
    window->Add(true);
    mWindow = window;
    AddWidget(window);
  }

  TMatch3Puzzle* mBoard;
  FlyingWindow* mWindow = nullptr;
  bool mDim = false;
  bool mInfo = false;
  bool mFadingOut = false;
  bool mPopped = false;
  int mCode = 0;
};

}  // namespace

TopScoresGroup* CreateTopScoresGroup(Widget* board) {
  return new TopScoresGroupFake(dynamic_cast<TMatch3Puzzle*>(board));
}

}  // namespace Kivo
