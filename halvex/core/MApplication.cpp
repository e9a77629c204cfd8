/*
 * Tracks the most recently constructed application object until that object is destroyed.
 */
#include "halvex/core/MApplication.h"

MApplication* MApplication::instance_ = nullptr;

MApplication::MApplication() { instance_ = this; }

MApplication::~MApplication() {
  if (instance_ == this) instance_ = nullptr;
}
