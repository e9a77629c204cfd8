// The program's only lock: a recursive mutex. A thread that locks it n times
// must unlock it n times before another thread can take it.
#pragma once

#include <pthread.h>

class IMutex {
 public:
  virtual void getLock() = 0;
  virtual void unlock() = 0;
  virtual ~IMutex() {}
};

class MMutexImpl : public IMutex {
 public:
  MMutexImpl();
  void getLock() override;
  void unlock() override;
  ~MMutexImpl() override;

 private:
  pthread_mutex_t mutex_;
};

class MMutex {
 public:
  MMutex();
  ~MMutex();
  MMutex(const MMutex&) = delete;
  MMutex& operator=(const MMutex&) = delete;

  void getlock() { impl_->getLock(); }
  void unlock() { impl_->unlock(); }

 private:
  MMutexImpl* impl_;
};

// Scoped lock: locks in the constructor, unlocks in the destructor. A null
// mutex makes it a no-op.
class MMutexLock {
 public:
  explicit MMutexLock(MMutex* mutex) : mutex_(mutex) {
    if (mutex_) mutex_->getlock();
  }
  explicit MMutexLock(MMutex& mutex) : MMutexLock(&mutex) {}
  ~MMutexLock() {
    if (mutex_) mutex_->unlock();
  }
  MMutexLock(const MMutexLock&) = delete;
  MMutexLock& operator=(const MMutexLock&) = delete;

 private:
  MMutex* mutex_;
};
