/*
 * Keeps the scene's events in a list sorted by rising priority, with the lowest number in front.
 * Add takes ownership of the record, and Stop and RemoveAll delete it, so a pointer from Find must
 * not be used after them.
 */
#include "game/map/scene/MapEvents.h"

#include <iterator>

#include "halvex/core/MPTK.h"

// Strictly less, as sorting requires; with <= equal priorities would break the ordering rule.
bool SortEvents(const sEvent* a, const sEvent* b) { return a->priority < b->priority; }

void MapEventQueue::Add(sEvent* event) {
  if (!event) return;
  event->started = false;
  mList.emplace_back(event);
  // std::list::sort is stable: equal priorities keep their arrival order,
  // so the running record (set to 0 every frame) stays in front.
  mList.sort([](const std::unique_ptr<sEvent>& a, const std::unique_ptr<sEvent>& b) {
    return SortEvents(a.get(), b.get());
  });
  MPTK::logMessage("Add Event priority = %d , eventNumber = %d", event->priority,
                   static_cast<int>(event->type));
}

bool MapEventQueue::Stop(eEvents type, const std::string& name) {
  for (auto it = mList.begin(); it != mList.end(); ++it) {
    sEvent& e = **it;
    if (e.type != type) continue;
    if (!name.empty()) {
      auto found = e.strings.find("name");
      // A record without a "name" string never matches a named stop, while an empty name takes the
      // first record of the type.
      if (found == e.strings.end() || found->second != name) continue;
    }
    // Logged before the erase, which deletes the record e refers to.
    MPTK::logMessage("End Event priority = %d , eventNumber = %d", e.priority,
                     static_cast<int>(e.type));
    mList.erase(it);
    return true;
  }
  return false;
}

void MapEventQueue::RemoveAll() {
  MPTK::logMessage("REMOVE ALL EVENTS IN SCENE");
  mList.clear();
}

sEvent* MapEventQueue::Find(eEvents type) const {
  for (const auto& e : mList)
    if (e->type == type) return e.get();
  return nullptr;
}

int MapEventQueue::SalePriority() const {
  if (mList.empty()) return 1;
  const sEvent& back = *mList.back();
  // Behind a last exit event of priority 10 the answer is 9, just ahead of it; behind another type
  // it is 11.
  return back.type == EVENT_WIN_EXIT ? back.priority - 1 : back.priority + 1;
}

void MapEventQueue::DropSharedRecords() {
  for (auto it = mList.begin(); it != mList.end();) {
    auto next = std::next(it);
    if (next == mList.end() || next->get() != it->get()) {
      it = next;
      continue;
    }
    sEvent* shared = it->get();
    // Each entry lets go of it, so it is deleted here exactly once.
    for (auto& e : mList)
      if (e.get() == shared) e.release();
    mList.remove_if([](const std::unique_ptr<sEvent>& e) { return !e; });
    delete shared;
    // The removal may have erased the node it pointed to, so the scan restarts.
    it = mList.begin();
  }
}
