// The stack of screens, windows and popups. Callers push named actors and
// pop them with codes; the listeners of the actors hear of pushes, pops and
// covering. A full-screen actor hides the widgets below it, which come back
// when it goes. A change behind a transition happens at the fade's midpoint.
//
// The stage owns nothing it shows: a popped widget only leaves the stage's
// children. A widget that leaves the stage while IsActorWidget() still holds
// for it is only covered and will come back. The centre stage also runs the
// per-frame updaters and holds the restore widget. Main thread only.
#pragma once

#include <vector>

#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/sprites/Updater.h"
#include "game/foundation/stage/StageListener.h"
#include "game/foundation/stage/Transitions.h"

namespace Kivo {
class RestoreWidget;
}

namespace VoruZuvuder {

class Stage : public Kivo::Widget, public Transitions::TransitionListener {
 public:
  // What waits for a transition's midpoint.
  enum Mode { kPop = 0, kPopTo = 1, kPush = 2, kIdle = 3, kPopActor = 4 };

  Stage();
  ~Stage() override;

  // The one stage of the game, made on first use. ShutdownCenterStage
  // clears and deletes it (the game does so at exit, before the sprites and
  // windows that might still reach it go).
  static Stage* GetCenterStage();
  static void ShutdownCenterStage();

  void TransitionChange() override;
  // Transition 0 pushes now; any other pushes at its midpoint. Without a
  // listener, a widget that is a StageListener listens for itself.
  virtual void Push(KivoString name, Kivo::Widget* widget, StageListener* listener, bool fullScreen,
                    int transition);
  virtual void Pop(int code, int transition);
  // Pops down to "Garden_Scene" or an actor of a kept name: "LetterWindow"
  // with 0, the others with -500.
  virtual void _PopAll(std::vector<KivoString> keepNames);
  // Pops until the top actor has the name; an unknown name empties the stack.
  virtual void PopTo(KivoString name, int code, int transition);
  virtual void _Pop(int code);
  virtual void _Push(StageActor actor);
  // 1-4: fades (see StartTransition in the source); any other does nothing.
  virtual void StartTransition(int type);
  // Every actor hears OnPop with -2 and the stack empties.
  virtual void CleanUp();
  virtual Kivo::KivoColor GetDefaultStageColor() const { return mDefaultColor; }
  virtual void SetDefaultStageColor(Kivo::KivoColor colour) { mDefaultColor = colour; }

  // Takes the topmost actor showing this widget off the stack wherever it
  // stands: its listener hears OnPop with the code, actors above it stay.
  // On top it is an ordinary pop. Nothing when no actor shows the widget.
  void PopActor(Kivo::Widget* widget, int code, int transition);

  bool IsActorExist(KivoString name) const;
  bool IsActorWidget(const Kivo::Widget* widget) const;
  // The widget of the actor whose push is under way, or null.
  Kivo::Widget* GetStageActorWidget() const { return mPendingActor.GetActorWidget(); }
  const std::vector<StageActor>& GetActors() const { return mActors; }
  int GetTransitionMode() const { return mMode; }

  void PushRestoreWidget();
  void PopRestoreWidget();
  Kivo::RestoreWidget* GetRestoreWidget() const { return mRestoreWidget; }
  void FadeScreen() {}
  void UnFadeScreen() {}

  void AdoptUpdater(Updater* updater) { mUpdaters->AdoptUpdater(updater); }
  void OrfanUpdater(Updater* updater) { mUpdaters->OrfanUpdater(updater); }
  void UpdateUpdaters() { mUpdaters->UpdateUpdaters(); }
  void SetPauseUpdaters(bool paused) { mUpdaters->SetPauseUpdaters(paused); }

  void AddedToManager(Kivo::WidgetManager* manager) override;
  void RemovedFromManager(Kivo::WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Kivo::Graphics* g) override;
  bool OnMouseDown(const Kivo::TPoint<int>& point) override;
  bool OnMouseUp(const Kivo::TPoint<int>& point) override;
  bool OnMouseDrag(const Kivo::TPoint<int>& point) override;
  bool OnMouseTouch(const stouch_info& touch) override;

 private:
  explicit Stage(UpdaterList* updaters);
  // Makes the stage's children the widgets from the nearest full-screen
  // actor up, in stack order.
  void ShowFromNearestFullScreen();
  // Takes the entry at index off the stack with the code.
  void PopAt(size_t index, int code);
  Kivo::WidgetManager* Manager() const;
  // The children as they are now, topmost first; each still a child when
  // visit reaches it.
  template <class Visit>
  void ForChildrenFromTop(Visit visit);

  std::vector<StageActor> mActors;
  StageActor mPendingActor;
  int mMode = kIdle;
  int mPopCode = -1;
  KivoString mTargetName;
  Kivo::Widget* mPopActorWidget = nullptr;
  UpdaterList mOwnUpdaters;
  UpdaterList* mUpdaters;
  Kivo::RestoreWidget* mRestoreWidget = nullptr;
  Kivo::KivoColor mDefaultColor = Kivo::KivoColor::Black;
};

}  // namespace VoruZuvuder
