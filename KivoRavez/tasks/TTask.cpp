#include "KivoRavez/tasks/TTask.h"

#include <algorithm>

TTaskList::~TTaskList() { DestroyAll(); }

std::list<TTaskList::Entry>::iterator TTaskList::Find(TTask* task) {
  // An orphaned entry is no longer the list's, even while it stays linked
  // until the end of the pass.
  return std::find_if(mTasks.begin(), mTasks.end(),
                      [task](const Entry& e) { return e.task == task && !e.orphan; });
}

void TTaskList::AdoptTask(TTask* task) {
  if (task) mTasks.push_back(Entry{task, false});
}

bool TTaskList::OrphanTask(TTask* task) {
  auto it = Find(task);
  if (it == mTasks.end()) return false;
  if (mIterating) {
    it->orphan = true;
    mHasOrphans = true;
  } else {
    mTasks.erase(it);
  }
  return true;
}

void TTaskList::DestroyAll() {
  if (mIterating) {
    for (Entry& e : mTasks) {
      if (e.orphan) continue;  // given back to a caller: not ours to destroy
      e.orphan = true;
      mDoomed.push_back(e.task);
    }
    mHasOrphans = mHasOrphans || !mTasks.empty();
    return;
  }
  // Destructors may reach the list again; they see it empty.
  std::list<Entry> tasks;
  tasks.swap(mTasks);
  std::vector<TTask*> doomed;
  doomed.swap(mDoomed);
  mHasOrphans = false;
  for (Entry& e : tasks)
    if (!e.orphan) delete e.task;
  for (TTask* t : doomed) delete t;
}

void TTaskList::DoAll(TTask::ETaskContext context) {
  // A pass started from inside a pass would unlink entries the outer walk
  // still stands on.
  if (mIterating) return;
  mIterating = true;
  for (auto it = mTasks.begin(); it != mTasks.end();) {
    // Read before the task runs: a task appended while the last entry runs
    // waits for the next pass.
    auto next = std::next(it);
    if (it->orphan || !it->task->Ready(context) || it->task->DoTask()) {
      it = next;
      continue;
    }
    TTask* done = it->task;
    mTasks.erase(it);
    auto d = std::find(mDoomed.begin(), mDoomed.end(), done);
    if (d != mDoomed.end()) mDoomed.erase(d);
    delete done;
    it = next;
  }
  EndPass();
}

void TTaskList::EndPass() {
  mIterating = false;
  if (mHasOrphans) {
    mHasOrphans = false;
    mTasks.remove_if([](const Entry& e) { return e.orphan; });
  }
  if (!mDoomed.empty()) {
    std::vector<TTask*> doomed;
    doomed.swap(mDoomed);
    for (TTask* t : doomed) delete t;
  }
}
