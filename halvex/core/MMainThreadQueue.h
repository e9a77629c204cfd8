// Work handed over from other threads (Java service callbacks, network
// listeners) and run on the GL thread, in the order it arrived.
#pragma once

#include <functional>

namespace MMainThreadQueue {

void post(std::function<void()> work);
// Runs everything posted so far; called once per frame on the GL thread.
// Work posted while draining runs at the next drain.
void drain();
size_t pending();

}  // namespace MMainThreadQueue
