// Per-frame objects (animated sprites, particle effects, Spine sprites) and
// the list that advances them once a frame and pauses them with the game.
//
// The centre list is what the stage walks each frame. A walk goes over the
// entries present when it started: an updater adopted during the walk waits
// for the next one, and one orphaned during the walk (say, destroyed by
// another's Update) is skipped, never called. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class Updater {
 public:
  virtual ~Updater() = default;
  // One frame's step.
  virtual void Update() = 0;
  virtual void SetGamePause(bool) {}
};

class UpdaterList {
 public:
  UpdaterList() = default;
  UpdaterList(const UpdaterList&) = delete;
  UpdaterList& operator=(const UpdaterList&) = delete;

  // The list the centre stage runs. It is never destroyed, so updaters that
  // outlive everything else at exit can still leave it.
  static UpdaterList& Centre();

  // Appends; the same updater may be adopted twice.
  void AdoptUpdater(Updater* updater);
  // Removes the first entry of that updater; nothing when absent.
  void OrfanUpdater(Updater* updater);
  // Drops every entry, or those the test picks (the others keep their
  // order); the updaters themselves are not deleted.
  void Clear();
  void RemoveIf(const std::function<bool(Updater*)>& pick);
  void UpdateUpdaters();
  void SetPauseUpdaters(bool paused);

  // Entries, not counting those orphaned during a walk.
  size_t GetCount() const { return mCount; }

 private:
  template <class F>
  void Walk(F f);

  std::vector<Updater*> mUpdaters;  // null: orphaned during a walk
  size_t mCount = 0;
  int mWalking = 0;
};
