/*
 * Builds a result or level-start screen from one window and a friends slider over a fading dim,
 * and takes it down again in order. SetWin, SetLose or SetInfo fills the group once; with a window
 * in place, further calls return at once. FadeOut stores the result code and hides the children,
 * UpdateF runs the dim and pops the group when they are gone, and RemovedFromManager then hands
 * the group over for deletion. The window and slider pointers are not reset when those children
 * leave, so Holds decides whether they may still be used.
 */
#include "game/social/ranking/TopScoresGroup.h"

#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/windows/LevelInfo.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/PuzzleLoseWindow2.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/social/SocialProfile.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/ranking/FriendsSlider.h"
#include "halvex/android/MPromo.h"

namespace Kivo {
namespace social {

namespace {

constexpr int kBackKey = 98;
// Caps what one slow frame adds to the fade: at most 0.04 * 100 = 4 units, so the 35 units of
// fadeDuration take at least 9 frames.
constexpr float kMaxStep = 0.04f;
const char* const kHandFile = "images/tutorial/hand.json";

int AppWidth() { return gKivoAppBase ? gKivoAppBase->GetWidth() : 0; }
int AppHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

// The tutorial's taps go on to the window it stands over.
struct TutorialOwners {
  TutorialOwners() {
    using Owners = TTutorialTextWindow::Owners;
    // Each hook is filled only while empty, so one that was set earlier stays in force.
    if (!Owners::levelInfoPress)
      Owners::levelInfoPress = [](LevelInfo* window, int id) { window->ButtonDepress(id); };
    if (!Owners::levelInfoWaiting)
      Owners::levelInfoWaiting = [](LevelInfo* window) { return window->GetFlyState() != FlyingWindow::kIdle; };
    if (!Owners::winWindowPress)
      Owners::winWindowPress = [](TPuzzleWinWindow* window, int id) { window->ButtonDepress(id); };
  }
};

// The function-local static runs the constructor on the first call only; later calls cost nothing
// and change nothing.
void InstallTutorialOwners() { static TutorialOwners owners; }

}  // namespace

TopScoresGroup::TopScoresGroup(TMatch3Puzzle* board) : mBoard(board) {
  // The flag raised here is lowered in RemovedFromManager, once the group has really left the
  // stage.
  if (TInstances::GetTInst().mUpdateApplied) {
    if (GamePlay::PlayerProfile* profile = Profile()) profile->SetDynamicCrashFlag(true);
  }
  Resize(0, 0, AppWidth(), AppHeight());
}

TopScoresGroup::~TopScoresGroup() {
  // The tutorial is the group's own; the other children go with the group
  // when it is deleted while still holding them.
  if (tutorial && HasWidget(tutorial)) RemoveWidget(tutorial);
  // Deleted through the pointer because RemovedFromManager may already have detached the tutorial
  // without deleting it. It must be out of the child list first, or RemoveAllWidgets(true, ...)
  // below would meet a deleted widget.
  delete tutorial;
  tutorial = nullptr;
  RemoveAllWidgets(true, false);
}

// Null counts as not held, so callers can pass a window that was not created in this mode.
bool TopScoresGroup::Holds(Widget* child) { return child && HasWidget(child); }

void TopScoresGroup::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  Resize(0, 0, AppWidth(), AppHeight());
}

void TopScoresGroup::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // Covered by a full-screen actor the group comes back; only a popped
  // group goes.
  if (VoruZuvuder::Stage::GetCenterStage()->IsActorWidget(this)) return;
  if (GamePlay::PlayerProfile* profile = Profile()) profile->SetDynamicCrashFlag(false);
  // Only detaches the children. What the group still owns, the tutorial, is deleted in the
  // destructor.
  RemoveAllWidgets(false, false);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void TopScoresGroup::AddTutorial(TTutorialTextWindow* window) {
  tutorial = window;
  AddWidget(window);
  // Stays true for the rest of the group's life; KeyUp uses it to keep the back key from closing a
  // window under a tutorial.
  tutorialShown = true;
}

void TopScoresGroup::SetWin(int level, int newScore, int s1, int s2, int s3, int stars) {
  if (HasWindow()) return;
  star1 = s1;
  star2 = s2;
  star3 = s3;
  score = newScore;
  GamePlay::PlayerProfile* profile = Profile();
  // Read before the window records the win.
  const int previousBest = profile->GetScoreOnLevel(level);

  winWindow = new TPuzzleWinWindow(this, mBoard);
  winWindow->Init(level, newScore, s1, s2, s3, stars);
  winWindow->SetFading(false);
  winWindow->Add(true);
  winWindow->SetFlySpeed(fadeDuration);
  mode = kWin;
  AddWidget(winWindow);

  // The slider ranks the player by the better result: a new 1200 against an earlier 1500 is placed
  // as 1500.
  slider = new FriendsSlider(level, "win", std::max(newScore, previousBest), s1, s2, s3, false);
  slider->SetWinWindow(winWindow);
  slider->SetFading(false);
  slider->Add(true);
  slider->SetFlySpeed(fadeDuration);
  AddWidget(slider);

  // True when the finished level is the one just before the player's current level, and only for
  // levels below 5: finishing 3 with 4 as the current level shows the hand.
  if (profile->GetCurrentMatch3Level() == level + 1 && level < 5) {
    InstallTutorialOwners();
    const Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"WinWindow"));
    const TRect<int> rect(Settings::Number(layout, "tutorial_rect_x"), Settings::Number(layout, "tutorial_rect_y"),
                          Settings::Number(layout, "tutorial_rect_w"), Settings::Number(layout, "tutorial_rect_h"));
    auto* window = new TTutorialTextWindow;
    window->Init(rect, winWindow);
    // The hand points at the middle of the layout's rectangle: x 100 and width 60 give 130.
    window->AddAnim("tap_anim", kHandFile, "touch_left",
                    KivoVector2(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f));
    AddTutorial(window);
  }

  TInstances& inst = TInstances::GetTInst();
  // Cheat mode skips only the statistics; the window, slider and tutorial are already in place.
  if (inst.mCheatMode) return;
  const int place = slider->GetMyPlace();
  const std::string placeText = std::to_string(place);
  const std::string chapter = inst.GenerateSWRVEChapter(level);
  const std::string label = inst.GenerateSWRVELevelValue(level);
  const bool logged = TFacebook::GetInstance()->IsLogged();
  MPromo::SwrveSendEventPayload(chapter + ".Levels detailed.Level " + label,
                                {logged ? "Place with Friends" : "Place with bots"}, {placeText});
  MPromo::UpsightSendEventPayload(logged ? "With_friends" : "With_bots", chapter, "Level_" + label, "Place",
                                  placeText, "", {}, {});

  // Reported when the player has climbed to first place on a level already passed, with more than
  // three friends on it, after using coins or powerups. start_level_pos is the place SetInfo
  // stored before the level; its default 0 fails the "> 1" test, so an unknown start place counts
  // as no climb.
  if (logged && level < profile->GetCurrentMatch3Level() &&
      Kivo::FriendManager::GetFriendsForLevel(level).size() > 3 && place == 1 &&
      profile->GetIntegerValue("start_level_pos", 0) > 1 &&
      (profile->GetBoolValue("use_coins", false) || profile->GetBoolValue("use_powerups", false))) {
    MPromo::SwrveSendEventPayload(chapter + ".Levels general.Level Finish.Friends Competition",
                                  {"Friends Competition Levels"}, {label});
    MPromo::UpsightSendEventPayload("Friends_Competition", chapter, "Level_finish", "", "",
                                    inst.GenerateUpsightLevelValue(level), {}, {});
  }
}

void TopScoresGroup::SetLose(int level, int s1, int s2, int s3, bool flag) {
  // One group shows one window. A second call would otherwise overwrite the pointers to children
  // that are still in the group.
  if (HasWindow()) return;
  star1 = s1;
  star2 = s2;
  star3 = s3;
  slider = new FriendsSlider(level, "lose", score, s1, s2, s3, false);

  loseWindow = new TPuzzleLoseWindow2(this, mBoard);
  loseWindow->Init(level, s1, s2, s3, flag);
  loseWindow->SetFlySpeed(fadeDuration);
  loseWindow->Add(true);
  AddWidget(loseWindow);

  slider->SetLoseWindow(loseWindow);
  slider->SetFading(false);
  slider->Add(true);
  slider->SetFlySpeed(fadeDuration);
  AddWidget(slider);
  mode = kLose;
}

void TopScoresGroup::SetInfo(int level, int info, int s1, int s2, int s3, int best, int extra) {
  if (HasWindow()) return;
  mode = kInfo;
  slider = new FriendsSlider(level, "info", best, s1, s2, s3, false);
  slider->SetFading(false);
  slider->SetFlySpeed(fadeDuration);
  slider->Add(true);
  star1 = s1;
  star2 = s2;
  star3 = s3;
  score = best;

  levelInfo = new LevelInfo(this);
  levelInfo->Init(level, info, best, extra);
  levelInfo->Add(true);
  levelInfo->SetFading(false);
  levelInfo->SetFlySpeed(fadeDuration);
  AddWidget(levelInfo);
  slider->SetLevelInfo(levelInfo);
  AddWidget(slider);

  GamePlay::PlayerProfile* profile = Profile();
  // Here the level itself must be the current one, so the hand appears before a first attempt and
  // not when an earlier level is replayed.
  if (profile->GetCurrentMatch3Level() == level && level < 5) {
    InstallTutorialOwners();
    if (Button* play = levelInfo->GetPlayButton()) {
      const Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"LevelInfo"));
      const float x = static_cast<float>(play->mX), y = static_cast<float>(play->mY);
      const int w = play->mWidth, h = play->mHeight;
      // The tap area starts 7.5% of the button's size in from its corner, plus the layout offset:
      // x 100, width 200 and widget_x 40 give 100 + 15 + 40 = 155. The hand below is aimed at the
      // centre instead, 100 + 100 + 40 = 240.
      const float xf = x + (w / 2.0f) * 0.15f + Settings::Number(layout, "widget_x");
      const float yf = y + (h / 2.0f) * 0.15f + Settings::Number(layout, "widget_y");
      // The button's own effect and emulated presses are switched off while the tutorial hand
      // points at it.
      play->SetEffect(Button::EFFECT_NONE);
      play->RandomPressEmulation(false);
      auto* window = new TTutorialTextWindow;
      window->Init(TRect<int>(static_cast<int>(xf), static_cast<int>(yf), w, h), levelInfo, KivoVector2(xf, yf));
      window->AddAnim("tap_anim", kHandFile, "touch_left",
                      KivoVector2(x + w / 2.0f + Settings::Number(layout, "widget_x"),
                                  y + h / 2.0f + Settings::Number(layout, "widget_y")));
      AddTutorial(window);
    }
  }
  // Remembered for SetWin, which compares it with the place reached after the level.
  profile->SetIntegerValue("start_level_pos", slider->GetMyPlace());
}

void TopScoresGroup::UpdateF(float dt) {
  Widget::UpdateF(dt);
  const float step = std::min(dt, kMaxStep) * 100.0f;
  const float duration = static_cast<float>(fadeDuration);
  if (fadeState == kFadingIn) {
    // The alpha is taken before fadeTime moves, so the first frame draws no dim; the last step
    // sets the exact maximum, since fadeTime can overshoot the duration.
    dimAlpha = fadeTime / duration * dimMaxAlpha;
    fadeTime += step;
    if (fadeTime >= duration) {
      fadeState = kSteady;
      fadeTime = duration;
      dimAlpha = dimMaxAlpha;
    }
  } else if (fadeState == kFadingOut) {
    dimAlpha = fadeTime / duration * dimMaxAlpha;
    // Counts down from wherever fadeTime stands, so leaving during the fade-in darkens no further
    // and does not jump.
    fadeTime -= step;
    if (fadeTime <= 0) {
      fadeState = kSteady;
      fadeTime = 0;
      dimAlpha = 0;
      fadedOut = true;
    }
  }
  // The window and the slider finish their flight out first (they leave
  // the group at its end); then only the group leaves, wherever it stands
  // on the stage.
  if (fadedOut && !popped && !Holds(winWindow) && !Holds(loseWindow) && !Holds(levelInfo) && !Holds(slider)) {
    // Set before PopActor, so no later frame asks for a second pop.
    popped = true;
    VoruZuvuder::Stage::GetCenterStage()->PopActor(this, resultCode, 0);
  }
  MarkDirty();
}

void TopScoresGroup::Draw(Graphics* g) {
  if (!DrawsDim()) return;
  // The full dim of 0.65 gives 165 of 255.
  const int alpha = static_cast<int>(dimAlpha * 255);
  if (alpha <= 0) return;
  g->SetColor(KivoColor(0, 0, 0, alpha));
  g->FillRect(0, 0, AppWidth(), AppHeight());
}

void TopScoresGroup::FadeOut(int code) {
  // fadeTime is left as it is, and resultCode is only handed on when UpdateF pops the group.
  fadeState = kFadingOut;
  resultCode = code;
  if (Holds(slider)) slider->Hide();
  FlyingWindow* window = nullptr;
  switch (mode) {
    case kWin: window = winWindow; break;
    case kLose: window = loseWindow; break;
    default: window = levelInfo; break;
  }
  if (Holds(window)) window->Hide();
}

void TopScoresGroup::KeyUp(int key) {
  // A group that is already leaving ignores the key, so the close action cannot run twice and
  // replace the result code.
  if (key != kBackKey || fadeState == kFadingOut || popped) return;
  if (Holds(levelInfo)) {
    // Goes through the window's own button handler, so the back key takes the same path as a press
    // on close.
    if (!tutorialShown) levelInfo->ButtonDepress(LevelInfo::kClose);
  } else if (Holds(winWindow)) {
    if (!tutorialShown) winWindow->ButtonDepress(TPuzzleWinWindow::kClose);
  } else if (Holds(loseWindow)) {
    loseWindow->ButtonDepress(TPuzzleLoseWindow2::kClose);
  }
}

void TopScoresGroup::Login() {
  auto* wait = new TWaitWindow(true, true);
  wait->mFriendsSlider = Holds(slider) ? slider : nullptr;
  VoruZuvuder::StageListener* listener = nullptr;
  // A group opened after a level reports to the puzzle's screen, one with the level-start window
  // to the map's. The bare pointers are enough here because they only tell which kind was created.
  if (winWindow || loseWindow)
    listener = PuzzleRoradu::GetInstance();
  else
    listener = SceneRoradu::GetInstance();
  VoruZuvuder::Stage::GetCenterStage()->Push(L"WaitForLogin", wait, listener, false, 0);
}

void TopScoresGroup::ApplyLoginAnswer() {
  switch (mode) {
    // The window gets the answer before the slider, and a child that has flown out is skipped.
    case kWin:
      if (Holds(winWindow)) winWindow->ApplyLoginAnswer();
      break;
    case kLose:
      if (Holds(loseWindow)) loseWindow->ApplyLoginAnswer();
      break;
    default:
      if (Holds(levelInfo)) levelInfo->ApplyLoginAnswer();
      break;
  }
  if (Holds(slider)) slider->ApplyLoginAnswer();
}

Widget* TopScoresGroup::GetWindow() {
  FlyingWindow* window = winWindow ? static_cast<FlyingWindow*>(winWindow)
                                   : loseWindow ? static_cast<FlyingWindow*>(loseWindow)
                                                : static_cast<FlyingWindow*>(levelInfo);
  // Once it has flown out it is no child any more.
  return Holds(window) ? window : nullptr;
}

}  // namespace social

TopScoresGroup* CreateTopScoresGroup(Widget* board) {
  // The cast gives null for a null widget or one that is not a TMatch3Puzzle, and the group is
  // then built without a board.
  return new social::TopScoresGroup(dynamic_cast<TMatch3Puzzle*>(board));
}

}  // namespace Kivo
