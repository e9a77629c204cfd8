// Tracks of animation entries: each track plays one entry, fades in from the
// one it replaced over the mix time, and starts its queued entry once that
// entry's delay has passed.

#include <cmath>

#include "Internal.h"

namespace {

// Frees an entry together with what is fading out beneath it. It does not follow next, so queued
// entries must be detached or freed separately.
void disposeEntry(spTrackEntry* e) {
  if (!e) return;
  disposeEntry(e->previous);
  delete e;
}

// Frees an entry and everything queued after it.
void disposeChain(spTrackEntry* e) {
  while (e) {
    spTrackEntry* next = e->next;
    disposeEntry(e);
    e = next;
  }
}

// Returns a reference into the vector, adding null slots up to index, so it is good only until the
// vector grows again.
spTrackEntry*& track(spAnimationState* self, int index) {
  if (size_t(index) >= self->tracks.size()) self->tracks.resize(size_t(index) + 1, nullptr);
  return self->tracks[size_t(index)];
}

// Makes entry the track's current one and hands it over to the track. The old entry is cut from
// its queue first, since entry may be the very one it had next; entry keeps its own next, so the
// rest of the queue moves along with it.
void setCurrent(spAnimationState* self, int index, spTrackEntry* entry) {
  spTrackEntry*& slot = track(self, index);
  spTrackEntry* current = slot;
  if (current) {
    current->next = nullptr;
    // Only one entry fades out under the new one.
    disposeEntry(current->previous);
    current->previous = nullptr;
    entry->mixDuration = spAnimationStateData_getMix(self->data, current->animation, entry->animation);
    entry->mixTime = 0;
    // With a mix time the old entry lives on as previous until the fade ends; without one the
    // track has no more use for it, so it is freed here.
    if (entry->mixDuration > 0) entry->previous = current;
    else delete current;
  }
  slot = entry;
}

spTrackEntry* newEntry(spAnimation* animation, int loop) {
  spTrackEntry* e = new spTrackEntry;
  e->animation = animation;
  e->loop = loop;
  e->endTime = animation->duration;
  return e;
}

// A looping entry's time keeps growing and is wrapped when the animation is posed; one that
// doesn't loop is held at its end while it waits for a queued entry.
float poseTime(const spTrackEntry* e) {
  return !e->loop && e->time > e->endTime ? e->endTime : e->time;
}

}  // namespace

spAnimationStateData* spAnimationStateData_create(spSkeletonData* data) {
  spAnimationStateData* d = new spAnimationStateData;
  d->skeletonData = data;
  return d;
}

void spAnimationStateData_dispose(spAnimationStateData* self) { delete self; }

void spAnimationStateData_setMix(spAnimationStateData* self, const spAnimation* from,
                                 const spAnimation* to, float duration) {
  if (!self || !from || !to) return;
  for (auto& m : self->mixes)
    if (m.from == from && m.to == to) {
      m.duration = duration;
      return;
    }
  self->mixes.push_back({from, to, duration});
}

void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName,
                                       const char* toName, float duration) {
  if (!self) return;
  spAnimationStateData_setMix(self, spSkeletonData_findAnimation(self->skeletonData, fromName),
                              spSkeletonData_findAnimation(self->skeletonData, toName), duration);
}

// Pairs have a direction: a mix set from one animation to another says nothing about the way back,
// which gets defaultMix unless it is set too.
float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from,
                                  const spAnimation* to) {
  if (!self) return 0;
  for (const auto& m : self->mixes)
    if (m.from == from && m.to == to) return m.duration;
  return self->defaultMix;
}

spAnimationState* spAnimationState_create(spAnimationStateData* data) {
  spAnimationState* s = new spAnimationState;
  s->data = data;
  return s;
}

void spAnimationState_dispose(spAnimationState* self) {
  if (!self) return;
  spAnimationState_clearTracks(self);
  delete self;
}

// Returns 0 when a track ran out during this step and 1 otherwise. Only clocks and queues move
// here; the skeleton is posed by spAnimationState_apply.
int spAnimationState_update(spAnimationState* self, float delta) {
  if (!self) return 1;
  int report = 1;
  delta *= self->timeScale;
  for (size_t i = 0; i < self->tracks.size(); ++i) {
    spTrackEntry* current = self->tracks[i];
    if (!current) continue;
    current->time += delta * current->timeScale;
    if (spTrackEntry* previous = current->previous) {
      previous->time += delta * previous->timeScale;
      current->mixTime += delta * previous->timeScale;
    }
    // A long step may pass several queued entries.
    while (current->next && current->time >= current->next->delay) {
      spTrackEntry* next = current->next;
      // The overshoot carries over, so no time is lost at the change: with a delay of 1 and the
      // current entry at 1.25, the next one starts at 0.25.
      next->time = current->time - next->delay;
      setCurrent(self, int(i), next);
      current = next;
    }
    // An entry with something queued stays past its end until the delay is reached, and a looping
    // entry never ends by itself.
    if (!current->next && !current->loop && current->time >= current->endTime) {
      // Ended: the track empties now; the next apply still poses its end.
      disposeEntry(current->previous);
      current->previous = nullptr;
      self->ended.push_back(current);
      self->tracks[i] = nullptr;
      report = 0;
    }
  }
  return report;
}

void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton) {
  if (!self || !skeleton) return;
  // Ended entries are posed before the tracks, so that whatever still plays is applied over their
  // final pose. They are deleted here, so a pointer to one must not be used after this call.
  for (spTrackEntry* e : self->ended) {
    spAnimation_apply(e->animation, skeleton, e->endTime, 0);
    delete e;
  }
  self->ended.clear();
  for (spTrackEntry* current : self->tracks) {
    if (!current) continue;
    const float time = poseTime(current);
    if (spTrackEntry* previous = current->previous) {
      // The outgoing animation is posed in full, then the current one is blended over it. With a
      // mixTime of 0.1 and a mixDuration of 0.4, alpha is 0.25, a quarter of the way to the new
      // pose.
      spAnimation_apply(previous->animation, skeleton, poseTime(previous), previous->loop);
      float alpha = current->mixDuration > 0 ? current->mixTime / current->mixDuration : 1;
      if (alpha >= 1) {
        alpha = 1;
        disposeEntry(previous);
        current->previous = nullptr;
      }
      spAnimation_mix(current->animation, skeleton, time, current->loop, alpha);
    } else {
      spAnimation_apply(current->animation, skeleton, time, current->loop);
    }
    current->lastTime = time;
  }
}

void spAnimationState_clearTrack(spAnimationState* self, int trackIndex) {
  if (!self || trackIndex < 0 || size_t(trackIndex) >= self->tracks.size()) return;
  disposeChain(self->tracks[size_t(trackIndex)]);
  self->tracks[size_t(trackIndex)] = nullptr;
}

void spAnimationState_clearTracks(spAnimationState* self) {
  if (!self) return;
  for (size_t i = 0; i < self->tracks.size(); ++i) spAnimationState_clearTrack(self, int(i));
  self->tracks.clear();
  for (spTrackEntry* e : self->ended) delete e;
  self->ended.clear();
}

spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex,
                                            spAnimation* animation, int loop) {
  if (!self || !animation || trackIndex < 0) return nullptr;
  spTrackEntry* current = track(self, trackIndex);
  if (current) {
    // A new animation drops what was queued behind the old one.
    disposeChain(current->next);
    current->next = nullptr;
  }
  spTrackEntry* entry = newEntry(animation, loop);
  setCurrent(self, trackIndex, entry);
  return entry;
}

spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* name, int loop) {
  if (!self) return nullptr;
  return spAnimationState_setAnimation(
      self, trackIndex, spSkeletonData_findAnimation(self->data->skeletonData, name), loop);
}

spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex,
                                            spAnimation* animation, int loop, float delay) {
  if (!self || !animation || trackIndex < 0) return nullptr;
  spTrackEntry* entry = newEntry(animation, loop);
  spTrackEntry* last = track(self, trackIndex);
  if (last) {
    while (last->next) last = last->next;
    last->next = entry;
    // A delay of 0 or less counts from the moment at which a fade would finish just as the last
    // entry ends. With an endTime of 2 and a mix of 0.5, a delay of 0 becomes 1.5 and one of -0.25
    // becomes 1.25.
    if (delay <= 0)
      delay += last->endTime - spAnimationStateData_getMix(self->data, last->animation, animation);
  } else {
    setCurrent(self, trackIndex, entry);
    if (delay < 0) delay = 0;
  }
  entry->delay = delay;
  return entry;
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex) {
  if (!self || trackIndex < 0 || size_t(trackIndex) >= self->tracks.size()) return nullptr;
  return self->tracks[size_t(trackIndex)];
}
