// The stack of actors, changed at once: what the listeners hear and in which
// order, which widgets the stage shows, popping an actor wherever it stands,
// clearing, drawing and input.
#include <gtest/gtest.h>

#include "KivoRavez/graphics/Graphics.h"
#include "tests/foundation/stage/StageTestSupport.h"

namespace {

using Kivo::KivoColor;
using stagetest::Actor;
using stagetest::Log;
using stagetest::StageTest;

// Each Actor asks GetStageActorWidget() from inside OnPush whether it is the one being pushed,
// which is how pushedWidgetSeen gets set.
TEST_F(StageTest, APushDeactivatesTheOldTopFirstAndShowsThePushedWidgetDuringOnPush) {
  Actor* a = NewActor();
  Actor* b = NewActor();
  stage->Push(L"A", a, nullptr, true, 0);
  stage->Push(L"b", b, nullptr, false, 0);
  EXPECT_EQ(log, (Log{"A push", "A deactivated", "b push"}));
  EXPECT_TRUE(a->pushedWidgetSeen);
  EXPECT_TRUE(b->pushedWidgetSeen);
  EXPECT_EQ(stage->GetStageActorWidget(), nullptr) << "the push is over";
  EXPECT_EQ(Children(), "Ab");
  EXPECT_EQ(Stack(), "Ab");
  EXPECT_EQ(a->mWidgetName, L"A");
}

// b and c show over the full-screen A until D, pushed later, takes all three out of the children.
// Popping D activates c alone, the new top, with the pop's own code.
TEST_F(StageTest, AFullScreenActorHidesThePopupsBelowAndPoppingItBringsThemBackInOrder) {
  PushAll("Abc");
  stage->Push(L"D", NewActor(), nullptr, true, 0);
  EXPECT_EQ(Children(), "D");
  log.clear();
  stage->Pop(5, 0);
  EXPECT_EQ(log, (Log{"D pop 5", "c activated 5"})) << "no listener hears the widgets come back";
  EXPECT_EQ(Children(), "Abc");
  EXPECT_EQ(Stack(), "Abc");
}

TEST_F(StageTest, PoppingAPopupTellsItBeforeTheScreenBelowAndAddsNothingBack) {
  PushAll("Ab");
  stage->Pop(3, 0);
  EXPECT_EQ(log, (Log{"b pop 3", "A activated 3"}));
  EXPECT_EQ(Children(), "A");
}

TEST_F(StageTest, AWidgetWithoutListenerInterfaceAndAListenerWithoutWidget) {
  Kivo::Widget plain;
  stage->Push(L"plain", &plain, nullptr, false, 0);
  Actor* listenerOnly = NewActor();
  stage->Push(L"named", nullptr, listenerOnly, true, 0);
  EXPECT_EQ(log, (Log{"named push"}));
  EXPECT_EQ(Children(), "plain") << "a full-screen actor without widget hides nothing";
  // Both pops have to come before the test ends, as plain is a local and would otherwise be
  // destroyed while the stage still listed it.
  stage->Pop(1, 0);
  stage->Pop(1, 0);
  EXPECT_EQ(Stack(), "");
  stage->Pop(1, 0);  // an empty stack: nothing
}

// Take AbDe without D: pushing D took A and b out of the children, leaving De. With D gone they
// return beneath e, and e stays on top, so nobody is activated. In AbD without A, D still covers
// b, so only the stack changes.
TEST_F(StageTest, PopActorTakesThatActorOffWhereverItStands) {
  struct Case {
    const char* stack;  // upper case: full-screen
    char target;
    Log heard;
    const char* children;
    const char* after;
  } cases[] = {
      {"Abc", 'b', {"b pop 7"}, "Ac", "Ac"},
      {"Abc", 'c', {"c pop 7", "b activated 7"}, "Ab", "Ab"},
      // A showing full-screen actor below the top: what it hid comes back
      // under the actors above it.
      {"AbDe", 'D', {"D pop 7"}, "Abe", "Abe"},
      // One already hidden by another: nothing else changes.
      {"AbD", 'A', {"A pop 7"}, "D", "bD"},
      {"AbDe", 'A', {"A pop 7"}, "De", "bDe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stack) + " without " + c.target);
    while (!stage->GetActors().empty()) stage->_Pop(0);
    PushAll(c.stack);
    stage->PopActor(byName[c.target], 7, 0);
    EXPECT_EQ(log, c.heard);
    EXPECT_EQ(Children(), c.children);
    EXPECT_EQ(Stack(), c.after);
  }
  log.clear();
  Actor stranger(log, stage);
  stage->PopActor(&stranger, 7, 0);
  stage->PopActor(nullptr, 7, 0);
  EXPECT_EQ(Stack(), "bDe");
  EXPECT_TRUE(log.empty());
}

TEST_F(StageTest, PopToStopsAtTheNameAndAnUnknownNameEmptiesTheStack) {
  PushAll("AbC");
  stage->PopTo(L"b", 4, 0);
  EXPECT_EQ(log, (Log{"C pop 4", "b activated 4"}));
  EXPECT_EQ(Children(), "Ab");
  log.clear();
  stage->PopTo(L"nobody", 6, 0);
  EXPECT_EQ(log, (Log{"b pop 6", "A activated 6", "A pop 6"}));
  EXPECT_EQ(Stack(), "");
  EXPECT_EQ(Children(), "");
}

// An activation carries the code of the pop above it: LetterWindow goes with 0, so y hears
// activated 0, while x and y go with -500. Keeping LetterWindow ends the run as soon as it becomes
// the top, so y below it is never reached.
TEST_F(StageTest, PopAllStopsAtTheGardenOrAKeptNameWithItsCodes) {
  struct Case {
    std::vector<std::wstring> keep;
    Log heard;
    const char* left;
  } cases[] = {
      {{},
       {"x pop -500", "LetterWindow activated -500", "LetterWindow pop 0", "y activated 0",
        "y pop -500", "Garden_Scene activated -500"},
       "Garden_Scene"},
      {{L"LetterWindow"},
       {"x pop -500", "LetterWindow activated -500"},
       "Garden_SceneyLetterWindow"},
  };
  for (const Case& c : cases) {
    while (!stage->GetActors().empty()) stage->_Pop(0);
    for (const wchar_t* name : {L"Garden_Scene", L"y", L"LetterWindow", L"x"})
      stage->Push(name, NewActor(), nullptr, false, 0);
    log.clear();
    stage->_PopAll(c.keep);
    EXPECT_EQ(log, c.heard);
    EXPECT_EQ(Stack(), c.left);
  }
}

TEST_F(StageTest, CleanUpPopsEveryActorWithMinusTwoWhileStillOnTheStack) {
  PushAll("Ab");
  std::vector<size_t> depths;
  // Notes the stack's depth inside OnPop. The 3 expected below counts A, b and c itself, so an
  // actor is taken off after its listener has been told. It writes nothing to the log, which
  // therefore starts with b.
  struct Counting : VoruZuvuder::StageListener {
    VoruZuvuder::Stage* stage;
    std::vector<size_t>* depths;
    void OnPop(Kivo::KivoString, int) override { depths->push_back(stage->GetActors().size()); }
  } counting;
  counting.stage = stage;
  counting.depths = &depths;
  stage->Push(L"c", nullptr, &counting, false, 0);
  log.clear();
  stage->CleanUp();
  EXPECT_EQ(depths, (std::vector<size_t>{3}));
  EXPECT_EQ(log, (Log{"b pop -2", "A pop -2"})) << "no one is activated";
  EXPECT_EQ(Stack(), "");
  EXPECT_EQ(Children(), "");
}

TEST_F(StageTest, AWindowOnlyCoveredStaysAliveAndOnePoppedDeletesItself) {
  int deleted = 0;
  // The fixture's actors list doesn't hold this one: its own RemovedFromManager hands it to
  // SafeDeleteWidget, and the deletion waits for the end of a Frame(). That is why a frame runs
  // before each look at deleted.
  auto* window = new stagetest::Window(log, stage, &deleted);
  PushAll("A");
  stage->Push(L"w", window, nullptr, false, 0);
  stage->Push(L"C", NewActor(), nullptr, true, 0);
  app.Frame();
  EXPECT_EQ(deleted, 0) << "covered by C";
  stage->Pop(0, 0);
  EXPECT_EQ(Children(), "Aw");
  app.Frame();
  EXPECT_EQ(deleted, 0);
  stage->PopActor(window, 1, 0);
  app.Frame();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Children(), "A");
}

// Turns each FillRect into a line such as 0,0 1920x1080 10,20,30, with the colour that is set at
// the time of the call.
class FillRecorder : public Kivo::Graphics {
 public:
  FillRecorder() : Kivo::Graphics(nullptr) {}
  void FillRect(int x, int y, int w, int h) override {
    const KivoColor& c = GetColor();
    fills.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                    std::to_string(h) + " " + std::to_string(c.red) + "," +
                    std::to_string(c.green) + "," + std::to_string(c.blue));
  }
  std::vector<std::string> fills;
};

TEST_F(StageTest, AnEmptyStageFillsItselfWithItsColourAndOneWithAChildDrawsNothing) {
  EXPECT_EQ(stage->mWidth, 1920) << "the application's area once in the manager";
  EXPECT_EQ(stage->GetDefaultStageColor().ToInt(), KivoColor::Black.ToInt());
  stage->SetDefaultStageColor(KivoColor(10, 20, 30));
  FillRecorder g;
  stage->Draw(&g);
  EXPECT_EQ(g.fills, (std::vector<std::string>{"0,0 1920x1080 10,20,30"}));
  PushAll("a");
  g.fills.clear();
  stage->Draw(&g);
  EXPECT_TRUE(g.fills.empty());
}

// The cases share the touch state kept by the stage, so their order matters: phase 1 with one
// finger still skips b because the case before it had two fingers down, and phase 2 brings b back.
TEST_F(StageTest, DragsSkipSingleTouchChildrenWhileTwoFingersAreDown) {
  PushAll("ab");
  Actor* a = byName['a'];
  Actor* b = byName['b'];
  b->mAcceptsMultiTouch = false;
  // b now stands at 100,50, so a drag at 110,70 reaches it as 10,20, while a at the origin hears
  // 110,70.
  b->Move(100, 50);
  stouch_info touch{};
  struct Case {
    int phase, count;
    Log heard;
  } cases[] = {
      {0, 1, {"b drag 10,20", "a drag 110,70"}},
      {0, 2, {"a drag 110,70"}},
      {1, 1, {"a drag 110,70"}},  // the count only rises while fingers stay
      {2, 1, {"b drag 10,20", "a drag 110,70"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase * 10 + c.count);
    touch.touchPhase = c.phase;
    touch.touchCount = c.count;
    EXPECT_TRUE(stage->OnMouseTouch(touch));
    log.clear();
    EXPECT_TRUE(stage->OnMouseDrag({110, 70}));
    EXPECT_EQ(log, c.heard);
  }
  // With a handling drags and b taking several touches again, the freeze is what has to keep both
  // quiet.
  a->handles = true;
  b->mAcceptsMultiTouch = true;
  log.clear();
  stage->mChildrenFrozen = true;
  stage->OnMouseDrag({110, 70});
  EXPECT_TRUE(log.empty()) << "children frozen";
}

TEST_F(StageTest, APressThatPopsTheWidgetsBelowIsNotOfferedToThem) {
  PushAll("abc");
  // Runs inside c's OnMouseDown, while the stage is still offering the press. handles stays false,
  // so the press moves on: b has left by then and is passed over, and a gets it.
  byName['c']->onDown = [&] {
    stage->Pop(0, 0);
    stage->Pop(0, 0);
  };
  log.clear();
  EXPECT_TRUE(stage->OnMouseDown({5, 6}));
  EXPECT_EQ(log, (Log{"c down 5,6", "c pop 0", "b activated 0", "b pop 0", "a activated 0",
                      "a down 5,6"}));
}

TEST_F(StageTest, TheCentreStageRunsTheCentreUpdatersAnotherStageDoesNot) {
  struct Counter : Updater {
    int n = 0;
    void Update() override { ++n; }
  } counter;
  UpdaterList::Centre().AdoptUpdater(&counter);
  VoruZuvuder::Stage* centre = VoruZuvuder::Stage::GetCenterStage();
  EXPECT_EQ(centre, VoruZuvuder::Stage::GetCenterStage());
  centre->UpdateF(1.0f / 60);
  stage->UpdateF(1.0f / 60);
  EXPECT_EQ(counter.n, 1);
  centre->OrfanUpdater(&counter);
  centre->UpdateF(1.0f / 60);
  EXPECT_EQ(counter.n, 1);
  VoruZuvuder::Stage::ShutdownCenterStage();
  EXPECT_TRUE(VoruZuvuder::Stage::GetCenterStage()->GetActors().empty()) << "made again";
  // The check above made a fresh centre stage, which this takes down again so that none is left
  // for later tests.
  VoruZuvuder::Stage::ShutdownCenterStage();
}

}  // namespace
