// What the stage knows of the actors on it: an entry of the stack (a named
// widget with an optional listener) and the listener through which an
// actor's owner follows pushes, pops and covering.
#pragma once

#include <string>
#include <utility>

#include "KivoRavez/util/KivoString.h"
#include "game/match3/contract/TutorialStep.h"

namespace Kivo {
class Widget;
}

namespace VoruZuvuder {

using Kivo::KivoString;

// Every call is told the name of the listener's own actor; each has an empty
// default, so a listener overrides only what it follows.
class StageListener {
 public:
  virtual ~StageListener() = default;
  // The actor has just been pushed; Stage::GetStageActorWidget() is its widget.
  virtual void OnPush(KivoString) {}
  // The actor has left the stack with this code (-2: the whole stage cleared).
  virtual void OnPop(KivoString, int) {}
  // The actor above was popped with this code; this one is on top again.
  virtual void OnActivated(KivoString, int) {}
  // Another actor is about to be pushed above this one.
  virtual void OnDeactivated(KivoString) {}
  // Requests that the listener show the widget through its own popup queue;
  // the stage never makes them.
  virtual void pushMeInYourStage(Kivo::Widget*, std::string) {}
  virtual void pushMeInYourStage(Kivo::TutorialManager::tutorial_step*, std::string) {}
};

// Held by value; the stage owns neither the widget nor the listener.
class StageActor {
 public:
  StageActor() = default;
  StageActor(KivoString name, Kivo::Widget* widget, StageListener* listener, bool fullScreen)
      : mName(std::move(name)), mWidget(widget), mListener(listener), mFullScreen(fullScreen) {}
  StageActor(const StageActor&) = default;
  StageActor& operator=(const StageActor&) = default;
  virtual ~StageActor() = default;

  virtual KivoString GetActorName() const { return mName; }
  virtual void SetActorName(KivoString name) { mName = std::move(name); }
  virtual Kivo::Widget* GetActorWidget() const { return mWidget; }
  virtual void SetActorWidget(Kivo::Widget* widget) { mWidget = widget; }
  virtual StageListener* GetStageListener() const { return mListener; }
  virtual void SetStageListener(StageListener* listener) { mListener = listener; }
  virtual bool IsFullScreen() const { return mFullScreen; }
  virtual void SetFullScreen(bool on) { mFullScreen = on; }

  // The widget takes the actor's name as its widget name.
  void SetWidgetNameAndParent();

  bool operator==(const StageActor& o) const {
    return mName == o.mName && mWidget == o.mWidget && mListener == o.mListener &&
           mFullScreen == o.mFullScreen;
  }

 private:
  KivoString mName;
  Kivo::Widget* mWidget = nullptr;
  StageListener* mListener = nullptr;
  bool mFullScreen = false;
};

}  // namespace VoruZuvuder
