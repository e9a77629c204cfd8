/*
 * Collects work from any thread under one mutex and runs it in batches.
 */
#include "halvex/core/MMainThreadQueue.h"

#include <deque>
#include <mutex>

namespace MMainThreadQueue {
namespace {

std::mutex& mutex() {
  static std::mutex m;
  return m;
}

std::deque<std::function<void()>>& queue() {
  static std::deque<std::function<void()>> q;
  return q;
}

}  // namespace

void post(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex());
  queue().push_back(std::move(work));
}

void drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex());
    // Taking the whole queue frees the mutex before any work runs, so a work item can call post
    // without deadlocking.
    batch.swap(queue());
  }
  for (auto& work : batch) work();
}

size_t pending() {
  std::lock_guard<std::mutex> lock(mutex());
  return queue().size();
}

}  // namespace MMainThreadQueue
