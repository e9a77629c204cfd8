/*
 * Feeds raw pointer notifications to the input dispatcher and compares what its delegates were
 * told with expected lists of text. A test registers delegates, then deliver() turns each
 * notification into parallel arrays and hands them to the dispatcher, which calls the delegates
 * back with touches that carry a slot and a previous position. Recording delegates turn each call
 * into a line of a log, so one comparison checks the order, the receivers and the positions. The
 * dispatcher is a single shared instance, so it is destroyed around each test and, in the table
 * test, before each case.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/Director.h"
#include "host/Input.h"

namespace {

using host::InputDispatcher;
using host::Touch;

std::string str(const Touch& t) {
  char buf[96];
  // Reads as id, slot, position, then previous position: "#1 s0 12,11<10,10" is pointer 1 in slot
  // 0, now at 12,11 and before that at 10,10. %g drops trailing zeros, so 57.5 and 64 print just
  // so, and the expected texts must be written the same way.
  std::snprintf(buf, sizeof buf, "#%d s%d %g,%g<%g,%g", t.id, t.index, t.x, t.y, t.prevX, t.prevY);
  return buf;
}

std::string str(const std::vector<Touch>& ts) {
  std::string s = "[";
  // The size is 1 while only the bracket is there, so a space goes between touches but not before
  // the first; an empty list gives "[]".
  for (const Touch& t : ts) s += (s.size() > 1 ? " " : "") + str(t);
  return s + "]";
}

// Records what it is told, in one log shared by all delegates of a case.
class Recorder : public host::TargetedTouchDelegate, public host::StandardTouchDelegate {
 public:
  Recorder(std::string name, std::vector<std::string>* log, bool claims = true)
      : name_(std::move(name)), log_(log), claims_(claims) {}

  bool touchBegan(const Touch& t) override {
    // Logged before the answer is given, so a declined touch still leaves its began line.
    add("began " + str(t));
    return claims_;
  }
  void touchMoved(const Touch& t) override { add("moved " + str(t)); }
  void touchEnded(const Touch& t) override { add("ended " + str(t)); }
  void touchCancelled(const Touch& t) override { add("cancelled " + str(t)); }
  void touchesBegan(const std::vector<Touch>& ts) override { add("Began " + str(ts)); }
  void touchesMoved(const std::vector<Touch>& ts) override { add("Moved " + str(ts)); }
  void touchesEnded(const std::vector<Touch>& ts) override { add("Ended " + str(ts)); }
  void touchesCancelled(const std::vector<Touch>& ts) override { add("Cancelled " + str(ts)); }

 private:
  void add(const std::string& what) { log_->push_back(name_ + " " + what); }
  std::string name_;
  std::vector<std::string>* log_;
  bool claims_;
};

// One raw notification: 'b'egin, 'm'ove, 'e'nd or 'c'ancel of some pointers.
struct Point {
  int id;
  float x, y;
};
struct Raw {
  char kind;
  std::vector<Point> points;
};

// The three arrays stay in step, entry i of each describing the same pointer, and live only for
// this call. An unlisted kind sends nothing.
void deliver(const Raw& r) {
  std::vector<int> ids;
  std::vector<float> xs, ys;
  for (const Point& p : r.points) {
    ids.push_back(p.id);
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  InputDispatcher* d = InputDispatcher::getInstance();
  const int n = static_cast<int>(ids.size());
  switch (r.kind) {
    case 'b': d->touchesBegin(n, ids.data(), xs.data(), ys.data()); break;
    case 'm': d->touchesMove(n, ids.data(), xs.data(), ys.data()); break;
    case 'e': d->touchesEnd(n, ids.data(), xs.data(), ys.data()); break;
    case 'c': d->touchesCancel(n, ids.data(), xs.data(), ys.data()); break;
  }
}

// A delegate of a case: targeted ('T', with priority, swallow and claim
// flags) or standard ('S', with priority).
struct Role {
  char kind;
  const char* name;
  int priority;
  // Has a meaning for 'T' only: standard delegates are added with a priority alone. The same goes
  // for claims, which only touchBegan() returns.
  bool swallows;
  bool claims;
};

struct Case {
  const char* what;
  std::vector<Role> delegates;
  std::vector<Raw> input;
  std::vector<std::string> seen;
  int downAfter;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputDispatcher::destroyInstance();
    // No GL view: positions arrive in the view unchanged.
    ASSERT_EQ(host::Director::getInstance()->getOpenGLView(), nullptr);
  }
  // The delegates live in the test body and are gone by now, so the dispatcher that was given
  // their addresses must not last into another test.
  void TearDown() override { InputDispatcher::destroyInstance(); }
};

TEST_F(InputTest, RawSequencesReachTheDelegates) {
  // The targeted delegate claims but does not swallow, so the standard one gets the same touches.
  // Priorities are equal, yet T is told first in the expected logs: targeted delegates come before
  // standard ones.
  const std::vector<Role> both = {{'T', "T", 1, false, true}, {'S', "S", 1, false, false}};
  // Slots: pointers 1 and 2 take 0 and 1; when 1 ends, pointer 3 gets the freed 0 and pointer 4
  // gets 2, since 1 is still held, leaving three down. Previous positions: pointer 2 goes from
  // 50,60 to 55,62 to 57.5,64, and each line shows the step before. Swallowing: High with priority
  // 1 claims the touch, so neither Low nor S hears of it, though S has priority 0. Duplicates:
  // when one move names pointer 1 twice, at 2,2 and 3,3, only 2,2 is reported.
  const Case cases[] = {
      {"one finger tap",
       both,
       {{'b', {{7, 10, 20}}}, {'e', {{7, 10, 20}}}},
       {"T began #7 s0 10,20<10,20", "S Began [#7 s0 10,20<10,20]", "T ended #7 s0 10,20<10,20",
        "S Ended [#7 s0 10,20<10,20]"},
       0},
      {"two fingers with a move",
       both,
       {{'b', {{1, 10, 10}}},
        {'b', {{2, 50, 60}}},
        {'m', {{1, 12, 11}, {2, 55, 62}}},
        {'m', {{2, 57.5f, 64}}},
        {'e', {{1, 12, 11}}},
        {'e', {{2, 58, 64}}}},
       {"T began #1 s0 10,10<10,10", "S Began [#1 s0 10,10<10,10]", "T began #2 s1 50,60<50,60",
        "S Began [#2 s1 50,60<50,60]", "T moved #1 s0 12,11<10,10", "T moved #2 s1 55,62<50,60",
        "S Moved [#1 s0 12,11<10,10 #2 s1 55,62<50,60]", "T moved #2 s1 57.5,64<55,62",
        "S Moved [#2 s1 57.5,64<55,62]", "T ended #1 s0 12,11<12,11", "S Ended [#1 s0 12,11<12,11]",
        "T ended #2 s1 58,64<57.5,64", "S Ended [#2 s1 58,64<57.5,64]"},
       0},
      {"a freed slot goes to the next finger",
       {{'S', "S", 1, false, false}},
       {{'b', {{1, 0, 0}, {2, 1, 1}}}, {'e', {{1, 0, 0}}}, {'b', {{3, 2, 2}, {4, 3, 3}}}},
       {"S Began [#1 s0 0,0<0,0 #2 s1 1,1<1,1]", "S Ended [#1 s0 0,0<0,0]",
        "S Began [#3 s0 2,2<2,2 #4 s2 3,3<3,3]"},
       3},
      {"cancel",
       both,
       {{'b', {{1, 5, 5}, {2, 6, 6}}}, {'c', {{1, 5, 5}, {2, 7, 7}}}},
       {"T began #1 s0 5,5<5,5", "T began #2 s1 6,6<6,6", "S Began [#1 s0 5,5<5,5 #2 s1 6,6<6,6]",
        "T cancelled #1 s0 5,5<5,5", "T cancelled #2 s1 7,7<6,6",
        "S Cancelled [#1 s0 5,5<5,5 #2 s1 7,7<6,6]"},
       0},
      {"a swallowing delegate keeps the touches it claims",
       {{'T', "Low", 5, false, true}, {'S', "S", 0, false, false}, {'T', "High", 1, true, true}},
       {{'b', {{1, 1, 1}}}, {'m', {{1, 2, 2}}}, {'e', {{1, 3, 3}}}},
       {"High began #1 s0 1,1<1,1", "High moved #1 s0 2,2<1,1", "High ended #1 s0 3,3<2,2"},
       0},
      {"a swallowing delegate that declines passes the touch on",
       {{'T', "Low", 5, false, true}, {'S', "S", 0, false, false}, {'T', "High", 1, true, false}},
       {{'b', {{1, 1, 1}}}, {'m', {{1, 2, 2}}}},
       {"High began #1 s0 1,1<1,1", "Low began #1 s0 1,1<1,1", "S Began [#1 s0 1,1<1,1]",
        "Low moved #1 s0 2,2<1,1", "S Moved [#1 s0 2,2<1,1]"},
       1},
      {"touches a swallowing delegate claims never reach the set",
       {{'T', "Sw", 1, true, true}, {'S', "S", 1, false, false}},
       {{'b', {{1, 1, 1}}}, {'b', {{2, 2, 2}, {3, 3, 3}}}},
       {"Sw began #1 s0 1,1<1,1", "Sw began #2 s1 2,2<2,2", "Sw began #3 s2 3,3<3,3"},
       3},
      {"lower priority numbers come first, then the order added",
       {{'T', "B", 3, false, true},
        {'T', "C", 3, false, true},
        {'T', "A", -2, false, true},
        {'S', "S2", 9, false, false},
        {'S', "S1", 0, false, false}},
       {{'b', {{1, 1, 1}}}},
       {"A began #1 s0 1,1<1,1", "B began #1 s0 1,1<1,1", "C began #1 s0 1,1<1,1",
        "S1 Began [#1 s0 1,1<1,1]", "S2 Began [#1 s0 1,1<1,1]"},
       1},
      {"a declined touch is not followed",
       {{'T', "No", 1, false, false}},
       {{'b', {{1, 1, 1}}}, {'m', {{1, 2, 2}}}, {'e', {{1, 2, 2}}}},
       {"No began #1 s0 1,1<1,1"},
       0},
      {"pointers that are not down, or already down, are ignored",
       both,
       {{'m', {{9, 1, 1}}},
        {'e', {{9, 1, 1}}},
        {'b', {{1, 1, 1}}},
        {'b', {{1, 4, 4}}},
        {'m', {{1, 2, 2}, {1, 3, 3}}}},
       {"T began #1 s0 1,1<1,1", "S Began [#1 s0 1,1<1,1]", "T moved #1 s0 2,2<1,1",
        "S Moved [#1 s0 2,2<1,1]"},
       1},
      {"raw pixels pass through unchanged without a view",
       both,
       {{'b', {{1, 1919.5f, -3}}}},
       {"T began #1 s0 1919.5,-3<1919.5,-3", "S Began [#1 s0 1919.5,-3<1919.5,-3]"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case's recorders were freed at the end of its round while still registered, and
    // some cases leave touches down. A new dispatcher forgets both.
    InputDispatcher::destroyInstance();
    InputDispatcher* d = InputDispatcher::getInstance();
    std::vector<std::string> log;
    // Owns the delegates, since the dispatcher gets only addresses. Each sits in its own
    // allocation, so those addresses stay good when the vector grows.
    std::vector<std::unique_ptr<Recorder>> recorders;
    // Added in the listed order, which decides between equal priorities: B before C in the
    // priority case.
    for (const Role& s : c.delegates) {
      recorders.push_back(std::make_unique<Recorder>(s.name, &log, s.claims));
      if (s.kind == 'T')
        d->addTargetedDelegate(recorders.back().get(), s.priority, s.swallows);
      else
        d->addStandardDelegate(recorders.back().get(), s.priority);
    }
    for (const Raw& r : c.input) deliver(r);
    EXPECT_EQ(log, c.seen);
    EXPECT_EQ(d->touchesDown(), c.downAfter);
  }
}

// Counts the touches down while each notification is delivered.
class DownCounter : public host::StandardTouchDelegate {
 public:
  std::vector<int> seen;
  void touchesBegan(const std::vector<Touch>&) override { note(); }
  void touchesMoved(const std::vector<Touch>&) override { note(); }
  void touchesEnded(const std::vector<Touch>&) override { note(); }
  void touchesCancelled(const std::vector<Touch>&) override { note(); }

 private:
  void note() { seen.push_back(InputDispatcher::getInstance()->touchesDown()); }
};

TEST_F(InputTest, TouchesDownLeavesOutTheTouchesBeingEnded) {
  DownCounter counter;
  InputDispatcher::getInstance()->addStandardDelegate(&counter, 1);
  deliver({'b', {{1, 0, 0}, {2, 0, 0}}});
  deliver({'m', {{1, 1, 1}}});
  deliver({'e', {{2, 0, 0}}});
  deliver({'c', {{1, 0, 0}}});
  // Two begin: 2. A move changes nothing: 2. Pointer 2 ends: 1 already inside the callback.
  // Pointer 1 is cancelled: 0. So new touches are counted before the delegates hear of them, and
  // ended ones are dropped before.
  EXPECT_EQ(counter.seen, (std::vector<int>{2, 2, 1, 0}));
}

// A delegate of every kind, removed by its whole-object address the way a
// delegate removes itself in its destructor.
class Everything : public host::TargetedTouchDelegate,
                   public host::StandardTouchDelegate,
                   public host::KeypadDelegate,
                   public host::MouseDelegate,
                   public host::IMEDelegate {
 public:
  explicit Everything(bool attachable) : attachable_(attachable) {}
  std::vector<std::string> log;
  bool touchBegan(const Touch&) override { return note("began"), true; }
  void touchMoved(const Touch&) override { note("moved"); }
  void touchEnded(const Touch&) override { note("ended"); }
  void touchCancelled(const Touch&) override { note("cancelled"); }
  void touchesBegan(const std::vector<Touch>&) override { note("Began"); }
  void touchesMoved(const std::vector<Touch>&) override { note("Moved"); }
  void touchesEnded(const std::vector<Touch>&) override { note("Ended"); }
  void touchesCancelled(const std::vector<Touch>&) override { note("Cancelled"); }
  void keyBackClicked() override { note("back"); }
  void keyMenuClicked() override { note("menu"); }
  // std::to_string prints six decimals, hence "-1.500000" in the expected log.
  void mouseWheel(float delta) override { note("wheel " + std::to_string(delta)); }
  void mouseVisibility(bool v) override { note(v ? "visible" : "hidden"); }
  void mouseInGameArea(bool in) override { note(in ? "inside" : "outside"); }
  bool canAttachWithIME() override { return attachable_; }
  void insertText(const char* text, int length) override {
    note("text " + std::string(text, static_cast<size_t>(length)));
  }
  void deleteBackward() override { note("delete"); }

 private:
  void note(const std::string& s) { log.push_back(s); }
  bool attachable_;
};

TEST_F(InputTest, KeysWheelAndTextReachTheirDelegates) {
  InputDispatcher* d = InputDispatcher::getInstance();
  Everything a(true), refuses(false);
  d->addKeypadDelegate(&a);
  d->addMouseDelegate(&a);
  // A delegate whose canAttachWithIME() answers false must not become the text target; the second
  // attach then gives the text to a.
  EXPECT_FALSE(d->attachIME(&refuses));
  EXPECT_TRUE(d->attachIME(&a));
  d->backKey();
  d->menuKey();
  d->wheel(-1.5f);
  d->mouseVisibility(false);
  d->mouseInGameArea(true);
  d->insertText("\xC3\xA9t\xC3\xA9");
  d->insertText("");
  d->deleteBackward();
  EXPECT_EQ(a.log, (std::vector<std::string>{"back", "menu", "wheel -1.500000", "hidden", "inside",
                                             "text \xC3\xA9t\xC3\xA9", "delete"}));
  EXPECT_TRUE(refuses.log.empty());
}

TEST_F(InputTest, RemovingADelegateByItsObjectAddressRemovesEveryRole) {
  InputDispatcher* d = InputDispatcher::getInstance();
  Everything e(true);
  d->addTargetedDelegate(&e, 1, false);
  d->addStandardDelegate(&e, 1);
  d->addKeypadDelegate(&e);
  d->addMouseDelegate(&e);
  ASSERT_TRUE(d->attachIME(&e));
  // With several polymorphic bases, the base parts lie at different addresses inside e, and each
  // add call was given a pointer to its own part. The whole-object address equals at most one of
  // them, so comparing plain pointers would leave the other roles registered.
  d->removeDelegate(static_cast<void*>(&e));
  deliver({'b', {{1, 0, 0}}});
  d->backKey();
  d->wheel(1);
  d->insertText("x");
  EXPECT_TRUE(e.log.empty()) << e.log.front();
}

// Removes itself (and another delegate) while a touch is delivered.
class Leaver : public host::TargetedTouchDelegate {
 public:
  Leaver(std::vector<std::string>* log, void* alsoRemove) : log_(log), also_(alsoRemove) {}
  bool touchBegan(const Touch&) override { return true; }
  void touchMoved(const Touch&) override {}
  void touchEnded(const Touch&) override {
    log_->push_back("leaver ended");
    InputDispatcher::getInstance()->removeDelegate(this);
    if (also_) InputDispatcher::getInstance()->removeDelegate(also_);
  }
  void touchCancelled(const Touch&) override {}

 private:
  std::vector<std::string>* log_;
  void* also_;
};

TEST_F(InputTest, DelegatesMayLeaveWhileTouchesAreDelivered) {
  InputDispatcher* d = InputDispatcher::getInstance();
  std::vector<std::string> log;
  auto gone = std::make_unique<Recorder>("Gone", &log);
  Recorder stays("Stays", &log);
  Leaver leaver(&log, static_cast<host::TargetedTouchDelegate*>(gone.get()));
  // Priority 0 puts the leaver ahead of Gone at 1, so Gone is removed during the same delivery in
  // which its own turn would have come next.
  d->addTargetedDelegate(&leaver, 0, false);
  d->addTargetedDelegate(gone.get(), 1, false);
  d->addStandardDelegate(&stays, 2);
  deliver({'b', {{1, 0, 0}}});
  log.clear();
  deliver({'e', {{1, 0, 0}}});
  gone.reset();  // freed: the dispatcher must not reach it
  deliver({'b', {{2, 0, 0}}});
  // No line from Gone, neither for the end being delivered when it was removed nor for the later
  // begin. Stays still gets both, and pointer 2 reuses slot 0.
  EXPECT_EQ(log, (std::vector<std::string>{"leaver ended", "Stays Ended [#1 s0 0,0<0,0]",
                                           "Stays Began [#2 s0 0,0<0,0]"}));
}

}  // namespace
