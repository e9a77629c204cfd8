/*
 * Keeps a stack of actors and makes the stage's child widgets follow it. A push or pop with
 * transition 0 runs at once; otherwise its arguments wait in member fields under mMode until
 * TransitionChange carries it out. There is one such set of fields, so one change waits at a time.
 * Pushes end in _Push and pops in PopAt, which fix the order of stack change, widget change and
 * listener calls. Listeners may push and pop from inside those calls, so the code works on copies
 * and tests the stack again afterwards.
 */
#include "game/foundation/stage/Stage.h"

#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/stage/RestoreWidget.h"
#include "game/foundation/stage/StageArt.h"
#include "halvex/core/MPTK.h"

namespace VoruZuvuder {

namespace {

// Made by GetCenterStage and reset by the destructor, so asking for it after a shutdown makes a
// new stage.
Stage* gCenterStage = nullptr;

const KivoString kGardenScene = L"Garden_Scene";
const KivoString kLetterWindow = L"LetterWindow";

}  // namespace

void StageActor::SetWidgetNameAndParent() {
  if (mWidget) mWidget->mWidgetName = mName;
}

Stage::Stage() : Stage(nullptr) {}

// A null list selects the stage's own; GetCenterStage passes the shared one instead.
Stage::Stage(UpdaterList* updaters) : mUpdaters(updaters ? updaters : &mOwnUpdaters) {
  mWidgetName = L"Stage";
  mClip = false;
  mTouchCount = 0;
}

Stage::~Stage() {
  CleanUp();
  // Overlays outlive the stage in the manager: they must not call back.
  if (mRestoreWidget) mRestoreWidget->SetOwnerSlot(nullptr);
  // Done after CleanUp, so that a fade started by a listener during the clearing is detached too.
  // Fades that report to some other listener keep it.
  if (Kivo::WidgetManager* manager = Manager())
    for (Kivo::Widget* w : manager->GetChildren())
      if (auto* fade = dynamic_cast<Transitions::TransitionFade*>(w))
        if (fade->GetListener() == this) fade->SetListener(nullptr);
  if (gCenterStage == this) gCenterStage = nullptr;
}

Stage* Stage::GetCenterStage() {
  if (!gCenterStage) gCenterStage = new Stage(&UpdaterList::Centre());
  return gCenterStage;
}

// The destructor resets the pointer as its last step, so listeners that ask for the centre stage
// while it clears still get this one, not a second.
void Stage::ShutdownCenterStage() { delete gCenterStage; }

// Falls back on the application's manager, so overlays can be shown while the stage itself is in
// none. The result may be null.
Kivo::WidgetManager* Stage::Manager() const {
  if (mWidgetManager) return mWidgetManager;
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidgetManager() : nullptr;
}

void Stage::Push(KivoString name, Kivo::Widget* widget, StageListener* listener, bool fullScreen,
                 int transition) {
  if (!listener && widget) listener = dynamic_cast<StageListener*>(widget);
  mPendingActor = StageActor(std::move(name), widget, listener, fullScreen);
  if (transition == 0) {
    // The copy tells afterwards whether the pending actor is still this one. If A's OnPush calls
    // Push for B with transition 2, mPendingActor is B on return, differs from A and stays for B's
    // midpoint.
    const StageActor actor = mPendingActor;
    _Push(actor);
    // A push made from OnPush waits for its own transition: keep it.
    if (mPendingActor == actor) mPendingActor = StageActor();
    return;
  }
  // The mode is set before StartTransition, which may call TransitionChange before it returns; set
  // later, the change would find kIdle and be skipped.
  mMode = kPush;
  StartTransition(transition);
}

// With a transition, the actor popped is the one on top at the midpoint, not the one on top now.
void Stage::Pop(int code, int transition) {
  if (mActors.empty()) return;
  mPopCode = code;
  if (transition == 0) {
    _Pop(code);
    return;
  }
  mMode = kPop;
  StartTransition(transition);
}

// Runs at once, without a veil. Each actor uncovered on the way hears OnActivated before it is
// popped in turn: from Garden_Scene, Shop, LetterWindow, the letter goes with 0, Shop is activated
// with 0 and popped with -500, then the garden is activated with -500.
void Stage::_PopAll(std::vector<KivoString> keepNames) {
  while (!mActors.empty()) {
    const KivoString top = mActors.back().GetActorName();
    if (top == kGardenScene ||
        std::find(keepNames.begin(), keepNames.end(), top) != keepNames.end())
      break;
    _Pop(top == kLetterWindow ? 0 : -500);
  }
}

// From A, B, C, a PopTo of A pops C, then B. If A is already on top nothing is popped, though a
// transition still runs its fade.
void Stage::PopTo(KivoString name, int code, int transition) {
  if (mActors.empty()) return;
  mPopCode = code;
  mTargetName = name;
  if (transition == 0) {
    while (!mActors.empty() && mActors.back().GetActorName() != name) _Pop(code);
    mPopCode = -1;
    return;
  }
  mMode = kPopTo;
  StartTransition(transition);
}

void Stage::PopActor(Kivo::Widget* widget, int code, int transition) {
  // Checked before the transition starts, so no veil is shown for a widget that is not on the
  // stack.
  if (!widget || !IsActorWidget(widget)) return;
  mPopCode = code;
  if (transition == 0) {
    for (size_t i = mActors.size(); i-- > 0;)
      if (mActors[i].GetActorWidget() == widget) return PopAt(i, code);
    return;
  }
  mPopActorWidget = widget;
  mMode = kPopActor;
  StartTransition(transition);
}

void Stage::_Pop(int code) {
  if (!mActors.empty()) PopAt(mActors.size() - 1, code);
}

// The index must be within the stack; the callers see to that.
void Stage::PopAt(size_t index, int code) {
  // A copy, because the erase destroys the entry while its widget and listener are still needed.
  const StageActor actor = mActors[index];
  const bool wasTop = index + 1 == mActors.size();
  MPTK::logMessage("POP WIDGET %s", Kivo::KivoStringToString(actor.GetActorName()).c_str());
  // Off the stack before its widget leaves, so the widget can tell a pop
  // from being covered.
  mActors.erase(mActors.begin() + static_cast<std::ptrdiff_t>(index));
  // A widget covered by a full-screen actor is not a child at the moment, so there may be nothing
  // to remove.
  if (Kivo::Widget* w = actor.GetActorWidget())
    if (HasWidget(w)) RemoveWidget(w);
  if (StageListener* l = actor.GetStageListener()) l->OnPop(actor.GetActorName(), code);
  // Taking an entry out from below the top uncovers nobody, so no one is activated. The stack is
  // tested again because OnPop may have emptied it.
  if (wasTop && !mActors.empty())
    if (StageListener* l = mActors.back().GetStageListener())
      l->OnActivated(mActors.back().GetActorName(), code);
  // _Push takes the other widgets out for full-screen actors alone, so other pops leave nothing to
  // bring back.
  if (actor.IsFullScreen() && !mActors.empty()) ShowFromNearestFullScreen();
}

// With Map (full), Shop (full), Dialog, the search stops at 2 and steps back to 1, so Shop and
// Dialog are shown. With no full-screen actor it reaches 0 and shows the whole stack. Going
// upwards leaves the top actor in front.
void Stage::ShowFromNearestFullScreen() {
  size_t from = mActors.size();
  while (from > 0 && !mActors[from - 1].IsFullScreen()) --from;
  if (from > 0) --from;  // the full-screen actor itself
  // Index by index: adding a widget may run its code, which may change the stack.
  for (size_t i = from; i < mActors.size(); ++i) {
    Kivo::Widget* w = mActors[i].GetActorWidget();
    if (!w) continue;
    if (HasWidget(w))
      BringToFront(w);
    else
      AddWidget(w);
  }
}

// The covered actor hears first, while it is still on top. The new one is on the stack before its
// OnPush, and its widget joins the children after that call.
void Stage::_Push(StageActor actor) {
  const std::string name = Kivo::KivoStringToString(actor.GetActorName());
  MPTK::logMessage("START PUSH WIDGET %s", name.c_str());
  if (!mActors.empty())
    if (StageListener* l = mActors.back().GetStageListener())
      l->OnDeactivated(mActors.back().GetActorName());
  mActors.push_back(actor);
  if (StageListener* l = actor.GetStageListener()) l->OnPush(actor.GetActorName());
  Kivo::Widget* w = actor.GetActorWidget();
  // The covered actors stay in mActors, from which ShowFromNearestFullScreen restores their
  // widgets.
  if (actor.IsFullScreen() && w) RemoveAllWidgets(false, false);
  if (w) {
    AddWidget(w);
    actor.SetWidgetNameAndParent();
  }
  MPTK::logMessage("END PUSH WIDGET %s", name.c_str());
}

void Stage::TransitionChange() {
  // Once per transition: a later midpoint (or one of a transition someone
  // else started) must not repeat this change. What the change itself asks
  // for next stays asked.
  const int mode = mMode;
  mMode = kIdle;
  switch (mode) {
    case kPop: _Pop(mPopCode); break;
    case kPopTo:
      while (!mActors.empty() && mActors.back().GetActorName() != mTargetName) _Pop(mPopCode);
      break;
    case kPush: {
      const StageActor actor = mPendingActor;
      _Push(actor);
      if (mPendingActor == actor) mPendingActor = StageActor();
      break;
    }
    case kPopActor: {
      Kivo::Widget* widget = mPopActorWidget;
      // Cleared before the pop, so that a PopActor with a transition asked for by a listener keeps
      // its own widget.
      mPopActorWidget = nullptr;
      // PopActor checks the widget again, since it may have left the stack while the veil closed.
      PopActor(widget, mPopCode, 0);
      break;
    }
    default: break;
  }
}

// Types -1, 1 and 2 change under the whole veil; 3 and 4 change during Init, 3 then darkening and
// 4 clearing. Type -1 is black, the others white.
void Stage::StartTransition(int type) {
  Kivo::KivoColor colour = Kivo::KivoColor::White;
  Transitions::TransitionFade::eType look = Transitions::TransitionFade::kLoadingLook;
  Transitions::TransitionFade::eState end = Transitions::TransitionFade::kChangeWhenVeiled;
  switch (type) {
    case -1:
    case 1: break;
    case 2: look = Transitions::TransitionFade::kTitleLook; break;
    case 3: end = Transitions::TransitionFade::kChangeThenVeil; break;
    case 4: end = Transitions::TransitionFade::kChangeThenClear; break;
    case 0:
    default:
      // No veil: a change waiting for one happens now rather than never.
      TransitionChange();
      return;
  }
  Kivo::WidgetManager* manager = Manager();
  if (!manager) {
    MPTK::logMessage("Stage::StartTransition(%d): no widget manager, changing at once", type);
    TransitionChange();
    return;
  }
  Transitions::TransitionFade* fade = type == -1
                                          ? Transitions::TransitionRandomizer::GetRandomTransition(
                                                150, Kivo::KivoColor::Black, this)
                                          : new Transitions::TransitionFade(150, colour, this);
  // For types 3 and 4 the push or pop is already done when the fade enters the manager.
  fade->Init(look, end);
  manager->AddWidget(fade);
}

void Stage::CleanUp() {
  // A push still waiting is carried out first, so its listener gets an OnPush before the OnPop
  // with -2.
  if (mMode == kPush) {
    const StageActor actor = mPendingActor;
    _Push(actor);
    mPendingActor = StageActor();
  }
  // Nothing waits for a midpoint on a cleared stage.
  mMode = kIdle;
  mPopActorWidget = nullptr;
  // Unlike in PopAt, the entry is still on the stack during its OnPop, and nobody below is
  // activated.
  while (!mActors.empty()) {
    const StageActor top = mActors.back();
    if (StageListener* l = top.GetStageListener()) l->OnPop(top.GetActorName(), -2);
    // The listener may have changed the stack: take off this entry.
    for (size_t i = mActors.size(); i-- > 0;)
      if (mActors[i] == top) {
        mActors.erase(mActors.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  RemoveAllWidgets(false, false);
}

bool Stage::IsActorExist(KivoString name) const {
  for (const StageActor& a : mActors)
    if (a.GetActorName() == name) return true;
  return false;
}

// Searches the stack rather than the children, so a covered widget still counts.
bool Stage::IsActorWidget(const Kivo::Widget* widget) const {
  if (!widget) return false;
  for (const StageActor& a : mActors)
    if (a.GetActorWidget() == widget) return true;
  return false;
}

void Stage::PushRestoreWidget() {
  if (mRestoreWidget) {
    Kivo::RestoreWidget* old = mRestoreWidget;
    // Pointer and slot are let go before Hide, so the old widget's deletion cannot touch the field
    // that will name the new one.
    mRestoreWidget = nullptr;
    old->SetOwnerSlot(nullptr);
    old->Hide();
  }
  Kivo::WidgetManager* manager = Manager();
  if (!manager) {
    MPTK::logMessage("Stage::PushRestoreWidget: no widget manager");
    return;
  }
  auto* restore = new Kivo::RestoreWidget;
  restore->Init(75, 1.0f, true);
  restore->Show(50.0f);
  restore->SetOwnerSlot(&mRestoreWidget);
  mRestoreWidget = restore;
  // Added to the manager, not to the stage, so a full-screen push does not take it away.
  manager->AddWidget(restore);
}

void Stage::PopRestoreWidget() {
  if (!mRestoreWidget) return;
  Kivo::RestoreWidget* restore = mRestoreWidget;
  // Forgotten at once although it is still fading; a new PushRestoreWidget meanwhile adds another
  // beside it.
  mRestoreWidget = nullptr;
  restore->SetOwnerSlot(nullptr);
  restore->FadeIn();
}

void Stage::AddedToManager(Kivo::WidgetManager* manager) {
  Kivo::Widget::AddedToManager(manager);
  Resize(0, 0, StageArt::AppWidth(), StageArt::AppHeight());
}

void Stage::RemovedFromManager(Kivo::WidgetManager* manager) {
  CleanUp();
  Kivo::Widget::RemovedFromManager(manager);
}

// The updaters of any other stage move when someone calls UpdateUpdaters on it.
void Stage::UpdateF(float) {
  // The update pass of this frame has run the task list already.
  if (this == gCenterStage) UpdateUpdaters();
}

void Stage::Draw(Kivo::Graphics* g) {
  if (!mWidgets.empty()) return;
  g->SetColor(mDefaultColor);
  g->FillRect(0, 0, mWidth, mHeight);
}

template <class Visit>
void Stage::ForChildrenFromTop(Visit visit) {
  // Handlers may push and pop: walk a copy, skipping what has left.
  const std::vector<Kivo::Widget*> children(mWidgets.rbegin(), mWidgets.rend());
  for (Kivo::Widget* child : children) {
    if (!HasWidget(child)) continue;
    // A true result ends the walk, so widgets further down do not get the event.
    if (visit(child)) return;
  }
}

bool Stage::OnMouseDown(const Kivo::TPoint<int>& point) {
  ForChildrenFromTop([&](Kivo::Widget* c) { return c->OnMouseDown(point); });
  return true;
}

bool Stage::OnMouseUp(const Kivo::TPoint<int>& point) {
  ForChildrenFromTop([&](Kivo::Widget* c) { return c->OnMouseUp(point); });
  return true;
}

bool Stage::OnMouseDrag(const Kivo::TPoint<int>& point) {
  if (mChildrenFrozen) return true;
  ForChildrenFromTop([&](Kivo::Widget* c) {
    // While two or more touches count, a child without multi-touch is passed over and the walk
    // goes on below it.
    if (!c->mAcceptsMultiTouch && mTouchCount >= 2) return false;
    // The child gets the drag in its own coordinates: at (100, 50), a drag at (130, 70) arrives as
    // (30, 20).
    return c->OnMouseDrag(Kivo::TPoint<int>(point.x - c->mX, point.y - c->mY));
  });
  return true;
}

bool Stage::OnMouseTouch(const stouch_info& touch) {
  if (touch.touchPhase == 2 && touch.touchCount < 3) mTouchCount = 0;
  // Holds the highest count of the gesture: after 1 and 2, a count of 1 leaves it at 2, so the
  // remaining finger is not taken for a single-finger drag. The reset above brings it down to 1,
  // and a count of 0 clears it.
  mTouchCount = touch.touchCount == 0 ? 0 : std::max(mTouchCount, touch.touchCount);
  ForChildrenFromTop([&](Kivo::Widget* c) { return c->OnMouseTouch(touch); });
  return true;
}

}  // namespace VoruZuvuder
