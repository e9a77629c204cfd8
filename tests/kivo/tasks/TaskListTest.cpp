/*
 * Drives a TTaskList through passes in which the running task changes the list. A RecTask performs
 * its operation on its first run and logs runs, destructions and orphan results into a shared
 * World; a table states the logs expected from two passes. The list owns its tasks until they are
 * orphaned, and a running task has to outlive its own DoTask.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "KivoRavez/tasks/TTask.h"

namespace {

// What a task does the first time it runs; later runs keep it.
enum class Op {
  Keep,
  Finish,
  OrphanOther,  // orphans the task named by arg, keeps itself
  OrphanSelfKeep,
  OrphanSelfFinish,
  DestroyAllKeep,
  DestroyAllFinish,
  DestroyAllThenAdopt,  // adopts task "x" after DestroyAll, keeps itself
  Adopt,                // adopts task "x", keeps itself
};

struct World;

class RecTask : public TTask {
 public:
  RecTask(World& w, char name, Op op, char arg);
  ~RecTask() override;
  bool DoTask() override;

 private:
  World& w_;
  char name_;
  Op op_;
  char arg_;
  // Cleared on the first run, so the second pass shows what the operation left behind instead of
  // repeating it.
  bool first_ = true;
};

// Tasks write to these members from their destructors, and list, declared first, is destroyed
// last. So no task may still exist when a World ends; the test empties the list and deletes the
// orphans before that.
struct World {
  TTaskList list;
  std::map<char, RecTask*> alive;
  std::string runs;
  std::string destroyed;
  std::string orphanResults;  // '1' / '0' per OrphanTask call
};

RecTask::RecTask(World& w, char name, Op op, char arg) : w_(w), name_(name), op_(op), arg_(arg) {
  w_.alive[name_] = this;
}

RecTask::~RecTask() {
  w_.alive.erase(name_);
  w_.destroyed += name_;
}

bool RecTask::DoTask() {
  w_.runs += name_;
  if (!first_) return true;
  first_ = false;
  auto orphan = [this](TTask* t) { w_.orphanResults += w_.list.OrphanTask(t) ? '1' : '0'; };
  switch (op_) {
    case Op::Keep: return true;
    case Op::Finish: return false;
    case Op::OrphanOther: {
      // Looked up in alive, so a name that does not exist makes no OrphanTask call and adds no
      // digit to the results.
      auto it = w_.alive.find(arg_);
      if (it != w_.alive.end()) orphan(it->second);
      return true;
    }
    case Op::OrphanSelfKeep: orphan(this); return true;
    // Returning false has the task destroyed even after its orphaning: the table expects b
    // destroyed here, but not after OrphanSelfKeep.
    case Op::OrphanSelfFinish: orphan(this); return false;
    case Op::DestroyAllKeep: w_.list.DestroyAll(); return true;
    case Op::DestroyAllFinish: w_.list.DestroyAll(); return false;
    case Op::DestroyAllThenAdopt:
      // The running task must survive this call, since the next line still reads w_ through it.
      w_.list.DestroyAll();
      w_.list.AdoptTask(new RecTask(w_, 'x', Op::Keep, 0));
      return true;
    case Op::Adopt: w_.list.AdoptTask(new RecTask(w_, 'x', Op::Keep, 0)); return true;
  }
  return true;
}

struct Spec {
  Op op;
  char arg;
};

struct Case {
  const char* what;
  Spec a, b, c;
  const char* pass1;
  const char* destroyedAfterPass1;
  const char* pass2;
  size_t countAfter;
  const char* orphanResults;
};

const Spec K{Op::Keep, 0};

TEST(TTaskList, TasksThatChangeTheirListDuringAPass) {
  // The rows fix the timing. A task adopted while b runs is reached in the same pass (abcx);
  // adopted while the last one runs, it waits for the next. DestroyAll ends the pass before c, and
  // the order bac shows that a task which returns false is destroyed ahead of the others. An
  // orphaned c is neither run nor destroyed.
  const Case cases[] = {
      {"all keep", K, K, K, "abc", "", "abc", 3, ""},
      {"one finishes", K, {Op::Finish, 0}, K, "abc", "b", "ac", 2, ""},
      {"orphans a later task", {Op::OrphanOther, 'c'}, K, K, "ab", "", "ab", 2, "1"},
      {"orphans an earlier task", K, K, {Op::OrphanOther, 'a'}, "abc", "", "bc", 2, "1"},
      {"orphans a task it does not hold", {Op::OrphanOther, 'y'}, K, K, "abc", "", "abc", 3, ""},
      {"orphans itself and stays", K, {Op::OrphanSelfKeep, 0}, K, "abc", "", "ac", 2, "1"},
      {"orphans itself and finishes", K, {Op::OrphanSelfFinish, 0}, K, "abc", "b", "ac", 2, "1"},
      {"destroys all and stays", K, {Op::DestroyAllKeep, 0}, K, "ab", "abc", "", 0, ""},
      {"destroys all and finishes", K, {Op::DestroyAllFinish, 0}, K, "ab", "bac", "", 0, ""},
      {"adopts after destroying all", K, {Op::DestroyAllThenAdopt, 0}, K, "abx", "abc", "x", 1, ""},
      {"destroys all after an orphaning",
       {Op::OrphanOther, 'c'},
       {Op::DestroyAllKeep, 0},
       K,
       "ab",
       "ab",
       "",
       0,
       "1"},
      {"adopts while a middle task runs", K, {Op::Adopt, 0}, K, "abcx", "", "abcx", 4, ""},
      {"adopts while the last task runs", K, K, {Op::Adopt, 0}, "abc", "", "abcx", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string destroyedAtEnd;
    std::map<char, RecTask*> leftOver;
    {
      World w;
      w.list.AdoptTask(new RecTask(w, 'a', c.a.op, c.a.arg));
      w.list.AdoptTask(new RecTask(w, 'b', c.b.op, c.b.arg));
      w.list.AdoptTask(new RecTask(w, 'c', c.c.op, c.c.arg));
      w.list.DoAll(TTask::ContextUpdate);
      EXPECT_FALSE(w.list.IsIterating());
      EXPECT_EQ(w.runs, c.pass1);
      EXPECT_EQ(w.destroyed, c.destroyedAfterPass1);
      EXPECT_EQ(w.orphanResults, c.orphanResults);
      w.runs.clear();
      w.list.DoAll(TTask::ContextUpdate);
      EXPECT_EQ(w.runs, c.pass2);
      EXPECT_EQ(w.list.GetCount(), c.countAfter);

      // Orphaned tasks are the caller's again: the list must not destroy them.
      std::string before = w.destroyed;
      size_t listed = w.list.GetCount();
      w.list.DestroyAll();
      EXPECT_EQ(w.destroyed.size() - before.size(), listed);
      EXPECT_EQ(w.list.GetCount(), 0u);
      // A copy, because a deleted task erases itself from alive and would break a loop over that
      // map.
      leftOver = w.alive;
      for (auto& kv : leftOver) delete kv.second;
    }
  }
}

class CountingTask : public TTask {
 public:
  explicit CountingTask(int* runs, bool ready = true) : runs_(runs), ready_(ready) {}
  bool Ready(ETaskContext context) override { return ready_ && context == ContextUpdate; }
  bool DoTask() override {
    ++*runs_;
    return true;
  }

 private:
  int* runs_;
  bool ready_;
};

TEST(TTaskList, OrphaningOutsideAPassUnlinksAtOnceAndTheListDestroysTheRest) {
  int runs = 0, idle = 0;
  // kept and orphan share one counter, so a total of 1 after the pass shows that only the kept one
  // ran.
  auto* kept = new CountingTask(&runs);
  auto* orphan = new CountingTask(&runs);
  {
    TTaskList list;
    list.AdoptTask(kept);
    list.AdoptTask(orphan);
    list.AdoptTask(new CountingTask(&idle, false));
    EXPECT_TRUE(list.OrphanTask(orphan));
    EXPECT_FALSE(list.OrphanTask(orphan)) << "a second orphaning finds nothing";
    EXPECT_EQ(list.GetCount(), 2u);
    list.DoAll(TTask::ContextUpdate);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(idle, 0) << "a task that is not ready does not run";
  }
  delete orphan;  // its owner again; the list destroyed only its own tasks
}

}  // namespace
