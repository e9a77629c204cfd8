/*
 * Wraps a recursive pthread mutex that MMutex creates and owns.
 */
#include "halvex/core/MMutex.h"

MMutexImpl::MMutexImpl() {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // With a default mutex, a thread locking again what it already holds could block forever.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex_, &attr);
  pthread_mutexattr_destroy(&attr);
}

void MMutexImpl::getLock() { pthread_mutex_lock(&mutex_); }
void MMutexImpl::unlock() { pthread_mutex_unlock(&mutex_); }
MMutexImpl::~MMutexImpl() { pthread_mutex_destroy(&mutex_); }

MMutex::MMutex() : impl_(new MMutexImpl) {}
MMutex::~MMutex() { delete impl_; }
