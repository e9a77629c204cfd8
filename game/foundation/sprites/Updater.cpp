/*
 * Keeps a list of borrowed updater pointers that can change while it is being walked. Update and
 * pause calls both go through Walk, and removals made meanwhile leave null entries that the
 * outermost walk closes up at its end.
 */
#include "game/foundation/sprites/Updater.h"

#include <algorithm>

UpdaterList& UpdaterList::Centre() {
  static UpdaterList* centre = new UpdaterList;
  return *centre;
}

void UpdaterList::AdoptUpdater(Updater* updater) {
  if (!updater) return;
  mUpdaters.push_back(updater);
  ++mCount;
}

void UpdaterList::OrfanUpdater(Updater* updater) {
  if (!updater) return;
  auto it = std::find(mUpdaters.begin(), mUpdaters.end(), updater);
  if (it == mUpdaters.end()) return;
  --mCount;
  // A walk under way indexes the vector: leave a hole for it to skip.
  if (mWalking > 0)
    *it = nullptr;
  else
    mUpdaters.erase(it);
}

template <class F>
void UpdaterList::Walk(F f) {
  // A counter rather than a flag, because an updater may start another walk; the inner one must
  // not shift entries under the outer one's index.
  ++mWalking;
  const size_t end = mUpdaters.size();
  for (size_t i = 0; i < end && i < mUpdaters.size(); ++i)
    if (Updater* u = mUpdaters[i]) f(u);
  if (--mWalking == 0)
    mUpdaters.erase(std::remove(mUpdaters.begin(), mUpdaters.end(), nullptr), mUpdaters.end());
}

void UpdaterList::UpdateUpdaters() {
  Walk([](Updater* u) { u->Update(); });
}

void UpdaterList::SetPauseUpdaters(bool paused) {
  Walk([paused](Updater* u) { u->SetGamePause(paused); });
}

void UpdaterList::Clear() {
  RemoveIf([](Updater*) { return true; });
}

void UpdaterList::RemoveIf(const std::function<bool(Updater*)>& pick) {
  for (Updater*& u : mUpdaters) {
    // Skipping existing holes keeps each removed entry from being counted off twice.
    if (!u || !pick(u)) continue;
    u = nullptr;
    --mCount;
  }
  // A walk under way skips the holes and closes them when it ends.
  if (mWalking == 0)
    mUpdaters.erase(std::remove(mUpdaters.begin(), mUpdaters.end(), nullptr), mUpdaters.end());
}
