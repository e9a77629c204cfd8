// Work spread over frames. Every widget owns a task list and runs one pass
// over it per update; each task says whether it is ready, does its work and
// says whether it wants to stay.
#pragma once

#include <cstddef>
#include <list>
#include <vector>

class TTask {
 public:
  enum ETaskContext { ContextUpdate = 0 };

  virtual ~TTask() {}
  virtual bool Ready(ETaskContext context) {
    (void)context;
    return true;
  }
  // True keeps the task; false means it has finished and its list destroys it.
  virtual bool DoTask() = 0;
};

// Owns its tasks. Tasks may adopt, orphan or destroy tasks of the same list
// while a pass runs: removals wait for the end of the pass, so the walk never
// touches a freed entry, skips one or runs one twice.
class TTaskList {
 public:
  TTaskList() = default;
  TTaskList(const TTaskList&) = delete;
  TTaskList& operator=(const TTaskList&) = delete;
  ~TTaskList();

  void AdoptTask(TTask* task);
  // Gives the task back to the caller without destroying it; false when the
  // list does not hold it.
  bool OrphanTask(TTask* task);
  void DestroyAll();
  void DoAll(TTask::ETaskContext context);

  size_t GetCount() const { return mTasks.size(); }
  bool IsIterating() const { return mIterating; }

 private:
  struct Entry {
    TTask* task;
    // Released during the pass: not run again, unlinked when the pass ends.
    bool orphan;
  };
  std::list<Entry>::iterator Find(TTask* task);
  void EndPass();

  bool mIterating = false;
  bool mHasOrphans = false;
  std::list<Entry> mTasks;
  std::vector<TTask*> mDoomed;
};
