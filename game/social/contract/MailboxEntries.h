// Writing into friends' backend mailboxes, for the social windows that ask
// or give: each code goes under the player's id into the object of every
// listed friend the friend manager knows. The mailbox reads the objects
// afresh just before it writes, so what others wrote meanwhile stays.
// Frame thread only.
#pragma once

#include <string>
#include <vector>

namespace Kivo {

// The entry codes of a mailbox.
extern const char* const kMailAskLife;   // "al": asks the owner for a life
extern const char* const kMailSendLife;  // "sl": gives the owner a life
extern const char* const kMailSendMoves; // "m_" + level: moves for that level

// Queues `code` for every known friend of `friendIds` and starts the write.
// False, and nothing queued, when the mailbox is busy with a read, nobody
// qualified, or the player is not logged in.
bool WriteMailboxEntries(const std::vector<std::string>& friendIds, const std::string& code);

}  // namespace Kivo
