// The framework's name for the engine's scoped lock over the program's
// recursive mutex.
#pragma once

#include "halvex/core/MMutex.h"

namespace Kivo {

typedef MMutexLock AutoCrit;

}  // namespace Kivo
