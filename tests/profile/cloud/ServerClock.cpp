// Kept apart: the profile's contract names the server clock's namespace the
// same as the clock's class.
#include "game/profile/backend/ServerTime.h"

namespace cloudtest {
void shutdownServerTime() { ServerTime::Shutdown(); }
void delayTimeouts(long long seconds) { ServerTime::GetInstance()->DelayTimeouts(seconds); }
long long serverNow() { return ServerTime::GetInstance()->GetTime(); }
}  // namespace cloudtest
