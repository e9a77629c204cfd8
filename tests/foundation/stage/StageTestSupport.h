// The stage between a real widget manager and application object, with
// actors that log what the stage tells them, one line per call, into one
// shared log.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/stage/Stage.h"

namespace stagetest {

using Kivo::KivoString;
using Log = std::vector<std::string>;

inline std::string Narrow(const Kivo::KivoString& s) { return Kivo::KivoStringToString(s); }

// A widget that listens for itself.
class Actor : public Kivo::Widget, public VoruZuvuder::StageListener {
 public:
  Actor(Log& log, VoruZuvuder::Stage*& stage) : log_(log), stage_(stage) {}
  void OnPush(KivoString name) override {
    log_.push_back(Narrow(name) + " push");
    pushedWidgetSeen = stage_->GetStageActorWidget() == this;
  }
  void OnPop(KivoString name, int code) override {
    log_.push_back(Narrow(name) + " pop " + std::to_string(code));
  }
  void OnActivated(KivoString name, int code) override {
    log_.push_back(Narrow(name) + " activated " + std::to_string(code));
  }
  void OnDeactivated(KivoString name) override { log_.push_back(Narrow(name) + " deactivated"); }
  bool OnMouseDown(const Kivo::TPoint<int>& p) override {
    log_.push_back(Narrow(mWidgetName) + " down " + std::to_string(p.x) + "," +
                   std::to_string(p.y));
    if (onDown) onDown();
    return handles;
  }
  bool OnMouseDrag(const Kivo::TPoint<int>& p) override {
    log_.push_back(Narrow(mWidgetName) + " drag " + std::to_string(p.x) + "," +
                   std::to_string(p.y));
    return handles;
  }
  bool handles = false;
  bool pushedWidgetSeen = false;
  std::function<void()> onDown;

 protected:
  Log& log_;
  VoruZuvuder::Stage*& stage_;
};

// A popup window as the window kit makes them: it deletes itself once it is
// out of the manager for good, and not while it is only covered.
class Window : public Actor {
 public:
  Window(Log& log, VoruZuvuder::Stage*& stage, int* deleted)
      : Actor(log, stage), deleted_(deleted) {}
  ~Window() override { ++*deleted_; }
  void RemovedFromManager(Kivo::WidgetManager* manager) override {
    Actor::RemovedFromManager(manager);
    if (!stage_->IsActorWidget(this)) Kivo::gKivoAppBase->SafeDeleteWidget(this);
  }

 private:
  int* deleted_;
};

// An application object of kind Base with a widget manager over w x h.
template <class Base>
class WithWidgetManager : public Base {
 public:
  template <class... Args>
  explicit WithWidgetManager(int w, int h, Args&&... args) : Base(std::forward<Args>(args)...) {
    this->SetDimensions(w, h);
    this->mWidgetManager = new Kivo::WidgetManager(this);
    this->mWidgetManager->Resize({0, 0, w, h}, {0, 0, w, h});
  }
  // Overlays still shown leave the manager, and so delete themselves.
  ~WithWidgetManager() override {
    this->mWidgetManager->RemoveAllWidgets(false, false);
    this->ProcessSafeDeleteList();
  }
  // One frame: the update pass, the step pass and the end-of-frame deletions.
  void Frame() {
    this->mWidgetManager->UpdateFrame(1.0f / 60);
    this->mWidgetManager->UpdateFrameF(1.0f / 60);
    this->ProcessSafeDeleteList();
  }
};

using StageApp = WithWidgetManager<Kivo::KivoAppBase>;

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = new VoruZuvuder::Stage;
    app.GetWidgetManager()->AddWidget(stage);
  }
  void TearDown() override {
    app.GetWidgetManager()->RemoveWidget(stage);
    delete stage;
    stage = nullptr;
  }
  Actor* NewActor() {
    actors.emplace_back(new Actor(log, stage));
    return actors.back().get();
  }
  // A, B, ... pushed at once; upper-case names are full-screen.
  void PushAll(const std::string& names) {
    for (char c : names) {
      Actor* a = NewActor();
      byName[c] = a;
      stage->Push(std::wstring(1, wchar_t(c)), a, nullptr, std::isupper(c) != 0, 0);
    }
    log.clear();
  }
  std::string Children() const {
    std::string s;
    for (Kivo::Widget* w : stage->GetChildren()) s += Narrow(w->mWidgetName);
    return s;
  }
  std::string Stack() const {
    std::string s;
    for (const auto& a : stage->GetActors()) s += Narrow(a.GetActorName());
    return s;
  }

  StageApp app{1920, 1080};
  VoruZuvuder::Stage* stage = nullptr;
  Log log;
  std::vector<std::unique_ptr<Actor>> actors;
  std::map<char, Actor*> byName;
};

}  // namespace stagetest
