// The map's happenings after a level, one record each: the carriage drives
// on, a chest opens, the camera scrolls to something, a window is offered.
// Producers fill a record and hand it to the scene's queue, which keeps them
// in ascending priority and runs only the front one until something stops
// it. Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"

enum eEvents : int32_t {
  EVENT_CARRIAGE_MOVE = 0,
  EVENT_NEW_BUILD = 1,
  EVENT_CAMERA_MOVE = 2,
  EVENT_ADD_STARS = 3,
  EVENT_OVERTAKE = 4,
  EVENT_PEDESTAL = 5,
  EVENT_WIN_EXIT = 6,
  EVENT_CHAPTER_SWITCH = 7,
  EVENT_CHEST_TUTORIAL = 8,
  // 9 is never queued.
  EVENT_DAILY_REWARD = 10,
  EVENT_FACEBOOK_OFFER = 11,
  EVENT_CARRIAGE_ZOOM = 12,
  EVENT_OUTRUN = 13,
  EVENT_STUCK_FRIENDS = 14,
  EVENT_INVITES = 15,
  EVENT_BANK_SALE = 16,
  EVENT_STORE_SALE = 17,
  EVENT_OFFER = 18,
  EVENT_CASTLE_BOTS = 19,
  EVENT_PRISON_FIELD = 20,
  EVENT_BOT_RETURN = 21,
  EVENT_BAD_BOT_JUMP = 22,
  EVENT_FREE_CAGE = 23,
  EVENT_CASTLE_TUTORIAL = 24,
  EVENT_CASTLE_WIN = 25,
  EVENT_RATE_IT = 26,
  EVENT_BAD_BOT_WITH_MOVE = 27,
  EVENT_CHAPTER_RETURN = 28,
  EVENT_BUTTON_HINT = 29,
};

// One happening. Parameters are read with operator[], so a key the producer
// did not set reads as 0, empty or false (and stays in the map so).
struct sEvent {
  eEvents type = EVENT_CARRIAGE_MOVE;
  bool started = false;
  std::map<std::string, std::string> strings;
  std::map<std::string, int32_t> ints;
  std::map<std::string, float> floats;
  std::map<std::string, bool> bools;
  int32_t priority = 0;
  std::map<std::string, Kivo::TRect<int>> rects;
  std::map<std::string, std::vector<int>> intLists;
};

// The queue's order: lower priority runs first.
bool SortEvents(const sEvent* a, const sEvent* b);

// The scene's queue of records, in ascending priority; records of equal
// priority keep the order they came in. It owns what it holds.
class MapEventQueue {
 public:
  using List = std::list<std::unique_ptr<sEvent>>;

  // Takes the record (a null one is ignored), clears its started flag and
  // sorts it in behind every record of a lower or equal priority.
  void Add(sEvent* event);
  // Deletes the first record of that type (and, with a name, of strings
  // "name" equal to it); false when none matches.
  bool Stop(eEvents type, const std::string& name);
  // Deletes every record, logged; Clear does the same quietly.
  void RemoveAll();
  void Clear() { mList.clear(); }

  bool Empty() const { return mList.empty(); }
  size_t Size() const { return mList.size(); }
  sEvent* Front() const { return mList.empty() ? nullptr : mList.front().get(); }
  sEvent* Back() const { return mList.empty() ? nullptr : mList.back().get(); }
  // The first record of that type, or null.
  sEvent* Find(eEvents type) const;
  const List& Records() const { return mList; }

  // Neighbouring entries that hold one record (a producer that handed the
  // same record twice): every entry of it goes and the record is deleted
  // once.
  void DropSharedRecords();

  // What a sale window's record gets: 1 on an empty queue, else the back
  // record's priority + 1, or - 1 when the back record is a level exit
  // (which runs at 0 then, so the sale goes in front of it).
  int SalePriority() const;

 private:
  List mList;
};
