// The window that asks the player to rate the game, as the map queues it
// ("RateItWindow"). CreateRateItWindow makes the economy's window
// (game/economy/rateit/); without the economy linked, its test fake
// makes a window that closes on its first frame with code 0.
#pragma once

namespace Kivo {

class Widget;

// A new window for the caller to queue; it pops itself from the centre
// stage with code 0 once it has faded out.
Widget* CreateRateItWindow();

}  // namespace Kivo
