#include "halvex/core/MThread.h"

#include <cstring>

#include "halvex/core/MPTK.h"

MThread::MThread(Function function, void* data) : data_(data), function_(function) {
  int rc = pthread_create(&handle_, nullptr, &MThread::ThreadFunction, this);
  started_ = rc == 0;
  if (!started_) MPTK::logMessage("MThread: cannot create thread (%s)", std::strerror(rc));
}

MThread::~MThread() { join(); }

void* MThread::ThreadFunction(void* object) {
  MThread* self = static_cast<MThread*>(object);
  if (self->function_) self->function_(self->data_);
  return nullptr;
}

void MThread::setPriority(int priority) {
  int value;
  switch (priority) {
    case -1: value = 10; break;
    case 0: value = 50; break;
    case 1: value = 99; break;
    default: return;
  }
  if (!started_ || joined_) return;
  int policy = 0;
  sched_param param{};
  if (pthread_getschedparam(handle_, &policy, &param) != 0) return;
  param.sched_priority = value;
  // Under the default policy the scheduler refuses these values; the thread
  // then simply keeps its priority.
  pthread_setschedparam(handle_, policy, &param);
}

void MThread::join() {
  // A thread that was never created has nothing to join.
  if (!started_ || joined_) return;
  joined_ = true;
  pthread_join(handle_, nullptr);
}
