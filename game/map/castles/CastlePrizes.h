// A finished castle's prizes reach the player once: the win that finishes
// the castle marks it in the profile, the map's next preparation grants what
// each marked castle gives, clears its mark and saves, all in one write. A
// killed process, a map shown again or a login rebuild neither repeat nor
// lose a prize.
#pragma once

namespace GamePlay {
class PlayerProfile;
}

// True when something was granted (and the profile saved). The gold of the
// castle the tracker has just completed is kept as its castle coins, for the
// coin panel of the castle-open window.
bool GrantPendingCastlePrizes(GamePlay::PlayerProfile& profile);
