// The ask window's entries in the friends' backend mailboxes (class
// "Notifications"): each known friend's object is read, the code is added
// under the player's own id after what stands there, and the object is
// saved (made when the friend has none). Ids that are not known friends get
// nothing. Frame thread only.
#pragma once

#include <map>
#include <string>

namespace Kivo {
namespace social {

// friend id -> entry code; false when nothing went out (no known friend, no
// own id, or no backend).
bool WriteMailboxEntries(const std::map<std::string, std::string>& codes);

}  // namespace social
}  // namespace Kivo
