// The developer panel's friends: made-up friends, places and scores on the
// friend manager, so the panel can open the celebration windows. Installed
// once with the social library's services, keeping friends installed before.
#pragma once

namespace Kivo {

void InstallSocialCheats();

}  // namespace Kivo
