// The map's event queue: its order, what a stop takes, the log lines, the
// priority a sale window's record gets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/map/scene/MapEvents.h"
#include "tests/support/TestSupport.h"

namespace {

// Makes a record on the heap and leaves it to the queue, which owns it once added. With no name
// given, the "name" key is not created at all, which the stop test needs for its nameless records.
sEvent* Make(eEvents type, int priority, const char* name = nullptr) {
  sEvent* e = new sEvent;
  e->type = type;
  e->priority = priority;
  e->started = true;  // the queue clears it
  if (name) e->strings["name"] = name;
  return e;
}

// (type, priority) front to back.
std::vector<std::pair<int, int>> Order(const MapEventQueue& q) {
  std::vector<std::pair<int, int>> out;
  for (const auto& e : q.Records()) out.emplace_back(e->type, e->priority);
  return out;
}

using Order_t = std::vector<std::pair<int, int>>;

TEST(EventQueueTest, RecordsSortByPriorityAndEqualOnesKeepTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<eEvents, int>> added;
    // Written as plain numbers, so the cases also pin the enum's values: {3, 4} is EVENT_ADD_STARS
    // at priority 4, and {0, 14} is EVENT_CARRIAGE_MOVE at 14.
    Order_t expected;
  } cases[] = {
      {"lower first", {{EVENT_WIN_EXIT, 20}, {EVENT_ADD_STARS, 4}, {EVENT_CARRIAGE_MOVE, 14}},
       {{3, 4}, {0, 14}, {6, 20}}},
      {"equal priorities in arrival order",
       {{EVENT_OVERTAKE, 1}, {EVENT_DAILY_REWARD, 1}, {EVENT_INVITES, 1}, {EVENT_PEDESTAL, 0}},
       {{5, 0}, {4, 1}, {10, 1}, {15, 1}}},
      {"negative in front", {{EVENT_WIN_EXIT, 0}, {EVENT_BANK_SALE, -1}}, {{16, -1}, {6, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapEventQueue q;
    for (auto [type, priority] : c.added) q.Add(Make(type, priority));
    EXPECT_EQ(Order(q), c.expected);
    // Make sets started on purpose. Finding it false here proves that Add clears it, so a record
    // cannot enter the queue as if it were already running.
    for (const auto& e : q.Records()) EXPECT_FALSE(e->started);
  }
}

TEST(EventQueueTest, ARecordAddedAtZeroGoesBehindTheRunningOne) {
  MapEventQueue q;
  q.Add(Make(EVENT_ADD_STARS, 4));
  q.Add(Make(EVENT_CARRIAGE_MOVE, 14));
  // Writing the priority directly does not sort the queue again. The order still holds because the
  // record is already in front and its value only gets smaller.
  q.Front()->priority = 0;  // what the frame does to the running record
  // Equal to the running record's 0, so it lands behind it by the arrival rule. The next one at 5
  // then fits between the two zeros and the 14.
  q.Add(Make(EVENT_CAMERA_MOVE, 0));
  q.Add(Make(EVENT_NEW_BUILD, 5));
  EXPECT_EQ(Order(q), (Order_t{{3, 0}, {2, 0}, {1, 5}, {0, 14}}));
}

// The back record alone decides. A level exit there gives its priority less one, 20 to 19 or 0 to
// -1, so the sale comes before the exit. Any other type gives one more, 14 to 15, so the sale goes
// last. An empty queue gives 1.
TEST(EventQueueTest, SaleWindowPriorityFollowsTheBackRecord) {
  struct Case {
    const char* what;
    std::vector<std::pair<eEvents, int>> queued;
    int expected;
  } cases[] = {
      {"empty queue", {}, 1},
      {"a lone running level exit", {{EVENT_WIN_EXIT, 0}}, -1},
      {"a level exit at the back", {{EVENT_ADD_STARS, 4}, {EVENT_WIN_EXIT, 20}}, 19},
      {"anything else at the back", {{EVENT_WIN_EXIT, 0}, {EVENT_CARRIAGE_MOVE, 14}}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapEventQueue q;
    for (auto [type, priority] : c.queued) q.Add(Make(type, priority));
    int p = q.SalePriority();
    EXPECT_EQ(p, c.expected);
    q.Add(Make(EVENT_BANK_SALE, p));
    if (c.expected == -1) { EXPECT_EQ(q.Front()->type, EVENT_BANK_SALE); }  // runs first
  }
}

// An empty name matches any record of the type. With "7", the nameless star record at 4 is passed
// over and the one at 6 goes. No match leaves the queue and the log as they were.
TEST(EventQueueTest, StopTakesOnlyTheFirstMatchAndHonoursTheName) {
  struct Case {
    const char* what;
    eEvents type;
    const char* name;
    bool stopped;
    Order_t left;
  } cases[] = {
      {"first of the type only", EVENT_CAMERA_MOVE, "", true, {{2, 3}, {3, 4}, {3, 6}}},
      {"by name skips a nameless record", EVENT_ADD_STARS, "7", true, {{2, 1}, {2, 3}, {3, 4}}},
      {"a name no record has", EVENT_ADD_STARS, "9", false, {{2, 1}, {2, 3}, {3, 4}, {3, 6}}},
      {"a type not queued", EVENT_OFFER, "", false, {{2, 1}, {2, 3}, {3, 4}, {3, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::LogCapture log;
    MapEventQueue q;
    q.Add(Make(EVENT_CAMERA_MOVE, 1));
    q.Add(Make(EVENT_CAMERA_MOVE, 3));
    q.Add(Make(EVENT_ADD_STARS, 4));
    q.Add(Make(EVENT_ADD_STARS, 6, "7"));
    EXPECT_EQ(q.Stop(c.type, c.name), c.stopped);
    EXPECT_EQ(Order(q), c.left);
    EXPECT_EQ(log.contains("End Event priority ="), c.stopped);
  }
}

TEST(EventQueueTest, LogLinesAndEmptyingTheQueue) {
  testsupport::LogCapture log;
  MapEventQueue q;
  q.Add(Make(EVENT_CARRIAGE_MOVE, 14));
  q.Add(nullptr);  // ignored
  EXPECT_TRUE(log.contains("Add Event priority = 14 , eventNumber = 0"));
  q.Stop(EVENT_CARRIAGE_MOVE, "");
  EXPECT_TRUE(log.contains("End Event priority = 14 , eventNumber = 0"));
  q.Add(Make(EVENT_RATE_IT, 2));
  q.Add(Make(EVENT_OFFER, 5));
  q.RemoveAll();
  EXPECT_TRUE(q.Empty());
  EXPECT_TRUE(log.contains("REMOVE ALL EVENTS IN SCENE"));
  // Without this the line from RemoveAll would still be in the capture, and the check that Clear
  // logs nothing would fail.
  log.clear();
  q.Add(Make(EVENT_RATE_IT, 2));
  q.Clear();
  EXPECT_TRUE(q.Empty());
  EXPECT_FALSE(log.contains("REMOVE ALL EVENTS IN SCENE"));
}

// Reading with [] inserts a default value under the key, which the last check confirms with a
// count of 1. So after such a read, the key being there no longer tells that somebody set it.
TEST(EventQueueTest, AParameterNotSetReadsAsNothing) {
  sEvent e;
  EXPECT_EQ(e.ints["MoveCamDestY"], 0);
  EXPECT_FALSE(e.bools["Check"]);
  EXPECT_EQ(e.strings["name"], "");
  EXPECT_EQ(e.floats["timer"], 0.0f);
  EXPECT_TRUE(e.intLists["levels"].empty());
  EXPECT_EQ(e.ints.count("MoveCamDestY"), 1u);
}

}  // namespace
