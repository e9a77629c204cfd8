// A joinable worker thread that starts in its constructor.
#pragma once

#include <pthread.h>

class MThread {
 public:
  typedef void (*Function)(void*);

  MThread(Function function, void* data);
  ~MThread();  // joins: blocks until the function has returned
  MThread(const MThread&) = delete;
  MThread& operator=(const MThread&) = delete;

  static void* ThreadFunction(void* object);

  // -1, 0, 1 map to scheduler priorities 10, 50, 99 under the thread's
  // current policy; any other value changes nothing.
  void setPriority(int priority);
  void join();
  bool started() const { return started_; }

 private:
  pthread_t handle_{};
  void* data_;
  Function function_;
  bool started_ = false;
  bool joined_ = false;
};
