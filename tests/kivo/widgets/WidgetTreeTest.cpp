/*
 * Builds small widget trees from instrumented nodes and checks ordering, updates, hit testing,
 * messages, lifetime and drawing through the manager. The nodes append to a shared log string or
 * bump counters, so an expected string describes a whole pass. The application and manager belong
 * to the fixture and outlive the widgets local to a test, so tests detach those widgets before
 * they go out of scope. Several tables are cumulative: a row starts from the tree the previous row
 * left behind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/tasks/TClock.h"
#include "KivoRavez/tasks/TMessage.h"
#include "KivoRavez/tasks/TTask.h"
#include "KivoRavez/widgets/Widget.h"
#include "KivoRavez/widgets/WidgetManager.h"

namespace {

using Kivo::Widget;

// A widget that counts its updates and may run an action during them.
class Node : public Widget {
 public:
  Node(std::string name, std::string* log = nullptr) : name(std::move(name)), log_(log) {}
  // Counts first, then runs the base update, then the pending action, so the action changes the
  // tree while the manager's pass is still under way.
  void Update() override {
    ++updates;
    Widget::Update();
    if (onUpdate) {
      // The action is copied out and cleared before it runs. It therefore fires once, and it may
      // install another action without having it wiped afterwards.
      auto f = onUpdate;
      onUpdate = nullptr;
      f();
    }
  }
  void UpdateF(float) override {
    ++updatesF;
    // The name is logged before the action runs, so the log shows the acting node ahead of
    // anything its action causes.
    if (log_) *log_ += name;
    if (onUpdateF) {
      auto f = onUpdateF;
      onUpdateF = nullptr;
      f();
    }
  }
  std::string name;
  int updates = 0, updatesF = 0;
  std::function<void()> onUpdate, onUpdateF;

 private:
  std::string* log_;
};

// Lists children from back to front. The cast is unchecked, so the container may hold nothing but
// Node objects.
std::string order(const Kivo::WidgetContainer& c) {
  std::string s;
  for (Widget* w : c.GetChildren()) s += static_cast<Node*>(w)->name;
  return s;
}

// The manager takes the address of the application, so app must be declared first; members are
// destroyed in reverse order, which ends the manager before it.
class TreeTest : public ::testing::Test {
 protected:
  Kivo::KivoAppBase app;
  Kivo::WidgetManager wm{&app};
};

TEST_F(TreeTest, ChildrenStayOrderedByZOrder) {
  Node a("a"), b("b"), c("c"), d("d");
  // Although d is added first, its higher z-order keeps it last in the list.
  d.mZOrder = 5;
  Kivo::Widget parent;
  parent.AddWidget(&d);
  parent.AddWidget(&a);
  parent.AddWidget(&b);
  parent.AddWidget(&a);  // twice: one entry
  parent.AddWidget(&c);
  EXPECT_EQ(order(parent), "abcd") << "equal z-order keeps the order of addition, below d";
  // Each step continues from the order before it. PutBehind(a, c) turns "cbad" into "acbd" by
  // placing a directly before c. PutInfront(c, d) cannot lift c over the higher z-order of d, so c
  // only becomes the last of its own group, giving "bacd".
  struct Step {
    std::function<void()> op;
    const char* expected;
  } steps[] = {
      {[&] { parent.BringToFront(&a); }, "bcad"},   {[&] { parent.BringToBack(&c); }, "cbad"},
      {[&] { parent.PutBehind(&a, &c); }, "acbd"},  {[&] { parent.PutInfront(&a, &b); }, "cbad"},
      {[&] { parent.PutInfront(&c, &d); }, "bacd"},  // z-orders differ: by z-order
      {[&] { parent.BringToFront(&d); }, "bacd"},   {[&] { parent.RemoveWidget(&a); }, "bcd"},
      {[&] { parent.BringToFront(&a); }, "bcd"},  // not a child: nothing
  };
  for (const Step& s : steps) {
    s.op();
    EXPECT_EQ(order(parent), s.expected);
  }
  parent.RemoveAllWidgets(false, false);
}

// Node b changes the tree from inside its own callback. A removed child is not visited, and a
// child added at the end still is. Sending c to the back puts it behind the current position, so
// this pass goes "abd" and the order afterwards is "cabd".
TEST_F(TreeTest, AChildRemovedOrMovedDuringAPassIsNeitherSkippedNorUpdatedTwice) {
  enum What { RemoveSelf, RemoveNext, FrontSelf, BackSelf, NextToBack, AddNew };
  struct Case {
    const char* what;
    What action;
    const char* passOrder;  // the UpdateF pass, b acting
    const char* orderAfter;
  } cases[] = {
      {"removes itself", RemoveSelf, "abcd", "acd"},
      {"removes the next child", RemoveNext, "abd", "abd"},
      {"brings itself to the front", FrontSelf, "abcd", "acdb"},
      {"sends itself to the back", BackSelf, "abcd", "bacd"},
      {"sends the next child to the back", NextToBack, "abd", "cabd"},
      {"adds a child", AddNew, "abcdx", "abcdx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string log;
    Node screen("s"), a("a", &log), b("b", &log), cc("c", &log), d("d", &log), x("x", &log);
    wm.AddWidget(&screen);
    for (Node* n : {&a, &b, &cc, &d}) screen.AddWidget(n);
    auto act = [&] {
      switch (c.action) {
        case RemoveSelf: screen.RemoveWidget(&b); break;
        case RemoveNext: screen.RemoveWidget(&cc); break;
        case FrontSelf: screen.BringToFront(&b); break;
        case BackSelf: screen.BringToBack(&b); break;
        case NextToBack: screen.BringToBack(&cc); break;
        case AddNew: screen.AddWidget(&x); break;
      }
    };
    b.onUpdateF = act;
    wm.UpdateFrameF(0.016f);
    EXPECT_EQ(log, c.passOrder);
    EXPECT_EQ(order(screen), c.orderAfter);
    // The same through the update pass, which runs Update once per frame.
    log.clear();
    // The first pass left the children changed, so the original order is rebuilt and the counters
    // are cleared before the second kind of pass.
    screen.RemoveAllWidgets(false, false);
    for (Node* n : {&a, &b, &cc, &d}) screen.AddWidget(n);
    for (Node* n : {&a, &b, &cc, &d, &x}) n->updates = 0;
    b.onUpdate = act;
    wm.UpdateFrame(0.016f);
    for (Node* n : {&a, &b, &cc, &d}) EXPECT_LE(n->updates, 1) << n->name;
    // With the four original nodes at one update each at most, the sum shows how many nodes were
    // reached: 3 when c is removed, 5 when x is added.
    EXPECT_EQ(a.updates + b.updates + cc.updates + d.updates + x.updates,
              static_cast<int>(std::string(c.passOrder).size()));
    // The screen lives for one round only while the manager stays, so it has to be taken out each
    // time.
    screen.RemoveAllWidgets(false, false);
    wm.RemoveWidget(&screen);
  }
}

TEST_F(TreeTest, UpdateRunsOncePerManagerUpdateAndRunsTheWidgetsTasks) {
  Node n("n");
  wm.AddWidget(&n);
  Kivo::ModalFlags flags;
  // A direct call to UpdateAll needs the modal flags that the manager would otherwise pass along.
  wm.InitModalFlags(&flags);
  wm.UpdateFrame(0.016f);
  n.UpdateAll(0.016f, &flags);  // reached a second time in the same manager update
  EXPECT_EQ(n.updates, 1);
  wm.UpdateFrame(0.016f);
  EXPECT_EQ(n.updates, 2);

  struct Counter : TTask {
    int* runs;
    explicit Counter(int* r) : runs(r) {}
    // Returning true asks for another run. The first call makes the count 1 and returns true, the
    // second makes it 2 and returns false, so the last two of the four frames leave it alone.
    bool DoTask() override { return ++*runs < 2; }
  };
  int runs = 0;
  n.AdoptTask(new Counter(&runs));
  for (int i = 0; i < 4; ++i) wm.UpdateFrame(0.016f);
  EXPECT_EQ(runs, 2) << "a task runs once per update until it says it is done";
  EXPECT_FALSE(n.GetClock()->IsPaused()) << "a widget's clock is started when it is made";

  // Two updates came before the loop and four within it, so the count is 6 and has to stay there
  // once the flag is removed.
  n.mWidgetFlagsMod.mRemoveFlags = Kivo::WIDGETFLAGS_UPDATE;
  wm.UpdateFrame(0.016f);
  EXPECT_EQ(n.updates, 6) << "without the update flag Update does not run";
  wm.RemoveWidget(&n);
}

// Hit only where x is even, to show a hit that is not point-visible.
class EvenOnly : public Node {
 public:
  using Node::Node;
  bool IsPointVisible(int x, int) override { return x % 2 == 0; }
};

// Each row gives a point, the widget expected there and the point relative to that widget. The
// child sits at 10,10 inside a parent at 500,100, so 515,115 becomes 5,5.
TEST_F(TreeTest, HitTestTable) {
  Node back("back"), inset("inset"), hidden("hidden"), blind("blind"), disabled("disabled");
  EvenOnly even("even");
  back.Resize(0, 0, 1000, 1000);
  inset.Resize(100, 100, 100, 100);
  // Insets shrink the area that reacts to the mouse. At x = 105 the point is only 5 into the
  // widget, short of the left inset of 10, so the widget behind is hit.
  inset.mMouseInsets = Kivo::Insets(10, 20, 30, 40);
  hidden.Resize(300, 100, 100, 100);
  hidden.SetVisible(false);
  blind.Resize(500, 100, 100, 100);
  // This switches off hits on the widget itself but not on its children.
  blind.mMouseVisible = false;
  Node child("child");
  child.Resize(10, 10, 20, 20);
  blind.AddWidget(&child);
  even.Resize(700, 100, 100, 100);
  disabled.Resize(100, 300, 100, 100);
  disabled.SetDisabled(true);
  Node noMouse("noMouse");
  noMouse.Resize(300, 300, 100, 100);
  noMouse.mWidgetFlagsMod.mRemoveFlags = Kivo::WIDGETFLAGS_ALLOW_MOUSE;
  wm.AddWidget(&back);
  // A braced list in a range loop needs one element type, so the EvenOnly pointer is cast to its
  // base.
  for (Node* n : {static_cast<Node*>(&inset), &hidden, &blind, static_cast<Node*>(&even), &disabled,
                  &noMouse})
    back.AddWidget(n);
  struct Case {
    int x, y;
    const char* hit;  // "" for none
    int lx, ly;
  } cases[] = {
      {150, 150, "inset", 50, 50},  {105, 150, "back", 105, 150},  // left inset
      {150, 185, "back", 150, 185}, {350, 150, "back", 350, 150},  // hidden
      {515, 115, "child", 5, 5},    {550, 150, "back", 550, 150},  // blind itself
      {750, 150, "even", 50, 50},   {751, 150, "back", 751, 150},  // passes through
      {150, 350, "", 0, 0},         {350, 350, "back", 350, 350},  // disabled; no mouse
      {1500, 10, "", 0, 0},
  };
  for (const Case& c : cases) {
    int lx = 0, ly = 0;
    Widget* w = wm.GetWidgetAt(c.x, c.y, &lx, &ly);
    EXPECT_EQ(w ? static_cast<Node*>(w)->name : std::string(), c.hit) << c.x << "," << c.y;
    if (w) {
      EXPECT_EQ(lx, c.lx) << c.x << "," << c.y;
      EXPECT_EQ(ly, c.ly) << c.x << "," << c.y;
    }
  }
  // A disabled widget blocks the point: GetWidgetAt returned null there instead of the widget
  // behind, while this call still reports the disabled one.
  EXPECT_EQ(wm.GetAnyWidgetAt(150, 350, nullptr, nullptr), &disabled);
  blind.RemoveAllWidgets(false, false);
  back.RemoveAllWidgets(false, false);
  wm.RemoveWidget(&back);
}

TEST_F(TreeTest, ValuesAndSingleTouchPresses) {
  Node n("n");
  // The sign does not count as a digit: -5 has one.
  struct {
    int n, digits;
  } digits[] = {{0, 1}, {9, 1}, {10, 2}, {-5, 1}, {999, 3}, {1000, 4}, {INT_MAX, 10}};
  for (const auto& d : digits) EXPECT_EQ(n.GetNumDigits(d.n), d.digits) << d.n;

  n.Resize(10, 20, 30, 40);
  n.Resize(50, 60, -1, 70);
  EXPECT_EQ(n.GetRect().x, 50);
  EXPECT_EQ(n.GetRect().width, 30) << "a negative width keeps the old one";
  EXPECT_EQ(n.GetRect().height, 70);

  n.SetColor(2, Kivo::KivoColor(1, 2, 3));
  EXPECT_EQ(n.GetColor(2).GetRed(), 1);
  // An index that was not set gives the default colour, or the fallback passed by the caller.
  EXPECT_EQ(n.GetColor(7).GetRed(), Kivo::KivoColor().GetRed());
  EXPECT_EQ(n.GetColor(7).GetAlpha(), Kivo::KivoColor().GetAlpha());
  EXPECT_EQ(n.GetColor(7, Kivo::KivoColor(9, 9, 9)).GetRed(), 9);

  // Counts arrivals at the four-argument overload, while the test calls the one with three
  // arguments. The using line keeps that overload visible.
  struct Presses : Node {
    using Node::MouseDown;
    using Node::Node;
    int downs = 0;
    void MouseDown(int, int, int, int) override { ++downs; }
  } p("p");
  p.mAcceptsMultiTouch = false;
  // The braces zero the remaining fields, so only the touch count differs between the two phases.
  stouch_info two{};
  two.touchCount = 2;
  p.OnMouseTouch(two);
  p.MouseDown(1, 1, 1);
  EXPECT_EQ(p.downs, 0) << "a single-touch widget ignores a press while two fingers touch";
  two.touchCount = 1;
  p.OnMouseTouch(two);
  p.MouseDown(1, 1, 1);
  EXPECT_EQ(p.downs, 1);
}

class Note : public TMessage {
 public:
  Note(Widget* target, int* freed) : TMessage(3, "note"), freed_(freed) { mTarget = target; }
  // Counting in the destructor lets the test see exactly when messages are freed, and that it
  // happens once each.
  ~Note() override { ++*freed_; }

 private:
  int* freed_;
};

class Taker : public Node {
 public:
  Taker(std::string name, bool takes, std::string* log) : Node(name), takes_(takes), log_(log) {}
  // The result decides the route: false passes the message on to the message parent, true ends its
  // journey.
  bool OnMessage(TMessage* m) override {
    *log_ += name + ":" + m->GetName() + " ";
    return takes_;
  }

 private:
  bool takes_;
  std::string* log_;
};

TEST_F(TreeTest, WindowMessagesGoUpTheMessageParentsAndAreFreedOnce) {
  std::string log;
  int freed = 0;
  Taker inner("inner", false, &log), outer("outer", true, &log), top("top", true, &log);
  // The message parents form a chain of their own: outer and top are not added to the manager, yet
  // outer receives messages.
  inner.mMessageParent = &outer;
  outer.mMessageParent = &top;
  wm.AddWidget(&inner);
  wm.PostWindowMessage(new Note(&inner, &freed));
  wm.PostWindowMessage(new Note(nullptr, &freed));  // no target, no focus: dropped
  EXPECT_EQ(freed, 0) << "delivered with the next update";
  wm.UpdateFrame(0.016f);
  // inner declines and outer accepts, so top sees nothing. Both messages are freed, the delivered
  // one and the one that had no receiver.
  EXPECT_EQ(log, "inner:note outer:note ");
  EXPECT_EQ(freed, 2);
  inner.mWantsFocus = true;
  wm.SetFocus(&inner);
  wm.PostWindowMessage(new Note(nullptr, &freed));
  // Delivers the queue at once, without waiting for a frame.
  wm.DispatchMessages();
  EXPECT_EQ(log, "inner:note outer:note inner:note outer:note ") << "to the focus widget";
  EXPECT_EQ(freed, 3);
  wm.PostWindowMessage(new Note(nullptr, &freed));  // freed by the manager's destructor
  wm.RemoveWidget(&inner);
  EXPECT_EQ(wm.GetFocusWidget(), nullptr) << "a removed widget loses the focus";
}

}  // namespace

namespace {

TEST_F(TreeTest, AWidgetDeletedInTheTreeOrAfterItsManagerLeavesNothingDangling) {
  Node screen("s");
  screen.Resize(0, 0, 500, 500);
  auto* doomed = new Node("d");
  doomed->Resize(10, 10, 100, 100);
  doomed->mWantsFocus = true;
  screen.AddWidget(doomed);
  wm.AddWidget(&screen);
  // The point lies inside the doomed widget, so one press makes it the focus, captured and hovered
  // widget at the same time. Focus also depends on mWantsFocus being set.
  wm.MouseDown(20, 20, 1);
  ASSERT_EQ(wm.GetFocusWidget(), doomed);
  ASSERT_EQ(wm.GetCapturedWidget(), doomed);
  ASSERT_EQ(wm.GetOverWidget(), doomed);
  delete doomed;  // a misuse, but one that must not leave the manager pointing at it
  EXPECT_EQ(wm.GetFocusWidget(), nullptr);
  EXPECT_EQ(wm.GetCapturedWidget(), nullptr);
  EXPECT_EQ(wm.GetOverWidget(), nullptr);
  EXPECT_TRUE(screen.GetChildren().empty());
  // Input after the deletion goes down the paths that used the three pointers, so a stale one
  // would be followed here.
  wm.MouseMove(30, 30);
  wm.MouseUp(30, 30, 1);
  wm.KeyUp(3);
  wm.RemoveWidget(&screen);

  // A separate manager is needed because this part deletes it, and the fixture's own must survive.
  auto* manager = new Kivo::WidgetManager(&app);
  Node outer("o"), inner("i");
  outer.AddWidget(&inner);
  manager->AddWidget(&outer);
  EXPECT_EQ(inner.GetManager(), manager);
  delete manager;  // the widgets live on
  EXPECT_EQ(outer.GetManager(), nullptr);
  // The reset reaches the whole subtree, not just the widget that was added directly. inner
  // remains a child of outer and is removed by hand.
  EXPECT_EQ(inner.GetManager(), nullptr);
  EXPECT_EQ(outer.GetParent(), nullptr);
  outer.RemoveWidget(&inner);
}

// Logs its draws and overlays; defers an overlay at its priority when drawn.
class Painter : public Node {
 public:
  // A negative overlay value means that the painter defers none.
  Painter(std::string name, std::string* log, int overlay = -1)
      : Node(std::move(name)), log_(log), overlay_(overlay) {}
  void Draw(Kivo::Graphics*) override {
    *log_ += name + " ";
    // Overlays are requested while drawing, so a widget that is not redrawn brings no overlay
    // either.
    if (overlay_ >= 0) DeferOverlay(overlay_);
  }
  void DrawOverlay(Kivo::Graphics*, int priority) override {
    *log_ += name + "^" + std::to_string(priority) + " ";
  }

 private:
  std::string* log_;
  int overlay_;
};

// An overlay comes after the widgets of its own priority and before higher ones. So mid^1 is drawn
// ahead of top, whose priority is 2, and front^2 follows top.
TEST_F(TreeTest, OnlyDirtyScreensDrawAndOverlaysLandBelowHigherPriorities) {
  Kivo::Graphics g;
  std::string log;
  Painter back("back", &log), mid("mid", &log, 1), front("front", &log, 2), top("top", &log);
  back.Resize(0, 0, 1000, 1000);
  mid.Resize(100, 100, 300, 300);
  front.Resize(600, 600, 100, 100);
  top.Resize(0, 0, 50, 50);
  top.mPriority = 2;  // drawn after the overlays below priority 2
  for (Painter* p : {&back, &mid, &front, &top}) wm.AddWidget(p);
  wm.Resize(Kivo::TRect<int>(0, 0, 1000, 1000), Kivo::TRect<int>(0, 0, 1000, 1000));
  // The first draw paints all four widgets although the test marked none of them dirty.
  EXPECT_TRUE(wm.DrawScreen(&g));
  EXPECT_EQ(log, "back mid front mid^1 top front^2 ");

  // The changes accumulate, and the first row relies on the draw above having cleared the dirty
  // state. front is hidden last because earlier rows still expect to see it drawn.
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* drawn;
  } cases[] = {
      {"nothing dirty", [] {}, ""},
      {"a widget in front of nothing", [&] { front.MarkDirty(); }, "front front^2 "},
      {"a widget over another marks the one in front", [&] { back.MarkDirty(); },
       "back mid front mid^1 top front^2 "},
      // Behind it only the first opaque widget that covers it is redrawn.
      {"a moved widget uncovers what is behind it", [&] { mid.Move(150, 100); }, "back mid mid^1 "},
      {"a hidden widget redraws the opaque one behind it", [&] { front.SetVisible(false); },
       "back "},
  };
  for (const Case& c : cases) {
    // Cleared before the change, so the comparison covers only what this one draw produces.
    log.clear();
    c.change();
    wm.DrawScreen(&g);
    EXPECT_EQ(log, c.drawn) << c.what;
  }
  for (Painter* p : {&back, &mid, &front, &top}) wm.RemoveWidget(p);
}

}  // namespace
