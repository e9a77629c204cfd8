// Scoped lock over the program's recursive mutex: locks in the constructor,
// unlocks in the destructor. A null mutex makes it a no-op.
#pragma once

#include "halvex/core/MMutex.h"

namespace Kivo {

class AutoCrit {
 public:
  explicit AutoCrit(MMutex* mutex) : mMutex(mutex) {
    if (mMutex) mMutex->getlock();
  }
  explicit AutoCrit(MMutex& mutex) : AutoCrit(&mutex) {}
  ~AutoCrit() {
    if (mMutex) mMutex->unlock();
  }
  AutoCrit(const AutoCrit&) = delete;
  AutoCrit& operator=(const AutoCrit&) = delete;

 private:
  MMutex* mMutex;
};

}  // namespace Kivo
